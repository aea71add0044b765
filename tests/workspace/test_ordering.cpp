// Exam ordering from the workspace: pick lists, the gate, the remarks dialog, the orders grid,
// the save with its request form, the request status lists and revocation.
#include "support/ListItems.h"
#include "workspace/WorkspaceFixture.h"

#include "assessment/frmCashAssessment.h"
#include "ordering/ExamOrdering.h"
#include "ordering/ExamOrderingData.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "ordering/SectionPickers.h"
#include "ordering/frmRemarks.h"
#include "exam_requests/frmRequest.h"
#include "components/Component.h"
#include "components/StationComponents.h"
#include "shared/orders/SamplePanel.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportLog.h"
#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "shared/orders/ExamOrderChecks.h"
#include "shared/orders/ProfileGrid.h"
#include "support/OneLineAssessment.h"
#include "support/OneRowRule.h"
#include "support/ServerLink.h"
#include "support/TableOutOfReach.h"
#include "support/TypeKeys.h"
#include "support/Workstations.h"
#include "workspace/ReportPictures.h"

#include <QApplication>
#include <QLabel>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include "support/FocusMark.h"

namespace {
using namespace ExamOrderingData;

QListWidgetItem* entry(QListWidget* list, const QString& section, const QString& code)
{
    QListWidgetItem* item = PickList::Find(list, section, code);
    EXPECT_NE(item, nullptr) << section.toStdString() << " " << code.toStdString();
    return item;
}

// The user ticks (or unticks) the entry: the list's change handler runs.
void tick(QListWidgetItem* item, bool on = true)
{
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// The next remarks dialog is accepted with Enter, after `fill` had its say.
void answerRemarks(std::function<void(frmRemarks*)> fill = {})
{
    UiScript::queueDialog(QStringLiteral("frmRemarks"), [fill](QDialog* d) {
        auto* r = static_cast<frmRemarks*>(d);
        if (fill) fill(r);
        QTest::mouseClick(r->Command1, Qt::LeftButton);
    });
}
// A laboratory order as the grid holds it, for the saves made straight on a connection.
OrderLine labOrder(const QString& code)
{
    OrderLine o;
    o.dept = "LB";
    o.code = code;
    o.description = code;
    o.qty = "1";
    o.stat = "N";
    return o;
}

// The user goes to the entry with the keys (Home, then Down) and ticks it with Space.
void tickByKeys(QListWidget* list, QListWidgetItem* item)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->row(item); ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
}

// The key, to the control that has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "Nothing has the focus for the key " << key;
        return;
    }
    QTest::keyClick(focus, key, modifiers);
}

// The next remarks dialog is accepted by Return on Enter, where its focus starts.
void acceptRemarksByKeys()
{
    UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog*) { press(Qt::Key_Return); });
}

// The next remarks dialog is closed by its frame.
void closeRemarks()
{
    UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog*) {});
}

// The rows of a status list, each its cells from column 1 joined by '|'.
std::string statusRows(const ListGrid* grid, int fromRow = 1)
{
    QStringList rows;
    for (int r = fromRow; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < grid->Cols(); ++c) cells << grid->TextMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n')).toStdString();
}

} // namespace

class Ordering : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        setRights("|1|2|6");
        // A stay without clearance, open account, every section on the account.
        for (int n = 0; n < 20 && id.isEmpty(); ++n) {
            const QString a = admission(n);
            if (count("SELECT COUNT(*) FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {a}) == 0 &&
                count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND BillingDate IS NULL", {a}) == 1 &&
                count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {a}) == 0)
                id = a;
        }
        ASSERT_FALSE(id.isEmpty());
        conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
        w = open(id);
        UiScript::reset();
    }
    FlexGrid& grid() { return *w->mshflexOrders; }
    int orderRows() { return OrdersGrid::Orders(grid()).size(); }
    // CHOL ordered, then its profile LIPID ticked: the member leaves the order, which is told.
    void cholesterolThenItsProfile()
    {
        answerRemarks([](frmRemarks* r) { QTest::mouseClick(r->Command1, Qt::LeftButton); });
        tick(entry(w->lstListLaboratory, "LB", "CHOL"));
        ASSERT_EQ(orderRows(), 1);
        answerRemarks();
        tick(entry(w->lstListLaboratory, "LB", "LIPID"));
        EXPECT_EQ(UiScript::lastText(), "The Exam TOTAL CHOLESTEROL in the ORDER LIST is included in this Profile(LIPID PROFILE)");
        ASSERT_EQ(orderRows(), 1);
        EXPECT_EQ(grid().TextMatrix(1, OrderRow::Code), "LIPID");
    }
    // A save of the stay's orders by the head nurse at this station, from a workstation session.
    ExamOrderingData::SaveInput saveInput(const QString& session) const
    {
        ExamOrderingData::SaveInput in;
        in.idNum = id;
        in.userId = "CL001";
        in.stationId = "CL";
        in.session = session;
        return in;
    }
    QString id;
    frmFinal* w = nullptr;
};

TEST(PickListEntries, FixedPositionTexts)
{
    struct Case { PickList::Entry e; QString text; };
    const Case cases[] = {
        {PickList::LabEntry("SERUM SODIUM", "CH", "7"), "Serum sodium" + QString(38, ' ') + "LBCH    7"},
        {PickList::SectionEntry("SERUM SODIUM", "XR ", "7"), "Serum sodium" + QString(38, ' ') + "XR    7"},
        {PickList::SectionEntry("CHEST X-RAY PA VIEW", "CT ", "CT01"), "Chest x-ray pa view" + QString(31, ' ') + "CT CT01"},
        {PickList::SectionEntry(" LEADING BLANK", "PT ", "1"), "leading blank" + QString(37, ' ') + "PT    1"},
        {PickList::SectionEntry(QString(60, 'A'), "NE ", "1234"), "A" + QString(44, 'a') + QString(5, ' ') + "NE 1234"},
        {PickList::OtherSectionEntry(" CT-Scan ", "CT"), "CT-Scan" + QString(100, ' ') + "CT"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.e.text, c.text);
    EXPECT_EQ(PickList::LabEntry("X", "CH", "7").section, "LB");
    EXPECT_EQ(PickList::LabEntry("X", "CH", "7").labSection, "CH");
    EXPECT_EQ(PickList::SectionEntry("X", "XR ", "CXRPA").code, "CXRPA"); // a long code is kept whole as item data
}

TEST_F(Ordering, ListsHoldTheActiveAndCommonExams)
{
    struct Case { QListWidget* list; const char* section; const char* code; bool listed; };
    const Case cases[] = {
        {w->lstListLaboratory, "LB", "CBC", true},     {w->lstListLaboratory, "LB", "BLDCS", false}, // not common
        {w->lstListXray, "XR", "CXRPA", true},          {w->lstListXray, "XR", "FLUORO", false},
        {w->lstListUltra, "US", "ECHO2D", true},        {frmCTfile::instance()->lstList, "CT", "CT01", true},
        {frmCTfile::instance()->lstList, "CT", "CT09", false}, // inactive
        {frmAudio::instance()->lstList, "AU", "AU01", true},   {frmRTfile::instance()->lstList, "PA", "PA02", true},
        {w->lstListOthers, "MI", "", true},             {w->lstListOthers, "CL", "", false}, // the station's own
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickList::Find(c.list, c.section, c.code) != nullptr, c.listed) << c.section << " " << c.code;
    const int before = w->lstListLaboratory->count();
    w->Form_Initialize();
    EXPECT_EQ(w->lstListLaboratory->count(), before); // two runs, no duplicates
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
}

// Set up again with nothing changed (the lists read back after a save), the workspace leaves its
// empty orders grid and its reports list as they are: neither is built nor drawn again. A report
// added meanwhile is shown.
TEST_F(Ordering, SetUpAgainLeavesWhatDidNotChange)
{
    w->tabSSTab1->setCurrentIndex(0);
    w->show();
    QCoreApplication::processEvents();
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } ordersPaints;
    grid().viewport()->installEventFilter(&ordersPaints);
    const QTableWidgetItem* const reportCell = w->mshflexReports->item(1, 3);
    const int reports = w->mshflexReports->Rows();
    w->Form_Initialize();
    QCoreApplication::processEvents();
    EXPECT_EQ(ordersPaints.count, 0);
    EXPECT_EQ(w->mshflexReports->item(1, 3), reportCell);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
    EXPECT_EQ(grid().Cols(), OrderRow::ColumnCount);

    conn().execute("INSERT INTO STATION..tbNurse_ReportList (ReportType, ReportName, RecordStatus) VALUES ('99', 'ZZZ LAST REPORT', 1)");
    w->Form_Initialize();
    EXPECT_EQ(w->mshflexReports->Rows(), reports + 1);
    EXPECT_EQ(w->mshflexReports->TextMatrix(reports, 3), "ZZZ LAST REPORT");
    w->hide();
}

TEST_F(Ordering, TickAndRowStayInStep)
{
    QListWidgetItem* cbc = entry(w->lstListLaboratory, "LB", "CBC");
    QListWidgetItem* cxr = entry(w->lstListXray, "XR", "CXRPA");
    answerRemarks();
    tick(cbc);
    ASSERT_EQ(orderRows(), 1);
    EXPECT_TRUE(PickList::IsTicked(cbc));
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Dept), "LB");
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Amount), ExamAmount(conn(), "LB", w->Patient.RoomClass, "CBC"));
    EXPECT_FALSE(grid().TextMatrix(1, OrderRow::Amount).isEmpty());
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Specimen), "BLD");

    closeRemarks(); // closed by its frame: a cancel
    tick(cxr);
    EXPECT_FALSE(PickList::IsTicked(cxr));
    EXPECT_EQ(orderRows(), 1);

    answerRemarks([](frmRemarks* r) { r->Option1[1]->setChecked(true); });
    tick(cxr);
    ASSERT_EQ(orderRows(), 2);
    EXPECT_EQ(grid().TextMatrix(2, OrderRow::Stat), "Y");

    // Removing from the grid unticks the entry; unticking the entry removes the row (no gate).
    setRights("|2");
    grid().setCurrentCell(1, 1);
    w->cmdDelete_Click();
    EXPECT_FALSE(PickList::IsTicked(cbc));
    tick(cxr, false);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // The emptied row takes the next order without the old one's values.
    setRights("|1");
    answerRemarks();
    tick(entry(w->lstListUltra, "US", "ECHO2D"));
    EXPECT_EQ(orderRows(), 1);
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Specimen), "0");
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Section), "");
}

// Remarks Entry shows where its keys are as it opens (on Enter), as it does once Tab has moved them.
// (It opened with them unseen until the first Tab.)
TEST_F(Ordering, RemarksEntryOpensWithItsKeysShown)
{
    bool seen = false;
    UiScript::queueDialog(QStringLiteral("frmRemarks"), [&seen](QDialog* d) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at && d->isAncestorOf(at));
        ExpectTheKeysShownAt(at);
        seen = true;
    });
    tick(entry(w->lstListXray, "XR", "CXRPA"));
    EXPECT_TRUE(seen);
}

