/*
 * Builds a scrolling entry form, then turns what was typed into an HTML page and opens it. The
 * constructor makes the input boxes and ties the button to cmdGenerate_Click; the first showing
 * runs Form_Load, which fills in today's date and the current time. On a click, PlaceholderValues
 * reads the boxes into key and value pairs, HtmlReport::Fill merges them with the template text,
 * and the page is written to OutputPath before the browser is asked to show it. The widgets
 * themselves hold the report's data, so whatever is on screen at the click is what gets printed.
 */
#include "procedure_report/frmCoronaryAngiographyVRNK.h"

#include "procedure_report/HtmlReport.h"
#include "platform/report/ReportOutput.h"

#include "platform/text/Format.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrivateFiles.h"
#include "platform/ui/ProgramFolder.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringDecoder>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// Gives the time on a 12-hour clock with a leading space: 13:05:09 becomes " 01:05:09 PM". The AP
// part of the pattern is what makes Qt count hh from 1 to 12.
QString timeText(const QTime& t) { return QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm:ss AP")); }
}

// The order of the calls below is the order of the fields on screen, because each helper appends
// to the end of its layout. Rows are added to a form layout already installed on its group box, so
// Qt gives the parentless boxes an owner there.
frmCoronaryAngiographyVRNK::frmCoronaryAngiographyVRNK()
{
    setObjectName(QStringLiteral("frmCoronaryAngiographyVRNK"));
    setWindowTitle(QStringLiteral("Coronary Angiography Report Generator"));
    auto* outer = new QVBoxLayout(this);
    picContainer = new QScrollArea(this);
    picContainer->setWidgetResizable(true);
    auto* panel = new QWidget(picContainer);
    auto* pl = new QVBoxLayout(panel);
    // Appends a titled group to the panel and hands back its form layout, which the three helpers
    // below take as their target.
    auto frame = [&](const QString& title) {
        auto* g = new QGroupBox(title, panel);
        auto* f = new QFormLayout(g);
        pl->addWidget(g);
        return f;
    };
    auto line = [&](QFormLayout* f, const QString& label) {
        auto* b = new QLineEdit;
        f->addRow(label, b);
        return b;
    };
    auto text = [&](QFormLayout* f, const QString& label) {
        auto* b = new QPlainTextEdit;
        b->setFixedHeight(70);
        GridTab::LeaveByControlTab(b); // Tab types a tab: Ctrl+Tab moves on
        f->addRow(label, b);
        return b;
    };
    auto time = [&](QFormLayout* f, const QString& label) {
        auto* t = new QTimeEdit;
        t->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
        f->addRow(label, t);
        return t;
    };
    QFormLayout* info = frame(QStringLiteral("Patient Info"));
    txtPatName = line(info, QStringLiteral("Name"));
    cboSex = line(info, QStringLiteral("Age/Sex"));
    txtDate = line(info, QStringLiteral("Date"));
    txtRVS = line(info, QStringLiteral("RVS"));
    txtAddress = line(info, QStringLiteral("Address"));
    txtContact = line(info, QStringLiteral("Contact No."));
    txtHospNo = line(info, QStringLiteral("Hosp. No."));
    txtBirthDate = line(info, QStringLiteral("Birthdate"));
    txtAttending = line(info, QStringLiteral("Attending Phys."));
    txtAngiographers = line(info, QStringLiteral("Angiographers"));
    txtPreDx = text(info, QStringLiteral("Preprocedural DX"));
    txtNurses = line(info, QStringLiteral("Nurses"));
    txtRadTech = line(info, QStringLiteral("Rad.Tech."));
    QFormLayout* angio = frame(QStringLiteral("Angio Details"));
    dtpTimeStarted = time(angio, QStringLiteral("Time Started"));
    dtpTimeEnded = time(angio, QStringLiteral("Time Ended"));
    txtFlowRate = line(angio, QStringLiteral("Flow Rate"));
    txtCatheterSite = line(angio, QStringLiteral("Catheter Site"));
    txtMeds = text(angio, QStringLiteral("Medications"));
    txtCaths = line(angio, QStringLiteral("Catheters Used"));
    txtHeight = line(angio, QStringLiteral("Height"));
    txtWeight = line(angio, QStringLiteral("Weight"));
    txtBSA = line(angio, QStringLiteral("BSA"));
    txtRhythm = line(angio, QStringLiteral("Rhythm"));
    txtApproach = line(angio, QStringLiteral("Approach"));
    txtTechnique = line(angio, QStringLiteral("Technique"));
    txtRate = line(angio, QStringLiteral("Rate"));
    txtDyeVol = line(angio, QStringLiteral("Dye Volume"));
    txtProjections = line(angio, QStringLiteral("Projections"));
    QFormLayout* pressure = frame(QStringLiteral("Pressure Recording"));
    txtAorta = line(pressure, QStringLiteral("Aorta"));
    txtPullAO = line(pressure, QStringLiteral("Pullback (AO)"));
    txtLV = line(pressure, QStringLiteral("LV"));
    txtPullLV = line(pressure, QStringLiteral("Pullback (LV)"));
    QFormLayout* orTech = frame(QStringLiteral("OR Technique"));
    txtORTech = text(orTech, QString());
    txtFlouroscopy = line(orTech, QStringLiteral("Flouroscopy"));
    dtpFlouroscopy = time(orTech, QStringLiteral("Flouroscopy Time"));
    txtLeftLVR = line(orTech, QStringLiteral("Left Ventriculogram in RAO 30"));
    QFormLayout* arteries = frame(QStringLiteral("Coronary Arteriography"));
    txtLMCA = text(arteries, QStringLiteral("Left Main Coronary Artery"));
    txtLAD = text(arteries, QStringLiteral("Left Anterior Descending"));
    txtLCX = text(arteries, QStringLiteral("Left Circumflex Artery"));
    txtRamus = text(arteries, QStringLiteral("Ramus Intermedius"));
    txtRCA = text(arteries, QStringLiteral("Right Coronary Artery"));
    txtConclusion = text(arteries, QStringLiteral("CONCLUSION"));
    txtRec = text(arteries, QStringLiteral("RECOMMENDATION"));
    cmdGenerate = new QPushButton(QStringLiteral("Generate PDF Report"), panel);
    // A push button in a dialog is otherwise auto-default, and Enter in one of the single-line
    // boxes could then start a report.
    cmdGenerate->setAutoDefault(false);
    pl->addWidget(cmdGenerate);
    // The scroll area takes ownership of the panel. Its layout is already in place by now, which
    // QScrollArea needs in order to show the widget at its proper size.
    picContainer->setWidget(panel);
    outer->addWidget(picContainer);
    resize(760, 720);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmCoronaryAngiographyVRNK::cmdGenerate_Click);
}

