/*
 * Reads results for viewing, stages rows for printing and sends heart station reports. The
 * look-ups trim the number they are given, except HeartSearchResult, and hand the work to a query
 * or a stored procedure. The staging functions write inside a transaction, while SendEcgReport and
 * SendPulmonaryReport share sendOnce, which adds a report only if an identical one is not already
 * stored. No state is held here apart from the constant column lists; everything else lives in the
 * database behind the connection.
 */
#include "results/ResultsData.h"

#include "hospital/procedures/radiology/ResultPrintProcedures.h"
#include "hospital/procedures/station/ResultViewingProcedures.h"
#include "platform/db/Connection.h"
#include "shared/CheckedSave.h"

namespace ResultsData {

// Each source has its own table but the same single parameter and the same Interpretation column,
// so one query call and one read serve them all. A new source needs its own case, since there is
// no default to give it a statement.
Interpretation LookUpInterpretation(Connection& c, InterpretationSource source, const QString& number)
{
    QString sql;
    switch (source) {
    case InterpretationSource::Xray:
        // A request can have several results; ordering by ResultID puts the earliest numbered one
        // first, and a single interpretation is returned.
        sql = QStringLiteral("SELECT Interpretation FROM RADIOLOGY..tbXRResult WHERE RequestNum = ? ORDER BY ResultID");
        break;
    case InterpretationSource::Ultrasound:
        // An outer join: a result whose exam code is not in the catalogue still shows.
        sql = QStringLiteral("SELECT COALESCE(E.FormType, '') AS FormType, U.Interpretation FROM RADIOLOGY..tbUlResult U "
                             "LEFT OUTER JOIN BUILD_FILE..tbCoUltraExam E ON U.ItemCode = E.UltraExamID "
                             "WHERE U.RequestNum = ? ORDER BY U.ResultID");
        break;
    case InterpretationSource::CT:
        sql = QStringLiteral("SELECT Interpretation FROM RADIOLOGY..tbCTResult WHERE RequestNum = ? ORDER BY ResultID");
        break;
    case InterpretationSource::MRI:
        sql = QStringLiteral("SELECT Interpretation FROM RADIOLOGY..tbMRIResult WHERE RequestNum = ? ORDER BY ResultID");
        break;
    case InterpretationSource::WomenCentre:
        sql = QStringLiteral("SELECT Interpretation FROM RADIOLOGY..tbobulresult WHERE RequestNum = ? ORDER BY ResultID");
        break;
    }
    const Recordset rs = c.query(sql, {number.trimmed()});
    // No row gives the default answer, which differs from a result that exists with an empty
    // interpretation: that one comes back with true.
    if (rs.isEmpty()) return {};
    return {true, rs.text(QStringLiteral("Interpretation"))};
}

// The procedure takes the number before the section, the reverse of the order here.
Recordset RadiologyResult(Connection& c, int section, const QString& number)
{
    return StationDb::sp_Nurse_Get_RadiologyResults(c, number.trimmed(), section);
}

Recordset MRIResult(Connection& c, const QString& number)
{
    return StationDb::sp_Nurse_GetMRI_Result(c, number.trimmed());
}

Recordset WomenCentreResult(Connection& c, const QString& number)
{
    return StationDb::sp_Nurse_GetWC_Result(c, number.trimmed());
}

// Replaces what this user had staged for this admission. The delete and the insert are committed
// together, so a failure between them does not reach the commit. Rows staged by other users or for
// other admissions are left alone.
void StageRadiologyPrint(Connection& c, const QString& userID, const QString& admission, const RadioResultPrint& print)
{
    TransactionGuard tx(c);
    c.execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?"), {userID, admission.trimmed()});
    RadiologyDb::SPRADIO_ResultPrint(c, print);
    tx.commit();
}

// The two procedures are picked by a conditional expression, so their signatures must stay
// identical. Unlike the radiology staging, no delete is made here before the call.
void StageMRIOrWomenCentrePrint(Connection& c, bool womenCentre, const RadioResultPrint& print)
{
    TransactionGuard tx(c);
    (womenCentre ? RadiologyDb::spWC_ResultPrint : RadiologyDb::spMRI_ResultPrint)(c, print);
    tx.commit();
}

// Each pair holds the form type first and the request number second, in the order the procedure
// returns them. Trimming matters for the form type, because HeartFormReports accepts exactly one
// character and would answer "A " with no report.
QList<QPair<QString, QString>> HeartPackageExams(Connection& c, const QString& idNum, const QString& requestNum)
{
    const Recordset rs = StationDb::sp_Nurse_HS_Result_PackageExams(c, idNum.trimmed(), requestNum.trimmed());
    QList<QPair<QString, QString>> exams;
    for (int r = 0; r < rs.recordCount(); ++r)
        exams.append({rs.textAt(r, QStringLiteral("FormType")).trimmed(), rs.textAt(r, QStringLiteral("RequestNum")).trimmed()});
    return exams;
}

// Gives the report files for a one-letter form type, in list order. Some letters share an answer
// (C with F, H with M), and C, D, E and F give two files: "D" yields ArterialLower.rpt and then
// ArterialLower2.rpt. An unlisted or lower-case letter gives an empty list.
QList<HeartReport> HeartFormReports(const QString& formType)
{
    using P = HeartReport::Params;
    // Reports take the request number as their parameter unless a case names another kind, as A
    // and J do.
    auto one = [](const char* file, const char* caption, P p = P::RequestNumber) {
        return HeartReport{QString::fromLatin1(file), QString::fromLatin1(caption), p};
    };
    // Must come before front(), which needs a string that is not empty.
    if (formType.size() != 1) return {};
    switch (formType.front().unicode()) {
    case 'A': return {one("Exam_2DEcho_Adult.rpt", "Echocardiographic Report", P::Echo)};
    case 'B': return {one("AbdominalAorta2.rpt", "Abdominal Aorta Examination")};
    case 'C':
    case 'F': return {one("Carotid.rpt", "Carotid Examination"), one("Carotid2.rpt", "Carotid Examination")};
    case 'D': return {one("ArterialLower.rpt", "Arterial Lower Evaluation"), one("ArterialLower2.rpt", "Arterial Duplex Scan")};
    case 'E': return {one("ArterialUpper.rpt", "Arterial Evaluation"), one("ArterialUpper2.rpt", "Arterial Duplex Scan")};
    case 'G': return {one("RenalArtery.rpt", "Renal Artery Duplex Scan")};
    case 'H':
    case 'M': return {one("Transcranial.rpt", "Transcranial Ultrasonography")};
    case 'I': return {one("ResultECG.rpt", "ECG Examination")};
    case 'J': return {one("Exam_Hemodynamic.rpt", "Hemodynamic Cardiovascular Laboratory", P::Hemodynamic)};
    case 'K': return {one("VenousUpper.rpt", "Venous Upper Examination")};
    case 'L': return {one("VenousLower.rpt", "VenousLower")};
    default: return {};
    }
}

// Both values go to the procedure exactly as given, so blanks around them are not removed here.
Recordset HeartSearchResult(Connection& c, const QString& code, const QString& requestNum)
{
    return StationDb::sp_hrtsearchresult(c, code, requestNum);
}

namespace {

// The report rows' columns, in the order the report procedures take their values.
const QStringList kEcgColumns = {
    QStringLiteral("Rhythm"), QStringLiteral("AtrialRate"), QStringLiteral("VentricularRate"), QStringLiteral("PWave"),
    QStringLiteral("PRInterval"), QStringLiteral("QRS"), QStringLiteral("STSegment"), QStringLiteral("TWave"),
    QStringLiteral("QTInterval"), QStringLiteral("Interpretation"), QStringLiteral("PatientName"), QStringLiteral("IDNum"),
    QStringLiteral("Age"), QStringLiteral("ResultDate"), QStringLiteral("ExamTime"), QStringLiteral("Room"),
    QStringLiteral("AttendingDoctor"), QStringLiteral("Cardiologist"), QStringLiteral("ResidentID"), QStringLiteral("BP"),
    QStringLiteral("Weight")};
// Twelve names matched by position with values12: sendOnce compares the first value with
// PatientName and the last with IDNum. Changing the order here means changing it in the callers'
// values and in the procedure's parameters too.
const QStringList kPulmonaryColumns = {
    QStringLiteral("PatientName"), QStringLiteral("Age"), QStringLiteral("Extra"), QStringLiteral("Room"), QStringLiteral("Sex"),
    QStringLiteral("AttendingDoctor"), QStringLiteral("TransTime"), QStringLiteral("Height"), QStringLiteral("ResultDate"),
    QStringLiteral("Result"), QStringLiteral("Cardiologist"), QStringLiteral("IDNum")};

// The check and the send are one step, the request's result held: two double-clicks at two
// workstations at once send one report. A report only adds its row: a checked save that rests on
// nothing stored.
bool sendOnce(Connection& c, const QString& reportCode, const QString& requestNum, const Routine<const QStringList&>& report,
              const QString& table, const QStringList& columns, const QStringList& values)
{
    // Values and conditions are built in parallel, one "column = ?" for each value, so both lists
    // must have the same length and order.
    QVariantList args;
    for (const QString& v : values) args << v;
    QStringList same;
    for (const QString& column : columns) same << column + QStringLiteral(" = ?");
    // Set inside the write step through the reference capture; it stays false when an identical
    // report is found.
    bool sent = false;
    SaveChecked(
        c, {}, {},
        [&] {
            // The hold is on the request's result row rather than on the report table, since a
            // report not yet sent has no row there to hold. A second sender gets to the check
            // below after the first has finished, and then finds its row.
            holdRows(c, QStringLiteral("STATION..tbHSResult"), {QStringLiteral("ReportCode"), QStringLiteral("RequestNum")},
                     {reportCode, requestNum});
        },
        [&](const CheckedWrite& w) {
            w.appendsTo(table);
            // Every column has to match, so a report with a single changed value, such as a
            // corrected Weight, counts as new and is sent. Table and column names cannot be bound
            // as parameters and are joined in from this unit's constants; the values are bound.
            if (!c.query(QStringLiteral("SELECT 1 AS Sent FROM ") + table + QStringLiteral(" WHERE ") + same.join(QStringLiteral(" AND ")) +
                             QStringLiteral(" LIMIT 1"),
                         args)
                     .isEmpty())
                return;
            c.nameSave(QStringLiteral("report %1 of request %2 sent").arg(reportCode.trimmed(), requestNum.trimmed()));
            // Goes through the connection of the checked write, so that the new row belongs to the
            // same save as the check.
            report(w.connection(), values);
            sent = true;
        });
    return sent;
}

} // namespace

// Expects 21 values in the order of kEcgColumns. True means a report was added now, false that the
// same one was already there. The code "E" selects the result row to hold.
bool SendEcgReport(Connection& c, const QString& requestNum, const QStringList& values21)
{
    return sendOnce(c, QStringLiteral("E"), requestNum, StationDb::Nurse_addecg_rep, QStringLiteral("STATION..tbNurseECGReport"),
                    kEcgColumns, values21);
}

// Works as the ECG send does, with the code "R", twelve values and the pulmonary report table.
bool SendPulmonaryReport(Connection& c, const QString& requestNum, const QStringList& values12)
{
    return sendOnce(c, QStringLiteral("R"), requestNum, StationDb::Nurse_addpulmo_rep, QStringLiteral("STATION..tbNursePulmoReport"),
                    kPulmonaryColumns, values12);
}

}
