/*
 * Posts the complete rows of an assessment entry in one transaction and builds the remarks text
 * its slip carries. A window's row of cells becomes an AssessmentRow, AssessmentSaveFor fills the
 * input from the patient and the session, and SaveAssessmentRows passes each row to postLine under
 * one number and one server time. The stay is held before the account check and before the number
 * is taken, and the commit comes last. The summary functions work on text alone and touch no
 * database.
 */
#include "assessment/AssessmentSave.h"

#include "assessment/ClinicalAssessmentData.h"
#include "receivables/ReceivablePackageItems.h"
#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/text/Format.h"
#include "platform/text/Money.h"
#include "components/login/clsCurrentuser.h"
#include "shared/assessment/AssessmentNumbers.h"
#include "shared/clsParameters.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/oxygen/OxygenTanks.h"
#include "shared/SaveOutcome.h"

namespace {

// Writes through the caller's open transaction, so a throw here also undoes the lines posted
// before it. The number and time come from the caller because every line of the save must share
// them.
void postLine(const OpenTransaction& tx, const AssessmentSaveInput& in, const AssessmentRow& row, const QString& number, const QDateTime& at)
{
    AssessmentLine line;
    line.hospNum = in.hospNum;
    line.idNum = in.idNum;
    line.patientName = in.patientName;
    line.when = at;
    line.itemID = row.itemCode;
    line.quantity = row.quantity;
    line.assessmentNumber = number;
    line.amount = row.amount;
    line.userID = in.userId;
    line.revenueID = row.dept;
    line.requestingDoctorID = in.doctorId;
    line.requestingDoctorName = in.doctorName;
    line.clinical = in.clinical;
    line.remarks = row.remarks;
    line.specimen = row.specimen;
    AppendAssessmentLine(tx, line);
    // A tank reading needs both the oxygen department and the PSI mark; an oxygen row without the
    // mark posts its line alone. The department is trimmed just for this comparison, while the
    // line above keeps it as the row holds it.
    if (row.dept.trimmed() == QLatin1String("OX") && row.readInPSI)
        SaveTankReading(tx,
                        {.idNum = in.idNum.trimmed(), .refNum = number, .itemID = row.itemCode.trimmed(), .initialReading = row.initialReading,
                         .lastReading = row.lastReading, .quantity = row.quantity.trimmed(), .amount = row.amount,
                         .tankNumber = row.tankNumber.trimmed(), .userID = in.userId},
                        row.tankNumber, row.tankRead);
}

} // namespace

AssessmentRow AssessmentRow::fromCells(const QStringList& cells)
{
    using namespace ClinicalRow;
    // QStringList::value answers an empty string for a column past the end, so a row with fewer
    // cells is read without an index error and its missing fields stay blank.
    const auto cell = [&](int col) { return cells.value(col); };
    AssessmentRow r;
    r.dept = cell(Dept);
    r.itemCode = cell(ItemCode);
    r.quantity = cell(Qty);
    r.amount = Money::fromText(cell(Amount));
    // The mark counts as set when its number is above 0: "1" makes the row a PSI reading, "0" does
    // not.
    r.readInPSI = Fmt::val(cell(PSIMark).trimmed()) > 0;
    r.initialReading = Fmt::val(cell(InitialReading).trimmed());
    r.lastReading = Fmt::val(cell(LastReading).trimmed());
    r.tankNumber = cell(TankNumber);
    r.tankRead = cell(TankRead);
    r.specimen = cell(Specimen);
    r.remarks = cell(Remarks);
    return r;
}

AssessmentRow AssessmentRow::fromGrid(const FlexGrid& grid, int row)
{
    QStringList cells;
    // Cells are collected from column 0 without gaps, so an index in the list equals its
    // ClinicalRow column; skipping a column here would shift every field after it.
    for (int col = 0; col < ClinicalRow::ColumnCount; ++col) cells << grid.TextMatrix(row, col);
    return fromCells(cells);
}

// With no rows it returns before the transaction opens, so package items given without a row are
// not posted either. Otherwise an exception at any step leaves before the commit, and the caller
// gets no result.
AssessmentSaveResult SaveAssessmentRows(Connection& c, const AssessmentSaveInput& in)
{
    AssessmentSaveResult result;
    if (in.rows.isEmpty()) return result;
    TransactionGuard tx(c);
    // The stay first: the cash window's check of the account, made again under it.
    HoldStay(c, in.idNum);
    if (!in.clinical) RefuseClosedAccount(c, in.idNum);
    // The time is read once, on the server, and reused for the lines, the package items and the
    // result, so they agree exactly and do not depend on the station's clock.
    const QDateTime at = c.serverDateTime();
    const QString number = TakeAssessmentNumber(c, in.counterStation, in.numberMask);
    c.nameSave(QStringLiteral("saved as assessment %1").arg(number) + SlipLeftToReprint()); // told so if the commit's answer is lost and it was kept
    for (const AssessmentRow& row : in.rows) postLine(tx, in, row, number, at);
    for (const PackageItemsRow& item : in.packageItems) {
        // the empty grid's blank row
        if (item.revenueID.trimmed().isEmpty() && item.itemID.trimmed().isEmpty()) continue;
        // the package is priced on its own line; its items go at no amount
        AppendAssessmentPackageItem(tx, {.hospNum = in.hospNum, .idNum = in.idNum, .patientName = in.patientName, .when = at,
                                         .itemID = item.itemID, .quantity = item.quantity, .assessmentNumber = number, .amount = Money(),
                                         .userID = in.employeeCode, .revenueID = item.revenueID, .packageID = item.packageID});
    }
    tx.commit();
    // The result is filled after the commit, so a number reaches the caller this way only for a
    // save that was kept.
    result.assessmentNumber = number;
    result.serverDate = at;
    return result;
}

// Starting from "", department LAB with remarks "fasting" gives "FOR LAB: fasting"; adding XR with
// "chest" gives "FOR LAB: fasting, FOR XR: chest". A summary holding only blanks is replaced, not
// extended.
QString AppendSlipSummary(const QString& summary, const QString& department, const QString& remarks)
{
    const QString piece = QStringLiteral("FOR ") + department + QStringLiteral(": ") + remarks;
    return summary.trimmed().isEmpty() ? piece : summary + QStringLiteral(", ") + piece;
}

// The text is built for all lines while a flag notes whether one had remarks, and the flag decides
// at the end. Once one line has remarks, the lines without them are still named: LAB with none and
// XR with "chest" give "FOR LAB: , FOR XR: chest".
QString ClinicalSlipSummary(const QList<QPair<QString, QString>>& lines)
{
    QString summary;
    bool remarked = false;
    for (const auto& [department, remarks] : lines) {
        summary = AppendSlipSummary(summary, department, remarks);
        remarked = remarked || !remarks.trimmed().isEmpty();
    }
    return remarked ? summary : QString();
}

// Leaves clinical at false and the rows and package items empty; the caller must set them before
// the save, because a save without rows posts nothing.
AssessmentSaveInput AssessmentSaveFor(const PatientContext& patient, const QString& userId, const std::optional<RequestingDoctor>& doctor)
{
    AssessmentSaveInput in;
    in.hospNum = patient.HospNum;
    in.idNum = patient.IDNum;
    in.patientName = patient.PatientName;
    in.userId = userId;
    // With nobody logged in the code is left empty, which avoids following a null pointer.
    in.employeeCode = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
    if (doctor) {
        in.doctorId = doctor->id;
        in.doctorName = doctor->name;
    }
    in.counterStation = Session.CurrentStationID.toString();
    in.numberMask = StationParameters().NewCSlipFormat();
    return in;
}
