// Every definition of the report folder, opened through the report routines over the demo hospital
// with the values its callers pass, in their order: nothing refused, no field left unfilled, the page
// header not repeated in the body, and the patient's name and numbers on every print that names a
// patient, for an in-patient and for an out-patient where the print takes a stay. Every clinical
// result names its patient with the hospital and admission numbers.
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "support/TestDatabase.h"

#include "hospital/procedures/radiology/ResultPrintProcedures.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportLog.h"
#include "results/ResultsData.h"
#include "shared/modGlobals.h"
#include "shared/reports/modReports.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace {

// One stay of the demo hospital and the documents printed for it.
struct Stay {
    // All fields but idNum are filled by EveryReportTest::stay(). hospNum and name come trimmed,
    // because render looks for them inside the printed text and stray padding would make that
    // search miss.
    QString idNum, hospNum, name; // name as the master file spells it: "LAST, FIRST"
    // The smallest request number of the stay with FormType 'C'. Heart-station prints of the other
    // form types are opened with this same number.
    QString heartRequest;         // a heart-station result of the stay
    // The FileNumber kept under exam code EEG and the one under EMGNCV. A stay without such a
    // study has an empty string here.
    QString eegFile, emgFile;     // the stay's neurology studies
};

// What a print must show of its patient.
enum Shows { Nothing = 0, Name = 1, IdNum = 2, HospNum = 4 };
// A printed clinical result: whose it is, by name and both numbers.
constexpr int kResult = Name | IdNum | HospNum;

// One row of the tables below, filled by position, so the order of these fields matters. render()
// turns it into a ReportJob: stage first, then params, then the subreports. The values are
// functions so that one row can serve both the in-patient and the out-patient.
struct Print {
    const char* file;
    // Read only for the trace of a failure; no check depends on it.
    const char* caller; // where the values come from
    // Bits joined with |, which render tests one by one. Name | IdNum | HospNum is 1 + 2 + 4 = 7,
    // the same as kResult; the two spellings in the tables differ for the reader, not for the
    // checks.
    int shows;          // Shows of the stay; Nothing for a print that takes no stay
    std::function<QVariantList(const Stay&)> params;
    // Subreport name and its own values, appended to the job in this order. Left empty for a print
    // without subreports.
    QList<std::pair<const char*, std::function<QVariantList(const Stay&)>>> subreports = {};
    // Called before the report is opened, since the definition reads the rows it writes. An empty
    // function means that nothing is staged, so it must be tested before it is called.
    std::function<void(Connection&, const Stay&)> stage = {}; // the rows the caller writes for its print
};

// For the definitions that take the request number and nothing else: the patient's name and
// numbers they show must then come from the data, not from a value passed in.
QVariantList requestOnly(const Stay& s) { return {s.heartRequest}; }

// Month first: 1 November to 31 December 2026. Both are passed as text, as period bounds of the
// station prints.
const QString kFrom = QStringLiteral("11/01/2026"), kTo = QStringLiteral("12/31/2026");

