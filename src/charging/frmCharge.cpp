/*
 * Runs the charging entry window, where the user builds rows of charges for one patient before
 * saving them. Enter in the grid's box goes to EnterChargeItem, which hands the text to the method
 * for the current column and, when accepted, lets completionStep add a row, refresh the total and
 * move the box. The grid cells hold the working data, with package, location and base price in
 * zero-width columns that pricing, totals and the rules for opening the box all read. A new
 * patient goes through startAfresh, which empties the panels and ends in Form_Load; activation
 * then sets the price class and reloads the posted list.
 */
#include "charging/frmCharge.h"

#include "shared/PatientHeader.h"

#include "charging/ChargeEntryRow.h"
#include "charging/ChargePackageItems.h"
#include "charging/ChargePricing.h"
#include "charging/ChargeSave.h"
#include "charging/PackageItemPanel.h"
#include "charging/StockItemEntry.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "shared/orders/ExamPricing.h"
#include "platform/db/Connection.h"
#include "platform/text/StoredKey.h"
#include "platform/text/Format.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/PlainItemDelegate.h"
#include "platform/ui/MessageBox.h"
#include "platform/text/Money.h"
#include "shared/clsParameters.h"
#include "shared/EntryWindowParts.h"
#include "shared/clsRevenueCode.h"
#include "hospital/StockLocations.h"
#include "hospital/procedures/ListsAhead.h"
#include "shared/inventory/DosageChoice.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/MainWindowLinks.h"
#include "shared/orders/RequestChecks.h"
#include "shared/packages/PackageLookups.h"
#include "shared/search/frmSearchCodes.h"
#include "shared/text/TypedNumbers.h"
#include "platform/text/AdmissionNumber.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ChargeEntryRow;

namespace {
const QString kChargeNotice = QStringLiteral("Notification");
const QString kChargeConfirm = QStringLiteral("Confirmation");
const QString kDeptPrompt = QStringLiteral("Enter Department Code.");

} // namespace

frmCharge::frmCharge()
{
    setObjectName(QStringLiteral("frmCharge"));
    setWindowTitle(QStringLiteral("CHARGING ENTRY"));
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    // The patient header.
    QStringList captions = PatientHeader::Captions();
    captions[4] = QStringLiteral("Admission #");
    captions[5] = QStringLiteral("Hospita l#");
    frame3 = new PatientHeader(this, captions);
    // Copies the header's set of member pointers into the window's own base part, so the window
    // reaches the same widgets directly. The header must exist first.
    static_cast<PatientHeaderMembers&>(*this) = *frame3;
    left->addWidget(frame3);

    // The entry area with its buttons, rate options and total.
    auto* middle = new QHBoxLayout;
    fraCharges = new QGroupBox(this);
    auto* chargesLayout = new QVBoxLayout(fraCharges);
    lblPackageName = new QLabel(fraCharges);
    lblPackageName->setObjectName(QStringLiteral("lblPackageName"));
    lblPackageName->hide();
    chargesLayout->addWidget(lblPackageName);
    mshflexEntry = new EntryGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    // The grid's own editor under a second pointer; the grid keeps ownership.
    txtEntry = mshflexEntry->txtEntry;
    chargesLayout->addWidget(mshflexEntry);
    middle->addWidget(fraCharges, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(4); // the window fits a 1440 by 900 screen with its bottom buttons
    // The order here is the order on screen, while the index is what Command1_Click switches on,
    // so the two can differ: Save is index 0 but stands third.
    const struct {
        int index;
        const char* caption;
    } buttons[] = {{5, "&Ignore All"}, {4, "&Delete"}, {0, "&Save"}, {1, "&View Packages"}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setAutoDefault(false);
        Command1[b.index] = button;
        side->addWidget(button);
    }
    // Hidden until Form_Load has read whether old package charging is on.
    Command1[1]->hide();
    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* rates = new QVBoxLayout(Frame2);
    // R is the bar's "&Receivable Update", O "Rev&oke"'s, N the stat "&NO"'s
    const char* options[] = {"Re&gular", "Over &Time", "On-&Call"};
    for (int o = 0; o < 3; ++o) {
        Option1[o] = new QRadioButton(QString::fromLatin1(options[o]), Frame2);
        rates->addWidget(Option1[o]);
        // Connected to clicked, which Qt emits for the user's clicks but not for setChecked.
        // SetupEntryGrid can therefore select the regular rate without starting a re-pricing.
        connect(Option1[o], &QRadioButton::clicked, this, [this, o] { Option1_Click(o); });
    }
    side->addWidget(Frame2);
    lblAmount = new QLabel(QStringLiteral("Total Amount"), this);
    txtGross = new QLineEdit(QStringLiteral("0.00"), this);
    txtGross->setObjectName(QStringLiteral("txtGross"));
    txtGross->setReadOnly(true);
    txtGross->setFocusPolicy(Qt::ClickFocus); // shows the total, takes no key: no Tab stop
    txtGross->setAlignment(Qt::AlignRight);
    side->addWidget(lblAmount);
    side->addWidget(txtGross);
    fraStat = new QGroupBox(QStringLiteral("Stat Patient"), this);
    auto* stat = new QHBoxLayout(fraStat);
    const char* statCaptions[] = {"&YES", "&NO"};
    for (int s = 0; s < 2; ++s) {
        optStat[s] = new QRadioButton(QString::fromLatin1(statCaptions[s]), fraStat);
        stat->addWidget(optStat[s]);
        // Again clicked, so startAfresh can clear both buttons without running optStat_Click.
        connect(optStat[s], &QRadioButton::clicked, this, [this, s] { optStat_Click(s); });
    }
    side->addWidget(fraStat);
    // the rate option and the stat choice qualify the rows: without rows they hold nothing
    Work.exclude({Frame2, fraStat});
    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // the panel keeps its width whatever it says
    (new QVBoxLayout(fraMessage))->addWidget(lblMessage);
    side->addWidget(fraMessage);
    side->addStretch(1);
    middle->addLayout(side);
    left->addLayout(middle, 1);

    // The posted charges of the admission.
    fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    MSHFlexList = new ListGrid(fraList);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    (new QVBoxLayout(fraList))->addWidget(MSHFlexList);
    left->addWidget(fraList);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    // Alt+H, as the patient lists' refresh: Alt+R is the menu bar's "&Receivable Update"
    cmdRefresh = new QPushButton(QStringLiteral("Refres&h"), this);
    cmdReturned = new QPushButton(QStringLiteral("Package Ret&urned Items"), this);
    cmdReturned->setObjectName(QStringLiteral("cmdReturned"));
    cmdReturned->hide();
    connect(cmdReturned, &QPushButton::clicked, this, [this] { cmdReturned_Click(); });
    cmdOption[0] = new QPushButton(QStringLiteral("Re&print"), this);
    cmdOption[0]->setEnabled(false);
    cmdOption[1] = new QPushButton(QStringLiteral("Rev&oke"), this);
    Command1[2] = new QPushButton(QStringLiteral("E&xit"), this);
    for (QPushButton* b : {cmdReturned, cmdRefresh, cmdOption[0], cmdOption[1], Command1[2]}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    left->addLayout(bottom);
    // Exit (index 2) joins the map only with the bottom buttons, so the connections wait until all
    // five exist. The index is copied into each lambda because the loop variable is gone when a
    // click arrives.
    for (auto& [index, button] : Command1)
        connect(button, &QPushButton::clicked, this, [this, index = index] { Command1_Click(index); });
    SetupPostedList();
    mshflexPackageItems = new FlexGrid(this);
    mshflexPackageItems->hide();

    auto* Frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    lvwDepartments = new QTreeWidget(Frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    lvwDepartments->setItemDelegate(new PlainItemDelegate(lvwDepartments));
    (new QVBoxLayout(Frame1))->addWidget(lvwDepartments);
    Frame1->setMinimumWidth(300);
    outer->addWidget(Frame1);

    // The grid's tables and hooks.
    EntryGrid& g = *mshflexEntry;
    frmCharge::SetColumnTables(g);
    g.setColumnPrompt(Dept, kDeptPrompt);
    g.setColumnPrompt(ItemCode, QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key"));
    g.setColumnPrompt(Qty, QStringLiteral("Enter quantity to charge."));
    g.setColumnPrompt(UnitPrice, QStringLiteral("Enter unit price."));
    g.setPromptLabel(lblMessage, EntryGrid::PromptMode::OnPlaceKeepOthers);
    g.AddRowBelowColumn = 8;
    g.completeRule = [this](int row) { return CompleteRow(row); };
    // The grid has a single table of skipped columns while the rule differs from row to row, so it
    // is filled anew whenever a cell is entered.
    g.enteringCell = [this](int row, int col) { setRowExemptions(row, col); };
    g.openRule = [this](int col, int row) { return boxMayOpen(col, row); };
    g.rowAdded = [this](int row) { setCell(row, Number, QStringLiteral(" %1").arg(row)); };
    g.keyDown = KeyHandlerWithNotice([this](int key) { return EnterChargeItem(key); });
    g.moveKeys = {.leftRight = EntryGrid::SideKeys::InBox,
                  .homeEnd = EntryGrid::EndKeys::InBox,
                  .refillUnmoved = false,
                  .rowRule = [this](int row, int col) { return mayMoveToRow(row, col); }};
    g.f3 = [this] {
        if (mshflexEntry->Row() >= 1) DeleteRow(mshflexEntry->Row());
    };
    // However rows leave the grid (F3, Delete, a package taken back out), the rest are numbered
    // anew and the total counts what is left.
    connect(&g, &EntryGrid::rowsLeft, this, [this] {
        renumberRows();
        ComputeTotals();
    });
    g.WatchWindowKeys(this);
    g.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&g, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        mshflexEntry_MouseDown(mshflexEntry->viewport()->mapToGlobal(at));
    });
    // The row's menu by keys too: the menu key or Shift+F10 in the entry box over a package row
    // opens it below the box; over any other row the box keeps its own editing menu.
    txtEntry->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtEntry, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (mshflexEntry_MouseDown(txtEntry->mapToGlobal(QPoint(0, txtEntry->height())))) return;
        // Qt leaves this menu to the caller to delete. popup returns at once, while the menu is
        // still open, so it has to delete itself on closing.
        QMenu* menu = txtEntry->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(txtEntry->mapToGlobal(at));
    });
    // The panels float over the window and keep their own keys (made after the window's key watch).
    pctConsigned = new PackageItemPanel(*this, PanelKind::Consigned);
    pctEquipment = new PackageItemPanel(*this, PanelKind::Included);
    mshConsignedItems = pctConsigned->grid;
    txtConsigned = pctConsigned->box;
    mshEquipment = pctEquipment->grid;
    txtEquipment = pctEquipment->box;
    buildMarkupPanel();
    resize(1100, 600);
    // Comes after all widgets and hooks are made, because it lays out the grid, opens the box and
    // shows or hides buttons built above.
    Form_Load();
    Work.settle(); // as a fresh window holds it: a save and a fresh start lay it out so again
}

