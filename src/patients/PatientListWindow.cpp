/*
 * Runs the frame that the patient list windows share: it builds the controls, searches, follows
 * the current row and lays everything out again on each resize. A search empties the chosen
 * numbers and calls the window's own loadList; filling the grid can make a row current, and the
 * row change writes that row into the program-wide Selection and into RecordedRow. The package
 * panel reads its rows by Selection's admission number and sends the chosen reference to the
 * census print. A derived constructor must end with finishBuilding, because the keys and the first
 * layout need every control in place.
 */
#include "patients/PatientListWindow.h"

#include "patients/CensusChargingPrint.h"
#include "shared/MainWindowLinks.h"
#include "platform/ui/ListGrid.h"
#include "patients/PatientListCommon.h"
#include "patients/PatientListData.h"
#include "platform/db/Recordset.h"
#include "platform/text/Key.h"
#include "platform/text/Twips.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/clsParameters.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace PatientListCommon;

namespace {

// The background tile: a quiet pattern of our own.
QPixmap makeTile()
{
    // The tile joins itself without a seam: the diagonals are 8 pixels apart and 64 is a multiple
    // of 8. Starting at -64 covers the upper left half, which lines starting at 0 or later would
    // leave plain.
    QPixmap tile(64, 64);
    tile.fill(QColor(0xD8, 0xE4, 0xF0));
    QPainter p(&tile);
    p.setPen(QColor(0xCC, 0xDA, 0xEA));
    for (int i = -64; i < 64; i += 8) p.drawLine(i, 64, i + 64, 0);
    return tile;
}
}

PatientListWindow::PatientListWindow(const Style& style) : m_style(style)
{
    Image4 = makeTile();
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAutoFillBackground(true);
    // This size also governs the layout: Form_Resize gives Frame1's width to the search panel and
    // starts the panels below at its height.
    Frame1->resize(TwipsToPixels(3600), TwipsToPixels(900));
    Label1[0] = new QLabel(QStringLiteral("Patient Searching"), Frame1);
    QFont heading = Label1[0]->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 3);
    Label1[0]->setFont(heading);
    (new QVBoxLayout(Frame1))->addWidget(Label1[0]);

    buildSearchPanel();
    MSHFlexList = new ListGrid(this);
    SetupListGrid(MSHFlexList, m_style.admissionColumnWidth);
    // The grid holds only its header and a blank row until a load fills it, so it takes no clicks
    // or keys before then.
    MSHFlexList->setEnabled(false);
    buildPackagePanel();

    connect(MSHFlexList, &ListGrid::RowColChange, this, &PatientListWindow::MSHFlexList_RowColChange);
    connect(MSHFlexList, &ListGrid::Click, this, [this] { MSHFlexList_Click(); });
    connect(MSHFlexList, &ListGrid::DblClick, this, [this] { MSHFlexList_DblClick(); });
    connect(MSHFlexList, &ListGrid::EnterPressed, this, &PatientListWindow::MSHFlexList_KeyPressEnter);
    connect(MSHFlexList, &ListGrid::RightButtonDown, this,
            [this](const QPoint& pos, int row) { MSHFlexList_MouseDownRight(pos, row); });
    // There may be no primary screen, in which case the display change is simply not followed.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, &PatientListWindow::SysInfo1_DisplayChanged);
}

