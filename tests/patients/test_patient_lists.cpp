// The two patient list windows: loading, colours, legend, counter, search boxes and keys.
#include "support/CaseListRead.h"
#include "support/OneRowRule.h"
#include "support/ServerLink.h"
#include "support/TypeKeys.h"
#include "patients/GridDriver.h"
#include "support/PatientsFixture.h"
#include "support/TableOutOfReach.h"
#include "platform/text/Key.h"
#include "platform/text/KeyRows.h"
#include "platform/ui/ListGrid.h"
#include "support/EventCounter.h"

#include "shared/MainWindowLinks.h"
#include "shared/WindowOpener.h"
#include "shared/modGlobalsRoutines.h"
#include "patients/PatientListCommon.h"
#include "patients/PatientListData.h"
#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScrollBar>
#include <utility>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QThread>

#include <functional>

using namespace GridDriver;

class PatientLists : public PatientsTest {
protected:
    frmCathPatients* openCaseList()
    {
        frmCathPatients* w = frmCathPatients::instance();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
        w->Command1_Click(); // loaded again now that the grid is visible
        // on PostgreSQL the first page may come a turn after the click
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->MSHFlexList->Rows() > 2 || !w->isLoading(); }, 30000));
        return w;
    }
    frmSearch* openGeneralList()
    {
        setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));
        frmSearch* w = frmSearch::instance();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
        w->Command1_Click();
        return w;
    }
};

TEST_F(PatientLists, CaseListColoursRowsByBillingAndCashBasis)
{
    frmCathPatients* w = openCaseList();
    ListGrid* g = w->MSHFlexList;
    ASSERT_GT(g->Rows(), 4);
    EXPECT_TRUE(g->isEnabled());
    struct Case {
        const char* idNum;
        qint64 fore;
    };
    const Case cases[] = {{"2026900001", vbWindowText}, {"2026900002", 0xFF0000}, {"2026900003", 0xEE},
                          {"900101B", 0xEE},            {"900102B", vbWindowText}};
    for (const Case& c : cases) {
        const int r = rowOf(g, QString::fromLatin1(c.idNum));
        ASSERT_GT(r, 0) << c.idNum;
        for (int j = 1; j <= 8; ++j) {
            EXPECT_EQ(g->CellForeColor(r, j), c.fore) << c.idNum << " column " << j;
            EXPECT_EQ(g->CellBackColor(r, j), (r % 2) ? 0xFFFFFF : 0xEEDCBF) << c.idNum << " column " << j;
        }
    }
    // a billed row never stays a cash-basis row
    EXPECT_EQ(g->TextMatrix(rowOf(g, QStringLiteral("2026900002")), 7), QStringLiteral("0"));
}

TEST_F(PatientLists, GeneralListUsesItsOwnColours)
{
    frmSearch* w = openGeneralList();
    ListGrid* g = w->MSHFlexList;
    const int cash = rowOf(g, QStringLiteral("2026900003"));
    const int billed = rowOf(g, QStringLiteral("2026900002"));
    ASSERT_GT(cash, 0);
    ASSERT_GT(billed, 0);
    EXPECT_EQ(g->CellForeColor(cash, 3), 0xFF);
    EXPECT_EQ(g->CellForeColor(billed, 3), 0xFF0000);
    for (int r = 1; r < g->Rows(); ++r) EXPECT_EQ(g->CellBackColor(r, 1), (r % 2) ? 0xFFFFFF : 0xFEE2C5);
    EXPECT_EQ(g->ColWidth(2), 960);
    EXPECT_EQ(Selection.SelectedPatientType, QStringLiteral("I"));
}

TEST_F(PatientLists, EnteringARowShowsLegendAndCounter)
{
    frmCathPatients* w = openCaseList();
    ListGrid* g = w->MSHFlexList;
    const int rows = g->Rows() - 1;
    clickRow(g, 3);
    EXPECT_EQ(w->lblRecNum->text(), QStringLiteral("3  out of  %1").arg(rows));
    EXPECT_EQ(Selection.SelectedGridRow, 3);
    EXPECT_EQ(Selection.SelectedListRow, 3);
    EXPECT_EQ(Selection.SelectedHospNum, g->TextMatrix(3, 1));

    UiScript::reset();
    clickRow(g, rowOf(g, QStringLiteral("2026900003")));
    EXPECT_TRUE(w->lblLegend[1]->isVisibleTo(w));
    EXPECT_EQ(w->lblLegend[1]->text(), QStringLiteral("CASH BASIS: CATHLAB"));
    EXPECT_EQ(g->ForeColorSel(), 0xEE);

    clickRow(g, rowOf(g, QStringLiteral("2026900002")));
    EXPECT_EQ(w->lblLegend[1]->text(), QString());
    EXPECT_EQ(g->ForeColorSel(), 0xFF0000);
}

// A search that finds nobody after a cash-basis row was chosen shows neither that row's counter nor
// its cash-basis text (the text of a patient no longer listed stayed under the legend), in the case
// list and in the general list alike.
TEST_F(PatientLists, ASearchThatFindsNobodyShowsNoRowsCashBasis)
{
    const std::function<PatientListWindow*()> lists[] = {[this] { return openCaseList(); }, [this] { return openGeneralList(); }};
    for (const auto& open : lists) {
        PatientListWindow* w = open();
        SCOPED_TRACE(w->metaObject()->className());
        if (auto* cases = qobject_cast<frmCathPatients*>(w)) ASSERT_TRUE(ReadWhole(cases));
        ListGrid* g = w->MSHFlexList;
        const int cash = rowOf(g, QStringLiteral("2026900003"));
        ASSERT_GT(cash, 0);
        clickRow(g, cash);
        ASSERT_NE(w->lblLegend[1]->text(), QString());
        ASSERT_NE(w->lblRecNum->text(), QString());
        const FirstPageInTheClick inTheClick;
        w->txtSearch[0]->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w->txtSearch[0], QStringLiteral("NOBODYHERE"));
        QTest::keyClick(w->txtSearch[0], Qt::Key_Return);
        if (auto* cases = qobject_cast<frmCathPatients*>(w)) ASSERT_TRUE(ReadWhole(cases));
        EXPECT_FALSE(PatientListCommon::ListIsFilled(g));
        EXPECT_EQ(w->lblLegend[1]->text(), QString());
        EXPECT_EQ(w->lblRecNum->text(), QString());
        w->close();
    }
}

