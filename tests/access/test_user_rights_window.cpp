// The user rights window: behind its access code, showing one user's rights at a time, and saving
// exactly what is ticked.
#include "support/ListItems.h"
#include "access/AccessTestSupport.h"

#include "access/UserRightsData.h"
#include "access/frmAccessCode.h"
#include "access/frmUserRights.h"
#include "hospital/DemoPeople.h"
#include "shared/UserRights.h"
#include "shared/modGlobals.h"
#include "support/TableOutOfReach.h"
#include "support/Workstations.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QToolButton>

using namespace AccessTest;

// Drives the user rights window as a person would: search for an employee, choose a grid row,
// change the ticks, then save behind a queued user validation. The results are read back from the
// database as "|"-separated right IDs. The fixture loads and shows the shared window for each of
// its tests, while the text rules for building and merging rights are also tested alone, without a
// window. A second fixture goes through the access code dialog instead and must start with the
// rights window not yet open.
class UserRightsWindow : public DbTest {
protected:
    // The shared instance of the window; the fixture only shows and hides it and does not delete
    // it.
    frmUserRights* w = nullptr;

    // The base fixture goes first because `Form_Load` reads the rights list from the database. If
    // loading fails, the fatal assertion keeps the test body from running on a half-loaded window.
    void SetUp() override
    {
        DbTest::SetUp();
        w = frmUserRights::instance();
        ASSERT_TRUE(w->Form_Load());
        w->show();
    }
    // Hides the shared window before the base fixture ends, so the next test does not find it
    // still open.
    void TearDown() override
    {
        w->hide();
        DbTest::TearDown();
    }
    // Clears the box first, because typed keys would otherwise be added to the previous search. An
    // empty text is a valid search and lists the whole station.
    void search(const QString& text)
    {
        w->txtEmployeeID->clear();
        QTest::keyClicks(w->txtEmployeeID, text);
        QTest::keyClick(w->txtEmployeeID, Qt::Key_Return);
    }
    // Searches for the user and chooses the grid row that holds the code.
    void choose(const QString& employee)
    {
        search(employee);
        for (int r = 0; r < w->grdUsers->rowCount(); ++r)
            if (w->grdUsers->item(r, 1) && w->grdUsers->item(r, 1)->text() == employee) {
                // Enter in the grid takes the current row, so the cell must be made current before
                // the key is sent.
                w->grdUsers->setCurrentCell(r, 1);
                QTest::keyClick(w->grdUsers, Qt::Key_Return);
                return;
            }
        // Records a failure without stopping the test, so the checks that follow may fail too; the
        // first message is the one to read.
        ADD_FAILURE() << "not found: " << employee.toStdString();
    }
    QStringList tickedIds() const { return w->tickedIds(); }
    // Finds the line by the ID kept in `Qt::UserRole`, not by its text or position. An ID that is
    // not in the list changes nothing and reports nothing.
    void tick(const QString& id, bool on)
    {
        for (int i = 0; i < w->lstRights->count(); ++i)
            if (w->lstRights->item(i)->data(Qt::UserRole).toString() == id)
                w->lstRights->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // Returns "<no row>" when the employee has no record, so that a test can tell this from a
    // record whose rights are empty.
    QString storedRights(const QString& employee)
    {
        Recordset rs = conn().query(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
                                    {employee});
        return rs.isEmpty() ? QStringLiteral("<no row>") : rs.text(QStringLiteral("EmployeeRights"));
    }
    // Builds the stored form of every listed right in list order, with a "|" before each ID,
    // including the first: IDs 1 and 3 would give "|1|3".
    QString allRights() const
    {
        QString text;
        for (const auto& item : DemoPeople::rightItems()) text += QLatin1Char('|') + item.first;
        return text;
    }
};

TEST_F(UserRightsWindow, OpensWithActiveItemsUntickedAndNothingToSave)
{
    // Adds an item with status 'I' after the fixture has already loaded the list, so the list is
    // loaded again below. The count must still equal the demo items, without this one.
    conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseUserSettings (ItemID, Description, Status) VALUES ('40', 'Retired', 'I')"));
    ASSERT_TRUE(w->Form_Load());
    EXPECT_EQ(w->lstRights->count(), DemoPeople::rightItems().size());
    EXPECT_TRUE(w->tickedIds().isEmpty());
    // No user has been chosen yet, so there is nobody the ticks or a save could belong to.
    EXPECT_FALSE(w->fraRights->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_EQ(w->lstRights->item(0)->text(), ItemAt(DemoPeople::rightItems(), 0).second);
}

TEST_F(UserRightsWindow, SearchListsTheStationsUsers)
{
    // Part of a surname is enough: "REY" finds REYES, whose code CL002 does not contain it.
    search(QStringLiteral("REY"));
    EXPECT_TRUE(w->fmeUsers->isVisible());
    ASSERT_EQ(w->grdUsers->rowCount(), 1);
    EXPECT_EQ(w->grdUsers->item(0, 1)->text(), QStringLiteral("CL002"));
    EXPECT_EQ(w->grdUsers->item(0, 2)->text(), QStringLiteral("REYES, JOSE LUNA"));
    EXPECT_EQ(w->grdUsers->horizontalHeaderItem(1)->text(), QStringLiteral("Employee Code"));
    // the captions show whole, in the header's own type
    const QFontMetrics header(w->grdUsers->horizontalHeader()->font());
    // Starts at 1 because column 0 carries no caption to measure here.
    for (int c = 1; c < 4; ++c)
        EXPECT_GT(w->grdUsers->columnWidth(c), header.horizontalAdvance(w->grdUsers->horizontalHeaderItem(c)->text()))
            << w->grdUsers->horizontalHeaderItem(c)->text().toStdString();

    search(QString());
    QStringList codes;
    for (int r = 0; r < w->grdUsers->rowCount(); ++r) codes << w->grdUsers->item(r, 1)->text();
    // Sorted so that the check depends on who is listed and not on the order of the grid.
    codes.sort();
    EXPECT_EQ(codes, QStringList({QStringLiteral("CL001"), QStringLiteral("CL002"), QStringLiteral("CL003"), QStringLiteral("CL004")}));

    search(QStringLiteral("XR"));   // radiology's people are not the cath lab's
    EXPECT_TRUE(w->fmeUsers->isVisible());
    // A search without a hit still shows the user frame, but disabled, so no row can be chosen
    // from it.
    EXPECT_FALSE(w->fmeUsers->isEnabled());
    EXPECT_FALSE(w->grdUsers->isEnabled());
}

TEST_F(UserRightsWindow, ChoosingAnotherUserShowsOnlyThatUsersRights)
{
    choose(QStringLiteral("CL001"));
    // CL001 holds every listed right, which makes it the best user to leave stray ticks behind for
    // the next choice.
    EXPECT_EQ(tickedIds().size(), DemoPeople::rightItems().size());
    EXPECT_FALSE(w->fmeUsers->isVisible());
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_EQ(w->txtEmployee->text(), QStringLiteral("DELA CRUZ, ANA MARQUEZ"));

    choose(QStringLiteral("CL004"));
    // Ticks are replaced, not added to: of all those set for CL001 only the three stored for CL004
    // remain.
    EXPECT_EQ(tickedIds(), QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10")}));
    choose(QStringLiteral("CL003"));   // no rights at all
    EXPECT_TRUE(tickedIds().isEmpty());
    EXPECT_FALSE(w->chkSelectAll->isChecked());
}

TEST_F(UserRightsWindow, SavesExactlyWhatIsTicked)
{
    // Choosing the user with every right first means that any tick carried over to CL004 would
    // show up in the saved text.
    choose(QStringLiteral("CL001"));
    choose(QStringLiteral("CL004"));
    // CL004 starts with |1|3|10. Taking away 3 and adding 22 and 9 gives |1|9|10|22, although 22
    // was ticked before 9.
    tick(QStringLiteral("3"), false);
    tick(QStringLiteral("22"), true);
    tick(QStringLiteral("9"), true);
    // Queued before the click, because the click itself opens the validation dialog and does not
    // return until the save is over.
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(storedRights(QStringLiteral("CL004")), QStringLiteral("|1|9|10|22"));   // in list order
    // The record names the person who validated the save, not the employee whose rights were
    // changed.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT UpdatedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = 'CL004'")).toString(),
              QStringLiteral("CL001"));
    EXPECT_EQ(storedRights(QStringLiteral("CL001")), allRights());   // the other user is untouched
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("User rights updated."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Message"));
    EXPECT_EQ(ShownBox(0).style, vbOKOnly | vbInformation);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(HasUserRight(conn(), QStringLiteral("22"), QStringLiteral("CL004")));
    EXPECT_FALSE(HasUserRight(conn(), QStringLiteral("3"), QStringLiteral("CL004")));
}

TEST_F(UserRightsWindow, NothingTickedStoresEmptyText)
{
    choose(QStringLiteral("CL003"));
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // CL003 had no record before, so an empty text here, and not "<no row>", shows that the save
    // created one.
    EXPECT_EQ(storedRights(QStringLiteral("CL003")), QString());

    // Aims near the left edge at half height, where the box itself is drawn; the middle of a wide
    // check box may lie outside the part that reacts to a click.
    QTest::mouseClick(w->chkSelectAll, Qt::LeftButton, {}, QPoint(6, w->chkSelectAll->height() / 2));
    EXPECT_EQ(tickedIds().size(), w->lstRights->count());
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(storedRights(QStringLiteral("CL003")), allRights());
    QTest::mouseClick(w->chkSelectAll, Qt::LeftButton, {}, QPoint(6, w->chkSelectAll->height() / 2));
    EXPECT_TRUE(tickedIds().isEmpty());
}

TEST_F(UserRightsWindow, RefusedValidationWritesNothing)
{
    choose(QStringLiteral("CL004"));
    tick(QStringLiteral("29"), true);
    queueValidation(QStringLiteral("CL004"), QStringLiteral("wrong"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(storedRights(QStringLiteral("CL004")), QStringLiteral("|1|3|10"));
    EXPECT_EQ(UiScript::texts(), QStringList({kUnauthorized}));

    UiScript::reset();
    // No validation is queued this time, so the dialog closes unanswered: nothing is written and,
    // unlike after a wrong code, nothing is said.
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);   // the validation closed by its frame
    EXPECT_EQ(storedRights(QStringLiteral("CL004")), QStringLiteral("|1|3|10"));
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(UserRightsWindow, OnlyASupervisorMaySaveRights)
{
    // Whoever validates the save must hold the supervisor right; the user being changed may be
    // the validating user.
    struct Case {
        const char* employee;
        QStringList grant;
        const char* validator;
        const char* code;
        // A null pointer means the rights are read from the database at run time instead of being
        // spelled out in the case.
        const char* before;   // the stored rights, kept on a refusal
    };
    const Case cases[] = {
        {"CL003", {"1", "10"}, "CL003", "CATH3", "<no row>"},   // granting oneself rights
        {"CL003", {"29"}, "CL003", "CATH3", "<no row>"},
        {"CL004", {"29"}, "CL002", "CATH2", "|1|3|10"},         // every right but the supervisor's
        {"CL002", {"29"}, "CL002", "CATH2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.employee) + " by " + c.validator);
        const QString employee = QString::fromLatin1(c.employee);
        // Must be read before the save is tried, or a wrongly stored change would be compared with
        // itself.
        const QString before = c.before ? QString::fromLatin1(c.before) : storedRights(employee);
        choose(employee);
        // The cases only add ticks, so whatever the user already held stays ticked as well.
        for (const QString& id : c.grant) tick(id, true);
        UiScript::reset();
        queueValidation(QString::fromLatin1(c.validator), QString::fromLatin1(c.code));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(ShownBox(0).text, QStringLiteral("Sorry, you don't have supervisory rights."));
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
        EXPECT_EQ(storedRights(employee), before);
        // Checks the live right as well as the text: each refused ID must be held only if it was
        // held before. "<no row>" gives no rights, since nothing before the first "|" counts.
        for (const QString& id : c.grant) EXPECT_EQ(HasUserRight(conn(), id, employee), RightsOfText(before).contains(id)) << id.toStdString();
        // the ticks stay for a supervisor to save
        EXPECT_TRUE(w->cmdSave->isEnabled());
        for (const QString& id : c.grant) EXPECT_TRUE(tickedIds().contains(id));
    }

    // the same ticks saved by the supervisor
    choose(QStringLiteral("CL003"));
    // Ticked afresh, because choosing other users in the loop replaced the ticks refused earlier
    // for CL003.
    tick(QStringLiteral("1"), true);
    tick(QStringLiteral("10"), true);
    UiScript::reset();
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(UiScript::texts(), QStringList({QStringLiteral("User rights updated.")}));
    EXPECT_EQ(storedRights(QStringLiteral("CL003")), QStringLiteral("|1|10"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT UpdatedBy FROM STATION..tbNurseUserRights WHERE EmployeeID = 'CL003'")).toString(),
              QStringLiteral("CL001"));
}

TEST_F(UserRightsWindow, RightsTheListDoesNotShowAreKeptAndBlanksDoNotHideARight)
{
    // Right 99 is not in the window's list, and the 3 has a blank before it. The window must carry
    // the first along unseen and still recognise the second.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|99| 3|10' WHERE EmployeeID = 'CL004'"));
    choose(QStringLiteral("CL004"));
    EXPECT_EQ(tickedIds(), QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10")}));
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // Saving without a change still rewrites the text: listed rights come first in list order
    // without blanks, then the unlisted 99.
    EXPECT_EQ(storedRights(QStringLiteral("CL004")), QStringLiteral("|1|3|10|99"));
    EXPECT_TRUE(HasUserRight(conn(), QStringLiteral("99"), QStringLiteral("CL004")));

    // unticking every listed right still keeps the one the window does not show
    QTest::mouseClick(w->chkSelectAll, Qt::LeftButton, {}, QPoint(6, w->chkSelectAll->height() / 2));
    // The first click ticks every right and this second one unticks them all, which leaves only
    // the unlisted right to be saved.
    QTest::mouseClick(w->chkSelectAll, Qt::LeftButton, {}, QPoint(6, w->chkSelectAll->height() / 2));
    ASSERT_TRUE(tickedIds().isEmpty());
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(storedRights(QStringLiteral("CL004")), QStringLiteral("|99"));
}

TEST_F(UserRightsWindow, EachLineCarriesItsItemIdAndShowsItsDescription)
{
    const auto items = DemoPeople::rightItems();
    // Fatal on purpose: with fewer lines than items the loop below would use a null list item.
    ASSERT_EQ(w->lstRights->count(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(w->lstRights->item(i)->data(Qt::UserRole).toString(), items[i].first);
        EXPECT_EQ(w->lstRights->item(i)->text(), items[i].second);
    }
}

TEST(UserRightsText, TickedInListOrderThenWhatTheListDoesNotShow)
{
    struct Case {
        QStringList ticked;
        const char* stored;
        const char* saved;
    };
    // Holds 1, 10 and 101 together, so a comparison by part of the text instead of by whole ID
    // would give a wrong result.
    const QStringList listed = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("101")};
    // Each saved text is the ticked IDs in list order, followed by the stored IDs missing from the
    // list. In the second case "|99|| 7 |99" has no listed ID, so 99 and 7 stay in stored order,
    // the blank entry goes, and the second 99 is dropped.
    const Case cases[] = {
        {{"1", "10"}, "|1|99| 3|10", "|1|10|99"},   // " 3" is the listed 3: unticked, so dropped
        {{}, "|99|| 7 |99", "|99|7"},                // blanks and repeats read once
        {{"101"}, "|1|101", "|101"},
        {{"3"}, "", "|3"},
        {{}, "5", ""},                               // nothing stands before the first "|"
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildRightsText(c.ticked, listed, QString::fromLatin1(c.stored)), QString::fromLatin1(c.saved)) << c.stored;
}

// The window's own changes since it loaded the rights are made to what is stored now: a right
// another workstation granted or took away meanwhile stays so, unless this window changed it too.
TEST(UserRightsText, TheWindowsChangesAreMadeToWhatIsStoredNow)
{
    struct Case {
        QStringList ticked;
        const char *loaded, *stored, *saved;
    };
    const QStringList listed = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("101")};
    // For a listed right, a tick that differs from `loaded` wins; otherwise `stored` decides. In
    // the fourth case 3 was loaded but is no longer ticked, so it goes; 10 was neither loaded nor
    // ticked, so the stored 10 stays; the unlisted 99 is added last.
    const Case cases[] = {
        {{"1", "10"}, "|1|3|10", "|1|3|10", "|1|10"},         // nothing changed meanwhile: the ticks
        {{"1", "3", "10"}, "|1|3", "|1|3|101", "|1|3|10|101"}, // 101 granted elsewhere, 10 here
        {{"1", "3"}, "|1|3|10", "|1|3", "|1|3"},               // 10 taken away elsewhere, untouched here
        {{"1"}, "|1|3", "|1|3|10|99", "|1|10|99"},             // 3 taken away here, 10 granted elsewhere, 99 unlisted
        {{"1", "101"}, "|1", "|1|101", "|1|101"},              // granted on both
        {{}, "|3", "", ""},                                    // taken away on both
    };
    // Converted to `std::string` so that the comparison with a C string goes by content and a
    // failure prints readable text.
    for (const Case& c : cases)
        EXPECT_EQ(MergeRightsText(c.ticked, listed, QString::fromLatin1(c.loaded), QString::fromLatin1(c.stored)).toStdString(), c.saved)
            << c.loaded << " " << c.stored;
}

// Two workstations save one user's rights at the same moment, each from what it loaded before
// either saved: the second waits for the first and both changes are kept, shown by the window.
TEST_F(UserRightsWindow, TwoWorkstationsSavingOneUsersRightsAtOnceKeepBothChanges)
{
    choose(QStringLiteral("CL004")); // |1|3|10
    tick(QStringLiteral("3"), false);
    tick(QStringLiteral("9"), true);
    QStringList listed;
    for (int i = 0; i < w->lstRights->count(); ++i) listed << w->lstRights->item(i)->data(Qt::UserRole).toString();
    // A second connection plays the other workstation. Its transaction stays open after its save,
    // so the window's save runs into a change that is not yet committed.
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    // This side grants 22 and leaves the rest alone, starting from the same |1|3|10 the window
    // loaded.
    SaveUserRights(*other, QStringLiteral("CL004"), {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("22")},
                   listed, QStringLiteral("|1|3|10"), QStringLiteral("CL002"));
    queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    // The click runs inside the callback because it has to wait for the other connection, whose
    // commit must come while the save is waiting.
    CommitOnceWaitedFor(*other, conn(), [&] { QTest::mouseClick(w->cmdSave, Qt::LeftButton); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("User rights updated."));
    // The first save leaves |1|3|10|22; the window's own changes, 3 away and 9 added, are then
    // made to that and give |1|9|10|22.
    EXPECT_EQ(storedRights(QStringLiteral("CL004")), QStringLiteral("|1|9|10|22"));
    // Right 22 was never ticked here, so it can only appear if the window shows the merged rights
    // after saving.
    EXPECT_EQ(tickedIds(), (QStringList{QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("22")}));
}

TEST_F(UserRightsWindow, ATypedIdIsNotSavedUntilChosen)
{
    choose(QStringLiteral("CL001"));
    // Selects the old code so that typing replaces it; the rights of CL001 are still those on
    // show.
    w->txtEmployeeID->selectAll();
    QTest::keyClicks(w->txtEmployeeID, QStringLiteral("CL'003"));
    EXPECT_EQ(w->txtEmployeeID->text(), QStringLiteral("CL003"));   // the apostrophe never got in
    // Editing the code disables saving at once. Otherwise the ticks of CL001 could be stored under
    // the newly typed CL003.
    EXPECT_FALSE(w->cmdSave->isEnabled());
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(storedRights(QStringLiteral("CL003")), QStringLiteral("<no row>"));
}

TEST_F(UserRightsWindow, DownArrowGoesIntoTheGridOnlyWhenItHoldsUsers)
{
    search(QStringLiteral("CL"));
    // Qt reports a focus widget only for the active window, so without this the check below could
    // fail for reasons outside the window.
    QApplication::setActiveWindow(w);
    w->txtEmployeeID->setFocus();
    QTest::keyClick(w->txtEmployeeID, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->grdUsers);

    // Nobody matches, so there is no user to move to and the focus must stay in the search box.
    search(QStringLiteral("NOBODY"));
    w->txtEmployeeID->setFocus();
    QTest::keyClick(w->txtEmployeeID, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->txtEmployeeID);
}

TEST_F(UserRightsWindow, RightsListErrorKeepsTheWindowClosed)
{
    w->hide();
    // Takes away the table the rights list is read from. `Form_Load` must then show the error
    // notice and return false, which is how its caller learns not to open the window.
    TableOutOfReach away(conn(), QStringLiteral("STATION..tbNurseUserSettings"));
    EXPECT_FALSE(w->Form_Load());
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(isErrorNotice(ShownBox(0)));
}

// Uses the plain database fixture, because here the rights window has to be opened by the access
// code dialog and not by `SetUp`.
class UserRightsAccessCode : public DbTest {};

TEST_F(UserRightsAccessCode, OnlyTheFixedCodeOpensTheWindow)
{
    bool openAfterWrongCode = false;
    UiScript::queueDialog(QStringLiteral("frmAccessCode"), [&](QDialog* d) {
        auto* dlg = static_cast<frmAccessCode*>(d);
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("QUILMORE"));
        QTest::keyClick(dlg->txtAccessCode, Qt::Key_Return);
        // Read inside the handler, straight after Enter: once `runModal` returns the dialog is
        // closed in any case, so a later check could not show that the wrong code left it open.
        openAfterWrongCode = dlg->isVisible();
        QTest::keyClick(dlg->txtAccessCode, Qt::Key_Escape);
    });
    runModal(frmAccessCode::instance());
    EXPECT_TRUE(openAfterWrongCode);
    // Only the code dialog ran, so the wrong code did not open the rights window even for a
    // moment.
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({QStringLiteral("frmAccessCode")}));
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_FALSE(frmAccessCode::instance()->isVisible());
}

TEST_F(UserRightsAccessCode, TheWholeWayToSavedRights)
{
    UiScript::queueDialog(QStringLiteral("frmAccessCode"), [](QDialog* d) {
        auto* dlg = static_cast<frmAccessCode*>(d);
        // Blanks at both ends, small letters and an apostrophe do not stop the code from being
        // accepted.
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral(" quil'mor "));
        QTest::keyClick(dlg->txtAccessCode, Qt::Key_Return);
    });
    // Queued before the first dialog runs, because the rights window opens from within that
    // dialog's `runModal` call.
    UiScript::queueDialog(QStringLiteral("frmUserRights"), [](QDialog* d) {
        auto* w = static_cast<frmUserRights*>(d);
        QTest::keyClicks(w->txtEmployeeID, QStringLiteral("LIM"));
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        QTest::keyClick(w->grdUsers, Qt::Key_Return);            // the first row: CL003
        w->lstRights->item(0)->setCheckState(Qt::Checked);       // right 1
        w->lstRights->item(2)->setCheckState(Qt::Checked);       // right 3
        queueValidation(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    });
    runModal(frmAccessCode::instance());
    // The order matters: the validation comes last, opened by the save inside the rights window.
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({QStringLiteral("frmAccessCode"), QStringLiteral("frmUserRights"),
                                                   QStringLiteral("frmTransaction_UserValidation")}));
    EXPECT_EQ(UiScript::texts(), QStringList({QStringLiteral("User rights updated.")}));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = 'CL003'")).toString(),
              QStringLiteral("|1|3"));
    EXPECT_FALSE(frmAccessCode::instance()->isVisible());
}
