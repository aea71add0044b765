/*
 * Searches for patients by a date choice and one of three text boxes, and opens the chosen
 * patient's exams in frmResultInquiry. The first show lays out an empty grid; SEARCH, or Enter in
 * a box, clears it and binds the rows found, keeping further fields in hidden columns. A
 * double-click or Enter on a row reads those columns back and fills the exam window before it is
 * shown modally. Rows are fetched and opened only in RESULT mode, so mode and status must be set
 * before a search. The two buttons are labels in coloured frames, with their clicks, keys and
 * colours handled in eventFilter.
 */
#include "procedure_report/frmPatientIndex.h"

#include "shared/GridBinding.h"
#include "procedure_report/ResultInquiryData.h"
#include "procedure_report/frmResultInquiry.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The colour at rest; kHoverColor marks the button under the pointer or with the keyboard focus.
const QColor kShapeColor(0, 114, 188);
const QColor kHoverColor(0, 0, 255);

// A style sheet without a selector also reaches the label inside the frame, so the whole button
// changes colour. For kShapeColor the sheet reads background-color: #0072bc.
void paint(QFrame* shape, const QColor& c)
{
    shape->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

}

frmPatientIndex::frmPatientIndex()
{
    setObjectName(QStringLiteral("frmPatientIndex"));
    setWindowTitle(QStringLiteral("Result Inquiry"));
    auto* main = new QVBoxLayout(this);
    auto* banner = new QGroupBox(QStringLiteral("Result Searching"), this);
    auto* bl = new QVBoxLayout(banner);
    Picture1 = new QGroupBox(QStringLiteral("Search Category"), banner);
    // With tracking on, the group reports moves while no mouse button is held; eventFilter needs
    // them to take the hover colour off the buttons.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    auto* g = new QGridLayout(Picture1);
    optAllDates = new QRadioButton(QStringLiteral("All Dates"), Picture1);
    optByDate = new QRadioButton(QStringLiteral("By Date"), Picture1);
    optToday = new QRadioButton(QStringLiteral("Today"), Picture1);
    optYesterday = new QRadioButton(QStringLiteral("Yesterday"), Picture1);
    dtpPicker = new QDateEdit(Picture1);
    dtpPicker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpPicker->setCalendarPopup(true);
    g->addWidget(optAllDates, 0, 0);
    g->addWidget(optByDate, 0, 1);
    g->addWidget(dtpPicker, 0, 2);
    g->addWidget(optToday, 0, 3);
    g->addWidget(optYesterday, 0, 4);
    const char* labels[] = {"Enter Last Name :", "Enter Hospital No. :", "Enter Admission No. :"};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QString::fromLatin1(labels[i]), Picture1), 1, i);
        txtSearch[i] = new QLineEdit(Picture1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        txtSearch[i]->installEventFilter(this);
        g->addWidget(txtSearch[i], 2, i);
    }
    // The frame and label pointers are taken by reference because the members themselves must be
    // filled: eventFilter tells the buttons apart by comparing with cmdSearch and cmdClose.
    auto makeButton = [&](const QString& caption, QFrame*& shape, QLabel*& label, int col) {
        shape = new QFrame(Picture1);
        auto* sl = new QVBoxLayout(shape);
        sl->setContentsMargins(2, 2, 2, 2);
        label = new QLabel(caption, shape);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: white;"));
        label->setMouseTracking(true);
        // a Tab stop of its own: Space or Enter there does what a click does
        label->setFocusPolicy(Qt::StrongFocus);
        label->installEventFilter(this);
        sl->addWidget(label);
        paint(shape, kShapeColor);
        g->addWidget(shape, 2, col);
    };
    makeButton(QStringLiteral("SEARCH"), Shape6, cmdSearch, 3);
    makeButton(QStringLiteral("CLOSE"), Shape4, cmdClose, 4);
    bl->addWidget(Picture1);
    main->addWidget(banner);
    MSHFlexList = new FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // a patient is a row: one Tab stop, the arrows choose, Enter opens
    MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexList->setMinimumSize(900, 360);
    main->addWidget(MSHFlexList, 1);

    optAllDates->setChecked(true);
    // setChecked does not emit clicked, so the handlers below do not run for the starting choice
    // and the picker is disabled by hand.
    dtpPicker->setEnabled(false);
    connect(optByDate, &QRadioButton::clicked, this, [this] { dtpPicker->setEnabled(true); });
    for (QRadioButton* o : {optAllDates, optToday, optYesterday})
        connect(o, &QRadioButton::clicked, this, [this] { dtpPicker->setEnabled(false); });
    connect(MSHFlexList, &QTableWidget::cellDoubleClicked, this, [this] { MSHFlexList_DblClick(); });
    connect(MSHFlexList, &FlexGrid::EnterPressed, this, &frmPatientIndex::MSHFlexList_DblClick);
}