// The remarks dialog opens with the focus on Enter: Return there accepts it, as a click does.
TEST_F(Ordering, ReturnOnTheFocusedEnterButtonAcceptsTheRemarks)
{
    bool onEnter = false;
    UiScript::queueDialog(QStringLiteral("frmRemarks"), [&onEnter](QDialog* d) {
        auto* r = static_cast<frmRemarks*>(d);
        r->Option1[1]->setChecked(true);
        onEnter = r->focusWidget() == r->Command1;
        if (r->focusWidget()) QTest::keyClick(r->focusWidget(), Qt::Key_Return);
    });
    QListWidgetItem* cxr = entry(w->lstListXray, "XR", "CXRPA");
    tick(cxr);
    EXPECT_TRUE(onEnter);
    ASSERT_EQ(orderRows(), 1);
    EXPECT_TRUE(PickList::IsTicked(cxr));
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Stat), "Y");
}

// A laboratory exam of several specimens ordered by keys alone: the exam found by typing in its
// list and ticked with Space; Remarks Entry opens with the focus in its specimen list, which follows
// Enter in the Tab order; Escape closes the list without a choice and
// leaves the dialog (and the tick) alone, Enter before a choice brings the list back with the
// focus, the arrows and Space or Enter choose, a remark typed then goes into the remarks (its
// blanks too: none presses Enter, and Enter no longer looks as if it held the keys), and Enter accepts.
TEST_F(Ordering, ALaboratoryExamOfSeveralSpecimensIsOrderedByKeys)
{
    struct Case {
        const char* code;
        Qt::Key choose;
        const char* specimen, *name; // the second of its specimens
    };
    const Case cases[] = {{"CREA", Qt::Key_Space, "URN", "URINE"}, {"TROPI", Qt::Key_Return, "SER", "SERUM"}};
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QStringList seen;
        UiScript::queueDialog(QStringLiteral("frmRemarks"), [&](QDialog* d) {
            auto* r = static_cast<frmRemarks*>(d);
            const auto focus = [] { return QApplication::focusWidget(); };
            EXPECT_TRUE(r->Picture1->isVisible());
            ASSERT_EQ(focus(), r->mshflexSpecimen);
            press(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(focus(), r->Command1);
            press(Qt::Key_Tab);
            EXPECT_EQ(focus(), r->mshflexSpecimen);
            press(Qt::Key_Escape);
            EXPECT_FALSE(r->Picture1->isVisible());
            EXPECT_TRUE(r->isVisible()); // the list closed, not the dialog
            EXPECT_EQ(focus(), r->Command1);
            EXPECT_TRUE(r->lblSpecimen[1]->text().isEmpty());
            press(Qt::Key_Return);
            seen << UiScript::lastText();
            EXPECT_TRUE(r->Picture1->isVisible());
            EXPECT_EQ(focus(), r->mshflexSpecimen);
            press(Qt::Key_Down);
            press(c.choose);
            EXPECT_FALSE(r->Picture1->isVisible());
            seen << r->lblSpecimen[1]->text();
            ASSERT_EQ(focus(), r->Command1);
            QTest::keyClicks(focus(), QStringLiteral("fasting sample"));
            EXPECT_TRUE(r->isVisible()) << "the blank pressed Enter";
            EXPECT_EQ(focus(), r->txtRemarks);
            // the keys and their mark went together: Enter is not drawn as the one holding them
            EXPECT_FALSE(r->Command1->isDefault());
            press(Qt::Key_Tab); // the reason, then Enter: the form as it reads
            EXPECT_EQ(focus(), r->txtReason);
            press(Qt::Key_Tab);
            ASSERT_EQ(focus(), r->Command1);
            press(Qt::Key_Return);
        });
        tickByKeys(w->lstListLaboratory, entry(w->lstListLaboratory, "LB", c.code));
        EXPECT_EQ(seen, QStringList({"Please Select Specimen!", QString::fromLatin1(c.name)}));
        ++row;
        ASSERT_EQ(orderRows(), row);
        EXPECT_EQ(grid().TextMatrix(row, OrderRow::Code), c.code);
        EXPECT_EQ(grid().TextMatrix(row, OrderRow::Specimen), c.specimen);
        EXPECT_EQ(grid().TextMatrix(row, OrderRow::Remarks), QStringLiteral("FASTING SAMPLE"));
        EXPECT_TRUE(PickList::IsTicked(entry(w->lstListLaboratory, "LB", c.code)));
    }
    // Without a list shown, Escape is the dialog's: it closes as its frame would, and the exam is
    // not ordered.
    UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog* d) {
        auto* r = static_cast<frmRemarks*>(d);
        EXPECT_FALSE(r->Picture1->isVisible()); // sodium has one specimen
        press(Qt::Key_Escape);
        EXPECT_FALSE(r->isVisible());
    });
    tickByKeys(w->lstListLaboratory, entry(w->lstListLaboratory, "LB", "NA"));
    EXPECT_EQ(UiScript::dialogsRun().count(QStringLiteral("frmRemarks")), 3);
    EXPECT_EQ(orderRows(), row);
    EXPECT_FALSE(PickList::IsTicked(entry(w->lstListLaboratory, "LB", "NA")));
    w->hide();
}