// Loads the starting values on the first showing and not again, so hiding and showing the same
// window keeps what the user has typed.
void frmCoronaryAngiographyVRNK::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

// Takes the clock from the server, so that a workstation with a wrong clock does not date the
// report. If that call throws, the error is logged and the session's server date stands in,
// without a message to the user.
void frmCoronaryAngiographyVRNK::Form_Load()
{
    QDateTime now;
    try {
        now = GetServerDate();
    } catch (const std::exception& e) {
        LogPassedOverError(QStringLiteral("frmCoronaryAngiographyVRNK.Form_Load"), e);
        now = Session.ServerDate;
    }
    // With no valid date from either source the date box stays empty and the time boxes keep their
    // initial value.
    if (!now.isValid()) return;
    txtDate->setText(Fmt::shortDate(now.date()));
    // All three time boxes start from the same moment; the user then sets the real times by hand.
    for (QTimeEdit* t : {dtpFlouroscopy, dtpTimeStarted, dtpTimeEnded}) t->setTime(now.time());
}

// The name is fixed, so the next report replaces the last one in that folder whichever patient it
// is for. A copy to be kept has to be saved elsewhere first.
QString frmCoronaryAngiographyVRNK::OutputPath()
{
    return QDir(ReportOutput::offeredFolder()).filePath(QStringLiteral("report_generated.html"));
}