// The calls, as the windows make them (the values of screen boxes given as the stay holds them).
QList<Print> prints()
{
    // The vascular forms differ only in their file name, so this fills in the caller, the full
    // kResult check and the single request number for each of them.
    const auto heart = [](const char* file) { return Print{file, "heart-station View, form type table", kResult, requestOnly}; };
    QList<Print> list = {
        heart("AbdominalAorta2.rpt"), heart("ArterialLower.rpt"), heart("ArterialLower2.rpt"), heart("ArterialUpper.rpt"),
        heart("ArterialUpper2.rpt"), heart("Carotid.rpt"), heart("Carotid2.rpt"), heart("RenalArtery.rpt"), heart("Transcranial.rpt"),
        heart("VenousLower.rpt"), heart("VenousUpper.rpt"),
        {"ResultECG.rpt", "heart-station View, form type I", kResult, requestOnly},
        {"Exam_2DEcho_Adult.rpt", "heart-station View, form type A (single result)", kResult,
         [](const Stay& s) {
             // Fifteen values matched by position. The request number stands both second and last.
             // Age, sex, room and doctor are constants that render does not compare; only the
             // stay's name and numbers are looked for.
             return QVariantList{Session.HospAddress, s.heartRequest, s.name, QStringLiteral("MANILA"), QStringLiteral("54"),
                                 QStringLiteral("M"), QStringLiteral("DR. CRUZ"), QString(), QString(), QString(), QString(),
                                 QStringLiteral("301"), QString(), QString(), s.heartRequest};
         }},
        {"Exam_Hemodynamic.rpt", "heart-station View, form type J", kResult,
         [](const Stay& s) { return QVariantList{s.heartRequest, s.name, QStringLiteral("DR. CRUZ"), QStringLiteral("DR. REYES")}; }},
        {"CLRegistrationForm.RPT", "registration Save/Print and the menu's Print Registration Form", Name | IdNum | HospNum,
         [](const Stay& s) { return QVariantList{s.idNum}; }},
        {"Clinical_Summary.RPT", "workspace clinical summary print", kResult,
         [](const Stay& s) { return QVariantList{s.idNum, Session.HospAddress}; }},
        {"Vital Signs.rpt", "workspace vital signs print", Name | IdNum | HospNum,
         [](const Stay& s) {
             // The admission number is passed twice, first and fourth. Dropping one as a duplicate
             // would shift every value after it.
             return QVariantList{s.idNum, s.name, QStringLiteral("11/20/2026"), s.idNum, s.hospNum, QStringLiteral("301"),
                                 QStringLiteral("M"), QStringLiteral("54")};
         }},
        {"List_of_RequestOrders.Rpt", "workspace report label 3 and the menu's Request Summary", Nothing,
         [](const Stay& s) { return QVariantList{s.idNum}; }},
        {"Posted Medicines.RPT", "workspace report list, type 4", Nothing,
         [](const Stay& s) { return QVariantList{s.idNum, true}; }},
        {"Posted Supplies.RPT", "workspace report list, type 5", Nothing,
         [](const Stay& s) { return QVariantList{s.idNum, true}; }},
        {"List_Of_Proccess_Request_New.rpt", "workspace report list, type 6", Nothing,
         [](const Stay& s) { return QVariantList{s.idNum, QStringLiteral("CL")}; }},
        {"Patient_Ledger.RPT", "the menu's Patient Ledger", Name | IdNum | HospNum,
         [](const Stay& s) {
             // Sixteen values by position. The hospital number stands at places 7, 10 and 14 and
             // the admission number at 9 and 15; the empty strings hold the places of values that
             // are blank here and must stay.
             return QVariantList{Session.HospName, Session.HospAddress, QString(), QStringLiteral("PATIENT'S CATHLAB LEDGER"), s.name,
                                 QStringLiteral("MANILA"), s.hospNum, QStringLiteral("PERSONAL"), s.idNum, s.hospNum,
                                 QStringLiteral("11/20/2026"), QString(), QStringLiteral("301"), s.hospNum, s.idNum, QStringLiteral("CL")};
         }},
        {"StatementOfAccountPatientsLedgerByDepartment.RPT", "workspace Statement of Account", Name | IdNum | HospNum,
         [](const Stay& s) {
             // The main report takes seven values, with the hospital number at places 5 and 7. The
             // two subreports below get only the admission number, each through its own value
             // list.
             return QVariantList{s.idNum, Session.HospAddress, s.name, QStringLiteral("MANILA"), s.hospNum, QStringLiteral("PERSONAL"),
                                 s.hospNum};
         },
         {{"HospitalBill", [](const Stay& s) { return QVariantList{s.idNum}; }},
          {"MedicalFee", [](const Stay& s) { return QVariantList{s.idNum}; }}}},
        {"LabRequestForm.RPT", "workspace laboratory order and the request-form reprint", Name | IdNum | HospNum,
         [](const Stay& s) {
             // Nineteen values by position. "In-Patient" is a constant and is passed for the
             // out-patient stay too; the test does not compare it.
             return QVariantList{Session.HospAddress, Session.HospPhone, s.hospNum, s.idNum, s.name, QStringLiteral("54"),
                                 QStringLiteral("M"), QStringLiteral("301"), QStringLiteral("PRIVATE"), QStringLiteral("LB0001"),
                                 QString(), QStringLiteral("ROUTINE"), QString(), QString(), QStringLiteral("DR. CRUZ"),
                                 QStringLiteral("In-Patient"), QStringLiteral("CL001"), QStringLiteral("LB"), QStringLiteral("1")};
         }},
        {"LabRequestForm_Reprint.RPT", "results' laboratory form reprint", Name | IdNum | HospNum,
         [](const Stay& s) {
             // The same nineteen places as the first request form, with STAT where that one has
             // ROUTINE. A change in the order of one list needs a look at the other.
             return QVariantList{Session.HospAddress, Session.HospPhone, s.hospNum, s.idNum, s.name, QStringLiteral("54"),
                                 QStringLiteral("M"), QStringLiteral("301"), QStringLiteral("PRIVATE"), QStringLiteral("LB0001"),
                                 QString(), QStringLiteral("STAT"), QString(), QString(), QStringLiteral("DR. CRUZ"),
                                 QStringLiteral("In-Patient"), QStringLiteral("CL001"), QStringLiteral("LB"), QStringLiteral("1")};
         }},
        {"LaboratoryResult_InTabularFormat_Graph.rpt", "tabular laboratory grid, View Graph", kResult,
         [](const Stay& s) { return QVariantList{s.idNum, QStringLiteral("CREA")}; }},
        {"Charge_Slip_BlankForm.RPT", "charging save and reprints", Name | IdNum | HospNum,
         [](const Stay& s) {
             // Sixteen values by position, the stay's own being the name (2), the hospital number
             // (3) and the admission number (8). The last one is the copy mark.
             return QVariantList{QStringLiteral("C000001"), s.name, s.hospNum, QStringLiteral("54 / M"), QString(),
                                 QStringLiteral("PERSONAL"), QStringLiteral("301"), s.idNum, QStringLiteral("12/01/2026 09:00:00 AM"),
                                 QStringLiteral("12/01/2026 09:00:00 AM"), QStringLiteral("DR. CRUZ"), QString(),
                                 QStringLiteral("DELA CRUZ, ANA"), QStringLiteral("(CL001) DELA CRUZ, ANA"), QStringLiteral("DELA CRUZ, ANA"),
                                 QStringLiteral("ORIGINAL COPY")};
         }},
        {"Charge_Slip_New.RPT", "late-charge reprint on the pre-printed form", Name | IdNum | HospNum,
         [](const Stay& s) {
             // The same sixteen places as the blank-form slip above; only the copy mark at the end
             // differs.
             return QVariantList{QStringLiteral("C000001"), s.name, s.hospNum, QStringLiteral("54 / M"), QString(),
                                 QStringLiteral("PERSONAL"), QStringLiteral("301"), s.idNum, QStringLiteral("12/01/2026 09:00:00 AM"),
                                 QStringLiteral("12/01/2026 09:00:00 AM"), QStringLiteral("DR. CRUZ"), QString(),
                                 QStringLiteral("DELA CRUZ, ANA"), QStringLiteral("(CL001) DELA CRUZ, ANA"), QStringLiteral("DELA CRUZ, ANA"),
                                 QStringLiteral("REPRINTED COPY")};
         }},
        {"PHCSRequest.RPT", "medicine and supply request save and reprint", Name | IdNum | HospNum,
         [](const Stay& s) {
             // Thirteen values. The twelfth is a real boolean, not the text "false", and the copy
             // mark comes first here, while the charge slips have it last.
             return QVariantList{QStringLiteral("ORIGINAL COPY"), s.name, s.hospNum, QStringLiteral("54/M"), QString(),
                                 QStringLiteral("PERSONAL"), QStringLiteral("301"), QStringLiteral("DELA CRUZ, ANA"), QStringLiteral("PH"),
                                 s.idNum, QStringLiteral("CL001"), false, QString()};
         }},
        {"CMSlip.rpt", "returns' credit memo slip", Name | IdNum | HospNum,
         [](const Stay& s) {
             // Eleven values. The hospital's name and address stand near the end here, at places 9
             // and 10, not at the front as in the ledger.
             return QVariantList{s.name, s.idNum, QStringLiteral("301"), s.hospNum, QStringLiteral("INITIAL"),
                                 QStringLiteral("DELA CRUZ, ANA"), QStringLiteral("CL001"), QStringLiteral("CM000001"), Session.HospName,
                                 Session.HospAddress, QStringLiteral("NOT USED")};
         }},
        // the imaging prints read the row their handler stages for the user and admission
        {"RadioResult.Rpt", "x-ray, ultrasound and CT View", kResult,
         [](const Stay& s) {
             // The last two values, user CL001 and the admission number, are the pair the stage
             // function below writes its row under. Change one side alone and the report looks for
             // a row that was not staged.
             return QVariantList{QStringLiteral("X-RAY SECTION"), s.hospNum, Session.HospAddress, QStringLiteral("CL001"), s.idNum};
         },
         {},
         [](Connection& c, const Stay& s) {
             // Runs for each stay just before its print. The named fields must stay in the order
             // the struct declares them, as C++ requires of designated initialisers; a field may
             // be left out but not moved.
             ResultsData::StageRadiologyPrint(
                 c, QStringLiteral("CL001"), s.idNum,
                 {.patientName = s.name, .hospNum = s.hospNum, .attendingDoctor = QStringLiteral("DR. CRUZ"),
                  .examName = QStringLiteral("CHEST PA"), .civilStatus = QStringLiteral("MARRIED"), .age = QStringLiteral("54"),
                  .sex = QStringLiteral("MALE"), .admNum = s.idNum, .resultNum = QStringLiteral("XR1001"), .room = QStringLiteral("301"),
                  .transDate = QStringLiteral("12/01/2026"), .interpretation = QStringLiteral("Clear lungs."),
                  .resultDoctor = QStringLiteral("DR. BAUTISTA"), .patientAddress = QStringLiteral("MANILA"),
                  .resultNum2 = QStringLiteral("X1001"), .controlNum = QStringLiteral("C1001"), .userID = QStringLiteral("CL001"),
                  .radCode = QStringLiteral("R01")});
         }},
        {"MRIResult.rpt", "MRI View", kResult,
         [](const Stay& s) {
             // Eleven values. CL001 and the admission number, at places 4 and 5, repeat the userID
             // and admNum of the row staged below and must stay equal to them.
             return QVariantList{QStringLiteral("MAGNETIC RESONANCE IMAGING"), s.hospNum, Session.HospAddress, QStringLiteral("CL001"),
                                 s.idNum, QStringLiteral("CL002"), QStringLiteral("VERIFIER"), QStringLiteral("RADIOLOGIST"), QString(),
                                 QStringLiteral("INTERPRETATION"), QStringLiteral("RAD01")};
         },
         {},
         [](Connection& c, const Stay& s) {
             // Unlike the radiology stage call, this one takes no separate user and admission
             // arguments: both travel inside the record, as userID and admNum.
             ResultsData::StageMRIOrWomenCentrePrint(
                 c, false,
                 {.patientName = s.name, .hospNum = s.hospNum, .attendingDoctor = QStringLiteral("DR. CRUZ"),
                  .examName = QStringLiteral("MRI OF THE BRAIN"), .civilStatus = QStringLiteral("MARRIED"), .age = QStringLiteral("54"),
                  .sex = QStringLiteral("MALE"), .admNum = s.idNum, .resultNum = QStringLiteral("CTNUM"), .room = QStringLiteral("301"),
                  .transDate = QStringLiteral("12/01/2026"), .interpretation = QStringLiteral("No acute process."),
                  .resultDoctor = QStringLiteral("DR. BAUTISTA"), .patientAddress = QStringLiteral("MANILA"),
                  .telNum = QStringLiteral("TELNO"), .resultNum2 = QStringLiteral("M1001"), .controlNum = QStringLiteral("C1001"),
                  .userID = QStringLiteral("CL001"), .remarks = QStringLiteral("Remarks"), .radCode = QStringLiteral("R03")});
         }},
        {"EEGReport.Rpt", "neurology View, section A", kResult, [](const Stay& s) { return QVariantList{s.eegFile}; }},
        {"EMG-NCVReport.Rpt", "neurology View, other sections", kResult, [](const Stay& s) { return QVariantList{s.emgFile}; },
         {{"NCVDataReport", [](const Stay& s) { return QVariantList{s.emgFile, s.hospNum}; }},
          {"EMGDataReport", [](const Stay& s) { return QVariantList{s.emgFile, s.hospNum}; }}}},
        {"NHICensusCharging.rpt", "census charging print", Nothing,
         [](const Stay& s) { return QVariantList{s.idNum, s.hospNum, QStringLiteral("1")}; }},
        {"NHICensusCharging_New.rpt", "census format dialog, new form", Nothing,
         [](const Stay& s) { return QVariantList{s.idNum, s.hospNum, QStringLiteral("1")}; }},
    };
    // the census prints ready every subreport with the same three values, the returned items with two
    for (Print& p : list) {
        // The prefix takes in both NHICensusCharging.rpt and NHICensusCharging_New.rpt, and the
        // comparison minds the case. Rows with any other name keep the subreports given in the
        // table.
        if (!QString::fromLatin1(p.file).startsWith(QLatin1String("NHICensusCharging"))) continue;
        // Seven names, kept letter for letter with their odd spelling and numbered endings,
        // because a subreport is addressed by its name.
        for (const char* sub : {"AddtionalSupplies.rpt", "AddtionalSupplies.rpt - 02", "AddtionalSupplies.rpt - 01", "NHICensussUBrEPORT.rpt",
                                "AddtionalSupplies.rpt - 01 - 01", "AddtionalSupplies.rpt - 01 - 02", "AddtionalSupplies.rpt - 01 - 03"})
            p.subreports.append({sub, [](const Stay& s) { return QVariantList{s.idNum, s.hospNum, QStringLiteral("1")}; }});
        // The eighth subreport leaves out the hospital number, so it cannot join the loop above:
        // its second value is "1", where the others have the hospital number.
        p.subreports.append({"SubReturnedItems.rpt", [](const Stay& s) { return QVariantList{s.idNum, QStringLiteral("1")}; }});
    }
    // The list is built anew on each call. Session values inside the functions are read only when
    // a print is rendered, not here.
    return list;
}

