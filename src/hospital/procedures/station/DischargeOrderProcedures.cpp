// Stand-ins of the discharge order of an admission (STATION..TBNURSEDISCHARGENOTICE, one record
// per admission), the checks the discharge asks, the department's notice list and clearance, and
// the history update of a stay (the hospital's; no window of this program calls it).
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "hospital/RowLocks.h"
#include "hospital/StayTables.h"
#include "hospital/Schema.h"
#include "hospital/procedures/RowsAffected.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

namespace {

Recordset checkDischargeNotice(Connection& c, const QString& admission)
{
    return c.query(QStringLiteral("SELECT RecordStatus FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ? "
                                  "ORDER BY NoticeID DESC LIMIT 1"),
                   {admission.trimmed()});
}

Recordset listPendingRequest(Connection& c, const QString& admission)
{
    return c.query(QStringLiteral("SELECT RequestNum, RevenueID, ItemID, RequestDate FROM STATION..TBNURSECOMMUNICATIONFILE "
                                  "WHERE IDNum = ? AND COALESCE(RecordStatus, '') = '' ORDER BY RequestDate"),
                   {admission.trimmed()});
}

Recordset checkDcrNotice(Connection& c, const QString& admission)
{
    return c.query(QStringLiteral("SELECT IDNum, RecordStatus, OrderedDate, BillUpTo, OperationDate, Procedures, FinalDiagnosis, "
                                  "MedicalFees, Remarks, Noticedate FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ? "
                                  "ORDER BY NoticeID DESC LIMIT 1"),
                   {admission.trimmed()});
}

Recordset sendDcrNotice(Connection& c, const DischargeNotice& n)
{
    const QString id = n.idNum.trimmed();
    RecordColumns order{.names = {QStringLiteral("RecordStatus"), QStringLiteral("OrderedDate"), QStringLiteral("BillUpTo"),
                                  QStringLiteral("OperationDate"), QStringLiteral("Procedures"), QStringLiteral("FinalDiagnosis"),
                                  QStringLiteral("MedicalFees"), QStringLiteral("Remarks"), QStringLiteral("Noticedate"), QStringLiteral("UserID"),
                                  QStringLiteral("PatientName"), QStringLiteral("PatientType")},
                        .values = {n.status.trimmed(), n.ordered, n.billUpTo, n.operation, n.procedures, n.diagnosis, n.medicalFees,
                                   n.remarks, n.sent, n.userID, n.patientName, n.patientType}};
    const RecordKey key{.table = QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), .columns = {QStringLiteral("IDNum")}, .values = {id}};
    // the admission's one order, by its identity: another program's second order of the number is refused
    TransactionGuard tx(c);
    // an order sent again is no longer revoked
    RecordColumns resent = order;
    resent.names << QStringLiteral("RevokedBy") << QStringLiteral("RevokeDate") << QStringLiteral("RevokeReason");
    resent.values << QVariant() << QVariant() << QVariant();
    if (!UpdateRecordRow(tx, key, resent)) {
        order.names << QStringLiteral("HospNum");
        order.values << StayHospNum(c, id);
        AddRecordRow(tx, key, order);
    }
    tx.commit();
    return RowsAffected(1);
}

const char* const kNoticeJoins =
    "FROM STATION..TBNURSEDISCHARGENOTICE N "
    "LEFT JOIN PATIENT_DATA..tbPatient P ON P.IDNum = N.IDNum "
    "LEFT JOIN PATIENT_DATA..TBOUTPATIENT O ON O.IDNum = N.IDNum "
    "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = COALESCE(P.HospNum, O.HospNum, N.HospNum) "
    "LEFT JOIN PASSWORD..tbPasswordMain E ON E.EmployeeID = N.UserID "
    "LEFT JOIN STATION..tbNurseDeptClearance K ON K.IDNum = N.IDNum AND K.DepartmentID = 'CL' ";

Recordset loadDischargeNotice(Connection& c)
{
    // an order once, whatever second row another program stored of its admission or patient (marked)
    return OneRowRead::oneRowPerLine(
        c.query(QStringLiteral("SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || "
                               "COALESCE(M.MiddleName, '') AS PatientName, COALESCE(P.RoomID, '') AS RoomID, N.IDNum AS IDNum, "
                               "COALESCE(E.LastName || ', ' || E.FirstName, N.UserID) AS DischargeNurse, N.Noticedate AS Noticedate, "
                               "K.ClearDate AS ClearDate ") +
                QString::fromLatin1(kNoticeJoins) + QStringLiteral("WHERE N.RecordStatus IN ('F', 'P') ORDER BY N.Noticedate, N.IDNum")),
        2, {0});
}

