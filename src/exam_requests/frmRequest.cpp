/*
 * Builds the exam entry window, runs it for one department and turns its grid into the answer for
 * the caller. Ask is the way in: Prepare copies the patient, the department and the existing
 * orders into the window, the modal run lets the user fill rows, and m_answer is handed back. Keys
 * typed in the grid go to EnterExamItem, which calls the checks and removals here while a code is
 * being entered. The grid's current row, the hidden profile list and m_ordered are shared by these
 * steps, so a row's profile members must be dropped before its code is lost.
 */
#include "exam_requests/frmRequest.h"

#include "exam_requests/RequestEntryRow.h"
#include "platform/text/Key.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ExamOrderChecks.h"
#include "shared/orders/OrderRow.h"
#include "shared/orders/ProfileGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The ordering opens the entry of a section over its orders; the entry answers what to add.
const bool kRequestEntryInstalled = [] {
    // The lambda runs for its side effect, registering Ask as the handler of this request type;
    // the bool only gives the initializer something to set.
    WindowOpener::install<WindowOpener::RequestEntryRequest>(&frmRequest::Ask);
    return true;
}();
}

using namespace RequestEntryRow;

namespace {
// The grid's design width in twips; four columns take a thirteenth of it each.
constexpr int kGridWidth = 10400;
// 10400 / 13 = 800.
constexpr int kPart = kGridWidth / 13;

const QString kCodePrompt =
    QStringLiteral("Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key.");
}

