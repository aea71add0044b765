/*
 * Builds a modal dialog that searches patients' requests by one of three keys and lists what was
 * found, leaving the reprint itself to a subclass. Enter in the key box and a click, Enter or
 * Space on the label drawn as a button lead to lblRegister_Click, which checks the input, blanks
 * the grid through SetupGrid, calls the subclass's search and puts the rows under the subclass's
 * layout. The subclass's cmdPrint_Click can then read the chosen row through currentCell. The
 * event filter carries the keyboard, hover and focus behaviour, so a control takes part only if
 * the constructor installs the filter on it.
 */
#include "exam_requests/RequestReprintWindow.h"

#include "platform/db/Recordset.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/GridBinding.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/ReprintButtons.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RequestReprintWindow::RequestReprintWindow(const QString& objectName, const QString& caption, const QString& frameCaption,
                                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Search by: "), this);
    cboSearchType = new QComboBox(this);
    cboSearchType->setObjectName(QStringLiteral("cboSearchType"));
    cboSearchType->addItems({QStringLiteral("Hospital No."), QStringLiteral("ID No."), QStringLiteral("Lastname")});
    // Index 2 is "Lastname", so an untouched window searches with the letter "C".
    cboSearchType->setCurrentIndex(2);
    txtKey = new QLineEdit(this);
    txtKey->setObjectName(QStringLiteral("txtKey"));
    txtKey->installEventFilter(this);
    txtKey->setFocus(); // the window opens where the search key is typed; the search type is a Shift+Tab away
    Shape6 = new QFrame(this);
    Shape6->setObjectName(QStringLiteral("Shape6"));
    Shape6->setAutoFillBackground(true);
    lblRegister = new QLabel(QStringLiteral("Search"), Shape6);
    lblRegister->setObjectName(QStringLiteral("lblRegister"));
    lblRegister->setStyleSheet(QStringLiteral("color: white; padding: 3px 14px"));
    // Without tracking, a QLabel gets MouseMove only while a button is held, and moving over it
    // would not keep the highlight.
    lblRegister->setMouseTracking(true);
    lblRegister->setFocusPolicy(Qt::TabFocus); // drawn as a button: a Tab stop where Enter or Space searches
    lblRegister->installEventFilter(this);
    (new QHBoxLayout(Shape6))->addWidget(lblRegister);
    Shape6->layout()->setContentsMargins(0, 0, 0, 0);
    setShapeColor(QColor(0, 114, 188));
    top->addWidget(Label1);
    top->addWidget(cboSearchType);
    top->addWidget(txtKey, 1);
    top->addWidget(Shape6);
    root->addLayout(top);
    Frame1 = new QGroupBox(frameCaption, this);
    // The frame takes part in the hover effect: the pointer reaching it puts the search label back
    // to its resting colour.
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);
    auto* fl = new QVBoxLayout(Frame1);
    mshRequests = new FlexGrid(Frame1);
    mshRequests->setObjectName(QStringLiteral("mshRequests"));
    mshRequests->setSelectionBehavior(QAbstractItemView::SelectRows);
    fl->addWidget(mshRequests);
    root->addWidget(Frame1, 1);
    const ReprintButtons buttons = AddReprintButtons(*this, *root);
    cmdPrint = buttons.print;
    cmdClose = buttons.close;
    // The lambda calls the virtual method at click time, when the subclass is complete. The grid
    // is not laid out in this constructor, because the layout methods are pure virtual here and
    // cannot be called yet.
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    resize(TwipsToPixels(15000), TwipsToPixels(6500));
}

void RequestReprintWindow::setShapeColor(const QColor& c)
{
    // The colour shows because the constructor turned on autoFillBackground for Shape6; the
    // palette alone would paint nothing.
    QPalette p = Shape6->palette();
    p.setColor(QPalette::Window, c);
    Shape6->setPalette(p);
}

// Brings the grid back to the subclass's empty layout. It calls pure virtual methods, so it must
// not run before the subclass is constructed.
void RequestReprintWindow::SetupGrid()
{
    mshRequests->clearContents();
    // Row 0 holds the headers and row 1 is a single blank data row, which is what stays on screen
    // when a search finds nothing.
    mshRequests->setRows(2);
    mshRequests->setFormatString(formatText());
    // Set after the format text, so that columnCount() has the last word on the number of columns.
    mshRequests->setCols(columnCount());
    const QVector<int> widths = columnWidths();
    // Stops at the shorter of the two: with 5 widths and 4 columns the fifth width is ignored, and
    // with 3 widths the last column keeps its own.
    for (int c = 0; c < widths.size() && c < columnCount(); ++c) mshRequests->setColWidth(c, widths[c]);
    for (int c = 1; c < columnCount(); ++c) mshRequests->setTextMatrix(1, c, QString());
}