// Made by enterDepartment on first use, so it can still be null here, which delete accepts.
frmCharge::~frmCharge() { delete m_revenue; }

// Also called for the package panels' grids, so both kinds of grid must keep the same numbers for
// the columns named here.
void frmCharge::SetColumnTables(EntryGrid& g)
{
    g.setColumnMaxLength(Dept, 2);
    g.setColumnMaxLength(ItemCode, 8);
    g.setColumnMaxLength(Description, 35);
    g.setColumnKeys(Qty, EntryGrid::Keys::Numeric);
    g.setColumnKeys(UnitPrice, EntryGrid::Keys::Numeric);
    // There is no minus sign among the keys, so a negative quantity or price cannot be typed.
    g.NumericChars = QStringLiteral("0123456789.");
    BoundEntryNumbers(g, Qty, UnitPrice, Amount);
}

// Serves both a new window and a fresh start for another patient. It discards whatever stands in
// the grid without asking, so any question to the user has to come before it.
void frmCharge::Form_Load()
{
    // settings changed since the program started (or since the last save) are followed from here on,
    // once the program has learnt of them (KeptReads): read again after the main window was activated
    FollowHospitalInfo();
    SetupEntryGrid();
    // the repeat answers rested on lines the grid no longer holds (saved, or another patient's)
    m_postedTodaySeen.clear();
    // The setting switches between two layouts: old package charging shows View Packages and hides
    // the rate options and the total, new charging does the reverse.
    const bool oldPackages = StationParameters().EnableOldPackageCharging();
    Command1[1]->setVisible(oldPackages);
    // Frame2 is a local of the constructor and is found again by its object name. If the name
    // there changed, this would call through a null pointer.
    findChild<QGroupBox*>(QStringLiteral("Frame2"))->setVisible(!oldPackages);
    txtGross->setVisible(!oldPackages);
    lblAmount->setVisible(!oldPackages);
}

// Runs on showing and on every later activation, so it must stay harmless when repeated.
void frmCharge::Form_Activate()
{
    const QString id = Patient.IDNum.trimmed();
    // In-patient prices are the starting point, so they also apply when the look-up below fails.
    // Only an out-patient number whose rate type is "A" changes the class to "O", which
    // StockSellingPrice turns into the out-patient price.
    PricePatientClass = QStringLiteral("I");
    try {
        if (IsOutPatientNumber(id) && GetOPDRateType(SharedConnection(), id).trimmed() == QLatin1String("A"))
            PricePatientClass = QStringLiteral("O");
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    ReloadPostedList(true);
}

void frmCharge::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // While OpenerActivates holds the window, neither this nor event() runs Form_Activate, so the
    // list is not read a second time for the same opening.
    if (!OpenerActivates::holds(this)) Form_Activate();
    mshflexEntry->EnterCell();
}

