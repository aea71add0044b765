/*
 * Runs one reusable modal window in which another window picks a patient. Pick() resets the answer
 * and runs the dialog; showing it calls Form_Load(), which resets the controls and searches, and
 * each activation searches again unless the last search failed. Moving between grid rows records
 * the patient's two numbers in m_picked, a click also looks up the name, and a double-click or
 * Enter accepts. Pick() then returns m_picked, unless m_cancelled or the dialog's result says that
 * the user backed out.
 */
#include "patients/frmSearchCurrent.h"

#include "components/patient_search/clsPatientSearch.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "patients/PatientListCommon.h"
#include "patients/PatientListData.h"
#include "platform/text/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "platform/ui/modMouseWheel.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace PatientListCommon;

namespace {
constexpr qint64 kEvenRowColour = 0xFEE2C5;
constexpr qint64 kCashBasisColour = 0xFF;
}

frmSearchCurrent* frmSearchCurrent::instance()
{
    // s_instance is a QPointer, so it turns null if the window is ever destroyed; the next call
    // then builds, registers and hooks a new one.
    if (!s_instance) {
        s_instance = new frmSearchCurrent();
        WindowRegistry::add(s_instance);
        s_instance->MouseWheelSetup();
    }
    return s_instance;
}

frmSearchCurrent::frmSearchCurrent()
{
    setWindowTitle(QStringLiteral("Patient List"));
    setModal(true);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->resize(TwipsToPixels(3600), TwipsToPixels(900));
    Label1[0] = new QLabel(QStringLiteral("Patient Searching"), Frame1);
    QFont heading = Label1[0]->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 3);
    Label1[0]->setFont(heading);
    (new QVBoxLayout(Frame1))->addWidget(Label1[0]);

    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::StyledPanel);
    auto* types = new QGridLayout(Frame2);
    types->setContentsMargins(8, 2, 8, 2);
    types->setVerticalSpacing(0);
    Label2 = new QLabel(QStringLiteral("Patient Type"), Frame2);
    optPatientType[0] = new QRadioButton(QStringLiteral("In Patient"), Frame2);
    optPatientType[1] = new QRadioButton(QStringLiteral("Out Patient"), Frame2);
    optPatientType[0]->setChecked(true);
    types->addWidget(Label2, 0, 0, 1, 2);
    types->addWidget(optPatientType[0], 1, 0);
    types->addWidget(optPatientType[1], 1, 1);
    // clicked comes only from the user, not from setChecked(), so resetting the type in
    // Form_Load() starts no extra search.
    for (QRadioButton* opt : optPatientType) connect(opt, &QRadioButton::clicked, this, &frmSearchCurrent::cmdSearch_Click);

    Picture1 = new QWidget(this);
    auto* v = new QVBoxLayout(Picture1);
    // The buttons exist only from this call on, so their connections must follow it.
    const SearchButtons buttons = BuildSearchPanel(*this, Picture1, v, QStringLiteral("Enter Lastname :"), QStringLiteral("&Close"), kCashBasisColour, [this] { cmdSearch_Click(); });
    Label6 = buttons.category;
    cmdSearch = buttons.search;
    cmdClose = buttons.second;
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearchCurrent::cmdSearch_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSearchCurrent::cmdClose_Click);
    v->addStretch(1);

    MSHFlexList = new ListGrid(this);
    connect(MSHFlexList, &ListGrid::RowColChange, this, &frmSearchCurrent::MSHFlexList_RowColChange);
    connect(MSHFlexList, &ListGrid::Click, this, &frmSearchCurrent::MSHFlexList_Click);
    connect(MSHFlexList, &ListGrid::DblClick, this, &frmSearchCurrent::MSHFlexList_DblClick);
    // Enter acts as a click and then a double-click: the click reads the name first, and if that
    // read fails, m_pickNotRead keeps the second call from closing the window.
    connect(MSHFlexList, &ListGrid::EnterPressed, this, [this] {
        MSHFlexList_Click();
        MSHFlexList_DblClick();
    });
    new KeyPreview(this);
    resize(TwipsToPixels(16500), TwipsToPixels(8400));
}

void frmSearchCurrent::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Load();
}

bool frmSearchCurrent::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

void frmSearchCurrent::Form_Load()
{
    // Each showing opens afresh.
    m_searchFailed = false;
    optPatientType[0]->setChecked(true);
    for (QLineEdit* box : txtSearch) box->clear();
    cmdSearch->setEnabled(false);
    // Must follow the clearing of the boxes, or the last name given to Pick() would be wiped
    // before the search below reads it.
    txtSearch[0]->setText(m_lastName);
    ShowCashBasisText(lblLegend[1], QString());
    SetupListGrid(MSHFlexList, 960);
    MSHFlexList->setEnabled(false);
    cmdSearch_Click();
}

void frmSearchCurrent::Form_Activate()
{
    // A failed search shows a notice, and closing that notice activates this window again; without
    // the test it would search, fail and notify over and over.
    if (!m_searchFailed) cmdSearch_Click();
}

void frmSearchCurrent::cmdSearch_Click()
{
    // Emptied before loading, so that a search that fails or finds nobody cannot leave a patient
    // of the previous list as the answer.
    m_picked = {};
    LoadPatientList();
}