// The action labels under the legend stay where they are whether the row entered shows the
// cash-basis text or not, in both lists.
TEST_F(PatientLists, TheActionLabelsStayPutWhenTheCashBasisTextShowsOrHides)
{
    struct Case { const char* list; std::function<PatientListWindow*()> open; std::function<QList<QLabel*>(PatientListWindow*)> labels; };
    const Case cases[] = {
        {"case list", [this] { return openCaseList(); },
         [](PatientListWindow* w) {
             auto* c = static_cast<frmCathPatients*>(w);
             return QList<QLabel*>{c->lblRegister, c->lblEdit, c->lblRevoke, c->lblAdmit, c->lblDischarge};
         }},
        {"general list", [this] { return openGeneralList(); },
         [](PatientListWindow* w) {
             auto* s = static_cast<frmSearch*>(w);
             return QList<QLabel*>{s->lblProcedures[0], s->lblProcedures[1], s->lblProcedures[2]};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        PatientListWindow* w = c.open();
        ListGrid* g = w->MSHFlexList;
        const auto places = [&] {
            QApplication::processEvents();
            QList<QPoint> at;
            for (QLabel* label : c.labels(w)) at << label->mapTo(w, QPoint());
            at << w->lblRecNum->mapTo(w, QPoint());
            return at;
        };
        const int cashBasis = rowOf(g, QStringLiteral("2026900003")), billed = rowOf(g, QStringLiteral("2026900002"));
        ASSERT_GT(cashBasis, 0);
        ASSERT_GT(billed, 0);
        clickRow(g, billed);
        ASSERT_EQ(w->lblLegend[1]->text(), QString());
        const QList<QPoint> without = places();
        // entering rows with a cash-basis text and without lays nothing of the panel out again and
        // shows no widget (a widget shown under the pointer asks the display server where it is)
        EventCounter layouts(QEvent::LayoutRequest), shown(QEvent::Show);
        w->Picture1->installEventFilter(&layouts);
        w->lblLegend[1]->installEventFilter(&shown);
        clickRow(g, cashBasis);
        ASSERT_TRUE(w->lblLegend[1]->isVisibleTo(w));
        ASSERT_NE(w->lblLegend[1]->text(), QString());
        EXPECT_EQ(places(), without);
        clickRow(g, billed);
        EXPECT_EQ(places(), without);
        clickRow(g, cashBasis);
        EXPECT_EQ(layouts.count, 0);
        EXPECT_EQ(shown.count, 0);
        w->close();
    }
}

// A cash-basis text longer than two lines shows whole: the labels below it make room for it, and
// come back when a row with a shorter text or none is entered.
TEST_F(PatientLists, ALongCashBasisTextShowsWhole)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0, OkeyXray = 0, OkeyUltra = 0, OkeyCT = 0, "
                                  "OkeyHS = 0, OkeyPH = 0, OkeyCS = 0 WHERE IDNum = '2026900003'"));
    frmSearch* w = openGeneralList();
    ListGrid* g = w->MSHFlexList;
    QLabel* legend = w->lblLegend[1];
    QLabel* below = w->lblProcedures[0];
    const int cashBasis = rowOf(g, QStringLiteral("2026900003")), billed = rowOf(g, QStringLiteral("2026900002"));
    ASSERT_GT(cashBasis, 0);
    ASSERT_GT(billed, 0);
    clickRow(g, billed);
    QApplication::processEvents();
    const QPoint shortPlace = below->mapTo(w, QPoint());
    clickRow(g, cashBasis);
    QApplication::processEvents();
    EXPECT_EQ(legend->text(), QStringLiteral("CASH BASIS: CATHLAB, LABORATORY, X-RAY, ULTRASOUND, CT-SCAN, HEART STATION, "
                                             "PHARMACY, CENTRAL SUPPLY"));
    ASSERT_GT(legend->heightForWidth(legend->width()), 2 * legend->fontMetrics().lineSpacing()); // more than two lines
    EXPECT_GE(legend->height(), legend->heightForWidth(legend->width()));
    EXPECT_LE(legend->mapTo(w, QPoint(0, legend->height())).y(), below->mapTo(w, QPoint()).y());
    clickRow(g, billed);
    QApplication::processEvents();
    EXPECT_EQ(below->mapTo(w, QPoint()), shortPlace);
    w->close();
}

TEST_F(PatientLists, ALoadSelectsRowOneOfAVisibleList)
{
    frmCathPatients* w = openCaseList();
    EXPECT_EQ(Selection.SelectedListRow, 1);
    EXPECT_EQ(Selection.SelectedHospNum, w->MSHFlexList->TextMatrix(1, 1));
    EXPECT_EQ(Selection.SelectedIDNum, w->MSHFlexList->TextMatrix(1, 2));
    EXPECT_EQ(w->lblRecNum->text(), QStringLiteral("1  out of  %1").arg(w->MSHFlexList->Rows() - 1));
}

// The arrows choose the row after a search (as a click does), in both lists: the row a search
// makes current stands where the arrows can move from, also in a list searched before its grid
// ever had the focus.
TEST_F(PatientLists, TheArrowsChooseTheRowAfterASearch)
{
    const FirstPageInTheClick inTheClick; // the rows the search's Enter shows
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("0"));
    for (PatientListWindow* w : std::initializer_list<PatientListWindow*>{frmCathPatients::instance(), frmSearch::instance()}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_TRUE(tabTo(w->txtSearch[0])) << QApplication::focusWidget()->metaObject()->className();
        QTest::keyClick(w->txtSearch[0], Qt::Key_Return); // the search: the list takes the focus on row 1
        ListGrid* g = w->MSHFlexList;
        ASSERT_EQ(QApplication::focusWidget(), g);
        ASSERT_GT(g->Rows(), 3);
        ASSERT_EQ(g->Row(), 1);
        QTest::keyClick(g, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Down);
        EXPECT_EQ(g->Row(), 3);
        EXPECT_EQ(Selection.SelectedIDNum, g->TextMatrix(3, 2));
        QTest::keyClick(g, Qt::Key_Up);
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(Selection.SelectedIDNum, g->TextMatrix(2, 2));
        w->close();
    }
}

// A long case list is shown from its first page at once and read to its end a page a turn of the
// event loop, the window painting and taking keys meanwhile: the rows come in the list's order,
// coloured as the first ones, the row the user moved to stays, the counter counts what was read,
// and a search started meanwhile drops the pages of the one before.
namespace {
void DropOneAdviceRuleElsewhere(Engine engine)
{
    TestDatabase::openAnother()->execute(engine == Engine::SQLite ? QStringLiteral("DROP TRIGGER tr_tbCashCMAdvise_OneAdvice")
                                                                  : QStringLiteral("DROP TRIGGER tr_tbCashCMAdvise_OneAdvice ON billing.tbcashcmadvise"));
}
QString OneAdviceRules(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name = 'tr_tbCashCMAdvise_OneAdvice'")
                                    : QStringLiteral("SELECT COUNT(*) FROM pg_trigger WHERE tgname = 'tr_tbcashcmadvise_oneadvice'");
}
const QStringList kOneAdviceRuleMadeAgain{
    "While you were signed in, another program dropped or changed the database's rule that keeps one credit memo advice per paid "
    "line. It was made again now, and what is saved from here on meets it again.\n\nIf this happens again, tell your IT department."};
} // namespace