bool frmCharge::event(QEvent* e)
{
    // An activation that arrives before the window is visible is left out; showEvent covers that
    // case.
    if (e->type() == QEvent::WindowActivate && isVisible() && !OpenerActivates::holds(this)) Form_Activate();
    return QWidget::event(e);
}


QString frmCharge::cell(int row, int col) const { return mshflexEntry->TextMatrix(row, col); }
void frmCharge::setCell(int row, int col, const QString& text) { mshflexEntry->setTextMatrix(row, col, text); }
// Trimmed, while cell() gives the text as stored. Comparisons made straight on the Dept cell, such
// as those with "MD", therefore need the exact code.
QString frmCharge::dept(int row) const { return cell(row, Dept).trimmed(); }

// Empties the grid to one blank row and resets all that belongs to its rows: consigned package
// marks, package name, rate option, total and prompt. It asks nothing; the callers do where
// unsaved rows could be lost.
void frmCharge::SetupEntryGrid()
{
    EntryGrid& g = *mshflexEntry;
    m_consignedPackages.clear();
    lblPackageName->clear();
    lblPackageName->hide();
    g.EmptyToOneRow();
    // The headings stay from one admission to the next: made again, the grid's last columns would be
    // dropped and added back, and the grid drawn a second time after the window shows
    if (g.Cols() != ColumnCount) {
        g.setFormatString(QStringLiteral(
            "<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ||||||||||||<Dosage ID"));
        g.setCols(ColumnCount);
    }
    // Covers the zero-width columns as well. A package code left in one of them would make
    // HasPackageRows treat the blank row as part of a package.
    for (int c = 1; c < ColumnCount; ++c) setCell(1, c, QString());
    setCell(1, Number, QStringLiteral(" 1"));
    const bool showAmount = Session.HospitalInfo.IsShowAmount;
    const bool dosage = StationParameters().ShowDosagePostMedicines();
    g.setColWidth(Qty, 1000);
    g.setColWidth(Number, 450);
    // wide enough for the department's 2 and the item code's 8 characters with their headings
    g.setColWidth(Dept, 1000);
    g.setColWidth(ItemCode, 1100);
    g.setColWidth(Description, dosage ? 3000 : 4000);
    g.setColWidth(UnitPrice, showAmount ? 1000 : 0);
    g.setColWidth(Amount, showAmount ? 1000 : 0);
    // These columns carry working data such as stock location and base price; width 0 keeps them
    // out of sight but readable.
    for (int c = Location; c <= BasePrice; ++c) g.setColWidth(c, 0);
    for (int c = 11; c <= PackageQty; ++c) g.setColWidth(c, 0);
    g.setColWidth(DosageID, dosage ? 1000 : 0);
    g.setColWidth(19, 0);
    g.setColWidth(FixRate, 0);
    g.setUpdatesEnabled(true);
    // Does not start RepriceRows, since the button reports only the user's clicks.
    Option1[0]->setChecked(true);
    txtGross->setText(QStringLiteral("0.00"));
    lblAmount->setText(QStringLiteral("Total Amount"));
    lblMessage->setText(kDeptPrompt);
    // Last, once columns, widths and texts are in place, because it opens the box on the first
    // department.
    g.MoveTo(1, Dept);
}

// The columns the box skips belong to the row being entered: description and amount always; the
// unit price on package rows and rows whose price is fixed; the item code on a package adjustment.
void frmCharge::setRowExemptions(int row, int col)
{
    QVector<int>& t = mshflexEntry->ExemptColumnTable;
    // Starts from an empty table each time, so nothing skipped for the previous row carries over.
    // The heading or a row outside the grid keeps just the two fixed columns.
    t = QVector<int>(8, 0);
    t[1] = Description;
    t[2] = Amount;
    if (row < 1 || row >= mshflexEntry->Rows()) return;
    const clsParameters& p = StationParameters();
    const QString d = dept(row);
    const bool package = !cell(row, PackageCode).trimmed().isEmpty();
    if (IsStationDepartment(d, p.ConsignedPackagesRevenueID()) || cell(row, Dept) == QLatin1String("MD")) {
        t[3] = 0;
    } else if (package) {
        t[3] = UnitPrice;
    } else {
        // With a fixed price and no right to edit, the table ends as 3, 6 and 5, so the box goes
        // from the item code to the quantity and has nothing further to visit in the row.
        t[3] = (cell(row, FixRate) == QLatin1String("N") || allowEditAmount(row)) ? 0 : int(UnitPrice);
    }
    // Replaces whatever slot 3 held, so on a package adjustment the unit price is open even where
    // the tests above had closed it.
    if (IsStationDepartment(d, p.CLPackageAdjustmentRev())) t[3] = ItemCode;
    if (col == Dept && package) t[4] = Dept;
}

// A department comes first and a description before the quantity (a package adjustment has none);
// while a package is on the grid only its rows open.
bool frmCharge::boxMayOpen(int col, int row) const
{
    const clsParameters& p = StationParameters();
    const bool package = !cell(row, PackageCode).trimmed().isEmpty();
    // Three package rules, the strictest first: package rows closed altogether, then the whole
    // grid closed once row 1 carries a package, then only package rows open while the grid has
    // some.
    if (p.NoPackageItemExclude() && package) return false;
    if (p.DontMixPackages() && !cell(1, PackageCode).isEmpty()) return false;
    if (HasPackageRows() && !package) return false;
    if (cell(row, Dept).isEmpty() && col > Dept) return false;
    const int current = mshflexEntry->Row();
    const bool adjustment = current >= 1 && IsStationDepartment(dept(current), p.CLPackageAdjustmentRev());
    if (cell(row, Description).isEmpty() && col > Description && !adjustment) return false;
    return true;
}

// This is how the window tells medicine and supply rows from the rest: they take their price from
// the catalogue, and may be complete with a price of zero.
bool frmCharge::stockDepartment(const QString& department) const
{
    return StockLocationOrNotice(SharedConnection(), department).has_value();
}

