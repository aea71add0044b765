// Checks made while an exam is added to an order list: profiles, specimens, the routine/STAT
// preset, the largest quantity and the form type.
#include "support/ListItems.h"
#include "support/LookupFixture.h"

#include "ordering/ExamOrdering.h"
#include "ordering/OrdersGrid.h"
#include "ordering/frmRemarks.h"
#include "ordering/PickList.h"
#include "platform/db/DbError.h"
#include "shared/orders/ExamOrderChecks.h"
#include "shared/modGlobals.h"
#include "shared/orders/ProfileGrid.h"
#include "shared/WindowOpener.h"
#include "workspace/frmFinal.h"
#include <QListWidget>
#include <QRadioButton>

// Exercises the checks made while an exam is added to an order list, against the catalogue the
// lookup fixture supplies. A fresh profile grid is set up before each test; LoadExamProfiles fills
// it from the database, and the checking, removing and clearing routines then work from that grid
// without a connection. Two helpers put orders on the workspace grid with their list entries
// ticked, and name the orders a request entry took off, so that its answer can be applied. The
// remaining tests ask the catalogue directly for specimens, stat presets, quantities and form
// types. Message boxes are recorded by UiScript, so the tests compare what was shown as well as
// what was returned.
class ExamChecks : public LookupTest {
protected:
    FlexGrid profiles;
    void SetUp() override
    {
        // This override replaces the base fixture's SetUp, so its preparation runs only because it
        // is called here.
        LookupTest::SetUp();
        SetUpProfileGrid(profiles);
    }
};

