/*
 * Checks an item, a quantity or a doctor at the moment of choice and tells the user why it is
 * refused. The two stock checks act only while the session's AllowZeroOnHand is set; the doctor
 * check always queries the database.
 */
#include "assessment/AssessmentStock.h"

#include "assessment/ClinicalAssessmentData.h"
#include "components/Drugs.h"
#include "platform/db/OneRowRead.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QString>

// Despite its name, the setting being true is what turns the refusal on; when it is false, an item
// at zero or below passes.
bool RefuseItemWithoutStock(const DrugItem& item)
{
    if (!Session.HospitalInfo.AllowZeroOnHand || item.Invent.StockOnHand > 0) return false;
    MsgBox(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."), vbCritical, QStringLiteral("Notification"));
    return true;
}

bool RefuseQuantityAboveStock(double quantity, const QString& department, const QString& itemCode, const QString& location)
{
    if (!Session.HospitalInfo.AllowZeroOnHand || !Session.DrugCatalog) return false;
    if (!StockLocationOrNotice(SharedConnection(), department.trimmed())) return false;
    // The search leaves its hit in the session's shared catalogue, so the stock is read from there
    // only after a successful search. An item not found counts as 0 on hand, which refuses any
    // quantity above 0. With 5 on hand, 5 passes and 6 is refused.
    const bool found = Session.DrugCatalog->SearchDrug(itemCode.trimmed(), location.trimmed());
    const double onHand = found ? Session.DrugCatalog->Drug.Invent.StockOnHand : 0;
    if (quantity <= onHand) return false;
    MsgBox(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + ClinicalNumberText(onHand), vbInformation, QStringLiteral("Notification"));
    return true;
}

// requireOne throws when the code does not give its one row; OrErrorNotice then shows the error
// and answers false, which the negation turns into a refusal.
bool RefuseDoctorTheSaveRefuses(const QString& doctorCode)
{
    return !OrErrorNotice(false, [&] {
        OneRowRead::requireOne(SharedConnection(), QStringLiteral("BUILD_FILE..tbCoDoctor"), {doctorCode.trimmed()});
        return true;
    });
}