// Another program drops a rule of the database while the case list is open: its Refresh checks the
// rules as the workspace's reload does, makes the rule again and says so in the same box (before, it
// read the list again and said nothing, the rule left gone).
TEST_F(PatientLists, TheCaseListsRefreshMakesAgainARuleAnotherProgramDropped)
{
    frmCathPatients* w = openCaseList();
    w->Command2->click(); // the rules as this workstation found them
    ASSERT_TRUE(ReadWhole(w));
    DropOneAdviceRuleElsewhere(conn().engine());
    UiScript::reset();
    w->Command2->click();
    // PostgreSQL answers the rules' question with the first page: taken on the turn it is in
    ASSERT_TRUE(ReadWhole(w));
    EXPECT_EQ(UiScript::texts(), kOneAdviceRuleMadeAgain);
    EXPECT_EQ(UiScript::shown().value(0).title, QStringLiteral("Warning"));
    EXPECT_EQ(count(OneAdviceRules(conn().engine())), 1);
    EXPECT_GT(w->MSHFlexList->Rows(), 1); // and the list read again
}

// The server ended the session while the list stood idle (a restart): a Refresh or a search sends
// its reads ahead on the session made again, whose statements are not yet prepared (preparing one
// inside the pipeline threw, and the program ended), and reads the list.
TEST_F(PatientLists, TheCaseListReadsAgainAfterTheServerEndedItsSession)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's session";
    frmCathPatients* w = openCaseList();
    ASSERT_TRUE(ReadWhole(w));
    const int cases = w->MSHFlexList->Rows() - 1;
    const std::function<void()> roads[] = {[w] { w->Command2->click(); },
                                           [w] { QTest::keyClick(w->txtSearch[0], Qt::Key_Return); }};
    for (const auto& road : roads) {
        ServerLink::endSession(conn());
        UiScript::reset();
        road();
        ASSERT_TRUE(ReadWhole(w));
        EXPECT_EQ(w->MSHFlexList->Rows() - 1, cases) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    }
}

// Another program holds one of the cases' tables, with the session as it was or made again (the
// server ended it while the list stood idle): a Refresh or a search, by name or by either number,
// sends its first page (or a search's few rows) ahead, its statement prepared in the same trip where
// the session has not yet prepared it, and the window goes on painting while the server holds it.
// (Prepared on its own in the click, a page taking values waited out the lock wait there, the old
// rows painted, then said so; a search by number read its rows on the spot, on any session.)
TEST_F(PatientLists, AFirstPageLeavesTheWindowPaintingWhileATableIsHeld)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's session";
    frmCathPatients* w = openCaseList();
    ASSERT_TRUE(ReadWhole(w));
    const int cases = w->MSHFlexList->Rows() - 1;
    // the first case's last name, hospital number and admission number
    const auto firstCase = [w](const char* column) {
        for (int c = 0; c < w->MSHFlexList->Cols(); ++c)
            if (w->MSHFlexList->TextMatrix(0, c).trimmed() == QLatin1String(column)) return w->MSHFlexList->TextMatrix(1, c).trimmed();
        return QString();
    };
    const QString name = firstCase("Patient Name").section(QLatin1Char(','), 0, 0);
    const QString hospNum = firstCase("Hospital #"), idNum = firstCase("ADM. Num.");
    ASSERT_FALSE(name.isEmpty() || hospNum.isEmpty() || idNum.isEmpty());
    const auto search = [w](int box, const QString& text) {
        return [w, box, text] {
            w->txtSearch[box]->setText(text);
            QTest::keyClick(w->txtSearch[box], Qt::Key_Return);
        };
    };
    const struct Road {
        const char* what;
        std::function<void()> go;
    } roads[] = {{"Refresh", [w] {
                      for (QLineEdit* box : w->txtSearch) box->clear(); // the whole list again
                      w->Command2->click();
                  }},
                 {"a search by name", search(0, name)},
                 {"a search by hospital number", search(1, hospNum)},
                 {"a search by admission number", search(2, idNum)}};
    for (const bool remade : {false, true})
        for (const Road& road : roads)
            for (const char* table : {"CLINICAL_AREA..TBCLPATIENT", "PATIENT_DATA..tbPatient", "PATIENT_DATA..tbMaster"}) {
                SCOPED_TRACE(std::string(road.what) + ", " + table + (remade ? ", the session made again" : ""));
                if (remade) ServerLink::endSession(conn());
                auto holder = TestDatabase::openAnother();
                holder->beginTrans();
                holder->execute(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(QLatin1String(table)));
                UiScript::reset();
                QElapsedTimer click;
                click.start();
                road.go();
                EXPECT_LT(click.elapsed(), 2000); // the lock wait is 10 s
                EXPECT_TRUE(w->isLoading());
                holder->rollbackTrans();
                ASSERT_TRUE(ReadWhole(w));
                EXPECT_GT(w->MSHFlexList->Rows() - 1, 0);
                if (&road == &roads[0]) EXPECT_EQ(w->MSHFlexList->Rows() - 1, cases);
                EXPECT_TRUE(UiScript::texts().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
            }
}

// A search made while the one before it still waits for a table another program holds: the one
// before is let go at once (cancelled at the server), and the new one's rows come once the table is
// let go. (Only read and let go, it kept the new search's click waiting out the lock wait.)
TEST_F(PatientLists, ASearchLetsGoTheOneBeforeItThatWaitsForAHeldTable)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's wait";
    frmCathPatients* w = openCaseList();
    ASSERT_TRUE(ReadWhole(w));
    auto holder = TestDatabase::openAnother();
    holder->beginTrans();
    holder->execute(QStringLiteral("LOCK TABLE PATIENT_DATA..tbPatient IN ACCESS EXCLUSIVE MODE"));
    UiScript::reset();
    w->txtSearch[1]->setText(QStringLiteral("900003"));
    QTest::keyClick(w->txtSearch[1], Qt::Key_Return);
    ASSERT_TRUE(w->isLoading());
    QElapsedTimer click;
    click.start();
    w->txtSearch[1]->clear(); // as typing into the name box empties it
    w->txtSearch[0]->setText(QStringLiteral("SANTOS"));
    QTest::keyClick(w->txtSearch[0], Qt::Key_Return);
    EXPECT_LT(click.elapsed(), 2000); // the lock wait is 10 s
    holder->rollbackTrans();
    ASSERT_TRUE(ReadWhole(w));
    ASSERT_GT(w->MSHFlexList->Rows() - 1, 0);
    for (int r = 1; r < w->MSHFlexList->Rows(); ++r) EXPECT_TRUE(w->MSHFlexList->TextMatrix(r, 3).startsWith(QStringLiteral("SANTOS"))) << r;
    EXPECT_TRUE(UiScript::texts().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
}

