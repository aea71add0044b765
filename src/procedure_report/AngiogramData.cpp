#include "procedure_report/AngiogramData.h"

#include "hospital/PersonNationality.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/clinical_area/ProcedureReportProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/KeyRows.h"
#include "platform/text/StoredKey.h"
#include "shared/modGlobalsRoutines.h"

namespace AngiogramData {

Recordset LoadAngiogramResult(Connection& c, const QString& requestNo)
{
    return ClinicalAreaDb::GetAngiogramResult(c, requestNo);
}

bool IsVerified(const Recordset& result)
{
    return !result.isEmpty() && !result.text(QStringLiteral("DateVerified")).isEmpty();
}

StoredResult ReadStoredResult(Connection& c, const QString& requestNo)
{
    StoredResult r;
    const QString request = requestNo.trimmed();
    const Recordset m =
        c.query(QStringLiteral("SELECT DateVerified, VerifiedBy FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ?"), {request});
    const Recordset a = c.query(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request});
    r.saved = !a.isEmpty();
    r.verified = r.saved && !m.isEmpty() && !m.text(QStringLiteral("DateVerified")).isEmpty();
    // a verification may come without a save of the result row (another program's): its verifier made it
    if (r.saved) r.savedBy = (r.verified ? m.text(QStringLiteral("VerifiedBy")) : a.text(QStringLiteral("UserID"))).trimmed();
    return r;
}

namespace {
const QString kRevokedCase =
    QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ? AND RequestStatus = 'R'");
}

SaveBasis ResultBasis(const QString& requestNo, ResultAction action)
{
    const QString request = requestNo.trimmed();
    return {{.select = kRevokedCase,
             .params = {request},
             .refusal = action == ResultAction::Save
                            ? QStringLiteral("The case of this request was revoked at another workstation since you opened it. The result "
                                             "was not saved.")
                            : QStringLiteral("The case of this request was revoked at another workstation since you opened it. The result "
                                             "was not deleted.")},
            // the result's copy in the generic results, which the save writes with it, is part of it
            // (the copy by the key rule, as the database's one result per request reads it)
            {.select = QStringLiteral("SELECT M.ResultRevision, M.ResultDate, M.DateVerified, M.VerifiedBy, A.*, G.* "
                                      "FROM CLINICAL_AREA..tbCathLabMaster M "
                                      "LEFT JOIN CLINICAL_AREA..tbCL_Angiogram A ON A.RequestNum = M.RequestNum "
                                      "LEFT JOIN CLINICAL_AREA..tbGenericResults G ON %1 = %2 WHERE M.RequestNum = ?")
                           .arg(KeySql::of(QStringLiteral("G.ResultID")), KeySql::of(QStringLiteral("M.RequestNum"))),
             .params = {request},
             .lastChange = [request](Connection& c) -> LastChange {
                 const StoredResult now = ReadStoredResult(c, request);
                 if (!now.saved) {
                     // a result another program stored in the generic results alone was saved there, by its user
                     const Recordset g = c.query(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbGenericResults WHERE %1 LIMIT 1")
                                                     .arg(KeySql::is(QStringLiteral("ResultID"))),
                                                 {KeyText(request)});
                     if (!g.isEmpty()) return {g.text(QStringLiteral("UserID")).trimmed(), {}, QStringLiteral("saved")};
                 }
                 return {now.savedBy, {},
                         !now.saved ? QStringLiteral("deleted") : now.verified ? QStringLiteral("verified") : QStringLiteral("saved")};
             }}};
}

BasisValues ReadResultBasis(Connection& c, const QString& requestNo)
{
    BasisValues read = ReadBasis(c, ResultBasis(requestNo, ResultAction::Save));
    read.parts[0].clear();   // read as not revoked, whenever it was: a revoked case is refused inside the save too
    return read;
}

bool IsCaseRevoked(Connection& c, const QString& requestNo) { return !c.query(kRevokedCase, {requestNo.trimmed()}).isEmpty(); }

