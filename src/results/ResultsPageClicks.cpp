// The row clicks of the results lists and the prints of the imaging, neurology and heart-station
// results.
#include "results/ResultsPage.h"

#include "hospital/procedures/radiology/ResultPrintProcedures.h"
#include "platform/db/Connection.h"
#include "results/SignedInUser.h"
#include "platform/text/Rtf.h"
#include "platform/ui/FlexGrid.h"
#include "results/ResultGrids.h"
#include "results/ResultsData.h"
#include "shared/patient/PatientContext.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Reads one cell of the grid's current row. The click handlers and the prints take their row
// values through here, so they need no row checks of their own.
QString cell(const FlexGrid* grid, int col)
{
    const int row = grid->currentRow();
    // Row 0 holds the headings, so row 0, a negative row and a row past the end all read as empty:
    // with Rows() of 4, rows 1 to 3 answer. A column beyond the grid's last reads as empty too,
    // which the pulmonary report relies on for column 10. Callers must pass a column of 0 or more.
    if (row < 1 || row >= grid->Rows() || col >= grid->Cols()) return QString();
    return grid->TextMatrix(row, col);
}

// The one blank row of an empty list.
bool emptyList(const FlexGrid* grid)
{
    // Rows() counts the heading row, so 2 means a single row below it, and that row is a real
    // record once its column 1 has text. A list of three rows or more counts as filled whatever
    // the current row holds.
    return cell(grid, 1).isEmpty() && grid->Rows() == 2;
}


// The page's imaging sections and the look-up's sources are listed in the same order.
ResultsData::InterpretationSource sourceOf(int imaging)
{
    // The cast is unchecked: Xray arrives as 0 and WomenCentre as 4. A section inserted into one
    // enum alone would make the look-up read another section's interpretation without any error.
    return static_cast<ResultsData::InterpretationSource>(imaging);
}

} // namespace

// ---- row clicks ----------------------------------------------------------------------------

