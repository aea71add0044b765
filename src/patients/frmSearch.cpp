/*
 * Lists a station's patients by type and by three search boxes, and passes the chosen one on to
 * other windows. A read clears the shared Selection first, then fills the grid; a click on a row
 * selects that patient, and a double-click or one of the three labels opens the workspace. In
 * registration mode a click selects nothing and a double-click opens the registration of a case
 * instead. m_clickNotRead links the steps: a click whose records could not be read blocks the
 * double-click until another click or a new read clears it.
 */
#include "patients/frmSearch.h"

#include "patients/CaseChecks.h"
#include "shared/MainWindowLinks.h"
#include "platform/ui/ListGrid.h"
#include "patients/PatientListCommon.h"
#include "patients/PatientListData.h"
#include "patients/PatientSelection.h"
#include "patients/WorkspaceHandOff.h"
#include "platform/ui/MessageBox.h"
#include "shared/WindowOpener.h"
#include "shared/patient/PatientContext.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "patients/frmCensusFormat.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace PatientListCommon;

namespace {
constexpr int kSearchAdmissionColumnWidth = 960;
// The workspace tab each label opens, by label index: label 1, "View Clinical Results", opens tab
// 2.
const int kLabelTabs[3] = {0, 2, 6};
}

frmSearch::frmSearch()
    : PatientListWindow({kSearchAdmissionColumnWidth, 0xFEE2C5, 0xFF, /*stretchBillingColumn*/ false, /*trapPackageErrors*/ false})
{
    setWindowTitle(QStringLiteral("Patient List"));
    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::StyledPanel);
    Frame2->setAutoFillBackground(true);
    auto* row = new QGridLayout(Frame2);
    row->setContentsMargins(8, 2, 8, 2);
    row->setVerticalSpacing(0);
    Label2 = new QLabel(QStringLiteral("Patient Type"), Frame2);
    optPatientType[0] = new QRadioButton(QStringLiteral("&In Patient"), Frame2);
    optPatientType[1] = new QRadioButton(QStringLiteral("&Out Patient"), Frame2);
    optPatientType[0]->setChecked(true);
    row->addWidget(Label2, 0, 0, 1, 2);
    row->addWidget(optPatientType[0], 1, 0);
    row->addWidget(optPatientType[1], 1, 1);
    // clicked, unlike toggled, comes from the user's action and not from setChecked, so checking a
    // button in code does not reload the list.
    for (QRadioButton* opt : optPatientType)
        connect(opt, &QRadioButton::clicked, this, &frmSearch::optPatientType_Click);

    Label6[1] = new QLabel(QStringLiteral("Clinical Procedures"), Picture1);
    QFont bold = Label6[1]->font();
    bold.setBold(true);
    Label6[1]->setFont(bold);
    // Slot 0 of Image1 and of Line3 stays null; code that walks these arrays has to skip it.
    Image1[0] = nullptr;
    Image1[1] = new QLabel(Picture1);
    Image1[1]->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    Line3[0] = nullptr;
    Line3[1] = new QFrame(Picture1);
    Line3[1]->setFrameShape(QFrame::HLine);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Image1[1]);
    heading->addWidget(Label6[1], 1);
    actionArea()->addSpacing(8);
    actionArea()->addLayout(heading);
    actionArea()->addWidget(Line3[1]);
    const char* captions[3] = {"Send Requests / Post charges", "View Clinical Results", "Clinical Summary"};
    for (int i = 0; i < 3; ++i) {
        lblProcedures[i] = new QLabel(QString::fromLatin1(captions[i]), Picture1);
        lblProcedures[i]->setCursor(Qt::PointingHandCursor);
        lblProcedures[i]->setMouseTracking(true);
        // QLabel has no clicked signal, so eventFilter turns its mouse events into clicks and
        // hover underlining.
        lblProcedures[i]->installEventFilter(this);
        actionArea()->addWidget(lblProcedures[i]);
    }
    lblNotRead = new QLabel(Picture1);
    lblNotRead->setWordWrap(true);
    lblNotRead->hide();
    actionArea()->addWidget(lblNotRead);
    finishBuilding();
    // Form_Load touches the legend, the grid, the labels and lblNotRead, so it has to come after
    // all of them are built.
    Form_Load();
}

