// The workspace by keys: every action-bar button shown opens its window with an Alt key of its
// own, the function keys act wherever the focus is (the orders grid and the action bar too), and
// Enter on the reports list opens the report of the row chosen.
#include "support/ListItems.h"
#include "EntryWindowsFixture.h"

#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "support/FocusMark.h"
#include "support/TypeKeys.h"
#include "shared/doctors/frmRequestingDoctor.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

namespace {

class WorkspaceKeys : public EntryWindowsTest {
protected:
    // The workspace handed the stay by the lists, shown and in front.
    frmFinal* shown(const QString& id)
    {
        WorkspaceHandOff::OpenFromList(hospNumOf(id), id);
        frmFinal* w = frmFinal::existing();
        w->show();
        bringForward(w);
        return w;
    }
    static void bringForward(QWidget* w)
    {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(WorkspaceKeys, EveryActionBarButtonShownOpensItsWindowByItsAltKey)
{
    const QString id = admission(0); // with precautions on file
    // a section without controls of its own: "Clinical Assessment" shows; no patient's medicine notice
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyNU = 0, PatientsMed = 0 WHERE IDNum = ?", {id});
    frmFinal* w = shown(id);
    struct Case {
        Qt::Key key;
        int element; // -1: "Precautions"
        std::function<bool()> opened;
        int cathlabCash = 0; // the stay's cathlab charges on cash basis (the cash assessment's gate)
    };
    const auto dialogRun = [](const char* name) { return [name] { return UiScript::dialogsRun().contains(QString::fromLatin1(name)); }; };
    const auto windowShown = [](auto existing) { return [existing] { return existing() && existing()->isVisible(); }; };
    const Case cases[] = {
        {Qt::Key_P, 1, dialogRun("frmPharmacyRequest")},
        {Qt::Key_C, 2, dialogRun("frmPharmacyRequest")}, // the request menu of Central Supply
        {Qt::Key_A, 7, windowShown([] { return frmCashAssessment::existing(); }), 1},
        {Qt::Key_G, 5, windowShown([] { return frmCharge::existing(); })},
        {Qt::Key_I, 9, windowShown([] { return frmAssessmentClinical::existing(); })},
        {Qt::Key_T, -1, dialogRun("frmPrecautions")},
    };
    for (const Case& c : cases) {
        QPushButton* button = c.element < 0 ? w->cmdPrecautions : w->cmdNextPatient[c.element];
        SCOPED_TRACE(button->text().toStdString());
        ASSERT_TRUE(button->isVisible());
        conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = ? WHERE IDNum = ?", {c.cathlabCash ? 0 : 1, id});
        UiScript::reset();
        bringForward(w);
        w->mshflexOrders->setFocus();
        QTest::keyClick(w->mshflexOrders, c.key, Qt::AltModifier);
        // a button pressed by its key shows pressed for a moment before it clicks (Qt's own
        // animation): the events run until it has
        EXPECT_TRUE(QTest::qWaitFor(c.opened, 2000));
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    }
}

TEST_F(WorkspaceKeys, FunctionKeysActFromTheOrdersGridAndTheActionBar)
{
    setRights("|1|3|9|19");
    frmFinal* w = shown(admission(0));
    for (QWidget* focus : std::initializer_list<QWidget*>{w->mshflexOrders, w->cmdNextPatient[5]}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        ReportLog::clear();
        w->Timer1->stop();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_F11);
        ASSERT_EQ(ReportLog::calls().size(), 1);
        EXPECT_EQ(ReportCallAt(0).caption, "Statement Of Accounts");
        QTest::keyClick(focus, Qt::Key_F5);
        EXPECT_TRUE(w->Timer1->isActive());
        // the key went to the window, not to the control: the grid's cell and the button stay
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
}

// Enter on the reports list opens the report of the row chosen, as a double-click does.
TEST_F(WorkspaceKeys, EnterOnTheReportsListOpensTheReportOfTheRowChosen)
{
    frmFinal* w = shown(admission(0));
    w->tabSSTab1->setCurrentIndex(1);
    FlexGrid* reports = w->mshflexReports;
    const auto rowOf = [reports](const char* type) {
        for (int r = 1; r < reports->Rows(); ++r)
            if (reports->TextMatrix(r, 1) == QLatin1String(type)) return r;
        return -1;
    };
    // Tab comes to the reports after the request lists (the assessments, and their notice if shown)
    w->MSHFlexList->setFocus();
    for (int i = 0; i < 2 && QApplication::focusWidget() != reports; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), reports);
    ASSERT_EQ(reports->currentRow(), 1); // the first report, not the heading
    // the arrows to the diet list and Return, then to the posted medicines and Enter
    const struct { const char* type; Qt::Key key; Qt::KeyboardModifiers modifiers; } opened[] = {
        {"0", Qt::Key_Return, Qt::NoModifier}, {"4", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& o : opened) {
        const int row = rowOf(o.type);
        ASSERT_GE(row, 1);
        while (reports->currentRow() < row) QTest::keyClick(reports, Qt::Key_Down);
        while (reports->currentRow() > row) QTest::keyClick(reports, Qt::Key_Up);
        QTest::keyClick(reports, o.key, o.modifiers);
    }
    QStringList files;
    for (const ReportCall& call : ReportLog::calls()) files << call.fileName();
    EXPECT_EQ(files, QStringList({"Diet_List.Rpt", "Posted Medicines.RPT"}));
}

// Tab from where the workspace puts the focus round the whole window: every stop is a control drawn
// on screen that takes keys, none an empty frame or a page holding no control of its own.
TEST_F(WorkspaceKeys, EveryTabStopIsAControlOnScreen)
{
    frmFinal* w = shown(admission(0));
    QWidget* start = QApplication::focusWidget();
    ASSERT_TRUE(start && w->isAncestorOf(start));
    QStringList hidden;
    QWidget* at = start;
    int stops = 0;
    do {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        ASSERT_TRUE(at && w->isAncestorOf(at)) << "the focus left the workspace after " << stops << " stops";
        const QString name = QString::fromLatin1(at->metaObject()->className()) + QLatin1Char(' ') + at->objectName();
        // drawn: shown, with some of it on screen, and the focus mark is its own (a control, not a
        // container that only passes the keys on)
        const bool drawn = at->isVisible() && !at->visibleRegion().isEmpty();
        const bool control = at->focusProxy() == nullptr && !qobject_cast<QScrollArea*>(at) && !qobject_cast<QStackedWidget*>(at)
                             && QString::fromLatin1(at->metaObject()->className()) != QLatin1String("QWidget");
        if (!drawn || !control) hidden << name;
    } while (at != start && ++stops < 150);
    EXPECT_EQ(at, start) << "Tab never came round";
    EXPECT_EQ(hidden, QStringList());
}

// The patient header's seventeen boxes only show the patient: the workspace opens with the keys
// elsewhere, and Tab round the window passes them by, where it opened in the Admission# box and
// walked through all of them, typing going nowhere.
TEST_F(WorkspaceKeys, ThePatientHeaderTakesNeitherTheKeysAtOpeningNorATabStop)
{
    frmFinal* w = shown(admission(0));
    const QList<QLineEdit*> header = {w->txtID,      w->txtPno,        w->txtPatient,        w->txtSex,      w->txtStatus, w->txtDob,
                                      w->txtAge,     w->txtRoom,       w->txtPxAccount,      w->txtDoctor1,  w->txtDoctor2,
                                      w->txtDoctor3, w->txtDateAdmitted, w->txtDateDischarged, w->txtDiagnosis, w->txtAdiet,
                                      w->txtBloodType};
    QWidget* start = QApplication::focusWidget();
    ASSERT_TRUE(start && w->isAncestorOf(start));
    EXPECT_FALSE(header.contains(qobject_cast<QLineEdit*>(start))) << start->objectName().toStdString();
    QWidget* at = start;
    int stops = 0;
    do {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        ASSERT_TRUE(at);
        EXPECT_FALSE(header.contains(qobject_cast<QLineEdit*>(at))) << at->objectName().toStdString();
    } while (at != start && ++stops < 150);
}

// The reports list taking the focus by Tab shows its current report: the row highlighted and the
// current cell in a column that is drawn, so the report Enter opens is the one the nurse sees.
TEST_F(WorkspaceKeys, TheReportsListShowsItsCurrentReportWhenItTakesTheFocus)
{
    frmFinal* w = shown(admission(0));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    ASSERT_TRUE(tabTo(w->tabSSTab1->tabBar()));
    while (w->tabSSTab1->currentIndex() < 1) QTest::keyClick(w->tabSSTab1->tabBar(), Qt::Key_Right);
    FlexGrid* reports = w->mshflexReports;
    ASSERT_TRUE(tabTo(reports));
    ASSERT_GE(reports->Rows(), 3);
    EXPECT_EQ(reports->currentRow(), 1);
    EXPECT_GT(reports->columnWidth(reports->currentColumn()), 0) << reports->currentColumn();
    EXPECT_TRUE(reports->selectionModel()->isRowSelected(1, QModelIndex()));
    QTest::keyClick(reports, Qt::Key_Down);
    EXPECT_EQ(reports->currentRow(), 2);
}

// The Clinical Summary page by keys: Tab from the tab bar goes through the page's controls, each
// stop one that shows it has the keys; the summary, built from the records and shown only, takes
// no typing, and Tab leaves it for the next control instead of entering a tab character.
TEST_F(WorkspaceKeys, TheClinicalSummaryPageIsWalkedByTabAndItsSummaryTakesNoTyping)
{
    frmFinal* w = shown(admission(0));
    w->tabSSTab1->tabBar()->setCurrentIndex(6); // "Clinical Summar&y" chosen
    ASSERT_EQ(w->tabSSTab1->currentIndex(), 6);
    // a confinement's summary built, as "Vie&w" builds it
    FlexGrid* stays = w->mshflexClin;
    ASSERT_GE(stays->Rows(), 2);
    stays->setCurrentCell(1, 1);
    w->cmdClinical[0]->click();
    const QString summary = w->rtbClinical->toPlainText();
    ASSERT_FALSE(summary.isEmpty());
    ASSERT_TRUE(tabTo(w->tabSSTab1->tabBar()));
    QStringList unseen;
    QWidget* at = QApplication::focusWidget();
    bool reachedSummary = false;
    for (int n = 0; n < 60 && !reachedSummary; ++n) {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        ASSERT_TRUE(at && w->isAncestorOf(at));
        const QString name = QString::fromLatin1(at->metaObject()->className()) + QLatin1Char(' ') + at->objectName();
        // a grid holding the keys shows them on a cell; any other stop is a control on screen
        const auto* grid = qobject_cast<QTableView*>(at);
        const bool seen = at->isVisible() && !at->visibleRegion().isEmpty() && (!grid || grid->currentIndex().isValid());
        if (!seen) unseen << name;
        reachedSummary = at == w->rtbClinical;
    }
    EXPECT_EQ(unseen, QStringList());
    ASSERT_TRUE(reachedSummary);
    // shown only: typed keys change nothing, the arrows still move through it
    QTest::keyClicks(w->rtbClinical, QStringLiteral("xy"));
    QTest::keyClick(w->rtbClinical, Qt::Key_Return);
    QTest::keyClick(w->rtbClinical, Qt::Key_Down);
    EXPECT_EQ(w->rtbClinical->toPlainText(), summary);
    EXPECT_TRUE(w->rtbClinical->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // Tab goes on to the next control, Shift+Tab back to it, and the text stays as built
    QTest::keyClick(w->rtbClinical, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w->rtbClinical));
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->rtbClinical));
    EXPECT_EQ(w->rtbClinical->toPlainText(), summary);
}

// The windows the workspace opens over itself show where the keys are as they open: the request
// menus of Pharmacy and Central Supply, Precautions Entry, and Enter Requesting Doctor as every
// entry's save asks it. (Each opened with the keys unseen; the first Tab showed where they had been.)
TEST_F(WorkspaceKeys, TheWindowsOpenedOverTheWorkspaceShowWhereTheKeysAre)
{
    frmFinal* w = shown(admission(0));
    const struct {
        const char* dialog;
        std::function<void()> open;
    } windows[] = {
        {"frmPharmacyRequest", [w] { w->cmdNextPatient_Click(1); }},
        {"frmPharmacyRequest", [w] { w->cmdNextPatient_Click(2); }},
        {"frmPrecautions", [w] { w->cmdPrecautions_Click(); }},
        {"frmRequestingDoctor", [w] { frmRequestingDoctor::Ask(w->Patient.AttendingDoctorCode); }},
    };
    for (const auto& win : windows) {
        SCOPED_TRACE(win.dialog);
        UiScript::reset();
        UiScript::setActive(true);
        bool seen = false;
        UiScript::queueDialog(QString::fromLatin1(win.dialog), [&seen](QDialog* d) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_TRUE(at && d->isAncestorOf(at)) << "the keys are not in the window";
            ExpectTheKeysShownAt(at);
            seen = true;
        });
        win.open();
        EXPECT_TRUE(seen) << UiScript::texts().join(QLatin1Char('|')).toStdString();
        bringForward(w);
    }
}

} // namespace
