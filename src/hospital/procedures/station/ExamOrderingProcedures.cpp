// Stand-ins of the STATION procedures the ward's exam ordering calls: the exam price, the room
// check, the request log book with its STAT rows and billing notes, the reference numbers of the
// laboratory request, the direct charging of the sections, the request revocation and the
// assessment list.
#include "hospital/procedures/station/ExamOrderingProcedures.h"
#include "hospital/PostingRoutines.h"
#include "hospital/procedures/RequestNumbers.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeySql.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"
#include "platform/text/StoredKey.h"

namespace {

QVariant nullIfBlank(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}

QVariant numberOf(const QString& s)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

// The open requests (no status yet) whose `columns` hold `values` and that `condition` names, held and
// each named by its request number: a number two rows hold refuses the write in words (RowsOfOneKey).
RecordRows openRequests(const OpenTransaction& tx, const QStringList& columns, const QVariantList& values, const QString& condition)
{
    return HoldRecordRows(tx, {.table = QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"), .columns = columns, .values = values},
                          {QStringLiteral("RequestNum")}, QStringLiteral("COALESCE(RecordStatus, '') = '' AND ") + condition);
}

Recordset examAmount(Connection& c, const QString& sectionID, const QString& roomClass, const QString& examCode)
{
    const QString section = sectionID.trimmed();
    QString rateClass = roomClass.trimmed().toUpper();
    static const QString classes = QStringLiteral("ABCDEFGH");
    if (rateClass.size() != 1 || !classes.contains(rateClass)) rateClass = QStringLiteral("A");
    const QString rate = QStringLiteral("Rate") + rateClass; // one of eight column names, never a value
    QString sql;
    // the exam's code by the key rule, as the code search found it
    QVariantList params{KeyText(examCode)};
    if (section == QLatin1String("LB"))
        sql = QStringLiteral("SELECT %1 AS Amount FROM BUILD_FILE..tbCoLabExam WHERE %2").arg(rate, KeySql::is(QStringLiteral("LabExamID")));
    else if (section == QLatin1String("XR"))
        sql = QStringLiteral("SELECT %1 AS Amount FROM BUILD_FILE..tbCoXrayExam WHERE %2").arg(rate, KeySql::is(QStringLiteral("XrayExamID")));
    else if (section == QLatin1String("US"))
        sql = QStringLiteral("SELECT %1 AS Amount FROM BUILD_FILE..tbCoUltraExam WHERE %2").arg(rate, KeySql::is(QStringLiteral("UltraExamID")));
    else {
        sql = QStringLiteral("SELECT %1 AS Amount FROM BUILD_FILE..TBCOOTHERREVENUE WHERE %2 AND OtherSectionID = ?")
                  .arg(rate, KeySql::is(QStringLiteral("OtherRevenueID")));
        params << section;
    }
    return c.query(sql + QStringLiteral(" AND %1 IS NOT NULL LIMIT 1").arg(rate), params);
}

Recordset checkPatientRoom(Connection& c, const QString& admission, const QString& roomShown)
{
    return c.query(QStringLiteral("SELECT P.RoomID, COALESCE(R.StationID, '') AS StationID FROM PATIENT_DATA..tbPatient P "
                                  "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
                                  "WHERE P.IDNum = ? AND COALESCE(P.RoomID, '') <> ?"),
                   {admission.trimmed(), roomShown.trimmed()});
}

// The requests one user sends for an admission and department at one moment form one request
// transaction, keyed by its first request number.
Recordset appendNurseLogBook(Connection& c, const NurseLogBookRequest& r)
{
    const QString no = TakeRequestNumber(c);
    const QString id = r.idNum.trimmed(), dept = r.revenueID.trimmed(), code = r.itemID.trimmed();
    const QVariant qty = numberOf(r.quantity).isNull() ? QVariant(1) : numberOf(r.quantity);
    const Recordset same = c.query(QStringLiteral("SELECT TransactionKey FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? "
                                                  "AND RevenueID = ? AND UserID = ? AND RequestDate = ? AND TransactionKey IS NOT NULL "
                                                  "LIMIT 1"),
                                   {id, dept, r.userID.trimmed(), r.when});
    const QString transaction = same.isEmpty() ? no : same.text(QStringLiteral("TransactionKey"));
    c.execute(QStringLiteral(
                  "INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, "
                  "RequestDate, RequestingDoctor, StationID, UserID, RecordStatus, Description, Amount, SectionID, Stat, Remarks, "
                  "SpecimenID, TransplantID, DialysisID, AMPickUp, RequestingDoctorName, PortableMachine, ReasonOfProcedure, "
                  "PatientType, Dosage, GenericFlag, TransactionKey) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {no, id, r.hospNum.trimmed(), dept, code, qty, r.when, nullIfBlank(r.requestingDoctorID), r.stationID.trimmed(),
               r.userID.trimmed(), r.description, r.amount ? r.amount->toStored() : QVariant(), nullIfBlank(r.sectionID),
               nullIfBlank(r.stat), r.remarks, nullIfBlank(r.specimenID), r.transplantID, r.dialysisID, r.amPickUp,
               r.requestingDoctorName, r.examOrder ? r.portableMachine : 0, r.examOrder ? r.reasonOfProcedure : QString(),
               r.patientType.trimmed(), nullIfBlank(r.dosage), nullIfBlank(r.genericFlag), transaction});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, StationID) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {no, id, dept, code, qty, r.stationID.trimmed()});
    Recordset out({QStringLiteral("RequestNum")}, {});
    out.addRow({no});
    return out;
}