// The Refresh's first page, which takes no value but its size, is planned once at the server: its
// size sent as a value had the server plan it afresh at every Refresh, as it chooses at a hospital's
// scale (2 ms of the first rows' wait at a million admissions); the session here is told to choose so.
TEST_F(PatientLists, TheRefreshsFirstPageIsPlannedOnceAtTheServer)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "a server's plans";
    conn().execute(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
    const FirstPageInTheClick inTheClick; // each Refresh's first page read on the window's session
    frmCathPatients* w = openCaseList();
    ASSERT_TRUE(ReadWhole(w));
    for (int refresh = 0; refresh < 8; ++refresh) {
        w->Command2->click();
        ASSERT_TRUE(ReadWhole(w));
    }
    const Recordset plans = conn().query(QStringLiteral("SELECT statement, generic_plans, custom_plans FROM pg_prepared_statements "
                                                        "WHERE statement ILIKE '%CROSS JOIN%' AND statement NOT LIKE '%$2%'"));
    qint64 runs = 0; // a first page at every Refresh (its size follows the window's height)
    for (int r = 0; r < plans.recordCount(); ++r) {
        runs += DbValue::toLong(plans.valueAt(r, 1)) + DbValue::toLong(plans.valueAt(r, 2));
        EXPECT_EQ(DbValue::toLong(plans.valueAt(r, 2)), 0) << DbValue::text(plans.valueAt(r, 0)).right(120).toStdString();
    }
    EXPECT_GE(runs, 8);
}

// A search started before the Refresh's rules answer came in (its click waited for no answer) takes
// that answer before the Refresh's pages are let go: the rule is made again and told once.
TEST_F(PatientLists, ASearchRightAfterTheRefreshStillMakesAgainTheDroppedRuleOnce)
{
    frmCathPatients* w = openCaseList();
    ASSERT_TRUE(ReadWhole(w));
    DropOneAdviceRuleElsewhere(conn().engine());
    UiScript::reset();
    {
        const FirstPageAfterTheClick afterTheClick;
        w->Command2->click();
    }
    QTest::keyClick(w->txtSearch[0], Qt::Key_Return);
    ASSERT_TRUE(ReadWhole(w));
    EXPECT_EQ(UiScript::texts(), kOneAdviceRuleMadeAgain);
    EXPECT_EQ(count(OneAdviceRules(conn().engine())), 1);
    EXPECT_GT(w->MSHFlexList->Rows(), 1);
}

// Another program's second row of a case's stay (its number padded, stored before the one-row rule):
// the case list shows the case once, marked as held by two rows, not once per stay row.
TEST_F(PatientLists, ACaseWhoseStayTwoRowsHoldIsListedOnceAndMarked)
{
    const QString id = DbValue::text(conn().scalar(QStringLiteral("SELECT IDNum FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X' "
                                                                  "AND IDNum NOT LIKE '%B' ORDER BY CathLabNum LIMIT 1")));
    ASSERT_FALSE(id.isEmpty());
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (?, 'T9003', GETDATE())"),
                   {id + QStringLiteral(" ")});
    frmCathPatients* w = openCaseList();
    EXPECT_TRUE(ReadWhole(w));
    QStringList names;
    for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
        if (Key(w->MSHFlexList->TextMatrix(r, 2)) == Key(id)) names << w->MSHFlexList->TextMatrix(r, 3);
    ASSERT_EQ(names.size(), 1) << names.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(names.first().endsWith(QStringLiteral(" (2 rows)"))) << names.first().toStdString();
}

// The same, the case found by its hospital or by its admission number typed in the window: listed
// once, marked (a search by a number listed it once per stay row, unmarked).
TEST_F(PatientLists, ACaseWhoseStayTwoRowsHoldIsListedOnceWhenFoundByItsNumbers)
{
    const Recordset found = conn().query(QStringLiteral("SELECT IDNum, HospNum FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X' "
                                                        "AND IDNum NOT LIKE '%B' ORDER BY CathLabNum LIMIT 1"));
    ASSERT_EQ(found.recordCount(), 1);
    const QString id = DbValue::text(found.valueAt(0, 0)), hospNum = DbValue::text(found.valueAt(0, 1));
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (?, 'T9003', GETDATE())"),
                   {id + QStringLiteral(" ")});
    frmCathPatients* w = openCaseList();
    for (int box : {1, 2}) { // the hospital number's box, the admission number's
        SCOPED_TRACE("search box " + std::to_string(box));
        for (QLineEdit* text : w->txtSearch) text->clear();
        w->txtSearch[box]->setText(box == 1 ? hospNum : id);
        w->Command1_Click();
        EXPECT_TRUE(ReadWhole(w));
        QStringList names;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (Key(w->MSHFlexList->TextMatrix(r, 2)) == Key(id)) names << w->MSHFlexList->TextMatrix(r, 3);
        ASSERT_EQ(names.size(), 1) << names.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(names.first().endsWith(TwinMark(2))) << names.first().toStdString();
    }
}

// The same, the list read a few rows a page: whichever page's end falls between the case's two rows,
// the case is listed once and marked (its second row was lost, the case shown unmarked), and every
// other case once.
TEST_F(PatientLists, ACaseWhoseStayTwoRowsHoldIsListedOnceWhereverThePagesEnd)
{
    // a case down the list, where pages of two rows end on either of its rows
    const Recordset whole = PatientListData::CathLabCases(conn(), QString(), QString(), QString());
    QString id;
    for (int r = 4; r < whole.recordCount() && id.isEmpty(); ++r)
        if (!DbValue::text(whole.valueAt(r, 1)).endsWith(QLatin1Char('B'))) id = DbValue::text(whole.valueAt(r, 1));
    ASSERT_FALSE(id.isEmpty());
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (?, 'T9003', GETDATE())"),
                   {id + QStringLiteral(" ")});
    const FewRowsAPage pages;
    for (int firstRows : {3, 4}) {
        SCOPED_TRACE("first page of " + std::to_string(firstRows));
        frmCathPatients::firstRows = firstRows;
        frmCathPatients* w = openCaseList();
        EXPECT_TRUE(ReadWhole(w));
        ASSERT_FALSE(w->isLoading());
        EXPECT_EQ(w->MSHFlexList->Rows() - 1, count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'")));
        QStringList names;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (Key(w->MSHFlexList->TextMatrix(r, 2)) == Key(id)) names << w->MSHFlexList->TextMatrix(r, 3);
        ASSERT_EQ(names.size(), 1) << names.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(names.first().endsWith(TwinMark(2))) << names.first().toStdString();
    }
}

// The same case's line shows no date taken from one of the two stay rows as if it were the case's:
// a date both rows give is shown as it is, one they give differently shows both, marked; the name
// is marked either way.
TEST_F(PatientLists, ACaseWhoseStayTwoRowsHoldShowsADateOnlyWhereBothRowsAgree)
{
    const QString id = ActiveCaseWithoutItsStayRule(conn());
    ASSERT_FALSE(id.isEmpty());
    const struct {
        QDateTime twinAdmitted;
        QString shown;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 2), QTime(9, 15)), QStringLiteral("03/02/2026 09:15:00 AM")},
        {QDateTime(QDate(2020, 1, 15), QTime(8, 0)), QStringLiteral("01/15/2020 08:00:00 AM / 03/02/2026 09:15:00 AM") + TwinMark(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // the twin of the case before, by its patient (a padded number is the stay's own where the engine pads)
        conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient WHERE HospNum = 'T9003'"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (?, 'T9003', ?)"),
                       {id + QStringLiteral(" "), c.twinAdmitted});
        frmCathPatients* w = openCaseList();
        EXPECT_TRUE(ReadWhole(w));
        QStringList lines;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (Key(w->MSHFlexList->TextMatrix(r, 2)) == Key(id))
                lines << w->MSHFlexList->TextMatrix(r, 3) + QStringLiteral(" | ") + w->MSHFlexList->TextMatrix(r, 4);
        ASSERT_EQ(lines.size(), 1) << lines.join(QStringLiteral(" || ")).toStdString();
        const QStringList cells = lines.first().split(QStringLiteral(" | "));
        EXPECT_TRUE(cells[0].endsWith(TwinMark(2))) << cells[0].toStdString();
        EXPECT_EQ(cells[1], c.shown);
    }
}