// Prints that take no stay: called once.
QList<Print> stationPrints()
{
    // Wraps fixed values in the function type that Print wants and ignores the stay. The values
    // are copied into the function because it outlives this call. Session's name and address are
    // therefore read when the list is built, so stationPrints() must be called after SetUp has
    // filled them.
    const auto none = [](QVariantList v) { return [v](const Stay&) { return v; }; };
    return {
        {"Audit_report.RPT", "the menu's Audit Report", Nothing,
         none({kFrom, kTo, Session.HospName, Session.HospAddress, QStringLiteral("CATH LABORATORY AUDIT REPORT")})},
        {"CLCensus.RPT", "the menu's CathLab Census", Nothing, none({kFrom, kTo})},
        {"MonthlyReport.RPT", "the menu's Monthly Report", Nothing, none({kFrom, kTo})},
        {"Nurse_Station_Income_Detailed.RPT", "income report, detailed", Nothing, none({true, kFrom, kTo, QStringLiteral("CL")})},
        {"Nurse_Station_Income_Summary.RPT", "income report, summary", Nothing, none({true, kFrom, kTo, QStringLiteral("CL")})},
        {"PatientDischargeNoticeStatus.RPT", "discharge notice status", Nothing, none({QStringLiteral("CL")})},
        {"ListProcedures.RPT", "the menu's price list", Nothing, none({QStringLiteral("CL")})},
        {"Diet_List.Rpt", "workspace report label 0", Nothing,
         none({QStringLiteral("CL"), Session.HospName, Session.HospAddress, QStringLiteral("CATH LABORATORY - Diet List")})},
        {"CensusByStation_QZV.rpt", "workspace census", Nothing, none({QStringLiteral("12/11/2026")})},
        {"NurseDischargeReport.rpt", "workspace discharges", Nothing,
         none({QStringLiteral("CATH LABORATORY"), Session.HospName, Session.HospAddress})},
        {"List_Of_Proccess_Request_AllPatient.rpt", "workspace report list, type 3", Nothing,
         none({QStringLiteral("CL"), kFrom, kTo, QStringLiteral("CATH LABORATORY")})},
        {"List_Of_All_PendingRequest_ByAll_Station.Rpt", "workspace pending requests", Nothing, none({QStringLiteral("CL")})},
        {"ConfirmedCathlabScheds.rpt", "schedule print", Nothing,
         none({QStringLiteral("C"), QStringLiteral("CL"), QDateTime(QDate(2026, 12, 11), QTime()), QStringLiteral("1"),
               QDateTime(QDate(2026, 12, 11), QTime())})},
        {"CathlabSchedLogbook.rpt", "schedule logbook", Nothing,
         none({QStringLiteral("A"), QString(), QDateTime(QDate(2026, 11, 1), QTime()), QString(), QDateTime(QDate(2026, 12, 31), QTime())})},
        {"CodedInterpretation.rpt", "interpretation builder print", Nothing, none({QStringLiteral("1")})},
        {"CathLabRequestForm.RPT", "request processing print", Nothing,
         none({Session.HospName, Session.HospAddress, QStringLiteral("DELA CRUZ, ANA"), QStringLiteral("CL0000051"), QStringLiteral("0")})},
    };
}

