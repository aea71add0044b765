// Stand-ins of the procedure report's procedures: the angiogram result (read, save), the generic
// result row, the result inquiry's patient and exam lists, and the interpretation template list.
#include "hospital/procedures/clinical_area/ProcedureReportProcedures.h"
#include "hospital/CivilStatusText.h"
#include "hospital/procedures/ListDateText.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/LikePattern.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"
#include "platform/text/KeyRows.h"

#include <QHash>

#include <QDate>

namespace {

// The one row of a request's record (its case, its result, its result's copy), held and named by
// its identity inside the routine's transaction: another program's second row of the key is
// refused in words, never written too.
RecordRow requestRow(const OpenTransaction& tx, const QString& table, const QStringList& columns, const QVariantList& key)
{
    return HoldRecordRow(tx, {.table = table, .columns = columns, .values = key});
}

// The result's columns, each beside its value, the acting user kept as UserID and the save's moment
// as TransDate; a date or time not given (invalid) binds as NULL.
RecordColumns resultColumns(const AngiogramResult& r, const QDateTime& now)
{
    RecordColumns out;
    const auto column = [&](const char* name, const QVariant& value) {
        out.names << QString::fromLatin1(name);
        out.values << value;
    };
    column("DatePerformed", r.datePerformed);
    column("TimeStarted", r.timeStarted);
    column("TimeEnded", r.timeEnded);
    column("ResultDate", r.resultDate);
    column("BSA", r.bsa);
    column("Height", r.height);
    column("Weight", r.weight);
    column("Race", r.race);
    column("UserID", r.userID);
    column("OutOfCCL", r.outOfCCL);
    column("ReferringID", r.referringID);
    column("Referring", r.referring);
    column("InterventionistID", r.interventionistID);
    column("Interventionist", r.interventionist);
    column("RadTechID", r.radTechID);
    column("RadTech", r.radTech);
    column("ScrubID", r.scrubID);
    column("Scrub", r.scrub);
    column("CathLabRoom", r.cathLabRoom);
    column("ResultRTF", r.resultRtf);
    column("RVSCode", r.rvsCode);
    column("CircID", r.circID);
    column("Circ", r.circ);
    column("PhysioID", r.physioID);
    column("Physio", r.physio);
    column("AnesID", r.anesID);
    column("Anes", r.anes);
    column("CaseNo", r.caseNo);
    column("RVSCode2", r.rvsCode2);
    column("RVSCode3", r.rvsCode3);
    column("TransDate", now);
    return out;
}

Recordset saveAngiogram(Connection& c, const AngiogramResult& r)
{
    const QString request = r.requestNum.trimmed();
    const QString mode = r.mode;
    if (mode != QLatin1String("D") && mode != QLatin1String("W"))
        throw DbError(QStringLiteral("CLSaveAngiogram: unknown mode \"%1\".").arg(mode));
    const QStringList byRequest{QStringLiteral("RequestNum")};
    TransactionGuard tx(c); // the routine's writes stand or fall together
    UpdateRecordRow(tx, {.table = QStringLiteral("CLINICAL_AREA..tbCL_Angiogram"), .columns = byRequest, .values = {request}},
                    resultColumns(r, c.serverDateTime()), MissingRow::Added);
    const RecordRow master = requestRow(tx, QStringLiteral("CLINICAL_AREA..tbCathLabMaster"), byRequest, {request});
    if (!master.found) {
        tx.commit();
        return Recordset();
    }
    // The result revision is moved here too, not by the database's trigger alone (a restore may
    // drop it); the trigger sets the same value, so it moves by one either way.
    if (mode == QLatin1String("W"))
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'W', "
                                 "ResultDate = COALESCE(ResultDate, GETDATE()), DateVerified = GETDATE(), VerifiedBy = ?, "
                                 "ResultRevision = COALESCE(ResultRevision, 0) + 1 WHERE ") + master.where,
                  QVariantList{r.userID} + master.params);
    else // saved again after a verification: a draft once more
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'D', ResultDate = GETDATE(), "
                                 "DateVerified = NULL, VerifiedBy = NULL, ResultRevision = COALESCE(ResultRevision, 0) + 1 "
                                 "WHERE ") + master.where,
                  master.params);
    tx.commit();
    return Recordset();
}