Recordset loadDischargeNoticePatient(Connection& c, const QString& admission)
{
    return c.query(QStringLiteral("SELECT M.LastName AS LastName, M.FirstName AS FirstName, M.MiddleName AS MiddleName, "
                                  "COALESCE(P.HospNum, O.HospNum, N.HospNum) AS HospNum, N.IDNum AS IDNum, "
                                  "COALESCE(P.AdmDate, O.AdmDate) AS AdmDate, P.RoomID AS RoomID, "
                                  "CASE WHEN D.DoctorID IS NULL THEN '' ELSE 'DR. ' || COALESCE(D.LastName, '') || ', ' || "
                                  "COALESCE(D.FirstName, '') END AS Doctor, N.Noticedate AS Noticedate, N.OrderedDate AS OrderedDate, "
                                  "COALESCE(E.LastName || ', ' || E.FirstName, N.UserID) AS DischargeNurse, N.Remarks AS Remarks, "
                                  "K.ClearDate AS ClearDate, K.ClearedBy AS UserID, K.Remarks AS ClearRemarks ") +
                   QString::fromLatin1(kNoticeJoins) +
                   QStringLiteral("LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = COALESCE(P.AttendingDr1, O.DoctorID1) "
                                  "WHERE N.IDNum = ? AND N.RecordStatus IN ('F', 'P')"),
                   {admission.trimmed()});
}

Recordset clearPatientForDischarge(Connection& c, const QString& admission, const QString& userID, const QString& remarks)
{
    const QString id = admission.trimmed();
    // The stay, then the notice: a charge saved, a revoke of the order or another clearance at the
    // same moment goes before or after this one (the second clearance then finds the first).
    TransactionGuard tx(c);
    HoldStay(c, id);
    holdRows(c, QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), {QStringLiteral("IDNum")}, {id});
    if (c.query(QStringLiteral("SELECT 1 AS Found FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ? AND RecordStatus IN ('F', 'P')"),
                {id})
            .isEmpty())
        throw DbError(QStringLiteral("Admission %1 has no discharge notice to clear.").arg(id));
    // the department's clearance row as its writer spelled the number: never a second one beside it
    const auto storedKey = [&] {
        return StoredKeyOf(c, QStringLiteral("STATION..tbNurseDeptClearance"), QStringLiteral("IDNum"), id, QStringLiteral("DepartmentID = 'CL'"));
    };
    QString stored = storedKey();
    int cleared = 0;
    if (stored.isNull()) {
        try {
            TransactionGuard one(c); // a savepoint: a refusal leaves the clearance's transaction going on
            cleared = c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate, ClearedBy, Remarks) "
                                               "VALUES (?, 'CL', GETDATE(), ?, ?)"),
                                {id, userID, remarks});
            one.commit();
        } catch (const DbError& e) {
            // the database's one clearance per department: another program's clearance of the
            // admission, added at the same moment, was waited for, and is the one that stands
            if (!HospitalSchema::refusedByRule(e, QStringLiteral("ux_tbNurseDeptClearance_OneClearance"))) throw;
            stored = storedKey();
        }
    } else {
        // the department's one clearance of the admission, by its identity
        const RecordRow row = HoldRecordRow(tx, {.table = QStringLiteral("STATION..tbNurseDeptClearance"),
                                                 .columns = {QStringLiteral("IDNum"), QStringLiteral("DepartmentID")}, .values = {id, QStringLiteral("CL")}});
        if (row.found)
            cleared = c.execute(QStringLiteral("UPDATE STATION..tbNurseDeptClearance SET ClearDate = GETDATE(), ClearedBy = ?, "
                                               "Remarks = ? WHERE %1 AND ClearDate IS NULL")
                                    .arg(row.where),
                                QVariantList{userID, remarks} + row.params);
    }
    const QString key = stored.isNull() ? id : stored;
    const Recordset by = c.query(QStringLiteral("SELECT ClearedBy, ClearDate FROM STATION..tbNurseDeptClearance "
                                                "WHERE IDNum = ? AND DepartmentID = 'CL' ORDER BY ClearDate LIMIT 1"),
                                 {key});
    tx.commit();
    Recordset out({QStringLiteral("Cleared"), QStringLiteral("ClearedBy"), QStringLiteral("ClearDate")}, {});
    out.addRow({cleared > 0 ? 1 : 0, by.isEmpty() ? QVariant(QString()) : by.value(QStringLiteral("ClearedBy")),
                by.isEmpty() ? QVariant() : by.value(QStringLiteral("ClearDate"))});
    return out;
}