TEST_F(ExamChecks, LoadExamProfilesAppendsMembersWithoutClearing)
{
    // An exam without members returns false and leaves the grid as set up: two rows, the heading
    // and one blank row.
    EXPECT_FALSE(LoadExamProfiles(conn(), QStringLiteral("CBC"), profiles));
    EXPECT_EQ(profiles.Rows(), 2);
    EXPECT_EQ(profiles.TextMatrix(1, ProfileRow::ExamID), QString());

    // The first member goes into the blank row 1 instead of below it, so the four members occupy
    // rows 1 to 4. The padded code still finds the profile.
    EXPECT_TRUE(LoadExamProfiles(conn(), QStringLiteral(" LIPID "), profiles));
    EXPECT_EQ(column(profiles, ProfileRow::ExamID), QStringList({"CHOL", "TRIG", "HDL", "LDL"}));
    EXPECT_EQ(profiles.TextMatrix(1, ProfileRow::ExamName), QStringLiteral("TOTAL CHOLESTEROL"));
    EXPECT_EQ(profiles.TextMatrix(4, ProfileRow::ProfileID), QStringLiteral("LIPID"));
    EXPECT_EQ(profiles.TextMatrix(4, ProfileRow::ProfileName), QStringLiteral("LIPID PROFILE"));

    // Loading appends without looking at what is already there: 4 LIPID members, 3 of ELEC and
    // LIPID's 4 again make 11 rows.
    EXPECT_TRUE(LoadExamProfiles(conn(), QStringLiteral("ELEC"), profiles));
    EXPECT_TRUE(LoadExamProfiles(conn(), QStringLiteral("LIPID"), profiles));  // listed twice: no duplicate test
    EXPECT_EQ(column(profiles, ProfileRow::ExamID),
              QStringList({"CHOL", "TRIG", "HDL", "LDL", "NA", "K", "CL", "CHOL", "TRIG", "HDL", "LDL"}));
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// The warning follows the order list, not the profile: with HDL ordered ahead of CHOL it names
// HDL, although CHOL comes first in the profile. The orders here hold bare codes, so the exam and
// profile names in the text come from the profile grid.
TEST_F(ExamChecks, CheckOrderExamInProfileWarnsOnceForTheFirstOrderedMember)
{
    ASSERT_TRUE(LoadExamProfiles(conn(), QStringLiteral("LIPID"), profiles));
    // codeCol is the column of the order grid that holds the exam code. The order grids differ in
    // layout, so the caller has to pass it, and the cases cover columns 1 and 2.
    struct Case { int codeCol; QList<QStringList> orders; bool expected; QString text; };
    const QList<Case> cases = {
        {2, {{"", "", "CBC"}, {"", "", "HDL"}, {"", "", "CHOL"}}, true,
         "The Exam HDL CHOLESTEROL in the ORDER LIST is included in this Profile(LIPID PROFILE)"},
        {1, {{"", " TRIG "}, {"", "CHOL"}}, true,
         "The Exam TRIGLYCERIDES in the ORDER LIST is included in this Profile(LIPID PROFILE)"},
        {2, {{"", "", "CBC"}, {"", "", "PT"}}, false, ""},
        {2, {{"", "", ""}}, false, ""},   // the empty order list
        {1, {{"", "hdl "}}, true,         // by the key rule: blanks and letter case do not count
         "The Exam HDL CHOLESTEROL in the ORDER LIST is included in this Profile(LIPID PROFILE)"},
    };
    for (const Case& c : cases) {
        // Without the reset, a warning from an earlier case would still be counted, and
        // ShownBox(0) would be that one.
        UiScript::reset();
        FlexGrid orders;
        fillGrid(orders, 18, c.orders);
        EXPECT_EQ(CheckOrderExamInProfile(profiles, orders, c.codeCol), c.expected) << c.text.toStdString();
        if (c.expected) {
            ASSERT_EQ(UiScript::shown().size(), 1);
            EXPECT_EQ(ShownBox(0).text, c.text);
            EXPECT_EQ(ShownBox(0).title, QStringLiteral("Message"));
            EXPECT_EQ(ShownBox(0).style, vbExclamation | vbOKOnly);
        } else {
            EXPECT_TRUE(UiScript::shown().isEmpty());
        }
    }
}

// The workspace's laboratory list with these exams, those named ticked and on order as the list
// orders them (pick-list entries keyed by section and code).
QStringList orderFromLabList(frmFinal* ws, const QList<QStringList>& exams, const QStringList& ordered)
{
    PickList::SetUp(ws->lstListLaboratory);
    // The pairs are code then name, while LabEntry is given the name first and the code last.
    for (const QStringList& e : exams) PickList::Add(ws->lstListLaboratory, PickList::LabEntry(e[1], QStringLiteral("CHEM"), e[0]));
    for (const QString& code : ordered) {
        // Each ordered code must also be among the exams added above, because the item found is
        // used straight away.
        QListWidgetItem* item = PickList::Find(ws->lstListLaboratory, QStringLiteral("LB"), code);
        PickList::SetTicked(item, true);
        OrderLine o;
        o.dept = QStringLiteral("LB");
        o.code = code;
        o.description = PickList::EntryOf(item).description;
        // The order records where it came from: the list's name, the entry's text and its row at
        // the time of ordering.
        o.list = QStringLiteral("lstListLaboratory");
        o.string = item->text();
        o.index = QString::number(ws->lstListLaboratory->row(item));
        o.portableMachine = QStringLiteral("0");
        o.reasonOfProcedure = QStringLiteral("FOLLOW-UP");
        OrdersGrid::Place(*ws->mshflexOrders, o);
    }
    // The texts are read after ticking and ordering, so a caller can compare them with the list
    // after a removal and see a moved or renamed entry.
    QStringList texts;
    for (int i = 0; i < ws->lstListLaboratory->count(); ++i) texts << ws->lstListLaboratory->item(i)->text();
    return texts;
}

QStringList ticked(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (PickList::IsTicked(list->item(i))) out << PickList::EntryOf(list->item(i)).code;
    return out;
}

// The orders a profile of the request entry took off, as its answer names them.
WindowOpener::RequestEntryAnswer takenOff(const FlexGrid& orders, const QStringList& codes)
{
    WindowOpener::RequestEntryAnswer answer;
    // Whole order lines are copied from the grid, in grid order and not in the order of the codes.
    // A code that is not on order adds nothing, so this has to run before the orders leave the
    // grid.
    for (const OrderLine& o : OrdersGrid::Orders(orders))
        if (codes.contains(o.code)) answer.takenOff << o;
    return answer;
}

TEST_F(ExamChecks, OrdersTheRequestEntryTookOffLeaveTheWorkspaceGridAndUntickTheirEntries)
{
    frmFinal* ws = frmFinal::instance();
    const QStringList texts = orderFromLabList(
        ws, {{"CBC", "COMPLETE BLOOD COUNT"}, {"HDL", "HDL CHOLESTEROL"}, {"PT", "PROTIME"}, {"CHOL", "TOTAL CHOLESTEROL"}},
        {"CBC", "HDL", "CHOL"});
    // Both sides must change together: of CBC, HDL and CHOL only CBC stays in the grid, and only
    // CBC stays ticked. PT was never ordered and must not become ticked.
    ExamOrdering::instance().TakeRequestEntryAnswer(takenOff(*ws->mshflexOrders, {"HDL", "CHOL"}));
    EXPECT_EQ(column(*ws->mshflexOrders, OrderRow::Code), QStringList({"CBC"}));
    EXPECT_EQ(ticked(ws->lstListLaboratory), QStringList({"CBC"}));
    QStringList after;
    for (int i = 0; i < ws->lstListLaboratory->count(); ++i) after << ws->lstListLaboratory->item(i)->text();
    EXPECT_EQ(after, texts); // every entry stays where it was, with its text and its keys
    for (const char* code : {"CBC", "HDL", "PT", "CHOL"})
        EXPECT_NE(PickList::Find(ws->lstListLaboratory, QStringLiteral("LB"), QString::fromLatin1(code)), nullptr) << code;
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(ExamChecks, TakingOffTheOnlyWorkspaceOrderEmptiesItsRowAndUnticksItsEntry)
{
    frmFinal* ws = frmFinal::instance();
    orderFromLabList(ws, {{"TRIG", "TRIGLYCERIDES"}}, {"TRIG"});
    ExamOrdering::instance().TakeRequestEntryAnswer(takenOff(*ws->mshflexOrders, {"TRIG"}));
    // The grid keeps its heading and one data row even with no orders left, so the last order is
    // blanked instead of its row being removed.
    ASSERT_EQ(ws->mshflexOrders->Rows(), 2);
    // nothing of the removed order is left for the next one placed in the row
    for (int c = 1; c < OrderRow::ColumnCount; ++c) EXPECT_EQ(ws->mshflexOrders->TextMatrix(1, c), QString()) << c;
    EXPECT_EQ(ticked(ws->lstListLaboratory), QStringList());
    // Taking an order off unticks the entry but leaves it in the list, ready to be ordered again.
    EXPECT_EQ(ws->lstListLaboratory->count(), 1);
}

TEST_F(ExamChecks, RemoveOrdersInProfilesOnTheRequestGridLeavesThePickListAlone)
{
    ASSERT_TRUE(LoadExamProfiles(conn(), QStringLiteral("ELEC"), profiles));
    FlexGrid entry;
    fillGrid(entry, 14, {{"", "NA", "SODIUM", "1", "", "", "", "", "", "", "", "7"},
                         {"", "CBC"},
                         {"", " K "}});
    // The last argument is the code column of the request grid. NA and the padded K are members of
    // ELEC and go; CBC is not and moves up to row 1.
    RemoveOrdersInProfiles(profiles, entry, 1);
    EXPECT_EQ(column(entry, 1), QStringList({"CBC"}));
    // Working on the request grid must not bring the workspace window into being as a side effect.
    EXPECT_FALSE(frmFinal::isLoaded());

    // Here the only order is a member, so its row is emptied and kept. Columns 1 to 13 are
    // cleared, the last two included, while column 0 keeps its content.
    fillGrid(entry, 14, {{"x", "CL", "CHLORIDE", "1", "280", "LB", "N", "", "", "", "", "", "s12", "s13"}});
    RemoveOrdersInProfiles(profiles, entry, 1);
    EXPECT_EQ(entry.Rows(), 2);
    for (int c = 1; c < 14; ++c) EXPECT_EQ(entry.TextMatrix(1, c), QString()) << c;
    EXPECT_EQ(entry.TextMatrix(1, 0), QStringLiteral("x"));
}

TEST_F(ExamChecks, CheckExamInProfileComparesTheCodeByTheKeyRule)
{
    struct Case { const char* code; bool expected; };
    // Checked before any profile is loaded: the grid's blank row has an empty exam code, and an
    // empty code asked for must not match it.
    const Case emptyGrid[] = {{"", false}, {"HDL", false}};
    for (const Case& c : emptyGrid) EXPECT_FALSE(CheckExamInProfile(QString::fromLatin1(c.code), profiles)) << c.code;
    ASSERT_TRUE(LoadExamProfiles(conn(), QStringLiteral("LIPID"), profiles));
    // LIPID is the profile's own code and not one of its members, so it does not match. Blank
    // codes do not match a loaded grid either.
    const Case cases[] = {{"HDL", true}, {"HDL ", true}, {" hdl", true}, {"CBC", false}, {"LIPID", false}, {"", false}, {"  ", false}};
    for (const Case& c : cases) {
        UiScript::reset();
        EXPECT_EQ(CheckExamInProfile(QString::fromLatin1(c.code), profiles), c.expected) << c.code;
        EXPECT_EQ(UiScript::shown().size(), c.expected ? 1 : 0) << c.code;
    }
    UiScript::reset();
    CheckExamInProfile(QStringLiteral("LDL"), profiles);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("This Exam LDL CHOLESTEROL is included in this Profile(LIPID PROFILE)"));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Message"));
    EXPECT_EQ(ShownBox(0).style, vbExclamation | vbOKOnly);
}

TEST_F(ExamChecks, ClearProfileExamsRemovesOneProfileAndKeepsABlankRow)
{
    ASSERT_TRUE(LoadExamProfiles(conn(), QStringLiteral("LIPID"), profiles));
    ASSERT_TRUE(LoadExamProfiles(conn(), QStringLiteral("ELEC"), profiles));
    // No CBC rows are in the grid, so nothing goes: the heading, 4 LIPID and 3 ELEC rows still
    // make 8.
    ClearProfileExams(QStringLiteral("CBC"), profiles);
    EXPECT_EQ(profiles.Rows(), 8);
    ClearProfileExams(QStringLiteral(" LIPID"), profiles);
    EXPECT_EQ(column(profiles, ProfileRow::ExamID), QStringList({"NA", "K", "CL"}));
    // Clearing the last profile leaves the heading and one blank row, the same state the grid had
    // after SetUpProfileGrid.
    ClearProfileExams(QStringLiteral("ELEC"), profiles);
    ASSERT_EQ(profiles.Rows(), 2);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(profiles.TextMatrix(1, c), QString());
    EXPECT_EQ(profiles.TextMatrix(0, 1), QStringLiteral("ExamID"));
    // a profile added to the blank grid fills row 1 again
    ASSERT_TRUE(LoadExamProfiles(conn(), QStringLiteral("COAG"), profiles));
    EXPECT_EQ(column(profiles, ProfileRow::ExamID), QStringList({"PT", "APTT", "PLT"}));
}

// These three let the DbError through and show nothing, so a caller must handle it. The quantity
// and form type lookups differ: they show a notice themselves and return a default.
TEST_F(ExamChecks, ProfileRoutinesLeaveFailuresToTheCaller)
{
    loseConnection();
    EXPECT_THROW(LoadExamProfiles(conn(), QStringLiteral("LIPID"), profiles), DbError);
    EXPECT_THROW(GetSingleSpecimen(conn(), QStringLiteral("CBC")), DbError);
    EXPECT_THROW(SetStatOptions(conn(), QStringLiteral("CBC"), frmRemarks::instance()->Option1), DbError);
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(ExamChecks, GetSingleSpecimenByNumberOfSpecimens)
{
    struct Case { const char* exam; const char* description; const char* code; bool several; };
    // One specimen is returned with its description and code. Several leave both empty and set the
    // flag, so the flag must be looked at before the code is used. With none to give, the answer
    // is the description None with code 0, and an unknown exam gets the same.
    const Case cases[] = {
        {"CBC", "WHOLE BLOOD (EDTA)", "BLD", false},
        {" PT ", "CITRATED PLASMA", "PLS", false},
        {"CREA", "", "", true},
        {"CHOL", "None", "0", false},
        {"NOSUCH", "None", "0", false},
    };
    for (const Case& c : cases) {
        const ExamSpecimen s = GetSingleSpecimen(conn(), QString::fromLatin1(c.exam));
        EXPECT_EQ(s.description, QString::fromLatin1(c.description)) << c.exam;
        EXPECT_EQ(s.code, QString::fromLatin1(c.code)) << c.exam;
        EXPECT_EQ(s.several, c.several) << c.exam;
    }
}

TEST(StatOptions, ByRuleDayAndServerTime)
{
    // The day and time are passed in, so the rule can be tested without depending on the clock.
    const QDate wednesday(2026, 12, 9), saturday(2026, 12, 12), sunday(2026, 12, 13);
    struct Case { const char* stat; QDate day; QTime time; int chosen; bool routine, statOn; };
    // Index 0 is routine and 1 is STAT. Y and N fix the choice and disable the other button
    // whatever the hour. Any other value here, the small y included, leaves both enabled and
    // presets by time: 17:00:00 is still routine, 17:00:01 is STAT. Saturday at 9:00 presets STAT,
    // while Sunday at 9:00 is routine like a weekday.
    const Case cases[] = {
        {"Y", wednesday, QTime(9, 0), 1, false, true},
        {"Y", saturday, QTime(20, 0), 1, false, true},
        {"N", saturday, QTime(20, 0), 0, true, false},
        {"", wednesday, QTime(9, 0), 0, true, true},
        {"", wednesday, QTime(17, 0, 0), 0, true, true},
        {"", wednesday, QTime(17, 0, 1), 1, true, true},
        {"y", wednesday, QTime(9, 0), 0, true, true},
        {"X", saturday, QTime(9, 0), 1, true, true},
        {"", sunday, QTime(9, 0), 0, true, true},
        {"", sunday, QTime(23, 59, 59), 1, true, true},
    };
    for (const Case& c : cases) {
        const StatOptions o = StatOptionsFor(QString::fromLatin1(c.stat), QDateTime(c.day, c.time));
        const std::string what = std::string(c.stat) + " " + QDateTime(c.day, c.time).toString().toStdString();
        EXPECT_EQ(o.chosen, c.chosen) << what;
        EXPECT_EQ(o.routineEnabled, c.routine) << what;
        EXPECT_EQ(o.statEnabled, c.statOn) << what;
    }
}

TEST_F(ExamChecks, SetStatOptionsPresetsTheDialogFromTheCatalogue)
{
    frmRemarks* dlg = frmRemarks::instance();
    SetStatOptions(conn(), QStringLiteral("TROPI"), dlg->Option1);
    EXPECT_TRUE(dlg->Option1[1]->isChecked());
    EXPECT_FALSE(dlg->Option1[0]->isEnabled());
    EXPECT_TRUE(dlg->Option1[1]->isEnabled());

    // The dialog is the same one TROPI was just applied to, so the preset must enable the routine
    // button again as well as disable STAT. Setting only the disabled side would leave both
    // closed.
    SetStatOptions(conn(), QStringLiteral("LIPID"), dlg->Option1);
    EXPECT_TRUE(dlg->Option1[0]->isChecked());
    EXPECT_TRUE(dlg->Option1[0]->isEnabled());
    EXPECT_FALSE(dlg->Option1[1]->isEnabled());

    // the code spelled otherwise is the same exam
    SetStatOptions(conn(), QStringLiteral("tropi "), dlg->Option1);
    EXPECT_TRUE(dlg->Option1[1]->isChecked());
    EXPECT_FALSE(dlg->Option1[0]->isEnabled());

    // an open rule follows the server's clock
    const StatOptions expected = StatOptionsFor(QString(), conn().serverDateTime());
    SetStatOptions(conn(), QStringLiteral("CBC"), dlg->Option1);
    EXPECT_TRUE(dlg->Option1[expected.chosen]->isChecked());
    EXPECT_TRUE(dlg->Option1[0]->isEnabled());
    EXPECT_TRUE(dlg->Option1[1]->isEnabled());
}

TEST_F(ExamChecks, MaximumQuantityOnlyForOpenQuantityProcedures)
{
    // Each function looks in its own department's catalogue: FLUORO allows 4 as an X-ray exam but
    // gives 1 when asked of ultrasound, and ABG gives 5 for the laboratory and 1 for X-ray. One is
    // also the answer for an unknown code, and no notice is shown for it.
    struct Case { double (*fn)(Connection&, const QString&); const char* code; double expected; };
    const Case cases[] = {
        {GetLabExamMaxQty, "ABG", 5}, {GetLabExamMaxQty, " ABG ", 5}, {GetLabExamMaxQty, "BLDCS", 3},
        {GetLabExamMaxQty, "ACT", 1}, {GetLabExamMaxQty, "CBC", 1}, {GetLabExamMaxQty, "NOSUCH", 1},
        {GetXrayExamMaxQty, "FLUORO", 4}, {GetXrayExamMaxQty, "CXRPA", 1}, {GetXrayExamMaxQty, "ABG", 1},
        {GetUltraExamMaxQty, "VASCMAP", 2}, {GetUltraExamMaxQty, "ECHO2D", 1}, {GetUltraExamMaxQty, "FLUORO", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(conn(), QString::fromLatin1(c.code)), c.expected) << c.code;
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

// Catalogue rows another program keyed in small letters and padded are the exam's: the request
// entry is told their maximum quantity.
TEST_F(ExamChecks, MaximumQuantityOfAnExamTheCatalogueKeepsRespelled)
{
    // The stored key itself is respelled here, so trimming and changing the case of the argument
    // alone would not find the row. The quantities must be the same 2 and 4 as before the change.
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoUltraExam SET UltraExamID = 'vascmap  ' WHERE (UltraExamID) = 'VASCMAP'"));
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoXrayExam SET XrayExamID = ' fluoro' WHERE (XrayExamID) = 'FLUORO'"));
    struct Case { double (*fn)(Connection&, const QString&); const char* code; double expected; };
    const Case cases[] = {{GetUltraExamMaxQty, "VASCMAP", 2}, {GetXrayExamMaxQty, "FLUORO", 4}};
    for (const Case& c : cases) EXPECT_EQ(c.fn(conn(), QString::fromLatin1(c.code)), c.expected) << c.code;
}

TEST_F(ExamChecks, MaximumQuantityFailuresShowTheNoticeAndGiveOne)
{
    // ABG normally gives 5. With its quantity missing, the lookup fails on the null, shows one
    // notice and falls back to 1, so ordering a single exam stays possible.
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoLabExam SET MaxQty = NULL WHERE LabExamID = 'ABG'"));
    EXPECT_EQ(GetLabExamMaxQty(conn(), QStringLiteral("ABG")), 1);
    expectOneErrorNotice();
    EXPECT_TRUE(UiScript::lastText().startsWith(QStringLiteral("Invalid use of Null")));

    // Cleared so that the notice for the lost connection is counted by itself.
    UiScript::reset();
    loseConnection();
    // FLUORO gives 4 while the connection holds, so the 1 here comes from the failure path and not
    // from the catalogue.
    EXPECT_EQ(GetXrayExamMaxQty(conn(), QStringLiteral("FLUORO")), 1);
    expectOneErrorNotice();
}

TEST_F(ExamChecks, ExamFormType)
{
    struct Case { const char* item; const char* expected; };
    // CL105 gives an empty type without a notice, so an empty result is not an error in itself.
    const Case cases[] = {{"CL102", "B"}, {"CL103", "C"}, {"CL101", "A"}, {" cl102", "B"}, {"CL105", ""}};
    for (const Case& c : cases) EXPECT_EQ(GetExamFormType(conn(), QString::fromLatin1(c.item)), QString::fromLatin1(c.expected)) << c.item;
    EXPECT_TRUE(UiScript::shown().isEmpty());
    loseConnection();
    // CL102 gave B above. After the connection is lost it gives the same empty text as CL105, and
    // only the notice tells the two situations apart.
    EXPECT_EQ(GetExamFormType(conn(), QStringLiteral("CL102")), QString());
    expectOneErrorNotice();
}