void PatientListWindow::buildSearchPanel()
{
    Picture1 = new QWidget(this);
    Picture1->setAutoFillBackground(true);
    Picture1->setMouseTracking(true);
    auto* v = new QVBoxLayout(Picture1);
    // Alt+H: Alt+R is the menu bar's "&Receivable Update", which a list in front would take
    const SearchButtons buttons = BuildSearchPanel(*this, Picture1, v, QStringLiteral("Enter Last Name :"), QStringLiteral("Refres&h"), m_style.cashBasisColour, [this] { Command1_Click(); });
    Label6[0] = buttons.category;
    Command1 = buttons.search;
    Command2 = buttons.second;
    Command1->setEnabled(false);
    connect(Command1, &QPushButton::clicked, this, &PatientListWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The action area goes in before the stretch, so the buttons a derived window adds later sit
    // right under the search controls and the spare height stays at the bottom.
    m_actionArea = new QVBoxLayout;
    v->addLayout(m_actionArea);
    v->addStretch(1);
}

void PatientListWindow::buildPackagePanel()
{
    pctMultiPackage = new QFrame(this);
    pctMultiPackage->setFrameShape(QFrame::Panel);
    pctMultiPackage->setFrameShadow(QFrame::Raised);
    pctMultiPackage->setAutoFillBackground(true);
    pctMultiPackage->resize(TwipsToPixels(7800), TwipsToPixels(4200));
    auto* v = new QVBoxLayout(pctMultiPackage);
    Label7 = new QLabel(QStringLiteral("Please select case from the list below:"), pctMultiPackage);
    mshMultiPackage = new ListGrid(pctMultiPackage);
    cmdSelect = new QPushButton(QStringLiteral("Select"), pctMultiPackage);
    cmdClose = new QPushButton(QStringLiteral("Close"), pctMultiPackage);
    v->addWidget(Label7);
    v->addWidget(mshMultiPackage, 1);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(cmdSelect);
    h->addWidget(cmdClose);
    v->addLayout(h);
    pctMultiPackage->hide();
    connect(cmdSelect, &QPushButton::clicked, this, &PatientListWindow::cmdSelect_Click);
    connect(mshMultiPackage, &ListGrid::DblClick, this, &PatientListWindow::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &PatientListWindow::cmdClose_Click);
}

// Called by the windows at the end of their constructors, once every control exists.
void PatientListWindow::finishBuilding()
{
    // Setting the size comes last because the layout it leads to calls the virtual panelFrame and
    // moves the grid and both panels.
    m_keys = new KeyPreview(this, [] { MainWindowLinks::ShowControlPanel(); });
    resize(TwipsToPixels(18000), TwipsToPixels(9000));
}

QWidget* PatientListWindow::panelFrame() const { return Frame1; }

void PatientListWindow::Command1_Click()
{
    beforeSearch();
    // The numbers are emptied before the load: the row change that the load may run then finds a
    // first row with numbers different from the selection and drops the old details, even if it is
    // the same patient again. Emptying them afterwards would wipe the row just entered.
    Selection.SelectedHospNum.clear();
    Selection.SelectedIDNum.clear();
    loadList();
    // Row 1 is recorded even when nobody was found; it is then the blank row, and RecordedPatient
    // gives its blank cells.
    Selection.SelectedListRow = 1;
    RecordedRow = 1;
}

PatientListRow PatientListWindow::RecordedPatient() const
{
    const int r = RecordedRow;
    // Row 0 is the header, so it counts as no row, as does a number past the end of a list that
    // has become shorter.
    auto cell = [&](int col) { return r >= 1 && r < MSHFlexList->Rows() ? MSHFlexList->TextMatrix(r, col) : QString(); };
    return {cell(1), cell(2), cell(3), cell(4)};
}

// Refresh is the same search with whatever the boxes hold; unlike Command1, its button does not
// start disabled.
void PatientListWindow::Command2_Click() { Command1_Click(); }

void PatientListWindow::fillList(const Recordset& rs, bool takeKeys)
{
    FillPatientList(MSHFlexList, rs, [this] { ColourPatientRows(); }, [this] { MSHFlexList_RowColChange(); }, takeKeys);
    // Stretching follows the fill because new values can widen the other columns and so change
    // what is left for column 6.
    StretchBillingColumn();
}

void PatientListWindow::ColourPatientRows()
{
    PatientListCommon::ColourPatientRows(MSHFlexList, m_style.evenRowColour, m_style.cashBasisColour);
}

void PatientListWindow::MSHFlexList_RowColChange()
{
    const int row = MSHFlexList->Row();
    if (row < 1) return;
    m_clickNotRead = false; // another row, not yet clicked
    const QString hospNum = MSHFlexList->TextMatrix(row, 1), idNum = MSHFlexList->TextMatrix(row, 2);
    // The comparison must come before the numbers are overwritten below. A move to another column
    // of the same row finds the same numbers and keeps the details already read.
    if (!SameKey(Selection.SelectedHospNum, hospNum) || !SameKey(Selection.SelectedIDNum, idNum)) {
        // another patient's row than the one the selection's details were read for (a search makes
        // its first row current): none of those details stay beside this row's numbers (the ledger
        // printed one patient's name and address beside another's numbers)
        forgetChosenPatient();
    }
    // These are set after forgetChosenPatient, whose reset would otherwise wipe them.
    Selection.SelectedHospNum = hospNum;
    Selection.SelectedIDNum = idNum;
    Selection.SelectedGridRow = row;
    Selection.SelectedListRow = row;
    RecordedRow = row;
    ShowRowState(MSHFlexList, row, lblLegend[1], lblRecNum);
    MainWindowLinks::EnableToolbarButton4();
}

void PatientListWindow::forgetChosenPatient()
{
    const QString listed = Selection.SelectedPatientType; // the general list's option, set by its load
    Selection.reset();
    Selection.SelectedPatientType = listed;
    MainWindowLinks::EnablePatientMenus(false);
}

void PatientListWindow::MSHFlexList_KeyPressEnter()
{
    MSHFlexList_Click();
    MSHFlexList_DblClick();
}

void PatientListWindow::ShowMultiPackageSelection()
{
    // An untrapped failure goes on to the caller; a trapped one ends in a notice here. Either way
    // the panel is already on view, with the rows written so far.
    if (!m_style.trapPackageErrors) {
        fillPackagePanel();
        return;
    }
    try {
        fillPackagePanel();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void PatientListWindow::fillPackagePanel()
{
    pctMultiPackage->show();
    pctMultiPackage->raise();
    mshMultiPackage->hide();
    mshMultiPackage->Clear();
    mshMultiPackage->setCols(3);
    mshMultiPackage->setRows(2);
    mshMultiPackage->setColWidth(0, 0);
    mshMultiPackage->setColWidth(1, 6000);
    mshMultiPackage->setColWidth(2, 1000);
    mshMultiPackage->setTextMatrix(0, 1, QStringLiteral("Description"));
    mshMultiPackage->setTextMatrix(0, 2, QStringLiteral("Ref. No"));
    mshMultiPackage->show();
    // The loop writes into the current row, so it has to start at the blank row 1 and not at the
    // header.
    mshMultiPackage->setRow(1);
    Recordset rs = PatientListData::PostedPackages(SharedConnection(), Selection.SelectedIDNum);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int r = mshMultiPackage->Row();
        mshMultiPackage->setTextMatrix(r, 1, CensusChargingPrint::PackageDescription(rs.text(QStringLiteral("PackageID"))));
        mshMultiPackage->setTextMatrix(r, 2, rs.text(QStringLiteral("RefNum")));
        // A fresh blank row is kept ahead of the data. Two packages take the grid from 2 rows to
        // 4: the header, rows 1 and 2 filled, row 3 blank.
        mshMultiPackage->setRows(mshMultiPackage->Rows() + 1);
        mshMultiPackage->setRow(r + 1);
    }
    const int last = mshMultiPackage->Rows() - 1;
    // Removes the blank row left over: 4 rows become 3 for two packages. With no packages, 2
    // become 1 and only the header remains, so the next line picks row 0 and cmdSelect_Click does
    // nothing.
    if (last >= 1 && mshMultiPackage->TextMatrix(last, 1).trimmed().isEmpty()) mshMultiPackage->setRows(last);
    mshMultiPackage->setRow(qMin(1, mshMultiPackage->Rows() - 1));
}

void PatientListWindow::cmdSelect_Click()
{
    const int row = mshMultiPackage->Row();
    // Only a package row can be printed (the header row alone gives nothing to print).
    if (row < 1) return;
    const QString refNum = mshMultiPackage->TextMatrix(row, 2);
    // True means the derived window has taken over the print, so it must not be printed here as
    // well.
    if (printThroughFormatDialog(refNum)) return;
    PrintCensusCharging(refNum);
}

void PatientListWindow::PrintCensusCharging(const QString& refNum)
{
    CensusChargingPrint::Print(Selection.SelectedIDNum, Selection.SelectedHospNum, refNum);
}

void PatientListWindow::cmdClose_Click() { pctMultiPackage->hide(); }

QSize PatientListWindow::workArea() const
{
    // The space the window is given: the main window's client area (where it is shown maximised),
    // else its own.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (sub->mdiArea()) return sub->mdiArea()->viewport()->size();
    }
    return size();
}

void PatientListWindow::Form_Resize()
{
    const QSize area = workArea();
    QWidget* frame = panelFrame();
    Frame1->move(TwipsToPixels(20), 0);
    // Stacks the left column from the top: heading, then the derived window's frame if it has one,
    // then the search panel. With Frame1 at its built height of 900 twips, the search panel starts
    // at 900, or at 1800 below a second frame.
    int top = Frame1->height();
    if (frame != Frame1) {
        frame->move(TwipsToPixels(20), top);
        frame->resize(Frame1->width(), Frame1->height());
        top += frame->height();
    }
    // The height is held to the smaller of the work area and the window, and never goes below zero
    // when the frames above use it all up.
    Picture1->setGeometry(TwipsToPixels(20), top, Frame1->width(), qMax(0, qMin(area.height(), height()) - top));
    const int gridLeft = frame->width() + TwipsToPixels(100);
    MSHFlexList->setGeometry(gridLeft, 0, qMax(0, area.width() - gridLeft), qMax(0, height() - TwipsToPixels(150)));
    pctMultiPackage->move(qMax(0, (area.width() - pctMultiPackage->width()) / 2),
                          qMax(0, (area.height() - pctMultiPackage->height()) / 2));
    StretchBillingColumn();
}

void PatientListWindow::StretchBillingColumn()
{
    if (!m_style.stretchBillingColumn) return;
    // the columns as drawn: one widened to show its values whole leaves the billing date less room
    int used = 0;
    for (int c = 0; c <= 5; ++c)
        if (!MSHFlexList->isColumnHidden(c)) used += PixelsToTwips(MSHFlexList->columnWidth(c));
    // Column 6 gets the grid's width less columns 0 to 5 and a margin of 100 twips: 12000 wide
    // with 9000 used gives 2900. When nothing is left, it still keeps one pixel. Columns after 6
    // are not counted.
    MSHFlexList->setColWidth(6, qMax(kTwipsPerPixel, PixelsToTwips(MSHFlexList->width()) - used - 100));
}

void PatientListWindow::SysInfo1_DisplayChanged()
{
    QWidget* active = QApplication::activeWindow();
    const QScreen* s = screen();
    if (!active || !s) return;
    const QRect area = s->availableGeometry();
    QRect g = active->geometry();
    // Only a side that is too long changes: a window 1600 wide on an area of 1280 moves to the
    // area's left edge and becomes 1280 wide, its top and height kept. A window that fits stays
    // where it is.
    if (area.width() < g.width()) g.setRect(area.left(), g.top(), area.width(), g.height());
    if (area.height() < g.height()) g.setRect(g.left(), area.top(), g.width(), area.height());
    active->setGeometry(g);
}

void PatientListWindow::closeEvent(QCloseEvent* event)
{
    // The patient menus work on the row chosen in this list, so they are switched off as it
    // closes.
    MainWindowLinks::EnablePatientMenus(false);
    event->accept();
}

void PatientListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void PatientListWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Laid out again on showing, since workArea depends on the parent, which may have been set
    // after the last resize.
    Form_Resize();
}

void PatientListWindow::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    // Covers the larger of the work area and the window in each direction. A width of 1000 takes
    // 16 tiles of 64, the last starting at 960 and cut off at the edge.
    const QSize area = workArea().expandedTo(size());
    for (int x = 0; x < area.width(); x += Image4.width())
        for (int y = 0; y < area.height(); y += Image4.height()) p.drawPixmap(x, y, Image4);
}