Recordset saveStatRequest(Connection& c, const LabStatRequest& r)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (ExamID, SpecimenID, SectionID, UserID, Stat, StationID, "
                             "RequestDate, SessionID, IDNum, RequestNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {r.examID.trimmed(), r.specimenID.trimmed(), r.sectionID.trimmed(), r.userID.trimmed(), r.stat.trimmed(),
               r.stationID.trimmed(), r.when, r.session, r.idNum.trimmed(), r.requestNum.trimmed()});
    return Recordset();
}

Recordset appendBillAdjustInfo(Connection& c, const BillAdjustment& n)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, "
                             "RequestNum, Remarks, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {n.idNum.trimmed(), n.revenueID.trimmed(), n.itemID.trimmed(), n.amount.toStored(), n.supervisorID.trimmed(), n.quantity,
               n.requestNum.trimmed(), n.remarks, c.serverDateTime()});
    return Recordset();
}

Recordset requestNumReferenceNum(Connection& c, const QString& admission, const QString& userID, const QString& flag)
{
    const QString id = admission.trimmed(), user = userID.trimmed();
    if (flag.trimmed() != QLatin1String("X"))
        return c.query(QStringLiteral("SELECT RequestNum FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND UserID = ? "
                                      "AND RevenueID = 'LB' AND COALESCE(RecordStatus, '') = '' ORDER BY RequestNum DESC LIMIT 1"),
                       {id, user});
    // a set: every request of the order the direct charging charged takes the one number, each by its number
    TransactionGuard tx(c);
    const RecordRows charged = openRequests(tx, {QStringLiteral("IDNum"), QStringLiteral("UserID")}, {id, user},
                                            QStringLiteral("RevenueID = 'LB' AND CLForCharging = 'Y' AND ReferenceNum IS NULL"));
    if (charged.rows.isEmpty()) return Recordset();
    const QString ref = TakeLabReferenceNumber(c);
    UpdateRecordRows(tx, charged, QStringLiteral("ReferenceNum = ?"), {ref});
    tx.commit();
    Recordset out({QStringLiteral("REFERENCENUM")}, {});
    out.addRow({ref});
    return out;
}

Recordset printToWard(Connection& c, const QDateTime& when, const QString& stationID)
{
    // a set: the requests the station sent at that moment, each by its number
    TransactionGuard tx(c);
    UpdateRecordRows(tx,
                     HoldRecordRows(tx, {.table = QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"),
                                         .columns = {QStringLiteral("StationID"), QStringLiteral("RequestDate")}, .values = {stationID.trimmed(), when}},
                                    {QStringLiteral("RequestNum")}),
                     QStringLiteral("Printed = 'Y'"), {});
    tx.commit();
    return Recordset();
}