TEST_F(PatientLists, ALongCaseListIsShownAtOnceAndReadAPageATurn)
{
    const FewRowsAPage pages;
    const FirstPageInTheClick inTheClick;
    // a case whose patient has no master row: read last, shown where the engine sorts an absent name
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLPATIENT (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, "
                                  "UserID) VALUES ('CL-PG-01', 'PG0000001', '990001', ?, 'X', 'CL001')"),
                   {QDateTime(QDate(2026, 11, 2), QTime(9, 0))});
    const Recordset whole = PatientListData::CathLabCases(conn(), QString(), QString(), QString());
    ASSERT_GT(whole.recordCount(), 8);
    frmCathPatients* w = openCaseList();
    ListGrid* g = w->MSHFlexList;
    ASSERT_TRUE(w->isLoading());
    ASSERT_GE(g->Rows() - 1, 3);
    ASSERT_LT(g->Rows() - 1, whole.recordCount());
    ASSERT_EQ(QApplication::focusWidget(), g);
    ASSERT_EQ(g->Row(), 1);
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(g->Row(), 2);
    const QString chosen = g->TextMatrix(2, 2);
    int turns = 0, painted = 0;
    EventCounter paints;
    g->viewport()->installEventFilter(&paints);
    QElapsedTimer spent; // the loop turns without waiting, as a busy desktop's does (a turn may find no page yet)
    spent.start();
    for (; w->isLoading() && spent.elapsed() < 30000; ++turns) {
        const int before = g->Rows();
        QCoreApplication::processEvents();
        EXPECT_LE(g->Rows() - before, 2) << "one page a turn";
        painted = paints.count;
    }
    EXPECT_FALSE(w->isLoading());
    EXPECT_GE(turns, (whole.recordCount() - 3) / 2);
    EXPECT_GT(painted, 0);
    g->viewport()->removeEventFilter(&paints);
    ASSERT_EQ(g->Rows() - 1, whole.recordCount());
    for (int r = 0; r < whole.recordCount(); ++r)
        for (int c = 0; c < 6; ++c) ASSERT_EQ(g->TextMatrix(r + 1, c + 1), DbValue::text(whole.valueAt(r, c))) << r << "," << c; // 7: the billed rows' rule
    EXPECT_EQ(g->TextMatrix(g->Row(), 2), chosen);
    EXPECT_EQ(Selection.SelectedIDNum, chosen);
    EXPECT_EQ(w->lblRecNum->text(), QStringLiteral("%1  out of  %2").arg(g->Row()).arg(whole.recordCount()));
    EXPECT_EQ(g->TextMatrix(conn().engine() == Engine::PostgreSQL ? g->Rows() - 1 : 1, 2), QStringLiteral("PG0000001"));
    const int last = g->Rows() - 1;
    EXPECT_EQ(g->CellBackColor(last, 1), (last % 2) ? 0xFFFFFF : 0xEEDCBF);

    w->Command1_Click();
    ASSERT_TRUE(w->isLoading());
    w->txtSearch[1]->setText(QStringLiteral("900002"));
    w->Command1_Click();
    EXPECT_FALSE(w->isLoading());
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("2026900002"));
}

// The pages after the first are read while the window paints (SQLite: on a connection of their
// own): a save made meanwhile waits for no page, even in a file without a write-ahead log (another
// program's), and the pages read after it show what it saved.
TEST_F(PatientLists, ACaseSavedWhileTheListIsReadWaitsForNoPageAndIsListed)
{
    if (conn().engine() == Engine::SQLite) conn().execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    const FewRowsAPage pages;
    const FirstPageInTheClick inTheClick;
    frmCathPatients* w = openCaseList();
    ListGrid* g = w->MSHFlexList;
    ASSERT_TRUE(w->isLoading());
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(); // pages read meanwhile
    ASSERT_TRUE(w->isLoading());
    const int lockWait = conn().lockWait();
    const auto restore = qScopeGuard([&] { conn().setLockWait(lockWait); });
    conn().setLockWait(500); // a page that kept the file would fail the save
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('990777', 'ZZLAST', 'ANA')"));
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLPATIENT (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, "
                                  "UserID) VALUES ('CL-ZZ-01', 'ZZ0000001', '990777', ?, 'X', 'CL001')"),
                   {QDateTime(QDate(2026, 11, 2), QTime(9, 0))});
    ASSERT_TRUE(ReadWhole(w));
    EXPECT_EQ(g->Rows() - 1, count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'")));
    bool listed = false;
    for (int r = 1; r < g->Rows(); ++r) listed = listed || g->TextMatrix(r, 2) == QStringLiteral("ZZ0000001");
    EXPECT_TRUE(listed);
}

namespace {
// The rows the list held at each painting of its viewport.
struct RowsAtPaint : QObject {
    ListGrid* grid;
    QList<int> rows;
    explicit RowsAtPaint(ListGrid* g) : grid(g) { g->viewport()->installEventFilter(this); }
    ~RowsAtPaint() override { grid->viewport()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) rows << grid->Rows() - 1;
        return false;
    }
};
} // namespace