// Decides when a new row is added and which rows the stat step looks at. A stock row passes with
// price and amount at 0; any other row needs an amount above 0 and, unless it is a package
// adjustment, an item code and a price above 0 too.
bool frmCharge::CompleteRow(int row) const
{
    if (row < 1 || row >= mshflexEntry->Rows()) return false;
    const bool isAdjustment = IsStationDepartment(dept(row), StationParameters().CLPackageAdjustmentRev());
    if (cell(row, Dept).isEmpty() || cell(row, Qty).isEmpty()) return false;
    if (cell(row, ItemCode).isEmpty() && !isAdjustment) return false;
    // The stock look-up stands last in the condition, so it runs only for rows without a price
    // that are not adjustments.
    if (!(LeadingNumber(cell(row, UnitPrice)) > 0 || isAdjustment || stockDepartment(cell(row, Dept)))) return false;
    return LeadingNumber(cell(row, Amount)) > 0 || stockDepartment(cell(row, Dept));
}

bool frmCharge::AddRow(int row) { return mshflexEntry->AddRow(row); }

// Numbers and total need no call here: the grid's rowsLeft signal, connected in the constructor,
// brings both up to date.
void frmCharge::DeleteRow(int row) { mshflexEntry->DeleteRow(row); }

void frmCharge::renumberRows()
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) setCell(r, Number, QString::number(r));
}

bool frmCharge::CheckDepartment(const QString& code) const { return DepartmentListed(lvwDepartments, code); }

// The same code under another department is no duplicate. The current row is left out, so a row
// can take its own code again.
bool frmCharge::Check_Code(const QString& code) const
{
    const int current = mshflexEntry->Row();
    for (int r = 1; r <= mshflexEntry->Rows() - 2; ++r)
        if (r != current && Key(dept(r)) == Key(dept(current)) && Key(cell(r, ItemCode)) == Key(code)) return true;
    return false;
}

bool frmCharge::HasPackageRows() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (!cell(r, PackageCode).isEmpty()) return true;
    return false;
}

// Goes through all rows, the last one included, unlike Check_Code. The description is part of the
// comparison, so the same code with another description is not counted as a duplicate.
bool frmCharge::HasDuplicateItems() const
{
    // the department and item by the key rule, the description as written
    QSet<std::pair<std::pair<Key, Key>, QString>> seen;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const auto key = std::pair(std::pair(Key(dept(r)), Key(cell(r, ItemCode))), cell(r, Description).trimmed());
        if (seen.contains(key)) return true;
        seen.insert(key);
    }
    return false;
}

// Column 0 is left out because its row number is always filled; text in a zero-width column does
// count as an entry.
bool frmCharge::IsEntryGridEmpty() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        for (int c = 1; c < mshflexEntry->Cols(); ++c)
            if (!cell(r, c).trimmed().isEmpty()) return false;
    // A side effect to know of: finding the grid empty also closes the entry box.
    mshflexEntry->HideBox();
    return true;
}

// ---- totals and re-pricing ----

Money frmCharge::GridTotal() const
{
    // Plain rows count with their amount, a package once with its package amount, plus any units
    // beyond its quantity. A package of 5000 with one item at 3 against 2 included, priced 100,
    // and a plain row of 250 give 5000 + 100 + 250 = 5350.
    Money total;
    QSet<Key> counted;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        const Key package(cell(r, PackageCode));
        if (package.isEmpty()) {
            total += Money::fromText(cell(r, Amount));
            continue;
        }
        // each package once, with its own package amount
        if (!counted.contains(package)) {
            // The package amount is taken from the first row with the code, so all rows of a
            // package have to carry the same one. RepriceRows keeps to this by writing it on each
            // of them.
            counted.insert(package);
            total += Money::fromText(cell(r, PackageAmount));
        }
        // Using less than the package quantity gives nothing back; only a positive difference is
        // charged.
        const double beyond = LeadingNumber(cell(r, Qty)) - LeadingNumber(cell(r, PackageQty));
        if (beyond > 0) total += Money::fromText(cell(r, UnitPrice)).times(beyond);
    }
    return total;
}

void frmCharge::ComputeTotals() { txtGross->setText(GridTotal().text()); }

// "A" is also the answer when no option is checked.
QString frmCharge::RateOptionLetter() const
{
    if (Option1[1]->isChecked()) return QStringLiteral("B");
    if (Option1[2]->isChecked()) return QStringLiteral("C");
    return QStringLiteral("A");
}

// Changes prices in the rows but not the shown total, so the caller has to run ComputeTotals
// afterwards. A look-up that throws leaves the rows before it already changed.
void frmCharge::RepriceRows(const QString& option)
{
    const RateOption rate = option == QLatin1String("B") ? RateOption::OverTime
                            : option == QLatin1String("C") ? RateOption::OnCall
                                                            : RateOption::Regular;
    // An unknown letter changes nothing, although the mapping above has turned it into the regular
    // rate.
    if (option != QLatin1String("A") && option != QLatin1String("B") && option != QLatin1String("C")) return;
    Connection& c = SharedConnection();
    const QString main = StationParameters().MainRevenueID();
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        // Rows of "MD" hold a professional fee rather than a rate from the tables, and rows
        // without an item have nothing to price.
        if (dept(r) == QLatin1String("MD") || cell(r, ItemCode).trimmed().isEmpty()) continue;
        const QString package = cell(r, PackageCode).trimmed();
        if (!package.isEmpty()) {
            // a consigned package keeps the amount it was loaded with (and its mark-up); a package
            // of the department's own link is priced by its rate, whatever other link names it too
            if (m_consignedPackages.contains(Key(package))) continue;
            setCell(r, PackageAmount, AmountText(ChargePackageRate(c, rate, package, main)));
            continue;
        }
        if (stockDepartment(dept(r))) continue; // stock items keep their selling price
        // The base price was stored when the item was entered, so going back to the regular rate
        // needs no look-up. The other two options ask by item and department, and an item without
        // such a rate falls back to an empty Money.
        if (rate == RateOption::Regular)
            setCell(r, UnitPrice, cell(r, BasePrice));
        else
            setCell(r, UnitPrice, AmountText(ChargeOptionRate(c, rate, cell(r, ItemCode), cell(r, Dept)).value_or(Money())));
        // The amount depends on the price just written, so it follows for each row; package rows
        // left the loop earlier because their package amount is what counts.
        recomputeAmount(r);
    }
    mshflexEntry->HideBox();
}

// The index is that of the radio button, so the letters must stay in the order of the captions in
// the constructor.
void frmCharge::Option1_Click(int index)
{
    static const char* letters[] = {"A", "B", "C"};
    try {
        RepriceRows(QString::fromLatin1(letters[index]));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // Outside the try, so the total also matches the rows when re-pricing stopped halfway.
    ComputeTotals();
}

// Ignores which button was chosen and only fills in amounts. The rows it finds are stock rows,
// since those are the only ones CompleteRow accepts without an amount above zero.
void frmCharge::optStat_Click(int)
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (CompleteRow(r) && LeadingNumber(cell(r, Amount)) <= 0)
            recomputeAmount(r);
}

