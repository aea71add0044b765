// Stand-ins of the STATION procedures the ward's exam ordering calls: the exam price, the room
// check, the request log book with its STAT rows and billing notes, the reference numbers of the
// laboratory request, the direct charging of the sections, the request revocation and the
// assessment list.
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

// The amount of a request; none (an exam without a price) is kept as none.
QVariant amountOrNull(const ProcedureArgs& a, int i)
{
    return a.at(i).isNull() || a.text(i).trimmed().isEmpty() ? QVariant() : a.money(i).toStored();
}

// Arguments: section, room class, exam code. One row (Amount) with the exam's price for the room
// class: the laboratory, x-ray and ultrasound catalogues for their sections, the other sections'
// services for the rest. No row when the exam is not priced.
Recordset examAmount(Connection& c, const ProcedureArgs& a)
{
    const QString section = a.text(0).trimmed();
    QString rateClass = a.text(1).trimmed().toUpper();
    static const QString classes = QStringLiteral("ABCDEFGH");
    if (rateClass.size() != 1 || !classes.contains(rateClass)) rateClass = QStringLiteral("A");
    const QString rate = QStringLiteral("Rate") + rateClass; // one of eight column names, never a value
    QString sql;
    // the exam's code by the key rule, as the code search found it
    QVariantList params{KeyText(a.text(2))};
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

// Arguments: admission, hospital number, room shown. A row (RoomID, StationID) when the stay now
// lies in another room than the one shown; out-patient visits have no room.
Recordset checkPatientRoom(Connection& c, const ProcedureArgs& a)
{
    return c.query(QStringLiteral("SELECT P.RoomID, COALESCE(R.StationID, '') AS StationID FROM PATIENT_DATA..tbPatient P "
                                  "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
                                  "WHERE P.IDNum = ? AND COALESCE(P.RoomID, '') <> ?"),
                   {a.text(0).trimmed(), a.text(2).trimmed()});
}

// The ward's log book: one request to its section, numbered from the request counter, with its
// log-book line. The exam orders send 25 arguments; the medicine and supply requests 23 (no
// portable machine, no reason of procedure), their dosage in the seventh and whether a medicine
// was asked by generic name in the eighteenth. The requests one user sends for an admission and
// department at one moment form one request transaction, keyed by its first request number.
// Returns the request's number (RequestNum).
Recordset appendNurseLogBook(Connection& c, const ProcedureArgs& a)
{
    if (a.count() != 23 && a.count() < 25)
        throw DbError(QStringLiteral("Nurse_AppendNurseLogBook expects 23 or 25 arguments, got %1.").arg(a.count()));
    const QString no = TakeRequestNumber(c);
    const QString id = a.text(1).trimmed(), dept = a.text(9).trimmed(), code = a.text(3).trimmed();
    const QVariant qty = numberOf(a.text(5)).isNull() ? QVariant(1) : numberOf(a.text(5));
    const Recordset same = c.query(QStringLiteral("SELECT TransactionKey FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? "
                                                  "AND RevenueID = ? AND UserID = ? AND RequestDate = ? AND TransactionKey IS NOT NULL "
                                                  "LIMIT 1"),
                                   {id, dept, a.text(12).trimmed(), a.at(8)});
    const QString transaction = same.isEmpty() ? no : same.text(QStringLiteral("TransactionKey"));
    c.execute(QStringLiteral(
                  "INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, "
                  "RequestDate, RequestingDoctor, StationID, UserID, RecordStatus, Description, Amount, SectionID, Stat, Remarks, "
                  "SpecimenID, TransplantID, DialysisID, AMPickUp, RequestingDoctorName, PortableMachine, ReasonOfProcedure, "
                  "PatientType, Dosage, GenericFlag, TransactionKey) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {no, id, a.text(0).trimmed(), dept, code, qty, a.at(8), nullIfBlank(a.text(10)), a.text(15).trimmed(),
               a.text(12).trimmed(), a.text(14), amountOrNull(a, 4), nullIfBlank(a.text(7)), nullIfBlank(a.text(16)),
               a.text(13), nullIfBlank(a.text(18)), a.text(19), a.text(20), a.at(21).toInt(), a.text(22), a.optional(23).toInt(),
               DbValue::text(a.optional(24)), a.text(2).trimmed(), nullIfBlank(a.text(6)), nullIfBlank(a.text(17)), transaction});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, StationID) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {no, id, dept, code, qty, a.text(15).trimmed()});
    Recordset out({QStringLiteral("RequestNum")}, {});
    out.addRow({no});
    return out;
}

// Arguments: exam, specimen, section, user, stat, station, date, session, admission, request
// number. One STAT row of the order's laboratory exams, kept under the session.
Recordset saveStatRequest(Connection& c, const ProcedureArgs& a)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (ExamID, SpecimenID, SectionID, UserID, Stat, StationID, "
                             "RequestDate, SessionID, IDNum, RequestNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {a.text(0).trimmed(), a.text(1).trimmed(), a.text(2).trimmed(), a.text(3).trimmed(), a.text(4).trimmed(),
               a.text(5).trimmed(), a.at(6), a.text(7), a.text(8).trimmed(), a.text(9).trimmed()});
    return Recordset();
}

