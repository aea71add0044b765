/*
 * Gives the patient lists their common layout, row colours, row status and search panel.
 * SetupListGrid lays out the columns that the other functions address by number; columns 7 and 8,
 * given a width of 1, carry the cash-basis flag and text. FillPatientList binds the records and
 * then calls back for colouring and for the first row's state. In the search panel, SearchBoxes
 * filters what is typed and starts the search, while KeyPreview handles keys for a whole window.
 */
#include "patients/PatientListCommon.h"

#include "components/StationComponents.h"
#include "platform/ui/ListGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/PanelPlace.h"
#include "shared/EntryWindowParts.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace PatientListCommon {

const QString kFormatString = QStringLiteral(
    "  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     |<Discharged Date    "
    "|<Billing Date       ");

void SetupListGrid(ListGrid* grid, int admissionColumnWidth)
{
    grid->Clear();
    grid->setRows(2);
    grid->setFormatString(kFormatString);
    // The format string names columns 0 to 6 only, so 7 and 8 are added here without captions.
    grid->setCols(9);
    const int widths[9] = {1, 960, admissionColumnWidth, 3840, 2160, 2160, 2160, 1, 1};
    for (int c = 0; c < 9; ++c) grid->setColWidth(c, widths[c]);
}

void FillPatientList(ListGrid* grid, const Recordset& rs, const std::function<void()>& colourRows,
                     const std::function<void()>& rowChange, bool takeKeys)
{
    // With no records the grid is left as it is, so a caller that wants the previous list gone has
    // to clear it beforehand.
    if (rs.recordCount() < 1) return;
    grid->bind(rs);
    if (grid->Rows() < 2) grid->setRows(2);
    if (ListIsFilled(grid)) {
        // Enabling comes before the focus is set, because a disabled widget cannot take it.
        grid->setEnabled(true);
        colourRows();
        grid->setRow(1);
        if (grid->isVisible() && takeKeys) {
            grid->setFocus();
            // Called directly so that the first row's state is shown, but only when the grid is
            // visible and may take the keys.
            rowChange();
        }
    } else {
        // Reached when the single record bound has an empty column 1: the grid falls back to one
        // unusable row.
        grid->setRows(2);
        grid->setEnabled(false);
    }
}

void ShowCashBasisText(QLabel* legend, const QString& text)
{
    legend->setText(text);
    // the search panel puts the text in a place of its own (BuildSearchPanel)
    auto* place = dynamic_cast<PanelPlace*>(legend->parentWidget());
    if (!place) return;
    const int twoLines = 2 * legend->fontMetrics().lineSpacing();
    // The place never gets lower than two lines; a text that wraps to three at the present width
    // raises it to three.
    place->setHeight(text.isEmpty() ? twoLines : qMax(twoLines, legend->heightForWidth(place->width())));
}

void ShowNoRowState(QLabel* cashBasisLegend, QLabel* recNum)
{
    recNum->clear();
    ShowCashBasisText(cashBasisLegend, QString());
}

void ShowListNotRead(ListGrid* grid, QLabel* recNum)
{
    grid->setEnabled(false);
    recNum->setText(ListNotReadWords());
}

void ShowRowState(ListGrid* grid, int row, QLabel* cashBasisLegend, QLabel* recNum)
{
    grid->setCol(1);
    // The highlighted row keeps its own text colour, so a billed or cash-basis row can still be
    // told apart while it is selected.
    grid->setForeColorSel(grid->CellForeColor(row, 1));
    ShowCashBasisText(cashBasisLegend, IsCashBasisRow(grid, row) ? CashBasisText(grid, row) : QString());
    // The grid's row count includes the header: row 3 of a grid with 11 rows reads "3  out of
    // 10".
    recNum->setText(RecNumText(row, grid->Rows() - 1));
}

bool ListIsFilled(const ListGrid* grid)
{
    // Two rows can mean one patient or just the blank row of an empty list; text in column 1
    // decides.
    return grid->Rows() > 2 || (grid->Rows() == 2 && !grid->TextMatrix(1, 1).isEmpty());
}