// Overwrites any amount typed by hand, so callers use it only when quantity or price has really
// changed. A quantity of 2 at 150 gives 300.
void frmCharge::recomputeAmount(int row)
{
    setCell(row, Amount, AmountText(QuantityAmount(LeadingNumber(cell(row, Qty)), Money::fromText(cell(row, UnitPrice)))));
}

// ---- keys ----

// This window's own flag, taken afresh for each row: with EditAmtMainRev, whether the row is a
// main-revenue row; else the station setting. The other entry windows keep reading the setting.
bool frmCharge::allowEditAmount(int row) const
{
    const clsParameters& p = StationParameters();
    return p.EditAmtMainRev() ? cell(row, Dept) == p.MainRevenueID() : Session.AllowEditAmount;
}

// Tells completionStep whether the unit price is still a stop after the quantity. Package rows do
// not gain it from the station's right to edit, only from a FixRate of "N" or as an adjustment.
bool frmCharge::rowPriceEditable(int row) const
{
    return cell(row, FixRate) == QLatin1String("N")
           || (cell(row, PackageCode).trimmed().isEmpty() && allowEditAmount(row))
           || IsStationDepartment(dept(row), StationParameters().CLPackageAdjustmentRev());
}

// Returns true for Enter whether or not the entry was accepted, so the grid does not act on the
// key as well. When a column's method returns false, completionStep is left out and the box stays
// where that method put it.
bool frmCharge::EnterChargeItem(int key)
{
    if (key != Qt::Key_Return) return false; // the grid moves on the other keys (moveKeys)
    const int row = mshflexEntry->Row();
    if (row < 1) return true;
    switch (mshflexEntry->Col()) {
    case Dept:
        if (!enterDepartment(row)) return true;
        break;
    // False does not always mean a refusal here: it also comes back after enterItem has handed the
    // code to enterPackage, and the step to the next column must not follow then.
    case ItemCode:
        if (!enterItem(row)) return true;
        break;
    case Qty:
        if (!enterQuantity(row)) return true;
        break;
    case UnitPrice:
        // Has no refusal of its own, so the box always moves on from the unit price.
        enterUnitPrice(row);
        break;
    case Amount:
        if (!enterAmount(row)) return true;
        break;
    default:
        break;
    }
    completionStep();
    return true;
}

// Runs after each accepted entry. A row with a fixed price goes from department to item to
// quantity and then to the next row; one with an editable price stops at the unit price before
// that.
void frmCharge::completionStep()
{
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row(), col = g.Col();
    if (col < 8 && CompleteRow(row)) {
        // A package brings its own rows, so completing one of them adds no blank row below.
        if (HasPackageRows()) {
            g.HideBox();
        } else {
            AddRow(row);
            fraStat->setEnabled(true);
            optStat_Click(optStat[0]->isChecked() ? 0 : 1);
        }
    }
    const clsParameters& p = StationParameters();
    // Marks the last column the box visits in the row. With price columns hidden it stays at the
    // quantity, so the box is never sent to a column without width.
    int last = Qty;
    if (Session.HospitalInfo.IsShowAmount)
        last = (rowPriceEditable(row) || cell(row, Dept) == QLatin1String("MD")) ? UnitPrice : Qty;
    if (col < last) {
        int next = col;
        if (col == Dept && IsStationDepartment(dept(row), p.CLPackageAdjustmentRev())) {
            // An adjustment has no item to enter, and enterDepartment has already filled its
            // description and its quantity of 1, so the price is the next thing needed.
            next = UnitPrice;
        } else {
            // The entry just accepted can change what the row skips, for example a new item with a
            // fixed price, so the table is filled again before it is searched.
            setRowExemptions(row, col);
            for (int c = col + 1; c <= Amount; ++c)
                if (!g.ExcemptCol(c)) {
                    next = c;
                    break;
                }
        }
        ComputeTotals();
        g.MoveTo(row, next);
        return;
    }
    // Leaving a package row, the box goes to the item code of the next one, as its department came
    // with the package.
    const int nextCol = cell(row, PackageCode).trimmed().isEmpty() ? Dept : ItemCode;
    // On the last row the box stays in that row and returns to its first column.
    const int nextRow = row < g.Rows() - 1 ? row + 1 : row;
    ComputeTotals();
    g.MoveTo(nextRow, nextCol);
}

// Up and Down: not from a price that cannot be typed, nor past a row's missing department or item.
bool frmCharge::mayMoveToRow(int row, int col) const
{
    // This test looks at the row being left, the two after it at the row to be entered.
    if (col == UnitPrice && !allowEditAmount(mshflexEntry->Row())) return false;
    if (cell(row, Dept).isEmpty() && col > Dept) return false;
    return !(cell(row, Description).isEmpty() && col > Description);
}

// ---- department and item ----

bool frmCharge::enterDepartment(int row)
{
    const QString old = cell(row, Dept);
    // Made once and kept, but the hospital number is set on every call because the window is
    // reused for other patients.
    if (!m_revenue) m_revenue = new clsRevenueCode;
    m_revenue->HospNum = Patient.HospNum;
    // The code is checked and perhaps changed by ValidateRevenue before anything else sees it; an
    // empty result ends the entry with the row untouched.
    const QString code = m_revenue->ValidateRevenue(txtEntry->text());
    if (code.isEmpty()) return false;
    txtEntry->setText(code);
    if (!CheckDepartment(code)) {
        MsgBox(QStringLiteral("Department code does not exist. Please refer to the list of department codes."), vbInformation,
               QStringLiteral("Notification!"));
        setCell(row, Dept, old);
        return false;
    }
    const clsParameters& p = StationParameters();
    const bool newPackages = !p.EnableOldPackageCharging();
    if (newPackages && IsStationDepartment(code, p.ConsignedPackagesRevenueID())) {
        // Looks for another row that already holds a consigned package. One with only the
        // department and no item yet does not count, which is why enterOtherRevenue asks again
        // when the item is chosen.
        for (int r = 1; r < mshflexEntry->Rows(); ++r)
            if (r != row && IsStationDepartment(dept(r), p.ConsignedPackagesRevenueID()) && !cell(r, ItemCode).isEmpty()) {
                MsgBox(QStringLiteral("Sorry, you may only enter one consigned package per transaction."), vbInformation, kChargeNotice);
                return false;
            }
    }
    const QString description = cell(row, Description).trimmed();
    if (!old.isEmpty() && code != old && !description.isEmpty()) {
        if (MsgBox(QStringLiteral("This will remove ") + cell(row, Description) + QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                   vbYesNo | vbQuestion, kChargeConfirm)
            != vbYes) {
            setCell(row, Dept, old);
            mshflexEntry->RefillBox(); // the kept department back in the box, with the focus
            return false;
        }
        // Item, price and package data belong to the old department, so all columns from the item
        // code on are emptied before the new code is written.
        mshflexEntry->ClearRow(row, ItemCode, mshflexEntry->Cols() - 1);
    }
    setCell(row, Dept, code);
    // An adjustment has no item to take a description from, so the name of the revenue itself is
    // used. If that look-up fails, the user gets the notice and the description stays empty.
    if (newPackages && IsStationDepartment(code, p.CLPackageAdjustmentRev())) {
        setCell(row, Description, OrErrorNotice(QString(), [&] { return GetRevenueItemName(SharedConnection(), code); }));
        setCell(row, Qty, QStringLiteral("1"));
    }
    return true;
}