// Tab walks the orders' cells that show, row by row, and goes on to Save after the last one;
// Shift+Tab from Save comes back to it, and from the first cell leaves for the search buttons.
TEST_F(Ordering, TabWalksTheOrdersAndGoesOnToSave)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    acceptRemarksByKeys();
    tickByKeys(w->lstListXray, entry(w->lstListXray, "XR", "CXRPA"));
    acceptRemarksByKeys();
    tickByKeys(w->lstListLaboratory, entry(w->lstListLaboratory, "LB", "CBC"));
    ASSERT_EQ(orderRows(), 2);
    w->activateWindow(); // in front again after the dialogs
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QList<int> shown{OrderRow::Dept, OrderRow::Code, OrderRow::Description, OrderRow::Qty};
    if (grid().columnWidth(OrderRow::Amount) > 0) shown << OrderRow::Amount;
    shown << OrderRow::Section << OrderRow::Stat << OrderRow::Remarks;
    QStringList expected, walked;
    for (int r = 1; r <= 2; ++r)
        for (int c : shown) expected << QStringLiteral("%1,%2").arg(r).arg(c);
    expected << "cmdSave";
    const auto where = [this] {
        QWidget* f = QApplication::focusWidget();
        if (f == &grid()) return QStringLiteral("%1,%2").arg(grid().currentRow()).arg(grid().currentColumn());
        return f ? f->objectName() : QString();
    };
    w->cmdUltraMore->setFocus();
    for (int i = 0; i < expected.size(); ++i) {
        press(Qt::Key_Tab);
        walked << where();
    }
    EXPECT_EQ(walked, expected);
    QTest::keyClick(w->cmdSave, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(where(), expected[expected.size() - 2]);
    grid().setCurrentCell(1, OrderRow::Dept);
    QTest::keyClick(&grid(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(where(), "cmdUltraMore");
    w->hide();
}

TEST_F(Ordering, ProfileTakesItsMembersOff)
{
    cholesterolThenItsProfile();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(PickList::IsTicked(PickList::Find(w->lstListLaboratory, "LB", "CHOL")));
    // A member of a profile on order is refused, and the entry stays unticked.
    tick(entry(w->lstListLaboratory, "LB", "TRIG"));
    EXPECT_EQ(UiScript::lastText(), "This Exam TRIGLYCERIDES is included in this Profile(LIPID PROFILE)");
    EXPECT_FALSE(PickList::IsTicked(PickList::Find(w->lstListLaboratory, "LB", "TRIG")));
    EXPECT_EQ(orderRows(), 1);
}

// A profile whose member rows another program stored under its code in small letters and padded
// is the same profile: ticked after one of its members, it takes the member off the order.
TEST_F(Ordering, AProfileRespelledByAnotherProgramTakesItsMembersOff)
{
    conn().execute("UPDATE BUILD_FILE..tbCoLabProfile SET ProfileID = 'lipid  ' WHERE (ProfileID) = 'LIPID'");
    cholesterolThenItsProfile();
}

// A profile's member rows that another program wrote in other spellings (the profile's code in
// small letters and padded, a member's code in small letters or inside blanks) are the profile's
// members all the same: a member ticked while the profile is on order is refused, and unticking
// the profile lets the member be ordered on its own.
TEST_F(Ordering, AProfileAndItsMembersInOtherSpellingsAreKnown)
{
    const struct {
        const char *name, *profile, *member;
    } cases[] = {
        {"a member in small letters", "LIPID", "chol"},
        {"a member inside blanks", "LIPID", " chol  "},
        {"the profile padded", "lipid  ", "CHOL"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(ProfileMembers(*w->mshflexProfileList).isEmpty()); // each case from no profile on order
        conn().execute("DELETE FROM BUILD_FILE..tbCoLabProfile WHERE ProfileID = 'LIPID'");
        conn().execute("INSERT INTO BUILD_FILE..tbCoLabProfile (ProfileID, LabExamID, SortOrder) VALUES (?, ?, 1), (?, 'TRIG', 2), "
                       "(?, 'HDL', 3), (?, 'LDL', 4)",
                       {k.profile, k.member, k.profile, k.profile, k.profile});
        answerRemarks();
        tick(entry(w->lstListLaboratory, "LB", "LIPID"));
        ASSERT_EQ(orderRows(), 1);
        UiScript::reset();
        tick(entry(w->lstListLaboratory, "LB", "CHOL"));
        EXPECT_EQ(UiScript::lastText(), "This Exam TOTAL CHOLESTEROL is included in this Profile(LIPID PROFILE)");
        EXPECT_FALSE(PickList::IsTicked(PickList::Find(w->lstListLaboratory, "LB", "CHOL")));
        EXPECT_EQ(orderRows(), 1);

        tick(entry(w->lstListLaboratory, "LB", "LIPID"), false);
        EXPECT_EQ(orderRows(), 0);
        UiScript::reset();
        answerRemarks();
        tick(entry(w->lstListLaboratory, "LB", "CHOL"));
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        EXPECT_EQ(OrdersGrid::Find(grid(), "LB", "CHOL"), 1);
        tick(entry(w->lstListLaboratory, "LB", "CHOL"), false);
        ASSERT_EQ(orderRows(), 0);
    }
}

TEST_F(Ordering, GateRefusalsPerSection)
{
    struct Case { const char* rights; const char* flag; QListWidget* list; const char* section; const char* code; QString text; };
    const QString cash = "The patient's account has been placed under cash basis ";
    const QString advice = "Please advice the patient/watcher to see the Billing staff immediately for further instructions.";
    const Case cases[] = {
        {"|2", nullptr, w->lstListLaboratory, "LB", "CBC", "Sorry, you don't have access right to Request Laboratory Exams!"},
        {"|2", nullptr, w->lstListUltra, "US", "ECHO2D", "Sorry you don't have access right to Request Ultrasound Exams!"},
        {"|2", nullptr, w->lstListXray, "XR", "CXRPA", "Sorry you don't have access right to Request Xray Exams!"},
        {"|1", "OkeyLab", w->lstListLaboratory, "LB", "CBC", cash + "for ( Laboratory Charges ) by the Billing Officer. " + advice},
        {"|1", "OkeyXray", w->lstListXray, "XR", "CXRPA", cash + "for ( Xray Charges ) by the Billing Officer. " + advice},
        {"|1", "OkeyUltra", w->lstListUltra, "US", "ECHO2D", cash + "for ( Ultrasound Charges ) by the Billing Officer. " + advice},
    };
    for (const Case& c : cases) {
        setRights(c.rights);
        conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
        if (c.flag)
            conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, %1) VALUES (?, 0)").arg(c.flag), {id});
        UiScript::reset();
        QListWidgetItem* item = entry(c.list, c.section, c.code);
        tick(item);
        EXPECT_EQ(UiScript::lastText(), c.text);
        EXPECT_EQ(LastShown().title, "Message");
        EXPECT_FALSE(PickList::IsTicked(item));
        EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
    }
    // Cleared by x-ray: the x-ray list refuses, ultrasound does not reach that refusal.
    setRights("|1");
    conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
    conn().execute("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate) VALUES (?, 'XR', ?)",
                   {id, QDateTime::currentDateTime()});
    UiScript::reset();
    tick(entry(w->lstListXray, "XR", "CXRPA"));
    EXPECT_EQ(UiScript::lastText(), "Patient is already cleared by (Xray Department). If you have requests to make, notify the "
                                    "Billing staff immediately for further instructions.");
    // Audiometry on cash basis, from "Other Departments".
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyAU) VALUES (?, 0)", {id});
    UiScript::reset();
    QListWidgetItem* au = entry(w->lstListOthers, "AU", "");
    tick(au);
    EXPECT_EQ(UiScript::lastText(), cash + "for ( Audiometry Charges ) by the Credit & Collection Officer. "
                                           "Please refer to Credit & Collection Department for further instructions.");
    EXPECT_FALSE(PickList::IsTicked(au));
    EXPECT_FALSE(frmAudio::instance()->isVisible());
}

TEST(OrderAmounts, InternationalRateInCents)
{
    struct Case { const char* amount; const char* rated; };
    const Case cases[] = {{" 150", "165"}, {" 2.5", "2.75"}, {" 0.05", "0.06"}, {" 12500.5", "13750.55"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(InternationalAmount(c.amount), c.rated) << c.amount;
}

TEST_F(Ordering, PricesByRoomClassAndInternationalPatient)
{
    const QString rateB = ExamAmount(conn(), "LB", "B", "CBC");
    EXPECT_EQ(rateB, " 332.5");
    EXPECT_EQ(ExamAmount(conn(), "CT", "A", "CT01"), " 9500");
    EXPECT_EQ(ExamAmount(conn(), "CT", "A", "NOPE"), "");
    // An international patient pays 1.1 times, except in the pulmonary picker.
    setStationParameter("CLAllowInternationalRate", "1");
    conn().execute("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'USA' WHERE HospNum = ?", {hospNumOf(id)});
    w->Patient.RoomClass = "A"; // the workspace prices by its own patient's room class
    answerRemarks();
    tick(entry(w->lstListXray, "XR", "CXRPA"));
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Amount), "715");
    SectionPicker* pa = frmRTfile::instance();
    answerRemarks();
    tick(entry(pa->lstList, "PA", "PA01"));
    EXPECT_EQ(grid().TextMatrix(2, OrderRow::Amount), " 1500");
    answerRemarks([](frmRemarks* r) { r->Option1[1]->setChecked(true); });
    tick(entry(frmAudio::instance()->lstList, "AU", "AU01"));
    EXPECT_EQ(grid().TextMatrix(3, OrderRow::Amount), "");
    EXPECT_EQ(grid().TextMatrix(3, OrderRow::Stat), "");
    // A price that cannot be read stops the row with the common notice.
    {
        TableOutOfReach away(conn(), "BUILD_FILE..tbCoUltraExam");
        QListWidgetItem* echo = entry(w->lstListUltra, "US", "ECHO2D");
        answerRemarks();
        tick(echo);
        EXPECT_EQ(LastShown().title, "Notification");
        EXPECT_FALSE(PickList::IsTicked(echo));
        EXPECT_EQ(orderRows(), 3);
    }
}

TEST_F(Ordering, RemarksDialogRules)
{
    // Several specimens: Enter before a pick is refused and the list comes up.
    UiScript::queueDialog("frmRemarks", [](QDialog* d) {
        auto* r = static_cast<frmRemarks*>(d);
        QTest::mouseClick(r->Command1, Qt::LeftButton);
        EXPECT_EQ(UiScript::lastText(), "Please Select Specimen!");
        EXPECT_TRUE(r->Picture1->isVisibleTo(r));
        r->mshflexSpecimen->setCurrentCell(2, 2);
        r->mshflexSpecimen_Click();
        QTest::mouseClick(r->Command1, Qt::LeftButton);
    });
    tick(entry(w->lstListLaboratory, "LB", "TROPI"));
    ASSERT_EQ(orderRows(), 1);
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Specimen), "SER");
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Stat), "Y"); // troponin's rule forces STAT

    // AM pick-up: the remarks replaced, Routine chosen, Stat disabled.
    answerRemarks([](frmRemarks* r) {
        QTest::keyClicks(r->txtRemarks, "fasting o'k");
        EXPECT_EQ(r->txtRemarks->toPlainText(), "FASTING OK");
        QTest::mouseClick(r->chkAMPickUp, Qt::LeftButton);
        EXPECT_EQ(r->txtRemarks->toPlainText(), "In AM PICK UP");
        EXPECT_FALSE(r->Option1[1]->isEnabled());
    });
    tick(entry(w->lstListLaboratory, "LB", "CHOL"));
    EXPECT_EQ(grid().TextMatrix(2, OrderRow::AMPickUp), "1");
    EXPECT_EQ(grid().TextMatrix(2, OrderRow::Remarks), "In AM PICK UP");
    EXPECT_EQ(grid().TextMatrix(2, OrderRow::Specimen), "0"); // no specimen on file: "None"

    // Client "ZUB": the reason is asked for x-ray, not for the laboratory.
    Session.HospClientName = "ZUB";
    UiScript::queueDialog("frmRemarks", [](QDialog* d) {
        auto* r = static_cast<frmRemarks*>(d);
        EXPECT_TRUE(r->chkPortable->isVisibleTo(r));
        QTest::mouseClick(r->Command1, Qt::LeftButton);
        EXPECT_EQ(UiScript::lastText(), "Please Enter Reason Of Procedure");
        QTest::keyClicks(r->txtReason, " ");
        QTest::mouseClick(r->Command1, Qt::LeftButton);
    });
    tick(entry(w->lstListXray, "XR", "CXRPA"));
    EXPECT_EQ(orderRows(), 3);
    answerRemarks();
    tick(entry(w->lstListLaboratory, "LB", "NA"));
    EXPECT_EQ(orderRows(), 4);
}

// What is pasted into the remarks and the reason goes through the boxes' key filter, as typed text
// does: capitals, no apostrophe, no emoji; a line break stays (Enter types one), other control
// characters go. A typed emoji is kept out too; what the dialog puts in itself stays as it is.
TEST_F(Ordering, PastedRemarksAndReasonKeepToTheTypingFilter)
{
    const QString emoji = QStringLiteral("\U0001F600");
    answerRemarks([emoji](frmRemarks* r) {
        for (QPlainTextEdit* box : {r->txtRemarks, r->txtReason}) {
            QGuiApplication::clipboard()->setText(QStringLiteral("fasting o'k ") + emoji + QStringLiteral("\tsince\r\n6 am \u00f1"));
            box->setFocus();
            box->paste(); // what Ctrl+V, Shift+Insert and the box's menu do
            typeKeys(box, emoji + QStringLiteral("!"));
        }
        EXPECT_EQ(r->txtReason->toPlainText(), QStringLiteral("FASTING OK SINCE\n6 AM \u00d1!"));
    });
    tick(entry(w->lstListLaboratory, "LB", "CHOL"));
    ASSERT_EQ(orderRows(), 1);
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Remarks), QStringLiteral("FASTING OK SINCE\n6 AM \u00d1!"));

    // a paste beyond the box's hundred characters is cut where it went in
    answerRemarks([](frmRemarks* r) {
        QGuiApplication::clipboard()->setText(QString(120, QLatin1Char('x')));
        r->txtRemarks->setFocus();
        r->txtRemarks->paste();
        EXPECT_EQ(r->txtRemarks->toPlainText(), QString(100, QLatin1Char('X')));
        QTest::mouseClick(r->chkAMPickUp, Qt::LeftButton);
        EXPECT_EQ(r->txtRemarks->toPlainText(), "In AM PICK UP");
    });
    tick(entry(w->lstListLaboratory, "LB", "NA"));
    ASSERT_EQ(orderRows(), 2);
    EXPECT_EQ(grid().TextMatrix(2, OrderRow::Remarks), "In AM PICK UP");
}

// The order's transplant and dialysis codes are what the remarks answered for it: Enter gives the
// codes of the texts in its boxes, which the next order keeps; a dialog closed by its frame answers
// nothing, and the patient's codes stay as they were.
TEST_F(Ordering, AnOrderCarriesTheTransplantAndDialysisCodesTheRemarksAnswered)
{
    answerRemarks([](frmRemarks* r) {
        EXPECT_EQ(r->request().transplantID, "0");
        r->cboTransplant->setEditText("Transplant");
        r->cboDialysis->setEditText("Post-Dialysis");
    });
    tick(entry(w->lstListXray, "XR", "CXRPA"));
    ASSERT_EQ(orderRows(), 1);
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Transplant), "1");
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Dialysis), "2");
    closeRemarks();
    tick(entry(w->lstListLaboratory, "LB", "CBC"));
    EXPECT_EQ(orderRows(), 1);
    EXPECT_EQ(w->Patient.TransplantID, "1");
    EXPECT_EQ(w->Patient.DialysisID, "2");
    answerRemarks([](frmRemarks* r) {
        EXPECT_EQ(r->request().transplantID, "1"); // the codes the last Enter settled
        EXPECT_EQ(r->request().dialysisID, "2");
        r->cboTransplant->setEditText("Non-Transplant");
    });
    tick(entry(w->lstListLaboratory, "LB", "CBC"));
    ASSERT_EQ(orderRows(), 2);
    EXPECT_EQ(grid().TextMatrix(2, OrderRow::Transplant), "0");
}

