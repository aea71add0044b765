/*
 * Shows a modal pick list of codes and returns the chosen one. ShowModal stores the request, and
 * Form_Load fills the grid through RunSearch before the window appears. Typing in the search box
 * changes the request's criteria and searches again, while moving through the grid writes the
 * row's description into the same box; m_typing tells the two apart, so only a key press leads to
 * a search. The one window is reused, so the request, the answer and the grid are reset for each
 * showing. Row numbers passed to TextMatrix count the heading as row 0, while the table widget
 * counts records from 0.
 */
#include "shared/search/frmSearchCodes.h"

#include "platform/db/Connection.h"
#include "platform/text/KeyRows.h"
#include "platform/text/Twips.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WholeColumns.h"
#include "platform/ui/WindowRegistry.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/search/SearchStatement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

frmSearchCodes* frmSearchCodes::instance()
{
    // Not deleted on close: the window and its properties last for the run.
    static QPointer<frmSearchCodes> s_instance;
    // The QPointer turns null if the window is ever destroyed, and the next call then builds and
    // registers a new one.
    if (!s_instance) {
        s_instance = new frmSearchCodes();
        WindowRegistry::add(s_instance);
    }
    return s_instance;
}

frmSearchCodes::frmSearchCodes()
{
    setModal(true);
    auto* root = new QVBoxLayout(this);

    auto* titleRow = new QHBoxLayout;
    imgTitle = new QLabel(this);
    lblTitle = new QLabel(this);
    lblSTitle = new QLabel(this);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    lblHospital = new QLabel(this);
    titleRow->addWidget(imgTitle);
    titleRow->addWidget(lblTitle, 1);
    titleRow->addWidget(lblHospital);
    root->addLayout(titleRow);
    root->addWidget(lblSTitle);

    auto* searchRow = new QHBoxLayout;
    txtSearchStr = new QLineEdit(this);
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setChecked(true);
    searchRow->addWidget(txtSearchStr, 1);
    searchRow->addWidget(chkAutoSearch);
    root->addLayout(searchRow);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    auto* frameLayout = new QVBoxLayout(fraDispWinFrame);
    grdDispWindow = new QTableWidget(fraDispWinFrame);
    KeepColumnsWhole(grdDispWindow);
    grdDispWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDispWindow->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDispWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDispWindow->verticalHeader()->hide();
    frameLayout->addWidget(grdDispWindow);
    root->addWidget(fraDispWinFrame, 1);

    auto* bottom = new QHBoxLayout;
    imgHelpTip = new QLabel(this);
    lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Push buttons in a dialog are auto-default otherwise, and Enter could press one of them;
    // eventFilter decides what Enter does here.
    cmdSelect->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    bottom->addWidget(imgHelpTip);
    bottom->addWidget(lblHelpTip);
    bottom->addStretch(1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    root->addLayout(bottom);
    resize(480, 420);

    txtSearchStr->installEventFilter(this);
    grdDispWindow->installEventFilter(this);
    connect(txtSearchStr, &QLineEdit::textChanged, this, [this] { txtSearchStr_Change(); });
    connect(grdDispWindow, &QTableWidget::currentCellChanged, this, [this] { grdDispWindow_RowColChange(); });
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

std::optional<QString> frmSearchCodes::ShowModal(const CodeSearchRequest& request)
{
    // Only this showing's choice counts; closing by the frame answers "nothing chosen".
    m_request = request;
    m_answer.reset();
    // Runs before the window is shown, so a failing first search throws to the caller and no
    // window opens.
    Form_Load();
    runModal(this);
    return m_answer;
}

void frmSearchCodes::Form_Load()
{
    m_typing = false;
    grdDispWindow->clear();
    grdDispWindow->setRowCount(0);
    grdDispWindow->setColumnCount(3);
    {
        const QSignalBlocker block(txtSearchStr);
        txtSearchStr->clear();
    }
    lblHospital->setText(m_request.hospNum);
    setWindowTitle(m_request.caption);
    lblSTitle->setText(m_request.caption);
    lblTitle->setText(m_request.caption);
    // The first search uses the criteria that came with the request, although the search box has
    // just been emptied.
    RunSearch();
    QFont bold = grdDispWindow->horizontalHeader()->font();
    bold.setBold(true);
    grdDispWindow->horizontalHeader()->setFont(bold);
    // Signals are on again here, so this puts the first record's description into the search box;
    // m_typing is false, so no second search follows.
    if (GridRows() > 1) grdDispWindow->setCurrentCell(0, 1);
    grdDispWindow->setColumnWidth(0, TwipsToPixels(200));
    grdDispWindow->setColumnWidth(1, TwipsToPixels(1500));
    grdDispWindow->setColumnWidth(2, TwipsToPixels(4000));
    if (QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
}

void frmSearchCodes::RunSearch()
{
    // The query runs before the grid is touched: if it throws, the previous rows stay listed.
    const Recordset rs = OpenSearchStatement(SharedConnection(), m_request.query, m_request.params, m_request.criteria);
    // Without the block, refilling the grid could report a new current cell, and
    // grdDispWindow_RowColChange would overwrite what the user is typing.
    const QSignalBlocker block(grdDispWindow);
    grdDispWindow->clear();
    // Column 0 is an empty margin, so field c stands in column c + 1: the code in column 1, the
    // description in column 2.
    grdDispWindow->setColumnCount(rs.fieldCount() + 1);
    QStringList headers{QString()};
    for (int c = 0; c < rs.fieldCount(); ++c) headers << rs.fieldName(c);
    grdDispWindow->setHorizontalHeaderLabels(headers);
    grdDispWindow->setRowCount(rs.recordCount());
    // a code another program stored in two rows is listed marked on each, its description followed by
    // how many rows hold it
    QStringList codes;
    for (int r = 0; r < rs.recordCount(); ++r) codes << DbValue::text(rs.valueAt(r, 0));
    const QList<qsizetype> rows = RowsOfEachKey(codes);
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QString text = DbValue::text(rs.valueAt(r, c));
            // The mark goes on the description only; the code in column 1 must stay as stored,
            // since cmdSelect_Click returns that text.
            grdDispWindow->setItem(r, c + 1, new QTableWidgetItem(c == 1 && rows[r] > 1 ? text.trimmed() + TwinMark(rows[r]) : text));
        }
    FormatResultGrid();
    cmdSelect->setEnabled(GridRows() > 1);
}

void frmSearchCodes::FormatResultGrid()
{
    const char* titles[] = {"Code", "Description"};
    // Renames the first two fields only. Further fields keep the query's names, and a query with
    // one field has two columns, so only "Code" is set.
    for (int c = 1; c <= 2 && c < grdDispWindow->columnCount(); ++c)
        grdDispWindow->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromLatin1(titles[c - 1])));
}