bool frmCharge::enterItem(int row)
{
    const QString department = dept(row);
    if (!CheckDepartment(department)) return true;
    // The order of the branches matters: a department with a stock location is treated as stock
    // first, then "MD" as a professional fee, and all others as revenue items. Stock items get the
    // zero price check here, while enterOtherRevenue runs it itself.
    if (const auto location = StockLocationOrNotice(SharedConnection(), department))
        return enterStockItem(row, department, *location) && zeroPriceCheck(row);
    if (cell(row, Dept) == QLatin1String("MD")) return enterProfessionalFee(row);
    return enterOtherRevenue(row, department);
}

// The items of the stock location to choose from, filtered by the typed text; "" when none was chosen.
QString frmCharge::pickStockItem(const QString& typed, const QString& location) const
{
    // Items whose code or name begins with what is typed (here, then in the picker's own box);
    // typed text comes upper-cased, so names and codes are compared upper-cased.
    return frmSearchCodes::instance()
        ->ShowModal({.caption = QStringLiteral("Medicines and Supplies"), .hospNum = Patient.HospNum,
                     .query = QStringLiteral("SELECT M.ItemID, M.ItemName FROM INVENTORY..tbInvLocationStock S "
                                             "JOIN INVENTORY..TBINVMASTER M ON M.ItemID = S.ItemID WHERE S.LocationID = ? "
                                             "AND (UPPER(M.ItemID) LIKE '##%' OR UPPER(M.ItemName) LIKE '##%') ORDER BY M.ItemName"),
                     .params = {location}, .criteria = typed.trimmed().toUpper()})
        .value_or(QString());
}

// The checks run from the catalogue to the questions, and no cell is written until all have
// passed. Only the dosage question comes after the row is filled, so its failures need their own
// clean-up.
bool frmCharge::enterStockItem(int row, const QString& department, const QString& location)
{
    clsDrug* catalog = Session.DrugCatalog;
    if (!catalog) return false;
    QString code = txtEntry->text().trimmed();
    // A code must begin with a number above 0; other text, or none, opens the picker with that
    // text as its filter.
    if (LeadingNumber(code) <= 0) {
        code = pickStockItem(code, location);
        if (code.isEmpty()) return false;
        txtEntry->setText(code);
    }
    const std::optional<DrugItem> found = ActiveStockItem(*catalog, code, location);
    if (!found) return false;
    const DrugItem& item = *found;
    // Go by the test, not the setting's name: when it is on, an item with no stock on hand is
    // refused; when it is off, it can be entered.
    if (Session.HospitalInfo.AllowZeroOnHand && item.Invent.StockOnHand <= 0) {
        MsgBox(item.DrugName + QStringLiteral(" has no stocks left. The system can't process the specified item."), vbCritical,
               kChargeNotice);
        return false;
    }
    txtEntry->setText(item.DrugCode);
    Connection& c = SharedConnection();
    const clsParameters& p = StationParameters();
    // The look-ups run from left to right and stop at the first that settles the matter. A failed
    // look-up counts as "not listed" and "form required", so an error leads to the refusal or
    // question below instead of letting the item through unnoticed.
    if (p.CheckPNF() && !item.DrugCode.isEmpty() && GetInventoryType(c, location) != QLatin1String("C")
        && !OrErrorNotice(false, [&] { return IsPNFItem(c, item.DrugCode); }) && OrErrorNotice(true, [&] { return IsCF4Required(c, Patient.IDNum); })) {
        if (p.NoPNFByPass()) {
            MsgBox(QStringLiteral("Item is not under PNF list."), vbInformation, kChargeNotice);
            return false;
        }
        if (MsgBox(QStringLiteral("Item is not under PNF list. Would you like to continue?"), vbYesNo | vbQuestion, kChargeConfirm)
            != vbYes)
            return false;
    }
    if (!ItemPostedTodayAccepted(c, Patient.IDNum, item.DrugCode, department, m_postedTodaySeen)) return false;
    if (Check_Code(item.DrugCode)) {
        MsgBox(QStringLiteral("Can't charge the same item."), vbInformation, kChargeNotice);
        return false;
    }
    if (!ReplacementConfirmed(cell(row, ItemCode), cell(row, Description), item)) return false;
    // The class was set by Form_Activate, so the price follows the patient shown when the window
    // was last activated.
    const Money price = StockSellingPrice(item, PricePatientClass); // the window's own price class
    setCell(row, ItemCode, item.DrugCode);
    setCell(row, Description, item.DrugName + QStringLiteral(" ") + item.Description);
    setCell(row, UnitPrice, AmountText(price));
    if (cell(row, Qty).isEmpty()) setCell(row, Qty, QStringLiteral("1"));
    setCell(row, Amount, AmountText(QuantityAmount(LeadingNumber(cell(row, Qty)), price)));
    setCell(row, Location, location);
    setCell(row, ARCode, GetARCode(c, department, QStringLiteral("CL"), QStringLiteral("1")));
    // Kept apart from the unit price, which may be changed later in the row.
    setCell(row, BasePrice, cell(row, UnitPrice));
    const DosageChoice dosage = AskDosage(c, department, item, cell(row, DosageID));
    // Missing keeps the filled row and returns the box to the item; NoStock empties the row but
    // keeps its department. Both return false, so completionStep does not move the box away again.
    switch (dosage.outcome) {
    case DosageChoice::Missing:
        mshflexEntry->MoveTo(row, ItemCode);
        return false;
    case DosageChoice::NoStock:
        mshflexEntry->ClearRow(row, ItemCode, mshflexEntry->Cols() - 1);
        txtEntry->clear();
        mshflexEntry->MoveTo(row, ItemCode);
        return false;
    case DosageChoice::Chosen:
        setCell(row, DosageID, dosage.dosageID);
        // Replaces the quantity set above: at a price of 5, a frequency of 3 turns an amount of 5
        // into 15.
        setCell(row, Qty, dosage.frequency);
        recomputeAmount(row); // the frequency is the quantity charged: the amount follows it
        break;
    default:
        break;
    }
    return true;
}

// Switches on the stock limit in enterQuantity; one client name is exempt from it.
bool frmCharge::KeepsWithinStock() { return Session.HospitalInfo.AllowZeroOnHand && Session.HospClientName != QLatin1String("ZUB"); }