TEST(StatRule, ByServerTime)
{
    struct Case { const char* stat; QDateTime now; int chosen; bool routine, statOn; };
    const QDate friday(2026, 12, 11), saturday(2026, 12, 12);
    const Case cases[] = {{"Y", QDateTime(friday, QTime(9, 0)), 1, false, true},
                          {"N", QDateTime(friday, QTime(20, 0)), 0, true, false},
                          {"", QDateTime(friday, QTime(17, 0)), 0, true, true},
                          {"", QDateTime(friday, QTime(17, 0, 1)), 1, true, true},
                          {"", QDateTime(saturday, QTime(9, 0)), 1, true, true}};
    for (const Case& c : cases) {
        const StatOptions o = StatOptionsFor(c.stat, c.now);
        EXPECT_EQ(o.chosen, c.chosen) << c.stat << c.now.toString().toStdString();
        EXPECT_EQ(o.routineEnabled, c.routine);
        EXPECT_EQ(o.statEnabled, c.statOn);
    }
}

class OrderSave : public Ordering {
protected:
    void addTwo()
    {
        answerRemarks();
        tick(entry(w->lstListXray, "XR", "CXRPA"));
        answerRemarks();
        tick(entry(w->lstListLaboratory, "LB", "CBC"));
        ASSERT_EQ(orderRows(), 2);
    }
    void validate()
    {
        UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("txtUserID"), "CL001");
            QLineEdit* code = d->findChild<QLineEdit*>("txtAccessCode");
            QTest::keyClicks(code, "CATH1");
            QTest::keyClick(code, Qt::Key_Return);
        });
    }
    int requests() { return count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {id}); }
    // CBC (and CXRPA) on order; another workstation's request of CBC is processed by the laboratory
    // now, then this one saves: CBC, named as shown, is not requested; CXRPA is.
    void saveAfterCbcProcessedElsewhere(const char* named)
    {
        TestDatabase::openAnother()->execute("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, "
                                             "RecordStatus, ProcessBy, ProcessDate) VALUES ('LBX0001', ?, 'LB', 'CBC', 1, 'X', 'LB001', ?)",
                                             {id, conn().serverDateTime()});
        UiScript::reset();
        validate();
        w->cmdSave_Click();
        EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("These exams were processed today after they were ticked, at another "
                                                              "workstation; they were not requested again (tick them again to repeat "
                                                              "them):\r\n") + QString::fromLatin1(named)))
            << UiScript::texts().join(" | ").toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CBC'", {id}), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CXRPA'", {id}), 1);
    }
};

TEST_F(OrderSave, WritesEveryOrderAndTheRequestForm)
{
    addTwo();
    validate();
    w->cmdSave_Click();
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE IDNum = ?", {id}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurse_StatRequest WHERE IDNum = ? AND SessionID = ?", {id, WorkstationSession()}), 1);
    const Recordset rs = conn().query("SELECT RevenueID, ItemID, Amount, RequestNum FROM STATION..TBNURSECOMMUNICATIONFILE "
                                      "WHERE IDNum = ? ORDER BY RequestNum", {id});
    EXPECT_EQ(rs.textAt(0, "RevenueID"), "XR");
    EXPECT_EQ(rs.textAt(1, "RevenueID"), "LB");
    EXPECT_EQ(rs.textAt(0, "RequestNum"), "RQ1000001");
    EXPECT_EQ(count("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE RequestNum = ?", {rs.textAt(1, "RequestNum")}), 1);
    ASSERT_FALSE(ReportLog::calls().isEmpty());
    EXPECT_EQ(LastReportCall().caption, "LABORATORY REQUEST FORM");
    EXPECT_TRUE(LastReportCall().text.contains("Complete blood count", Qt::CaseInsensitive));
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
    EXPECT_FALSE(PickList::IsTicked(PickList::Find(w->lstListLaboratory, "LB", "CBC")));
    // The patient's flags went with the order; the stay's sections stay open for the next one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ? AND OkeyLab = 1 AND OkeyAU = 1", {id}), 1);
    answerRemarks();
    tick(entry(w->lstListLaboratory, "LB", "PLT"));
    EXPECT_EQ(orderRows(), 1);
    // The pending list now shows them, and discharge is held back.
    EXPECT_EQ(w->mshflexProcessed[1]->Rows(), 3);
    EXPECT_TRUE(w->mshflexProcessed[1]->isEnabled());
}

// After a save, every section picker opened from "Other Departments" lists its exams, those the
// save unloads included, without a tick left from before the save.
TEST_F(OrderSave, EveryPickerListsItsExamsAfterASave)
{
    UiScript::queueDialog(QStringLiteral("frmCTfile"), [](QDialog* d) {
        answerRemarks();
        tick(entry(static_cast<SectionPicker*>(d)->lstList, "CT", "CT01"));
        QTest::mouseClick(static_cast<SectionPicker*>(d)->cmdExit, Qt::LeftButton);
    });
    tick(entry(w->lstListOthers, "CT", ""));
    ASSERT_EQ(orderRows(), 1);
    validate();
    w->cmdSave_Click();
    ASSERT_EQ(requests(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the event loop turns
    for (const char* section : {"CT", "PT", "PA", "AU", "NU", "HS", "NE"}) {
        SCOPED_TRACE(section);
        UiScript::reset();
        int listed = -1, ticked = -1;
        UiScript::queueDialog(PickerForSection(QString::fromLatin1(section))->objectName(), [&](QDialog* d) {
            QListWidget* list = static_cast<SectionPicker*>(d)->lstList;
            listed = list->count();
            ticked = 0;
            for (int i = 0; i < list->count(); ++i) ticked += PickList::IsTicked(list->item(i)) ? 1 : 0;
            QTest::keyClick(list, Qt::Key_Escape);
        });
        tick(entry(w->lstListOthers, QString::fromLatin1(section), ""));
        EXPECT_EQ(UiScript::dialogsRun().size(), 1) << UiScript::lastText().toStdString();
        EXPECT_GT(listed, 0);
        EXPECT_EQ(ticked, 0);
    }
}

// Laboratory direct charging charges what the save requested: a request saved earlier while it
// was off stays for the laboratory to charge.
TEST_F(OrderSave, LaboratoryDirectChargingChargesOnlyThisSavesRequests)
{
    const auto setDirect = [this](bool on) {
        conn().execute("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsLBDirectCharging = ?", {on ? 1 : 0});
        Session.HospitalInfo.IsLBDirectCharging = on;
    };
    const auto saveLab = [this](const char* code) {
        answerRemarks();
        tick(entry(w->lstListLaboratory, "LB", code));
        ASSERT_EQ(orderRows(), 1);
        validate();
        w->cmdSave_Click();
        ASSERT_TRUE(OrdersGrid::IsEmpty(grid())) << UiScript::lastText().toStdString();
    };
    setDirect(false);
    saveLab("PLT");
    setDirect(true);
    saveLab("CBC");
    const Recordset charged = conn().query("SELECT ExamID FROM LABORATORY..tbLabNurseCharges WHERE IDNum = ?", {id});
    ASSERT_EQ(charged.recordCount(), 1);
    EXPECT_EQ(charged.text("ExamID"), "CBC");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'PLT' "
                    "AND CLForCharging IS NULL", {id}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CBC' "
                    "AND CLForCharging = 'Y'", {id}), 1);
    // the charge's reference number goes on the request it charged, not on the one left to the laboratory
    const Recordset refs = conn().query("SELECT ItemID, ReferenceNum FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? "
                                        "AND RevenueID = 'LB' ORDER BY ItemID", {id});
    ASSERT_EQ(refs.recordCount(), 2);
    EXPECT_EQ(refs.textAt(0, "ItemID"), "CBC");
    EXPECT_FALSE(refs.textAt(0, "ReferenceNum").trimmed().isEmpty());
    EXPECT_EQ(refs.textAt(1, "ItemID"), "PLT");
    EXPECT_EQ(refs.textAt(1, "ReferenceNum"), "");
}

// The direct charging of a section marks the admission's open requests of the section, and the
// laboratory's gives its charged requests their reference number, each by its request number: an
// earlier request held in two rows (another program's second row, its number in small letters and
// padded, in a database that could not make its rule of one row per request) is named in words,
// and the save writes nothing and keeps the order on screen.
TEST_F(OrderSave, ASectionsDirectChargingRefusesARequestNumberTwoRowsHold)
{
    LoseOneRowRule(conn(), "station", "ux_TBNURSECOMMUNICATIONFILE_OneRow");
    const struct {
        const char* section;
        const char* flag;
        bool* session;
        QListWidget* list;
        const char* exam;
        const char* earlierCharged; // what an earlier request's charging mark holds
    } roads[] = {
        {"XR", "IsXRDirectCharging", &Session.HospitalInfo.IsXRDirectCharging, w->lstListXray, "CXRPA", nullptr},
        {"LB", "IsLBDirectCharging", &Session.HospitalInfo.IsLBDirectCharging, w->lstListLaboratory, "CBC", "Y"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.section);
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET %1 = 1").arg(QString::fromLatin1(road.flag)));
        *road.session = true;
        const struct { const char* no; const char* item; } earlier[] = {{"RQ0009001", "98"}, {"rq0009001 ", "99"}};
        for (const auto& e : earlier)
            conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, RequestDate, "
                           "StationID, UserID, CLForCharging) VALUES (?, ?, (SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?), ?, ?, 1, ?, "
                           "'CL', 'CL001', ?)",
                           {e.no, id, id, road.section, road.section + QString::fromLatin1(e.item), QDateTime::currentDateTime().addSecs(-3600),
                            road.earlierCharged ? QVariant(QString::fromLatin1(road.earlierCharged)) : QVariant()});
        UiScript::reset();
        answerRemarks();
        tick(entry(road.list, road.section, road.exam));
        ASSERT_EQ(orderRows(), 1);
        validate();
        w->cmdSave_Click();
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_TRUE(texts.contains("This record is stored in 2 rows of STATION..TBNURSECOMMUNICATIONFILE")) << texts.toStdString();
        EXPECT_TRUE(texts.contains("'RQ0009001'") && texts.contains("'rq0009001 '")) << texts.toStdString();
        EXPECT_EQ(requests(), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ReferenceNum IS NULL AND "
                        "COALESCE(CLForCharging, '') = ?",
                        {id, QString::fromLatin1(road.earlierCharged ? road.earlierCharged : "")}),
                  2);
        EXPECT_EQ(orderRows(), 1);
        // the order given up, the earlier requests taken away
        OrdersGrid::Remove(grid(), 1);
        conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {id});
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET %1 = 0").arg(QString::fromLatin1(road.flag)));
        *road.session = false;
    }
}

// Records another session holds past the lock wait stop the save: told once, and the request
// lists, which read the same records, are not read again after the notice (a second wait as long,
// and a second notice, for the one action). The orders stay to be saved again.
TEST_F(OrderSave, ASaveKeptWaitingIsToldOnceAndTheListsAreNotReadAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a session that holds a table";
    addTwo();
    UiScript::reset();
    validate();
    auto holder = TestDatabase::openAnother();
    UiScript::queueDialog("frmRequestingDoctor", [&holder](QDialog*) {
        holder->beginTrans();
        holder->execute(QStringLiteral("LOCK TABLE STATION..tbNurseLogbook IN ACCESS EXCLUSIVE MODE"));
    });
    conn().setLockWait(300);
    w->cmdSave_Click();
    conn().setLockWait(Connection::kDefaultLockWait);
    holder->rollbackTrans();
    const QStringList texts = UiScript::texts();
    EXPECT_EQ(texts.filter(QStringLiteral("waited for the records it needs")).size(), 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.last().startsWith("Error While Saving Request  The save waited")) << texts.join(" | ").toStdString();
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(orderRows(), 2);
}

