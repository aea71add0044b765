#include "assessment/AssessmentSave.h"

#include "assessment/ClinicalAssessmentData.h"
#include "receivables/ReceivablePackageItems.h"
#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "components/login/clsCurrentuser.h"
#include "shared/assessment/AssessmentNumbers.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"

namespace {

QString cellOf(const QStringList& row, int col) { return row.value(col); }

void postLine(Connection& c, const AssessmentSaveInput& in, const QStringList& row, const QString& number, const QDateTime& at)
{
    using namespace ClinicalRow;
    // the amount the grid shows is the amount posted, to the centavo
    const Money amount = Money::fromText(cellOf(row, Amount));
    AssessmentLine line;
    line.hospNum = in.hospNum;
    line.idNum = in.idNum;
    line.patientName = in.patientName;
    line.when = at;
    line.itemID = cellOf(row, ItemCode);
    line.quantity = cellOf(row, Qty);
    line.assessmentNumber = number;
    line.amount = amount;
    line.userID = in.userId;
    line.revenueID = cellOf(row, Dept);
    line.requestingDoctorID = in.doctorId;
    line.requestingDoctorName = in.doctorName;
    line.clinical = in.clinical;
    line.remarks = cellOf(row, Remarks);
    line.specimen = cellOf(row, Specimen);
    AppendAssessmentLine(c, line);
    if (cellOf(row, Dept).trimmed() == QLatin1String("OX") && Fmt::val(cellOf(row, PSIMark).trimmed()) > 0)
        SaveOxygenReading(c, {.idNum = in.idNum.trimmed(), .refNum = number, .itemID = cellOf(row, ItemCode).trimmed(),
                              .initialReading = Fmt::val(cellOf(row, InitialReading).trimmed()),
                              .lastReading = Fmt::val(cellOf(row, LastReading).trimmed()), .quantity = cellOf(row, Qty).trimmed(),
                              .amount = amount, .tankNumber = cellOf(row, TankNumber).trimmed(), .userID = in.userId});
}

} // namespace

AssessmentSaveResult SaveAssessmentRows(Connection& c, const AssessmentSaveInput& in)
{
    AssessmentSaveResult result;
    if (in.rows.isEmpty()) return result;
    TransactionGuard tx(c);
    // The stay first: the cash window's check of the account, made again under it.
    HoldStay(c, in.idNum);
    if (!in.clinical) RefuseClosedAccount(c, in.idNum);
    const QDateTime at = c.serverDateTime();
    const QString number = TakeAssessmentNumber(c, in.counterStation, in.numberMask);
    for (const QStringList& row : in.rows) postLine(c, in, row, number, at);
    for (const QStringList& item : in.packageItems) {
        using P = PackageItemsRow;
        // the empty grid's blank row
        if (cellOf(item, P::RevenueID).trimmed().isEmpty() && cellOf(item, P::ItemID).trimmed().isEmpty()) continue;
        // the package is priced on its own line; its items go at no amount
        AppendAssessmentPackageItem(c, {.hospNum = in.hospNum, .idNum = in.idNum, .patientName = in.patientName, .when = at,
                                        .itemID = cellOf(item, P::ItemID), .quantity = cellOf(item, P::Quantity),
                                        .assessmentNumber = number, .amount = Money(), .userID = in.employeeCode,
                                        .revenueID = cellOf(item, P::RevenueID), .packageID = cellOf(item, P::PackageID)});
    }
    tx.commit();
    result.assessmentNumber = number;
    result.serverDate = at;
    return result;
}

QString AppendSlipSummary(const QString& summary, const QString& department, const QString& remarks)
{
    const QString piece = QStringLiteral("FOR ") + department + QStringLiteral(": ") + remarks;
    return summary.trimmed().isEmpty() ? piece : summary + QStringLiteral(", ") + piece;
}

AssessmentSaveInput AssessmentSaveFor(const QString& hospNum, const QString& idNum, const QString& patientName, const QString& userId,
                                      const std::optional<RequestingDoctor>& doctor)
{
    AssessmentSaveInput in;
    in.hospNum = hospNum;
    in.idNum = idNum;
    in.patientName = patientName;
    in.userId = userId;
    in.employeeCode = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
    if (doctor) {
        in.doctorId = doctor->id;
        in.doctorName = doctor->name;
    }
    in.counterStation = Session.CurrentStationID.toString();
    in.numberMask = StationParameters().NewCSlipFormat();
    return in;
}