frmRequest::frmRequest()
{
    setObjectName(QStringLiteral("frmRequest"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    (new QVBoxLayout(fraMessage))->addWidget(lblMessage);
    layout->addWidget(fraMessage);

    fraReq = new QGroupBox(this);
    mshflexEntry = new EntryGrid(fraReq);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = mshflexEntry->txtEntry;
    (new QVBoxLayout(fraReq))->addWidget(mshflexEntry);
    layout->addWidget(fraReq, 1);

    mshflexProfileList = new FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    SetUpProfileGrid(*mshflexProfileList);
    mshflexProfileList->hide();
    layout->addWidget(mshflexProfileList);

    auto* buttons = new QHBoxLayout;
    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    txtDept->setReadOnly(true);
    txtDept->setMaximumWidth(60);
    buttons->addWidget(txtDept);
    buttons->addStretch(1);
    const char* captions[] = {"&Accept", "&Delete", "&Exit"};
    // Maps the place on screen to the option index: the buttons read Accept, Delete, Exit, but
    // Exit is index 1 and Delete index 2. cmdOption_Click relies on these indexes, so reordering
    // the captions means changing this table too.
    const int order[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        // An auto-default button in a dialog is clicked by Enter, the key that commits a cell
        // here.
        b->setAutoDefault(false);
        cmdOption[order[i]] = b;
        buttons->addWidget(b);
    }
    for (int i = 0; i < 3; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    layout->addLayout(buttons);

    // The entry grid: header, widths, the box's tables.
    EntryGrid& g = *mshflexEntry;
    g.setUpdatesEnabled(false);
    g.setRows(2);
    g.setFormatString(QStringLiteral(
        " |<CODE|<DESCRIPTION                                      |<QTY|<AMOUNT|<SECTION|STAT|<REMARKS"));
    // The format string names eight columns, 0 to 7. The ones beyond carry values such as the
    // specimen and the largest quantity; they get width 0 below and are read back by code only.
    g.setCols(ColumnCount);
    // The amount column is 1 wide, so it is practically invisible although the row's completeness
    // depends on it.
    const int widths[] = {1, kPart, 4001, kPart, 1, kPart + 200, kPart, kPart + 2650};
    for (int c = 0; c < ColumnCount; ++c) g.setColWidth(c, c < 8 ? widths[c] : 0);
    g.setUpdatesEnabled(true);
    // Indexed by column like the widths: a code takes 10 characters, a quantity 2, STAT 1.
    const int lengths[] = {0, 10, 45, 2, 6, 3, 1, 100};
    for (int c = 0; c < 8; ++c) g.setColumnMaxLength(c, lengths[c]);
    g.setColumnKeys(Qty, EntryGrid::Keys::Numeric);
    g.setColumnPrompt(Code, kCodePrompt);
    g.setColumnPrompt(Stat, QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE."));
    g.setColumnPrompt(Remarks, QStringLiteral("Type additional Remarks."));
    g.setPromptLabel(lblMessage);
    g.EndLimitColumn = Remarks;
    g.AddRowBelowColumn = Remarks;
    g.F3LastClearedColumn = MaxQty;
    // Code, description, quantity and amount must all be filled. An unpriced exam has an empty
    // amount, so its row stays incomplete and moveOn adds no new row after it.
    g.completeRule = [this](int row) {
        for (int c = Code; c <= Amount; ++c)
            if (cell(row, c).isEmpty()) return false;
        return true;
    };
    // A row without an exam can only be typed in its code cell.
    g.openRule = [this](int col, int row) { return col <= Code || !cell(row, Description).isEmpty(); };
    // The grid has one table of skipped columns for all its rows, so it must be rebuilt whenever
    // another row may have become current.
    g.enteringCell = [this](int row, int) { setRowExemptions(row); };
    g.keyDown = KeyHandlerWithNotice([this](int key) { return EnterExamItem(key); });
    g.f3 = [this] {
        // Row 0 is the header and is never deleted.
        if (mshflexEntry->Row() >= 1) DeleteRow(mshflexEntry->Row());
    };
    g.WatchWindowKeys(this);
    g.setCurrentCell(1, Code);
    resize(800, 420);
}

WindowOpener::RequestEntryAnswer frmRequest::Ask(const PatientContext& patient, const WindowOpener::RequestEntryRequest& request)
{
    frmRequest* w = instance();
    w->Prepare(patient, request);
    runModal(w);
    // Copied before the close, so the returned value does not depend on the window still existing.
    const WindowOpener::RequestEntryAnswer answer = w->m_answer;
    if (isLoaded()) existing()->close();
    return answer;
}

void frmRequest::Prepare(const PatientContext& patient, const WindowOpener::RequestEntryRequest& request)
{
    Patient = patient;
    setWindowTitle(request.caption);
    txtDept->setText(request.section);
    Department = request.section;
    // These are the window's own copies: taking an order off here changes only the copy, and the
    // caller learns of it through takenOff.
    m_ordered = request.orders;
    m_orderedProfiles = request.profiles;
    // The answer collects entries while the user types (takenOff, processedSeen), so it must start
    // empty or an earlier run's removals would be reported again.
    m_answer = {};
}

void frmRequest::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The skipped columns are set before the cell is entered, and they depend on the department,
    // so Prepare has to come before the showing.
    Form_Activate();
    mshflexEntry_EnterCell();
}

QString frmRequest::dept() const { return Department.trimmed(); }
QString frmRequest::cell(int row, int col) const { return mshflexEntry->TextMatrix(row, col); }
void frmRequest::setCell(int row, int col, const QString& text) { mshflexEntry->setTextMatrix(row, col, text); }

void frmRequest::Form_Activate() { setRowExemptions(mshflexEntry->Row()); }

// Description, amount and section are never typed. The quantity is typed only in the sections
// that take one (laboratory, x-ray, ultrasound) and only for an exam whose largest quantity is
// above 1; the row's own exam decides, so each row keeps its own rule.
void frmRequest::setRowExemptions(int row)
{
    static const QStringList quantitySections = {QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("US")};
    // An empty largest quantity converts to 0, so the column stays closed until enterCode has
    // stored one. A value of 5 opens it; a value of 1 does not.
    const bool quantityOpen = quantitySections.contains(dept()) && row >= 1 && row < mshflexEntry->Rows()
                              && cell(row, MaxQty).toDouble() > 1;
    QVector<int>& table = mshflexEntry->ExemptColumnTable;
    table[0] = Description;
    if (quantityOpen) {
        table[1] = Amount;
        table[2] = Section;
        // With the quantity open only three columns are skipped; the spare slot gets 0, the narrow
        // leading column, which is no entry column.
        table[3] = 0;
    } else {
        table[1] = Qty;
        table[2] = Amount;
        table[3] = Section;
    }
}

void frmRequest::PutTextBox(int col, int row) { mshflexEntry->PutTextBox(col, row); }
bool frmRequest::ExcemptCol(int col) const { return mshflexEntry->ExcemptCol(col); }
bool frmRequest::CompleteRow(int row) const { return mshflexEntry->CompleteRow(row); }
bool frmRequest::AddRow(int row) { return mshflexEntry->AddRow(row); }
bool frmRequest::QualifiedRow(int row) const { return mshflexEntry->QualifiedRow(row); }
void frmRequest::mshflexEntry_EnterCell() { mshflexEntry->EnterCell(); }

void frmRequest::forgetProfile(const QString& code)
{
    if (!code.trimmed().isEmpty()) ClearProfileExams(code, *mshflexProfileList);
}

void frmRequest::DeleteRow(int row)
{
    // The code is the key to the profile's members, so they are cleared while the row still holds
    // it.
    forgetProfile(cell(row, Code));
    mshflexEntry->DeleteRow(row);
}

bool frmRequest::Check_Code(const QString& code) const
{
    const Key wanted(code);
    if (wanted.isEmpty()) return false;
    // The current row is passed over because enterCode has already written the new code there;
    // otherwise each code would be its own duplicate.
    for (int r = 1; r < mshflexEntry->Rows(); ++r)
        if (r != mshflexEntry->Row() && Key(cell(r, Code)) == wanted) return true;
    return false;
}

bool frmRequest::IsInOrdersList(const QString& code) const
{
    // The same code ordered under another department does not count as a match.
    const Key department(txtDept->text()), wanted(code);
    for (const OrderLine& o : m_ordered)
        if (Key(o.dept) == department && Key(o.code) == wanted) return true;
    return false;
}

// The workspace's orders that a listed profile includes leave its list (the answer names them for
// the workspace), and with each, as the workspace's removal of an order does, the members of a
// profile of its code.
void frmRequest::takeOffOrdersInProfiles()
{
    const QList<ProfileMember> members = ProfileMembers(*mshflexProfileList);
    for (qsizetype i = 0; i < m_ordered.size();) {
        const Key code(m_ordered[i].code);
        // An order with an empty code is never taken as part of a profile.
        const bool included = !code.isEmpty() && std::any_of(members.cbegin(), members.cend(), [&](const ProfileMember& m) {
            return Key(m.examID) == code;
        });
        if (!included) {
            ++i;
            continue;
        }
        // Removal shifts the next order into place i, so i is not advanced: if B leaves A, B, C at
        // index 1, C is tested at index 1 next. The key was copied into code beforehand and still
        // serves the line below.
        m_answer.takenOff << m_ordered.takeAt(i);
        m_orderedProfiles.removeIf([&](const ProfileMember& m) { return Key(m.profileID) == code; });
    }
}

void frmRequest::cmdOption_Click(int index)
{
    switch (index) {
    case 0:
        accept_();
        break;
    case 1:
        // accepted is not set on this path, but orders already in takenOff stay in the answer.
        reject();
        break;
    case 2:
        delete_();
        break;
    default:
        break;
    }
}

// Every row with an exam is an order of the answer (an unpriced one too, without an amount: it was
// named when it was entered), and the members of the profiles among them.
void frmRequest::accept_()
{
    // Collects the codes of the rows taken, so that only members of profiles that still have a row
    // go into the answer.
    QSet<Key> accepted;
    m_answer.orders.clear();
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        // Skips the blank row kept for the next exam.
        if (cell(r, Code).trimmed().isEmpty()) continue;
        OrderLine o;
        o.dept = txtDept->text().trimmed();
        o.code = cell(r, Code);
        o.description = cell(r, Description);
        o.qty = cell(r, Qty);
        o.amount = cell(r, Amount);
        o.section = cell(r, Section);
        o.stat = cell(r, Stat);
        o.remarks = cell(r, Remarks);
        o.specimen = cell(r, Specimen);
        o.transplant = cell(r, Transplant);
        o.dialysis = cell(r, Dialysis);
        o.amPickUp = cell(r, AMPickUp);
        o.portableMachine = cell(r, PortableMachine);
        o.reasonOfProcedure = cell(r, ReasonOfProcedure);
        m_answer.orders << o;
        accepted.insert(Key(o.code));
    }
    m_answer.profiles.clear();
    for (const ProfileMember& m : ProfileMembers(*mshflexProfileList))
        if (accepted.contains(Key(m.profileID))) m_answer.profiles << m;
    // The codes last chosen in the remarks go with the workspace's next order save.
    m_answer.transplantID = Patient.TransplantID;
    m_answer.dialysisID = Patient.DialysisID;
    // Set before accept(), which ends the modal run that Ask waits for.
    m_answer.accepted = true;
    accept();
}

void frmRequest::delete_()
{
    const int row = mshflexEntry->Row();
    // No entry row is current, so there is nothing to delete.
    if (row < 1) return;
    if (!QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), vbInformation,
               QStringLiteral("Notification"));
        return;
    }
    if (MsgBox(QStringLiteral("Are you sure to delete the request?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation"))
        != vbYes)
        return;
    forgetProfile(cell(row, Code));
    mshflexEntry->HideBox();
    // Rows() counts the header, so 2 means a single entry row. With 3 rows the chosen one is
    // removed and 2 remain; with 2 it is only emptied, so there is always a row to type in.
    if (mshflexEntry->Rows() > 2)
        mshflexEntry->RemoveItem(row);
    else
        mshflexEntry->ClearRow(row, Code, MaxQty);
    mshflexEntry->HideBox();
}
