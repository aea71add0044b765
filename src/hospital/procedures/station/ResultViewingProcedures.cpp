// Stand-ins of the STATION procedures behind the workspace's results tab: the section lists, the
// result rows its prints read, the laboratory's day table, the heart station's packages and reports.
#include "hospital/procedures/station/ResultViewingProcedures.h"
#include "hospital/procedures/ImagingResultList.h"
#include "hospital/procedures/ResultColumns.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"

#include <QDate>

namespace {

// Reads the results shown for a patient by section, the full text behind a single result, the
// laboratory's date span and value rows, and stores ECG and pulmonary reports. Most list functions
// run a query in a fixed column order and hand it to ResultColumns with the headings for those
// columns and the positions of the dates, so select list, headings and positions must change
// together. Imaging lists go through shared helpers that differ by table name. Each function is
// wrapped in a Routine and registered by name, the registration turning positional arguments into
// typed ones.
QString layoutASelect()
{
    return QStringLiteral("SELECT RequestNum, ExamName, TransDate, ResultDate, DoctorLast, DoctorFirst, DoctorMiddle, "
                          "Interpretation FROM STATION..tbNurseSectionResult WHERE SectionID = ? AND IDNum = ? "
                          "ORDER BY TransDate, ResultID");
}

// These headings match the columns of layoutASelect one for one, by position. The list is built on
// the first call and then shared by reference.
const QStringList& layoutAFields()
{
    static const QStringList f = {QStringLiteral("TRANS. NO."),    QStringLiteral("EXAM. NAME"),    QStringLiteral("TRANS. DATE"),
                                  QStringLiteral("RESULT DATE"),   QStringLiteral("DR. LASTNAME"),  QStringLiteral("DR. FIRSTNAME"),
                                  QStringLiteral("Dr. MiddleName"), QStringLiteral("Interpretation")};
    return f;
}

Recordset heartResults(Connection& c, const QString& admission)
{
    // Results that belong to a package are left out here by the PackageNum test; packageExams
    // fetches those by their package number.
    const Recordset rs = c.query(QStringLiteral("SELECT RequestNum, ExamName, TransDate, ResultDate, FormType, AttendingDoctor, "
                                                "Cardiologist, ReportCode FROM STATION..tbHSResult WHERE IDNum = ? AND PackageNum IS NULL "
                                                "ORDER BY TransDate, ResultID"),
                                 {admission.trimmed()});
    // Positions 2 and 3, counted from 0, are TransDate and ResultDate in the select above.
    return ResultColumns(rs,
                         {QStringLiteral("Request No."), QStringLiteral("EXAMINATION NAME"), QStringLiteral("TRANS. DATE"),
                          QStringLiteral("RESULT DATE"), QStringLiteral("Form"), QStringLiteral("ATTN. DOCTOR"),
                          QStringLiteral("CARDIOLOGIST"), QStringLiteral("ReportCode")},
                         {2, 3});
}

Recordset ptResults(Connection& c, const QString& admission)
{
    // The physical therapy rows share a table with the other sections, so the fixed SectionID is
    // what separates them. The order is by result date, with ResultID settling ties.
    const Recordset rs = c.query(QStringLiteral("SELECT RefNum, RequestNum, ExamName, ResultDate, Result, InitialEvaluation, "
                                                "Endorsement FROM STATION..tbNurseSectionResult WHERE SectionID = 'PT' AND "
                                                "IDNum = ? ORDER BY ResultDate, ResultID"),
                                 {admission.trimmed()});
    // Only position 3, ResultDate, is a date in this layout.
    return ResultColumns(rs,
                         {QStringLiteral("REF. NO"), QStringLiteral("REQ. NO"), QStringLiteral("EXAM. NAME"),
                          QStringLiteral("RESULT DATE"), QStringLiteral("result"), QStringLiteral("INITIALEVALUATION"),
                          QStringLiteral("Endorsement")},
                         {3});
}

// Serves the sections that share one layout, called with "NU" and "PU". The section is bound
// before the admission because that is the order of the placeholders in layoutASelect.
Recordset sectionLayoutA(Connection& c, const QString& section, const QString& idNum)
{
    return ResultColumns(c.query(layoutASelect(), {section, idNum.trimmed()}), layoutAFields(), {2, 3});
}

Recordset nuclearResults(Connection& c, const QString& admission) { return sectionLayoutA(c, QStringLiteral("NU"), admission); }
Recordset pulmoResults(Connection& c, const QString& admission) { return sectionLayoutA(c, QStringLiteral("PU"), admission); }

// Reads the same section table under 'NE', but with its own columns: charge slip, study section
// and file number take the place of doctor and interpretation, so layoutAFields cannot be used.
Recordset neuroResults(Connection& c, const QString& admission)
{
    const Recordset rs = c.query(QStringLiteral("SELECT ExamCode, ExamName, TransDate, ChargeSlip, RequestNum, StudySection, "
                                                "FileNumber FROM STATION..tbNurseSectionResult WHERE SectionID = 'NE' AND IDNum = ? "
                                                "ORDER BY TransDate, ResultID"),
                                 {admission.trimmed()});
    // Position 2 is TransDate, shown here as the request date and time.
    return ResultColumns(rs,
                         {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Request Date/Time"),
                          QStringLiteral("Charge Slip"), QStringLiteral("Request No."), QStringLiteral("Section"),
                          QStringLiteral("File Number")},
                         {2});
}

Recordset mriResults(Connection& c, const QString& admission)
{
    // The helper does the reading; this call supplies the table and the "TRANS. NO" heading, as
    // wcResults does for its own table.
    return ImagingResultList(c, QStringLiteral("tbMRIResult"), admission, QStringLiteral("TRANS. NO"));
}
Recordset wcResults(Connection& c, const QString& admission)
{
    return ImagingResultList(c, QStringLiteral("tbobulresult"), admission, QStringLiteral("TRANS. NO"));
}

Recordset radiologyResult(Connection& c, const QString& number, int section)
{
    // Section 2 reads the CT table and 3 the ultrasound table; any other number, 0 included, falls
    // back to X-ray.
    const QString table = section == 2 ? QStringLiteral("tbCTResult") : section == 3 ? QStringLiteral("tbUlResult")
                                                                                       : QStringLiteral("tbXRResult");
    // A table name cannot be a bound parameter, so it is put into the text, which is acceptable
    // only because it is one of the three literals above. The request number is bound. Several
    // results under one request all come back, in ResultID order.
    return c.query(QStringLiteral("SELECT XrayNum, Interpretation, TelNum, ControlNum, Radiologist2, Remarks, RadCode, "
                                  "Radiologist3, Radiologist4 FROM RADIOLOGY..%1 WHERE RequestNum = ? ORDER BY ResultID")
                       .arg(table),
                   {number.trimmed()});
}

// The table name goes straight into the SQL text, so pass only a literal, as the two wrappers
// below do. The columns differ in choice and order from those of radiologyResult, so readers of
// one cannot take rows of the other by position.
Recordset mriOrWcResult(Connection& c, const QString& table, const QString& number)
{
    return c.query(QStringLiteral("SELECT Interpretation, XrayNum, ControlNum, RadCode2, Encoder, RadCode FROM RADIOLOGY..%1 "
                                  "WHERE RequestNum = ? ORDER BY ResultID")
                       .arg(table),
                   {number.trimmed()});
}
Recordset mriResult(Connection& c, const QString& number) { return mriOrWcResult(c, QStringLiteral("tbMRIResult"), number); }
Recordset wcResult(Connection& c, const QString& number) { return mriOrWcResult(c, QStringLiteral("tbobulresult"), number); }

// Measures how many calendar days the admission's laboratory results span, and the day they start,
// giving one row or none.
Recordset labMaxCol(Connection& c, const QString& admission)
{
    // An aggregate without GROUP BY returns one row even when nothing matches, with both dates
    // null, so having no results shows up as invalid dates rather than as an empty set.
    const Recordset rs = c.query(QStringLiteral("SELECT MIN(ResultDate) AS FirstDate, MAX(ResultDate) AS LastDate FROM "
                                                "LABORATORY..tbLabResult WHERE IDNum = ?"),
                                 {admission.trimmed()});
    Recordset out({QStringLiteral("maxcol"), QStringLiteral("StartDate")}, {});
    const QDateTime first = DbValue::toDateTime(rs.valueAt(0, 0)), last = DbValue::toDateTime(rs.valueAt(0, 1));
    // Without usable dates the caller gets the two headings and no row, so it must check for a row
    // before reading maxcol.
    if (rs.isEmpty() || !first.isValid() || !last.isValid()) return out;
    // Days are counted on dates alone and both ends are included: first result on the 3rd at 22:00
    // and last on the 5th at 08:00 gives daysTo 2, plus 1, so maxcol is 3 and StartDate is the 3rd
    // at 00:00. A single result gives 1.
    out.addRow({int(first.date().daysTo(last.date()) + 1), QDateTime(first.date(), QTime(0, 0))});
    return out;
}

Recordset labNormalValues(Connection& c, const QString& admission)
{
    // ORDER BY 1, 2 refers to the Section and Exam expressions, so the rows of one exam name stand
    // together, oldest result first. The left joins keep results whose exam or section is not on
    // file: the section name falls back to its code and the exam name to LabExamID, while an
    // unknown exam has a null Section. Reordering the select list would change the sorting too.
    const Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(S.SectionName, E.LabSectionID) AS Section, COALESCE(E.LabExam, R.LabExamID) AS Exam, "
                       "R.NormalValue, R.LabExamID, R.ResultDate, R.Result FROM LABORATORY..tbLabResult R "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam E ON E.LabExamID = R.LabExamID "
                       "LEFT OUTER JOIN LABORATORY..tbLabSection S ON S.LabSectionID = E.LabSectionID "
                       "WHERE R.IDNum = ? ORDER BY 1, 2, R.ResultDate, R.ResultID"),
        {admission.trimmed()});
    // Position 4 is ResultDate, the only date here.
    return ResultColumns(rs,
                         {QStringLiteral("Section"), QStringLiteral("Exam"), QStringLiteral("NormalValue"), QStringLiteral("LabExamID"),
                          QStringLiteral("Resultdate"), QStringLiteral("result")},
                         {4});
}