Recordset sectionCharging(Connection& c, const QString& admission, const char* revenue)
{
    // a set: the section's open requests of the admission, each by its number
    TransactionGuard tx(c);
    UpdateRecordRows(tx,
                     openRequests(tx, {QStringLiteral("IDNum"), QStringLiteral("RevenueID")}, {admission.trimmed(), QString::fromLatin1(revenue)},
                                  QStringLiteral("CLForCharging IS NULL")),
                     QStringLiteral("CLForCharging = 'Y'"), {});
    tx.commit();
    return Recordset();
}

Recordset labStatRequestNumbers(Connection& c, const QString& admission, const QString& session)
{
    return c.query(QStringLiteral("SELECT SectionID, Stat, ExamID, SpecimenID, RequestNum FROM STATION..tbNurse_StatRequest "
                                  "WHERE SessionID = ? AND IDNum = ? ORDER BY StatID"),
                   {session, admission.trimmed()});
}

Recordset revokeRequest(Connection& c, const QString& requestNum, const QString& userID, const QString& reason)
{
    const QString no = requestNum.trimmed(), user = userID.trimmed();
    const QDateTime now = c.serverDateTime();
    // the request's one row, by its identity: another program's second request of the number is refused
    TransactionGuard tx(c);
    const RecordRow request = HoldRecordRow(tx, {.table = QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"),
                                                 .columns = {QStringLiteral("RequestNum")}, .values = {no}});
    const int n = request.found ? c.execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'R', RevokeReason = ?, "
                                                           "RevokeBy = ?, RevokeDate = ? WHERE %1 AND COALESCE(RecordStatus, '') = ''")
                                                .arg(request.where),
                                            QVariantList{reason, user, now} + request.params)
                                : 0;
    // and its one log-book line, by its identity
    const RecordRow line = n > 0 ? HoldRecordRow(tx, {.table = QStringLiteral("STATION..tbNurseLogbook"), .columns = {QStringLiteral("RequestNum")},
                                                      .values = {no}})
                                 : RecordRow{};
    if (line.found)
        c.execute(QStringLiteral("UPDATE STATION..tbNurseLogbook SET RecordStatus = 'R', RevokeBy = ?, RevokeDate = ? WHERE %1").arg(line.where),
                  QVariantList{user, now} + line.params);
    tx.commit();
    Recordset out({QStringLiteral("Revoked")}, {});
    out.addRow({n});
    return out;
}

} // namespace

const Routine<const QString&, const QString&, const QString&> StationDb::Nurse_GetExamAmount{&examAmount};
CATHLAB_PROCEDURE("STATION..Nurse_GetExamAmount", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_GetExamAmount.run(c, a.text(0), a.text(1), a.text(2));
});
const Routine<const QString&, const QString&> StationDb::Nurse_CheckPatientRoom{&checkPatientRoom};
// By name the hospital number comes between the admission and the room; the stay is the admission's.
CATHLAB_PROCEDURE("STATION..Nurse_CheckPatientRoom", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_CheckPatientRoom.run(c, a.text(0), a.text(2));
});
const Routine<const NurseLogBookRequest&> StationDb::Nurse_AppendNurseLogBook{&appendNurseLogBook};
const Routine<const LabStatRequest&> StationDb::sp_Nurse_SaveStatRequest{&saveStatRequest};
const Routine<const BillAdjustment&> StationDb::sp_Nurse_Append_tbBillAdjustInfo{&appendBillAdjustInfo};

