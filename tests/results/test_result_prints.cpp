/*
 * Presses the View buttons of the results page and inspects the report calls that come out, along
 * with the rows staged in the database for them. The usual path is show for a stay, a load method,
 * clickRow, a click on View, then a look at ReportLog; clearing the log before a further print
 * keeps its counts and positions to that print. The tests also pin when View switches off, when it
 * stays on, and what a failed read or write leaves behind. The mapping from heart form type to
 * reports is checked directly, without a page.
 */
#include "support/ListItems.h"
#include "ResultsFixture.h"

#include "components/login/clsCurrentuser.h"
#include "results/ResultsData.h"
#include "shared/reports/modReports.h"
#include "support/TableOutOfReach.h"

#include <QFile>

#include <QLabel>

class ResultPrints : public ResultsTest {
protected:
    // Gives a reference, not a copy. The tests finish reading it before they clear the log, and
    // copy out the parameters they need after a clear.
    const ReportCall& lastCall() { return LastReportCall(); }
};

TEST(HeartForms, EachFormTypePrintsItsReportsInOrder)
{
    using P = ResultsData::HeartReport::Params;
    // The field first is the parameter kind of the first report only; for a type without reports
    // it is a filler that is not compared.
    struct Case { const char* type; QStringList files; QStringList captions; P first; };
    // Types may share reports: C and F print the same two, H and M the same one. The types at the
    // end expect an empty list, among them a lower-case a, an empty type and the two-letter AB, so
    // neither a change of case nor a first letter alone may match.
    const Case cases[] = {
        {"A", {"Exam_2DEcho_Adult.rpt"}, {"Echocardiographic Report"}, P::Echo},
        {"B", {"AbdominalAorta2.rpt"}, {"Abdominal Aorta Examination"}, P::RequestNumber},
        {"C", {"Carotid.rpt", "Carotid2.rpt"}, {"Carotid Examination", "Carotid Examination"}, P::RequestNumber},
        {"D", {"ArterialLower.rpt", "ArterialLower2.rpt"}, {"Arterial Lower Evaluation", "Arterial Duplex Scan"}, P::RequestNumber},
        {"E", {"ArterialUpper.rpt", "ArterialUpper2.rpt"}, {"Arterial Evaluation", "Arterial Duplex Scan"}, P::RequestNumber},
        {"F", {"Carotid.rpt", "Carotid2.rpt"}, {"Carotid Examination", "Carotid Examination"}, P::RequestNumber},
        {"G", {"RenalArtery.rpt"}, {"Renal Artery Duplex Scan"}, P::RequestNumber},
        {"H", {"Transcranial.rpt"}, {"Transcranial Ultrasonography"}, P::RequestNumber},
        {"I", {"ResultECG.rpt"}, {"ECG Examination"}, P::RequestNumber},
        {"J", {"Exam_Hemodynamic.rpt"}, {"Hemodynamic Cardiovascular Laboratory"}, P::Hemodynamic},
        {"K", {"VenousUpper.rpt"}, {"Venous Upper Examination"}, P::RequestNumber},
        {"L", {"VenousLower.rpt"}, {"VenousLower"}, P::RequestNumber},
        {"M", {"Transcranial.rpt"}, {"Transcranial Ultrasonography"}, P::RequestNumber},
        {"N", {}, {}, P::RequestNumber}, {"T", {}, {}, P::RequestNumber}, {"Z", {}, {}, P::RequestNumber},
        {"a", {}, {}, P::RequestNumber}, {"", {}, {}, P::RequestNumber}, {"AB", {}, {}, P::RequestNumber}};
    for (const Case& c : cases) {
        const auto reports = ResultsData::HeartFormReports(QString::fromLatin1(c.type));
        QStringList files, captions;
        for (const auto& r : reports) files << r.file, captions << r.caption;
        EXPECT_EQ(files, c.files) << c.type;
        EXPECT_EQ(captions, c.captions) << c.type;
        // first needs a non-empty list, hence the guard; that the list is empty when it should be
        // is already settled by the file comparison.
        if (!reports.isEmpty()) EXPECT_EQ(reports.first().params, c.first) << c.type;
        // A misspelled file name would pass the comparisons above if the table repeated it, so
        // each file is also looked up on disk.
        for (const auto& r : reports) EXPECT_TRUE(QFile::exists(ReportFilePath(r.file))) << r.file.toStdString();
    }
}