Recordset packageExams(Connection& c, const QString& admission, const QString& requestNum)
{
    // The number passed in is compared with PackageNum, not RequestNum: it identifies the package,
    // and the RequestNum returned is that of each exam inside it.
    return c.query(QStringLiteral("SELECT FormType, RequestNum FROM STATION..tbHSResult WHERE IDNum = ? AND PackageNum = ? "
                                  "ORDER BY ResultID"),
                   {admission.trimmed(), requestNum.trimmed()});
}

// Lists the laboratory requests of an admission and station that carry status 'X', optionally for
// one charge slip. An absent chargeSlip means no slip filter, whereas a present but empty one
// still filters, on an empty ReferenceNum.
Recordset labExamPosted(Connection& c, const QString& admission, const QString& stationID, const std::optional<QString>& chargeSlip)
{
    const bool oneSlip = chargeSlip.has_value();
    QVariantList params{admission, stationID.trimmed()};
    // The slip is appended last because its placeholder, put in at %1, follows the admission and
    // station placeholders. Both depend on oneSlip, so the counts stay equal.
    if (oneSlip) params << chargeSlip->trimmed();
    // The request's own description wins, and the exam table's name is used only where that is
    // null. UserID is selected twice because the layout has two nurse columns, NURSE and CNURSE,
    // filled from the same value.
    const Recordset rs = c.query(
        QStringLiteral("SELECT F.ItemID, COALESCE(F.Description, E.LabExam), F.ReferenceNum, F.RequestDate, F.SectionID, F.Stat, "
                       "F.SpecimenID, F.DialysisID, F.TransplantID, F.RequestNum, F.UserID, F.UserID "
                       "FROM STATION..TBNURSECOMMUNICATIONFILE F LEFT OUTER JOIN BUILD_FILE..tbCoLabExam E ON E.LabExamID = F.ItemID "
                       "WHERE F.IDNum = ? AND F.StationID = ? AND F.RevenueID = 'LB' AND F.RecordStatus = 'X' "
                       "%1 ORDER BY F.ReferenceNum, F.RequestDate, F.RequestNum")
            .arg(oneSlip ? QStringLiteral("AND F.ReferenceNum = ?") : QString()),
        params);
    // Twelve headings for twelve selected columns; position 3 is RequestDate, shown as the charge
    // date.
    return ResultColumns(rs,
                         {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("ChargeSlip"),
                          QStringLiteral("CHARGE DATE"), QStringLiteral("Section"), QStringLiteral("Type"),
                          QStringLiteral("Specimen"), QStringLiteral("DIALYSIS"), QStringLiteral("TRANSPLANT"),
                          QStringLiteral("RequestNum"), QStringLiteral("NURSE"), QStringLiteral("CNURSE")},
                         {3});
}