TEST_F(OrderSave, FailureInTheMiddleLeavesNothingAndKeepsTheGrid)
{
    addTwo();
    validate();
    {
        TableOutOfReach away(conn(), "STATION..tbNurse_StatRequest", "Stat"); // the second order's STAT row fails
        w->cmdSave_Click();
    }
    EXPECT_TRUE(UiScript::lastText().startsWith("Error While Saving Request  "));
    EXPECT_EQ(LastShown().title, "Message");
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(count("SELECT LastNumber FROM STATION..tbNurseRequestCounter WHERE CounterID = 'REQUEST'"), 1000000);
    EXPECT_EQ(orderRows(), 2);
    EXPECT_TRUE(PickList::IsTicked(PickList::Find(w->lstListLaboratory, "LB", "CBC")));
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_TRUE(ReportLog::calls().isEmpty());
}

// A save whose commit's answer was lost and that the database kept: the user is told it was kept
// right after the notice, and the orders start afresh as after a save, so nothing looks unsaved and
// nothing is requested twice.
TEST_F(OrderSave, ASaveWhoseCommitAnswerWasLostIsToldKeptAndTheOrdersStartAfresh)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    addTwo();
    UiScript::reset();
    validate();
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { w->cmdSave_Click(); });
    }
    const QStringList texts = UiScript::texts();
    ASSERT_GE(texts.size(), 2) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.at(texts.size() - 2).startsWith("Error While Saving Request  ")) << texts.join(" | ").toStdString();
    EXPECT_EQ(texts.last(), "The last save was kept: saved as requests RQ1000001, RQ1000002.");
    EXPECT_EQ(requests(), 2);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
    EXPECT_FALSE(PickList::IsTicked(PickList::Find(w->lstListLaboratory, "LB", "CBC")));
    EXPECT_EQ(w->mshflexProcessed[1]->Rows(), 3); // listed as pending
}

// The window is one for every patient: a save whose commit's answer was lost while the server went
// away, then another patient handed over and ordered for before the outcome is learnt. The other
// patient's save learns it and is refused in its words; what was ordered for that patient stays,
// and saves next.
TEST_F(OrderSave, ALostSaveLearntAtTheNextPatientsSaveLeavesThatPatientsOrders)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    QString other;
    for (int n = 0; n < 20 && other.isEmpty(); ++n) {
        const QString a = admission(n);
        if (a != id && count("SELECT COUNT(*) FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {a}) == 0 &&
            count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND BillingDate IS NULL", {a}) == 1 &&
            count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {a}) == 0)
            other = a;
    }
    ASSERT_FALSE(other.isEmpty());
    addTwo();
    validate();
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { w->cmdSave_Click(); }, true);
        lost.reachableAgain();
    }
    ASSERT_TRUE(conn().saveOutcomeUnknown());
    UiScript::queueAnswer(vbYes); // the first patient's orders on screen are dropped
    ASSERT_TRUE(w->setPatient(patientOf(other)));
    ASSERT_EQ(w->Patient.IDNum, other);
    ASSERT_EQ(orderRows(), 0);
    answerRemarks();
    tick(entry(w->lstListLaboratory, "LB", "CBC"));
    ASSERT_EQ(orderRows(), 1);
    UiScript::reset();
    validate();
    w->cmdSave_Click();
    EXPECT_TRUE(UiScript::texts().contains("Error While Saving Request  The last save was kept: saved as requests RQ1000001, "
                                           "RQ1000002. Nothing else was saved: look at what the window shows now before saving again."))
        << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {other}), 0);
    EXPECT_EQ(orderRows(), 1);
    EXPECT_TRUE(PickList::IsTicked(PickList::Find(w->lstListLaboratory, "LB", "CBC")));
    validate();
    w->cmdSave_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CBC'", {other}), 1);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
}

// Ticked here while no request was pending, then requested from another workstation before this
// one saves: the save names the exam, requests the others, and the exam stays requested once.
TEST_F(OrderSave, AnExamRequestedMeanwhileElsewhereIsNamedAndNotRequestedAgain)
{
    addTwo();
    SaveOrders(*TestDatabase::openAnother(), saveInput("ELSEWHERE"), {labOrder("CBC")});
    UiScript::reset();
    validate();
    w->cmdSave_Click();
    EXPECT_TRUE(UiScript::texts().contains("These exams were requested meanwhile and are still pending; they were not "
                                           "requested again:\r\nComplete blood count"))
        << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CBC'", {id}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CXRPA'", {id}), 1);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
}

// Ticked here while nothing of it was processed today; another workstation's request of the same exam
// is processed before this one saves: the save names the exam and requests the others (its repeat was
// never asked), where it was requested again unasked; ticked again, the repeat question is asked.
TEST_F(OrderSave, AnExamProcessedMeanwhileIsNamedAndNotRequestedUnasked)
{
    addTwo();
    saveAfterCbcProcessedElsewhere("Complete blood count");
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    tick(entry(w->lstListLaboratory, "LB", "CBC"));
    EXPECT_TRUE(UiScript::lastText().startsWith("This Request has been PROCCESSED TODAY AT ")) << UiScript::lastText().toStdString();
}

// Entered in a section's request entry (its "More" button) while nothing of it was processed today;
// another workstation's request of it is processed before the workspace saves: the save names it and
// requests the others, as for a ticked exam, where it was requested again unasked. Entered again, the
// repeat question is asked.
TEST_F(OrderSave, AnExamEnteredInTheRequestEntryAndProcessedMeanwhileIsNotRequestedUnasked)
{
    // the code search the program installs at sign-in, which the entry looks exams up with
    std::unique_ptr<clsCodeSearch> search(ComponentFactory::createAs<clsCodeSearch>(QStringLiteral("CodeSearchform.clsCodeSearch")));
    search->setConnection(&conn());
    Session.CodeSearch = search.get();
    const auto noSearch = qScopeGuard([] { Session.CodeSearch = nullptr; });
    answerRemarks();
    tick(entry(w->lstListXray, "XR", "CXRPA"));
    const auto enterInRequestEntry = [](const char* code) {
        UiScript::queueDialog("frmRequest", [code](QDialog* d) {
            auto* r = static_cast<frmRequest*>(d);
            answerRemarks();
            QTest::keyClicks(r->txtEntry, code);
            QTest::keyClick(r->txtEntry, Qt::Key_Return);
            QTest::mouseClick(r->cmdOption[0], Qt::LeftButton); // Accept
        });
    };
    enterInRequestEntry("CBC");
    QTest::mouseClick(w->cmdLabMore, Qt::LeftButton);
    ASSERT_EQ(orderRows(), 2) << UiScript::texts().join(" | ").toStdString();
    saveAfterCbcProcessedElsewhere("COMPLETE BLOOD COUNT");
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    enterInRequestEntry("CBC");
    QTest::mouseClick(w->cmdLabMore, Qt::LeftButton);
    EXPECT_TRUE(UiScript::texts().join(" | ").contains("This Request has been PROCCESSED TODAY AT ")) << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(orderRows(), 0);
}

// Ticked here while no request was pending; another station's program requests the same exam for
// the stay (its admission number padded, as it writes it) at the moment this one saves, written
// and not yet committed. The database keeps one pending request of an exam per admission: the save
// waits for the other's, names the exam as requested meanwhile, and requests the others.
TEST_F(OrderSave, AnExamAnotherProgramRequestsAtTheSameMomentIsWaitedForAndNotRequestedTwice)
{
    addTwo();
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, Quantity, RequestDate, StationID, "
                   "UserID) VALUES ('ER0000001', ?, 'LB', 'CBC', 1, GETDATE(), 'ER', 'ER01')",
                   {id + "  "});
    UiScript::reset();
    validate();
    CommitOnceWaitedFor(*other, conn(), [&] { w->cmdSave_Click(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(UiScript::texts().contains("These exams were requested meanwhile and are still pending; they were not "
                                           "requested again:\r\nComplete blood count"))
        << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE UPPER(TRIM(IDNum)) = ? AND ItemID = 'CBC'", {id}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CXRPA'", {id}), 1);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
}

// An exam another station's program requested for the stay, its admission number stored padded
// (and the codes in small letters): the workspace lists it among the pending requests, and the
// exam ticked again in the pick list is refused as pending, so the Save that follows has nothing
// to send.
TEST_F(OrderSave, AnExamPendingUnderAnotherSpellingOfTheNumberIsListedAndNotTickedAgain)
{
    struct Case {
        const char* what;
        QString storedId, section, exam;
    };
    const Case cases[] = {
        {"the number padded", id + "  ", "LB", "CBC"},
        {"blanks around the number, the codes in small letters", " " + id + " ", "lb", "cbc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, Quantity, RequestDate, "
                       "StationID, UserID, Description) VALUES ('ER0000001', ?, ?, ?, 1, GETDATE(), 'ER', 'ER01', 'COMPLETE BLOOD COUNT')",
                       {c.storedId, c.section, c.exam});
        delete frmFinal::existing();
        w = open(id);
        ListGrid* pending = w->mshflexProcessed[1];
        ASSERT_EQ(pending->Rows(), 2) << statusRows(pending);
        EXPECT_EQ(pending->TextMatrix(1, 1), "COMPLETE BLOOD COUNT");
        EXPECT_EQ(pending->TextMatrix(1, 12), "ER0000001");

        UiScript::reset();
        QListWidgetItem* cbc = entry(w->lstListLaboratory, "LB", "CBC");
        ASSERT_TRUE(cbc);
        tickByKeys(w->lstListLaboratory, cbc);
        EXPECT_TRUE(UiScript::lastText().startsWith(Session.PendingExamMessageHead)) << UiScript::texts().join(" | ").toStdString();
        EXPECT_FALSE(PickList::IsTicked(cbc));
        EXPECT_EQ(orderRows(), 0);
        UiScript::reset();
        w->cmdSave->click();
        EXPECT_EQ(UiScript::lastText(), "No data to be saved.");
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE UPPER(TRIM(IDNum)) = ? AND UPPER(TRIM(ItemID)) = 'CBC'",
                        {id}),
                  1);
        conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'ER0000001'");
    }
}

