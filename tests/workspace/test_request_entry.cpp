// The exam request entry driven as a nurse drives it: codes typed into the floating box, Enter,
// the remarks dialog answered, Accept into the workspace.
#include "support/ListItems.h"
#include "RequestTestSupport.h"

#include "components/code_search/frmCodeSearchList.h"
#include "shared/orders/ExamPricing.h"
#include "ordering/ExamOrderingData.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "support/TableOutOfReach.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace RequestEntryRow;

namespace {

// The notice naming an exam that has no price for the patient.
const QString kUnpricedNotice = QStringLiteral("No price is set for %1 at this patient's rate: it will be requested without an amount.");

// Adds typing shortcuts to the request fixture. Tests open an entry for a section, type codes with
// enterExam or enterRow, and read the grid back through cell and codes; takeAnswer then passes
// what the entry answers to the workspace's grids. Row 0 holds the headings, so data starts at row
// 1.
class RequestEntryTest : public RequestTest {
protected:
    // Enter until the cursor is back in a code cell (STAT and remarks kept as they are).
    void finishRow()
    {
        // Does nothing if the cursor is in a code cell already, as after a refusal. The limit of
        // four Enters keeps the loop finite where the row cannot be completed, as with an exam
        // without a price.
        for (int i = 0; i < 4 && grid()->Col() != Code; ++i) key(Qt::Key_Return);
    }
    void enterRow(const QString& code, const RemarksAnswers& a = RemarksAnswers())
    {
        // enterExam leaves the cursor inside the row; finishRow takes it on, so that another
        // enterRow can follow at once.
        enterExam(code, a);
        finishRow();
    }
    QStringList codes()
    {
        // The empty row waiting for the next code is listed too: after one priced exam the result
        // is "CBC" and "". An unpriced last row has no such row behind it.
        QStringList out;
        for (int r = 1; r < grid()->Rows(); ++r) out << cell(r, Code);
        return out;
    }
    // Counts from the last UiScript::reset(), not from the start of the test.
    int remarksShown() { return int(UiScript::dialogsRun().count(QStringLiteral("frmRemarks"))); }
};

TEST_F(RequestEntryTest, PricesByRateClassSectionAndInternationalRate)
{
    // Amounts are the texts of the cell. For the American patient the room's rate comes first and
    // the tenth is added to it: CBC 350 gives 315 at rate C, then 346.5. Both the station's
    // parameter and the nationality must allow the raise; with either one missing the price stays
    // 315.
    struct Case {
        const char *dept, *idNum, *room;
        bool international;
        const char *code, *amount;
    } cases[] = {
        {"LB", "TX0001", "205", false, "CBC", "315"},        // rate C of 350
        {"LB", "TX0002", "205", true, "CBC", "346.5"},      // an American patient: a tenth more, in cents
        {"LB", "TX0002", "205", false, "CBC", "315"},       // the station does not allow it
        {"LB", "TX0001", "205", true, "CBC", "315"},        // a Filipino patient
        {"LB", "TX0001", "NOROOM", false, "CBC", ""},       // no rate class: unpriced
        {"LB", "TX0001", "205", false, "SENDOUT", ""},      // no rates in the catalogue
        {"LB", "TX0001", "205", false, "ESR", "162"},
        {"XR", "TX0001", "213", false, "CXRPA", "455"},     // rate G of 650
        {"US", "TX0001", "205", false, "ECHO2D", "3150"},
        {"MI", "TX0001", "205", false, "MRI001", "16650"},  // a service of another section
        {"WC", "TX0002", "205", true, "WC002", "2574"},     // 2340 raised by a tenth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Parameter and patient are set before the entry is opened, so that the new window works
        // from this case's values.
        setStationParameter(QStringLiteral("CLAllowInternationalRate"), c.international ? QStringLiteral("1") : QStringLiteral("0"));
        openPatient(QString::fromLatin1(c.idNum), QString::fromLatin1(c.room));
        open(QString::fromLatin1(c.dept));
        UiScript::reset();
        enterExam(QString::fromLatin1(c.code));
        EXPECT_EQ(cell(1, Code), c.code);
        EXPECT_EQ(cell(1, Amount), c.amount);
        EXPECT_EQ(cell(1, Qty), "1");
        // an unpriced row is named; it never completes, so no row is appended behind it
        const bool priced = QString::fromLatin1(c.amount).size() > 0;
        // A priced exam passes in silence, an unpriced one gives the notice: the list of texts is
        // empty exactly when the row has an amount.
        EXPECT_EQ(UiScript::texts().isEmpty(), priced) << UiScript::lastText().toStdString();
        if (!priced) EXPECT_EQ(UiScript::lastText(), kUnpricedNotice.arg(cell(1, Description)));
        EXPECT_EQ(w()->CompleteRow(1), priced);
        finishRow();
        // Three rows are the headings, the exam and a fresh row for the next code. With no price
        // the fresh row is not added and two remain.
        EXPECT_EQ(grid()->Rows(), priced ? 3 : 2);
        // The window is reached through one shared instance; deleting it makes the next case start
        // with a new one for its own section.
        delete frmRequest::existing();
    }
}

// Plain functions without window or database, hence TEST and no fixture. Both sides of the sums
// are Money, so the comparison does not hang on the rounding errors of doubles.
TEST(ExamPricing, CentsAndTexts)
{
    // A tenth is added and the result rounded to the cent, with half a cent going up: 0.05 becomes
    // 0.055 and so 0.06.
    struct Rate {
        double rate, international;
    } rates[] = {{350, 385}, {315, 346.5}, {12500.5, 13750.55}, {0.05, 0.06}, {0, 0}};
    for (const Rate& r : rates) EXPECT_EQ(InternationalRate(Money::fromDouble(r.rate)), Money::fromDouble(r.international)) << r.rate;
    // In doubles 3 x 0.1 is slightly more than 0.3; as Money the product must equal 0.3 exactly.
    // Fractional quantities are priced too: 1.5 x 315 = 472.5.
    struct Qty {
        double qty, unit, amount;
    } amounts[] = {{5, 1350, 6750}, {1.5, 315, 472.5}, {3, 0.1, 0.3}, {2, 346.5, 693}};
    for (const Qty& q : amounts) EXPECT_EQ(QuantityAmount(q.qty, Money::fromDouble(q.unit)), Money::fromDouble(q.amount)) << q.qty << "x" << q.unit;
    // No trailing zeros and no bare decimal point: 385, not 385.00, and 32.5, not 32.50. The last
    // value is a double just above 0.3 and must still read "0.3".
    struct Text {
        double value;
        const char* text;
    } texts[] = {{385, "385"}, {32.5, "32.5"}, {1732.73, "1732.73"}, {0, "0"}, {0.1 + 0.2, "0.3"}};
    for (const Text& t : texts) EXPECT_EQ(AmountText(Money::fromDouble(t.value)), t.text);
}

TEST_F(RequestEntryTest, QuantityIsTypedOnlyForExamsThatTakeOneAndIsPricedFromTheUnitPrice)
{
    open(QStringLiteral("LB"));
    enterExam(QStringLiteral("ABG")); // largest quantity 5, rate C 1350
    ASSERT_EQ(grid()->Col(), Qty);
    // Just above the limit, zero, nothing typed, and well above the limit. Each is refused with
    // one box; the row keeps quantity 1 and amount 1350, and the cursor stays so that the nurse
    // can type again.
    struct Refused {
        const char* typed;
    } refused[] = {{"6"}, {"0"}, {""}, {"9"}};
    for (const Refused& r : refused) {
        UiScript::reset();
        enter(QString::fromLatin1(r.typed));
        ASSERT_EQ(UiScript::shown().size(), 1u) << r.typed;
        EXPECT_EQ(UiScript::lastText(), "Quantity should be > 0 and <=  5!");
        EXPECT_EQ(ShownBox(0).title, "Notification");
        EXPECT_EQ(cell(1, Qty), "1");
        EXPECT_EQ(cell(1, Amount), "1350");
        EXPECT_EQ(grid()->Col(), Qty);
    }
    // The limit itself is allowed: 5 x 1350 = 6750, and the cursor moves on to the next cell.
    enter(QStringLiteral("5"));
    EXPECT_EQ(cell(1, Amount), "6750");
    EXPECT_EQ(grid()->Col(), Stat);
    // A second quantity is priced from the unit price, not from the amount the first one left.
    key(Qt::Key_Home);
    // Home has stepped back one cell, from Stat to the quantity.
    ASSERT_EQ(grid()->Col(), Qty);
    enter(QStringLiteral("2"));
    // 2 x 1350. Had the 6750 in the cell been taken as the unit price, this would read 13500.
    EXPECT_EQ(cell(1, Amount), "2700");

    // Row 2: an exam of largest quantity 1 skips the quantity; row 1 keeps its own rule.
    finishRow();
    enterExam(QStringLiteral("CBC"));
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), Stat);
    // The answer depends on the row the cursor is in: the quantity is skipped in row 2 (CBC) and,
    // after the move below, open again in row 1 (ABG).
    EXPECT_TRUE(w()->ExcemptCol(Qty));
    grid()->MoveTo(1, Qty);
    EXPECT_TRUE(w()->txtEntry->isVisible());
    EXPECT_FALSE(w()->ExcemptCol(Qty));
}