// Settles in turn which item is meant, whether the transaction may hold it, whether it stands for
// a package, and what it costs. The row's cells are written only after the last look-up that can
// refuse.
bool frmCharge::enterOtherRevenue(int row, const QString& department)
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return false;
    const CodeSearchPick<CodeSearchOtherRevenue> item =
        OrSearchWarning([&] { return search->SearchOtherRevenue(department, txtEntry->text().trimmed()); });
    // A search the user cancelled ends quietly; the notice is only for a department that has no
    // items.
    if (!item) {
        if (!item.cancelled)
            MsgBox(QStringLiteral("Sorry, no items built yet for this revenue."), vbInformation, kChargeNotice);
        return false;
    }
    const CodeSearchOtherRevenue record = *item;
    const QString code = record.ResultCode;
    txtEntry->setText(code);
    Connection& c = SharedConnection();
    const clsParameters& p = StationParameters();
    const bool newPackages = !p.EnableOldPackageCharging();
    if (newPackages && IsStationDepartment(cell(row, Dept), p.ConsignedPackagesRevenueID())) {
        // Repeats the check from enterDepartment, because two rows can both hold the department
        // before either has an item.
        for (int r = 1; r < mshflexEntry->Rows(); ++r)
            if (r != row && IsStationDepartment(dept(r), p.ConsignedPackagesRevenueID()) && !cell(r, ItemCode).isEmpty()) {
                MsgBox(QStringLiteral("Sorry, you may only enter one consigned package per transaction."), vbInformation, kChargeNotice);
                return false;
            }
    }
    // The window has one panel for included items, so the grid may hold only one equipment charge
    // that uses it. Equipment without included items is not limited.
    if (newPackages && IsStationDepartment(cell(row, Dept), p.CLEquipmentRev()) && IsEquipmentPackage(c, code)
        && HasOtherEquipmentPackage(row)) {
        MsgBox(QStringLiteral("Sorry, you may only enter one equipment with included items per transaction."), vbInformation,
               kChargeNotice);
        return false;
    }
    if (!ItemPostedTodayAccepted(c, Patient.IDNum, code, department, m_postedTodaySeen)) return false;
    if (Check_Code(code)) {
        MsgBox(QStringLiteral("Can't charge the same item!"), vbInformation, kChargeNotice);
        return false;
    }
    if (newPackages && IsStationDepartment(department, p.MainRevenueID())) {
        // A main-revenue item linked to a package is replaced by that package. Returning false
        // keeps completionStep from treating the row as a plain charge.
        const QString package = GetLinkedPackageCode(c, code);
        if (!package.isEmpty()) {
            enterPackage(row, code, package, false);
            return false;
        }
    }
    if (newPackages && IsStationDepartment(department, p.ConsignedPackagesRevenueID())) {
        const QString package = GetOtherLinkedPackageCode(c, code);
        if (!package.isEmpty()) {
            enterPackage(row, code, package, true);
            return false;
        }
    }
    // Priced before anything is written: a failed look-up leaves the row as it was.
    Money unit, base;
    try {
        // The class rate is the base; a rate for the chosen option takes its place as unit price
        // only where one exists. With 500 and an overtime rate of 650 the row stores base 500 and
        // unit 650; without an overtime rate both are 500.
        base = ChargeClassRate(record, ChargeRateClass(c, Patient.IDNum, Patient.Room));
        unit = base;
        if (newPackages) {
            const RateOption option = Option1[1]->isChecked()   ? RateOption::OverTime
                                      : Option1[2]->isChecked() ? RateOption::OnCall
                                                                : RateOption::Regular;
            if (const auto rate = ChargeOptionRate(c, option, code, cell(row, Dept))) unit = *rate;
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    if (Session.HospClientName == QLatin1String("QOLTA") && p.UseNewCLMarkUp()
        && (cell(row, Dept) == QLatin1String("CO") || cell(row, Dept) == QLatin1String("CQ"))) {
        // Changes only the unit price, and closing the choice without an answer leaves it as it
        // was.
        if (const auto markup = MainWindowLinks::ShowMarkUpChoice()) unit = ApplyChargeMarkup(unit, markup->operation, markup->value);
    }
    try {
        // Comes after the mark-up, so the international rate is worked out on the marked-up price.
        if (p.AllowInternationalRate() && IsInternationalPatient(c, Patient.IDNum)) unit = InternationalRate(unit);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    setCell(row, ItemCode, code);
    setCell(row, Description, record.OtherRevenue);
    if (cell(row, Qty).isEmpty()) setCell(row, Qty, QStringLiteral("1"));
    setCell(row, BasePrice, AmountText(base));
    setCell(row, UnitPrice, AmountText(unit));
    setCell(row, Amount, AmountText(QuantityAmount(LeadingNumber(cell(row, Qty)), unit)));
    setCell(row, ARCode, GetARCode(c, department, QStringLiteral("CL"), QStringLiteral("1")));
    // "N" is the value that opens the unit price for typing, so without the build-file setting
    // each item here counts as fixed.
    setCell(row, FixRate, p.UseBFileFixRate() ? record.FixRate : QStringLiteral("Y"));
    return zeroPriceCheck(row);
}

// A zero price is let through while the price columns are shown, where the user can see it. With
// the columns hidden nobody would notice, so the row is emptied and false stops the entry.
bool frmCharge::zeroPriceCheck(int row)
{
    if (LeadingNumber(cell(row, UnitPrice)) > 0 || Session.HospitalInfo.IsShowAmount) return true;
    MsgBox(QStringLiteral("Record(s) indicate that the amount of the item is zero! \r\nPlease contact EDP for further assistance."),
           vbCritical, QStringLiteral("Message"));
    emptyRowFromDepartment(row);
    return false;
}

void frmCharge::emptyRowFromDepartment(int row)
{
    // Starts at column 1, so the department goes as well and only the row number stays.
    mshflexEntry->ClearRow(row, 1, mshflexEntry->Cols() - 1);
    txtEntry->clear();
    ComputeTotals(); // the row may have held a priced item before
    mshflexEntry->MoveTo(row, Dept);
}

// ---- quantity, unit price, amount ----

bool frmCharge::enterQuantity(int row)
{
    const QString text = txtEntry->text();
    // An empty text means the quantity is accepted; otherwise the text is the reason to show.
    const QString refusal = QuantityRefusal(text);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbInformation, kChargeNotice);
        mshflexEntry->RefillBox(); // the row's quantity back in the box, with the focus
        return false;
    }
    if (KeepsWithinStock() && stockDepartment(dept(row)) && Session.DrugCatalog) {
        // the stock of the row's own item at the row's own location, not of the item looked up last
        const bool found = Session.DrugCatalog->SearchDrug(cell(row, ItemCode), cell(row, Location));
        // An item that is not found counts as stock 0, so any quantity above zero is refused.
        const double onHand = found ? Session.DrugCatalog->Drug.Invent.StockOnHand : 0;
        if (LeadingNumber(text) > onHand) {
            MsgBox(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + Fmt::shortNumber(onHand),
                   vbInformation, kChargeNotice);
            // Removing the old quantity leaves the row incomplete until one within the stock is
            // typed.
            setCell(row, Qty, QString());
            mshflexEntry->HideBox();
            mshflexEntry->MoveTo(row, Qty);
            return false;
        }
    }
    const clsParameters& p = StationParameters();
    // With new packages a row may not exceed what the package includes: of 2 included, 2 passes
    // and 3 is refused. Under old package charging the excess is accepted and GridTotal adds it at
    // the unit price.
    if (!p.EnableOldPackageCharging() && !cell(row, PackageCode).trimmed().isEmpty()
        && LeadingNumber(text) > LeadingNumber(cell(row, PackageQty))) {
        MsgBox(QStringLiteral("Please charge additional items separately."), vbInformation, kChargeNotice);
        txtEntry->setText(cell(row, Qty));
        return false;
    }
    setCell(row, Amount, AmountText(QuantityAmount(LeadingNumber(text), Money::fromText(cell(row, UnitPrice)))));
    setCell(row, Qty, text);
    // Called last, when quantity and amount are already in the row.
    OpenConsignedMarkup(row);
    return true;
}