// Prints whose values come from data the test looks up (a staged result, a saved document), or
// that other tests render with the documents their windows save.
const char* const kRenderedElsewhere[][2] = {
    {"CathLab_Result.RPT", "a verified angiogram: the whole-text test below and tests/procedure_report"},
    {"HeartDiagram.rpt", "takes the drawn picture into its section 6: tests/procedure_report"},
    {"Assessment_Slip_BlankForm.rpt", "an assessment saved by the window: the whole-text test below"},
    {"CathlabSchedDetails.rpt", "twelve cells of a confirmed schedule row and the validated user: tests/registration"},
};

// Signs in and gives the tests two tools: stay() reads the names and numbers of one admission, and
// render() opens one Print for it and checks the text that reached ReportLog. The whole-text tests
// below use only the signed-in session and compare through printedText().
class EveryReportTest : public DbTest {
protected:
    // The base set-up and the sign-in come first, so that a hospital name or address they leave in
    // Session is kept and only a blank one is replaced.
    void SetUp() override
    {
        DbTest::SetUp();
        signIn();
        // Neither value may stay blank: every text contains an empty string, so render's check
        // that the body does not repeat the name or address would fail for each print. The
        // whole-text tests also expect these very words in their first two lines.
        if (Session.HospName.trimmed().isEmpty()) Session.HospName = QStringLiteral("DEMO GENERAL HOSPITAL");
        if (Session.HospAddress.trimmed().isEmpty()) Session.HospAddress = QStringLiteral("1 HOSPITAL ROAD, MANILA");
    }
    // Reads a stay from the in-patient or the out-patient table. The table name is put into the
    // SQL text, since a name cannot be bound as a value, so callers pass constants; the admission
    // number is bound.
    Stay stay(const QString& idNum, const char* stayTable)
    {
        // Fields that find no data stay empty. The caller must check the ones it relies on, as the
        // first test does.
        Stay s;
        s.idNum = idNum;
        const Recordset rs = conn().query(QStringLiteral("SELECT p.HospNum, m.LastName || ', ' || m.FirstName AS Name FROM %1 p "
                                                         "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum WHERE p.IDNum = ?")
                                              .arg(QString::fromLatin1(stayTable)),
                                          {idNum});
        // Trimmed so that a padded key still matches the number as printed.
        s.hospNum = rs.text(QStringLiteral("HospNum")).trimmed();
        s.name = rs.text(QStringLiteral("Name")).trimmed();
        // MIN makes the choice repeatable when a stay has several results. With no result it still
        // returns one row holding null, which toString() turns into an empty string.
        s.heartRequest = conn().scalar(QStringLiteral("SELECT MIN(RequestNum) FROM STATION..tbHSResult WHERE IDNum = ? AND FormType = 'C'"),
                                       {idNum}).toString();
        // Looks up one study by its exam code. The query has no ORDER BY, so it counts on a stay
        // having a single study of each exam; with two, which one comes back would not be fixed.
        const auto neuro = [&](const char* exam) {
            return conn().scalar(QStringLiteral("SELECT FileNumber FROM STATION..tbNurseSectionResult "
                                                "WHERE SectionID = 'NE' AND IDNum = ? AND ExamCode = ?"),
                                 {idNum, QString::fromLatin1(exam)}).toString();
        };
        s.eegFile = neuro("EEG");
        // The code is written without a hyphen in the data, although the report file is named
        // EMG-NCV.
        s.emgFile = neuro("EMGNCV");
        return s;
    }
    // Opens, readies and shows one print; the rendered text, or a failure.
    void render(const Print& p, const Stay& s)
    {
        // Nearly every failure below comes from the same few lines, so the trace tells which file,
        // caller and admission it belongs to.
        SCOPED_TRACE(std::string(p.file) + " (" + p.caller + ") for " + s.idNum.toStdString());
        // Emptied before each print, so that the count of one call below and ReportCallAt(0) speak
        // of this print and not of the one before.
        ReportLog::clear();
        // An exception from the stage, the values or the report becomes a recorded failure of this
        // print, and the loop in the test goes on to the next one.
        try {
            // Must come before ShowReport, which reads the staged row.
            if (p.stage) p.stage(conn(), s);
            ReportJob job{.file = QString::fromLatin1(p.file), .params = p.params(s), .view = ReportView::ModalViewer};
            // Subreports get their values from the same stay as the main report, in the order of
            // the table.
            for (const auto& [name, params] : p.subreports) job.subreports.append({QString::fromLatin1(name), params(s)});
            ShowReport(job);
        } catch (const std::exception& e) {
            // The text of the exception is the failure message. The return skips the checks, which
            // would have no printed text to look at.
            ADD_FAILURE() << e.what();
            return;
        }
        // A failed ASSERT leaves only render(), not the test that called it, so the remaining
        // prints are still tried.
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const QString text = ReportCallAt(0).text;
        EXPECT_FALSE(text.trimmed().isEmpty());
        // Finds a placeholder left in the print: a brace, an optional ? @ # or /, a letter, then
        // word characters or dots, and perhaps a colon with a format. "{?Station}", "{@Total}" and
        // "{Item.Amount:0.00}" all match; "{12}" does not, as a letter must come first.
        static const QRegularExpression unfilled(QStringLiteral(R"(\{[?@#/]?[A-Za-z][\w.]*(:[^}]*)?\})"));
        EXPECT_FALSE(unfilled.match(text).hasMatch()) << unfilled.match(text).captured().toStdString();
        // the page header carries the hospital and the title; the body does not say them again
        const QString title = text.section(QLatin1Char('\n'), 2, 2), body = text.section(QLatin1Char('\n'), 3);
        // The text begins with the hospital's name, its address and the title, one line each. The
        // body is what follows from the fourth line on, so the header's own mention does not count
        // as a repeat.
        EXPECT_FALSE(body.contains(Session.HospAddress)) << text.toStdString();
        EXPECT_FALSE(body.contains(Session.HospName)) << text.toStdString();
        // Compared with whole lines, not with parts of them: a body line that merely includes the
        // title among other words is allowed.
        EXPECT_FALSE(body.split(QLatin1Char('\n')).contains(title)) << text.toStdString();
        // Each bit is checked by itself, and a print marked Nothing skips all three checks. They
        // look at the whole text, header included.
        if (p.shows & Name) EXPECT_TRUE(text.contains(s.name)) << text.toStdString();
        if (p.shows & IdNum) EXPECT_TRUE(text.contains(s.idNum)) << text.toStdString();
        // a hospital number may be part of the admission number ("900005" of "2026900005")
        if (p.shows & HospNum) EXPECT_TRUE(QString(text).remove(s.idNum).contains(s.hospNum)) << text.toStdString();
    }
};