TEST_F(RequestEntryTest, SectionsWithoutQuantitiesSkipTheQuantity)
{
    for (const char* dept : {"MI", "WC", "XR"}) {
        open(QString::fromLatin1(dept));
        // One exam for each section; the codes differ because an exam must belong to the section
        // being entered or be a service it offers.
        enterExam(QString::fromLatin1(dept == QLatin1String("MI") ? "MRI002" : dept == QLatin1String("WC") ? "WC001" : "CXRPA"));
        EXPECT_EQ(grid()->Col(), Stat) << dept;
        delete frmRequest::existing();
    }
    // The x-ray section appears on both sides: CXRPA skipped the quantity above, while FLUORO
    // stops at it. So it is the exam's largest quantity that decides here, not the section alone.
    open(QStringLiteral("XR"));
    enterExam(QStringLiteral("FLUORO")); // x-ray exam of largest quantity 4
    EXPECT_EQ(grid()->Col(), Qty);
    enter(QStringLiteral("5"));
    EXPECT_EQ(UiScript::lastText(), "Quantity should be > 0 and <=  4!");
}

TEST_F(RequestEntryTest, StatTakesYOrNInAnyCaseAndMovesOnEvenWhenRefused)
{
    open(QStringLiteral("LB"));
    enterExam(QStringLiteral("CBC"));
    ASSERT_EQ(grid()->Col(), Stat);
    // The small letter is accepted and stored as a capital.
    enter(QStringLiteral("y"));
    EXPECT_EQ(cell(1, Stat), "Y");
    EXPECT_EQ(grid()->Col(), Remarks);
    key(Qt::Key_Home);
    // Typed over a Y that stands already. The refusal keeps the Y and still moves to the remarks,
    // unlike a refused quantity, which holds the cursor.
    enter(QStringLiteral("x"));
    EXPECT_EQ(UiScript::lastText(), "Please enter Y (STAT) or N (Routine).");
    EXPECT_EQ(cell(1, Stat), "Y");
    EXPECT_EQ(grid()->Col(), Remarks);
}