// A Refresh's first rows are painted before the next page is read: the turn that paints them reads
// nothing more (it read the next page first, and the first rows waited behind it for the screen).
TEST_F(PatientLists, ARefreshPaintsItsFirstRowsBeforeReadingOn)
{
    const FewRowsAPage pages;
    const FirstPageInTheClick inTheClick;
    frmCathPatients* w = openCaseList();
    ListGrid* g = w->MSHFlexList;
    EXPECT_TRUE(ReadWhole(w));
    const RowsAtPaint painted(g);
    w->Command2->click();
    const int first = g->Rows() - 1;
    ASSERT_TRUE(w->isLoading());
    EXPECT_TRUE(ReadWhole(w));
    EXPECT_FALSE(w->isLoading());
    ASSERT_FALSE(painted.rows.isEmpty());
    EXPECT_EQ(painted.rows.first(), first);
    EXPECT_EQ(g->Rows() - 1, count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'")));
}

// A Refresh paints the list once: set up and filled with drawing
// off (drawn between, the emptied grid's scroll bar came and went, and the list was painted twice).
TEST_F(PatientLists, ARefreshPaintsTheListOnce)
{
    // fewer cases than the least page (one read of the named cases whatever the reads before it
    // took), more than the window shows (the filled grid has a scroll bar the emptied one has not)
    conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLPATIENT SET RecordStatus = 'D' WHERE CathLabNum IN (SELECT CathLabNum "
                                  "FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X' ORDER BY CathLabNum LIMIT 7)"));
    ASSERT_LT(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'")), 19);
    const FirstPageInTheClick inTheClick;
    frmCathPatients* w = openCaseList();
    w->resize(w->width(), 240);
    const auto settle = [] {
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    };
    EXPECT_TRUE(ReadWhole(w));
    settle();
    ASSERT_FALSE(w->isLoading());
    EventCounter paints;
    w->MSHFlexList->viewport()->installEventFilter(&paints);
    w->Command2->click();
    EXPECT_TRUE(ReadWhole(w)); // the parts after the named cases bring none
    settle();
    w->MSHFlexList->viewport()->removeEventFilter(&paints);
    ASSERT_TRUE(w->MSHFlexList->verticalScrollBar()->isVisible());
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(w->MSHFlexList->Rows() - 1, count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'")));
}

// A Refresh reads no more rows before the window paints than the list shows at once: the rest comes
// after (a hospital's first page of 200 kept the first rows from the screen as long again as the
// demo's whole list took).
TEST_F(PatientLists, ARefreshReadsTheScreensRowsBeforeItPaints)
{
    const int active = count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'"));
    const FirstPageInTheClick inTheClick;
    frmCathPatients* w = openCaseList();
    w->resize(w->width(), 240);
    ListGrid* g = w->MSHFlexList;
    EXPECT_TRUE(ReadWhole(w));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    const int shown = g->viewport()->height() / g->verticalHeader()->defaultSectionSize();
    ASSERT_GT(active, qMax(shown, 20)); // more than the least page and the screen
    const RowsAtPaint painted(g);
    w->Command2->click();
    const int first = g->Rows() - 1;
    EXPECT_GE(first, shown);
    EXPECT_LT(first, active);
    EXPECT_TRUE(w->isLoading());
    EXPECT_TRUE(ReadWhole(w));
    ASSERT_FALSE(painted.rows.isEmpty());
    EXPECT_EQ(painted.rows.first(), first);
    EXPECT_EQ(g->Rows() - 1, active);
}

// A read made on the spot waits for the server's whole work; one sent ahead (PostgreSQL) only for its
// rows' transfer, the server having read it while the window painted. A page the window reads on the
// spot is sized by what its reads on the spot took: after the slow ones of a reading and the quick
// ones sent ahead after them, a Refresh's page read on the spot asks for fewer rows than a page holds
// (it asked for them all, the quick reads sent ahead taken for its own cost). SQLite reads every page
// on the spot.
TEST_F(PatientLists, APageReadOnTheSpotIsSizedByWhatTheReadsOnTheSpotTook)
{
    const int first = frmCathPatients::firstRows, later = frmCathPatients::pageRows;
    frmCathPatients::firstRows = frmCathPatients::pageRows = 100;
    // patients with a first name alone on file: PostgreSQL reads them after the part of those with a
    // last name, which finds none, so that the reads after it in the same turn are made on the spot
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET LastName = NULL, MiddleName = NULL, FirstName = COALESCE(FirstName, 'ANA')"));
    for (int i = 0; i < 600; ++i) {
        const QString hospNum = QStringLiteral("97%1").arg(i, 4, 10, QLatin1Char('0'));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, FirstName) VALUES (?, ?)"),
                       {hospNum, QStringLiteral("PAGE%1").arg(i, 4, 10, QLatin1Char('0'))});
        conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLPATIENT (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, "
                                      "UserID) VALUES (?, ?, ?, ?, 'X', 'CL001')"),
                       {QStringLiteral("CL-97-%1").arg(i), QStringLiteral("PG97%1").arg(i, 4, 10, QLatin1Char('0')), hospNum,
                        QDateTime(QDate(2026, 11, 2), QTime(9, 0))});
    }
    const auto restore = qScopeGuard([&] {
        frmCathPatients::firstRows = first, frmCathPatients::pageRows = later;
        conn().setStatementGuard({});
        conn().setStatementObserver({});
    });
    frmCathPatients* w = openCaseList(); // the window's statements made ready, its reads quick
    const auto readWhole = [w] {
        QElapsedTimer waited;
        waited.start();
        while (w->isLoading() && waited.elapsed() < 60000) QCoreApplication::processEvents();
        ASSERT_FALSE(w->isLoading());
    };
    readWhole();
    // the server slow from here on: every read of the cases takes 30 ms more before it goes out
    conn().setStatementGuard([](const QString& sql) {
        if (sql.contains(QStringLiteral("TBCLPATIENT"), Qt::CaseInsensitive)) QThread::msleep(30);
    });
    w->Command2->click();
    readWhole();
    QList<int> onTheSpot; // the rows each page read on the spot asked for (one more than it takes)
    conn().setStatementObserver([&](const QString& sql, const QVariantList& params) {
        // a part's first page has its count written in, a later one sends it as its last value
        static const QRegularExpression limit(QStringLiteral("LIMIT (\\d+|\\?)$"));
        if (conn().observingAhead() || !sql.contains(QStringLiteral("CROSS JOIN"), Qt::CaseInsensitive)) return;
        const QRegularExpressionMatch m = limit.match(sql);
        ASSERT_TRUE(m.hasMatch()) << sql.right(80).toStdString();
        onTheSpot << (m.captured(1) == QLatin1String("?") ? params.last().toInt() : m.captured(1).toInt());
    });
    w->Command2->click();
    readWhole();
    ASSERT_FALSE(onTheSpot.isEmpty());
    // a read on the spot took 30 ms at least for at most 100 rows: the next asks for 40 or fewer
    for (int asked : onTheSpot) EXPECT_LE(asked, 41);
    EXPECT_EQ(w->MSHFlexList->Rows() - 1, count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'")));
}

// A page that cannot be read leaves no list that would pass for the whole: the rows read are
// emptied with the selection, the failure is told once, and no page is read after it.
TEST_F(PatientLists, APageThatFailsEmptiesTheListAndSaysSo)
{
    const FewRowsAPage pages;
    frmCathPatients* w = openCaseList();
    ASSERT_TRUE(w->isLoading());
    UiScript::reset();
    conn().execute(QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 RENAME COLUMN OkeyCL TO OkeyCLGone"));
    // the page read ahead before the change is shown; the next fails
    QElapsedTimer waited;
    waited.start();
    while (w->isLoading() && waited.elapsed() < 10000) QCoreApplication::processEvents();
    conn().execute(QStringLiteral("ALTER TABLE PATIENT_DATA..tbPatient2 RENAME COLUMN OkeyCLGone TO OkeyCL"));
    EXPECT_FALSE(w->isLoading());
    ASSERT_EQ(UiScript::texts().size(), 1);
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QString());
    EXPECT_FALSE(w->MSHFlexList->isEnabled());
    EXPECT_EQ(Selection.SelectedIDNum, QString());
    EXPECT_EQ(w->lblRecNum->text(), QString());
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(UiScript::texts().size(), 1);
}