// Fetches a heart station report by report code and request number together; both must match. The
// rows are copied by hand because one column changes from a date to a time text on the way.
Recordset heartSearchResult(Connection& c, const QString& reportCode, const QString& requestNum)
{
    const Recordset rs = c.query(QStringLiteral("SELECT Rhythm, AtrialRate, VentricularRate, PWave, PRInterval, QRS, STSegment, TWave, "
                                                "QTInterval, Impression, ExamTime, ResidentID, BP, Weight, TransDate, Height, PulmoResult "
                                                "FROM STATION..tbHSResult WHERE ReportCode = ? AND RequestNum = ? ORDER BY ResultID"),
                                 {reportCode.trimmed(), requestNum.trimmed()});
    // The 17 headings follow the select list by position, under other names: Impression becomes
    // "interpret", Weight "WT", TransDate "Transtime" and PulmoResult "result".
    Recordset out({QStringLiteral("rhythm"), QStringLiteral("atrial"), QStringLiteral("ventric"), QStringLiteral("pwave"),
                   QStringLiteral("pr_inter"), QStringLiteral("qrs"), QStringLiteral("st_seg"), QStringLiteral("twave"),
                   QStringLiteral("qt_inter"), QStringLiteral("interpret"), QStringLiteral("ExamTime"), QStringLiteral("ResidentID"),
                   QStringLiteral("bp"), QStringLiteral("WT"), QStringLiteral("Transtime"), QStringLiteral("Height"),
                   QStringLiteral("result")},
                  {});
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVector<QVariant> row;
        // The bound 17 is the number of selected columns and of headings; adding a column means
        // changing all three.
        for (int col = 0; col < 17; ++col) row.append(rs.valueAt(r, col));
        const QDateTime t = DbValue::toDateTime(row[14]);
        // Column 14 is TransDate, reduced to its time of day: 14:05 becomes "02:05 PM". A value
        // that is not a valid date-time is passed on unchanged.
        if (t.isValid()) row[14] = t.toString(QStringLiteral("hh:mm AP"));
        out.addRow(row);
    }
    return out;
}

