/*
 * Runs the floating item panel of the charging window: the user fills rows through one entry box,
 * and the save reads them back as lines. Enter goes to EnterItem, which hands the box text to the
 * method for the current column; when that accepts it, completionStep adds a row if needed and
 * moves the box on. The grid cells are the only store of the entered items, including a zero-width
 * column with each item's stock location. The grid must be set up once before its rows mean
 * anything, which Open sees to.
 */
#include "charging/PackageItemPanel.h"

#include "charging/ChargePackageItems.h"
#include "charging/ChargePricing.h"
#include "charging/ChargeSave.h"
#include "charging/StockItemEntry.h"
#include "charging/frmCharge.h"
#include "components/Drugs.h"
#include "shared/orders/ExamPricing.h"
#include "platform/db/Connection.h"
#include "platform/text/Key.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kNotice = QStringLiteral("Notification");

// What tells the two panels apart.
struct PanelNames {
    // The first eight names end up as object names, the title suffix and texts as captions; both
    // tables must fill the fields in this order, as they are set by position.
    const char *panel, *title, *hintLabel, *hint, *grid, *box, *close, *del;
    const char *suffix, *refusal;
};

// Both tables are static, so the returned reference stays valid for the life of the program. Any
// kind other than Consigned gets the included-items table.
const PanelNames& namesOf(PanelKind kind)
{
    static const PanelNames consigned{"pctConsigned", "lblConsignedPackage", "Label3", "Enter items used under the package.",
                                      "mshConsignedItems", "txtConsigned", "cmdCloseConsigned", "cmdDeleteConsigned",
                                      " - CONSIGNED ITEMS", "Sorry, you may only enter consigned items."};
    static const PanelNames included{"pctEquipment", "lblEquipment", "Label5",
                                     "Enter additional items included in using the equipment.", "mshEquipment", "txtEquipment",
                                     "cmdOKEquipment", "cmdDeleteEquipment", " - INCLUDED ITEMS", "Sorry, you may only enter NHI items."};
    return kind == PanelKind::Consigned ? consigned : included;
}
} // namespace

// Builds the widgets and hooks but leaves the grid at two columns, which IsSetUp reads as "not
// laid out yet". The owner is also the Qt parent, so the panel is destroyed with the window.
PackageItemPanel::PackageItemPanel(frmCharge& owner, PanelKind kind) : QFrame(&owner), m_owner(owner), m_kind(kind)
{
    const PanelNames& n = namesOf(kind);
    setObjectName(QString::fromLatin1(n.panel));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Package Items"), this);
    lblTitle->setObjectName(QString::fromLatin1(n.title));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    layout->addWidget(lblTitle);
    auto* hint = new QLabel(QString::fromLatin1(n.hint), this);
    hint->setObjectName(QString::fromLatin1(n.hintLabel));
    layout->addWidget(hint);
    grid = new EntryGrid(this);
    grid->setObjectName(QString::fromLatin1(n.grid));
    grid->setCols(2); // as designed: not set up until the panel first opens
    // The box is the grid's own editor under a second pointer, so the grid keeps ownership and the
    // name set here is the editor's name.
    box = grid->txtEntry;
    box->setObjectName(QString::fromLatin1(n.box));
    layout->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QString::fromLatin1(n.del));
    cmdClose = new QPushButton(QStringLiteral("OK"), this);
    cmdClose->setObjectName(QString::fromLatin1(n.close));
    for (QPushButton* b : {cmdDelete, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    // Closing checks and clears nothing. The rows stay in the grid for HasItems and Lines, and
    // reopening the panel shows them again.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        grid->HideBox();
        hide();
    });

    // The panel's own tables: the box skips the number, description, unit price and amount
    // columns, whatever the entry grid's row skips.
    EntryGrid& g = *grid;
    frmCharge::SetColumnTables(g);
    // Each slot holds a column number to skip, and 0 means the slot is unused. The table is fixed
    // for all rows here, while the entry grid refills its own for the row being entered.
    g.ExemptColumnTable = QVector<int>(8, 0);
    g.ExemptColumnTable[1] = Description;
    g.ExemptColumnTable[2] = Amount;
    g.ExemptColumnTable[3] = UnitPrice;
    g.completeRule = [this](int row) { return CompleteRow(row); };
    // a department before the item code, an item before the quantity
    g.openRule = [this](int col, int row) {
        if (col > Dept && cell(row, Dept).trimmed().isEmpty()) return false;
        return !(col > Description && cell(row, Description).trimmed().isEmpty());
    };
    g.rowAdded = [this](int row) { setCell(row, 0, QStringLiteral(" %1").arg(row)); };
    g.keyDown = KeyHandlerWithNotice([this](int key) { return EnterItem(key); });
    // Up and Down only to a row the box may open on in this column; the other keys move the caret.
    g.moveKeys = {.leftRight = EntryGrid::SideKeys::InBox,
                  .homeEnd = EntryGrid::EndKeys::InBox,
                  .refillUnmoved = false,
                  .rowRule = [this](int row, int col) { return grid->openRule(col, row); }};
    g.f3 = {};
    resize(660, 260);
    hide();
}

