/*
 * Answers the nursing screens' list queries: a patient's stays, the medicines or exam results of
 * one admission, its requests by status, its vital signs and its results. Each method turns its
 * connection pointer into a reference, picks a statement by the kind text, and hands back a
 * Recordset under the field titles its callers read. Dates mostly leave here as text, so sorting
 * is done in SQL on the stored columns. The request lists share one statement builder, which also
 * serves the function that sends those statements ahead of their reading.
 */
#include "components/NurseActivity.h"

CATHLAB_COMPONENT("Nurse_activity.clsRequest", clsRequest);
CATHLAB_COMPONENT("Nurse_activity.clsResults", clsResults);
CATHLAB_COMPONENT("Nurse_activity.clsConfinement", clsConfinement);
CATHLAB_COMPONENT("Nurse_activity.clsConfinementResults", clsConfinementResults);

#include "hospital/ChargePostings.h"
#include "hospital/RequestDescription.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/ImagingResultList.h"
#include "hospital/procedures/ListDateText.h"
#include "hospital/procedures/ResultColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/Format.h"

#include <QDateTime>

namespace {
// Turns a missing connection into a DbError, so the methods below can work on a reference without
// testing for null themselves.
Connection& connectionOf(Connection* conn)
{
    if (!conn) throw DbError(QStringLiteral("The nurse activity component has no connection."));
    return *conn;
}
}

namespace {
// The component's dates are texts; a null stays null.
QVariant dateText(const QVariant& v, bool withTime)
{
    const QDateTime dt = DbValue::toDateTime(v);
    // The null is typed as a string so that it matches the texts the other rows of the column
    // carry.
    if (!dt.isValid()) return QVariant(QMetaType(QMetaType::QString));
    return withTime ? Fmt::serverDateText(dt) : Fmt::shortDate(dt.date());
}
}

// Lists a patient's inpatient and outpatient stays together, latest admission first. Only the
// hospital number selects rows; the other two arguments are ignored. A patient without stays gets
// an empty set that still has its four fields.
Recordset clsConfinement::GetConfinementPeriod(const QString&, const QString& hospNum, const QVariant&)
{
    // The union is wrapped as a derived table so that one ORDER BY sorts both halves, with IDNum
    // settling equal dates. Each half has its own placeholder, hence the number bound twice. The
    // outpatient half selects no room and supplies a fixed text in that position.
    const Recordset rs = connectionOf(m_conn).query(
        QStringLiteral("SELECT IDNum, AdmDate, DcrDate, RoomID FROM ("
                       "SELECT IDNum, AdmDate, DcrDate, RoomID FROM PATIENT_DATA..tbPatient WHERE HospNum = ? "
                       "UNION ALL SELECT IDNum, AdmDate, DcrDate, 'ER/OPD' AS RoomID FROM PATIENT_DATA..TBOUTPATIENT "
                       "WHERE HospNum = ?) C ORDER BY AdmDate DESC, IDNum DESC"),
        {hospNum.trimmed(), hospNum.trimmed()});
    Recordset out({QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"), QStringLiteral("Discharged Date/Time"),
                   QStringLiteral("Room")},
                  {});
    // The dates become text only after the database has sorted them; as month-first text,
    // 12/31/2023 would rank above 01/05/2024.
    for (int r = 0; r < rs.recordCount(); ++r)
        out.addRow({rs.valueAt(r, 0), dateText(rs.valueAt(r, 1), true), dateText(rs.valueAt(r, 2), true), rs.valueAt(r, 3)});
    return out;
}

// Kind "1" lists the admission's medicine charges. Any other kind is matched against the Kind
// column of the radiology results, so an unknown one gives an empty list, not an error.
Recordset clsConfinementResults::GetConfinementResults(const QString&, const QString& idNum, const QString& kind)
{
    Connection& c = connectionOf(m_conn);
    const QString id = idNum.trimmed();
    if (kind == QLatin1String("1")) {
        // the pharmacy's lines and the returns of its medicines (their credit department): a
        // medicine brought back is listed as a revocation is, never counted as given
        const QString table = StayTables::Of(id).charges;
        // The table name depends on the admission number and goes into the text, since SQL takes
        // no bound value there; the admission and the return department are bound. An item without
        // a name in the master is shown by its code, while a missing unit stays null.
        const Recordset rs = c.query(
            QStringLiteral("SELECT B.TransDate, COALESCE(%2, B.ItemID) AS DrugName, %3 AS Dosage, "
                           "B.Quantity FROM %1 B "
                           "WHERE B.IDNum = ? AND (B.RevenueID = 'PH' OR B.RevenueID = ?) AND B.DrCr = 'D' ORDER BY B.TransDate")
                .arg(table,
                     OneRowRead::valueSql(QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("I"), QStringLiteral("I.ItemName"),
                                          QStringLiteral("I.ItemID = B.ItemID")),
                     OneRowRead::valueSql(QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("I"), QStringLiteral("I.UnitOfMeasure"),
                                          QStringLiteral("I.ItemID = B.ItemID"))),
            {id, ReturnDepartment(false)});
        Recordset out({QStringLiteral("Transdate"), QStringLiteral("Drug Name"), QStringLiteral("Dosage"), QStringLiteral("Quantity")}, {});
        // Quantity is passed on with the sign it is stored with.
        for (int r = 0; r < rs.recordCount(); ++r)
            out.addRow({dateText(rs.valueAt(r, 0), false), rs.valueAt(r, 1), rs.valueAt(r, 2), rs.valueAt(r, 3)});
        return out;
    }
    const Recordset rs = c.query(QStringLiteral("SELECT Examination, ExamDate, Interpretation FROM RADIOLOGY..tbRadExamResults "
                                                "WHERE IDNum = ? AND Kind = ? ORDER BY ExamDate"),
                                 {id, kind});
    Recordset out({QStringLiteral("Examination"), QStringLiteral("Exam. Date"), QStringLiteral("Interpretation")}, {});
    for (int r = 0; r < rs.recordCount(); ++r) out.addRow({rs.valueAt(r, 0), dateText(rs.valueAt(r, 1), false), rs.valueAt(r, 2)});
    return out;
}