Recordset addEcgReport(Connection& c, const QStringList& values)
{
    // The values are bound by position, so a wrong count is refused before anything is written.
    // Only the number is checked: two values swapped by the caller would be stored in each other's
    // columns.
    if (values.size() != 21) throw DbError(QStringLiteral("Nurse_addecg_rep takes 21 values, not %1.").arg(values.size()));
    QVariantList v;
    for (const QString& value : values) v << value;
    // The column order is the contract with the caller: the nine tracing values, the
    // interpretation, then patient name, admission number and the rest. The values are bound as
    // the texts received, dates included. Each call adds a row; no existing report is looked up or
    // replaced.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseECGReport (Rhythm, AtrialRate, VentricularRate, PWave, PRInterval, QRS, "
                             "STSegment, TWave, QTInterval, Interpretation, PatientName, IDNum, Age, ResultDate, ExamTime, Room, "
                             "AttendingDoctor, Cardiologist, ResidentID, BP, Weight) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?)"),
              v);
    // There is nothing to read back, so success is an empty Recordset.
    return Recordset();
}

Recordset addPulmoReport(Connection& c, const QStringList& values)
{
    // The same count check as for the ECG report, but with 12 values in a different order: the
    // patient name comes first here and eleventh there, so the two lists cannot be interchanged.
    if (values.size() != 12) throw DbError(QStringLiteral("Nurse_addpulmo_rep takes 12 values, not %1.").arg(values.size()));
    QVariantList v;
    for (const QString& value : values) v << value;
    // The admission number goes last. As with the ECG report, the texts are bound unconverted and
    // each call inserts a new row.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNursePulmoReport (PatientName, Age, Extra, Room, Sex, AttendingDoctor, TransTime, "
                             "Height, ResultDate, Result, Cardiologist, IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              v);
    return Recordset();
}

// This and the next two lists are keyed by hospital number, where the MRI list above takes an
// admission number, so the two kinds of key must not be mixed up.
Recordset patientXray(Connection& c, const QString& hospNum) { return ImagingResultListOfPatient(c, QStringLiteral("tbXRResult"), hospNum); }
Recordset patientUltra(Connection& c, const QString& hospNum) { return ImagingResultListOfPatient(c, QStringLiteral("tbUlResult"), hospNum); }
Recordset patientCT(Connection& c, const QString& hospNum) { return ImagingResultListOfPatient(c, QStringLiteral("tbCTResult"), hospNum); }

} // namespace