QString PackageItemPanel::cell(int row, int col) const { return grid->TextMatrix(row, col); }
void PackageItemPanel::setCell(int row, int col, const QString& text) { grid->setTextMatrix(row, col, text); }

// The column count serves as the flag: 2 from the constructor, 9 after Setup. Nothing in the panel
// lowers it again, so once true it stays true.
bool PackageItemPanel::IsSetUp() const { return grid->Cols() > 2; }

bool PackageItemPanel::HasItems() const
{
    // Before set-up the grid has columns 0 and 1 only, so the item code column 2 does not exist
    // yet.
    if (!IsSetUp()) return false;
    for (int r = 1; r < grid->Rows(); ++r)
        if (!cell(r, ItemCode).trimmed().isEmpty()) return true;
    return false;
}

// Only the title changes when the panel has been set up before; calling Setup each time would wipe
// the rows the user entered earlier.
void PackageItemPanel::Open(const QString& packageDescription)
{
    lblTitle->setText(packageDescription + QString::fromLatin1(namesOf(m_kind).suffix));
    if (!IsSetUp()) Setup();
    // over the entry grid below its first rows, inside the window
    const QWidget* anchor = m_owner.mshflexEntry;
    const QPoint at = anchor->mapTo(&m_owner, QPoint(40, 70));
    // The inner minimum keeps the right and bottom edges inside the window, the outer maximum the
    // left and top ones. In a window 1100 wide, a panel 660 wide starts at 440 at the furthest; in
    // a window narrower than the panel it starts at 0.
    move(qMax(0, qMin(at.x(), m_owner.width() - width())), qMax(0, qMin(at.y(), m_owner.height() - height())));
    raise();
    show();
    if (box->isVisible()) box->setFocus();
}