// Counts the heading too: three records give 4, and a result above 1 means there is something to
// choose.
int frmSearchCodes::GridRows() const { return grdDispWindow->rowCount() + 1; }

// The first record is 1. With no current cell the widget's -1 becomes 0, which callers treat as
// nothing selected.
int frmSearchCodes::GridRow() const { return grdDispWindow->currentRow() + 1; }

QString frmSearchCodes::TextMatrix(int row, int col) const
{
    if (row == 0) {
        const QTableWidgetItem* h = grdDispWindow->horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* item = grdDispWindow->item(row - 1, col);
    return item ? item->text() : QString();
}

int frmSearchCodes::topVisibleRow() const
{
    // rowAt gives -1 when no row lies at the top edge, as in an empty grid; row 0 is used then.
    const int r = grdDispWindow->rowAt(0);
    return r < 0 ? 0 : r;
}

void frmSearchCodes::cmdSelect_Click()
{
    if (GridRow() < 1) return;
    m_answer = TextMatrix(GridRow(), 1);
    accept();
}

void frmSearchCodes::cmdCancel_Click()
{
    m_answer.reset();
    reject();
}

void frmSearchCodes::txtSearchStr_Change()
{
    // Text set by the program, such as a description from the grid, must not start a search.
    if (!m_typing) return;
    m_request.criteria = txtSearchStr->text();
    try {
        RunSearch();
    } catch (const std::exception& e) {
        // Reported here because this runs from a Qt signal, and an exception must not pass through
        // Qt's event handling.
        ShowErrorNotice(e);
    }
    // Cleared after each search, failed ones included, so the next change needs a key press of its
    // own to count as typing.
    m_typing = false;
}

void frmSearchCodes::grdDispWindow_RowColChange()
{
    const int row = GridRow();
    if (row < 1) return;
    txtSearchStr->setText(TextMatrix(row, 2));
}

bool frmSearchCodes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtSearchStr) {
        if (key->key() == Qt::Key_Down) {
            // Goes to the top row in view, not to the row selected before. qMax keeps the cell out
            // of the margin: a current column of -1 or 0 becomes 1.
            if (GridRows() > 1) grdDispWindow->setCurrentCell(topVisibleRow(), qMax(1, grdDispWindow->currentColumn()));
            grdDispWindow->setFocus();
            return true;
        }
        if (enter) {
            if (GridRows() > 1) {
                // Enter in the search box chooses the top row in view, even when another row is
                // selected.
                grdDispWindow->setCurrentCell(topVisibleRow(), qMax(1, grdDispWindow->currentColumn()));
                cmdSelect_Click();
            }
            return true;
        }
        // Set before the key is passed on, because the text change it causes checks this flag.
        m_typing = true;
        return SendKeyInUpperCase(txtSearchStr, key);
    }
    if (watched == grdDispWindow && enter) {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
        // Swallowed even when nothing can be selected, so Enter does not go on to the grid or the
        // dialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSearchCodes::showEvent(QShowEvent* event)
{
    // however it is shown, a showing starts without an answer
    m_answer.reset();
    QDialog::showEvent(event);
    txtSearchStr->setFocus();
    // Form_Load may have left the first record's description here; selecting it lets the first
    // typed character replace it.
    txtSearchStr->selectAll();
}