void ResultsPage::ImagingRowClick(Imaging s)
{
    // Shared by the five imaging lists; controlsOf supplies the section's own grid, boxes and
    // label indices. The row's short values come from the grid, while the interpretation is
    // fetched from the database by the number in column 1.
    const ImagingControls k = controlsOf(s);
    QLabel* const* l = k.labels;
    // The boxes are emptied before anything can return or throw, so an empty list or a failed
    // look-up does not leave the previous row's text standing.
    for (int i : {k.number, k.transDate, k.resultDate, k.exam, k.doctor}) l[i]->clear();
    if (s == Imaging::WomenCentre) l[k.films]->clear();
    k.interp->clear();
    // An empty list still has a row to click; without this exit the look-up would run with a blank
    // number and View would be enabled for no result.
    if (emptyList(k.grid)) {
        k.view->setEnabled(false);
        return;
    }
    l[k.number]->setText(cell(k.grid, 1));
    // Grid order and box order differ: the exam name is column 2 but is shown after the two dates
    // from columns 3 and 4.
    l[k.transDate]->setText(cell(k.grid, 3));
    l[k.resultDate]->setText(cell(k.grid, 4));
    l[k.exam]->setText(cell(k.grid, 2));
    l[k.doctor]->setText(ResultGrids::DoctorName(cell(k.grid, 5), cell(k.grid, 6), cell(k.grid, 7)));
    try {
        const ResultsData::Interpretation found =
            ResultsData::LookUpInterpretation(SharedConnection(), sourceOf(int(s)), cell(k.grid, 1));
        if (found.found) {
            // The rich boxes show stored RTF formatted; the plain boxes show its text.
            if (s == Imaging::MRI || s == Imaging::WomenCentre) k.interp->setHtml(StoredTextToHtml(found.text));
            else k.interp->setPlainText(StoredTextToPlain(found.text));
        }
        // Reached also when no interpretation was found, since the print fetches the result itself
        // by number. A look-up that throws skips this line.
        k.view->setEnabled(true);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void ResultsPage::mshflexXray_Click() { ImagingRowClick(Imaging::Xray); }
void ResultsPage::mshflexUltra_Click() { ImagingRowClick(Imaging::Ultrasound); }
void ResultsPage::mshflexCT_Click() { ImagingRowClick(Imaging::CT); }
void ResultsPage::MSHFlexMRI_Click() { ImagingRowClick(Imaging::MRI); }
void ResultsPage::mshWCResults_Click() { ImagingRowClick(Imaging::WomenCentre); }

namespace {
// Fills the value boxes 5 to 9, the last five of the ten labels in the nuclear and pulmonary
// arrays. Unlike the imaging lists, these carry the interpretation in column 8 of the grid, so a
// click needs no query and no error handling.
void listRowClick(const FlexGrid* grid, QLabel* const* l, QTextEdit* interp)
{
    for (int i = 5; i <= 9; ++i) l[i]->clear();
    interp->clear();
    // With the heading row alone there is nothing to show, and the boxes stay cleared.
    if (grid->Rows() <= 1) return;
    l[5]->setText(cell(grid, 1));
    l[6]->setText(cell(grid, 3));
    l[7]->setText(cell(grid, 4));
    l[8]->setText(cell(grid, 2));
    l[9]->setText(ResultGrids::DoctorName(cell(grid, 5), cell(grid, 6), cell(grid, 7)));
    interp->setPlainText(StoredTextToPlain(cell(grid, 8)));
}
}

void ResultsPage::mshflexNuclear_Click() { listRowClick(mshflexNuclear, lblNuclearInfo, txtNucInterp); }
void ResultsPage::mshflexPulmo_Click() { listRowClick(mshflexPulmo, lblPulmoInfo, txtPulmoInterpretation); }

// Besides showing the row, this prepares the prints: PrintHeartForm and the double click take the
// two doctors from labels 10 and 11, not from the grid. Changing which columns land there changes
// the printed reports.
void ResultsPage::mshflexHeart_Click()
{
    for (int i = 6; i <= 11; ++i) lblHEart[i]->clear();
    lblHEart[6]->setText(cell(mshflexHeart, 1));
    lblHEart[7]->setText(cell(mshflexHeart, 3));
    lblHEart[8]->setText(cell(mshflexHeart, 4));
    lblHEart[9]->setText(cell(mshflexHeart, 2));
    lblHEart[10]->setText(cell(mshflexHeart, 6));
    lblHEart[11]->setText(cell(mshflexHeart, 7));
    cmdExitResultE[2]->setEnabled(true);
}

// The three texts are already in columns 5 to 7 of the list, so a click shows them without a
// query.
void ResultsPage::mshflexPT_Click()
{
    for (QTextEdit* t : txtPT) t->clear();
    txtPT[0]->setPlainText(StoredTextToPlain(cell(mshflexPT, 5)));
    txtPT[1]->setPlainText(StoredTextToPlain(cell(mshflexPT, 6)));
    txtPT[2]->setPlainText(StoredTextToPlain(cell(mshflexPT, 7)));
}

// Nothing of the row is shown or stored; cmdNeuro_Click reads the current row when View is
// pressed.
void ResultsPage::mshflexNeuro_Click()
{
    cmdNeuro[1]->setEnabled(true);
}

// ---- imaging prints ------------------------------------------------------------------------

void ResultsPage::cmdResultX_Click(int index)
{
    if (index == 0) LoadXrayResults();
    else PrintImagingResult(Imaging::Xray);
}

void ResultsPage::cmdResultU_Click(int index)
{
    if (index == 0) LoadUltrasoundResults();
    else PrintImagingResult(Imaging::Ultrasound);
}

void ResultsPage::cmdCtexit_Click(int index)
{
    if (index == 0) LoadCTResults();
    else PrintImagingResult(Imaging::CT);
}

void ResultsPage::cmdMRIResult_Click(int index)
{
    // The button numbers differ between sections: here 2 prints and any other index but 0 is
    // ignored, while X-ray, ultrasound and CT print on every index other than 0.
    if (index == 0) LoadMRIResults();
    else if (index == 2) PrintImagingResult(Imaging::MRI);
}

void ResultsPage::cmdResultWC_Click(int index)
{
    if (index == 3) LoadWomenCentreResults();
    else if (index == 1) PrintImagingResult(Imaging::WomenCentre);
}

// Prints the grid's current row in three steps: fetch the full result by number, stage its values
// for the report, then open the report in the viewer. The two staging calls serve different forms,
// one for X-ray, ultrasound and CT and one for MRI and the women's centre.
void ResultsPage::PrintImagingResult(Imaging s)
{
    const ImagingControls k = controlsOf(s);
    const bool mriOrWc = s == Imaging::MRI || s == Imaging::WomenCentre;
    const QString number = cell(k.grid, 1).trimmed();
    const QString admission = m_patient.IDNum;
    // Cells A, B and C in columns 5 to 7 give "A, B C".
    const QString doctor = cell(k.grid, 5) + QStringLiteral(", ") + cell(k.grid, 6) + QLatin1Char(' ') + cell(k.grid, 7);
    // The header's own copy: the print describes the patient the workspace shows.
    const QString patient = m_patient.PatientName, hospNum = m_patient.HospNum, attending = m_patient.AttendingDoctor,
                  status = m_patient.CivilStatus, age = m_patient.Age, room = m_patient.Room;
    // Sex read trimmed and in any case; an unknown code stays empty.
    const QString sexCode = m_patient.Sex.trimmed().toUpper();
    // A code of " f " becomes "F" and prints as Female. The word goes on the MRI and women's
    // centre forms; the radiology form is given the code as stored.
    const QString sexWord = sexCode == QLatin1String("M") ? QStringLiteral("Male")
                            : sexCode == QLatin1String("F") ? QStringLiteral("Female")
                                                            : QString();
    try {
        Connection& c = SharedConnection();
        // These numbers are not the enum's: ultrasound is 1 and CT is 2 there, but 3 and 2 here,
        // so a cast would not do. X-ray keeps the 1; MRI and the women's centre have their own
        // queries and do not use it.
        int section = 1;
        if (s == Imaging::CT) section = 2;
        if (s == Imaging::Ultrasound) section = 3;
        const Recordset rs = s == Imaging::MRI           ? ResultsData::MRIResult(c, number)
                             : s == Imaging::WomenCentre ? ResultsData::WomenCentreResult(c, number)
                                                         : ResultsData::RadiologyResult(c, section, number);
        // When no record has this number nothing is staged or opened and no message appears, yet
        // View is still disabled below.
        if (!rs.isEmpty()) {
            // A missing radiologist, encoder or code is printed empty.
            auto field = [&](const char* name) { return rs.text(QString::fromLatin1(name)); };
            QString title, caption, file;
            QVariantList params;
            if (!mriOrWc) {
                // Staging must come before ShowReport, and an exception here skips the report. The
                // staging and the report parameters carry the same employee code and admission
                // number, so the two have to stay in step.
                ResultsData::StageRadiologyPrint(
                    c, SignedInEmployeeCode(), admission,
                    {.patientName = patient, .hospNum = hospNum, .attendingDoctor = attending, .examName = cell(k.grid, 2),
                     .civilStatus = status, .age = age, .sex = m_patient.Sex, .admNum = admission, .resultNum = field("XrayNum"),
                     .room = room, .transDate = cell(k.grid, 3), .interpretation = field("Interpretation"), .resultDoctor = doctor,
                     .patientAddress = m_patient.Address, .telNum = field("TelNum"), .resultNum2 = field("XrayNum"),
                     .controlNum = field("ControlNum"), .userID = SignedInEmployeeCode(), .radiologist2 = field("Radiologist2"),
                     .remarks = field("Remarks"), .radCode = field("RadCode").trimmed(), .radiologist3 = field("Radiologist3"),
                     .radiologist4 = field("Radiologist4")});
                title = s == Imaging::Xray ? QStringLiteral("X-RAY SECTION") : s == Imaging::Ultrasound ? QStringLiteral("ULTRASOUND SECTION")
                                                                                                       : QStringLiteral("C.T. SCAN SECTION");
                caption = s == Imaging::Xray ? QStringLiteral("Xray Result") : s == Imaging::Ultrasound ? QStringLiteral("ULTRASOUND Result")
                                                                                                       : QStringLiteral("CTSCAN Result");
                file = QStringLiteral("RadioResult.Rpt");
                // Report parameters are passed by position, so a value added or moved here needs
                // the same change in the report file.
                params = {title, m_patient.HospNum.trimmed(), Session.HospAddress.trimmed(), SignedInEmployeeCode().trimmed(),
                          admission.trimmed()};
            } else {
                ResultsData::StageMRIOrWomenCentrePrint(
                    c, s == Imaging::WomenCentre,
                    {.patientName = patient, .hospNum = hospNum, .attendingDoctor = attending, .examName = cell(k.grid, 2),
                     .civilStatus = status, .age = age, .sex = sexWord, .admNum = admission, .resultNum = QStringLiteral("CTNUM"),
                     .room = room, .transDate = cell(k.grid, 3), .interpretation = field("Interpretation"), .resultDoctor = doctor,
                     .patientAddress = m_patient.Address, .telNum = QStringLiteral("TELNO"), .resultNum2 = field("XrayNum"),
                     .controlNum = field("ControlNum"), .userID = SignedInEmployeeCode(), .remarks = QStringLiteral("Remarks"),
                     .radCode = field("RadCode2")});
                const bool wc = s == Imaging::WomenCentre;
                title = wc ? QStringLiteral("CENTER FOR WOMEN") : QStringLiteral("MAGNETIC RESONANCE IMAGING");
                caption = wc ? QStringLiteral("Center for Women Result") : QStringLiteral("MRI Result");
                file = wc ? QStringLiteral("RadioResult.rpt") : QStringLiteral("MRIResult.rpt");
                params = {title, m_patient.HospNum.trimmed(), Session.HospAddress.trimmed(), SignedInEmployeeCode(), admission.trimmed(),
                          field("Encoder").trimmed(), QStringLiteral("VERIFIER"), QStringLiteral("RADIOLOGIST"), QString(),
                          QStringLiteral("INTERPRETATION"), field("RadCode").trimmed()};
            }
            ShowReport({.file = file, .params = params, .view = ReportView::Viewer, .caption = caption});
        }
        // View is spent after one run, and clicking a row enables it again through
        // ImagingRowClick. After an exception this line is skipped, so the user can retry at once.
        k.view->setEnabled(false);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// ---- neurology -----------------------------------------------------------------------------

void ResultsPage::cmdNeuro_Click(int index)
{
    if (index == 0) {
        LoadNeurologyResults();
        return;
    }
    if (index != 1) return;
    // Both values are taken from the current row at the moment View is pressed, since the row
    // click stores nothing.
    const QString section = cell(mshflexNeuro, 6).trimmed(), fileNumber = cell(mshflexNeuro, 7).trimmed();
    try {
        ReportJob job{.file = QStringLiteral("EEGReport.Rpt"), .params = {fileNumber}, .view = ReportView::Viewer,
                      .caption = QStringLiteral("Neurology Results Viewing")};
        // Section "A" keeps the EEG job built above; any other value, a blank one included,
        // switches to the EMG-NCV report. Its main part still gets the file number alone, while
        // both subreports also need the hospital number.
        if (section != QLatin1String("A")) {
            const QString hospNum = m_patient.HospNum.trimmed();
            job.file = QStringLiteral("EMG-NCVReport.Rpt");
            job.subreports = {{QStringLiteral("NCVDataReport"), {fileNumber, hospNum}},
                              {QStringLiteral("EMGDataReport"), {fileNumber, hospNum}}};
        }
        ShowReport(job);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// ---- heart station -------------------------------------------------------------------------

void ResultsPage::PrintHeartForm(const QString& formType, const QString& requestNum)
{
    // The doctors come from the labels that mshflexHeart_Click filled, so a row must have been
    // clicked first. For a package, every exam is printed with the same two doctors. Exceptions
    // are left to the callers, and both catch them.
    const QString patient = m_patient.PatientName, attending = lblHEart[10]->text(), cardiologist = lblHEart[11]->text();
    // One form type can stand for several reports, and each opens in its own ShowReport call.
    for (const ResultsData::HeartReport& report : ResultsData::HeartFormReports(formType)) {
        // The request number alone is the default list, kept by reports that are neither
        // hemodynamic nor echo. The lists are positional: the echo list has fifteen places, with
        // the request number in the second and the last, and its empty strings hold places that
        // must not be dropped.
        QVariantList params{requestNum};
        if (report.params == ResultsData::HeartReport::Params::Hemodynamic) {
            params = {requestNum, patient, attending, cardiologist};
        } else if (report.params == ResultsData::HeartReport::Params::Echo) {
            // The echo report takes one list on both roads (a single result or an exam of a package),
            // so one layout fits both.
            params = {Session.HospAddress, requestNum, patient, m_patient.Address, m_patient.Age,
                      m_patient.Sex, attending, QString(), QString(), QString(), QString(), m_patient.Room,
                      cardiologist, QString(), requestNum};
        }
        ShowReport({.file = report.file, .params = params, .view = ReportView::Viewer, .caption = report.caption});
    }
}

void ResultsPage::cmdExitResultE_Click(int index)
{
    // A refreshed list has no clicked row yet, so View goes off until mshflexHeart_Click enables
    // it.
    if (index == 1) {
        Get_HeartResults();
        cmdExitResultE[2]->setEnabled(false);
        return;
    }
    // A form type with blanks around it is the same form.
    const QString formType = cell(mshflexHeart, 5).trimmed();
    const QString requestNum = cell(mshflexHeart, 1).trimmed();
    // A blank form type marks a row that is printed as a package: its exams are looked up and each
    // is printed by its own form type. Otherwise the row's own form is printed.
    if (formType.isEmpty()) {
        PrintHeartPackageResults(m_patient.IDNum, requestNum);
    } else {
        try {
            PrintHeartForm(formType, requestNum);
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
            // Leaving here keeps View enabled after a failed single print, so it can be pressed
            // again.
            return;
        }
    }
    cmdExitResultE[2]->setEnabled(false);
}

// Prints the exams of a package in the order the look-up returns them, each under its own request
// number. The first failure ends the loop: reports opened before it stay open, and later exams are
// not printed.
void ResultsPage::PrintHeartPackageResults(const QString& idNum, const QString& requestNum)
{
    try {
        for (const auto& [formType, examRequest] : ResultsData::HeartPackageExams(SharedConnection(), idNum, requestNum))
            PrintHeartForm(formType, examRequest);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// ---- ECG and pulmonary reports -------------------------------------------------------------

void ResultsPage::mshflexHeart_DblClick()
{
    const QString code = cell(mshflexHeart, 8).trimmed();
    // Just these two codes have a report here: "E" sends the ECG and "R" the pulmonary one. The
    // comparison is case-sensitive, and a double click on any other row does nothing.
    if (code != QLatin1String("E") && code != QLatin1String("R")) return;
    const QString requestNum = cell(mshflexHeart, 1).trimmed();
    try {
        Connection& c = SharedConnection();
        const Recordset rs = ResultsData::HeartSearchResult(c, code, requestNum);
        if (rs.isEmpty()) return;
        // Each value gets a trailing blank: "72" is sent as "72 " and an empty field as a single
        // blank.
        auto measured = [&](const char* name) { return rs.text(QString::fromLatin1(name)) + QLatin1Char(' '); };
        const QString resultDate = cell(mshflexHeart, 4);
        if (code == QLatin1String("E")) {
            // The values go by position, 21 of them, mixing measured fields with patient data and
            // the two doctors shown in labels 10 and 11.
            ResultsData::SendEcgReport(
                c, requestNum, {measured("rhythm"), measured("atrial"), measured("ventric"), measured("pwave"), measured("pr_inter"), measured("qrs"),
                    measured("st_seg"), measured("twave"), measured("qt_inter"), measured("interpret"), m_patient.PatientName,
                    m_patient.IDNum, m_patient.Age, resultDate, measured("ExamTime"), m_patient.Room,
                    lblHEart[10]->text(), lblHEart[11]->text(), measured("ResidentID"), measured("bp"), measured("WT")});
        } else {
            // The list has no column for the third value: it is sent empty.
            ResultsData::SendPulmonaryReport(
                c, requestNum, {m_patient.PatientName, m_patient.Age, cell(mshflexHeart, 10), m_patient.Room,
                    m_patient.Sex, lblHEart[10]->text(), measured("Transtime"), measured("Height"), resultDate,
                    measured("result"), lblHEart[11]->text(), m_patient.IDNum});
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
