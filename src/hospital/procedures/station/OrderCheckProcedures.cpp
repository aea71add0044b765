// Stand-ins of the STATION procedures that the exam ordering and request checks call.
#include "hospital/procedures/station/OrderCheckProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

// Answers the look-ups made around an exam order: the members of a profile, the specimens allowed,
// open or already posted requests, the fate of one request, and medicines issued but not yet
// given. Each query function is wrapped in a Routine, and a registration under the procedure's
// name unpacks positional arguments and runs that same Routine, so a typed call and a call by name
// reach the same SQL. The functions only read and share no state, so they can be called in any
// order.
Recordset getProfileList(Connection& c, const QString& labExamID)
{
    // The profile's own exam row is an inner join, so a profile missing from the exam table gives
    // no rows. The member's row is a left join, so a member without one is still listed, with a
    // null ExamName.
    return c.query(QStringLiteral(
        "SELECT m.LabExamID AS ExamID, e.LabExam AS ExamName, m.ProfileID AS ProfileID, p.LabExam AS ProfileName "
        "FROM BUILD_FILE..tbCoLabProfile m "
        "JOIN BUILD_FILE..tbCoLabExam p ON p.LabExamID = m.ProfileID "
        "LEFT JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = m.LabExamID "
        "WHERE m.ProfileID = ? ORDER BY m.SortOrder, m.LabExamID"),
        {labExamID});
}

Recordset getLabExamSpecimen(Connection& c, const QString& labExamID)
{
    // The inner join drops a specimen code that is assigned to the exam but absent from the
    // specimen table.
    return c.query(QStringLiteral(
        "SELECT s.SpecimenID AS Code, s.Specimen AS Description FROM BUILD_FILE..tbCoLabExamSpecimen x "
        "JOIN BUILD_FILE..tbCoLabSpecimen s ON s.SpecimenID = x.SpecimenID "
        "WHERE x.LabExamID = ? ORDER BY s.SpecimenID"),
        {labExamID});
}

Recordset checkExamStatus(Connection& c, const QString& admission, const QString& itemID, const QString& sectionID)
{
    // A request counts as open while its RecordStatus is null or empty; COALESCE folds both into
    // one test, since a plain comparison with '' would lose the null rows.
    return c.query(QStringLiteral(
        "SELECT RequestDate AS Requestdate, RequestNum FROM STATION..TBNURSECOMMUNICATIONFILE "
        "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND COALESCE(RecordStatus,'') = '' "
        "ORDER BY RequestDate DESC"),
        {admission, itemID, sectionID});
}

Recordset checkExamPosted(Connection& c, const QString& id, const QString& item, const QString& section)
{
    const QDate today = c.serverDateTime().date();
    // The day is a half-open range, so no time of day is missed at its end: on the 5th at 14:30 it
    // runs from the 5th 00:00 up to, but not including, the 6th 00:00.
    const QDateTime from(today, QTime(0, 0)), to(today.addDays(1), QTime(0, 0));
    // UNION ALL keeps repeats, so an item both logged and billed today gives two rows. The
    // placeholders are positional: the same five values must be bound once for each of the three
    // selects, in this order.
    return c.query(QStringLiteral(
        "SELECT ProcessDate FROM STATION..tbNurseLogbook "
        "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND RecordStatus = 'X' AND ProcessDate >= ? AND ProcessDate < ? "
        "UNION ALL SELECT TransDate AS ProcessDate FROM BILLING..tbBillDailyBill "
        "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND Quantity > 0 AND TransDate >= ? AND TransDate < ? "
        "UNION ALL SELECT TransDate AS ProcessDate FROM BILLING..tbBillOPDailyOut "
        "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND Quantity > 0 AND TransDate >= ? AND TransDate < ? "
        "ORDER BY ProcessDate DESC"),
        {id, item, section, from, to, id, item, section, from, to, id, item, section, from, to});
}

Recordset checkRequest(Connection& c, const QString& requestNum)
{
    // RevokeBy is chosen by testing RevokeDate, not RevokeBy itself, so that the name and the date
    // come from the same row. The left join keeps a request that has no log-book line, and with
    // several lines the one with the lowest LogID is used.
    return c.query(QStringLiteral(
        "SELECT f.StationID, f.RecordStatus, CASE WHEN f.RevokeDate IS NULL THEN l.RevokeBy ELSE f.RevokeBy END AS RevokeBy, "
        "COALESCE(f.RevokeDate, l.RevokeDate) AS RevokeDate, l.ProcessBy, l.ProcessDate "
        "FROM STATION..TBNURSECOMMUNICATIONFILE f LEFT JOIN STATION..tbNurseLogbook l ON l.RequestNum = f.RequestNum "
        "WHERE f.RequestNum = ? ORDER BY l.LogID LIMIT 1"),
        {requestNum});
}

Recordset checkNotAdministeredMeds(Connection& c, const QString& admission, const QString& itemID, int mode)
{
    const bool wholeAdmission = mode == 1;
    // Rows where as much or more was given than issued are filtered out, so they cannot offset
    // others: 10 issued with 4 given, plus 2 issued with 3 given, yields 6 and not 5. The outer
    // COALESCE turns the null sum of no rows into 0.
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(QtyIssued - COALESCE(QtyAdministered,0)),0) AS Unused "
        "FROM STATION..tbNursePatientMedicines WHERE IDNum = ? AND QtyIssued > COALESCE(QtyAdministered,0)");
    QVariantList params{admission};
    // The extra condition and its parameter must be added together, or the placeholders and the
    // bound values no longer match.
    if (!wholeAdmission) {
        sql += QStringLiteral(" AND ItemID = ?");
        params << itemID;
    }
    return c.query(sql, params);
}

} // namespace

const Routine<const QString&> StationDb::sp_Nurse_Get_ProfileList{&getProfileList};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_ProfileList",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Get_ProfileList.run(c, a.text(0)); });
const Routine<const QString&> StationDb::sp_Nurse_GetLabExam_Specimen{&getLabExamSpecimen};
CATHLAB_PROCEDURE("STATION..sp_Nurse_GetLabExam_Specimen",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_GetLabExam_Specimen.run(c, a.text(0)); });
const Routine<const QString&, const QString&, const QString&> StationDb::Nurse_CheckExamStatus{&checkExamStatus};
CATHLAB_PROCEDURE("STATION..Nurse_CheckExamStatus", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_CheckExamStatus.run(c, a.text(0), a.text(1), a.text(2));
});
const Routine<const QString&, const QString&, const QString&> StationDb::Nurse_CheckExam_Posted{&checkExamPosted};
CATHLAB_PROCEDURE("STATION..Nurse_CheckExam_Posted", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_CheckExam_Posted.run(c, a.text(0), a.text(1), a.text(2));
});
const Routine<const QString&> StationDb::sp_Nurse_Check_Request{&checkRequest};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Check_Request",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Check_Request.run(c, a.text(0)); });
const Routine<const QString&, const QString&, int> StationDb::Check_NotAdministeredMeds{&checkNotAdministeredMeds};
CATHLAB_PROCEDURE("STATION..Check_NotAdministeredMeds", [](Connection& c, const ProcedureArgs& a) {
    // Text other than "1", blank included, becomes mode 0, which counts the one item.
    return StationDb::Check_NotAdministeredMeds.run(c, a.text(0), a.text(1), a.text(2).trimmed() == QLatin1String("1") ? 1 : 0);
});
