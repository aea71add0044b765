/*
 * Works out the dosage for one medicine row as a chain of early returns: station parameter and
 * search window, department, the user's pick, then stock. Where no dosage is asked, the outcome
 * stays at its default, NotAsked, and the row goes on as it is.
 */
#include "shared/inventory/DosageChoice.h"

#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "platform/text/Format.h"

DosageChoice AskDosage(Connection& c, const QString& department, const DrugItem& item, const QString& currentDosage)
{
    DosageChoice d;
    clsCodeSearch* search = Session.CodeSearch;
    if (!StationParameters().ShowDosagePostMedicines() || !search) return d;
    if (!OrErrorNotice(false, [&] { return IsPharmacyRevenue(c, department); })) return d;
    const auto chosen = OrSearchWarning([&] { return search->SearchDosages(QString()); });
    if (!chosen) {
        // Closing the list without a pick is refused only when the row's dosage cell is blank;
        // spaces alone count as blank.
        if (!currentDosage.trimmed().isEmpty()) {
            d.outcome = DosageChoice::Kept;
            return d;
        }
        MsgBox(QStringLiteral("DOSAGE ID for ") + item.DrugName + QStringLiteral(" is empty. The system can't process the specified item."),
               vbCritical, QStringLiteral("Notification"));
        d.outcome = DosageChoice::Missing;
        return d;
    }
    // Filled before the stock test, so a NoStock result still carries this dosage and frequency:
    // go by accepted(), not by whether the fields are set.
    d.dosageID = chosen->ResultCode;
    d.frequency = chosen->Frequency;
    d.outcome = DosageChoice::Chosen;
    if (Session.HospitalInfo.AllowZeroOnHand && item.Invent.StockOnHand < Fmt::val(d.frequency)) {
        MsgBox(QStringLiteral("There is no stock left for ") + item.DrugName + QStringLiteral(". The system can't process the specified item."),
               vbCritical, QStringLiteral("Notification"));
        d.outcome = DosageChoice::NoStock;
    }
    return d;
}