TEST_F(ResultPrints, XrayViewStagesTheUsersRowAndPrintsTheSectionReport)
{
    // The blanks around the sex and the hospital number show two treatments: the report parameter
    // comes out trimmed as H-1, while the staged Sex keeps " m " as it was given.
    show(stay(0), QStringLiteral(" m "));
    patient.HospNum = QStringLiteral(" H-1 ");
    patient.Address = QStringLiteral("12 RIZAL ST., MALOLOS");
    Selection.SelectedHospNum = QStringLiteral("NOBODY"); // a list's later selection is not the page's patient
    const QString user = Session.CurrentUser->EmployeeCode();
    // Rows of another user and of another admission are not touched; the user's earlier row is replaced.
    conn().execute("INSERT INTO RADIOLOGY..tbRadioResult (UserID, AdmNum, PatientName) VALUES (?, ?, 'EARLIER'), ('XX9', ?, 'OTHER'), (?, 'OTHER-ADM', 'KEEP')",
                   {user, stay(0), stay(0), user});
    page->LoadXrayResults();
    clickRow(page->mshflexXray, 1);
    page->cmdResultX[2]->click();
    // On failure the text of the last message shown is printed, which can tell why no report came.
    ASSERT_EQ(ReportLog::calls().size(), 1) << UiScript::lastText().toStdString();
    const ReportCall& call = lastCall();
    EXPECT_EQ(call.fileName(), "RadioResult.Rpt");
    // The last two parameters, user and admission, are the pair by which the staged row is found
    // in the queries below.
    EXPECT_EQ(call.params, (QVariantList{"X-RAY SECTION", "H-1", Session.HospAddress.trimmed(), user, stay(0)}));
    EXPECT_EQ(call.caption, "Xray Result");
    EXPECT_EQ(call.shown, ReportShown::Viewer);
    EXPECT_TRUE(call.text.contains("The lungs are clear.")) << call.text.toStdString(); // the RTF's text, not its codes
    EXPECT_FALSE(call.text.contains("rtf1"));
    // A successful print switches View off; the row has to be clicked again before the next print,
    // as is done further down.
    EXPECT_FALSE(page->cmdResultX[2]->isEnabled());
    // The EARLIER row had the same user and admission. Had it not been replaced, the count would
    // be 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?", {user, stay(0)}), 1);
    // Each of these rows shares only one half of the key, OTHER the admission and KEEP the user,
    // so both must survive.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE PatientName IN ('OTHER', 'KEEP')"), 2);
    const Recordset row = conn().query("SELECT Sex, ExamName, RadCode, ResultDoctor, PatientAddress FROM RADIOLOGY..tbRadioResult "
                                       "WHERE UserID = ? AND AdmNum = ?", {user, stay(0)});
    EXPECT_EQ(row.text("Sex"), " m ");
    EXPECT_EQ(row.text("PatientAddress"), "12 RIZAL ST., MALOLOS");
    EXPECT_EQ(row.text("ExamName"), "CHEST PA");
    // The staged name has no blank before the comma, unlike the label on the page, and ends in a
    // blank because the middle name is empty.
    EXPECT_EQ(row.text("ResultDoctor"), "VILLANUEVA, CARMELA ");

    // A result without radiologist, code or remarks prints with them empty.
    ReportLog::clear();
    clickRow(page->mshflexXray, 2);
    page->cmdResultX[2]->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_TRUE(lastCall().error.isEmpty());
}

