#include "receivables/frmRecievable.h"

#include "charging/ChargePricing.h"
#include "charging/pickers/frmListPackage.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Key.h"
#include "platform/text/Twips.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "receivables/ReceivablePackageItems.h"
#include "shared/LedgerNotice.h"
#include "shared/MainWindowLinks.h"
#include "receivables/frmSearchRecievable.h"
#include "shared/EntryWindowParts.h"
#include "shared/PatientHeader.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/patient/PatientContext.h"
#include "shared/text/TypedNumbers.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using Col = ReceivableEntryRow::Column;

namespace {
const QString kEntryFormat =
    QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ||||||||||||<Dosage ID");
}

frmRecievable::frmRecievable()
{
    setObjectName(QStringLiteral("frmRecievable"));
    setWindowTitle(QStringLiteral("Receivable Update"));
    auto* outer = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);

    // The patient header: the entry windows' one header, in this window's order.
    frame3 = new PatientHeader(this, PatientHeader::Captions(), PatientHeader::ReceivableOrder());
    static_cast<PatientHeaderMembers&>(*this) = *frame3;
    lblDeptCode->hide();
    left->addWidget(frame3);

    // The entry grid with the buttons and the prompt at its right.
    auto* middle = new QHBoxLayout;
    auto* fraCharges = new QGroupBox(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    mshflexEntry = new EntryGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = mshflexEntry->txtEntry;
    (new QVBoxLayout(fraCharges))->addWidget(mshflexEntry);
    middle->addWidget(fraCharges, 1);
    auto* side = new QVBoxLayout;
    const struct {
        int index;
        const char* caption;
    } buttons[] = {{3, "Search &Patient"}, {4, "&Delete"}, {0, "&Save"}, {1, "&View Packages"}, {2, "E&xit"}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setAutoDefault(false);
        Command1[b.index] = button;
        side->addWidget(button);
    }
    Command1[0]->setEnabled(false);
    auto* fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    (new QVBoxLayout(fraMessage))->addWidget(lblMessage);
    side->addWidget(fraMessage);
    side->addStretch(1);
    middle->addLayout(side);
    left->addLayout(middle, 1);

    // The charges already posted to the patient.
    auto* fraList = new QGroupBox(QStringLiteral("List of Charges Entered"), this);
    auto* listLayout = new QVBoxLayout(fraList);
    txtMessage = new QLineEdit(QStringLiteral("No Charges Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    txtMessage->setFocusPolicy(Qt::ClickFocus); // a notice over the list, no Tab stop
    txtMessage->setAlignment(Qt::AlignCenter);
    MSHFlexList = new ListGrid(fraList);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setMinimumHeight(150);
    listLayout->addWidget(txtMessage);
    listLayout->addWidget(MSHFlexList);
    left->addWidget(fraList);

    auto* bottom = new QHBoxLayout;
    lblNote = new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow Keys to "
                                        "choose and then press the Enter Key or Double Click the Charges.."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    bottom->addWidget(lblNote, 1);
    Command1[5] = new QPushButton(QStringLiteral("Refres&h"), this); // Alt+R is the menu bar's "&Receivable Update"
    // R and E are the bar's, P "Search &Patient"'s, V "&View Packages"'s
    cmdOption[0] = new QPushButton(QStringLiteral("Reprin&t"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("Rev&oke"), this);
    for (QPushButton* b : {Command1[5], cmdOption[0], cmdOption[1]}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    left->addLayout(bottom);

    auto* Frame1 = new QGroupBox(QStringLiteral("Department Codes"), this);
    lvwDepartments = new QTreeWidget(Frame1);
    lvwDepartments->setObjectName(QStringLiteral("lvwDepartments"));
    lvwDepartments->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Department")});
    lvwDepartments->setRootIsDecorated(false);
    lvwDepartments->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(Frame1))->addWidget(lvwDepartments);
    Frame1->setMinimumWidth(260);
    outer->addWidget(Frame1);

    mshflexPackageItems = new FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    SetUpPackageGrid(*mshflexPackageItems);
    mshflexCancelPackageItems = new FlexGrid(this);
    mshflexCancelPackageItems->setObjectName(QStringLiteral("mshflexCancelPackageItems"));
    SetUpPackageGrid(*mshflexCancelPackageItems);

    for (auto& [index, button] : Command1)
        connect(button, &QPushButton::clicked, this, [this, index = index] { Command1_Click(index); });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { cmdReprint_Click(); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    connect(MSHFlexList, &ListGrid::Click, this, [this] { MSHFlexList_Click(); });
    connect(MSHFlexList, &ListGrid::DblClick, this, [this] { cmdRevoke_Click(); });
    // the note's arrows and Enter: Enter on a line chosen asks its revocation, as the double-click does
    RowChoiceKeys(MSHFlexList, [this] { MSHFlexList_Click(); }, cmdOption[1]);
    LedgerNotice::followLedger(this, [this](const QString& idNum) {
        if (Patient && LedgerNotice::isFor(idNum, Patient->idNum)) reloadPostedList();
    });

    // The grid's tables and hooks.
    EntryGrid& g = *mshflexEntry;
    g.setColumnMaxLength(Col::Dept, 3);
    g.setColumnMaxLength(Col::ItemCode, 8);
    g.setColumnMaxLength(Col::Description, 35);
    g.setColumnKeys(Col::Qty, EntryGrid::Keys::Numeric);
    BoundEntryNumbers(g, Col::Qty, Col::UnitPrice, Col::Amount);
    g.setColumnPrompt(Col::Dept, QStringLiteral("Type the Charging Code..(See Department Codes for the list)"));
    g.setColumnPrompt(Col::ItemCode,
                      QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key"));
    g.setColumnPrompt(Col::Qty, QStringLiteral("Type how many quantity to charge."));
    g.setColumnPrompt(Col::Amount, QStringLiteral("Type the total amount to charge."));
    g.setPromptLabel(lblMessage, EntryGrid::PromptMode::OnPlaceKeepOthers);
    g.AddRowBelowColumn = 8;
    g.EndLimitColumn = Col::Amount;
    // The box opens only over the typed columns 1 to 6 that the table does not skip and that
    // show: never over a hidden column (prices while amounts are hidden, the row's hidden data).
    g.exemptRule = [this](int col) {
        return mshflexEntry->ListedExempt(col) || col < Col::Dept || col > Col::Amount || mshflexEntry->ColWidth(col) <= 0;
    };
    g.completeRule = [this](int row) { return CompleteRow(row); };
    g.rowAdded = [this](int row) { setCell(row, Col::Number, QStringLiteral(" %1").arg(row)); };
    g.keyDown = KeyHandlerWithNotice([this](int key) { return EnterReceivableItem(key); });
    g.moveKeys.leftRight = EntryGrid::SideKeys::InBox; // Home and End go between the open columns
    g.f3 = [this] {
        if (mshflexEntry->Row() >= 1) DeleteRow(mshflexEntry->Row());
    };
    g.WatchWindowKeys(this);
    resize(1200, 700);
    Form_Load();
    Work.settle(); // as a fresh window holds it: a save and a fresh start lay it out so again
}

frmRecievable::~frmRecievable()
{
    // the loan lasts no longer than the window, however it goes
    MainWindowLinks::EndMenuPatientLoan(this);
}

QString frmRecievable::cell(int row, int col) const { return mshflexEntry->TextMatrix(row, col); }
void frmRecievable::setCell(int row, int col, const QString& text) { mshflexEntry->setTextMatrix(row, col, text); }

void frmRecievable::Form_Load()
{
    ResetEntry();
    try {
        LoadChargingCodes();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmRecievable::ResetEntry()
{
    EntryGrid& g = *mshflexEntry;
    txtEntry->clear();
    g.EmptyToOneRow();
    g.setFormatString(kEntryFormat);
    g.setCols(Col::ColumnCount);
    for (int c = 1; c < Col::ColumnCount; ++c) setCell(1, c, QString());
    setCell(1, Col::Number, QStringLiteral(" 1"));
    // Column widths in twips, in the order the layout has always set them; the hospital
    // information is read afresh between column 3 and the prices.
    g.setColWidth(Col::Qty, 1000);
    // column 0: a third of what the heading gives column 3, plus 50
    const int heading = PixelsToTwips(g.fontMetrics().horizontalAdvance(QStringLiteral(" Item   Description    ")) + 8);
    const int number = heading / 3 + 50;
    g.setColWidth(Col::Number, number);
    g.setColWidth(Col::Dept, number * 2 - 300);
    g.setColWidth(Col::ItemCode, number * 2 - 300);
    g.setColWidth(Col::Description, 4 * 1000);
    LoadHospitalInfo();
    const bool showAmount = Session.HospitalInfo.IsShowAmount;
    g.setColWidth(Col::UnitPrice, showAmount ? 1000 : 0);
    g.setColWidth(Col::Amount, showAmount ? 1000 : 0);
    for (int c = Col::Location; c <= Col::BasePrice; ++c) g.setColWidth(c, 0);
    for (int c = Col::PSIMark; c <= Col::PackageQty; ++c) g.setColWidth(c, 0);
    g.setColWidth(Col::TankRead, 0);
    if (StationParameters().ShowDosagePostMedicines()) {
        g.setColWidth(Col::DosageID, 1000);
        g.setColWidth(Col::Description, 3000);
    }
    g.setUpdatesEnabled(true);
    MSHFlexList->setEnabled(false);
    g.MoveTo(1, Col::Dept);
}

// ---- the grid's routines ----

void frmRecievable::PutTextBox(int col, int row) { mshflexEntry->PutTextBox(col, row); }
bool frmRecievable::ExcemptCol(int col) const { return mshflexEntry->ExcemptCol(col); }

bool frmRecievable::CompleteRow(int row) const
{
    if (row < 1 || row >= mshflexEntry->Rows()) return false;
    return LeadingNumber(cell(row, Col::UnitPrice)) > 0 && LeadingNumber(cell(row, Col::Amount)) > 0
           && !cell(row, Col::Qty).isEmpty() && !cell(row, Col::ItemCode).isEmpty() && !cell(row, Col::Dept).isEmpty();
}

bool frmRecievable::AddRow(int row) { return mshflexEntry->AddRow(row); }

bool frmRecievable::CheckDepartment(const QString& code) const { return DepartmentListed(lvwDepartments, code); }

void frmRecievable::DeleteRow(int row) { mshflexEntry->DeleteRow(row); }

bool frmRecievable::Check_Code(const QString& code) const
{
    const int current = mshflexEntry->Row();
    const Key dept(cell(current, Col::Dept));
    for (int r = 1; r <= mshflexEntry->Rows() - 2; ++r)
        if (r != current && Key(cell(r, Col::Dept)) == dept && Key(cell(r, Col::ItemCode)) == Key(code)) return true;
    return false;
}

bool frmRecievable::QualifiedRow(int row) const { return mshflexEntry->QualifiedRow(row); }

bool frmRecievable::HasPackageRows() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (!cell(r, Col::PackageCode).trimmed().isEmpty()) return true;
    return false;
}

ReceivableEntryRows frmRecievable::CollectEntryRows() const
{
    ReceivableEntryRows rows;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!CompleteRow(r)) continue;
        ReceivableEntryRow e;
        e.gridRow = r;
        e.dept = cell(r, Col::Dept);
        e.itemCode = cell(r, Col::ItemCode);
        e.description = cell(r, Col::Description);
        e.qty = cell(r, Col::Qty);
        e.unitPrice = cell(r, Col::UnitPrice);
        e.amount = cell(r, Col::Amount);
        e.location = cell(r, Col::Location);
        e.arCode = cell(r, Col::ARCode);
        e.basePrice = cell(r, Col::BasePrice);
        e.psiMark = cell(r, Col::PSIMark);
        e.initialReading = cell(r, Col::InitialReading);
        e.lastReading = cell(r, Col::LastReading);
        e.tankNumber = cell(r, Col::TankNumber);
        e.tankRead = cell(r, Col::TankRead);
        e.packageCode = cell(r, Col::PackageCode);
        e.packageValue = cell(r, Col::PackageValue);
        e.packageQty = cell(r, Col::PackageQty);
        e.dosageId = cell(r, Col::DosageID);
        rows << e;
    }
    return rows;
}

// ---- buttons ----

void frmRecievable::Command1_Click(int index)
{
    // A failed statement is reported and the window stays as it was.
    try {
        runCommand(index);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmRecievable::runCommand(int index)
{
    switch (index) {
    case 0:
        cmdSave_Click();
        break;
    case 1:
        viewPackages();
        break;
    case 2:
        if (MsgBox(QStringLiteral("Are you sure to leave Receivable Entry?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation"))
            == vbYes)
            close();
        break;
    case 3:
        searchPatient();
        break;
    case 4:
        deleteCurrentRow();
        break;
    case 5:
        reloadPostedList();
        break;
    default:
        break;
    }
}

void frmRecievable::viewPackages()
{
    frmListPackage* picker = frmListPackage::instance();
    picker->SourceGrid = mshflexEntry;
    picker->PackageGrid = mshflexPackageItems;
    picker->PricePatientClass = cashOutPatient() ? QStringLiteral("O") : QStringLiteral("I");
    picker->ShowModal();
    // the package's rows fill the grid to its end: an empty row follows them for the next entry
    AddRow(mshflexEntry->Rows() - 1);
    mshflexEntry->MoveTo(mshflexEntry->Rows() - 1, Col::Dept);
}

void frmRecievable::deleteCurrentRow()
{
    EntryGrid& g = *mshflexEntry;
    const int row = g.Row();
    if (row < 1) return;
    if (!QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to delete the request?"), vbYesNo | vbQuestion, QStringLiteral("MESSAGE")) == vbYes) {
        Remove_PackageItems(cell(row, Col::Dept), cell(row, Col::ItemCode), mshflexPackageItems);
        g.HideBox();
        if (g.Rows() > 2) {
            g.RemoveItem(row);
        } else {
            g.ClearRow(row, 1, g.Cols() - 1);
            txtEntry->clear();
        }
    }
    for (int r = 1; r < g.Rows(); ++r) setCell(r, Col::Number, QString::number(r));
    g.MoveTo(std::min(row, g.Rows() - 1), Col::Dept);
}

// ---- the patient ----

void frmRecievable::searchPatient()
{
    ReceivableSearchAnswer answer = frmSearchRecievable::PickPatient();
    // Another patient picked while the window holds work for the patient held: the user is asked
    // first, and staying keeps that patient with its header and rows. Going on starts clean: no row
    // or package item of before stays. Closing the search without a try, or picking the same
    // patient again, keeps the rows. A refused row opens nobody, so nothing is asked: the work
    // stays with its patient, and only a window holding none is left without a patient.
    if (answer.refused && !Work.held().isEmpty()) answer = {};
    if (answer.picked) {
        const auto nameOf = [](const std::optional<ReceivablePatient>& p) { return p ? p->current.SelectedPatientName : QString(); };
        const HandedPatient handed = WhenHandedPatient(Work, Patient ? Patient->idNum : QString(), nameOf(Patient), answer.picked->idNum,
                                                       nameOf(answer.picked));
        if (handed == HandedPatient::Kept) {
            answer = {}; // as if closed without a try: the patient held is read again
            // the user stays on the patient this window shows: the menus print it, not the lists' newer one
            MainWindowLinks::KeepMenuPatientLoan(this);
        }
        if (handed == HandedPatient::Another) {
            ResetEntry();
            ClearPackageGrid(*mshflexPackageItems);
            ClearPackageGrid(*mshflexCancelPackageItems);
        }
    }
    // Closed without a try: the patient of an earlier pick, if any, is loaded again.
    if (answer.picked) Patient = answer.picked;
    else if (answer.refused) Patient.reset();
    if (Patient) {
        clearHeader();
        bool headerRead = false;
        try {
            LoadReceivablePatientHeader();
            Command1[0]->setEnabled(true);
            headerRead = true;
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
        }
        // the patient picked, or nobody: never the lines of the patient before
        reloadPostedList(headerRead);
        // From the pick on, the main window's patient menus print this patient.
        if (answer.picked)
            MainWindowLinks::LendMenuPatient(this, [picked = Patient->current](const SelectionState&) { return picked; });
    } else {
        // Refused (invoiced, not found) or never picked: no header of an earlier patient stays
        // behind with Save enabled.
        clearHeader();
        Command1[0]->setEnabled(false);
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(false);
        MSHFlexList->setRows(2);
        MSHFlexList->Clear();
        MSHFlexList->setEnabled(false);
        txtMessage->setVisible(true);
    }
    mshflexEntry->EnterCell();
    txtEntry->setFocus();
}

void frmRecievable::clearHeader() { frame3->setPatient(PatientContext()); }

void frmRecievable::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    mshflexEntry->EnterCell();
}

void frmRecievable::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmRecievable::Form_Unload()
{
    if (m_unloaded) return;
    m_unloaded = true;
    // The patient menus print the lists' patient again.
    MainWindowLinks::EndMenuPatientLoan(this);
    const QString id = Selection.SelectedIDNum.trimmed();
    clsPatientSearch* search = Session.PatientSearch;
    if (!id.isEmpty() && search) {
        try {
            if (!IsOutPatientNumber(id)) {
                if (search->ValidateAdmission(Selection.SelectedIDNum)) search->Admission()->Refresh();
            } else {
                clsOutPatient* visit = search->PatientClass()->clsOutPatient();
                if (visit->OpenOutPatient(Selection.SelectedIDNum, Selection.SelectedHospNum)) visit->Refresh();
            }
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
        }
    }
    frmSearchRecievable::Unload();
}