Recordset getAngiogramResult(Connection& c, const QString& requestNo)
{
    const QString request = requestNo.trimmed();
    const Recordset rs = c.query(QStringLiteral("SELECT A.*, M.DateVerified AS DateVerified, M.VerifiedBy AS VerifiedBy "
                                                "FROM CLINICAL_AREA..tbCL_Angiogram A "
                                                "LEFT JOIN CLINICAL_AREA..tbCathLabMaster M ON M.RequestNum = A.RequestNum "
                                                "WHERE A.RequestNum = ?"),
                                 {request});
    // one result of one request: another program's second row is told, never the first one's
    // measurements and text shown or printed as the result
    OneRowRead::refuseJoinedTwins(c, rs,
                                  {{QStringLiteral("CLINICAL_AREA..tbCL_Angiogram"), {request}},
                                   {QStringLiteral("CLINICAL_AREA..tbCathLabMaster"), {request}}});
    return rs;
}

Recordset genericSaveResult(Connection& c, const GenericResult& r)
{
    const QVariantList key{r.resultID.trimmed(), r.revenueID};
    const QVariantList values{r.refNum, r.hospNum, r.idNum, r.examID, r.remarks, r.userID, r.interpretation, r.interpretationRtf, r.formatCode};
    // the request's result however its writer spelled the number, by its identity: never a second
    // one beside it, and another program's second copy is refused, never written over
    TransactionGuard tx(c);
    const RecordRow row = requestRow(tx, QStringLiteral("CLINICAL_AREA..tbGenericResults"), {QStringLiteral("ResultID"), QStringLiteral("RevenueID")}, key);
    if (row.found)
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbGenericResults SET RefNum = ?, HospNum = ?, IDNum = ?, ExamID = ?, "
                                 "Remarks = ?, UserID = ?, Interpretation = ?, InterpretationRTF = ?, FormatCode = ?, "
                                 "TransDate = GETDATE() WHERE ") + row.where,
                  values + row.params);
    else
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbGenericResults (RefNum, HospNum, IDNum, ExamID, Remarks, UserID, "
                                 "Interpretation, InterpretationRTF, FormatCode, ResultID, RevenueID, TransDate) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                  values + key);
    tx.commit();
    return Recordset();
}

QString ageOn(const QDate& birth, const QDate& day)
{
    if (!birth.isValid()) return QString();
    int years = day.year() - birth.year();
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day())) --years;
    return QString::number(qMax(0, years));
}