TEST_F(PatientLists, EmptyResultLeavesHeaderAndBlankRow)
{
    frmCathPatients* c = openCaseList();
    c->txtSearch[1]->setText(QStringLiteral("NOSUCH"));
    c->Command1_Click();
    EXPECT_EQ(c->MSHFlexList->Rows(), 2);
    EXPECT_FALSE(c->MSHFlexList->isEnabled());
    EXPECT_EQ(c->lblRecNum->text(), QString());
    EXPECT_EQ(Selection.SelectedHospNum, QString());
    EXPECT_EQ(Selection.SelectedIDNum, QString());
    EXPECT_EQ(Selection.SelectedListRow, 1);
    EXPECT_EQ(c->MSHFlexList->TextMatrix(0, 1), QStringLiteral("Hospital #"));

    frmSearch* s = openGeneralList();
    s->txtSearch[2]->setText(QStringLiteral("NOSUCH"));
    s->Command1_Click();
    EXPECT_EQ(s->MSHFlexList->Rows(), 2);
    EXPECT_TRUE(s->MSHFlexList->isEnabled());
}

// A search that could not be read says so where the count stands, over an empty list that is off:
// the case list and the general list were left empty with no word, as if nobody were found.
TEST_F(PatientLists, ASearchNotReadSaysSo)
{
    frmCathPatients* c = openCaseList();
    frmSearch* s = openGeneralList();
    TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbPatient"));
    const struct {
        const char* name;
        std::function<void()> search;
        ListGrid* list;
        QLabel* count;
    } cases[] = {{"case list", [c] { c->Command1_Click(); }, c->MSHFlexList, c->lblRecNum},
                 {"general list", [s] { s->Command1_Click(); }, s->MSHFlexList, s->lblRecNum}};
    for (const auto& l : cases) {
        SCOPED_TRACE(l.name);
        UiScript::reset();
        l.search();
        EXPECT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(l.list->Rows(), 2);
        EXPECT_FALSE(l.list->isEnabled());
        EXPECT_EQ(l.count->text(), QStringLiteral("The list could not be read"));
    }
}

TEST_F(PatientLists, SearchBoxesEmptyEachOtherAndFilterKeys)
{
    frmCathPatients* w = openCaseList();
    w->txtSearch[0]->setFocus();
    QTest::keyClicks(w->txtSearch[0], QStringLiteral("ab3e'l"));
    typeKeys(w->txtSearch[0], QStringLiteral("\u00F1"));
    EXPECT_EQ(w->txtSearch[0]->text(), QStringLiteral("ABEL\u00D1"));
    EXPECT_TRUE(w->Command1->isEnabled());
    w->txtSearch[1]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->txtSearch[0]->text(), QString());
    EXPECT_FALSE(w->Command1->isEnabled());
    QTest::keyClicks(w->txtSearch[1], QStringLiteral("9o'1"));
    EXPECT_EQ(w->txtSearch[1]->text(), QStringLiteral("9o1")); // taken as typed, the apostrophe excepted
    w->txtSearch[1]->clear();
    QTest::keyClicks(w->txtSearch[1], QStringLiteral("900003"));
    QTest::keyClick(w->txtSearch[1], Qt::Key_Return);
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QStringLiteral("2026900003"));
    EXPECT_EQ(w->txtSearch[1]->text(), QStringLiteral("900003"));

    // Enter in an empty box: the search runs with three empty texts (the active cases)
    w->txtSearch[2]->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(w->Command1->isEnabled());
    QTest::keyClick(w->txtSearch[2], Qt::Key_Return);
    EXPECT_TRUE(ReadWhole(w));
    EXPECT_EQ(w->MSHFlexList->Rows() - 1, count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'")));
}

// What is pasted, or composed by the keyboard (a dead key's Ñ), enters each search box as typed
// keys do: the last-name box in capitals without digits, the admission-number box in capitals,
// the hospital-number box as it comes; an apostrophe nowhere. In both lists.
TEST_F(PatientLists, PastedAndComposedTextGoesThroughTheBoxesFilters)
{
    struct Case { int box; const char* entered; const char* shown; };
    const Case cases[] = {
        {0, "pe\u00F1a3 o'brien", "PE\u00D1A OBRIEN"},
        {1, "9o'1", "9o1"},
        {2, "900101b'", "900101B"},
    };
    const std::function<PatientListWindow*()> lists[] = {[this] { return openCaseList(); }, [this] { return openGeneralList(); }};
    for (const auto& open : lists) {
        PatientListWindow* w = open();
        SCOPED_TRACE(w->windowTitle().toStdString());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entered);
            QLineEdit* box = w->txtSearch[c.box];
            box->setFocus();
            box->clear();
            QApplication::clipboard()->setText(QString::fromUtf8(c.entered));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
            box->clear();
            QInputMethodEvent composed;
            composed.setCommitString(QString::fromUtf8(c.entered));
            QApplication::sendEvent(box, &composed);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
        }
        w->close();
    }
}

TEST_F(PatientLists, TheAdmissionNumberIsFoundWhateverTheCaseOfItsLetter)
{
    frmCathPatients* w = openCaseList();
    w->txtSearch[2]->setFocus();
    QTest::keyClicks(w->txtSearch[2], QStringLiteral("900101b"));
    EXPECT_EQ(w->txtSearch[2]->text(), QStringLiteral("900101B"));   // typed letters in capitals, as in the last-name box
    QTest::keyClick(w->txtSearch[2], Qt::Key_Return);
    ASSERT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QStringLiteral("900101B"));

    // a number put in the box some other way (pasted) is found all the same, in both lists
    w->txtSearch[2]->setText(QStringLiteral("900101b"));
    w->Command1_Click();
    ASSERT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QStringLiteral("900101B"));
    frmSearch* s = openGeneralList();
    QTest::mouseClick(s->optPatientType[1], Qt::LeftButton);
    s->txtSearch[2]->setText(QStringLiteral(" 900104b "));
    s->Command1_Click();
    ASSERT_EQ(s->MSHFlexList->Rows(), 2);
    EXPECT_EQ(s->MSHFlexList->TextMatrix(1, 2), QStringLiteral("900104B"));
}