// Another station's program (WARD3-PC) requests the same exam for the stay and leaves its
// transaction open. This save meets its uncommitted request under the database's rule of one
// pending request of an exam, and waits no longer than the lock wait (not the statement time-out of
// two minutes): then it says who kept what and that nothing was saved, and the orders stay on
// screen to be saved again.
TEST_F(OrderSave, ASaveKeptWaitingByAnotherProgramWaitsABoundedTimeThenSaysWho)
{
    addTwo();
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    if (other->engine() == Engine::PostgreSQL) other->execute("SET application_name = 'WARD3-PC'");
    other->execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, RevenueID, ItemID, Quantity, RequestDate, StationID, "
                   "UserID) VALUES ('ER0000001', ?, 'LB', 'CBC', 1, GETDATE(), 'ER', 'ER01')",
                   {id});
    conn().setLockWait(300);
    UiScript::reset();
    validate();
    QElapsedTimer clock;
    clock.start();
    w->cmdSave_Click();
    const qint64 waited = clock.elapsed();
    conn().setLockWait(10000);
    other->rollbackTrans();
    EXPECT_LT(waited, 5000);
    const QString told = UiScript::lastText();
    const QString opening = QStringLiteral("Error While Saving Request  The save waited for the records it needs, but ");
    if (conn().engine() == Engine::SQLite) {
        EXPECT_EQ(told, opening + QStringLiteral("another program or workstation kept the database file busy writing to it for more than 0.3 "
                                                 "seconds (the file does not tell which). Nothing was saved.\n\nTry again once that work "
                                                 "is finished; if this goes on, ask your IT department which program keeps the file busy."));
    } else {
        const QString user = conn().scalar("SELECT current_user").toString();
        EXPECT_TRUE(told.startsWith(opening + QStringLiteral("another session kept the tables in use for more than 0.3 seconds:\n"
                                                             "WARD3-PC (database user %1) in a transaction open since ").arg(user)))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral(": writing STATION..TBNURSECOMMUNICATIONFILE\nNothing was saved.\n\nTry again once "
                                                 "that work is finished, or ask your IT department to end that session.")))
            << told.toStdString();
    }
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(orderRows(), 2);
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(OrderSave, NothingToSaveAndGivingUp)
{
    w->cmdSave_Click();
    EXPECT_EQ(UiScript::lastText(), "No data to be saved.");
    addTwo();
    UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog*) {});
    UiScript::queueAnswer(vbNo);
    w->cmdSave_Click();
    EXPECT_EQ(UiScript::lastText(), "Entered request(s) will not be save! \r\nDo you want to save and send the request(s)?");
    EXPECT_EQ(requests(), 0);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
}

TEST_F(Ordering, TwoWorkstationsGetDistinctRequestNumbers)
{
    const auto numbers = RunWorkstationsAtOnce(2, [&](Connection& c, int k) {
        const SaveInput in = saveInput(QStringLiteral("S%1").arg(k + 1));
        QStringList out;
        for (int i = 0; i < 3; ++i) {
            // eight exams of its own in each save: none is pending from another save
            QList<OrderLine> orders;
            for (int n = 0; n < 8; ++n) {
                OrderLine o;
                o.dept = "XR";
                o.code = QStringLiteral("X%1%2%3").arg(k).arg(i).arg(n);
                o.qty = "1";
                orders << o;
            }
            out << SaveOrders(c, in, orders).requestNums;
        }
        return out;
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Distinct(numbers).size(), 48);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RequestNum) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {id}), 48);
}

// Two workstations order the same exams for one stay at the same moment: each exam is requested
// once, and the workstation that came second is told which of its exams were already pending.
TEST_F(Ordering, TwoWorkstationsOrderingOneExamRequestItOnce)
{
    const QStringList exams = {"CBC", "PLT", "PT", "APTT", "CREA", "BUN"};
    const auto results = RunWorkstationsAtOnce(2, [&](Connection& c, int k) {
        const SaveInput in = saveInput(QStringLiteral("S%1").arg(k + 1));
        QStringList out;
        for (const QString& exam : exams) {
            const SaveResult r = SaveOrders(c, in, {labOrder(exam)});
            for (const OrderLine& o : r.alreadyPending) out << "pending " + o.code;
            for (const QString& n : r.requestNums) out << "requested " + exam + " " + n;
        }
        return out;
    });
    ASSERT_FALSE(HasFailure());
    for (const QString& exam : exams) {
        SCOPED_TRACE(exam.toStdString());
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND RevenueID = 'LB' AND ItemID = ?",
                        {id, exam}),
                  1);
        int requested = 0, pending = 0;
        for (const QStringList& list : results)
            for (const QString& line : list) {
                requested += line.startsWith("requested " + exam + " ");
                pending += line == "pending " + exam;
            }
        EXPECT_EQ(requested, 1);
        EXPECT_EQ(pending, 1);
    }
}

// The second workstation's save starts while the first one's is written but not yet committed:
// it waits for it, and then finds the exam pending.
TEST_F(Ordering, ASaveWaitsForAnotherOfTheSameStayAndFindsItsRequest)
{
    auto first = TestDatabase::openAnother();
    first->beginTrans();
    ASSERT_EQ(SaveOrders(*first, saveInput("S1"), {labOrder("CBC"), labOrder("PLT")}).requestNums.size(), 2);
    SaveResult second;
    CommitOnceAnotherWaits(*first, [&](Connection& c) { second = SaveOrders(c, saveInput("S2"), {labOrder("CBC"), labOrder("ESR")}); });
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(second.alreadyPending.size(), 1);
    EXPECT_EQ(second.alreadyPending[0].code, "CBC");
    EXPECT_EQ(second.requestNums.size(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CBC'", {id}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'ESR'", {id}), 1);
}

// The request keeps the amount the grid showed to the centavo; an exam without a price (audiometry)
// is requested without one, while the supervisor's note of its by-pass carries 0.
TEST_F(Ordering, AnOrderKeepsItsAmountOrNone)
{
    OrderLine priced = labOrder("CBC"), unpriced = labOrder("AU01");
    priced.amount = " 1234.56"; // as the price look-up leaves it
    unpriced.dept = "AU";
    SaveInput in = saveInput("S1");
    in.supervisorUserId = "CL002";
    ASSERT_EQ(SaveOrders(conn(), in, {priced, unpriced}).requestNums.size(), 2);
    const Recordset rs = conn().query("SELECT ItemID, Amount FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? ORDER BY RequestNum",
                                      {id});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.moneyAt(0, "Amount"), Money::fromCentavos(123456));
    EXPECT_TRUE(rs.valueAt(1, "Amount").isNull());
    const Recordset notes = conn().query("SELECT Amount FROM STATION..tbBillAdjustInfo WHERE IDNum = ? ORDER BY ItemID", {id});
    ASSERT_EQ(notes.recordCount(), 2);
    EXPECT_EQ(notes.moneyAt(0, "Amount"), Money());              // AU01
    EXPECT_EQ(notes.moneyAt(1, "Amount"), Money::fromCentavos(123456)); // CBC
}

// A section that charges directly has its own requests of the save marked for charging, each section
// by its own routine; a section that does not keeps its requests for its own processing.
TEST_F(Ordering, DirectChargingMarksTheRequestsOfEachSectionThatChargesDirectly)
{
    const struct {
        bool ExamOrderingData::SaveInput::*direct;
        const char* dept;
    } sections[] = {{&ExamOrderingData::SaveInput::xrDirect, "XR"},
                    {&ExamOrderingData::SaveInput::usDirect, "US"},
                    {&ExamOrderingData::SaveInput::ctDirect, "CT"},
                    {&ExamOrderingData::SaveInput::hsDirect, "HS"}};
    // each section alone charging directly, in a save of an exam of every section
    for (const auto& on : sections) {
        SCOPED_TRACE(on.dept);
        TransactionGuard undo(conn()); // the save's requests gone before the next section's
        QList<OrderLine> orders;
        for (const auto& s : sections) {
            OrderLine o = labOrder(QStringLiteral("EX") + QString::fromLatin1(s.dept));
            o.dept = QString::fromLatin1(s.dept);
            orders << o;
        }
        SaveInput in = saveInput("S1");
        in.*on.direct = true;
        ASSERT_EQ(SaveOrders(conn(), in, orders).requestNums.size(), 4);
        const Recordset rs = conn().query("SELECT RevenueID FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND CLForCharging = 'Y'",
                                          {id});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text("RevenueID").trimmed(), QString::fromLatin1(on.dept));
    }
}

TEST_F(Ordering, RevocationRefusals)
{
    struct Case { const char* request; const char* stationAfter; const char* statusAfter; RevokeOutcome outcome; QString text; };
    const Case cases[] = {
        {"RQ0000101", nullptr, nullptr, RevokeOutcome::Revoked, ""},
        {"RQ0000101", nullptr, nullptr, RevokeOutcome::AlreadyRevoked, "Item(s)/exam(s) requested has been revoked By: CL001 at "},
        {"RQ0000104", nullptr, nullptr, RevokeOutcome::OtherStation, "You can't revoked item(s)/exam(s) requested from station: 2F"},
        {"RQ0000102", nullptr, nullptr, RevokeOutcome::AlreadyProcessed, "Item(s)/exam(s) requested has been processed By: XR004 at "},
        {"RQ9999999", nullptr, nullptr, RevokeOutcome::NotFound, "The request was not found; nothing was revoked."},
    };
    for (const Case& c : cases) {
        const RevokeResult r = RevokeRequest(conn(), c.request, "CL001", "WRONG PATIENT", "CL");
        EXPECT_EQ(r.outcome, c.outcome) << c.request;
        EXPECT_TRUE(c.text.isEmpty() ? RevokeRefusal(r).isEmpty() : RevokeRefusal(r).startsWith(c.text)) << c.request << ": " << RevokeRefusal(r).toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RecordStatus = 'R' AND RequestNum = 'RQ0000101' "
                    "AND RevokeReason = 'WRONG PATIENT'"), 1);
    // From the pending list: a user without right "2".
    setRights("|1");
    w->mshflexProcessed_DblClick(1);
    EXPECT_EQ(UiScript::lastText(), "Sorry, you don't have access right to revoke requests.");
}

TEST(ReportList, PicturesByRow)
{
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(ReportListPicture(row).isNull(), row >= 10) << row;
}

class RequestStatus : public WorkspaceTest {
protected:
    // Yes to "Are you sure ...?", then CL001 revokes it for "ORDERED TWICE".
    static void queueRevocationAnswers()
    {
        UiScript::queueAnswer(vbYes);
        UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("txtUserID"), "CL001");
            QTest::keyClicks(d->findChild<QPlainTextEdit*>(), "ORDERED TWICE");
            QLineEdit* code = d->findChild<QLineEdit*>("txtAccessCode");
            QTest::keyClicks(code, "CATH1");
            QTest::keyClick(code, Qt::Key_Return);
        });
    }
};