// The patients' list of the result inquiry: one line per admission. Each admission number is read
// once from its requests and joined once to its stay (or visit) and to that stay's patient, so that
// a number another program stored twice gives one row per stay row, never a row for each stay row
// again for each other one.
Recordset getResultList(Connection& c, const QString& lastName, const QString& hospNum, const QString& idNum, const QDate& day,
                        const QString& requestStatus)
{
    QString requests = QStringLiteral("SELECT X.IDNum AS IDNum, MIN(X.HospNum) AS HospNum FROM CLINICAL_AREA..tbCathLabMaster X "
                                      "WHERE X.RequestStatus IS NOT NULL");
    QVariantList requestParams;
    const QString status = requestStatus.trimmed();
    if (status != QLatin1String("X") && !status.isEmpty()) {
        requests += QStringLiteral(" AND X.RequestStatus = ?");
        requestParams << status;
    }
    if (day.isValid()) {
        requests += QStringLiteral(" AND X.RequestDate >= ? AND X.RequestDate < ?");
        requestParams << QDateTime(day, QTime(0, 0)) << QDateTime(day.addDays(1), QTime(0, 0));
    }
    requests += QStringLiteral(" GROUP BY X.IDNum");
    // the admissions with their stay rows and their patients, each alias ending in `s`
    const auto admissions = [&](const QString& s) {
        return QStringLiteral("(%1) R%2 LEFT JOIN PATIENT_DATA..tbPatient P%2 ON P%2.IDNum = R%2.IDNum "
                              "LEFT JOIN PATIENT_DATA..TBOUTPATIENT O%2 ON O%2.IDNum = R%2.IDNum "
                              "LEFT JOIN PATIENT_DATA..tbMaster M%2 ON M%2.HospNum = COALESCE(P%2.HospNum, O%2.HospNum, R%2.HospNum)")
            .arg(requests, s);
    };
    QString sql = QStringLiteral(
        "SELECT R.IDNum AS IDNum, COALESCE(P.HospNum, O.HospNum, R.HospNum) AS HospNum, "
        "COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || COALESCE(M.MiddleName, '') AS PatientName, "
        "COALESCE(P.AdmDate, O.AdmDate) AS AdmDate, COALESCE(M.Sex, '') AS Sex, COALESCE(") +
        CivilStatusNameSql(QStringLiteral("M.CivilStatus")) + QStringLiteral(", '') AS CivilStatus, "
        "M.BirthDate AS BirthDate, CASE WHEN O.IDNum IS NOT NULL THEN 'ER/OPD' ELSE COALESCE(P.RoomID, '') END AS Room FROM ") +
        admissions(QString()) + QStringLiteral(" WHERE 1 = 1");
    QVariantList params = requestParams;
    if (!idNum.isEmpty()) {
        sql += QStringLiteral(" AND R.IDNum = ?");
        params << idNum;
    }
    // a name or hospital number finds the admission by any of its rows, and the line shows them all
    QString found;
    QVariantList foundParams;
    if (!lastName.isEmpty()) {
        found += QStringLiteral(" AND UPPER(M1.LastName) LIKE UPPER(?) ESCAPE '!'");
        foundParams << Like::startsWith(lastName);
    }
    if (!hospNum.isEmpty()) {
        found += QStringLiteral(" AND COALESCE(P1.HospNum, O1.HospNum, R1.HospNum) = ?");
        foundParams << hospNum;
    }
    if (!found.isEmpty()) {
        sql += QStringLiteral(" AND R.IDNum IN (SELECT R1.IDNum FROM ") + admissions(QStringLiteral("1")) + QStringLiteral(" WHERE 1 = 1") +
               found + QLatin1Char(')');
        params << requestParams << foundParams;
    }
    sql += QStringLiteral(" ORDER BY PatientName, IDNum");
    const Recordset rows = c.query(sql, params);
    const QStringList names{QStringLiteral("HospNum"), QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("AdmDate"),
                            QStringLiteral("Sex"),     QStringLiteral("CivilStatus"), QStringLiteral("BirthDate"), QStringLiteral("Age"),
                            QStringLiteral("Room")};
    // the rows of an admission one after the other, where its first row comes in the list's order
    QHash<QString, qsizetype> lineOf;
    QVector<QVector<QVector<QVariant>>> lines;
    const QDate today = c.serverDateTime().date();
    for (int i = 0; i < rows.recordCount(); ++i) {
        const QString id = rows.textAt(i, QStringLiteral("IDNum"));
        const QDateTime birth = DbValue::toDateTime(rows.valueAt(i, QStringLiteral("BirthDate")));
        if (!lineOf.contains(id)) {
            lineOf.insert(id, lines.size());
            lines.append(QVector<QVector<QVariant>>());
        }
        lines[lineOf.value(id)].append({rows.textAt(i, QStringLiteral("HospNum")), id, rows.textAt(i, QStringLiteral("PatientName")),
                                        ListDateText::format(rows.valueAt(i, QStringLiteral("AdmDate"))), rows.textAt(i, QStringLiteral("Sex")),
                                        rows.textAt(i, QStringLiteral("CivilStatus")),
                                        ListDateText::format(rows.valueAt(i, QStringLiteral("BirthDate"))), ageOn(birth.date(), today),
                                        rows.textAt(i, QStringLiteral("Room"))});
    }
    QVector<QVector<QVariant>> ordered;
    ordered.reserve(rows.recordCount());
    for (const auto& line : lines) ordered += line;
    // an admission two rows hold is listed once, its name marked and each field they give
    // differently showing both (as the case list does), never one row's as the patient's
    return OneRowRead::oneRowPerLine(Recordset(names, std::move(ordered)), 1, {2, 0, 3, 4, 5, 6, 7, 8}, true);
}