// Another program stores last names in small or mixed letters: a search by last name finds them
// whatever is typed, in the order of the whole list, across its pages; the general list as well.
TEST_F(PatientLists, TheLastNameSearchFindsNamesStoredInSmallLetters)
{
    const FewRowsAPage pages;
    const struct {
        const char *hospNum, *lastName, *firstName;
        bool found;
    } patients[] = {
        {"T7001", "SANTOS", "ANA", true},   {"T7002", "santos", "BEA", true}, {"T7003", "Santos", "CARL", true},
        {"T7004", "SaNTOSA", "DINA", true}, {"T7005", "SANTIAGO", "EVA", false}, {"T7006", "santo", "FE", false},
    };
    int n = 0;
    for (const auto& p : patients) {
        ++n;
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, 'M')"),
                       {QString::fromLatin1(p.hospNum), QString::fromLatin1(p.lastName), QString::fromLatin1(p.firstName)});
        conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLPATIENT (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, "
                                      "UserID) VALUES (?, ?, ?, ?, 'X', 'CL001')"),
                       {QStringLiteral("CL-LN-%1").arg(n), QStringLiteral("LN00000%1").arg(n), QString::fromLatin1(p.hospNum),
                        QDateTime(QDate(2026, 11, 2), QTime(9, 0))});
    }
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('LN000002', 'T7002', ?)"),
                   {QDateTime(QDate(2026, 11, 1), QTime(8, 0))});
    // the whole list's rows of the patients whose last name begins with SANTOS, in its order
    const Recordset whole = PatientListData::CathLabCases(conn(), QString(), QString(), QString());
    QStringList expected;
    for (int r = 0; r < whole.recordCount(); ++r)
        if (DbValue::text(whole.valueAt(r, 2)).toUpper().startsWith(QLatin1String("SANTOS"))) expected << DbValue::text(whole.valueAt(r, 0));
    for (const auto& p : patients)
        EXPECT_EQ(expected.contains(QString::fromLatin1(p.hospNum)), p.found) << p.lastName;

    frmCathPatients* w = openCaseList();
    for (const char* typed : {"santos", "SANTOS"}) {
        SCOPED_TRACE(typed);
        w->txtSearch[0]->setFocus();
        w->txtSearch[0]->clear();
        QTest::keyClicks(w->txtSearch[0], QString::fromLatin1(typed));
        QTest::keyClick(w->txtSearch[0], Qt::Key_Return);
        EXPECT_TRUE(ReadWhole(w));
        QStringList shown;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r) shown << w->MSHFlexList->TextMatrix(r, 1);
        EXPECT_EQ(shown, expected);
    }
    frmSearch* s = openGeneralList();
    QTest::mouseClick(s->optPatientType[0], Qt::LeftButton);
    s->txtSearch[0]->setFocus();
    QTest::keyClicks(s->txtSearch[0], QStringLiteral("SANTOS"));
    QTest::keyClick(s->txtSearch[0], Qt::Key_Return);
    QStringList stays;
    for (int r = 1; r < s->MSHFlexList->Rows(); ++r) stays << s->MSHFlexList->TextMatrix(r, 2);
    EXPECT_TRUE(stays.contains(QStringLiteral("LN000002"))) << stays.join(QLatin1Char(' ')).toStdString();
}

// A hospital number typed in small letters or with blanks around it, or stored so by another
// program, finds its case as the admission number does.
TEST_F(PatientLists, TheHospitalNumberIsFoundWhateverItsCaseAndBlanks)
{
    const struct {
        const char *stored, *typed, *idNum;
    } cases[] = {
        {"t7101 ", "T7101", "LN000101"},
        {"T7102", " t7102 ", "LN000102"},
    };
    for (const auto& k : cases)
        conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLPATIENT (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, "
                                      "UserID) VALUES (?, ?, ?, ?, 'X', 'CL001')"),
                       {QStringLiteral("CL-") + QString::fromLatin1(k.idNum), QString::fromLatin1(k.idNum), QString::fromLatin1(k.stored),
                        QDateTime(QDate(2026, 11, 2), QTime(9, 0))});
    frmCathPatients* w = openCaseList();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.typed);
        w->txtSearch[1]->setFocus();
        w->txtSearch[1]->clear();
        QTest::keyClicks(w->txtSearch[1], QString::fromLatin1(k.typed));
        QTest::keyClick(w->txtSearch[1], Qt::Key_Return);
        ASSERT_EQ(w->MSHFlexList->Rows(), 2);
        EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QString::fromLatin1(k.idNum));
    }
}

TEST_F(PatientLists, OutPatientOptionReloadsWithTheTextsKept)
{
    frmSearch* w = openGeneralList();
    w->txtSearch[1]->setText(QStringLiteral("900009"));
    QTest::mouseClick(w->optPatientType[1], Qt::LeftButton);
    EXPECT_EQ(Selection.SelectedPatientType, QStringLiteral("O"));
    // loaded with the text still in its box; then the focus goes to the last-name box, which
    // empties the others
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QStringLiteral("900104B"));
    EXPECT_TRUE(w->txtSearch[0]->hasFocus());
    EXPECT_EQ(w->txtSearch[1]->text(), QString());
}

TEST_F(PatientLists, RegistrationModeChangesTheGeneralList)
{
    setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
    frmSearch* w = frmSearch::instance();
    w->show();
    EXPECT_EQ(w->Command2->text(), QStringLiteral("&New Registration"));
    EXPECT_FALSE(w->lblProcedures[0]->isVisibleTo(w));
    EXPECT_FALSE(w->Label6[1]->isVisibleTo(w));
    UiScript::reset();
    w->Command2_Click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmMasterSearch")});
}

TEST_F(PatientLists, ClosingAListDisablesThePatientMenus)
{
    frmCathPatients* w = openCaseList();
    clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900001")));
    EXPECT_TRUE(MainWindowLinks::PatientMenusEnabled());
    w->close();
    EXPECT_FALSE(MainWindowLinks::PatientMenusEnabled());
}

TEST_F(PatientLists, ApostropheIsNeverShown)
{
    frmSearch* w = openGeneralList();
    for (QLineEdit* box : w->txtSearch) {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("'"));
        EXPECT_EQ(box->text(), QString());
    }
}

// A window the lists open that is missing from the program is named in the common notice: the
// click does not pass over it in silence.
// Takes a window's opener out; the function returned puts it back.
template <class Request>
std::function<void()> withoutOpener()
{
    const WindowOpener::Open<Request> kept = WindowOpener::install<Request>({});
    return [kept] { WindowOpener::install<Request>(kept); };
}

TEST_F(PatientLists, AWindowMissingFromTheProgramIsTheCommonNotice)
{
    using namespace WindowOpener;
    struct Case {
        std::function<std::function<void()>()> remove;
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {withoutOpener<WorkspaceRequest>, "workspace",
         [this] {
             frmSearch* w = openGeneralList();
             doubleClickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900001")));
         }},
        {withoutOpener<MasterSearchRequest>, "frmMasterSearch",
         [this] {
             setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
             frmSearch::instance()->show();
             frmSearch::instance()->Command2_Click();
         }},
        {withoutOpener<RegistrationRequest>, "frmRegistration", // a patient of the general list registered as a case
         [this] {
             conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..TBCLPATIENT WHERE HospNum = ?"), {QStringLiteral("900003")});
             setParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
             frmSearch* w = frmSearch::instance();
             w->show();
             w->Command1_Click();
             doubleClickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900003")));
         }},
        {withoutOpener<RegistrationRequest>, "frmRegistration", // the edit of a case
         [this] {
             frmCathPatients* w = openCaseList();
             clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, QStringLiteral("2026900001")));
             w->lblEdit_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::function<void()> putBack = c.remove();
        UiScript::reset();
        c.act();
        putBack();
        EXPECT_EQ(UiScript::texts(),
                  QStringList{ErrorNoticeText(QStringLiteral("The window \"%1\" is not part of this program.").arg(QLatin1String(c.name)))});
        EXPECT_EQ(UiScript::shown().value(0).title, QStringLiteral("Notification"));
        EXPECT_EQ(UiScript::dialogsRun(), QStringList());
        delete frmSearch::existing();
        delete frmCathPatients::existing();
    }
}