bool frmSearch::registrationMode() { return StationParameters().EnableCathLabRegistration(); }

QWidget* frmSearch::panelFrame() const { return Frame2; }

void frmSearch::Form_Load()
{
    Selection.SelectedListRow = 0;
    ShowCashBasisText(lblLegend[1], QString());
    for (QLabel* label : lblProcedures) label->setEnabled(false);
    // Hidden before the search, so that a read that goes through finds nothing to undo in showRead
    // and leaves the three labels off until a row is clicked.
    lblNotRead->hide();
    SetupListGrid(MSHFlexList, kSearchAdmissionColumnWidth);
    MSHFlexList->setEnabled(false);
    Command1_Click();
    if (registrationMode()) {
        // Command2_Click decides what to do by this caption, so the two have to change together.
        Command2->setText(QStringLiteral("&New Registration"));
        Label6[1]->hide();
        Image1[1]->hide();
        Line3[1]->hide();
        for (QLabel* label : lblProcedures) label->hide();
    }
}

void frmSearch::optPatientType_Click()
{
    // The patient chosen under the other type must not stay selected while the list changes.
    Selection.SelectedHospNum.clear();
    Selection.SelectedIDNum.clear();
    lblRecNum->clear();
    Form_Load();
    txtSearch[0]->setFocus();
}

void frmSearch::LoadPatientList()
{
    m_clickNotRead = false; // a click on the list read before does not stand for the rows read now
    // Cleared before the read, so that a failed one does not leave a patient selected who is no
    // longer on show.
    Selection.SelectedHospNum.clear();
    Selection.SelectedIDNum.clear();
    ShowNoRowState(lblLegend[1], lblRecNum);
    MSHFlexList->setEnabled(true);
    MSHFlexList->setRedraw(false);
    SetupListGrid(MSHFlexList, kSearchAdmissionColumnWidth);
    try {
        const bool inPatients = optPatientType[0]->isChecked();
        Selection.SelectedPatientType = inPatients ? QStringLiteral("I") : QStringLiteral("O");
        const Recordset rs = PatientListData::StationPatients(SharedConnection(), inPatients, txtSearch[0]->text(),
                                                              txtSearch[1]->text(), txtSearch[2]->text());
        MSHFlexList->setRedraw(true);
        fillList(rs);
    } catch (const std::exception& e) {
        // The failure may have come before or after redrawing was turned on again above, so it is
        // turned on here in either case; otherwise the grid could stay frozen.
        MSHFlexList->setRedraw(true);
        ShowListNotRead(MSHFlexList, lblRecNum);
        showRead(QStringLiteral("The list could not be read. Press Refresh to read it again."));
        ShowErrorNotice(e);
        return;
    }
    showRead(QString());
    MainWindowLinks::HideProgressBar();
}

void frmSearch::Command2_Click()
{
    // the caption's words, without the & of its Alt letter
    if (Command2->text().remove(QLatin1Char('&')).trimmed().toUpper() == QLatin1String("NEW REGISTRATION")) {
        try {
            // The person the search finds goes to the registration entry it opens; the list's own
            // selection stays as it was.
            WindowOpener::open(PatientContext(), WindowOpener::MasterSearchRequest());
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
        }
        return;
    }
    Command1_Click();
}

void frmSearch::MSHFlexList_Click()
{
    m_clickNotRead = false;
    if (registrationMode()) return;
    // Turned on ahead of the selection; showRead below turns them off again if it fails.
    for (QLabel* label : lblProcedures) label->setEnabled(true);
    const int row = MSHFlexList->Row();
    RecordedRow = row;
    const PatientSelection::Result result =
        PatientSelection::SelectRow(MSHFlexList->TextMatrix(row, 1), MSHFlexList->TextMatrix(row, 2), row,
                                    optPatientType[0]->isChecked() ? PatientSelection::Kind::InPatient
                                                                   : PatientSelection::Kind::OutPatient,
                                    /*reportMissingMaster*/ false, /*requireHospitalNumber*/ false);
    // Failed alone counts as not read. Any other result keeps the labels on, and with
    // reportMissingMaster off a missing master record is not reported here.
    m_clickNotRead = result == PatientSelection::Result::Failed;
    showRead(m_clickNotRead
                 ? QStringLiteral("The patient's records could not be read. Choose the patient again, or press Refresh.")
                 : QString());
}