void frmPatientIndex::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown; the flag keeps a later one from wiping
    // the list and the picked date.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

// Leaves a heading row and one blank row. Going back to five columns also drops the hidden ones of
// an earlier search, and MSHFlexList_DblClick relies on that to refuse an empty list.
void frmPatientIndex::resetGrid(const QString& secondHeading)
{
    MSHFlexList->clear();
    MSHFlexList->setRows(2);
    MSHFlexList->setFormatString(QStringLiteral("  |<Hospital #|<") + secondHeading +
                                 QStringLiteral("|< Patient Name                    |<Admission Date     "));
    MSHFlexList->setCols(5);
    const int widths[] = {1, 960, 960, 3840, 2100};
    for (int i = 0; i < 5; ++i) MSHFlexList->setColWidth(i, widths[i]);
    fitColumns();
}

// Each column wide enough to read its heading and values.
void frmPatientIndex::fitColumns()
{
    for (int i = 1; i < MSHFlexList->Cols(); ++i)
        MSHFlexList->setColumnWidth(i, WholeColumnWidth(MSHFlexList, i, MSHFlexList->columnWidth(i)));
}

void frmPatientIndex::Form_Load()
{
    // The PC's own date serves only when the session holds no valid server date.
    dtpPicker->setDate(Session.ServerDate.isValid() ? Session.ServerDate.date() : QDate::currentDate());
    resetGrid(QStringLiteral("Admission #"));
}

// Spaces and letter case do not count: " Result " is result mode too.
bool frmPatientIndex::resultMode() const { return m_mode.trimmed().toUpper() == QLatin1String("RESULT"); }

QDate frmPatientIndex::SearchDate()
{
    // The radio buttons share one parent and so exclude each other; the order of these tests does
    // not matter. Today and Yesterday ask the server on each call, so on a server date of March 1,
    // 2023 Yesterday gives February 28.
    if (optToday->isChecked()) return GetServerDate().date();
    // The day before the server's date as read now, so that a window left open over midnight
    // still asks for yesterday.
    if (optYesterday->isChecked()) return GetServerDate().date().addDays(-1);
    if (optByDate->isChecked()) return dtpPicker->date();
    // All Dates gives a null QDate, which stands for no date limit.
    return {};
}

void frmPatientIndex::cmdSearch_Click()
{
    try {
        // Read inside the try, so that a failure to get the server's date is shown to the user
        // like a failed search.
        const QDate date = SearchDate();
        resetGrid(QStringLiteral("ADM. Num."));
        // In another mode the search ends here, with the list already emptied.
        if (!resultMode()) return;
        const Recordset rows = ResultInquiryData::SearchPatients(SharedConnection(), txtSearch[0]->text(), txtSearch[1]->text(),
                                                                 txtSearch[2]->text(), date, m_status);
        if (!rows.isEmpty()) {
            // The list shows the layout's columns under its headings; the further fields stay
            // in hidden columns for the double-click.
            const int shown = BindRecordsetUnderLayout(MSHFlexList, rows);
            // Must come before the hiding below: fitColumns sets a width on every column from 1
            // up, and would open the hidden ones again.
            fitColumns();
            for (int i = shown; i < MSHFlexList->Cols(); ++i) MSHFlexList->setColWidth(i, 0);
        }
    } catch (const std::exception& e) {
        // Rows may have been bound in part when the error came; the list goes back to blank so
        // that none of them can be opened.
        resetGrid(QStringLiteral("ADM. Num."));
        ShowErrorNotice(e);
    }
}