namespace {
// Kinds "1" processed, "2" pending, "3" with results: the admission's requests in the request
// page's eleven fields; the pending ones also carry their request number as the last field.
// The statement of a kind's list; its one value: the admission, trimmed.
QString requestStatusSql(Engine engine, const QString& kind)
{
    // A null status counts as pending, like an empty one. Kind "3" narrows kind "1": a processed
    // request whose logbook row has a result date appears in both lists. The last branch takes
    // whatever is neither "1" nor "2", so callers must pass only these three kinds.
    QString where;
    if (kind == QLatin1String("1")) where = QStringLiteral("F.RecordStatus = 'X'");
    else if (kind == QLatin1String("2")) where = QStringLiteral("COALESCE(F.RecordStatus, '') = ''");
    else where = QStringLiteral("F.RecordStatus = 'X' AND L.ResultDate IS NOT NULL");
    // The request number is added after Remarks, which leaves the first eleven positions the same
    // for every kind. All seven pieces go in through one arg call, so a percent sign inside an
    // inserted piece is not read as a marker. The join text stands directly before WHERE and must
    // bring its own trailing space.
    const bool pending = kind == QLatin1String("2");
    // A request stored without a description goes by its item's name, as the processing window shows it.
    return QStringLiteral("SELECT %3 AS ItemDescription, F.Quantity, F.RevenueID, %5 AS RequestDate, "
                          "F.ItemID, F.UserID, %6 AS ProcessDate, L.ProcessBy, %7 AS ResultDate, L.ResultBy, F.Remarks%2 "
                          "FROM STATION..TBNURSECOMMUNICATIONFILE F LEFT JOIN STATION..tbNurseLogbook L ON L.RequestNum = F.RequestNum "
                          "%4WHERE F.IDNum = ? AND %1 ORDER BY F.RequestDate, F.RequestNum")
        .arg(where, pending ? QStringLiteral(", F.RequestNum") : QString(), QLatin1String(RequestDescription::kName),
             QLatin1String(RequestDescription::kCatalogueJoin), ListDateText::storedSql(engine, QStringLiteral("F.RequestDate")),
             ListDateText::storedSql(engine, QStringLiteral("L.ProcessDate")), ListDateText::storedSql(engine, QStringLiteral("L.ResultDate")));
}

Recordset requestStatus(Connection& c, const QString& idNum, const QString& kind)
{
    const bool pending = kind == QLatin1String("2");
    // Text and value are built exactly as SendRequestStatusAhead builds them; a change to one must
    // be made to the other.
    Recordset rs = c.query(requestStatusSql(c.engine(), kind), {idNum.trimmed()});
    QStringList names{QStringLiteral("ITEM DESCRIPTION"), QStringLiteral("Qty"), QStringLiteral("DEPT"),
                      QStringLiteral("Request Date/Time"), QStringLiteral("Code"), QStringLiteral("REQUESTED BY"),
                      QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"), QStringLiteral("RESULT DATE/TIME"),
                      QStringLiteral("RESULT BY"), QStringLiteral("Remarks")};
    // Names go by position, so they must follow the select list: twelve for pending requests,
    // eleven otherwise.
    if (pending) names << QStringLiteral("RequestNum");
    // The rows stay where the statement's result put them: the fields take the list's names, and
    // the dates, "MM/dd/yyyy hh:mm:ss AP" as the lists show them, are written over their stored
    // text (PostgreSQL's too, ListDateText::storedSql) without a date made of it (the lists hold
    // hundreds); a null stays null.
    rs.renameFields(names);
    // 22 is the length of the written text: 10 for the date, 8 for the time, 2 for AM or PM and
    // two spaces. -1 reports a text that writeStored did not convert.
    const auto stored = [](QAnyStringView text, char* out) { return ListDateText::writeStored(text, out) ? 22 : -1; };
    // Counted from 0, these are the request, process and result dates; moving a column in
    // requestStatusSql means changing them too.
    for (const int date : {3, 6, 8}) rs.mapColumn(date, stored, [](const QVariant& v) { return dateText(v, true); });
    return rs;
}
}

