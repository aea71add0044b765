/*
 * Shows the items of one charged package, lets the user mark which are for return, and saves the
 * marks. The caller fills in the public strings and calls ShowModal, which loads first and opens
 * the dialog only if that worked. The loaded list is the working copy: a click changes an item
 * there, and the row and the total are redrawn from it. Saving hands over that list together with
 * the state read at loading, so that changes made elsewhere in the meantime are noticed.
 */
#include "charging/frmPackageReturnedItems.h"

#include "access/UserValidation.h"
#include "charging/GridMarks.h"
#include "platform/db/Connection.h"
#include "platform/text/Money.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>

namespace {

} // namespace

frmPackageReturnedItems::frmPackageReturnedItems()
{
    setObjectName(QStringLiteral("frmPackageReturnedItems"));
    setWindowTitle(QStringLiteral("Package Returned Items"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    const char* labels[] = {"Patient Name:", "Hospital No.:", "Admission No.:", "Reference No.:"};
    // Holds the addresses of the member pointers, so the loop can create each box and store it in
    // its member. The order must match the labels above.
    std::array<QLineEdit**, 4> boxes{&txtPName, &txtHosp, &txtAdmNum, &txtRefNo};
    for (int i = 0; i < 4; ++i) {
        *boxes[i] = new QLineEdit(this);
        (*boxes[i])->setReadOnly(true);
        // Two label and box pairs per row: i = 0 takes columns 0 and 1 of row 0, i = 1 columns 2
        // and 3, and i = 2 starts row 1.
        grid->addWidget(new QLabel(QString::fromLatin1(labels[i]), this), i / 2, (i % 2) * 2);
        grid->addWidget(*boxes[i], i / 2, (i % 2) * 2 + 1);
    }
    lblPackage = new QLabel(this);
    QFont bold = lblPackage->font();
    bold.setBold(true);
    lblPackage->setFont(bold);
    grid->addWidget(lblPackage, 2, 0, 1, 4);
    mshflexPackageItems = new FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->setMinimumSize(TwipsToPixels(8300), TwipsToPixels(3000));
    grid->addWidget(mshflexPackageItems, 3, 0, 1, 4);
    auto* bottom = new QHBoxLayout;
    AddItemMarkLegend(bottom, this, QStringLiteral("For Return"), QStringLiteral("Not for Return"));
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Total Amount:"), this));
    lblAmountReturned = new QLabel(QStringLiteral("0.00"), this);
    lblAmountReturned->setObjectName(QStringLiteral("lblAmountReturned"));
    bottom->addWidget(lblAmountReturned);
    cmdOption[1] = new QPushButton(QStringLiteral("Save"), this);
    cmdOption[0] = new QPushButton(QStringLiteral("Exit"), this);
    for (int i : {1, 0}) {
        cmdOption[i]->setAutoDefault(false);
        bottom->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    grid->addLayout(bottom, 4, 0, 1, 4);
    connect(mshflexPackageItems, &QTableWidget::cellClicked, this, [this](int row, int col) { mshflexPackageItems_Click(row, col); });
}

void frmPackageReturnedItems::ShowModal()
{
    // A failed load has already shown its notice, so the dialog is closed without ever appearing.
    if (!Form_Load()) {
        close();
        return;
    }
    runModal(this);
}

bool frmPackageReturnedItems::Form_Load()
{
    txtPName->setText(PxName);
    txtHosp->setText(HospNo);
    txtAdmNum->setText(AdmNo);
    txtRefNo->setText(RefNo);
    lblPackage->setText(PackageName);
    FlexGrid* g = mshflexPackageItems;
    g->clear();
    g->setCols(9);
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    // Widths and headings go by column, nine of each, to match the column count set above. Columns
    // 0 and 8 have no width; column 8 still carries each item's return flag as text.
    const int widths[] = {0, 350, 1000, 800, 3500, 500, 1000, 1000, 0};
    const char* headings[] = {"", "", "Revenue", "Code", "Description", "Qty", "Unit Price", "Amount", ""};
    for (int c = 0; c < 9; ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    try {
        Connection& c = SharedConnection();
        m_items = ReadReturnedItems(c, txtAdmNum->text(), txtRefNo->text(), PackageCode);
        // Read along with the items so that the save can compare against it. Both reads share one
        // try: if either fails, the load fails.
        m_read = ReadBasis(c, ReturnedItemsBasis(AdmNo, RefNo, StationParameters().MainRevenueID(), PackageItem));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    // A package without items keeps the two rows set above, the heading and an empty one, and the
    // disabled grid takes no clicks.
    g->setEnabled(!m_items.isEmpty());
    // One row more than the items, for the heading: three items need four rows.
    if (!m_items.isEmpty()) g->setRows(int(m_items.size()) + 1);
    for (int r = 1; r <= m_items.size(); ++r) showRow(r);
    ComputeReturnedTotal();
    return true;
}

// Redraws one row from its item, both after loading and after a click. Grid rows count from 1 and
// the list from 0, so row 3 shows the item at index 2; the caller must pass a row that has an
// item.
void frmPackageReturnedItems::showRow(int row)
{
    const ReturnedItem& item = m_items[row - 1];
    FlexGrid* g = mshflexPackageItems;
    const QString values[] = {item.mark, item.revenue, item.code, item.description, item.quantity,
                              item.unitPrice.text(), item.amount.text(), item.forReturn};
    for (int c = 1; c <= 8; ++c) g->setTextMatrix(row, c, values[c - 1]);
    g->setRowHeight(row, TwipsToPixels(300));
    // Only "0" means not for return; any other value, an empty one included, counts as for return.
    // The click handler applies the same test, so the two must change together.
    const bool forReturn = item.forReturn.trimmed() != QLatin1String("0");
    GridCell(*g, row, 1)->setIcon(forReturn ? IncludedItemMark() : ExcludedItemMark());
    GridCell(*g, row, 5)->setTextAlignment(Qt::AlignCenter);
    const QColor colour = forReturn ? QColor(255, 0, 0) : palette().color(QPalette::WindowText);
    for (int c = 1; c <= 8; ++c) GridCell(*g, row, c)->setForeground(colour);
}

void frmPackageReturnedItems::mshflexPackageItems_Click(int row, int col)
{
    // Only the mark column reacts. The upper limit also keeps the empty row of a package without
    // items from reaching past the end of the list.
    if (col != 1 || row < 1 || row > m_items.size()) return;
    ReturnedItem& item = m_items[row - 1];
    // Flips the flag in memory only; nothing is recorded until Save. An empty flag counts as for
    // return, so its first click gives "0" and the next one "1".
    item.forReturn = item.forReturn.trimmed() != QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
    showRow(row);
    ComputeReturnedTotal();
}

// Adds up from the list and not from the grid's text, so the item has to be changed before this is
// called.
void frmPackageReturnedItems::ComputeReturnedTotal() { lblAmountReturned->setText(ReturnedTotal(m_items).text()); }

void frmPackageReturnedItems::cmdOption_Click(int index)
{
    if (index == 0) {
        close();
        return;
    }
    SaveReturnedPackageItems();
}

void frmPackageReturnedItems::SaveReturnedPackageItems()
{
    // Without a validated user the method ends here, and the dialog stays open with its marks.
    const std::optional<ValidatedUser> validated = ValidateUser();
    if (!validated) return;
    const QString user = validated->userID;
    // Each way out of this block other than a completed save returns before the success message
    // and the close, so the user can correct the marks or try again.
    try {
        // revoked since the dialog read it: refused; marks saved elsewhere: asked, naming who
        if (!SaveOverChanges(m_read, ReplaceChangeQuestion(QStringLiteral("The returned items of this package were changed")),
                             [&](const BasisValues& read) {
                                 // Writes against the state the callback is given, which need not
                                 // be the one first loaded, and keeps the state the save returns
                                 // as the new basis for comparison.
                                 m_read = SaveReturnedItems(SharedConnection(), AdmNo, RefNo, StationParameters().MainRevenueID(),
                                                            PackageItem, user, m_items, read);
                             }))
            return; // nothing written, the marks stay on screen
    } catch (const PackageNotThisAdmission& e) {
        MsgBox(e.description(), vbOKOnly | vbExclamation, QStringLiteral("Notification")); // nothing written
        return;
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // rolled back: what was recorded stays, the marks stay on screen
        return;
    }
    MsgBox(QStringLiteral("Successfully updated returned items."), vbInformation, QStringLiteral("Notification"));
    close();
}