TEST_F(ResultPrints, MriAndWomenCentrePrintElevenParametersAndTheSexWord)
{
    struct Case { const char* sex; const char* word; };
    // Blanks and letter case do not matter: " m " gives Male and "f" gives Female. Anything else,
    // such as X, gives an empty word and no error.
    const Case cases[] = {{"M", "Male"}, {" m ", "Male"}, {"F", "Female"}, {"f", "Female"}, {"", ""}, {"X", ""}};
    const QString user = Session.CurrentUser->EmployeeCode();
    // The six rounds use the same user and admission, so each print has to replace the row staged
    // by the round before; the count of 1 after the loop confirms it.
    for (const Case& c : cases) {
        show(stay(0), QString::fromLatin1(c.sex));
        page->LoadMRIResults();
        clickRow(page->MSHFlexMRI, 1);
        ReportLog::clear();
        page->cmdMRIResult[2]->click();
        ASSERT_EQ(ReportLog::calls().size(), 1);
        EXPECT_EQ(conn().query("SELECT Sex FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?", {user, stay(0)}).text("Sex"),
                  c.word) << c.sex;
    }
    // The log was cleared in each round, so this is the call of the last one.
    const ReportCall& mri = lastCall();
    EXPECT_EQ(mri.fileName(), "MRIResult.rpt");
    EXPECT_EQ(mri.caption, "MRI Result");
    // Stops the test before the indexes below could run past the end of a shorter list.
    ASSERT_EQ(mri.params.size(), 11);
    EXPECT_EQ(mri.params[0], "MAGNETIC RESONANCE IMAGING");
    EXPECT_EQ(mri.params[5], "MR01");
    // mid(6, 4) takes parameters 6 to 9; the empty one is number 8.
    EXPECT_EQ(mri.params.mid(6, 4), (QVariantList{"VERIFIER", "RADIOLOGIST", "", "INTERPRETATION"}));
    EXPECT_EQ(mri.params[10], "R01");
    EXPECT_EQ(count("SELECT COUNT(*) FROM RADIOLOGY..tbRadioResult WHERE UserID = ? AND AdmNum = ?", {user, stay(0)}), 1);

    // The second stay's centre-for-women result has no encoder: it prints with an empty one.
    show(stay(1));
    page->LoadWomenCentreResults();
    clickRow(page->mshWCResults, 1);
    ReportLog::clear();
    page->cmdResultWC[1]->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(lastCall().fileName(), "RadioResult.rpt");
    EXPECT_EQ(lastCall().caption, "Center for Women Result");
    EXPECT_EQ(lastCall().params[0], "CENTER FOR WOMEN");
    // This is the encoder's place, which held MR01 in the MRI call.
    EXPECT_EQ(lastCall().params[5], "");
    EXPECT_FALSE(page->cmdResultWC[1]->isEnabled());
}

TEST_F(ResultPrints, ANumberWithoutResultPrintsNothingAndAFailureKeepsView)
{
    show(stay(0));
    page->LoadCTResults();
    clickRow(page->mshflexCT, 1);
    // Runs after the click, so the page still goes by the number it showed while the result has
    // moved to another. View then finds nothing: no report and no message, and it switches off.
    conn().execute("UPDATE RADIOLOGY..tbCTResult SET RequestNum = 'MOVED'");
    page->cmdCtexit[2]->click();
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_FALSE(page->cmdCtexit[2]->isEnabled());

    page->LoadXrayResults();
    clickRow(page->mshflexXray, 1);
    {
        // The inner block limits the outage to the click on View; the list was loaded and the row
        // clicked while the table could still be reached.
        TableOutOfReach gone(conn(), QStringLiteral("RADIOLOGY..tbRadioResult"));
        page->cmdResultX[2]->click();
    }
    EXPECT_EQ(LastShown().title, "Notification");
    // Unlike a number without result, a failure leaves View on, so the user can press it again
    // without another click on the row.
    EXPECT_TRUE(page->cmdResultX[2]->isEnabled());
    EXPECT_TRUE(ReportLog::calls().isEmpty());
}

TEST_F(ResultPrints, NeurologyViewPrintsByTheSectionCode)
{
    show(stay(0));
    page->LoadNeurologyResults();
    clickRow(page->mshflexNeuro, 1);
    page->cmdNeuro[1]->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(lastCall().fileName(), "EEGReport.Rpt");
    // Column 7 of the clicked row is the report's only parameter; the second report below passes
    // the same column to its subreports.
    EXPECT_EQ(lastCall().params, QVariantList{page->mshflexNeuro->TextMatrix(1, 7)});
    EXPECT_EQ(lastCall().caption, "Neurology Results Viewing");
    EXPECT_TRUE(lastCall().text.contains("9-10 Hz ALPHA"));

    clickRow(page->mshflexNeuro, 2);
    page->cmdNeuro[1]->click();
    // The log is not cleared in between, so it holds the EEG call and then the EMG one.
    ASSERT_EQ(ReportLog::calls().size(), 2);
    const ReportCall& emg = lastCall();
    EXPECT_EQ(emg.fileName(), "EMG-NCVReport.Rpt");
    const QString file = page->mshflexNeuro->TextMatrix(2, 7);
    // The parameters are checked on each subreport by itself: both need the file number and the
    // hospital number.
    ASSERT_EQ(emg.subreports.size(), 2);
    EXPECT_EQ(emg.subreports[0].name, "NCVDataReport");
    EXPECT_EQ(emg.subreports[0].params, (QVariantList{file, patient.HospNum}));
    EXPECT_EQ(emg.subreports[1].name, "EMGDataReport");
    EXPECT_EQ(emg.subreports[1].params, (QVariantList{file, patient.HospNum}));
    EXPECT_TRUE(page->cmdNeuro[1]->isEnabled()); // each further click opens one more viewer
}