QString LoadInterpretationTemplate(Connection& c, const QString& examID)
{
    const Recordset rs = c.query(QStringLiteral("SELECT Interpretation FROM Clinical_Area..tbCLInterpretation "
                                                "WHERE ExamID = ? ORDER BY Code LIMIT 1"),
                                 {examID.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Interpretation"));
}

QStringList LoadCathLabRooms(Connection& c)
{
    const Recordset rs = c.query(QStringLiteral("SELECT Room FROM Clinical_Area..tbCLRooms WHERE COALESCE(Status, '') = 'Y' ORDER BY Room"));
    QStringList rooms;
    for (int i = 0; i < rs.recordCount(); ++i) rooms << rs.textAt(i, QStringLiteral("Room"));
    return rooms;
}

PatientMeasurements LoadPatientMeasurements(Connection& c, const QString& idNum, const QString& hospNum)
{
    PatientMeasurements m;
    // the nationality as the registration keeps it: the patient's code (a master record two rows hold
    // is refused below, never the least of their codes taken), its name one value, marked where two
    // rows of the catalogue hold the code
    const QString code = QStringLiteral("(SELECT MIN(%1) FROM PATIENT_DATA..tbMaster M LEFT JOIN PATIENT_DATA..tbMaster2 X "
                                        "ON X.HospNum = M.HospNum WHERE M.HospNum = S.HospNum)")
                             .arg(PersonNationalityIDSql(QStringLiteral("M"), QStringLiteral("X")));
    const QString race = NationalityNameSql(code);
    const StayTables tables = StayTables::Of(idNum);
    // a visit is the patient's own: read by its patient's number too
    const bool visit = IsOutPatientNumber(idNum);
    const Recordset rs = c.query(QStringLiteral("SELECT H.Height, H.Weight, %1 AS Race, S.HospNum AS HospNum FROM %2 S "
                                                "LEFT JOIN %3 H ON H.IDNum = S.IDNum WHERE S.IDNum = ?%4")
                                     .arg(race, tables.stay, tables.history, visit ? QStringLiteral(" AND S.HospNum = ?") : QString()),
                                 visit ? QVariantList{idNum, hospNum} : QVariantList{idNum});
    // the one stay's history: a stay or history two rows hold is told, never the first row's measurements
    OneRowRead::refuseJoinedTwins(c, rs, {{tables.stay, {idNum.trimmed()}}, {tables.history, {idNum.trimmed()}}});
    if (rs.isEmpty()) return m;
    // the patient's master record and its further details, as the header and the lists read them
    if (const QString patient = rs.text(QStringLiteral("HospNum")).trimmed(); !patient.isEmpty())
        for (const char* master : {"PATIENT_DATA..tbMaster", "PATIENT_DATA..tbMaster2"})
            OneRowRead::requireOne(c, QString::fromLatin1(master), {patient});
    m.found = true;
    m.height = rs.text(QStringLiteral("Height"));
    m.weight = rs.text(QStringLiteral("Weight"));
    m.race = rs.text(QStringLiteral("Race"));
    return m;
}

namespace {

void updateHistory(const CheckedWrite& w, const ResultSave& s)
{
    const QString &idNum = s.idNum, &weight = s.weight, &heightCm = s.heightCentimetres;
    // a measurement the user left as the entry read it is not written over one taken since
    const bool height = Fmt::val(heightCm) > 0 && !(Fmt::val(s.readHeightCentimetres) > 0 && Fmt::val(heightCm) == Fmt::val(s.readHeightCentimetres));
    const bool hasWeight = Fmt::isNumeric(weight) && !(Fmt::isNumeric(s.readWeight) && Fmt::val(weight) == Fmt::val(s.readWeight));
    if (!height && !hasWeight) return;
    const QString table = IsOutPatientNumber(idNum) ? QStringLiteral("PATIENT_DATA..tbOutPatientHistory")
                                                    : QStringLiteral("PATIENT_DATA..tbPatientHistory");
    w.writesOnlyItsUsersChangesTo(table);
    RecordColumns measured;
    if (hasWeight) {
        measured.names << QStringLiteral("Weight");
        measured.values << weight;
    }
    if (height) {
        measured.names << QStringLiteral("Height");
        measured.values << heightCm;
    }
    // the stay's one history row, by its identity; a stay without one gets one, so that what was
    // measured is kept
    UpdateRecordRow(w, {.table = table, .values = {idNum.trimmed()}}, measured, MissingRow::Added);
}

} // namespace

namespace {
// The request's case, then its result: a program that writes the result alone (another station's,
// an older build) is waited for too, so the check reads what it left.
void holdRequest(Connection& c, const QString& requestNo)
{
    holdRows(c, QStringLiteral("CLINICAL_AREA..tbCathLabMaster"), {QStringLiteral("RequestNum")}, {requestNo.trimmed()});
    holdRows(c, QStringLiteral("CLINICAL_AREA..tbCL_Angiogram"), {QStringLiteral("RequestNum")}, {requestNo.trimmed()});
    holdRows(c, QStringLiteral("CLINICAL_AREA..tbGenericResults"), {QStringLiteral("ResultID")}, {requestNo.trimmed()});
}
}

namespace {
// The referring doctor is stored by code and name: refused in words while two rows of the doctors'
// file hold the code, whichever road brought it (the exam list's name marked, or one row chosen
// from the doctors' list); once one row does, a name read marked is read again from that row (the
// name shown may have been the other row's).
AngiogramResult withReferringAsStored(Connection& c, AngiogramResult r)
{
    const QString id = r.referringID.trimmed();
    if (id.isEmpty()) return r;
    OneRowRead::requireOne(c, QStringLiteral("BUILD_FILE..tbCoDoctor"), {id});
    if (!TwinMarkOf(r.referring).isEmpty())
        r.referring = DbValue::text(
            c.scalar(QStringLiteral("SELECT LastName || ', ' || FirstName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"), {id}));
    return r;
}
} // namespace

BasisValues SaveAngiogramResult(Connection& c, const ResultSave& s, const BasisValues& read)
{
    return SaveChecked(c, ResultBasis(s.requestNo, ResultAction::Save), read, [&] { holdRequest(c, s.requestNo); }, [&](const CheckedWrite& w) {
        // told so if the commit's answer is lost and it was kept
        c.nameSave(QStringLiteral("result of request %1 %2")
                       .arg(s.requestNo.trimmed(), s.record.mode == QLatin1String("W") ? QStringLiteral("verified") : QStringLiteral("saved")));
        ClinicalAreaDb::CLSaveAngiogram(c, withReferringAsStored(c, s.record));
        if (s.toGenericTable)
            ClinicalAreaDb::spGeneric_SaveResult(c, {.resultID = s.requestNo, .refNum = s.refNo, .hospNum = s.hospNum, .idNum = s.idNum,
                                                     .revenueID = s.mainRevenueID, .examID = s.examID, .userID = s.userID,
                                                     .interpretation = s.rtf, .interpretationRtf = s.fixedRtf,
                                                     .formatCode = QStringLiteral("A")});
        updateHistory(w, s);
    });
}

void DeleteAngiogramResult(Connection& c, const QString& requestNo, const QString& idNum, bool fromGenericTable,
                           const QString& userID, const BasisValues& read)
{
    static const char* const kColumns =
        "RequestNum, DatePerformed, TimeStarted, TimeEnded, ResultDate, BSA, Height, Weight, Race, UserID, OutOfCCL, "
        "ReferringID, Referring, InterventionistID, Interventionist, RadTechID, RadTech, ScrubID, Scrub, CathLabRoom, "
        "ResultRTF, RVSCode, CircID, Circ, PhysioID, Physio, AnesID, Anes, CaseNo, RVSCode2, RVSCode3, TransDate";
    SaveChecked(c, ResultBasis(requestNo, ResultAction::Delete), read, [&] { holdRequest(c, requestNo); }, [&](const CheckedWrite& w) {
        w.appendsTo(QStringLiteral("CLINICAL_AREA..tbCL_Angiogram_History")); // the deleted result, kept
        c.nameSave(QStringLiteral("result of request %1 deleted").arg(requestNo.trimmed())); // told so if its answer is lost and it was kept
        // the request's case, its result and its copy, each by its identity: another program's
        // second row of one of them is refused in words, never deleted with it
        const QStringList byRequest{QStringLiteral("RequestNum")};
        const RecordRow master = w.rowOf({.table = QStringLiteral("CLINICAL_AREA..tbCathLabMaster"), .columns = byRequest, .values = {requestNo.trimmed()}});
        const RecordRow result = w.rowOf({.table = QStringLiteral("CLINICAL_AREA..tbCL_Angiogram"), .columns = byRequest, .values = {requestNo.trimmed()}});
        if (!result.found) throw DbError(QStringLiteral("The request %1 has no saved result to delete.").arg(requestNo.trimmed()));
        // the result revision moved here too, not by the trigger alone, which sets the same value
        if (master.found)
            c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'X', ResultDate = NULL, "
                                     "DateVerified = NULL, VerifiedBy = NULL, ResultRevision = COALESCE(ResultRevision, 0) + 1 WHERE ") +
                          master.where,
                      master.params);
        const QString columns = QString::fromLatin1(kColumns);
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCL_Angiogram_History (") + columns + QStringLiteral(") SELECT ") + columns +
                      QStringLiteral(" FROM CLINICAL_AREA..tbCL_Angiogram WHERE ") + result.where,
                  result.params);
        c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCL_Angiogram WHERE ") + result.where, result.params);
        if (fromGenericTable) {
            // the copy of the result under this admission, whatever its revenue code
            const Recordset copies = c.query(QStringLiteral("SELECT RevenueID FROM CLINICAL_AREA..tbGenericResults WHERE IDNum = ? AND %1")
                                                 .arg(KeySql::is(QStringLiteral("ResultID"))),
                                             {idNum, KeyText(requestNo)});
            for (int i = 0; i < copies.recordCount(); ++i) {
                const RecordRow copy = w.rowOf({.table = QStringLiteral("CLINICAL_AREA..tbGenericResults"),
                                                .columns = {QStringLiteral("ResultID"), QStringLiteral("RevenueID")},
                                                .values = {requestNo.trimmed(), copies.textAt(i, QStringLiteral("RevenueID"))}});
                if (copy.found) c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbGenericResults WHERE ") + copy.where, copy.params);
            }
        }
        // in the delete's transaction: a delete is never kept without its log line
        WriteStationLog(c, idNum, QStringLiteral("DELETED CATHLAB RESULT"), userID, QStringLiteral("CATHLAB"));
    });
}

bool IsRVSValidForExam(Connection& c, const QString& code, const QString& examID)
{
    return !c.query(QStringLiteral("SELECT 1 AS Linked FROM Clinical_Area..tbCLRVS WHERE RVSCode = ? AND ItemID = ?"), {code, examID})
                .isEmpty();
}

} // namespace AngiogramData