const Routine<const QString&> StationDb::Nurse_GetHrt{&heartResults};
CATHLAB_PROCEDURE("STATION..Nurse_GetHrt", [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetHrt.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_GetPT{&ptResults};
CATHLAB_PROCEDURE("STATION..Nurse_GetPT", [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetPT.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_GetNuclear{&nuclearResults};
CATHLAB_PROCEDURE("STATION..Nurse_GetNuclear",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetNuclear.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_GetPulmo{&pulmoResults};
CATHLAB_PROCEDURE("STATION..Nurse_GetPulmo",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetPulmo.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_GetNeuro{&neuroResults};
CATHLAB_PROCEDURE("STATION..Nurse_GetNeuro",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetNeuro.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_GetMRI{&mriResults};
CATHLAB_PROCEDURE("STATION..Nurse_GetMRI", [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetMRI.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_GetWC{&wcResults};
CATHLAB_PROCEDURE("STATION..Nurse_GetWC", [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetWC.run(c, a.text(0)); });
const Routine<const QString&, int> StationDb::sp_Nurse_Get_RadiologyResults{&radiologyResult};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_RadiologyResults", [](Connection& c, const ProcedureArgs& a) {
    // toInt gives 0 for blank or non-numeric text, and radiologyResult then reads the X-ray table.
    return StationDb::sp_Nurse_Get_RadiologyResults.run(c, a.text(0), a.text(1).trimmed().toInt());
});
const Routine<const QString&> StationDb::sp_Nurse_GetMRI_Result{&mriResult};
CATHLAB_PROCEDURE("STATION..sp_Nurse_GetMRI_Result",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_GetMRI_Result.run(c, a.text(0)); });
const Routine<const QString&> StationDb::sp_Nurse_GetWC_Result{&wcResult};
CATHLAB_PROCEDURE("STATION..sp_Nurse_GetWC_Result",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_GetWC_Result.run(c, a.text(0)); });
const Routine<const QString&> StationDb::sp_Nurse_GetPatient_LabResult_MaxCol{&labMaxCol};
CATHLAB_PROCEDURE("STATION..sp_Nurse_GetPatient_LabResult_MaxCol",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_GetPatient_LabResult_MaxCol.run(c, a.text(0)); });
const Routine<const QString&> StationDb::sp_Nurse_GetPatient_LabResult_NormalValues{&labNormalValues};
CATHLAB_PROCEDURE("STATION..sp_Nurse_GetPatient_LabResult_NormalValues", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_GetPatient_LabResult_NormalValues.run(c, a.text(0));
});
const Routine<const QString&, const QString&> StationDb::sp_Nurse_HS_Result_PackageExams{&packageExams};
CATHLAB_PROCEDURE("STATION..sp_Nurse_HS_Result_PackageExams", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_HS_Result_PackageExams.run(c, a.text(0), a.text(1));
});
const Routine<const QString&, const QString&, const std::optional<QString>&> StationDb::sp_Nurse_Get_LaboratoryExamPosted{&labExamPosted};
// By name: admission, station, charge slip, mode (1 the slip's examinations, any other every one of
// the admission, the slip not read).
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_LaboratoryExamPosted", [](Connection& c, const ProcedureArgs& a) {
    // The slip is always taken from the third argument, but it is handed on only when the fourth
    // is "1". In that mode a blank slip stays a filter and does not widen the list to the whole
    // admission.
    const QString slip = a.text(2);
    return StationDb::sp_Nurse_Get_LaboratoryExamPosted.run(
        c, a.text(0), a.text(1), a.text(3).trimmed() == QLatin1String("1") ? std::optional<QString>(slip) : std::nullopt);
});
// The heart station's own routines, called without a database name.
const Routine<const QString&, const QString&> StationDb::sp_hrtsearchresult{&heartSearchResult};
CATHLAB_PROCEDURE("sp_hrtsearchresult",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_hrtsearchresult.run(c, a.text(0), a.text(1)); });
const Routine<const QStringList&> StationDb::Nurse_addecg_rep{&addEcgReport};
// Both indexes are included, so 0 to 20 makes the 21 values that addEcgReport demands.
CATHLAB_PROCEDURE("Nurse_addecg_rep",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_addecg_rep.run(c, a.texts(0, 20)); });
const Routine<const QStringList&> StationDb::Nurse_addpulmo_rep{&addPulmoReport};
// Indexes 0 to 11 give the 12 values that addPulmoReport checks for.
CATHLAB_PROCEDURE("Nurse_addpulmo_rep",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_addpulmo_rep.run(c, a.texts(0, 11)); });
const Routine<const QString&> StationDb::Nurse_GetXray{&patientXray};
CATHLAB_PROCEDURE("Nurse_GetXray", [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetXray.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_GetUltra{&patientUltra};
CATHLAB_PROCEDURE("Nurse_GetUltra", [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetUltra.run(c, a.text(0)); });
const Routine<const QString&> StationDb::Nurse_GetCT{&patientCT};
CATHLAB_PROCEDURE("Nurse_GetCT", [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetCT.run(c, a.text(0)); });