// Reads the widgets at the moment of the call and changes nothing. The keys are the link to the
// template, so a key renamed here, even an oddly spelt one, has to be renamed there too.
QList<QPair<QString, QString>> frmCoronaryAngiographyVRNK::PlaceholderValues() const
{
    using HtmlReport::Escape;
    // Typed text goes through Escape because it lands inside HTML, where characters such as < and
    // & have a meaning of their own. The second argument is false here and true in the helper for
    // multi-line text.
    auto one = [](const QLineEdit* b) { return Escape(b->text(), false); };
    auto lines = [](const QPlainTextEdit* b) { return Escape(b->toPlainText(), true); };
    return {
        {QStringLiteral("PATIENT_NAME"), one(txtPatName)}, {QStringLiteral("AGE_SEX"), one(cboSex)},
        {QStringLiteral("DATE"), one(txtDate)}, {QStringLiteral("RVS"), one(txtRVS)},
        {QStringLiteral("ADDRESS"), one(txtAddress)}, {QStringLiteral("CONTACT_NO"), one(txtContact)},
        {QStringLiteral("HOSP_NO"), one(txtHospNo)}, {QStringLiteral("BIRTHDATE"), one(txtBirthDate)},
        {QStringLiteral("ATTENDING_PHYSICIAN"), one(txtAttending)}, {QStringLiteral("ANGIOGRAPHERS"), one(txtAngiographers)},
        {QStringLiteral("NURSES"), one(txtNurses)}, {QStringLiteral("RADTECH"), one(txtRadTech)},
        {QStringLiteral("PRE_DX"), lines(txtPreDx)}, {QStringLiteral("MEDICATIONS"), Escape(txtMeds->toPlainText(), false)},
        {QStringLiteral("CATHETERS"), one(txtCaths)}, {QStringLiteral("HEIGHT"), one(txtHeight)},
        {QStringLiteral("WEIGHT"), one(txtWeight)}, {QStringLiteral("BSA"), one(txtBSA)},
        {QStringLiteral("RHYTHM"), one(txtRhythm)}, {QStringLiteral("APPROACH"), one(txtApproach)},
        {QStringLiteral("TECHNIQUE"), one(txtTechnique)}, {QStringLiteral("RATE"), one(txtRate)},
        {QStringLiteral("DYE_VOL"), one(txtDyeVol)}, {QStringLiteral("PROJECTIONS"), one(txtProjections)},
        {QStringLiteral("FLOWRATE"), one(txtFlowRate)}, {QStringLiteral("CATHERTERSITE"), one(txtCatheterSite)},
        {QStringLiteral("TIMESTARTED"), timeText(dtpTimeStarted->time())}, {QStringLiteral("TIMEENDED"), timeText(dtpTimeEnded->time())},
        {QStringLiteral("R_AORTA"), one(txtAorta)}, {QStringLiteral("R_PULLBACK_AO"), one(txtPullAO)},
        {QStringLiteral("R_LV"), one(txtLV)}, {QStringLiteral("R_PULLBACK_LV"), one(txtPullLV)},
        {QStringLiteral("OR_TECHNIQUE"), lines(txtORTech)}, {QStringLiteral("FLUORO"), QString()},
        {QStringLiteral("FLUORO_TIME"), QString()}, {QStringLiteral("LV_RAO"), QString()},
        {QStringLiteral("LMCA"), lines(txtLMCA)}, {QStringLiteral("LADA"), lines(txtLAD)}, {QStringLiteral("LCX"), lines(txtLCX)},
        {QStringLiteral("RAMUS"), lines(txtRamus)}, {QStringLiteral("RCA"), lines(txtRCA)},
        {QStringLiteral("CONCLUSION"), lines(txtConclusion)}, {QStringLiteral("RECOMMENDATION"), lines(txtRec)},
    };
}

// Works in stages that each stop the rest: find the template, fill it, write the page, open it.
// Failures in reading, filling or writing are thrown to the one handler below, so they share a
// message and none of them reaches the success notice.
void frmCoronaryAngiographyVRNK::cmdGenerate_Click()
{
    const QString templatePath = ProgramFolder::file(QStringLiteral("assets/Template.html"));
    // A missing template is checked apart from the other failures because it has its own message,
    // one the user can act on.
    if (!QFile::exists(templatePath)) {
        MsgBox(QStringLiteral("Cannot find Template.html. Make sure it is in the same folder as the Project/Executable."),
               vbOKOnly | vbCritical, QStringLiteral("Error"));
        return;
    }
    const QString output = OutputPath();
    try {
        QFile in(templatePath);
        if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error(in.errorString().toStdString());
        // Template and result are both handled as UTF-8, so accented names survive the round trip.
        // The boxes are read here, after the template has opened.
        const QString page = HtmlReport::Fill(QString::fromUtf8(in.readAll()), PlaceholderValues());
        // Written afresh each time, whole or not at all: a page cut short is never opened as the report.
        QString why;
        if (!PrivateFiles::WriteWhole(output, page.toUtf8(), &why))
            throw std::runtime_error(QStringLiteral("the page could not be written to %1 (%2); nothing was written there.")
                                         .arg(QDir::toNativeSeparators(output), why)
                                         .toStdString());
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("An error occurred generating the report: ") + ErrorDescription(e), vbOKOnly | vbCritical, QString());
        // Leaves before the success notice, so an older page under the same name is not opened as
        // if it were this report.
        return;
    }
    MsgBox(QStringLiteral("Report successfully generated!"), vbOKOnly | vbInformation, QStringLiteral("Success"));
    // By now the page is on disk. A browser that does not start leads to a second message naming
    // the path, and the written page stays where it is.
    if (!HtmlReport::OpenPage(output))
        MsgBox(QStringLiteral("An error occurred generating the report: ") + HtmlReport::NotOpenedText(output),
               vbOKOnly | vbCritical, QString());
}