Recordset getPatientExams(Connection& c, const QString& idNum, const QString& revenueID)
{
    // each exam once: the names its codes give are read as one value each, marked where another
    // program's catalogue holds a code twice (joined, such a code listed the exam once per row, each
    // line naming another doctor, and the result was saved under the line chosen)
    const QString exam = QStringLiteral("R.OtherRevenueID = X.ItemID AND R.OtherSectionID = X.RevenueID");
    const auto employee = [](const char* column) {
        return OneRowRead::valueSql(QStringLiteral("PASSWORD..tbPasswordMain"), QStringLiteral("E"),
                                    QStringLiteral("E.LastName || ', ' || E.FirstName"),
                                    QStringLiteral("E.EmployeeID = X.%1").arg(QLatin1String(column)));
    };
    const Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(X.RefNum, '') AS RefNum, COALESCE(X.ItemID, '') AS ItemID, "
                       "COALESCE(%1, '') AS Description, X.RequestNum AS RequestNum, X.RequestDate AS ProcessDate, "
                       "COALESCE(%2, X.ProcessedBy, '') AS ProcessedBy, "
                       "X.DateVerified AS DateVerified, COALESCE(%3, X.VerifiedBy, '') AS VerifiedBy, "
                       "X.ResultDate AS ResultDate, "
                       "COALESCE((SELECT MIN(R.ResultFormat) FROM BUILD_FILE..TBCOOTHERREVENUE R WHERE %4), '') AS ResultFormat, "
                       "COALESCE(X.DoctorID, '') AS DoctorID, COALESCE(%5, '') AS DoctorName "
                       "FROM CLINICAL_AREA..tbCathLabMaster X "
                       "WHERE X.IDNum = ? AND X.RevenueID = ? AND X.RequestStatus IS NOT NULL "
                       "ORDER BY X.RequestDate, X.RequestNum")
            .arg(OneRowRead::valueSql(QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"), QStringLiteral("R"), QStringLiteral("R.OtherRevenue"), exam),
                 employee("ProcessedBy"), employee("VerifiedBy"), exam,
                 OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoDoctor"), QStringLiteral("D"),
                                      QStringLiteral("D.LastName || ', ' || D.FirstName"), QStringLiteral("D.DoctorID = X.DoctorID"))),
        {idNum, revenueID});
    return ListDateText::withDateColumns(rs, {4, 6, 8});
}

Recordset getInterpretations(Connection& c, const QString& search)
{
    const Recordset listed = c.query(QStringLiteral("SELECT T.ExamID AS ExamID, COALESCE(T.Description, '') AS Description, "
                                  "COALESCE(MAX(R.OtherRevenue), '') AS ExamName "
                                  "FROM CLINICAL_AREA..TBCLINTERPRETATION T "
                                  "LEFT JOIN BUILD_FILE..TBCOOTHERREVENUE R ON R.OtherRevenueID = T.ExamID "
                                  "WHERE UPPER(T.ExamID) LIKE UPPER(?) ESCAPE '!' OR UPPER(COALESCE(T.Description, '')) LIKE UPPER(?) ESCAPE '!' "
                                  "GROUP BY T.ExamID, T.Description ORDER BY T.Description, T.ExamID"),
                   {Like::contains(search), Like::contains(search)});
    // an exam another program gave a second template (its rule lost) is listed marked, however
    // its rows are grouped above
    const Recordset twice = c.query(QStringLiteral("SELECT ExamID, COUNT(*) AS Held FROM CLINICAL_AREA..TBCLINTERPRETATION GROUP BY ExamID "
                                                   "HAVING COUNT(*) > 1"));
    if (twice.isEmpty()) return listed;
    QHash<Key, qint64> held;
    for (int r = 0; r < twice.recordCount(); ++r) held.insert(twice.keyAt(r, 0), DbValue::toLong(twice.valueAt(r, 1)));
    Recordset out;
    Recordset::Filler fill(out, listed.fieldNames(), listed.recordCount());
    for (int r = 0; r < listed.recordCount(); ++r) {
        const qint64 rows = held.value(listed.keyAt(r, 0));
        for (int f = 0; f < listed.fieldCount(); ++f)
            fill.value(f, f == 1 && rows > 1 ? QVariant(listed.textAt(r, QStringLiteral("Description")).trimmed() + TwinMark(rows))
                                             : listed.valueAt(r, f));
        fill.endRow();
    }
    return out;
}

} // namespace

