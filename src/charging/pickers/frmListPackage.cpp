/*
 * Lays out and drives a modal dialog with two lists, packages on the left and the chosen package's
 * items on the right. Each showing reloads the packages and forgets the last choice; choosing a
 * package by click or key then reads its items, and choosing an item flips whether it is included.
 * The lists on screen are only a view: grid row r shows element r - 1 of m_packages or m_items,
 * and Accept works from those members. It checks them against the caller's grid before copying
 * anything into it.
 */
#include "charging/pickers/frmListPackage.h"

#include "charging/ChargePackages.h"
#include "charging/GridMarks.h"

#include "exam_requests/SamplePicker.h"
#include "platform/db/Connection.h"
#include "platform/text/Twips.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QToolButton>

namespace {

const QString kPickerNotice = QStringLiteral("Notification");
const QColor kPickerChosenRed(255, 0, 0);

QString noStockText(const PickerItem& item)
{
    return QStringLiteral("There is no stock left for ") + item.description + QStringLiteral(". The item will not be included in the request.");
}

} // namespace

// Builds widgets and connections only; the data comes from Form_Load, which ShowModal runs at each
// showing.
frmListPackage::frmListPackage()
{
    setWindowTitle(QStringLiteral("CATH LAB PACKAGE"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    lblPSI = new QLabel(QStringLiteral("CATH LAB PACKAGE"), this);
    QFont heading = lblPSI->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    lblPSI->setFont(heading);
    imgLegend = new QToolButton(this);
    imgLegend->setText(QStringLiteral("X"));
    imgLegend->setToolTip(QStringLiteral("Close"));
    imgLegend->setAutoRaise(true);
    grid->addWidget(lblPSI, 0, 0);
    grid->addWidget(imgLegend, 0, 1, Qt::AlignRight);

    lblInfo[0] = new QLabel(QStringLiteral("LIST OF PACKAGES"), this);
    lblInfo[1] = new QLabel(this);
    lblInfo[2] = new QLabel(this);
    lblInfo[1]->setObjectName(QStringLiteral("lblPackageDescription"));
    lblInfo[2]->setObjectName(QStringLiteral("lblPackageGross"));
    mshflexPackage = new FlexGrid(this);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackage->setMinimumSize(TwipsToPixels(3300), TwipsToPixels(3500));
    mshflexPackage->setMaximumWidth(TwipsToPixels(3600));
    mshflexPackageItems = new FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->setMinimumSize(TwipsToPixels(9000), TwipsToPixels(3500));
    auto* left = new QVBoxLayout;
    left->addWidget(lblInfo[0]);
    left->addWidget(mshflexPackage, 1);
    auto* guide = new QLabel(QStringLiteral("Guideline:"), this);
    auto* guideText = new QLabel(QStringLiteral("Click on the List of Packages to view the details."), this);
    guideText->setWordWrap(true);
    left->addWidget(guide);
    left->addWidget(guideText);
    auto* right = new QVBoxLayout;
    auto* header = new QHBoxLayout;
    header->addWidget(lblInfo[1], 1);
    header->addWidget(lblInfo[2]);
    right->addLayout(header);
    right->addWidget(mshflexPackageItems, 1);
    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("LEGEND:"), this));
    AddItemMarkLegend(legend, this, QStringLiteral("Selected Item"), QStringLiteral("Un-used Item"));
    legend->addStretch(1);
    cmdOption[1] = new QPushButton(QStringLiteral("Accept "), this);
    cmdOption[0] = new QPushButton(QStringLiteral("Exit"), this);
    // Accept is added to the layout before Exit, hence 1 before 0. The index is captured by value
    // because the lambda runs after the loop has ended.
    for (int i : {1, 0}) {
        // A QDialog lets Enter press an auto-default button; with this off, Enter on a list is
        // left to make the choice there.
        cmdOption[i]->setAutoDefault(false);
        legend->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    right->addLayout(legend);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->setColumnStretch(1, 1); // the items take the width; the package list keeps its own
    for (FlexGrid* list : {mshflexPackage, mshflexPackageItems}) {
        list->setWordWrap(false);
        // by keys: one Tab stop each, the arrows' row marked while it has the keys
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setRowFocusMark(true);
    }
    connect(imgLegend, &QToolButton::clicked, this, [this] { close(); });
    connect(mshflexPackage, &QTableWidget::cellClicked, this, [this](int row, int) { mshflexPackage_Click(row); });
    connect(mshflexPackageItems, &QTableWidget::cellClicked, this, [this](int row, int) { mshflexPackageItems_Click(row); });
    // Enter, Return or Space on a list does what a click on the arrows' row does
    RowChoiceKeys(mshflexPackage, [this] { mshflexPackage_Click(mshflexPackage->currentRow()); });
    RowChoiceKeys(mshflexPackageItems, [this] { mshflexPackageItems_Click(mshflexPackageItems->currentRow()); });
    // the lists, then Accept and Exit; the picture's close last (Escape does the same)
    setTabOrder(mshflexPackage, mshflexPackageItems);
    setTabOrder(mshflexPackageItems, cmdOption[1]);
    setTabOrder(cmdOption[1], cmdOption[0]);
    setTabOrder(cmdOption[0], imgLegend);
}

void frmListPackage::ShowModal()
{
    if (!Form_Load()) return;
    runModal(this);
}

bool frmListPackage::Form_Load()
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    m_packages.clear();
    m_items.clear();
    // Zero means no choice, which cmdOption_Click tests before it indexes m_packages; a row kept
    // from an earlier showing could point past the new list.
    m_packageRow = 0;
    mshflexPackage->clear();
    mshflexPackage->setCols(4);
    mshflexPackage->setRows(2);
    mshflexPackage->setFixedRows(1);
    // Width 0 hides a column: column 0 stays blank, and column 3 holds the gross, which the user
    // sees in lblInfo[2] once a package is chosen.
    const int widths[] = {0, 500, 2500, 0};
    for (int c = 0; c < 4; ++c) mshflexPackage->setColWidth(c, widths[c]);
    mshflexPackage->setTextMatrix(0, 1, QStringLiteral("Code"));
    mshflexPackage->setTextMatrix(0, 2, QStringLiteral("Description"));
    mshflexPackageItems->clear();
    mshflexPackageItems->setRows(2);
    // ReadPickerPackages lets its errors through; after the notice, the false result keeps
    // ShowModal from opening the dialog.
    try {
        m_packages = ReadPickerPackages(SharedConnection(), PricePatientClass);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        close();
        return false;
    }
    // One row more than the packages, for the heading: 5 packages take 6 rows. With none, the
    // heading and one blank row remain and the list is disabled below.
    if (!m_packages.isEmpty()) mshflexPackage->setRows(int(m_packages.size()) + 1);
    for (int i = 0; i < m_packages.size(); ++i) {
        mshflexPackage->setTextMatrix(i + 1, 1, m_packages[i].code);
        mshflexPackage->setTextMatrix(i + 1, 2, m_packages[i].description);
        mshflexPackage->setTextMatrix(i + 1, 3, m_packages[i].gross.text());
    }
    mshflexPackage->setEnabled(!m_packages.isEmpty());
    cmdOption[1]->setEnabled(false);
    // the keys start on the first package, marked, nothing chosen yet
    if (!m_packages.isEmpty()) {
        // Setting the current cell does not emit cellClicked, so no items are read until the user
        // chooses.
        mshflexPackage->setCurrentCell(1, 1);
        mshflexPackage->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void frmListPackage::mshflexPackage_Click(int row)
{
    // Turns away the heading row, the blank row of an empty list, and the -1 that currentRow gives
    // when no cell is current.
    if (row < 1 || row > m_packages.size()) return;
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    // Enabled before the items are loaded, because LoadPackageItemList may disable it again; in
    // the other order its decision would be lost.
    cmdOption[1]->setEnabled(true);
    m_packageRow = row;
    LoadPackageItemList(m_packages[row - 1].code);
    lblInfo[1]->setText(m_packages[row - 1].description);
    lblInfo[2]->setText(QStringLiteral("Gross: ") + m_packages[row - 1].gross.text());
    // Every row is repainted, so that the package chosen before loses its red and bold.
    const QColor plain = palette().color(QPalette::WindowText);
    for (int r = 0; r < mshflexPackage->Rows(); ++r)
        for (int c = 1; c < mshflexPackage->Cols(); ++c) {
            QTableWidgetItem* it = GridCell(*mshflexPackage, r, c);
            it->setForeground(r == row ? kPickerChosenRed : plain);
            QFont f = it->font();
            f.setBold(r == row);
            it->setFont(f);
        }
    mshflexPackage->setCurrentCell(row, 1);
}

// Replaces m_items and the item list with those of one package. If the read fails, the notice is
// shown and m_items stays empty, a list CheckPackageAccept refuses.
void frmListPackage::LoadPackageItemList(const QString& packageCode)
{
    const clsParameters& p = StationParameters();
    FlexGrid* g = mshflexPackageItems;
    g->clear();
    g->setCols(12);
    g->setRows(2);
    g->setFixedRows(1);
    // Columns 1 to 11 follow PickerItem's field order, and width 0 hides a column while keeping
    // its text. The mark column closes when items may not be excluded and the amount when prices
    // are hidden; location, state and lab section are hidden on every station.
    const int widths[] = {0, p.NoPackageItemExclude() ? 0 : 350, 600, 800, 3500, 400, p.HidePackageItemPrice() ? 0 : 800, 0, 0, 1000, 0, 1000};
    const char* headings[] = {"", "", "Code", "Revenue", "Description", "Qty", "Amt", "Location", "", "Specimen", "", "Dosage ID"};
    for (int c = 0; c < 12; ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    m_items.clear();
    // One item without stock is enough: where DontAllowINCPackage holds, Accept is then disabled
    // for the whole package, however many other items are left.
    bool incomplete = false;
    try {
        Connection& c = SharedConnection();
        m_items = ReadPickerItems(c, packageCode, PricePatientClass);
        g->setEnabled(!m_items.isEmpty());
        cmdOption[1]->setEnabled(!m_items.isEmpty());
        if (!m_items.isEmpty()) g->setRows(int(m_items.size()) + 1);
        if (!m_items.isEmpty()) g->setCurrentCell(1, 4); // the description, drawn whatever the station hides
        for (int i = 0; i < m_items.size(); ++i) {
            // A reference, so that the changes below land in m_items, the list Accept copies from.
            PickerItem& item = m_items[i];
            // Stock is looked up only while AllowZeroOnHand is set. An item found without any is
            // excluded before its row is drawn, so the row shows the right mark.
            if (Session.HospitalInfo.AllowZeroOnHand && IsOutOfStock(c, item)) {
                MsgBox(noStockText(item), vbCritical, kPickerNotice);
                item.state = QStringLiteral("2");
                if (p.DontAllowINCPackage()) incomplete = true;
            }
            // The specimen and lab section are kept in m_items and shown in the list, but
            // CopyPackageItems does not write them to the caller's grid. A failed lab section
            // look-up leaves it empty and the listing goes on.
            if (Session.HospitalInfo.IsAllowOPDShowLabSpecimen && item.revenue == QLatin1String("LB")) {
                item.specimen = frmSpecimenEntry::Pick(item.code);
                item.labSection = OrErrorNotice(QString(), [&] { return GetLabSectionID(c, item.code); });
            }
            showItemRow(i + 1);
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    if (p.DontAllowINCPackage()) cmdOption[1]->setEnabled(!incomplete);
}

// Draws one element of m_items, and again after each change to it. The row must lie between 1 and
// m_items.size(), which the callers ensure. Column 6 takes the line amount in place of the unit
// price: quantity 2 at 50.00 shows 100.00.
void frmListPackage::showItemRow(int row)
{
    const PickerItem& item = m_items[row - 1];
    // "Amt" is the amount of the whole quantity, as it will land on the caller's row
    const QString values[] = {item.marker, item.code, item.revenue, item.description, item.quantity,
                              PricePackageLine(item.quantity, item.price).amount.text(), item.location, item.state, item.specimen,
                              item.labSection, item.dosage};
    FlexGrid* g = mshflexPackageItems;
    for (int c = 1; c <= 11; ++c) g->setTextMatrix(row, c, values[c - 1]);
    g->setRowHeight(row, TwipsToPixels(280));
    QTableWidgetItem* mark = GridCell(*g, row, 1);
    const QString state = item.state.trimmed();
    // Any other state gets an empty icon, which also clears a mark drawn earlier.
    mark->setIcon(state == QLatin1String("1") ? IncludedItemMark() : state == QLatin1String("2") ? ExcludedItemMark() : QIcon());
}

// Called from the item click only; when a package is first listed, the state shows through the
// mark that showItemRow sets.
void frmListPackage::paintItemRow(int row)
{
    const bool included = m_items[row - 1].state.trimmed() == QLatin1String("1");
    const QColor colour = included ? palette().color(QPalette::WindowText) : kPickerChosenRed;
    for (int c = 1; c < mshflexPackageItems->Cols(); ++c) GridCell(*mshflexPackageItems, row, c)->setForeground(colour);
}

void frmListPackage::mshflexPackageItems_Click(int row)
{
    // With exclusion switched off, the states stay as LoadPackageItemList left them.
    if (StationParameters().NoPackageItemExclude()) return;
    if (row < 1 || row > m_items.size()) return;
    PickerItem& item = m_items[row - 1];
    // an item with nothing on hand is set included here, so that the toggle below leaves it out
    if (Session.HospitalInfo.AllowZeroOnHand && IsOutOfStock(SharedConnection(), item)) {
        MsgBox(noStockText(item), vbCritical, kPickerNotice);
        item.state = QStringLiteral("1");
    }
    // Only "1" turns into "2"; an excluded item, or one with an empty or other state, becomes
    // included.
    item.state = item.state.trimmed() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
    showItemRow(row);
    paintItemRow(row);
    mshflexPackageItems->setCurrentCell(row, 4);
}

void frmListPackage::cmdOption_Click(int index)
{
    if (index == 0) {
        close();
        return;
    }
    // SourceGrid is a QPointer and turns null if the caller's grid is destroyed; Accept then does
    // nothing and the dialog stays open.
    if (!SourceGrid || m_packageRow < 1) return;
    const PickerPackage& package = m_packages[m_packageRow - 1];
    // All checks come before the first write, so a refusal leaves the caller's grid untouched and
    // the dialog open for the user to change the choice.
    const PickerRefusal refusal = CheckPackageAccept(m_items, *SourceGrid, package.code, StationParameters().DontMixPackages());
    if (!refusal.text.isEmpty()) {
        MsgBox(refusal.text, refusal.icon, kPickerNotice);
        return;
    }
    // m_items is not cleared on closing, so Items() still gives the final states until the next
    // Form_Load.
    CopyPackageItems(*SourceGrid, m_items, package);
    close();
}