TEST_F(ResultPrints, HeartViewPrintsTheFormAndThePackage)
{
    show(stay(0));
    page->Get_HeartResults();
    // Finds a row by its exam name in column 2, so the test does not rest on the order of the
    // list. It starts at 1 to skip the header and gives -1 when the exam is not listed.
    auto rowOf = [&](const QString& exam) {
        for (int r = 1; r < page->mshflexHeart->Rows(); ++r)
            if (page->mshflexHeart->TextMatrix(r, 2) == exam) return r;
        return -1;
    };
    // Carotid: two reports, the request number alone.
    clickRow(page->mshflexHeart, rowOf("CAROTID DUPLEX SCAN"));
    const QString carotid = page->mshflexHeart->TextMatrix(rowOf("CAROTID DUPLEX SCAN"), 1);
    page->cmdExitResultE[2]->click();
    ASSERT_EQ(ReportLog::calls().size(), 2);
    EXPECT_EQ(ReportCallAt(0).fileName(), "Carotid.rpt");
    EXPECT_EQ(ReportCallAt(1).fileName(), "Carotid2.rpt");
    EXPECT_EQ(ReportCallAt(1).params, QVariantList{carotid});
    EXPECT_FALSE(page->cmdExitResultE[2]->isEnabled());

    // A form type with a trailing blank is the same form.
    ReportLog::clear();
    const int hemo = rowOf("HEMODYNAMIC STUDY");
    // Column 5 is the form type. With the blank added, the row must still print the one
    // hemodynamic report with its four parameters: request number, patient and two doctors.
    page->mshflexHeart->setTextMatrix(hemo, 5, "J ");
    clickRow(page->mshflexHeart, hemo);
    page->cmdExitResultE[2]->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(lastCall().params, (QVariantList{page->mshflexHeart->TextMatrix(hemo, 1), patient.PatientName, "VILLAREAL, ANTONIO CRUZ",
                                               "QUIMPO, RAFAEL LIM"}));

    // The echo list is one list on both roads.
    ReportLog::clear();
    clickRow(page->mshflexHeart, rowOf("2D ECHOCARDIOGRAPHY (ADULT)"));
    page->cmdExitResultE[2]->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    // A copy, because the log is cleared before the package prints and the two lists are compared
    // afterwards.
    const QVariantList single = lastCall().params;
    ASSERT_EQ(single.size(), 15);

    ReportLog::clear();
    clickRow(page->mshflexHeart, rowOf("CARDIAC PACKAGE (ECHO + CAROTID)"));
    page->cmdExitResultE[2]->click();
    // One echo report plus the two carotid reports make three calls for a single click.
    ASSERT_EQ(ReportLog::calls().size(), 3);
    EXPECT_EQ(ReportCallAt(0).fileName(), "Exam_2DEcho_Adult.rpt");
    const QVariantList package = ReportCallAt(0).params;
    ASSERT_EQ(package.size(), 15);
    // Only the places that must agree between the two exams are compared. Places 1 and 14 are
    // checked on their own below; 7 to 10 and 13 are left out.
    for (int i : {0, 2, 3, 4, 5, 6, 11, 12}) EXPECT_EQ(package[i], single[i]) << i;
    EXPECT_NE(package[1], single[1]); // each exam's own request number
    // Within the package's echo report the request number stands twice, at places 1 and 14, and
    // both must be the same exam's.
    EXPECT_EQ(package[1], package[14]);
    EXPECT_TRUE(ReportCallAt(0).text.contains("Concentric LVH"));
    EXPECT_EQ(ReportCallAt(1).fileName(), "Carotid.rpt");
    EXPECT_EQ(ReportCallAt(2).fileName(), "Carotid2.rpt");
    EXPECT_FALSE(page->cmdExitResultE[2]->isEnabled());

    // Refresh leaves View off.
    clickRow(page->mshflexHeart, 1);
    page->cmdExitResultE[1]->click();
    EXPECT_FALSE(page->cmdExitResultE[2]->isEnabled());
}