TEST_F(RequestStatus, ListsOfAStayAndTheirStates)
{
    // The second demo stay: a processed request with its result, a revoked one, an assessment.
    frmFinal* w = open("2026000002");
    EXPECT_EQ(w->mshflexProcessed[0]->Rows(), 2);
    EXPECT_EQ(w->mshflexProcessed[0]->TextMatrix(1, 1), "CHEST PA");
    EXPECT_TRUE(w->mshflexProcessed[0]->isEnabled());
    EXPECT_EQ(w->mshflexProcessed[2]->TextMatrix(1, 10), "XR004");
    EXPECT_TRUE(w->mshflexProcessed[2]->isEnabled());
    EXPECT_TRUE(w->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(w->mshflexProcessed[1]->isEnabled());
    EXPECT_TRUE(w->txtMessage->isHidden());
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    // A stay without requests or assessments.
    delete frmFinal::existing();
    w = open("2026000004");
    EXPECT_FALSE(w->mshflexProcessed[0]->isEnabled());
    EXPECT_TRUE(w->mshflexProcessed[0]->TextMatrix(1, 1).isEmpty());
    EXPECT_FALSE(w->txtMessage->isHidden());
    EXPECT_TRUE(w->tabSSTab1->isEnabled());
}

// A department request stored without a description (none, or an empty one) is listed under the
// name the department's catalogue gives its item, as the processing window names it.
TEST_F(RequestStatus, ARequestWithoutADescriptionIsListedUnderItsItemsName)
{
    const QString id = QStringLiteral("2026000004"); // a stay without requests
    const QVariant none;
    const struct { const char* num; QVariant description; } requests[] = {{"RQT0011", none}, {"RQT0012", QStringLiteral("")}};
    for (const auto& q : requests) {
        conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, RequestDate, "
                       "StationID, UserID, RecordStatus, Description) VALUES (?, ?, ?, 'CL', 'CL101', 1, ?, 'CL', 'CL001', 'X', ?)",
                       {q.num, id, hospNumOf(id), QDateTime(QDate(2026, 3, 4), QTime(9, 0)), q.description});
    }
    frmFinal* w = open(id);
    ListGrid* const processed = w->mshflexProcessed[0];
    ASSERT_EQ(processed->Rows(), 3);
    for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(processed->TextMatrix(r, 1), "LEFT HEART CATHETERIZATION");
        EXPECT_EQ(processed->TextMatrix(r, 5), "CL101");
    }
}

// A pending request another program stored with its department and item in small letters is
// listed under the catalogue's name of the item, not under the code as stored.
TEST_F(RequestStatus, APendingRequestStoredInSmallLettersIsListedUnderItsItemsName)
{
    const QString id = QStringLiteral("2026000004"); // a stay without requests
    conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, RequestDate, "
                   "StationID, UserID) VALUES ('RQT0013', ?, ?, 'cl', 'cl101 ', 1, ?, 'CL', 'CL001')",
                   {id, hospNumOf(id), QDateTime(QDate(2026, 3, 4), QTime(9, 0))});
    frmFinal* w = open(id);
    ListGrid* const pending = w->mshflexProcessed[1];
    ASSERT_EQ(pending->Rows(), 2);
    EXPECT_EQ(pending->TextMatrix(1, 1), "LEFT HEART CATHETERIZATION");
}

// The assessments list follows what is posted for the stay shown, from whichever window, as the
// cash assessment window's own list does: a save is listed at once, a revocation shows revoked, and
// another stay's save changes nothing.
TEST_F(RequestStatus, TheAssessmentsFollowWhatIsPostedForTheStay)
{
    const QString id = QStringLiteral("2026000004"); // a stay without assessments
    frmFinal* w = open(id);
    ASSERT_FALSE(w->txtMessage->isHidden());
    frmCashAssessment* cash = frmCashAssessment::instance();
    cash->setPatient(w->Patient); // as the workspace hands its patient to the entry windows
    cash->LoadAssessments();
    const auto save = [this](const QString& idNum) { SaveAssessmentRows(conn(), OneLineAssessment(hospNumOf(idNum), idNum)); };
    save(QStringLiteral("2026000002"));
    EXPECT_FALSE(w->txtMessage->isHidden()) << "another stay's assessment";
    save(id);
    EXPECT_TRUE(w->txtMessage->isHidden());
    ASSERT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 4), "HS001");
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 11), "PENDING");
    ASSERT_EQ(cash->MSHFlexList->Rows(), 2);
    EXPECT_EQ(cash->MSHFlexList->TextMatrix(1, 4), "HS001");
    // revoked in the cash assessment window
    cash->MSHFlexList->setCurrentCell(1, 1);
    queueCancellationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"), QStringLiteral("WRONG ITEM"));
    cash->MSHFlexList_DblClick();
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 11), "REVOKED") << UiScript::texts().join(QLatin1Char('|')).toStdString();
    delete frmCashAssessment::existing();
}

// Every cell of the lists reads as its request (dates as "MM/dd/yyyy hh:mm:ss AM", nulls blank,
// the pending ones' request numbers last), under the lists' captions; a reload shows the new
// texts whether the lists keep their size, change it, become empty or fill again.
TEST_F(RequestStatus, EachCellReadsAsItsRequestThroughReloads)
{
    const QString id = QStringLiteral("2026000004"); // a stay without requests
    const QString hosp = hospNumOf(id);
    const auto at = [](int day, int h, int m, int s) { return QDateTime(QDate(2026, 3, day), QTime(h, m, s)); };
    struct Request { const char* num; const char* status; const char* item; const char* description; double qty; const char* dept;
                     QDateTime requested; const char* remarks; const char* processBy; QDateTime processed; const char* resultBy;
                     QDateTime resulted; };
    const QVariant none;
    const auto text = [&none](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : none; };
    const auto when = [&none](const QDateTime& t) { return t.isValid() ? QVariant(t) : none; };
    const Request requests[] = {
        {"RQT0001", nullptr, "CBC", nullptr, 2, "LB", at(4, 0, 5, 9), nullptr, nullptr, {}, nullptr, {}},
        {"RQT0002", nullptr, "CXRPA", "CHEST PA", 1.5, "XR", at(4, 12, 30, 0), "STAT", nullptr, {}, nullptr, {}},
        {"RQT0003", "X", "US01", "WHOLE ABDOMEN", 1, "US", at(5, 9, 0, 0), nullptr, "US002", at(5, 13, 45, 10), nullptr, {}},
        {"RQT0004", "X", "XR004", "SKULL APL", 1, "XR", at(6, 7, 0, 0), nullptr, "XR004", at(6, 8, 10, 0), "XR007", at(6, 23, 59, 59)},
        {"RQT0005", "R", "PLT", "PLATELET COUNT", 1, "LB", at(6, 9, 0, 0), nullptr, nullptr, {}, nullptr, {}},
    };
    for (const Request& q : requests) {
        conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, RequestDate, "
                       "StationID, UserID, RecordStatus, Description, Remarks) VALUES (?, ?, ?, ?, ?, ?, ?, 'CL', 'CL001', ?, ?, ?)",
                       {q.num, id, hosp, q.dept, q.item, q.qty, q.requested, text(q.status), text(q.description), text(q.remarks)});
        if (q.processBy)
            conn().execute("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, ProcessBy, "
                           "ProcessDate, ResultBy, ResultDate, StationID) VALUES (?, ?, ?, ?, ?, 'X', ?, ?, ?, ?, 'CL')",
                           {q.num, id, q.dept, q.item, q.qty, q.processBy, q.processed, text(q.resultBy), when(q.resulted)});
    }
    const char* const headers = "ITEM DESCRIPTION|QTY|DEPT|REQUEST DATE/TIME|Code|REQUESTED BY|PROCESS DATE/TIME|PROCESSED BY|"
                                "RESULT DATE/TIME|RESULT BY|REMARKS";
    const std::string emptyHeaders = (QStringLiteral("ITEM DESCRIPTION") + QString(37, ' ') + "|QTY|DEPT|DATE/TIME" + QString(21, ' ') + "|Code")
                                         .toStdString();
    const std::string cbc = "CBC|2|LB|03/04/2026 12:05:09 AM|CBC|CL001||||||RQT0001";
    const std::string skull = "SKULL APL|1|XR|03/06/2026 07:00:00 AM|XR004|CL001|03/06/2026 08:10:00 AM|XR004|03/06/2026 11:59:59 PM|XR007|";

    frmFinal* w = open(id);
    ListGrid* const processed = w->mshflexProcessed[0];
    ListGrid* const pending = w->mshflexProcessed[1];
    ListGrid* const results = w->mshflexProcessed[2];
    EXPECT_EQ(statusRows(pending, 0), "ITEM DESCRIPTION|Qty|DEPT|Request Date/Time|Code|REQUESTED BY|PROCESS DATE/TIME|PROCESSED BY|"
                                      "RESULT DATE/TIME|RESULT BY|Remarks|RequestNum\n" + cbc +
                                          "\nCHEST PA|1.5|XR|03/04/2026 12:30:00 PM|CXRPA|CL001|||||STAT|RQT0002");
    EXPECT_EQ(statusRows(processed, 0), std::string(headers) + "\n"
                                        "WHOLE ABDOMEN|1|US|03/05/2026 09:00:00 AM|US01|CL001|03/05/2026 01:45:10 PM|US002|||\n" + skull);
    EXPECT_EQ(statusRows(results, 0), std::string(headers) + "\n" + skull);

    // As many rows as before, other texts.
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET Remarks = 'AFTER LUNCH' WHERE RequestNum = 'RQT0002'");
    conn().execute("UPDATE STATION..tbNurseLogbook SET ProcessBy = 'US009' WHERE RequestNum = 'RQT0003'");
    w->LoadRequestStatus();
    EXPECT_EQ(statusRows(pending), cbc + "\nCHEST PA|1.5|XR|03/04/2026 12:30:00 PM|CXRPA|CL001|||||AFTER LUNCH|RQT0002");
    EXPECT_EQ(statusRows(processed),
              "WHOLE ABDOMEN|1|US|03/05/2026 09:00:00 AM|US01|CL001|03/05/2026 01:45:10 PM|US009|||\n" + skull);

    // Fewer and more rows.
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'R' WHERE RequestNum = 'RQT0002'");
    conn().execute("UPDATE STATION..tbNurseLogbook SET ResultBy = 'US010', ResultDate = ? WHERE RequestNum = 'RQT0003'", {at(7, 12, 0, 0)});
    w->LoadRequestStatus();
    EXPECT_EQ(statusRows(pending, 0), "ITEM DESCRIPTION|Qty|DEPT|Request Date/Time|Code|REQUESTED BY|PROCESS DATE/TIME|PROCESSED BY|"
                                      "RESULT DATE/TIME|RESULT BY|Remarks|RequestNum\n" + cbc);
    const std::string abdomen = "WHOLE ABDOMEN|1|US|03/05/2026 09:00:00 AM|US01|CL001|03/05/2026 01:45:10 PM|US009|"
                                "03/07/2026 12:00:00 PM|US010|";
    EXPECT_EQ(statusRows(results, 0), std::string(headers) + "\n" + abdomen + "\n" + skull);

    // None: the empty lists' captions over a blank row, the lists off.
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'R' WHERE IDNum = ?", {id});
    w->LoadRequestStatus();
    for (ListGrid* list : {processed, results}) {
        EXPECT_EQ(statusRows(list, 0), emptyHeaders + "\n||||");
        EXPECT_FALSE(list->isEnabled());
    }
    EXPECT_EQ(statusRows(pending, 0), std::string(headers) + "|\n|||||||||||");
    EXPECT_FALSE(pending->isEnabled());

    // As many rows again as before they went, under the lists' own captions.
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'X' WHERE RequestNum IN ('RQT0003', 'RQT0004')");
    w->LoadRequestStatus();
    EXPECT_EQ(statusRows(processed, 0), std::string(headers) + "\n" + abdomen + "\n" + skull);
    EXPECT_EQ(statusRows(results, 0), std::string(headers) + "\n" + abdomen + "\n" + skull);
    EXPECT_TRUE(processed->isEnabled());
    EXPECT_FALSE(pending->isEnabled());
}