// Arguments: admission number, diet code, admitting diagnosis, chief complaint. Writes the stay's
// history (made when it has none) and, with a diet code, the stay's diet.
Recordset updatePatientHistory(Connection& c, const ProcedureArgs& a)
{
    const QString id = a.text(0).trimmed();
    // the stay's one row of each, by its identity, as its writer spelled the number: never a second
    // one beside it, and two of them refused in words
    TransactionGuard tx(c);
    UpdateRecordRow(tx, {.table = QStringLiteral("PATIENT_DATA..tbPatientHistory"), .columns = {QStringLiteral("IDNum")}, .values = {id}},
                    {.names = {QStringLiteral("AdmittingDiagnosis"), QStringLiteral("ChiefComplaint")}, .values = {a.text(2), a.text(3)}},
                    MissingRow::Added);
    if (!a.text(1).trimmed().isEmpty())
        UpdateRecordRow(tx, {.table = QStringLiteral("PATIENT_DATA..tbPatient2"), .columns = {QStringLiteral("IDNum")}, .values = {id}},
                        {.names = {QStringLiteral("DietID")}, .values = {a.text(1).trimmed()}}, MissingRow::Added);
    tx.commit();
    return {};
}

} // namespace

const Routine<const QString&> StationDb::Nurse_CheckDischargeNotice{&checkDischargeNotice};
CATHLAB_PROCEDURE("STATION..Nurse_CheckDischargeNotice",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_CheckDischargeNotice.run(c, a.text(0)); });
const Routine<const QString&> StationDb::List_PendingRequest{&listPendingRequest};
CATHLAB_PROCEDURE("STATION..List_PendingRequest",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::List_PendingRequest.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_CheckDcrNotice{&checkDcrNotice};
CATHLAB_PROCEDURE("STATION..Nurse_CheckDcrNotice",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_CheckDcrNotice.run(c, a.text(0)); });
const Routine<const DischargeNotice&> StationDb::Nurse_SendDcrNotice{&sendDcrNotice};
// Arguments: admission number, user, server date-time, order date-time, bill-up-to date,
// operation date-time (null: no operation), diagnosis, procedure, medical fees, remarks, status
// ("S" preliminary, "F" final), patient name, patient type.
CATHLAB_PROCEDURE("STATION..Nurse_SendDcrNotice", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_SendDcrNotice.run(
        c, {.idNum = a.text(0), .userID = a.text(1), .sent = a.dateTime(2), .ordered = a.dateTime(3),
            .billUpTo = a.dateTime(4), .operation = a.dateTime(5), .diagnosis = a.text(6),
            .procedures = a.text(7), .medicalFees = a.text(8), .remarks = a.text(9), .status = a.text(10), .patientName = a.text(11),
            .patientType = a.text(12)});
});
const Routine<> StationDb::spCL_LoadDischargeNotice{&loadDischargeNotice};
CATHLAB_PROCEDURE("STATION..spCL_LoadDischargeNotice",
                  [](Connection& c, const ProcedureArgs&) { return StationDb::spCL_LoadDischargeNotice.run(c); });
const Routine<const QString&> StationDb::spCL_LoadDischargeNoticePatient{&loadDischargeNoticePatient};
CATHLAB_PROCEDURE("STATION..spCL_LoadDischargeNoticePatient",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::spCL_LoadDischargeNoticePatient.run(c, a.text(0)); });
const Routine<const QString&, const QString&, const QString&> StationDb::spCL_ClearPatientForDischarge{&clearPatientForDischarge};
CATHLAB_PROCEDURE("STATION..spCL_ClearPatientForDischarge", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::spCL_ClearPatientForDischarge.run(c, a.text(0), a.text(1), a.text(2));
});
CATHLAB_PROCEDURE("STATION..Nurse_UpdatePatientHistory", updatePatientHistory);