void frmSearch::showRead(const QString& words)
{
    if (registrationMode()) return;
    if (!words.isEmpty()) {
        for (QLabel* label : lblProcedures) label->setEnabled(false);
        lblNotRead->setText(words);
        lblNotRead->show();
        return;
    }
    // isHidden asks whether the label itself was hidden, not whether it can be seen now, so this
    // also holds while the window is not yet shown. Already hidden means there was no failure to
    // undo, and the labels keep their state.
    if (lblNotRead->isHidden()) return;
    lblNotRead->hide();
    // Row 1 is the first under the heading and column 2 the ID number; a list with just a blank
    // row there has nobody to hand over.
    const bool patientListed = MSHFlexList->Rows() > 1 && !MSHFlexList->TextMatrix(1, 2).trimmed().isEmpty();
    for (QLabel* label : lblProcedures) label->setEnabled(patientListed);
}

void frmSearch::MSHFlexList_DblClick()
{
    // Without this, the workspace would open for a patient whose records the click could not read.
    if (m_clickNotRead) return;
    if (!registrationMode()) {
        const PatientListRow row = RecordedPatient();
        WorkspaceHandOff::OpenFromList(row.hospNum, row.idNum, row.name);
        return;
    }
    // Asked before the registration opens, so that a patient with an open case does not get a
    // second one.
    if (CaseChecks::HasOpenCathCase(RecordedPatient().hospNum)) {
        MsgBox(QStringLiteral("This patient is already registered as Cathlab patient."), vbOKOnly | vbInformation,
               QStringLiteral("Message"));
        return;
    }
    const int row = MSHFlexList->Row();
    PatientContext patient;
    // Taken from the grid and not from Selection: in registration mode MSHFlexList_Click returns
    // before it selects anyone.
    patient.HospNum = MSHFlexList->TextMatrix(row, 1);
    patient.IDNum = MSHFlexList->TextMatrix(row, 2);
    patient.PatientName = MSHFlexList->TextMatrix(row, 3);
    try {
        WindowOpener::open(patient, WindowOpener::RegistrationRequest{.mode = WindowOpener::RegistrationRequest::Mode::RegisterCase});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmSearch::MSHFlexList_MouseDownRight(const QPoint& globalPos, int rowUnderPointer)
{
    Q_UNUSED(rowUnderPointer);
    if (registrationMode()) return;
    MainWindowLinks::PopupInquiryMenu(globalPos);
}

void frmSearch::lblProcedures_Click(int index)
{
    const int row = MSHFlexList->Row();
    WorkspaceHandOff::OpenOnTab(MSHFlexList->TextMatrix(row, 1), MSHFlexList->TextMatrix(row, 2), kLabelTabs[index],
                              MSHFlexList->TextMatrix(row, 3));
}

void frmSearch::lblProcedures_MouseMove(int index)
{
    // Goes through all three labels, so the underline leaves the one the pointer was on before.
    for (int i = 0; i < 3; ++i) {
        QFont f = lblProcedures[i]->font();
        f.setUnderline(i == index);
        lblProcedures[i]->setFont(f);
    }
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != lblProcedures[i]) continue;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) lblProcedures_MouseMove(i);
        else if (event->type() == QEvent::MouseButtonRelease && lblProcedures[i]->isEnabled()) lblProcedures_Click(i);
    }
    // The event is not consumed: the base class still gets it, for these labels as for its own.
    return PatientListWindow::eventFilter(watched, event);
}

bool frmSearch::printThroughFormatDialog(const QString& refNum)
{
    // False means nothing was shown and the printing is left to the caller; true is returned once
    // the dialog was run, even if the user viewed no report.
    if (!StationParameters().ShowSelectCensusFormat()) return false;
    frmCensusFormat* dlg = frmCensusFormat::instance();
    // The dialog keeps its numbers between openings, so all three are set each time; one left out
    // would still be the previous case's.
    dlg->setIDNo(Selection.SelectedIDNum);
    dlg->setHospNo(Selection.SelectedHospNum);
    dlg->setRefNo(refNum);
    runModal(dlg);
    return true;
}