QString RequestReprintWindow::SearchLetter() const
{
    // The texts compared are the combo box items in upper case: "ID No." becomes "ID NO." and
    // gives "B". Rewording an item in the constructor needs the same change here, or the search
    // gets an empty letter.
    const QString t = cboSearchType->currentText().toUpper();
    if (t == QLatin1String("HOSPITAL NO.")) return QStringLiteral("A");
    if (t == QLatin1String("ID NO.")) return QStringLiteral("B");
    if (t == QLatin1String("LASTNAME")) return QStringLiteral("C");
    return QString();
}

void RequestReprintWindow::lblRegister_Click()
{
    // Both checks come before the grid is touched, so a refused search leaves the previous list
    // standing.
    if (cboSearchType->currentText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please select search type."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (txtKey->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter search key."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        return;
    }
    try {
        const QString letter = SearchLetter();
        // Blanked before the query runs, so that a search that fails or finds nothing does not
        // leave the former rows to be reprinted.
        SetupGrid();
        const Recordset rs = search(letter, txtKey->text());
        if (!rs.isEmpty()) {
            // the rows go under the list's own headers, not the procedure's field names
            BindRecordsetUnderLayout(mshRequests, rs);
            // The widths are applied again after the binding, this time bounded by the columns the
            // grid has now rather than by columnCount().
            const QVector<int> widths = columnWidths();
            for (int c = 0; c < widths.size() && c < mshRequests->Cols(); ++c) mshRequests->setColWidth(c, widths[c]);
            // Makes the first row found the current one, the row currentCell reads until the user
            // moves.
            mshRequests->setCurrentCell(1, 1);
            mshRequests->setFocus(); // the arrows choose the row to reprint
        }
    } catch (const std::exception& e) {
        // Errors of the search end here as a notice, since an exception must not escape into Qt's
        // event loop.
        ShowErrorNotice(e);
    }
}

QString RequestReprintWindow::currentCell(int col) const
{
    // No current cell (-1) and the header row (0) both become row 1, so header text is never
    // returned as data.
    const int row = qMax(1, mshRequests->currentRow());
    if (row >= mshRequests->Rows() || col >= mshRequests->Cols()) return QString();
    return mshRequests->TextMatrix(row, col);
}

void RequestReprintWindow::ColorRowsByStatus()
{
    if (mshRequests->Cols() <= 10) return;
    for (int r = 1; r < mshRequests->Rows(); ++r) {
        const QString status = mshRequests->TextMatrix(r, 10);
        QColor back;
        if (status == QLatin1String("R")) back = QColor(255, 192, 192);
        else if (status == QLatin1String("X")) back = QColor(191, 220, 238);
        else continue;
        for (int c = 0; c < mshRequests->Cols(); ++c) {
            if (!mshRequests->item(r, c)) mshRequests->setTextMatrix(r, c, QString());
            mshRequests->item(r, c)->setBackground(back);
        }
    }
}

bool RequestReprintWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == txtKey && t == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            lblRegister_Click();
            // Consumed, because a QDialog would otherwise take Enter as a press of its default
            // button.
            return true;
        }
        return SendKeyInUpperCase(txtKey, key);
    }
    if (watched == lblRegister) {
        QFont f = lblRegister->font();
        if (t == QEvent::MouseButtonPress) {
            f.setPointSizeF(f.pointSizeF() + 1);
            f.setUnderline(true);
            lblRegister->setFont(f);
        } else if (t == QEvent::MouseButtonRelease) {
            // Goes back to the dialog's own size instead of subtracting the point added on press,
            // so repeated clicks cannot make the text drift.
            f.setPointSizeF(font().pointSizeF());
            f.setUnderline(false);
            lblRegister->setFont(f);
            lblRegister_Click();
        } else if (t == QEvent::MouseMove || t == QEvent::Enter || t == QEvent::FocusIn) {
            setShapeColor(QColor(0, 0, 255)); // the focus shows as the pointer does
        } else if (t == QEvent::FocusOut) {
            setShapeColor(QColor(0, 114, 188));
        } else if (t == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                lblRegister_Click();
                return true;
            }
        }
    }
    // The label's branch above has no case for the pointer leaving, so the resting colour returns
    // when the pointer reaches the frame.
    if (watched == Frame1 && (t == QEvent::MouseMove || t == QEvent::Enter)) setShapeColor(QColor(0, 114, 188));
    return QDialog::eventFilter(watched, event);
}