TEST_F(RequestEntryTest, TheRemarksAnswersFillTheRowAndAcceptCopiesItIntoTheOrdersGrid)
{
    open(QStringLiteral("LB"));
    RemarksAnswers a;
    a.stat = QStringLiteral("Y");
    a.remarks = QStringLiteral("FASTING\nAM"); // a line break typed in the box
    a.specimen = QStringLiteral("BLD");
    a.transplant = QStringLiteral("1");
    a.dialysis = QStringLiteral("2");
    a.amPickUp = true;
    a.portable = true;
    a.reason = QStringLiteral("CHEST PAIN");
    enterExam(QStringLiteral("cbc"), a);
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{"frmRemarks"});
    // What the row must hold, in column order from Code, which is column 1, hence row[c - 1]
    // below. The line break of the remarks has become a space, and the two ticked boxes are stored
    // as "1".
    const QStringList row = {"CBC", "COMPLETE BLOOD COUNT", "1", "315", "HEMA", "Y", "FASTING AM",
                             "BLD", "1", "2", "1", "1", "CHEST PAIN"};
    for (int c = Code; c <= ReasonOfProcedure; ++c) EXPECT_EQ(cell(1, c), row[c - 1]) << c;
    finishRow();
    w()->cmdOption[0]->click();
    // Accept closes the window but need not destroy it at once, so either state passes: no window
    // loaded, or one that is hidden.
    EXPECT_FALSE(frmRequest::isLoaded() && w()->isVisible());
    takeAnswer();
    FlexGrid& o = orders();
    // Two rows, headings included: the order has filled the empty first row instead of being added
    // after it.
    ASSERT_EQ(o.Rows(), 2);
    EXPECT_EQ(o.TextMatrix(1, OrderRow::Dept), "LB");
    // The orders grid has its columns in another order. Entry i names the target of the i-th value
    // of "row", so the two lists must be changed together.
    const int targets[] = {OrderRow::Code, OrderRow::Description, OrderRow::Qty, OrderRow::Amount, OrderRow::Section,
                           OrderRow::Stat, OrderRow::Remarks, OrderRow::Specimen, OrderRow::Transplant, OrderRow::Dialysis,
                           OrderRow::AMPickUp, OrderRow::PortableMachine, OrderRow::ReasonOfProcedure};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(o.TextMatrix(1, targets[i]), row[i]) << targets[i];
    // These columns tie an order to the workspace list it was ticked in. An exam typed into the
    // entry came from no list, so they stay empty.
    for (int c : {OrderRow::List, OrderRow::String, OrderRow::Index}) EXPECT_EQ(o.TextMatrix(1, c), "");
}

TEST_F(RequestEntryTest, AcceptTakesEveryCodedRowAndAppendsBehindExistingOrders)
{
    // Fills the first row of the workspace's grid, so that the accepted rows have to go behind it.
    orders().setTextMatrix(1, OrderRow::Dept, QStringLiteral("XR"));
    orders().setTextMatrix(1, OrderRow::Code, QStringLiteral("CXRPA"));
    open(QStringLiteral("LB"));
    enterRow(QStringLiteral("CBC"));
    enterRow(QStringLiteral("PLT"));
    // Leaves just the third exam's traces: one notice and one remarks dialog are then expected.
    UiScript::reset();
    enterRow(QStringLiteral("SENDOUT")); // no rate in the catalogue: named, and passed on without an amount
    ASSERT_EQ(UiScript::texts(), QStringList{kUnpricedNotice.arg("SEND-OUT SPECIAL ASSAY")});
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_EQ(remarksShown(), 1);
    // No empty code at the end, because the unpriced row never completed. Accept must take it all
    // the same, since it goes by the code and not by whether a row follows.
    ASSERT_EQ(codes(), (QStringList{"CBC", "PLT", "SENDOUT"}));
    w()->cmdOption_Click(0);
    takeAnswer();
    QStringList depts, taken, amounts;
    for (int r = 1; r < orders().Rows(); ++r) {
        depts << orders().TextMatrix(r, OrderRow::Dept);
        taken << orders().TextMatrix(r, OrderRow::Code);
        amounts << orders().TextMatrix(r, OrderRow::Amount);
    }
    EXPECT_EQ(taken, (QStringList{"CXRPA", "CBC", "PLT", "SENDOUT"}));
    EXPECT_EQ(depts, (QStringList{"XR", "LB", "LB", "LB"}));
    // The first blank belongs to CXRPA, which was placed above without an amount, the last to
    // SENDOUT, which has no price.
    EXPECT_EQ(amounts, (QStringList{"", "315", "180", ""}));
}

