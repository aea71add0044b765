// The department's case list at hospital scale, on the user's road: the main window shown as
// start-up shows it, the case list brought forward by the toolbar's button, then its Refresh
// pressed. Timed until its first rows are painted, and until every active case is in the list
// (also paged down as the rows come), with how long the window was frozen meanwhile (the longest
// turn of the event loop), each beside its floor (the statements it sent, through the raw driver). The README names the
// variables that set the scale (100,000 admissions by default: some 16,700 active cases; 164,000 at
// 1,000,000).
#include "BenchRun.h"
#include "UsersRoad.h"

#include "patients/PatientListData.h"
#include "patients/frmCathPatients.h"
#include "platform/ui/ListGrid.h"
#include "shared/MainWindowLinks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {
ConnectionSettings g_db;
int g_active = 0; // the active cases: the list's rows once read whole

void prepareDatabase()
{
    BenchScale defaults;
    defaults.billingLines = 0;
    defaults.requests = 0;
    g_db = prepareScaledHospital(QStringLiteral("case_list"), BenchScale::fromEnvironment(defaults), [](Connection&, const BenchScale&) {});
}

void startRun()
{
    startBenchRun(g_db);
    g_active = int(DbValue::toLong(SharedConnection().scalar(
        QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT WHERE RecordStatus = 'X'"))));
}

// The case list forward in the main window, its list read whole.
frmCathPatients* caseListForward()
{
    mdiCathLabMenu* main = shownMainWindow();
    pressToolbarButton(main, "Open");
    PostedEventsDrain::run();
    frmCathPatients* list = frmCathPatients::existing();
    if (!list) throw std::runtime_error("the toolbar's Open brought no case list forward");
    caseListReadWhole(list);
    return list;
}

bool wholeListIn(frmCathPatients* list) { return list->MSHFlexList->Rows() - 1 == g_active && !list->isLoading(); }

// The event loop turned until `done`, as the user's desktop turns it: the longest turn (the time
// the window could not paint nor take a key) is added to `frozen`.
struct LoopTurns {
    explicit LoopTurns(const QElapsedTimer& since) : since(since), last(since.nsecsElapsed()) {}
    const QElapsedTimer& since;
    qint64 last;
    double longestMs = 0;
    template <class Done>
    void until(Done&& done)
    {
        // the window looks for a page sent ahead every few ms: many turns do nothing, and the
        // read is bounded by its time
        while (!done()) {
            if (since.elapsed() > 600000) throw std::runtime_error("the case list was not read whole in ten minutes");
            QApplication::processEvents(QEventLoop::AllEvents);
            const qint64 now = since.nsecsElapsed();
            longestMs = std::max(longestMs, double(now - last) / 1e6);
            last = now;
        }
    }
    // The mouse let go over the button (pressed before the run: pressedBefore), then the loop turned
    // until `done` (asked only once the click has been taken).
    template <class Done>
    void afterClick(QAbstractButton* button, Done&& done)
    {
        if (!button->isDown()) throw std::runtime_error("the button took no press: " + button->text().toStdString());
        bool clicked = false;
        const QMetaObject::Connection taken = QObject::connect(button, &QAbstractButton::clicked, [&] { clicked = true; });
        postMouseRelease(button);
        until([&] { return clicked && done(); });
        QObject::disconnect(taken);
    }
};

// Each run's button pressed with the mouse before the run, untimed (after `first`, what the user
// does before pressing it).
FloorRuns pressedBefore(QAbstractButton* button, std::function<void()> first = {})
{
    FloorRuns runs;
    runs.before = [button, first] {
        if (first) first();
        pressMouseOn(button);
    };
    return runs;
}

// The Refresh, timed until the list's first rows are painted; its floor, the statements sent until then.
void BM_CaseListFirstRows(benchmark::State& state)
{
    frmCathPatients* list = caseListForward();
    PaintCount paints(list->MSHFlexList->viewport());
    double frozenMs = 0;
    int runs = 0, shownRows = 0;
    // each run is a Refresh started while the pages of the one before may still be coming, as the
    // user starts one (they are dropped)
    timeAgainstFloor(state, [&] {
        QElapsedTimer t;
        t.start();
        const int painted = paints.count;
        LoopTurns turns(t);
        turns.afterClick(list->Command2, [&] { return paints.count > painted && list->MSHFlexList->Rows() > 2; });
        DisplayRoundTrip(); // the frame drawn by the display server
        frozenMs = std::max(frozenMs, turns.longestMs);
        shownRows = list->MSHFlexList->Rows() - 1;
        ++runs;
    }, pressedBefore(list->Command2));
    state.counters["frozen_ms"] = frozenMs;
    state.counters["shown rows"] = shownRows;
    state.counters["cases"] = g_active;
}

// The Refresh, timed until every active case is in the list; frozen_ms: the longest turn of the
// event loop meanwhile (the click's own work included), the worst of the runs.
void BM_CaseListWhole(benchmark::State& state)
{
    frmCathPatients* list = caseListForward();
    double frozenMs = 0, firstMs = 0, firstSum = 0;
    int runs = 0;
    PaintCount paints(list->MSHFlexList->viewport());
    timeAgainstFloor(state, [&] {
        QElapsedTimer t;
        t.start();
        const int painted = paints.count;
        LoopTurns turns(t);
        bool first = false;
        turns.afterClick(list->Command2, [&] {
            if (!first && paints.count > painted && list->MSHFlexList->Rows() > 2) {
                first = true;
                firstMs = double(t.nsecsElapsed()) / 1e6;
            }
            return first && !list->isLoading();
        });
        PostedEventsDrain::run();
        frozenMs = std::max(frozenMs, turns.longestMs);
        firstSum += firstMs;
        ++runs;
    }, pressedBefore(list->Command2));
    if (!wholeListIn(list))
        throw std::runtime_error("the case list holds " + std::to_string(list->MSHFlexList->Rows() - 1) + " rows of " +
                                 std::to_string(g_active) + " active cases");
    state.counters["frozen_ms"] = frozenMs;
    state.counters["first_rows_ms"] = runs ? firstSum / runs : 0;
    state.counters["cases"] = g_active;
}
// The Refresh, then Page Down held while the list comes, as a user reads it meanwhile: the key
// repeated as a desktop repeats a held key, until every active case is in the list; frozen_ms: the
// longest turn, the keys' own work and their painting included, the worst of the runs.
void BM_CaseListPagedDown(benchmark::State& state)
{
    // 33 a second: the quickest repeat the common desktops give a held key by default (X's is 25)
    constexpr qint64 kKeyRepeatNs = 30'000'000;
    frmCathPatients* list = caseListForward();
    ListGrid* grid = list->MSHFlexList;
    double frozenMs = 0;
    int keys = 0;
    timeAgainstFloor(state, [&] {
        QElapsedTimer t;
        t.start();
        LoopTurns turns(t);
        int pressed = 0;
        qint64 lastKey = 0;
        turns.afterClick(list->Command2, [&] {
            // the first key as soon as rows are shown; each one is handed to the loop, so the last is
            // taken before the list is counted read
            if (grid->isEnabled() && grid->Rows() > 1 && (pressed == 0 || t.nsecsElapsed() - lastKey >= kKeyRepeatNs)) {
                postKey(grid, Qt::Key_PageDown);
                lastKey = t.nsecsElapsed();
                ++pressed;
                return false;
            }
            return pressed > 0 && !list->isLoading();
        });
        PostedEventsDrain::run();
        frozenMs = std::max(frozenMs, turns.longestMs);
        keys = pressed;
    }, pressedBefore(list->Command2));
    if (!wholeListIn(list)) throw std::runtime_error("the case list paged down was not read whole");
    if (grid->Row() <= 1) throw std::runtime_error("Page Down did not move the case list's row");
    state.counters["frozen_ms"] = frozenMs;
    state.counters["keys"] = keys;
    state.counters["cases"] = g_active;
}
// A search by last name, typed in its box before the run and started by the search button, timed
// until every case of the name is in the list; frozen_ms: the longest turn meanwhile, the worst of the runs.
void BM_CaseListSearchedByLastName(benchmark::State& state)
{
    frmCathPatients* list = caseListForward();
    const int cases = int(DbValue::toLong(SharedConnection().scalar(
        QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..TBCLPATIENT C JOIN PATIENT_DATA..tbMaster M ON M.HospNum = C.HospNum "
                       "WHERE C.RecordStatus <> 'R' AND UPPER(M.LastName) LIKE 'SANTOS%'"))));
    double frozenMs = 0;
    timeAgainstFloor(state, [&] {
        QElapsedTimer t;
        t.start();
        LoopTurns turns(t);
        turns.afterClick(list->Command1, [&] { return !list->isLoading(); });
        PostedEventsDrain::run();
        frozenMs = std::max(frozenMs, turns.longestMs);
    }, pressedBefore(list->Command1, [list] { list->txtSearch[0]->setText(QStringLiteral("SANTOS")); })); // the button takes no press while its boxes are empty
    if (list->MSHFlexList->Rows() - 1 != cases)
        throw std::runtime_error("the search holds " + std::to_string(list->MSHFlexList->Rows() - 1) + " rows of " + std::to_string(cases) + " cases");
    state.counters["frozen_ms"] = frozenMs;
    state.counters["rows"] = cases;
}
// The whole list in one statement, as the window read it before it read pages (and as the
// stand-in of CL_LoadPatientList still gives it): what the window was frozen for at least.
void BM_CaseListOneStatement(benchmark::State& state)
{
    int rows = 0;
    timeAgainstFloor(state, [&] { rows = PatientListData::CathLabCases(SharedConnection(), QString(), QString(), QString()).recordCount(); });
    state.counters["rows"] = rows;
}
} // namespace

BENCHMARK(BM_CaseListOneStatement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CaseListFirstRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CaseListWhole)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CaseListPagedDown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CaseListSearchedByLastName)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, prepareDatabase, startRun); }