// Renders the tables over two stays, then compares the names it has met with the report folder. A
// new definition put into the folder fails this test until it gets a row in one of the tables.
TEST_F(EveryReportTest, EveryDefinitionRendersOverTheDemoHospitalWithItsCallersValues)
{
    // The two stays come from different tables and have differently formed numbers, so a print
    // that reads only one kind of stay shows up with the other.
    const Stay inPatient = stay(QStringLiteral("2026900005"), "PATIENT_DATA..tbPatient");
    const Stay outPatient = stay(QStringLiteral("900106B"), "PATIENT_DATA..tbOutPatient");
    // Checked before any print, because an empty name is contained in every text and render's
    // check for it would then prove nothing.
    ASSERT_FALSE(inPatient.name.isEmpty());
    ASSERT_FALSE(outPatient.name.isEmpty());
    // The demo data must hold at least one heart, EEG and EMG study, or those prints would be
    // opened with an empty number. Each kind is asked of just one of the two stays.
    ASSERT_FALSE(outPatient.heartRequest.isEmpty());
    ASSERT_FALSE(inPatient.eegFile.isEmpty());
    ASSERT_FALSE(outPatient.emgFile.isEmpty());

    // Names are kept in small letters because the tables and the folder mix .rpt, .Rpt and .RPT.
    QSet<QString> covered;
    for (const Print& p : prints()) {
        covered << QString::fromLatin1(p.file).toLower();
        render(p, inPatient);
        // Rendered for both stays even where the print is marked Nothing; such a print is still
        // checked for unfilled fields and a repeated header.
        render(p, outPatient);
    }
    for (const Print& p : stationPrints()) {
        covered << QString::fromLatin1(p.file).toLower();
        // These values ignore the stay. One is passed only because render() needs it for its
        // trace, so a second stay would repeat the same print.
        render(p, inPatient);
    }
    // the cash credit memo advice of the demo hospital, by its receipt and advice numbers
    const Recordset advice = conn().query(QStringLiteral("SELECT ORNumber, CMAdviseNum FROM BILLING..tbCashCMAdvise ORDER BY LineID"));
    // Without a row there would be no receipt number to open the slip with, so the test stops here
    // instead of printing an empty slip.
    ASSERT_FALSE(advice.isEmpty());
    // Taken from the first row by LineID, and in the order the slip wants them: the receipt
    // number, then the advice number.
    const QVariantList adviceValues{advice.text(QStringLiteral("ORNumber")), advice.text(QStringLiteral("CMAdviseNum"))};
    // The function refers to the local adviceValues, which is sound because render() calls it
    // before returning. The fields not named here take their defaults: no subreports, no stage.
    render({"CashCM_Slip.rpt", "cash credit memo print", Nothing, [&](const Stay&) { return adviceValues; }}, inPatient);
    covered << QStringLiteral("cashcm_slip.rpt");
    // These files are counted as covered without being opened here. The second text of each row is
    // never read by the code; it tells the reader where the print is tested.
    for (const auto& row : kRenderedElsewhere) covered << QString::fromLatin1(row[0]).toLower();

    // every file of the folder is in one of the tables
    const QDir folder(QFileInfo(ReportFilePath(QStringLiteral("CLRegistrationForm.RPT"))).absolutePath());
    // The folder is found through the program's own path lookup for a known file. Every ordinary
    // file in it is checked, so a stray file that is no report fails as well.
    for (const QString& file : folder.entryList(QDir::Files))
        EXPECT_TRUE(covered.contains(file.toLower())) << file.toStdString() << " is opened by no print of this test";
}