void frmSearchCurrent::cmdClose_Click()
{
    // This button ends the dialog with accept(), so the dialog's result alone looks like a pick;
    // the flag is what makes Pick() return nothing.
    m_cancelled = true;
    accept();
}

std::optional<PickedPatient> frmSearchCurrent::Pick(const QString& lastName)
{
    frmSearchCurrent* picker = instance();
    // The window is shared between calls, so everything left from the last one is reset here,
    // before runModal(): showing the window already reads m_lastName.
    picker->m_lastName = lastName;
    picker->m_picked = {};
    picker->m_pickNotRead = false;
    picker->m_cancelled = false;
    if (runModal(picker) != QDialog::Accepted || picker->m_cancelled) return std::nullopt;
    // A value means only that the window was not cancelled. The name in it is empty when
    // ValidatePatient() did not confirm the patient.
    return picker->m_picked;
}

// The picker answers through the picked values only: the patient lists' current selection is
// theirs, and stays as it was while another window picks a patient.
void frmSearchCurrent::LoadPatientList()
{
    ShowNoRowState(lblLegend[1], lblRecNum);
    MSHFlexList->setEnabled(true);
    MSHFlexList->setRedraw(false);
    SetupListGrid(MSHFlexList, 960);
    MSHFlexList->setRedraw(true);
    try {
        const bool inPatients = optPatientType[0]->isChecked();
        const Recordset rs = PatientListData::StationPatients(SharedConnection(), inPatients, txtSearch[0]->text(),
                                                              txtSearch[1]->text(), txtSearch[2]->text());
        FillPatientList(MSHFlexList, rs, [this] { ColourPatientRows(); }, [this] { MSHFlexList_RowColChange(); });
        // Reached only when both the read and the filling of the grid succeeded; an exception from
        // either leaves the flag set, which stops the searches on activation.
        m_searchFailed = false;
    } catch (const std::exception& e) {
        m_searchFailed = true;
        ShowListNotRead(MSHFlexList, lblRecNum);
        ShowErrorNotice(e);
    }
}

void frmSearchCurrent::ColourPatientRows()
{
    // The namespace is needed: the bare name would find this member function instead of the shared
    // one.
    PatientListCommon::ColourPatientRows(MSHFlexList, kEvenRowColour, kCashBasisColour);
}

void frmSearchCurrent::MSHFlexList_RowColChange()
{
    const int row = MSHFlexList->Row();
    if (row < 1) return;
    m_picked.hospNum = MSHFlexList->TextMatrix(row, 1);
    m_picked.idNum = MSHFlexList->TextMatrix(row, 2);
    ShowRowState(MSHFlexList, row, lblLegend[1], lblRecNum);
}

void frmSearchCurrent::MSHFlexList_Click()
{
    const int row = MSHFlexList->Row();
    // Replaces the whole answer, so the name is blank until the lookup below succeeds, and
    // clearing the flag lets a good row be picked after one that could not be read.
    m_picked = {MSHFlexList->TextMatrix(row, 1), MSHFlexList->TextMatrix(row, 2), QString()};
    m_pickNotRead = false;
    try {
        if (Session.PatientSearch && Session.PatientSearch->ValidatePatient(m_picked.hospNum.trimmed())) {
            clsPatientMaster* m = Session.PatientSearch->PatientMaster();
            m_picked.name = m->LastName.trimmed() + QStringLiteral(", ") + m->FirstName.trimmed() + QLatin1Char(' ') +
                                m->MiddleName.trimmed();
        }
    } catch (const std::exception& e) {
        // a patient whose record could not be read, or that two rows hold (told), is handed back to
        // nobody: the picker stays open on the list
        m_pickNotRead = true;
        ShowErrorNotice(e);
    }
}

void frmSearchCurrent::MSHFlexList_DblClick()
{
    if (m_pickNotRead) return;
    accept();
}

void frmSearchCurrent::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

void frmSearchCurrent::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmSearchCurrent::Form_Resize()
{
    // A fixed left column holds the two frames and the search panel, and the grid takes the rest.
    // At the starting size, in twips, the frames use 900 + 900 of the 8400 height, leaving 6600
    // for the panel, and the grid starts at 3600 + 100 = 3700. The qMax calls keep sizes from
    // going negative in a very small window.
    Frame1->move(TwipsToPixels(20), 0);
    Frame2->setGeometry(TwipsToPixels(20), Frame1->height(), Frame1->width(), Frame1->height());
    const int top = Frame1->height() + Frame2->height();
    Picture1->setGeometry(TwipsToPixels(20), top, Frame1->width(), qMax(0, height() - top));
    const int gridLeft = Frame2->width() + TwipsToPixels(100);
    MSHFlexList->setGeometry(gridLeft, 0, qMax(0, width() - gridLeft), height());
}

void frmSearchCurrent::MouseWheelSetup() { HookMouseWheel(this); }

void frmSearchCurrent::MousewheelUnload() { UnhookMouseWheel(this); }

void frmSearchCurrent::MouseWheel(long mouseKeys, long rotation, long x, long y)
{
    for (ListGrid* grid : findChildren<ListGrid*>())
        if (IsPointInWindow(grid, int(x), int(y))) ScrollGridByWheel(grid, int(mouseKeys), int(rotation), int(x), int(y));
}