TEST_F(ResultPrints, HeartDoubleClickSendsTheEcgReport)
{
    show(stay(0));
    page->Get_HeartResults();
    int ecg = -1, other = -1;
    for (int r = 1; r < page->mshflexHeart->Rows(); ++r) {
        // Column 8 tells what a double-click sends: E marks an ECG row, and an empty cell a row
        // that sends nothing.
        if (page->mshflexHeart->TextMatrix(r, 8) == "E") ecg = r;
        else if (page->mshflexHeart->TextMatrix(r, 8).isEmpty()) other = r;
    }
    ASSERT_GT(ecg, 0);
    clickRow(page->mshflexHeart, other);
    // The signal is emitted directly, so the test needs no mouse position; the click before it
    // selects the row, as the first half of a real double-click would.
    Q_EMIT page->mshflexHeart->cellDoubleClicked(other, 1);
    // Checked before the ECG row is used, while a count of 0 can still show that the other row
    // wrote nothing.
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseECGReport"), 0);
    clickRow(page->mshflexHeart, ecg);
    Q_EMIT page->mshflexHeart->cellDoubleClicked(ecg, 1);
    const Recordset rs = conn().query("SELECT Rhythm, PatientName, IDNum, Cardiologist, BP FROM STATION..tbNurseECGReport");
    ASSERT_EQ(rs.recordCount(), 1);
    // The comparison is exact: rhythm and blood pressure are stored with a trailing blank.
    EXPECT_EQ(rs.text("Rhythm"), "SINUS RHYTHM ");
    EXPECT_EQ(rs.text("BP"), "130/80 ");
    EXPECT_EQ(rs.text("PatientName"), patient.PatientName);
    EXPECT_EQ(rs.text("Cardiologist"), "QUIMPO, RAFAEL LIM");
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// Each double-click of an ECG or a pulmonary row sends its report once: a second double-click of
// the same row writes no second, identical report row.
TEST_F(ResultPrints, ASecondDoubleClickOfAHeartRowWritesNoSecondReport)
{
    show(stay(0));
    page->Get_HeartResults();
    const struct {
        const char* code;
        const char* table;
    } cases[] = {{"E", "STATION..tbNurseECGReport"}, {"R", "STATION..tbNursePulmoReport"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        int row = -1;
        for (int r = 1; r < page->mshflexHeart->Rows(); ++r)
            if (page->mshflexHeart->TextMatrix(r, 8) == QLatin1String(c.code)) row = r;
        // Row stays -1 if the code is missing, and row 0 is the header, so only a value above 0 is
        // a result.
        ASSERT_GT(row, 0);
        // A table name cannot be bound as a parameter, so it is put into the text; it comes from
        // the fixed list above.
        const QString rows = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table));
        // Counting after both rounds covers two faults: a first double-click that writes nothing
        // gives 0, a repeated write gives 2.
        for (int click = 0; click < 2; ++click) {
            clickRow(page->mshflexHeart, row);
            Q_EMIT page->mshflexHeart->cellDoubleClicked(row, 1);
        }
        EXPECT_EQ(count(rows), 1);
        EXPECT_TRUE(UiScript::shown().isEmpty());
    }
}

// A list of results not read (its table held, the session gone) keeps no row and says it was not
// read, where it was left empty as if there were no results.
TEST_F(ResultPrints, AListOfResultsNotReadSaysSo)
{
    show(stay(0));
    ASSERT_TRUE(page->LoadXrayResults());
    // Makes sure row 1 holds a real result first; otherwise the empty cell checked at the end
    // would not prove that the old row was removed.
    ASSERT_FALSE(page->mshflexXray->TextMatrix(1, 1).isEmpty());
    TableOutOfReach gone(conn(), QStringLiteral("RADIOLOGY..tbXRResult"));
    // Drops earlier messages, so the count of 1 below belongs to the failed load alone.
    UiScript::reset();
    EXPECT_FALSE(page->LoadXrayResults());
    EXPECT_EQ(UiScript::shown().size(), 1);
    // The header and one row. That row carries the notice in the exam column and leaves column 1
    // empty, so it cannot be taken for a result.
    EXPECT_EQ(page->mshflexXray->Rows(), 2);
    EXPECT_TRUE(page->mshflexXray->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(page->mshflexXray->TextMatrix(1, 2), QStringLiteral("The list could not be read"));
}