// The registration entry keeps the zip code alone and the chief complaint in the stay's history; where
// the master file has no town or province, the form shows the zip code's, and the complaint beside
// the diagnosis.
TEST_F(EveryReportTest, TheRegistrationFormShowsTheTownOfTheZipCodeAndTheChiefComplaint)
{
    // The town is made null and the province an empty string, so both ways of being blank are
    // tried in one address. 900011 is the hospital number of admission 900106B, used throughout
    // this test.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET City = NULL, Province = '', ZipCode = '1100' WHERE HospNum = '900011'"));
    // Clears what the demo data may hold for the stay, so the row inserted next is the only one a
    // complaint can come from.
    conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = '900106B'"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, ChiefComplaint) VALUES ('900106B', 'CHEST PAIN')"));
    struct Case { const char* diagnosis; const char* shown; };
    // With no diagnosis the complaint stands alone; with ANGINA the two are joined as "ANGINA /
    // CHEST PAIN".
    for (const Case& c : {Case{nullptr, "CHEST PAIN"}, Case{"ANGINA", "ANGINA / CHEST PAIN"}}) {
        SCOPED_TRACE(c.shown);
        // A null pointer becomes an empty QVariant, which writes NULL and not an empty text.
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET Diagnosis = ? WHERE IDNum = '900106B'"),
                       {c.diagnosis ? QVariant(QString::fromLatin1(c.diagnosis)) : QVariant()});
        // Both turns print the same form, so the first turn's call has to go, or the second would
        // find two.
        ReportLog::clear();
        ShowReport({.file = QStringLiteral("CLRegistrationForm.RPT"), .params = {QStringLiteral("900106B")},
                    .view = ReportView::ModalViewer, .caption = QStringLiteral("Print Registration Form")});
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const QString text = ReportCallAt(0).text;
        // One string takes in the street, the zip code's town and province, and the code itself,
        // so a missing part or a stray comma between them fails.
        EXPECT_TRUE(text.contains(QStringLiteral("80 RIZAL ST. POBLACION, QUEZON CITY, METRO MANILA 1100"))) << text.toStdString();
        // Tied to the heading by the line break: the value must begin directly below it. In the
        // case without a diagnosis this also rules out a leading " / ".
        EXPECT_TRUE(text.contains(QStringLiteral("ADMITTING DIAGNOSIS / CHIEF COMPLAINT\n") + QLatin1String(c.shown))) << text.toStdString();
    }
}

// ---- whole texts of the key prints ----

} // namespace

#include "assessment/AssessmentSlip.h"
#include "charging/ChargeSlipPrint.h"

namespace {

// The print's text without its footer (the printing time and page count).
QString printedText()
{
    // Returns a text instead of failing, so that the caller's comparison shows what happened. It
    // also keeps LastReportCall() from being asked for a call when there is none.
    if (ReportLog::calls().isEmpty()) return QStringLiteral("<nothing printed>");
    const ReportCall& call = LastReportCall();
    // A refused report gives its error as the text, which then stands in the failure message next
    // to the expected print.
    if (!call.error.isEmpty()) return call.error;
    QStringList lines = call.text.split(QLatin1Char('\n'));
    // Drops a line that starts with "Printed " or holds something like "Page 1 of 2" anywhere. A
    // body line beginning with "Printed " would be dropped too.
    static const QRegularExpression footer(QStringLiteral(R"(^Printed |Page \d+ of \d+)"));
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& l) { return footer.match(l).hasMatch(); }), lines.end());
    // Trimming takes away blank lines at both ends, such as those left above the footer. Blank
    // lines inside the print stay and are part of the expected texts.
    return lines.join(QLatin1Char('\n')).trimmed();
}

// The largest line the slip's columns hold everywhere, and a half cent, print as kept.
TEST_F(EveryReportTest, TheChargeSlipReadsWhole)
{
    // The lines are saved under this number and the slip is opened with it, which is how the print
    // finds its items.
    const QString slip = QStringLiteral("C000777");
    // Each line is code, amount, quantity, department, description. The amount is for the whole
    // line: 9,999,999,999 pieces at 3,200 make 31,999,999,996,800. The numbers are passed as text,
    // because a binary double holds 2.675 as slightly less and would round it to 2.67, not 2.68.
    for (const QVariantList& line : {QVariantList{"HS001", "450", "1", "HS", "ECG 12 LEADS"},
                                     QVariantList{"MED0201", "31999999996800", "9999999999", "PH", "HEPARIN 5000IU/ML VIAL"},
                                     QVariantList{"MED0202", "2.675", "1", "PH", "GAUZE"}})
        conn().call(QStringLiteral("STATION..sp_CL_SaveChargePrint"), line + QVariantList{slip});
    // By position: name, hospital number, age and sex, account, room, admission number, doctor.
    // The expected slip prints the admission number before the account and the room, so the two
    // orders must not be confused.
    const ChargeSlipHeader h{QStringLiteral("LACSON, VIRGILIO NAVARRO"), QStringLiteral("900011"), QStringLiteral("61 / M"),
                             QStringLiteral("PERSONAL"), QStringLiteral("ER/OPD"), QStringLiteral("900106B"), QStringLiteral("DR. CRUZ")};
    ShowChargeSlip(false, ChargeSlipValues(h, slip, QStringLiteral("12/01/2026 09:00:00 AM"), QStringLiteral("DELA CRUZ, ANA"),
                                           QStringLiteral("ORIGINAL COPY")),
                   QStringLiteral("Print ChargeSlip"));
    // The total is added from the kept amounts and rounded once: 450 + 31,999,999,996,800 + 2.675
    // = 31,999,999,997,252.675, printed as .68. The one name passed in appears above both "Entered
    // by" and "Released by", while "Received by" has none.
    EXPECT_EQ(printedText().toStdString(), R"(DEMO GENERAL HOSPITAL
1 HOSPITAL ROAD, MANILA
CHARGE SLIP


CATH LABORATORY
ORIGINAL COPY
Charge Slip No. C000777
12/01/2026 09:00:00 AM

Patient
LACSON, VIRGILIO NAVARRO
Hospital No.
900011
Age / Sex
61 / M
Admission No.
900106B
Account
PERSONAL
Room
ER/OPD
Attending Dr.
DR. CRUZ

Dept.
Item Code
Description
Qty
Amount
HS
HS001
ECG 12 LEADS
1.00
450.00
PH
MED0201
HEPARIN 5000IU/ML VIAL
9,999,999,999.00
31,999,999,996,800.00
PH
MED0202
GAUZE
1.00
2.68
TOTAL
31,999,999,997,252.68

DELA CRUZ, ANA
______________________________
Entered by
DELA CRUZ, ANA
______________________________
Released by
______________________________
Received by)");
}