// Drops every row without asking, so it is meant for a first opening or a fresh start, not for
// showing the panel again.
void PackageItemPanel::Setup()
{
    EntryGrid& g = *grid;
    g.EmptyToOneRow();
    // The headings stay from one set-up to the next (each admission and each save): made again, the
    // grid's columns would be dropped and added back
    if (g.Cols() != ColumnCount) {
        g.setFormatString(QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount "));
        g.setCols(ColumnCount);
    }
    // Clears the zero-width columns too, so no stock location of an earlier item stays behind in
    // the reused row.
    for (int c = 1; c < ColumnCount; ++c) setCell(1, c, QString());
    setCell(1, 0, QStringLiteral(" 1"));
    // The same widths at every set-up, as the entry grid's: the panel is set up again after each
    // save, and widths taken from the description's last width would grow and push the quantity
    // and the price out of sight.
    g.setColWidth(Qty, 1000);
    g.setColWidth(0, 450);
    // wide enough for the department's and item code's headings
    g.setColWidth(Dept, 1000);
    g.setColWidth(ItemCode, 1100);
    // Reads back the quantity's width, which is why that one is set first: four times 1000.
    g.setColWidth(Description, 4 * g.ColWidth(Qty));
    const bool showAmount = Session.HospitalInfo.IsShowAmount;
    // Width 0 only hides the price columns. Price and amount are still worked out and stored, and
    // Lines still passes the amount on.
    g.setColWidth(UnitPrice, showAmount ? 1000 : 0);
    g.setColWidth(Amount, showAmount ? 1000 : 0);
    g.setColWidth(Location, 0);
    g.setColWidth(8, 0);
    g.setUpdatesEnabled(true);
    g.MoveTo(1, Dept);
}

// Price and amount are not asked for, so an item with a zero price still makes a complete row. A
// row number outside the grid gives false instead of reading a cell that is not there.
bool PackageItemPanel::CompleteRow(int row) const
{
    if (row < 1 || row >= grid->Rows() || !IsSetUp()) return false;
    return !cell(row, Dept).trimmed().isEmpty() && !cell(row, ItemCode).trimmed().isEmpty() && !cell(row, Qty).trimmed().isEmpty();
}

// Leaves the current row out, so entering a row's own code again is no duplicate. With Rows() at
// 4, rows 1 and 2 are compared and row 3 is not.
bool PackageItemPanel::CheckCode(const QString& code) const
{
    const int current = grid->Row();
    for (int r = 1; r <= grid->Rows() - 2; ++r)
        if (r != current && Key(cell(r, Dept)) == Key(cell(current, Dept)) && Key(cell(r, ItemCode)) == Key(code))
            return true;
    return false;
}

QList<PanelItemLine> PackageItemPanel::Lines() const
{
    QList<PanelItemLine> lines;
    for (int r = 1; r < grid->Rows(); ++r) {
        // Skips the blank row waiting for the next item, and any row left half filled when the
        // panel was closed.
        if (!CompleteRow(r)) continue;
        PanelItemLine l;
        l.dept = cell(r, Dept);
        l.item = cell(r, ItemCode);
        l.description = cell(r, Description);
        // The quantity cell holds the text as typed, so it becomes a number only here.
        l.quantity = LeadingNumber(cell(r, Qty));
        l.amount = Money::fromText(cell(r, Amount));
        l.location = cell(r, Location);
        lines << l;
    }
    return lines;
}

// Each kind of panel takes exactly two departments, one of medicines and one of supplies, read
// from the station settings at each call.
bool PackageItemPanel::acceptsDepartment(const QString& dept) const
{
    const clsParameters& p = StationParameters();
    const QString medicines = m_kind == PanelKind::Consigned ? p.CLConsignedMedicinesRev() : p.CLNHIMedicinesRev();
    return IsStationDepartment(dept, medicines) || IsStationDepartment(dept, suppliesDepartment());
}

QString PackageItemPanel::suppliesDepartment() const
{
    const clsParameters& p = StationParameters();
    return m_kind == PanelKind::Consigned ? p.CLConsignedSuppliesRev() : p.CLNHISuppliesRev();
}

// Returns true even when the entry is refused: the key is used up, and the box stays where it is
// for a correction. Row 0 is the heading and takes no entry.
bool PackageItemPanel::EnterItem(int key)
{
    if (key != Qt::Key_Return) return false; // the grid moves on the other keys (moveKeys)
    const int row = grid->Row();
    if (row < 1) return true;
    const int col = grid->Col();
    bool taken = true;
    if (col == Dept) taken = enterDepartment(row);
    else if (col == ItemCode) taken = enterItem(row);
    else if (col == Qty) taken = enterQuantity(row);
    // Columns without a method of their own leave taken at true, so Enter on them just moves on.
    if (taken) completionStep(row, col);
    return true;
}

bool PackageItemPanel::enterDepartment(int row)
{
    const QString old = cell(row, Dept), typed = box->text();
    // The typed text goes into the cell before it is checked, so each refusal below has to put the
    // old department back.
    setCell(row, Dept, typed);
    if (!m_owner.CheckDepartment(typed.trimmed())) {
        MsgBox(QStringLiteral("Department code does not exist! Please refer to the list of department codes."), vbInformation,
               QStringLiteral("Notification!"));
        setCell(row, Dept, old);
        return false;
    }
    // The question comes only when a different department would cost the row its item; a first
    // department, or a row with no description, passes without it.
    if (!old.isEmpty() && old != typed && !cell(row, Description).trimmed().isEmpty()) {
        if (MsgBox(QStringLiteral("This will remove ") + cell(row, Description) + QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                   vbYesNo | vbQuestion, QStringLiteral("Confirmation"))
            != vbYes) {
            setCell(row, Dept, old);
            grid->RefillBox(); // the kept department back in the box, with the focus
            return false;
        }
        // The item, price and location were found for the old department, so everything from the
        // item code on is emptied and only the new department stays.
        grid->ClearRow(row, ItemCode, grid->Cols() - 1);
    }
    return true;
}

// All checks come before the first setCell, so a refused item leaves the row as it was. Only the
// box text may have changed by then.
bool PackageItemPanel::enterItem(int row)
{
    const QString dept = cell(row, Dept).trimmed();
    if (!m_owner.CheckDepartment(dept)) {
        MsgBox(QStringLiteral("Invalid department code."), vbInformation, kNotice);
        return false;
    }
    if (!acceptsDepartment(dept)) {
        MsgBox(QString::fromLatin1(namesOf(m_kind).refusal), vbInformation, kNotice);
        return false;
    }
    Connection& c = SharedConnection();
    // Without a stock location the department has no medicines or supplies to look up, and the
    // catalogue search below needs that location.
    const std::optional<QString> stockLocation = StockLocationOrNotice(c, dept);
    if (!stockLocation) {
        MsgBox(QStringLiteral("Sorry, you may only enter supplies and medicines."), vbInformation, kNotice);
        return false;
    }
    const QString location = *stockLocation;
    clsDrug* catalog = Session.DrugCatalog;
    if (!catalog) return false;
    // Text that does not start with a number above 0 is treated as a search: "PARA" or an empty
    // box opens the list, while "1025" goes straight to the look-up.
    if (LeadingNumber(box->text()) <= 0) {
        // the consigned medicines and supplies share a room: the list is titled for the department
        const clsListDrugs::StockTitle title =
            IsStationDepartment(dept, suppliesDepartment()) ? clsListDrugs::StockTitle::Supplies : clsListDrugs::StockTitle::Medicines;
        const QString chosen = Session.DrugListCSR ? Session.DrugListCSR->ShowList(box->text(), false, location, title) : QString();
        // Set before the test, so leaving the list without a choice also empties the box.
        box->setText(chosen);
        if (chosen.isEmpty()) return false;
    }
    const std::optional<DrugItem> found = ActiveStockItem(*catalog, box->text(), location);
    if (!found) return false;
    const DrugItem& item = *found;
    // Puts the catalogue's own form of the code in the box, so box, duplicate check and cell
    // agree.
    box->setText(item.DrugCode);
    if (CheckCode(item.DrugCode)) {
        MsgBox(QStringLiteral("You can't enter the same item."), vbInformation, kNotice);
        return false;
    }
    // Asked after the duplicate check, so the user is not questioned about an item that would be
    // refused anyway.
    if (!ReplacementConfirmed(cell(row, ItemCode), cell(row, Description), item)) return false;
    const Money price = StockSellingPrice(item, m_owner.PricePatientClass); // the window's own price class
    setCell(row, ItemCode, item.DrugCode);
    setCell(row, Description, item.DrugName + QStringLiteral(" ") + item.Description);
    setCell(row, UnitPrice, AmountText(price));
    // A quantity already in the row survives a change of item, and the amount follows it: 3 at a
    // new price of 12.50 makes 37.50.
    if (cell(row, Qty).isEmpty()) setCell(row, Qty, QStringLiteral("1"));
    setCell(row, Amount, AmountText(QuantityAmount(LeadingNumber(cell(row, Qty)), price)));
    // Never shown, as the column has no width, but Lines passes it on as the line's stock
    // location.
    setCell(row, Location, location);
    return true;
}

bool PackageItemPanel::enterQuantity(int row)
{
    const QString typed = box->text();
    const double quantity = LeadingNumber(typed);
    // An empty box or text without a leading number is refused along with zero.
    if (quantity <= 0) {
        MsgBox(QStringLiteral("Quantity should be greater than zero(0)!"), vbInformation, kNotice);
        return false;
    }
    setCell(row, Amount, AmountText(QuantityAmount(quantity, Money::fromText(cell(row, UnitPrice)))));
    // The text is stored as typed, while the amount above was worked out from its leading number.
    setCell(row, Qty, typed);
    return true;
}

void PackageItemPanel::completionStep(int row, int col)
{
    EntryGrid& g = *grid;
    if (CompleteRow(row)) {
        g.AddRow(row);
        m_owner.fraStat->setEnabled(true);
        // Runs the same stat step as the entry grid does after a complete row; it works on the
        // window's own rows, not on this panel's.
        m_owner.optStat_Click(m_owner.optStat[0]->isChecked() ? 0 : 1);
    }
    if (col == Qty) {
        // After the quantity the box goes to the next row's department. With Rows() at 4, row 2
        // leads to row 3, while row 3, being the last, leads back to its own department.
        g.MoveTo(row < g.Rows() - 1 ? row + 1 : row, Dept);
        return;
    }
    int next = col;
    // Finds the next column that is not skipped: from the item code (2) past the description (3)
    // to the quantity (4). If none is left, the box stays in its column.
    for (int c = col + 1; c <= Amount; ++c)
        if (!g.ExcemptCol(c)) {
            next = c;
            break;
        }
    g.MoveTo(row, next);
}

void PackageItemPanel::cmdDelete_Click()
{
    EntryGrid& g = *grid;
    const int row = g.Row();
    if (!IsSetUp() || row < 1 || row >= g.Rows()) return;
    // Two rows are the heading and a single entry row. That row is emptied instead of removed, so
    // there is still one to type in.
    if (g.Rows() == 2) {
        g.HideBox();
        g.ClearRow(row, 1, g.Cols() - 1);
    } else {
        g.RemoveItem(row);
    }
    g.HideBox();
    // Closes the gap in the numbers: after row 2 of three is removed, the rows marked 1 and 3
    // become 1 and 2.
    for (int r = 1; r < g.Rows(); ++r) setCell(r, 0, QString::number(r));
}