// The exam orders send 25 arguments; the medicine and supply requests 23 (no portable machine, no
// reason of procedure), their dosage in the seventh and whether a medicine was asked by generic name
// in the eighteenth: hospital number, admission, patient type, item, amount (none for an exam
// without a price), quantity, dosage, section, date, department, requesting doctor, a blank, user,
// remarks, description, station, stat, generic flag, specimen, transplant, dialysis, AM pick-up,
// requesting doctor's name, portable machine, reason of procedure.
CATHLAB_PROCEDURE("STATION..Nurse_AppendNurseLogBook", [](Connection& c, const ProcedureArgs& a) {
    if (a.count() != 23 && a.count() < 25)
        throw DbError(QStringLiteral("Nurse_AppendNurseLogBook expects 23 or 25 arguments, got %1.").arg(a.count()));
    const bool examOrder = a.count() >= 25;
    return StationDb::Nurse_AppendNurseLogBook.run(
        c, {.hospNum = a.text(0), .idNum = a.text(1), .patientType = a.text(2), .itemID = a.text(3),
            .amount = a.at(4).isNull() || a.text(4).trimmed().isEmpty() ? std::nullopt : std::optional<Money>(a.money(4)),
            .quantity = a.text(5), .dosage = a.text(6), .sectionID = a.text(7), .when = a.dateTime(8),
            .revenueID = a.text(9), .requestingDoctorID = a.text(10), .userID = a.text(12), .remarks = a.text(13),
            .description = a.text(14), .stationID = a.text(15), .stat = a.text(16), .genericFlag = a.text(17), .specimenID = a.text(18),
            .transplantID = a.text(19), .dialysisID = a.text(20), .amPickUp = a.at(21).toInt(), .requestingDoctorName = a.text(22),
            .examOrder = examOrder, .portableMachine = a.optional(23).toInt(), .reasonOfProcedure = DbValue::text(a.optional(24))});
});
// Arguments: exam, specimen, section, user, stat, station, date, session, admission, request number.
CATHLAB_PROCEDURE("STATION..sp_Nurse_SaveStatRequest", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_SaveStatRequest.run(c, {.examID = a.text(0), .specimenID = a.text(1), .sectionID = a.text(2),
                                                       .userID = a.text(3), .stat = a.text(4), .stationID = a.text(5),
                                                       .when = a.dateTime(6), .session = a.text(7), .idNum = a.text(8),
                                                       .requestNum = a.text(9)});
});
// Arguments: admission, section, exam, amount, supervisor, quantity, request number, note.
CATHLAB_PROCEDURE("STATION..sp_Nurse_Append_tbBillAdjustInfo", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Append_tbBillAdjustInfo.run(c, {.idNum = a.text(0), .revenueID = a.text(1), .itemID = a.text(2),
                                                               .amount = a.money(3), .supervisorID = a.text(4),
                                                               .quantity = a.number(5), .requestNum = a.text(6),
                                                               .remarks = a.text(7)});
});
const Routine<const QString&, const QString&, const QString&> StationDb::sp_Nurse_Get_RequestNum_ReferenceNum{&requestNumReferenceNum};
// By name: admission, user, a request number (unused), flag.
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_RequestNum_ReferenceNum", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Get_RequestNum_ReferenceNum.run(c, a.text(0), a.text(1), a.text(3));
});
const Routine<const QDateTime&, const QString&> StationDb::spNurse_PrintToWard{&printToWard};
CATHLAB_PROCEDURE("STATION..spNurse_PrintToWard", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::spNurse_PrintToWard.run(c, a.dateTime(0), a.text(1));
});
const Routine<const QString&> StationDb::sp_Nurse_Save_XRCharging{
    [](Connection& c, const QString& admission) { return sectionCharging(c, admission, "XR"); }};
const Routine<const QString&> StationDb::sp_Nurse_Save_USCharging{
    [](Connection& c, const QString& admission) { return sectionCharging(c, admission, "US"); }};
const Routine<const QString&> StationDb::sp_Nurse_Save_CTCharging{
    [](Connection& c, const QString& admission) { return sectionCharging(c, admission, "CT"); }};
const Routine<const QString&> StationDb::sp_Nurse_Save_HSCharging{
    [](Connection& c, const QString& admission) { return sectionCharging(c, admission, "HS"); }};
// By name the admission may be followed by the user, which the marking does not keep.
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_XRCharging",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Save_XRCharging.run(c, a.text(0)); });
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_USCharging",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Save_USCharging.run(c, a.text(0)); });
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_CTCharging",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Save_CTCharging.run(c, a.text(0)); });
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_HSCharging",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Save_HSCharging.run(c, a.text(0)); });
const Routine<const QString&, const QString&> StationDb::sp_Nurse__GetLabStatRequest_RequestNumber{&labStatRequestNumbers};
// By name: admission, employee, reference number, session; the lines are the session's whoever sends it.
CATHLAB_PROCEDURE("STATION..sp_Nurse__GetLabStatRequest_RequestNumber", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse__GetLabStatRequest_RequestNumber.run(c, a.text(0), a.text(3));
});
const Routine<const QString&, const QString&, const QString&> StationDb::sp_Nurse_Revoke_Request{&revokeRequest};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Revoke_Request", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Revoke_Request.run(c, a.text(0), a.text(1), a.text(2));
});