void ColourPatientRows(ListGrid* grid, qint64 evenRowColour, qint64 cashBasisColour)
{
    // A row is coloured when it is first shown or read: a list of thousands is not walked whole.
    grid->setRowRule([grid, evenRowColour, cashBasisColour](int i) {
        // A billing date in column 6 makes the row billed, and that takes precedence over cash
        // basis.
        const bool billed = !grid->TextMatrix(i, 6).trimmed().isEmpty();
        // Clearing the flag makes IsCashBasisRow answer false for this row from now on, so
        // ShowRowState shows no cash-basis text for it.
        if (billed) grid->setTextMatrix(i, 7, QStringLiteral("0"));
        const qint64 fore = billed ? kBilledColour : IsCashBasisRow(grid, i) ? cashBasisColour : vbWindowText;
        // Odd rows are white, so the list starts with a white row below the header.
        const qint64 back = (i % 2) ? kWhite : evenRowColour;
        grid->setRowColours(i, fore, back);
    });
}

bool IsCashBasisRow(const ListGrid* grid, int row)
{
    // a blank or non-numeric column counts as not 1; the flag as the list gives it is read at once
    const QString flag = grid->TextMatrix(row, 7);
    if (flag.size() == 1 && (flag[0] == u'0' || flag[0] == u'1')) return flag[0] == u'1';
    bool ok = false;
    // Other spellings go through a number: "1.00" counts as set, while "Y" or blanks do not.
    const double v = flag.trimmed().toDouble(&ok);
    return ok && v == 1;
}

QString CashBasisText(const ListGrid* grid, int row)
{
    const QString text = grid->TextMatrix(row, 8).trimmed();
    // The last character is cut off, whatever it is: "a, b," gives "a, b".
    return text.isEmpty() ? QString() : text.left(text.size() - 1);
}

QString RecNumText(int row, int rows)
{
    return QString::number(row) + QStringLiteral("  out of  ") + QString::number(rows);
}

namespace {
QFrame* legendBox(QWidget* parent, qint64 colour)
{
    auto* box = new QFrame(parent);
    box->setFixedSize(20, 13);
    box->setFrameShape(QFrame::Box);
    // The palette's Window colour is painted only with this on; otherwise the parent's background
    // would show.
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, VbColor(colour));
    box->setPalette(pal);
    return box;
}
}