void frmPatientIndex::MSHFlexList_DblClick()
{
    const int row = MSHFlexList->currentRow();
    // Row 0 is the heading. Cells up to column 9 are read below, so ten columns are needed, while
    // an empty list has five.
    if (row < 1 || row >= MSHFlexList->Rows() || MSHFlexList->Cols() < 10 || !resultMode()) return;
    auto cell = [&](int col) { return MSHFlexList->TextMatrix(row, col); };
    if (cell(1).isEmpty() || cell(2).isEmpty()) return;
    try {
        // a line two rows hold shows both rows' data, marked: the header is never made of one of them
        ResultInquiryData::RequireOnePatient(SharedConnection(), cell(2));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    frmResultInquiry* list = frmResultInquiry::instance();
    // These three go through setters because the exam window's Form_Load copies them into its
    // boxes when it is first shown; the other boxes are written directly. All must be set before
    // runModal, which shows the window.
    list->setIDNum(cell(2));
    list->setHospNo(cell(1));
    list->setPName(cell(3));
    list->txtSex->setText(cell(5));
    list->txtCivilStatus->setText(cell(6));
    list->txtBdate->setText(cell(7).isEmpty() ? QString() : ResultInquiryData::ShortDateOf(cell(7)));
    list->txtAge->setText(cell(8));
    list->txtAdmDate->setText(ResultInquiryData::ShortDateOf(cell(4)));
    list->txtRoom->setText(cell(9));
    runModal(list);
}

bool frmPatientIndex::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != txtSearch[i] || event->type() != QEvent::KeyPress) continue;
        auto* key = static_cast<QKeyEvent*>(event);
        // One criterion at a time: a key in one box empties the other two.
        for (int j = 0; j < 3; ++j)
            if (j != i) txtSearch[j]->clear();
        // The other boxes are already empty here, so the search runs on this box alone. Returning
        // true keeps Enter from going on to the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdSearch_Click();
            return true;
        }
        return false;
    }
    QLabel* label = watched == cmdSearch ? cmdSearch : watched == cmdClose ? cmdClose : nullptr;
    if (label) {
        QFont f = label->font();
        QFrame* shape = label == cmdSearch ? Shape6 : Shape4;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Other keys, Tab among them, pass on to the label, so the focus can still move.
            if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
            if (label == cmdSearch) cmdSearch_Click();
            else close();
            return true;
        }
        // the focus shows as the pointer does, on the label's rectangle
        case QEvent::FocusIn:
            paint(shape, kHoverColor);
            return false;
        case QEvent::FocusOut:
            paint(shape, kShapeColor);
            return false;
        case QEvent::MouseButtonPress:
            f.setPointSizeF(f.pointSizeF() + 1);
            f.setUnderline(true);
            label->setFont(f);
            return true;
        case QEvent::MouseButtonRelease:
            f.setPointSizeF(f.pointSizeF() - 1);
            f.setUnderline(false);
            label->setFont(f);
            // The label that took the press also gets the release when the pointer has moved off
            // it, so letting go outside the label cancels the click.
            if (label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                if (label == cmdSearch) cmdSearch_Click();
                else close();
            }
            return true;
        case QEvent::MouseMove:
        case QEvent::Enter:
            paint(shape, kHoverColor);
            return false;
        default: return false;
        }
    }
    // The pointer is on the group but off both labels: each button returns to its resting colour
    // unless it has the keyboard focus, which must stay visible.
    if (watched == Picture1 && event->type() == QEvent::MouseMove) {
        paint(Shape6, cmdSearch->hasFocus() ? kHoverColor : kShapeColor);
        paint(Shape4, cmdClose->hasFocus() ? kHoverColor : kShapeColor);
    }
    return QDialog::eventFilter(watched, event);
}