// Two workstations revoke one request at once: the second learns who revoked it first, and when,
// and the request keeps the first revocation. The first commits only once the second is waiting
// for the request it holds.
TEST_F(RequestStatus, TheLaterOfTwoRevocationsAtOnceSaysWhoRevokedIt)
{
    auto first = TestDatabase::openAnother();
    first->beginTrans();
    ASSERT_EQ(RevokeRefusal(RevokeRequest(*first, "RQ0000101", "CL001", "FIRST", "CL")).toStdString(), "");
    QString told;
    CommitOnceAnotherWaits(*first, [&](Connection& c) { told = RevokeRefusal(RevokeRequest(c, "RQ0000101", "CL002", "SECOND", "CL")); });
    ASSERT_FALSE(HasFailure());
    const QDateTime when = conn().query("SELECT RevokeDate FROM STATION..tbNurseLogbook WHERE RequestNum = 'RQ0000101'").toDateTime("RevokeDate");
    EXPECT_EQ(told.toStdString(), ("Item(s)/exam(s) requested has been revoked By: CL001 at " + Fmt::serverDateText(when)).toStdString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQ0000101' AND RecordStatus = 'R' "
                    "AND RevokeReason = 'FIRST'"), 1);
}

// The pending list's revocation by keys: Return on the row the arrows reached asks it, as the
// double-click does (only the mouse reached it); No revokes nothing.
TEST_F(RequestStatus, ReturnOnAPendingRequestAsksItsRevocation)
{
    setRights("|1|2");
    frmFinal* w = open("2026000001");
    ListGrid* pending = w->mshflexProcessed[1];
    ASSERT_EQ(pending->TextMatrix(1, 1), "COMPLETE BLOOD COUNT");
    pending->setFocus();
    QTest::keyClick(pending, Qt::Key_Down);
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    QTest::keyClick(pending, Qt::Key_Return);
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_EQ(ShownBox(0).text, "Are you sure you want to revoke COMPLETE BLOOD COUNT?");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQ0000101' AND RecordStatus = 'R'"), 0);
    EXPECT_EQ(pending->TextMatrix(1, 1), "COMPLETE BLOOD COUNT");
}

TEST_F(RequestStatus, RevokingAPendingRequest)
{
    setRights("|1|2");
    frmFinal* w = open("2026000001");
    ASSERT_EQ(w->mshflexProcessed[1]->TextMatrix(1, 1), "COMPLETE BLOOD COUNT");
    w->mshflexProcessed[1]->setRow(1);
    UiScript::reset();
    queueRevocationAnswers();
    w->mshflexProcessed_DblClick(1);
    EXPECT_EQ(ShownBox(0).text, "Are you sure you want to revoke COMPLETE BLOOD COUNT?");
    EXPECT_EQ(ShownBox(0).title, "Confirmation");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQ0000101' AND RecordStatus = 'R' "
                    "AND RevokeReason = 'ORDERED TWICE'"), 1);
    EXPECT_TRUE(w->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty()); // the lists were reloaded
}

// A revocation whose commit's answer was lost and that the database kept is told by the request it
// revoked, at once, and the lists read again: it was told as an error, the request still listed
// pending, and the outcome came later in another window's save without saying what was kept.
TEST_F(RequestStatus, ARevocationWhoseAnswerWasLostIsToldKeptAndTheListsReadAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    setRights("|1|2");
    frmFinal* w = open("2026000001");
    ASSERT_EQ(w->mshflexProcessed[1]->TextMatrix(1, 1), "COMPLETE BLOOD COUNT");
    w->mshflexProcessed[1]->setRow(1);
    UiScript::reset();
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        queueRevocationAnswers();
        lost.runWhileCommitting([w] { w->mshflexProcessed_DblClick(1); });
    }
    EXPECT_TRUE(ShownBox(1).text.startsWith("Error While Canceling Request  The connection to the database server was lost"))
        << ShownBox(1).text.toStdString();
    EXPECT_EQ(UiScript::lastText(), "The last save was kept: request RQ0000101 revoked.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQ0000101' AND RecordStatus = 'R'"), 1);
    EXPECT_TRUE(w->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty()); // the lists were read again
}

TEST_F(Ordering, TransferredPatientSavesNothing)
{
    answerRemarks();
    tick(entry(w->lstListXray, "XR", "CXRPA"));
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET RoomID = (SELECT MIN(RoomID) FROM BUILD_FILE..tbCoRoom WHERE RoomID <> ?) "
                   "WHERE IDNum = ?", {w->txtRoom->text(), id});
    UiScript::reset();
    w->cmdSave_Click();
    EXPECT_TRUE(UiScript::lastText().startsWith("Patient is transfered to room "));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {id}), 0);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
}

TEST_F(Ordering, PickerTakesTheSpaceBarNotTheCursor)
{
    SectionPicker* ct = frmCTfile::instance();
    ct->show();
    ct->lstList->setFocus();
    ct->lstList->setCurrentRow(0);
    QTest::keyClick(ct->lstList, Qt::Key_Down);
    QTest::keyClick(ct->lstList, Qt::Key_Down);
    EXPECT_TRUE(OrdersGrid::IsEmpty(grid()));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    answerRemarks();
    QTest::keyClick(ct->lstList, Qt::Key_Space);
    ASSERT_EQ(orderRows(), 1);
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Dept), "CT");
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::List), "lstListCT");
    EXPECT_TRUE(PickList::IsTicked(ct->lstList->currentItem()));
    // Close unticks the section in "Other Departments" and hides the picker; its tick stays.
    QListWidgetItem* others = entry(w->lstListOthers, "CT", "");
    PickList::SetTicked(others, true);
    ct->txtDept->setText(others->text());
    QTest::mouseClick(ct->cmdExit, Qt::LeftButton);
    EXPECT_FALSE(PickList::IsTicked(others));
    EXPECT_FALSE(ct->isVisible());
    EXPECT_TRUE(PickList::IsTicked(ct->lstList->currentItem()));
    // Taking the order off the grid unticks the picker's entry.
    grid().setCurrentCell(1, 1);
    w->mshflexOrders_DblClick();
    EXPECT_FALSE(PickList::IsTicked(ct->lstList->currentItem()));
}

// From "Other Departments", as a user opens it: the picker is shown modally, hidden by its Close
// button and kept, so that the second opening shows its entries and the tick of the first.
TEST_F(Ordering, APickerOpenedAgainShowsItsEntriesAndTicks)
{
    QListWidgetItem* others = entry(w->lstListOthers, "CT", "");
    int entriesSeen = -1;
    bool tickSeen = false;
    UiScript::queueDialog(QStringLiteral("frmCTfile"), [](QDialog* d) {
        auto* ct = static_cast<SectionPicker*>(d);
        answerRemarks();
        tick(entry(ct->lstList, "CT", "CT01"));
        QTest::mouseClick(ct->cmdExit, Qt::LeftButton);
    });
    tick(others);
    ASSERT_EQ(orderRows(), 1);
    EXPECT_FALSE(PickList::IsTicked(others));
    UiScript::queueDialog(QStringLiteral("frmCTfile"), [&](QDialog* d) {
        auto* ct = static_cast<SectionPicker*>(d);
        entriesSeen = ct->lstList->count();
        tickSeen = PickList::IsTicked(PickList::Find(ct->lstList, "CT", "CT01"));
        QTest::keyClick(ct->lstList, Qt::Key_Escape); // Escape acts as Close
    });
    tick(entry(w->lstListOthers, "CT", ""));
    EXPECT_GT(entriesSeen, 0);
    EXPECT_TRUE(tickSeen);
    EXPECT_EQ(UiScript::dialogsRun().count(QStringLiteral("frmCTfile")), 2);
    ASSERT_TRUE(frmCTfile::isLoaded());
    EXPECT_FALSE(frmCTfile::existing()->isVisible());
    EXPECT_FALSE(PickList::IsTicked(entry(w->lstListOthers, "CT", "")));
    // closing it, as the workspace's unloading does, still unloads it
    frmCTfile::existing()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmCTfile::isLoaded());
}

// A save while the server is away says so once and stops there, the orders kept on screen; once
// the server is back the same save goes through.
TEST_F(OrderSave, ASaveWhileTheServerIsAwayStopsAtItsFirstNotice)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server that goes away";
    addTwo();
    UiScript::reset();
    {
        ServerAway away(conn());
        w->cmdSave_Click();
        EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty()) << "no validation asked";
    }
    EXPECT_EQ(orderRows(), 2);
    validate();
    w->cmdSave_Click();
    EXPECT_EQ(requests(), 2);
}

// Tab goes round the dialog as it reads, top to bottom: the examination type, the AM pick-up, the
// specimen's "...", the remarks, the reason, Enter, and round again (from the remarks it went to
// the examination type, and the reason came only after "..."). Tab moves on from the remarks and
// the reason as from every other box: no tab character is typed into them, and what is typed next
// goes into the box Tab went to.
TEST_F(Ordering, TabMovesOnFromTheRemarksAndTheReason)
{
    UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog* d) {
        auto* r = static_cast<frmRemarks*>(d);
        ASSERT_EQ(QApplication::focusWidget(), r->Command1); // where the dialog opens
        QTest::keyClick(r->Command1, Qt::Key_Tab);
        QWidget* top = QApplication::focusWidget();
        EXPECT_TRUE(top == r->Option1[0] || top == r->Option1[1]);
        QList<QWidget*> passed;
        ASSERT_TRUE(tabTo(r->Command1, &passed));
        passed.removeAll(r->Option1[0]);
        passed.removeAll(r->Option1[1]);
        EXPECT_EQ(passed, (QList<QWidget*>{r->chkAMPickUp, r->cmdSpecimen, r->txtRemarks, r->txtReason}));
        ASSERT_TRUE(tabTo(r->txtRemarks));
        QTest::keyClicks(r->txtRemarks, QStringLiteral("fasting"));
        QTest::keyClick(r->txtRemarks, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), r->txtReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("chest pain"));
        QTest::keyClick(r->txtReason, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), r->Command1);
        QTest::keyClick(r->Command1, Qt::Key_Return);
    });
    tick(entry(w->lstListLaboratory, "LB", "CHOL"));
    ASSERT_EQ(orderRows(), 1);
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::Remarks), QStringLiteral("FASTING"));
    EXPECT_EQ(grid().TextMatrix(1, OrderRow::ReasonOfProcedure), QStringLiteral("CHEST PAIN"));
}