// Saves nothing itself: the items printed for assessment CL1998 must already be in the demo data,
// so a change to them there changes this expected text.
TEST_F(EveryReportTest, TheAssessmentSlipReadsWhole)
{
    // Age and sex are separate values here and are joined as "47 / F" by the slip; the charge
    // slip's header takes them already joined. No account is passed, yet the print shows PERSONAL.
    const AssessmentSlipHeader h{QStringLiteral("SALAZAR, ANA FLORES"), QStringLiteral("100038"), QStringLiteral("47"), QStringLiteral("F"),
                                 QStringLiteral("ER/OPD"), QStringLiteral("2026000001"), QStringLiteral("DR. CRUZ")};
    // The user's code and name are passed apart and come out together as "(CL001) DELA CRUZ, ANA"
    // above "Assessed by".
    ShowAssessmentSlip(conn(), h, QStringLiteral("CL1998"), QStringLiteral("12/01/2026 09:00:00 AM"), QStringLiteral("CL001"),
                       QStringLiteral("DELA CRUZ, ANA"), QStringLiteral("ORIGINAL COPY"), QString(), QStringLiteral("Assessment Slip"));
    // Shows that amounts are line totals: 250 units of oxygen stand at 375.00, and 450.00 + 375.00
    // gives the 825.00 to pay.
    EXPECT_EQ(printedText().toStdString(), R"(DEMO GENERAL HOSPITAL
1 HOSPITAL ROAD, MANILA
ASSESSMENT SLIP


CATH LABORATORY - ASSESSMENT
ORIGINAL COPY
Assessment No. CL1998
12/01/2026 09:00:00 AM

Patient
SALAZAR, ANA FLORES
Hospital No.
100038
Age / Sex
47 / F
Admission No.
2026000001
Account
PERSONAL
Room
ER/OPD
Attending Dr.
DR. CRUZ

Dept.
Item Code
Description
Qty
Amount
HS
HS001
ECG 12 LEADS
1.00
450.00
OX
OX001
OXYGEN PER 100 PSI
250.00
375.00
TOTAL TO PAY
825.00


(CL001) DELA CRUZ, ANA
______________________________
Assessed by
______________________________
Cashier
______________________________
Received by)");
}

// Only ten values are passed. The hospital and admission numbers, the times, the staff and the
// findings in the expected text are not among them, so the report has to read them by the
// transaction number.
TEST_F(EveryReportTest, TheAngiogramResultReadsWhole)
{
    // By position: transaction number, name, birth date, age, sex, height, weight, body surface,
    // procedure, race. Height and weight carry their units already, while the print adds m² to the
    // 1.6.
    ShowReport({.file = QStringLiteral("CathLab_Result.RPT"),
                .params = {QStringLiteral("CL0000051"), QStringLiteral("UY, LOURDES LOPEZ"), QStringLiteral("05/14/1961"), QStringLiteral("65"),
                           QStringLiteral("F"), QStringLiteral("5ft. 2in."), QStringLiteral("58 kgs."), QStringLiteral("1.6"),
                           QStringLiteral("CORONARY ANGIOGRAPHY"), QStringLiteral("ASIAN")},
                .view = ReportView::ModalViewer, .caption = QStringLiteral("Result")});
    // Two expected lines end in a space, "Case No.: " and the one of the Physio RN. An editor that
    // strips trailing spaces would break this comparison, as would closing up the " ," in the
    // staff names.
    EXPECT_EQ(printedText().toStdString(), R"(DEMO GENERAL HOSPITAL
1 HOSPITAL ROAD, MANILA
CORONARY ANGIOGRAM RESULT


Patient: UY, LOURDES LOPEZ
Hospital #: 100002
Admission #: 2026000003
Birth date: 05/14/1961
Age: 65
Sex: F
Height: 5ft. 2in.
Weight: 58 kgs.
BSA: 1.6 m²
Race: ASIAN
Trans. No.: CL0000051
Case No.: 


Procedure: CORONARY ANGIOGRAPHY
Date performed: 12/04/2026
Time started: 09:15 AM
Time ended: 10:05 AM
Out of CCL: 10:40 AM
Cathlab room: CATHLAB 1
Result date: 12/04/2026
Referring MD: MAGSAYSAY, ELENA
Interventionist: VILLAREAL, ANTONIO
Anesthesiologist: LACSON, TERESITA
Radtech: GALANG ,NESTOR REYES
Scrub RN: MARASIGAN ,JOEL PADILLA
Circulator RN: CRUZ ,BEATRIZ SALAS
Physio RN: CRUZADO ,LEAH 
RVS: 93452 


LEFT MAIN: Normal.
LAD: 70% proximal stenosis.
RCA: Dominant, no significant disease.
IMPRESSION
Single vessel coronary artery disease.
Verified by: DELA CRUZ, ANA on 12/04/2026 12:00 PM)");
}