// Arguments: admission, section, exam, amount, supervisor, quantity, request number, note.
Recordset appendBillAdjustInfo(Connection& c, const ProcedureArgs& a)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, "
                             "RequestNum, Remarks, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {a.text(0).trimmed(), a.text(1).trimmed(), a.text(2).trimmed(), a.money(3).toStored(), a.text(4).trimmed(),
               DbValue::toDouble(a.at(5)), a.text(6).trimmed(), a.text(7), c.serverDateTime()});
    return Recordset();
}

// Arguments: admission, user, request number, flag. With an empty flag: the latest open
// laboratory request of the admission made by the user (RequestNum). With "X": the open
// laboratory requests of the admission by that user that the direct charging has just charged
// and that have no reference number get the next one (REFERENCENUM); a request saved earlier and
// left for the laboratory to charge keeps none.
Recordset requestNumReferenceNum(Connection& c, const ProcedureArgs& a)
{
    const QString id = a.text(0).trimmed(), user = a.text(1).trimmed();
    if (a.text(3).trimmed() != QLatin1String("X"))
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

// Arguments: date, station. Marks the station's requests of that moment as sent to the ward
// printer; returns nothing the ward uses.
Recordset printToWard(Connection& c, const ProcedureArgs& a)
{
    // a set: the requests the station sent at that moment, each by its number
    TransactionGuard tx(c);
    UpdateRecordRows(tx,
                     HoldRecordRows(tx, {.table = QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"),
                                         .columns = {QStringLiteral("StationID"), QStringLiteral("RequestDate")}, .values = {a.text(1).trimmed(), a.at(0)}},
                                    {QStringLiteral("RequestNum")}),
                     QStringLiteral("Printed = 'Y'"), {});
    tx.commit();
    return Recordset();
}

// Arguments: admission, user. The section's open requests of the admission not yet charged are
// marked for charging.
Recordset sectionCharging(Connection& c, const ProcedureArgs& a, const char* revenue)
{
    // a set: the section's open requests of the admission, each by its number
    TransactionGuard tx(c);
    UpdateRecordRows(tx,
                     openRequests(tx, {QStringLiteral("IDNum"), QStringLiteral("RevenueID")}, {a.text(0).trimmed(), QString::fromLatin1(revenue)},
                                  QStringLiteral("CLForCharging IS NULL")),
                     QStringLiteral("CLForCharging = 'Y'"), {});
    tx.commit();
    return Recordset();
}

// Arguments: session, admission, employee, reference number. The laboratory request lines of
// the session's last order (SectionID, Stat, ExamID, SpecimenID, RequestNum), in order.
Recordset labStatRequestNumbers(Connection& c, const ProcedureArgs& a)
{
    return c.query(QStringLiteral("SELECT SectionID, Stat, ExamID, SpecimenID, RequestNum FROM STATION..tbNurse_StatRequest "
                                  "WHERE SessionID = ? AND IDNum = ? ORDER BY StatID"),
                   {a.text(3), a.text(0).trimmed()});
}

// Arguments: request number, revoking user, reason. Revokes the request only while it is open, the
// user and time kept on the request and its log-book line: returns Revoked, the number of
// requests revoked (0 or 1).
Recordset revokeRequest(Connection& c, const ProcedureArgs& a)
{
    const QString no = a.text(0).trimmed(), user = a.text(1).trimmed();
    const QDateTime now = c.serverDateTime();
    // the request's one row, by its identity: another program's second request of the number is refused
    TransactionGuard tx(c);
    const RecordRow request = HoldRecordRow(tx, {.table = QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"),
                                                 .columns = {QStringLiteral("RequestNum")}, .values = {no}});
    const int n = request.found ? c.execute(QStringLiteral("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'R', RevokeReason = ?, "
                                                           "RevokeBy = ?, RevokeDate = ? WHERE %1 AND COALESCE(RecordStatus, '') = ''")
                                                .arg(request.where),
                                            QVariantList{a.text(2), user, now} + request.params)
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

CATHLAB_PROCEDURE("STATION..Nurse_GetExamAmount", examAmount);
CATHLAB_PROCEDURE("STATION..Nurse_CheckPatientRoom", checkPatientRoom);
CATHLAB_PROCEDURE("STATION..Nurse_AppendNurseLogBook", appendNurseLogBook);
CATHLAB_PROCEDURE("STATION..sp_Nurse_SaveStatRequest", saveStatRequest);
CATHLAB_PROCEDURE("STATION..sp_Nurse_Append_tbBillAdjustInfo", appendBillAdjustInfo);
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_RequestNum_ReferenceNum", requestNumReferenceNum);
CATHLAB_PROCEDURE("STATION..spNurse_PrintToWard", printToWard);
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_XRCharging", [](Connection& c, const ProcedureArgs& a) { return sectionCharging(c, a, "XR"); });
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_USCharging", [](Connection& c, const ProcedureArgs& a) { return sectionCharging(c, a, "US"); });
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_CTCharging", [](Connection& c, const ProcedureArgs& a) { return sectionCharging(c, a, "CT"); });
CATHLAB_PROCEDURE("STATION..sp_Nurse_Save_HSCharging", [](Connection& c, const ProcedureArgs& a) { return sectionCharging(c, a, "HS"); });
CATHLAB_PROCEDURE("STATION..sp_Nurse__GetLabStatRequest_RequestNumber", labStatRequestNumbers);
CATHLAB_PROCEDURE("STATION..sp_Nurse_Revoke_Request", revokeRequest);