// Takes only the kinds "1" to "3". Vital signs, kind "4" of GetRequests, have a statement of their
// own, and requestStatusSql would answer "4" with that of "3".
void SendRequestStatusAhead(Connection& c, const QString& idNum, const QStringList& kinds)
{
    for (const QString& kind : kinds) c.sendAhead(requestStatusSql(c.engine(), kind), {idNum.trimmed()});
}

// Kinds "1" to "3" are request lists and "4" is the vital signs. Another kind is refused before
// the connection is looked at, so that error comes first even when both are wrong.
Recordset clsRequest::GetRequests(const QString&, const QString& idNum, const QString& kind)
{
    if (kind == QLatin1String("1") || kind == QLatin1String("2") || kind == QLatin1String("3"))
        return requestStatus(connectionOf(m_conn), idNum, kind);
    if (kind != QLatin1String("4")) throw DbError(QStringLiteral("Request kind %1 is not kept by this component.").arg(kind));
    Recordset rs = connectionOf(m_conn).query(QStringLiteral("SELECT TransDate, BloodPressure, Temperature, RespiratoryRate, "
                                                             "PulseRate, UserID FROM STATION..tbNurseVitalSigns WHERE IDNum = ? "
                                                             "ORDER BY TransDate, VitalID"),
                                              {idNum});
    // The callers read the records by these names, which SQL cannot give without quoted identifiers.
    QVector<QVector<QVariant>> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QDateTime when = DbValue::toDateTime(rs.valueAt(r, 0));
        // A reading whose time cannot be read keeps its row, with an empty first field.
        QVector<QVariant> row{when.isValid() ? QVariant(Fmt::serverDateText(when)) : QVariant()};
        // Columns 1 to 5 follow the time unchanged, giving the six values that the titles below
        // name in the same order.
        for (int c = 1; c < 6; ++c) row.append(rs.valueAt(r, c));
        rows.append(row);
    }
    return Recordset({QStringLiteral("DATE / TIME"), QStringLiteral("BLOOD PRESSURE"), QStringLiteral("Temperature"),
                      QStringLiteral("RESPIRATORY RATE"), QStringLiteral("PULSE RATE"), QStringLiteral("Encoder")},
                     rows);
}

// Kinds "1" to "3" differ only in the imaging table read; "4" is the laboratory. The kind is
// trimmed first, so " 4 " works as "4", while the error quotes it as it was given.
Recordset clsResults::GetResults(const QString&, const QString& idNum, const QString& kind)
{
    Connection& c = connectionOf(m_conn);
    const QString k = kind.trimmed();
    if (k == QLatin1String("1")) return ImagingResultList(c, QStringLiteral("tbXRResult"), idNum, QStringLiteral("TRANS. NO"));
    if (k == QLatin1String("2")) return ImagingResultList(c, QStringLiteral("tbUlResult"), idNum, QStringLiteral("TRANS. NO"));
    if (k == QLatin1String("3")) return ImagingResultList(c, QStringLiteral("tbCTResult"), idNum, QStringLiteral("TRANS. NO"));
    if (k != QLatin1String("4")) throw DbError(QStringLiteral("Result kind %1 is not kept by this component.").arg(kind));
    // Outer joins keep a result whose exam is not in the catalogue: its exam code then stands in
    // for the name, and its section is null. An exam whose section has no row shows the section
    // code.
    const Recordset rs = c.query(
        QStringLiteral("SELECT R.RequestNum, R.ResultDate, R.LabExamID, COALESCE(E.LabExam, R.LabExamID), "
                       "COALESCE(S.SectionName, E.LabSectionID), R.Reference FROM LABORATORY..tbLabResult R "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam E ON E.LabExamID = R.LabExamID "
                       "LEFT OUTER JOIN LABORATORY..tbLabSection S ON S.LabSectionID = E.LabSectionID "
                       "WHERE R.IDNum = ? ORDER BY R.ResultDate, R.ResultID"),
        {idNum.trimmed()});
    // The fourth and fifth columns are expressions without an alias, so the names given here must
    // keep the order of the select list.
    return ResultColumns(rs,
                         {QStringLiteral("RequestNum"), QStringLiteral("Resultdate"), QStringLiteral("LabExamID"), QStringLiteral("LabExam"),
                          QStringLiteral("SectionName"), QStringLiteral("Reference")},
                         {1});
}