// Another program's second row of every catalogue code, patient and admission the prints name (each
// key respelled in small letters and padded, the rest as the first row has it; the rules of one row
// per key lost): the prints of the bill, the census and the requests show each line once and add up
// as before, the names of the keys two rows hold marked with their count.
TEST_F(EveryReportTest, ThePrintsCountALineOnceWhateverRowsItsMasterHolds)
{
    // One stay is enough here: the test compares each print with itself before and after the extra
    // rows.
    const Stay inPatient = stay(QStringLiteral("2026900005"), "PATIENT_DATA..tbPatient");
    // Spelled exactly as in the tables, since the lookup below minds the case.
    const QStringList files{QStringLiteral("Audit_report.RPT"), QStringLiteral("MonthlyReport.RPT"),
                            QStringLiteral("Nurse_Station_Income_Detailed.RPT"), QStringLiteral("Nurse_Station_Income_Summary.RPT"),
                            QStringLiteral("Posted Medicines.RPT"), QStringLiteral("Posted Supplies.RPT"), QStringLiteral("Patient_Ledger.RPT"),
                            QStringLiteral("NHICensusCharging.rpt"), QStringLiteral("NHICensusCharging_New.rpt"),
                            QStringLiteral("CLCensus.RPT"), QStringLiteral("Clinical_Summary.RPT"), QStringLiteral("List_of_RequestOrders.Rpt"),
                            QStringLiteral("CensusByStation_QZV.rpt"), QStringLiteral("Diet_List.Rpt"), QStringLiteral("NurseDischargeReport.rpt"),
                            QStringLiteral("PatientDischargeNoticeStatus.RPT"), QStringLiteral("ConfirmedCathlabScheds.rpt"),
                            QStringLiteral("CathlabSchedLogbook.rpt"), QStringLiteral("List_Of_All_PendingRequest_ByAll_Station.Rpt"),
                            QStringLiteral("CLRegistrationForm.RPT"), QStringLiteral("ResultECG.rpt")};
    QList<Print> billPrints;
    // Keeps the order of the tables, not that of the names above; later steps pair texts and
    // prints by this order.
    for (const Print& p : prints() + stationPrints())
        if (files.contains(QString::fromLatin1(p.file))) billPrints << p;
    // Catches a name misspelled above, which would otherwise just drop out of the test, and a file
    // that stands in the tables twice.
    ASSERT_EQ(billPrints.size(), files.size());
    // Prints the chosen definitions and returns their texts in the order of billPrints. It does
    // not run stage, so a print that needs staged rows cannot simply be added to the names above.
    const auto printed = [&] {
        QStringList texts;
        for (const Print& p : billPrints) {
            // Leaves this print's call as the only one, so that a report which logs nothing gives
            // "<nothing printed>" and not the text of the print before.
            ReportLog::clear();
            ReportJob job{.file = QString::fromLatin1(p.file), .params = p.params(inPatient), .view = ReportView::ModalViewer};
            for (const auto& [name, params] : p.subreports) job.subreports.append({QString::fromLatin1(name), params(inPatient)});
            ShowReport(job);
            // printedText() leaves out the printing time, which would differ between the two runs.
            // The file name in front shows in a failed comparison which print it was.
            texts << QString::fromLatin1(p.file) + QLatin1Char('\n') + printedText();
        }
        return texts;
    };
    // Has to be taken before the second rows are written, since it is the measure for everything
    // after.
    const QStringList before = printed();

    // Index to drop, table, key column, and the other columns the second row copies. Columns not
    // listed get their defaults in that row, so a print that reads one more column of these tables
    // may need it added here.
    const struct { const char *schema, *index, *table, *key, *rest; } twins[] = {
        {"build_file", "ux_TBCOOTHERREVENUE_OneRow", "BUILD_FILE..TBCOOTHERREVENUE", "OtherRevenueID", "OtherSectionID, OtherRevenue, Status"},
        {"build_file", "ux_tbCoAdmPackage_OneRow", "BUILD_FILE..tbCoAdmPackage", "PackageID", "Package, CLActive"},
        {"inventory", "ux_TBINVMASTER_OneRow", "INVENTORY..TBINVMASTER", "ItemID", "ItemName, UnitOfMeasure"},
        {"patient_data", "ux_tbMaster_OneRow", "PATIENT_DATA..tbMaster", "HospNum", "LastName, FirstName, MiddleName"},
        {"patient_data", "ux_tbPatient_OneRow", "PATIENT_DATA..tbPatient", "IDNum", "HospNum, AdmDate, RoomID"},
        {"patient_data", "ux_TBOUTPATIENT_OneRow", "PATIENT_DATA..TBOUTPATIENT", "IDNum", "HospNum, AdmDate"},
        {"build_file", "ux_tbCoRevenueCode_OneRow", "BUILD_FILE..tbCoRevenueCode", "RevenueID", "ItemName, LocationID"},
        {"build_file", "ux_tbCoLabExam_OneRow", "BUILD_FILE..tbCoLabExam", "LabExamID", "LabExam"},
        {"build_file", "ux_tbCoRoom_OneRow", "BUILD_FILE..tbCoRoom", "RoomID", "StationID, RoomClass"},
    };
    for (const auto& t : twins) {
        // The unique rule has to go first, or the insert below would be refused as a second row
        // for the same key.
        LoseOneRowRule(conn(), QString::fromLatin1(t.schema), QString::fromLatin1(t.index));
        // Gives every row of the table a twin, not just those the prints use. A key 'HS001'
        // becomes 'hs001 '; one of digits such as '900005' changes only by the space. The three
        // names are put in by one arg() call, so text already inserted is not searched again for
        // %2 or %3.
        conn().execute(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT LOWER(%2) || ' ', %3 FROM %1")
                           .arg(QString::fromLatin1(t.table), QString::fromLatin1(t.key), QString::fromLatin1(t.rest)));
    }
    const QStringList after = printed();
    // The loop below indexes both lists with one counter, so their lengths must agree before it
    // starts.
    ASSERT_EQ(after.size(), before.size());
    // Removes just the mark and the space before it: "ECG 12 LEADS (2 rows)" becomes "ECG 12
    // LEADS". Any other count, such as "(4 rows)", stays in the text and fails the comparison.
    static const QRegularExpression mark(QStringLiteral(" \\(2 rows\\)"));
    for (qsizetype i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(billPrints[i].file);
        // With the marks gone the texts must be equal to the letter, so a line shown twice or a
        // total counted twice fails. A copy is edited because remove() changes its string and the
        // marks are still needed below.
        EXPECT_EQ(QString(after[i]).remove(mark).toStdString(), before[i].toStdString());
    }
    // Guards against an empty success: if the second rows never reached the prints, the texts
    // would be equal as well, but without a single mark.
    EXPECT_TRUE(after.join(QLatin1Char('\n')).contains(mark)) << "no name marked";
}

} // namespace