// An out-patient's visit has no room class: unless the patient is of a special type, the entry
// prices him at rate A, as the workspace's lists do, whatever his special tag holds.
TEST_F(RequestEntryTest, AnOutPatientIsPricedAtTheRateOfTheWorkspaceLists)
{
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBOUTPATIENT (IDNum, HospNum, AdmDate) VALUES ('TX0003B', 'T9002', ?)"),
                   {QDateTime(QDate(2026, 12, 10), QTime(8, 0))});
    // The yardstick is asked from the function behind the workspace's prices, at rate A. Pinning
    // it to 1100 makes sure that the literal amounts in the cases below really are the list price.
    const QString listPrice = ExamOrderingData::ExamAmount(conn(), "LB", "A", "LIPID").trimmed();
    ASSERT_EQ(listPrice, "1100");
    struct Case {
        const char* name;
        bool tagged;         // the patient has a row of tags
        const char* special; // its special tag (null: none)
        const char* amount;
    } cases[] = {
        {"no tags", false, nullptr, "1100"},
        {"special tag null", true, nullptr, "1100"},
        {"not special", true, "0", "1100"},
        {"special", true, "1", "825"}, // rate F
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One patient serves all four cases, so the tags of the case before have to go first.
        conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'TX0003B'"));
        if (c.tagged) conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum) VALUES ('TX0003B')"));
        if (c.special)
            conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET IsSpecial = ? WHERE IDNum = 'TX0003B'"),
                           {QString::fromLatin1(c.special)});
        // Proves the set-up: the row inserted without a tag really holds null and not some default
        // of the column. The count is 1 for that case and 0 for the others.
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = 'TX0003B' AND IsSpecial IS NULL")),
                  c.tagged && !c.special ? 1 : 0);
        // Type and room class are written over what openPatient loaded, and this must happen
        // before open, which starts the entry for that patient.
        openPatient(QStringLiteral("TX0003B"), QStringLiteral("ER/OPD"));
        frmFinal::instance()->Patient.PatientType = QStringLiteral("O");
        frmFinal::instance()->Patient.RoomClass = QStringLiteral("A");
        // The workspace lives on through the loop, and the last case's Accept left a LIPID order
        // in it. Without the clearing, this case's order would be added as another row, or refused
        // as already ordered.
        orders().setRows(2); // an empty orders grid
        for (int col = 1; col < orders().Cols(); ++col) orders().setTextMatrix(1, col, QString());
        open(QStringLiteral("LB"));
        UiScript::reset();
        enterRow(QStringLiteral("LIPID"));
        EXPECT_TRUE(UiScript::texts().isEmpty()) << UiScript::lastText().toStdString();
        w()->cmdOption_Click(0);
        takeAnswer();
        ASSERT_EQ(orders().Rows(), 2);
        EXPECT_EQ(orders().TextMatrix(1, OrderRow::Code), "LIPID");
        EXPECT_EQ(orders().TextMatrix(1, OrderRow::Amount), c.amount);
        delete frmRequest::existing();
    }
}

TEST_F(RequestEntryTest, ExitAndTheFrameCopyNothing)
{
    open(QStringLiteral("LB"));
    enterRow(QStringLiteral("LIPID"));
    // Button numbers as used in these tests: 0 accepts, 1 exits, 2 deletes the row.
    w()->cmdOption_Click(1);
    EXPECT_FALSE(w()->answer().accepted);
    // The answer is handed over even so: the workspace must leave its grids alone because the
    // answer is not accepted. LIPID is a profile, so the profile list is checked as well as the
    // orders.
    takeAnswer();
    EXPECT_EQ(orders().Rows(), 2);
    EXPECT_EQ(orders().TextMatrix(1, OrderRow::Dept), "");
    EXPECT_EQ(workspaceProfiles().TextMatrix(1, ProfileRow::ExamID), "");
}

TEST_F(RequestEntryTest, RefusedExamsLeaveAnEmptyRow)
{
    // "arrange" runs once the entry is open, and may open it again. A null message means that only
    // the head of the text is compared; "boxAfter" is what stays in the typing box.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* code;
        const char* message;
        const char* boxAfter;
    } cases[] = {
        {"same exam in another row",
         [this] { enterRow(QStringLiteral("CBC")); }, "CBC", "Can't Request the Same Examination!", ""},
        {"same exam in the unpriced last row",
         [this] {
             // The unpriced row is incomplete, yet its code counts as entered. The cursor then
             // returns to row 1, where typing SENDOUT over the CBC is refused and leaves that row
             // empty, not with its old exam.
             enterRow(QStringLiteral("CBC"));
             enterRow(QStringLiteral("SENDOUT"));
             grid()->MoveTo(1, Code);
         },
         "SENDOUT", "Can't Request the Same Examination!", ""},
        {"in the orders list",
         [this] {
             orders().setTextMatrix(1, OrderRow::Dept, QStringLiteral("LB"));
             orders().setTextMatrix(1, OrderRow::Code, QStringLiteral("CBC"));
             open(QStringLiteral("LB")); // the entry is given the orders as they stand when it opens
         },
         "CBC", "Examination is already in the Orders List!", ""},
        {"pending request",
         [this] {
             // This case has to stay last: the pending request is not removed afterwards, and the
             // other cases enter CBC or need it free.
             conn().execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, "
                                             "ItemID, RequestDate, RecordStatus) VALUES ('R1', 'TX0001', 'LB', 'CBC', ?, '')"),
                              {QDateTime(QDate(2026, 12, 10), QTime(9, 30))});
         },
         "CBC", nullptr, "CBC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(QStringLiteral("LB"));
        c.arrange();
        // Read after the arranging, since that decides where the cursor stands: row 2 in the first
        // case, row 1 in the others.
        const int row = grid()->Row();
        UiScript::reset();
        // Answers lie ready so that a dialog opened by mistake would be completed and fill the
        // row, which the checks on the cells and on remarksShown would catch.
        answerRemarks();
        enter(QString::fromLatin1(c.code));
        ASSERT_FALSE(UiScript::shown().isEmpty());
        if (c.message)
            EXPECT_EQ(UiScript::lastText(), c.message);
        else
            EXPECT_TRUE(UiScript::lastText().startsWith(Session.PendingExamMessageHead)) << UiScript::lastText().toStdString();
        for (int col = Code; col <= MaxQty; ++col) EXPECT_EQ(cell(row, col), "") << col;
        EXPECT_EQ(grid()->Row(), row);
        EXPECT_EQ(grid()->Col(), Code);
        // Three refusals clear the box; after the notice of a pending request the typed code stays
        // in it.
        EXPECT_EQ(w()->txtEntry->text(), c.boxAfter);
        EXPECT_EQ(remarksShown(), 0);
        UiScript::reset();
        delete frmRequest::existing();
        // The orders belong to the workspace, not to the deleted window; left there, they would
        // refuse CBC in the next case.
        orders().setTextMatrix(1, OrderRow::Dept, QString());
        orders().setTextMatrix(1, OrderRow::Code, QString());
    }
}