const Routine<const AngiogramResult&> ClinicalAreaDb::CLSaveAngiogram{&saveAngiogram};
// By name: the 32 values of the result in the order of the struct's members, the 2nd the mode.
CATHLAB_PROCEDURE("Clinical_Area..CLSaveAngiogram", [](Connection& c, const ProcedureArgs& a) {
    if (a.count() != 32) throw DbError(QStringLiteral("CLSaveAngiogram expects 32 arguments, %1 given.").arg(a.count()));
    return ClinicalAreaDb::CLSaveAngiogram.run(
        c, {.requestNum = a.text(0), .mode = a.text(1), .datePerformed = a.dateTime(2), .timeStarted = a.dateTime(3),
            .timeEnded = a.dateTime(4), .resultDate = a.dateTime(5), .bsa = a.text(6), .height = a.text(7), .weight = a.text(8),
            .race = a.text(9), .userID = a.text(10), .outOfCCL = a.dateTime(11), .referringID = a.text(12), .referring = a.text(13),
            .interventionistID = a.text(14), .interventionist = a.text(15), .radTechID = a.text(16), .radTech = a.text(17),
            .scrubID = a.text(18), .scrub = a.text(19), .cathLabRoom = a.text(20), .resultRtf = a.text(21), .rvsCode = a.text(22),
            .circID = a.text(23), .circ = a.text(24), .physioID = a.text(25), .physio = a.text(26), .anesID = a.text(27),
            .anes = a.text(28), .caseNo = a.text(29), .rvsCode2 = a.text(30), .rvsCode3 = a.text(31)});
});
const Routine<const QString&> ClinicalAreaDb::GetAngiogramResult{&getAngiogramResult};
const Routine<const QString&, const QString&> ClinicalAreaDb::GetCLPatientExams{&getPatientExams};
const Routine<const QString&> ClinicalAreaDb::CL_GetInterpretations{&getInterpretations};

CATHLAB_PROCEDURE("Clinical_Area..GetAngiogramResult", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::GetAngiogramResult.run(c, a.text(0));
});
const Routine<const GenericResult&> ClinicalAreaDb::spGeneric_SaveResult{&genericSaveResult};
const Routine<const QString&, const QString&, const QString&, const QDate&, const QString&> ClinicalAreaDb::GetCL_ResultList{&getResultList};

// By name: result ID (request number), reference number, hospital number, admission number, revenue
// code, exam ID, remarks, user, interpretation, interpretation as RTF, format code.
CATHLAB_PROCEDURE("Clinical_Area..spGeneric_SaveResult", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::spGeneric_SaveResult.run(
        c, {.resultID = a.text(0), .refNum = a.text(1), .hospNum = a.text(2), .idNum = a.text(3), .revenueID = a.text(4),
            .examID = a.text(5), .remarks = a.text(6), .userID = a.text(7), .interpretation = a.text(8), .interpretationRtf = a.text(9),
            .formatCode = a.text(10)});
});
// By name the request date comes as "mm/dd/yyyy", empty for all dates.
CATHLAB_PROCEDURE("Clinical_Area..GetCL_ResultList", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::GetCL_ResultList.run(c, a.text(0), a.text(1), a.text(2),
                                                QDate::fromString(a.text(3).trimmed(), QStringLiteral("MM/dd/yyyy")), a.text(4));
});
// By name: admission number, an unused second argument, revenue code.
CATHLAB_PROCEDURE("Clinical_Area..GetCLPatientExams", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::GetCLPatientExams.run(c, a.text(0), a.text(2));
});
CATHLAB_PROCEDURE("CLINICAL_AREA..CL_GetInterpretations", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CL_GetInterpretations.run(c, a.text(0));
});