// Adds the controls to the layout from top to bottom and stores them in p for the window. Neither
// button's click is connected here; both come back in the result so that the caller can do it. The
// search function passed in is the one Enter in a box runs.
SearchButtons BuildSearchPanel(SearchPanel& p, QWidget* panel, QVBoxLayout* v, const QString& lastNameCaption,
                               const QString& secondButton, qint64 cashBasisColour, std::function<void()> search)
{
    auto* category = new QLabel(QStringLiteral("Search Category"), panel);
    QFont bold = category->font();
    bold.setBold(true);
    category->setFont(bold);
    v->addWidget(category);
    p.Label3 = new QLabel(lastNameCaption, panel);
    p.Label4 = new QLabel(QStringLiteral("Enter Hospital Number :"), panel);
    p.Label5 = new QLabel(QStringLiteral("Enter Admission Number :"), panel);
    QLabel* captions[3] = {p.Label3, p.Label4, p.Label5};
    for (int i = 0; i < 3; ++i) {
        p.txtSearch[i] = new QLineEdit(panel);
        p.txtSearch[i]->setObjectName(QStringLiteral("txtSearch%1").arg(i));
        v->addWidget(captions[i]);
        v->addWidget(p.txtSearch[i]);
    }
    auto* buttons = new QHBoxLayout;
    const SearchButtons made{category, new QPushButton(QStringLiteral("&Search"), panel), new QPushButton(secondButton, panel)};
    for (QPushButton* b : {made.search, made.second}) {
        b->setAutoDefault(false); // Enter in a box searches; it must not also press a button
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    // The search button is its parent, so it lives as long as the button and no pointer needs to
    // be kept.
    new SearchBoxes(p.txtSearch, made.search, std::move(search));

    v->addSpacing(8);
    p.lblLegend[0] = new QLabel(QStringLiteral("LEGEND:"), panel);
    p.lblLegend[0]->setFont(bold);
    v->addWidget(p.lblLegend[0]);
    auto* legend = new QGridLayout;
    p.Shape1 = legendBox(panel, kBilledColour);
    p.Shape2 = legendBox(panel, cashBasisColour);
    p.Label1[2] = new QLabel(QStringLiteral("Billed Patient"), panel);
    p.Label1[1] = new QLabel(QStringLiteral("Cash Basis Patient"), panel);
    legend->addWidget(p.Shape1, 0, 0);
    legend->addWidget(p.Label1[2], 0, 1);
    legend->addWidget(p.Shape2, 1, 0);
    legend->addWidget(p.Label1[1], 1, 1);
    legend->setColumnStretch(1, 1);
    v->addLayout(legend);
    // The cash-basis text and the counter change at every row entered, in places of their own: the
    // panel is not laid out again for them. The text's place is kept, with a text or none, for two
    // lines, or as many as the row's text needs: the controls below it stay where they are.
    auto* legendPlace = new PanelPlace(panel);
    // The label must be a direct child of the place, because ShowCashBasisText finds the place
    // through the label's parent.
    p.lblLegend[1] = new QLabel(legendPlace);
    p.lblLegend[1]->setWordWrap(true);
    p.lblLegend[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette red = p.lblLegend[1]->palette();
    red.setColor(QPalette::WindowText, VbColor(cashBasisColour));
    p.lblLegend[1]->setPalette(red);
    // Another width wraps the text differently, so the height is worked out again from the same
    // text.
    legendPlace->widthChanged = [label = p.lblLegend[1]] { ShowCashBasisText(label, label->text()); };
    ShowCashBasisText(p.lblLegend[1], QString());
    v->addWidget(legendPlace);
    auto* counter = new QHBoxLayout;
    p.lbl1 = new QLabel(QStringLiteral("Rec. No."), panel);
    auto* counterPlace = new PanelPlace(panel);
    p.lblRecNum = new QLabel(counterPlace);
    // Measured once, before the label has a text, so later counter texts do not alter the panel's
    // height.
    counterPlace->setHeight(p.lblRecNum->sizeHint().height());
    counter->addWidget(p.lbl1);
    counter->addWidget(counterPlace, 1);
    v->addLayout(counter);
    return made;
}

namespace {
// The window discards an apostrophe wherever it comes in.
int hospitalNumberCharacter(int code) { return code == '\'' ? 0 : code; }
int admissionNumberCharacter(int code) { return code == '\'' ? 0 : UpperCaseCharacter(code); }
}

// A digit is dropped from a last name.
int LastNameCharacter(int code) { return KeyPress::isNumber(code) ? 0 : admissionNumberCharacter(code); }

SearchBoxes::SearchBoxes(QLineEdit* const boxes[3], QPushButton* searchButton, std::function<void()> search)
    : QObject(searchButton), m_button(searchButton), m_search(std::move(search))
{
    // Names and admission numbers are stored in capitals: what enters shows as it is found, typed,
    // pasted or composed alike.
    const CharacterRule rules[3] = {LastNameCharacter, hospitalNumberCharacter, admissionNumberCharacter};
    // Boxes and rules are paired by index, so the boxes must come as last name, hospital number,
    // admission number.
    for (int i = 0; i < 3; ++i) {
        m_boxes[i] = boxes[i];
        boxes[i]->installEventFilter(this);
        FilterEntry(boxes[i], rules[i]);
        // The button follows the box that changed last, not all three together.
        QObject::connect(boxes[i], &QLineEdit::textChanged, this,
                         [this](const QString& text) { m_button->setEnabled(!text.isEmpty()); });
    }
}

bool SearchBoxes::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    if (event->type() == QEvent::FocusIn) {
        // Entering a box empties the others, so one search term stands at a time. Clearing a
        // filled box also turns the search button off through textChanged.
        for (QLineEdit* other : m_boxes)
            if (other != box) other->clear();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter runs the search without looking at the button's state, so it can be called with every
    // box empty. Returning true keeps the key from going any further.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        m_search();
        return true;
    }
    return false;
}

KeyPreview::KeyPreview(QWidget* window, std::function<void()> onF10) : QObject(window), m_onF10(std::move(onF10))
{
    watch(window);
}

void KeyPreview::watch(QWidget* widget)
{
    // Only the children that exist now are covered; after adding widgets, call this again. Qt does
    // not run the same filter twice for one widget, so repeating it does no harm.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // An apostrophe key is swallowed in every watched widget, whether or not it is a search box.
    if (key->text() == QLatin1String("'")) return true;
    // Without a handler F10 is passed on like any other key.
    if (key->key() == Qt::Key_F10 && m_onF10) {
        m_onF10();
        return true;
    }
    return false;
}

} // namespace PatientListCommon