TEST_F(RequestEntryTest, TheSameExamMayBeTypedAgainOnItsOwnRow)
{
    open(QStringLiteral("LB"));
    enterRow(QStringLiteral("CBC"));
    // Going back to a filled row and typing its own code is no duplicate: the comparison must
    // leave out the row being typed in.
    grid()->MoveTo(1, Code);
    enterExam(QStringLiteral("CBC"));
    EXPECT_EQ(cell(1, Code), "CBC");
    // Looks through every text shown, not just the last, so a refusal followed by another message
    // is found too.
    EXPECT_FALSE(UiScript::texts().contains("Can't Request the Same Examination!"));
}

TEST_F(RequestEntryTest, ARemarksDialogClosedWithoutEnterTakesNothing)
{
    open(QStringLiteral("XR"));
    enter(QStringLiteral("CXRPA")); // no answer queued: the dialog is closed by its frame
    // The dialog did come up, so the empty row is due to its being closed and not to a refusal
    // before it.
    EXPECT_EQ(remarksShown(), 1);
    EXPECT_EQ(cell(1, Code), "");
    EXPECT_EQ(cell(1, Amount), "");
    EXPECT_EQ(grid()->Col(), Code);
    EXPECT_EQ(grid()->Rows(), 2);
}

TEST_F(RequestEntryTest, ALookUpThatFailsStopsTheRowWithTheErrorNotice)
{
    // The nationality table is needed only when the station allows the international rate, hence
    // the flag in the second case.
    struct Case {
        const char* table;
        bool international;
    } cases[] = {{"PATIENT_DATA..tbPatient2", false}, {"BUILD_FILE..tbCoNationality", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        setStationParameter(QStringLiteral("CLAllowInternationalRate"), c.international ? QStringLiteral("1") : QStringLiteral("0"));
        open(QStringLiteral("LB"));
        UiScript::reset();
        answerRemarks();
        {
            // Held in a block of its own, so that the table is out of reach just while the code is
            // entered and not during the checks or the next case.
            TableOutOfReach gone(conn(), QString::fromLatin1(c.table));
            enter(QStringLiteral("CBC"));
        }
        ASSERT_EQ(UiScript::shown().size(), 1u);
        EXPECT_EQ(ShownBox(0).title, "Notification");
        EXPECT_TRUE(UiScript::lastText().endsWith("Please notify your IT department."));
        EXPECT_EQ(cell(1, Code), "");
        EXPECT_EQ(cell(1, Amount), "");
        // The look-up fails before the remarks are asked, so the nurse does not fill in a dialog
        // for a row that cannot be taken.
        EXPECT_EQ(remarksShown(), 0);
        UiScript::reset();
        delete frmRequest::existing();
    }
}

TEST_F(RequestEntryTest, AProfileListsItsMembersAndRefusesThemLater)
{
    open(QStringLiteral("LB"));
    enterRow(QStringLiteral("LIPID"));
    FlexGrid& profiles = *w()->mshflexProfileList;
    QStringList members;
    for (int r = 1; r < profiles.Rows(); ++r) members << profiles.TextMatrix(r, ProfileRow::ExamID);
    EXPECT_EQ(members, (QStringList{"CHOL", "TRIG", "HDL", "LDL"}));
    // Refused through the profile list: CHOL has no row of its own, but it was listed as a member
    // when LIPID was taken.
    enter(QStringLiteral("CHOL"));
    EXPECT_EQ(UiScript::lastText(), "This Exam TOTAL CHOLESTEROL is included in this Profile(LIPID PROFILE)");
    EXPECT_EQ(cell(2, Code), "");
    // Nothing was reset since LIPID, so this one dialog is LIPID's and CHOL opened none.
    EXPECT_EQ(remarksShown(), 1);
}

TEST_F(RequestEntryTest, AProfileTakesItsMembersOffTheEntryAndTheOrdersList)
{
    open(QStringLiteral("LB"));
    enterRow(QStringLiteral("CHOL"));
    enterExam(QStringLiteral("LIPID")); // row 2
    EXPECT_EQ(UiScript::lastText(), "The Exam TOTAL CHOLESTEROL in the ORDER LIST is included in this Profile(LIPID PROFILE)");
    // CHOL's row is gone and LIPID has moved up from row 2 to row 1. Its code is in the cell, but
    // its remarks have not been asked and the cursor has not left the code.
    EXPECT_EQ(codes(), (QStringList{"LIPID"}));
    EXPECT_EQ(grid()->Col(), Code);
    EXPECT_EQ(remarksShown(), 1); // only CHOL's
    delete frmRequest::existing();

    // HDL ordered from the workspace's laboratory list: it leaves as the workspace removes an order,
    // its entry unticked where it stands.
    QListWidget* lab = frmFinal::instance()->lstListLaboratory;
    // Builds the order as ticking the list would leave it: an entry in the list, its tick, and an
    // order line carrying the list's name, the entry's text and its row. With these three the
    // removal can find the entry again.
    PickList::Add(lab, PickList::LabEntry(QStringLiteral("HDL CHOLESTEROL"), QStringLiteral("CHEM"), QStringLiteral("HDL")));
    QListWidgetItem* hdl = PickList::Find(lab, QStringLiteral("LB"), QStringLiteral("HDL"));
    PickList::SetTicked(hdl, true);
    OrderLine o;
    o.dept = QStringLiteral("LB");
    o.code = QStringLiteral("HDL");
    o.list = QStringLiteral("lstListLaboratory");
    o.string = hdl->text();
    o.index = QString::number(lab->row(hdl));
    OrdersGrid::Place(orders(), o);
    // Taken before the removal and compared at the end: the entry must stay in the list and lose
    // just its tick.
    const int entries = lab->count();
    open(QStringLiteral("LB"));
    enterExam(QStringLiteral("LIPID"));
    EXPECT_EQ(UiScript::lastText(), "The Exam HDL CHOLESTEROL in the ORDER LIST is included in this Profile(LIPID PROFILE)");
    // Taken off the entry's own list of orders at once, and off the workspace's grid when the
    // entry closes, Exit included.
    ASSERT_EQ(w()->answer().takenOff.size(), 1);
    EXPECT_EQ(w()->answer().takenOff[0].code, "HDL");
    EXPECT_FALSE(w()->IsInOrdersList(QStringLiteral("HDL")));
    w()->cmdOption_Click(1);
    takeAnswer();
    EXPECT_EQ(orders().TextMatrix(1, OrderRow::Code), "");
    EXPECT_EQ(lab->count(), entries);
    // Looked up afresh, so the checks do not depend on the removal having kept the same item
    // object.
    hdl = PickList::Find(lab, QStringLiteral("LB"), QStringLiteral("HDL"));
    ASSERT_NE(hdl, nullptr);
    EXPECT_FALSE(PickList::IsTicked(hdl));
}

// The data rows' texts of one column.
QStringList columnOf(const FlexGrid& g, int col)
{
    // Starts below the headings and keeps empty rows, so a comparison with an exact list also
    // catches a leftover blank row.
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}

// Through the workspace's own button: the entry is given the orders on the grid; the order that a
// profile entered there includes leaves the grid, its entry unticked, and what Accept answers is
// added behind the orders left, with the profile's members and the remarks' codes.
TEST_F(RequestEntryTest, TheWorkspaceTakesWhatTheEntryAnswers)
{
    frmFinal* ws = frmFinal::instance();
    ws->setPatient(ws->Patient); // the header loaded: the search buttons open for the stay
    QListWidget* lab = ws->lstListLaboratory;
    // Two ticked orders: HDL is a member of LIPID and has to go, CBC is not and has to stay ticked
    // and on the grid.
    for (const auto& [code, name] : {std::pair{"CBC", "COMPLETE BLOOD COUNT"}, std::pair{"HDL", "HDL CHOLESTEROL"}}) {
        PickList::Add(lab, PickList::LabEntry(QString::fromLatin1(name), QStringLiteral("CHEM"), QString::fromLatin1(code)));
        QListWidgetItem* item = PickList::Find(lab, QStringLiteral("LB"), QString::fromLatin1(code));
        PickList::SetTicked(item, true);
        OrderLine o;
        o.dept = QStringLiteral("LB");
        o.code = QString::fromLatin1(code);
        o.list = QStringLiteral("lstListLaboratory");
        o.string = item->text();
        o.index = QString::number(lab->row(item));
        OrdersGrid::Place(orders(), o);
    }
    QStringList shown;
    // Queued before the click, which does not return until the modal entry is closed; this
    // function does the nurse's work in the meantime. It must end with Accept, and what it notes
    // in "shown" is compared after the window has closed.
    UiScript::queueDialog(QStringLiteral("frmRequest"), [&](QDialog* d) {
        auto* r = static_cast<frmRequest*>(d);
        shown << r->windowTitle() << r->txtDept->text();
        EXPECT_TRUE(r->IsInOrdersList(QStringLiteral("CBC")));
        // The first try takes HDL off the entry's orders and stops there. Typed again, the profile
        // meets no member on order and goes through to its remarks.
        enter(QStringLiteral("LIPID")); // refused once: HDL is on order
        EXPECT_EQ(UiScript::lastText(), "The Exam HDL CHOLESTEROL in the ORDER LIST is included in this Profile(LIPID PROFILE)");
        RemarksAnswers a;
        a.transplant = QStringLiteral("1");
        a.dialysis = QStringLiteral("2");
        enterRow(QStringLiteral("LIPID"), a); // taken now
        r->cmdOption[0]->click();
    });
    ws->cmdLabMore->click();
    EXPECT_EQ(shown, (QStringList{"Laboratory Request Entry", "LB"}));
    // HDL was removed from behind CBC, and LIPID follows the orders that are left.
    EXPECT_EQ(columnOf(orders(), OrderRow::Code), (QStringList{"CBC", "LIPID"}));
    EXPECT_EQ(columnOf(orders(), OrderRow::Dept), (QStringList{"LB", "LB"}));
    EXPECT_EQ(columnOf(workspaceProfiles(), ProfileRow::ExamID), (QStringList{"CHOL", "TRIG", "HDL", "LDL"}));
    EXPECT_FALSE(PickList::IsTicked(PickList::Find(lab, QStringLiteral("LB"), QStringLiteral("HDL"))));
    EXPECT_TRUE(PickList::IsTicked(PickList::Find(lab, QStringLiteral("LB"), QStringLiteral("CBC"))));
    // These two remarks are kept with the patient as well, not just with the row.
    EXPECT_EQ(ws->Patient.TransplantID, "1");
    EXPECT_EQ(ws->Patient.DialysisID, "2");
}

TEST_F(RequestEntryTest, ADeletedProfileTakesItsMembersWithItAndAcceptCopiesOnlyAcceptedProfiles)
{
    struct Case {
        const char* how;
    } cases[] = {{"F3"}, {"Delete"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        open(QStringLiteral("LB"));
        // Two profiles, so that removing the first shows whose members leave the list.
        enterRow(QStringLiteral("ELEC"));
        enterRow(QStringLiteral("LIPID"));
        grid()->MoveTo(1, Code);
        if (QLatin1String(c.how) == QLatin1String("F3")) {
            key(Qt::Key_F3);
        } else {
            // The button asks before it deletes, so the Yes has to be queued ahead of the click.
            // F3 above needs no answer.
            UiScript::queueAnswer(vbYes);
            w()->cmdOption_Click(2);
            EXPECT_EQ(UiScript::lastText(), "Are you sure to delete the request?");
        }
        FlexGrid& profiles = *w()->mshflexProfileList;
        QStringList left;
        // An empty row may be left in the list and is passed over. What remains must be LIPID's
        // four members, with none of ELEC's.
        for (int r = 1; r < profiles.Rows(); ++r)
            if (!profiles.TextMatrix(r, ProfileRow::ExamID).isEmpty()) left << profiles.TextMatrix(r, ProfileRow::ProfileID);
        EXPECT_EQ(left, (QStringList{"LIPID", "LIPID", "LIPID", "LIPID"}));
        w()->cmdOption_Click(0);
        takeAnswer();
        QStringList copied;
        for (int r = 1; r < workspaceProfiles().Rows(); ++r) copied << workspaceProfiles().TextMatrix(r, ProfileRow::ExamID);
        EXPECT_EQ(copied, (QStringList{"CHOL", "TRIG", "HDL", "LDL"}));
        delete frmRequest::existing(); // closed by Accept, not yet deleted
        // The workspace still holds this pass's orders and profiles. It is dropped after the
        // entry, and a new one is opened for the same patient, so the second way of deleting
        // starts from empty grids.
        delete frmFinal::existing();
        openPatient(QStringLiteral("TX0001"), QStringLiteral("205"));
    }
}

TEST_F(RequestEntryTest, DeleteButtonAsksAndF3DoesNot)
{
    open(QStringLiteral("LB"));
    w()->cmdOption_Click(2);
    EXPECT_EQ(UiScript::lastText(), "Row cannot be deleted because there are no entries yet.");
    EXPECT_EQ(LastShown().title, "Notification");
    enterRow(QStringLiteral("CBC"));
    grid()->MoveTo(1, Code);
    // With No the row stays, and so does the empty one behind it; the Yes below then removes CBC
    // and leaves a single empty row.
    UiScript::queueAnswer(vbNo);
    w()->cmdOption_Click(2);
    EXPECT_EQ(LastShown().title, "Confirmation");
    EXPECT_EQ(codes(), (QStringList{"CBC", ""}));
    UiScript::queueAnswer(vbYes);
    w()->cmdOption_Click(2);
    EXPECT_EQ(codes(), (QStringList{""}));
    EXPECT_FALSE(w()->txtEntry->isVisible());
    // F3 asks nothing
    const int asked = int(UiScript::shown().size());
    // The deletion hid the typing box; moving to the code cell brings it back before anything is
    // typed.
    grid()->MoveTo(1, Code);
    enterRow(QStringLiteral("PLT"));
    enterRow(QStringLiteral("CBC"));
    // F3 takes the row the cursor is in, from any of its cells: here it is pressed in the remarks
    // of row 2 and removes CBC, not PLT.
    grid()->MoveTo(2, Remarks);
    key(Qt::Key_F3);
    EXPECT_EQ(codes(), (QStringList{"PLT", ""}));
    EXPECT_EQ(int(UiScript::shown().size()), asked);
}

TEST_F(RequestEntryTest, AskShowsTheWindowModallyUnderItsCaption)
{
    QString caption, dept, department;
    // Ask returns only when the window is closed, so the window is inspected from this queued
    // function. The values are copied out, as the window may be gone once Ask is back, and the
    // Exit click at the end lets Ask return.
    UiScript::queueDialog(QStringLiteral("frmRequest"), [&](QDialog* d) {
        auto* r = static_cast<frmRequest*>(d);
        caption = r->windowTitle();
        dept = r->txtDept->text();
        department = r->Department;
        EXPECT_TRUE(r->txtEntry->isVisible());
        EXPECT_EQ(r->lblMessage->text(),
                  "Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key.");
        r->cmdOption[1]->click();
    });
    const WindowOpener::RequestEntryAnswer answer =
        frmRequest::Ask(frmFinal::instance()->Patient, {.caption = QStringLiteral("MRI Request Entry"), .section = QStringLiteral("MI")});
    EXPECT_FALSE(answer.accepted);
    // An exit with nothing removed gives an answer that changes nothing: not accepted, and no
    // orders to take off.
    EXPECT_TRUE(answer.takenOff.isEmpty());
    EXPECT_EQ(caption, "MRI Request Entry");
    EXPECT_EQ(dept, "MI");
    EXPECT_EQ(department, "MI");
}

TEST_F(RequestEntryTest, APartOfTheNameIsResolvedThroughThePickList)
{
    open(QStringLiteral("LB"));
    UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [](QDialog* d) {
        auto* list = static_cast<frmCodeSearchList*>(d);
        const int row = list->FindRow(QStringLiteral("TROPI"));
        // Inside a lambda an ASSERT leaves just the lambda. The list would then close without a
        // choice, and the checks on row 1 below would fail as well.
        ASSERT_GE(row, 0);
        list->grdList->setCurrentCell(row, 0);
        QTest::mouseClick(list->cmdSelect, Qt::LeftButton);
    });
    RemarksAnswers serum; // troponin is taken from serum or plasma: the dialog wants one chosen
    serum.specimen = QStringLiteral("SER");
    // The typed part is replaced by the full code of the chosen exam, and name and section are
    // filled from it.
    enterExam(QStringLiteral("trop"), serum);
    EXPECT_EQ(cell(1, Code), "TROPI");
    EXPECT_EQ(cell(1, Description), "TROPONIN I");
    EXPECT_EQ(cell(1, Section), "IMMU");
    // Leaving the list without a choice changes nothing: the cursor stays with the typed text.
    grid()->MoveTo(2, Code);
    // No dialog function is queued this time, so the list closes with nothing chosen. The row
    // stays empty and the box keeps the text, turned into capitals.
    enter(QStringLiteral("trop"));
    EXPECT_EQ(cell(2, Code), "");
    EXPECT_EQ(w()->txtEntry->text(), "TROP");
    EXPECT_EQ(grid()->Col(), Code);
}

TEST_F(RequestEntryTest, TheRemarksDialogIsToldTheSectionAndOffersSpecimensOnlyForTheLaboratory)
{
    // The exam's code is passed to the dialog for the laboratory alone; the other sections are
    // expected to send an empty one, and with it the specimen button and its label are disabled.
    struct Case {
        const char *dept, *code, *deptID, *examID;
        bool specimen;
    } cases[] = {{"LB", "CBC", "LB", "CBC", true}, {"XR", "CXRPA", "XR", "", false}, {"MI", "MRI001", "MI", "", false},
                 {"LB", "CBC", "LB", "CBC", true}}; // a fresh dialog after one without specimens
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dept);
        open(QString::fromLatin1(c.dept));
        QString deptID, examID;
        bool specimen = false, label = false;
        // The state is read while the dialog is open and checked after it has been accepted.
        UiScript::queueDialog(QStringLiteral("frmRemarks"), [&](QDialog* d) {
            auto* r = static_cast<frmRemarks*>(d);
            deptID = r->request().deptID;
            examID = r->request().examID;
            specimen = r->cmdSpecimen->isEnabled();
            label = r->lblSpecimen[1]->isEnabled();
            d->accept();
        });
        enter(QString::fromLatin1(c.code));
        EXPECT_EQ(deptID, c.deptID);
        EXPECT_EQ(examID, c.examID);
        EXPECT_EQ(specimen, c.specimen);
        EXPECT_EQ(label, c.specimen);
        delete frmRequest::existing();
    }
}

// A row of another section has no specimen ("0"), whatever laboratory exam was entered before it.
TEST_F(RequestEntryTest, AnotherSectionsRowTakesNoSpecimenOfAnEarlierLaboratoryExam)
{
    // The laboratory exam has to come first: it puts a specimen into play, which the x-ray row
    // after it must not pick up.
    open(QStringLiteral("LB"));
    enterExam(QStringLiteral("cbc"));
    EXPECT_EQ(cell(1, Specimen), "BLD");
    delete frmRequest::existing();
    open(QStringLiteral("XR"));
    enterExam(QStringLiteral("CXRPA"));
    EXPECT_EQ(cell(1, Code), "CXRPA");
    EXPECT_EQ(cell(1, Specimen), "0");
}

TEST_F(RequestEntryTest, AnApostropheNeverReachesTheBox)
{
    open(QStringLiteral("LB"));
    // The apostrophes are dropped as they are typed and the letters become capitals, so five keys
    // leave the three letters CBC.
    type(QStringLiteral("c'b'c"));
    EXPECT_EQ(w()->txtEntry->text(), "CBC");
}

} // namespace