void frmCharge::enterUnitPrice(int row)
{
    const QString typed = TypedPriceText(txtEntry->text());
    // Enter on the price as it stands keeps the row's amount, so a consigned mark-up or a typed
    // amount on it is not undone; a new price prices the row afresh.
    const bool samePrice = Money::fromText(typed) == Money::fromText(cell(row, UnitPrice));
    setCell(row, UnitPrice, typed);
    // With quantity 2, price 100 and a typed amount of 180, Enter on 100 keeps the 180, while a
    // new price of 120 makes it 240.
    if (!samePrice || cell(row, Amount).trimmed().isEmpty()) recomputeAmount(row);
}

bool frmCharge::enterAmount(int row)
{
    const double typed = LeadingNumber(txtEntry->text());
    if (typed <= 0) {
        MsgBox(QStringLiteral("Amount should be greater than zero(0)."), vbInformation, kChargeNotice);
        return false;
    }
    const Money amount = Money::fromDouble(typed);
    setCell(row, Amount, AmountText(amount));
    // A missing unit price is worked out from the amount, so 300 for a quantity of 3 gives 100. A
    // price already in the row is kept, and the amount may then differ from quantity times price.
    const std::optional<Money> unit = UnitPriceFromAmount(amount, LeadingNumber(cell(row, Qty)));
    if (LeadingNumber(cell(row, UnitPrice)) == 0 && unit) setCell(row, UnitPrice, AmountText(*unit));
    return true;
}

// ---- buttons ----

void frmCharge::deleteCurrentRow()
{
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row();
    if (row < 1) return;
    // Package rows are refused before any question is asked, since under this setting they can
    // only go all together.
    if (StationParameters().NoPackageItemExclude() && !cell(row, PackageCode).isEmpty()) {
        MsgBox(QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\n"
                              "If you want to clear the grid, please use Ignore All button."),
               vbInformation, kChargeNotice);
        return;
    }
    if (!g.QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vbInformation, kChargeNotice);
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to delete ") + cell(row, Description) + QStringLiteral("?"), vbYesNo | vbQuestion,
               kChargeConfirm)
        != vbYes)
        return;
    // the used items belong to the consigned package's row
    if (IsStationDepartment(dept(row), StationParameters().ConsignedPackagesRevenueID())) SetupConsignedGrid();
    g.HideBox();
    // More than two rows means the heading and at least two entry rows, so one can be removed. The
    // last one is emptied instead, and the whole grid is reset with its rate option and total.
    if (g.Rows() > 2) {
        g.RemoveItem(row);
        // After the removal another row is current, and the stat choice is offered only if that
        // one is complete.
        fraStat->setEnabled(CompleteRow(g.Row()));
    } else {
        g.ClearRow(row, 1, g.Cols() - 1);
        fraStat->setEnabled(false);
        SetupEntryGrid();
    }
    g.HideBox();
    renumberRows();
    ComputeTotals();
}

// The numbers are those given to the buttons in the constructor, not their order on screen.
void frmCharge::Command1_Click(int index)
{
    switch (index) {
    case 0:
        SaveCharges();
        break;
    case 2:
        if (MsgBox(QStringLiteral("Are you sure to leave Charging Entry?"), vbYesNo | vbQuestion, kChargeConfirm) == vbYes) {
            close();
        }
        break;
    case 4:
        deleteCurrentRow();
        break;
    case 5:
        // An empty grid skips the question, because the second test runs only when there is
        // something to lose.
        if (!IsEntryGridEmpty()
            && MsgBox(QStringLiteral("This will delete all unsaved items. Do you want to continue?"), vbYesNo | vbQuestion,
                      kChargeConfirm)
                   != vbYes)
            break;
        SetupEntryGrid();
        SetupConsignedGrid(); // the items included with equipment stay
        break;
    case 1:
        viewPackages();
        break;
    default:
        break;
    }
}

bool frmCharge::setPatient(const PatientContext& patient)
{
    m_postedListFailed = false; // a hand-off reads the list again, whatever the last read did
    // The callback refers to the caller's patient instead of copying it, so it may run only during
    // this call.
    return TakeHandedPatient({Patient, frame3, lvwDepartments, m_departments, Work}, patient, [this, &patient] {
        // the server reads the admission's list of charges while the window makes itself ready (a
        // visit's rate type is read before its list: nothing is sent ahead for it)
        if (!IsOutPatientNumber(patient.IDNum)) SendPostedChargesAhead(SharedConnection(), patient.IDNum);
        startAfresh();
    });
}

// Puts the window back to its first state for another patient. Unlike Ignore All, it empties both
// item panels, as items included with equipment belong to the previous patient too.
void frmCharge::startAfresh()
{
    pctMarkup->hide();
    EnableChargingControls(true);
    pctConsigned->hide();
    pctEquipment->hide();
    SetupConsignedGrid();
    SetupIncludedGrid();
    // the stat choice starts unmade, as in a fresh window (read as NO)
    for (QRadioButton* o : optStat) {
        // Qt does not let the checked button of an exclusive group be unchecked, so the rule is
        // lifted for the moment and then restored.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    fraStat->setEnabled(true);
    // Rebuilds the grid, total and setting-dependent buttons. The posted list is not read here but
    // on activation.
    Form_Load();
}
