// The charging window's list of charges entered over a scaled demo hospital (100,000 admissions,
// 1,000,000 billing lines, a stock-card line for each medicine and supply; the README names the
// variables that change the scale): loading the list of an admission with 1,000 posted lines, the
// query alone and the window's reload of the same list (read again unchanged, it is neither filled
// nor painted again), and the window going from one admission to another (1,000 and 800 lines) as a
// user changes admission, its list filled with the other admission's lines and painted, each beside
// its raw floor; the change of admission also on the user's road: the workspace given the other
// admission, and its hand-off that brings the charging entry forward with the admission's list.
#include "BenchRun.h"
#include "BulkFill.h"
#include "UsersRoad.h"
#include "charging/ChargePostedList.h"
#include "charging/frmCharge.h"
#include "patients/WorkspaceHandOff.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/MainWindowLinks.h"
#include "shared/modGlobals.h"
#include "workspace/frmFinal.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {
ConnectionSettings g_db;
QString g_busy;  // the admission with 1,000 posted lines
QString g_other; // the one with 800
QString g_busyHospNum, g_otherHospNum; // their patients

// Billing lines (CATHLAB_BENCH_BILLING_LINES, 1,000,000 by default): the first admission gets
// 1,000, the second 800, the rest spread over every admission; a stock-card line for each
// medicine and supply.
void fillCharges(Connection& c, const BenchScale& scale)
{
    const int stays = BulkFill::numberStays(c, QStringLiteral("bench_stays"), QStringLiteral("PATIENT_DATA..tbPatient"));
    const BulkFill::TriggersAside aside(c, {QStringLiteral("BILLING..tbBillDailyBill"), QStringLiteral("INVENTORY..tbInvStockCard")});
    const QString busy = c.scalar(QStringLiteral("SELECT IDNum FROM bench_stays WHERE k = 0")).toString();
    const QString other = c.scalar(QStringLiteral("SELECT IDNum FROM bench_stays WHERE k = ?"), {qMin(1, stays - 1)}).toString();
    const QString dept = QStringLiteral("CASE n % 5 WHEN 0 THEN 'HS' WHEN 1 THEN 'CS' WHEN 2 THEN 'HS' WHEN 3 THEN 'PH' ELSE 'CL' END");
    const QString item = QStringLiteral("CASE n % 5 WHEN 0 THEN 'HS001' WHEN 1 THEN 'SUP0002' WHEN 2 THEN 'HS002' WHEN 3 THEN 'MED0201' ELSE 'PKG-RHC' END");
    const QString price = QStringLiteral("CASE n % 5 WHEN 0 THEN 450 WHEN 1 THEN 2400 WHEN 2 THEN 3500 WHEN 3 THEN 410.75 ELSE 58000 END");
    const QString qty = QStringLiteral("CASE WHEN n % 50 = 49 THEN -1 ELSE 1 END"); // now and then a reversal
    const QString stay = QStringLiteral("CASE WHEN n < 1000 THEN ? WHEN n < 1800 THEN ? ELSE (SELECT IDNum FROM bench_stays s WHERE s.k = n % %1) END").arg(stays);
    const QString slip = QStringLiteral("'C' || CAST(n / 3 AS VARCHAR(12)) || ?");
    // On PostgreSQL the bill's reversal rule locks each reversed admission until the transaction
    // ends, and the server's lock table holds some thousands: the lines go in slices, each committed
    // (the hospital takes its name only when whole, so a slice left half-way is never used).
    const qint64 slice = c.engine() == Engine::PostgreSQL ? 250000 : scale.billingLines;
    for (qint64 from = 0; from < scale.billingLines; from += slice) {
        if (from > 0) {
            c.commitTrans();
            c.beginTrans();
        }
        c.execute(BulkFill::seriesBetween(c) + QStringLiteral(
                      "INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, UserID, RoomID) "
                      "SELECT %1, %2, %3, 'D', %4, %5, %6, (%5) * (%7), 'CL002', '205' FROM seq")
                      .arg(stay, BulkFill::plusSeconds(c, QStringLiteral("n * 30")), dept, item, qty, slip, price),
                  {from, qMin(from + slice, qint64(scale.billingLines)), busy, other, QStringLiteral("2026-01-01 08:00:00"),
                   QString(QChar(0x00C3))});
    }
    c.execute(BulkFill::series(c) + QStringLiteral(
                  "INSERT INTO INVENTORY..tbInvStockCard (IDNum, ItemID, LocationID, RevenueID, TransDate, RefNum, Quantity, Amount, UserID) "
                  "SELECT %1, %2, CASE n % 5 WHEN 1 THEN '21' ELSE '20' END, %3, %4, %5, -(%6), (%6) * (%7), 'CL002' FROM seq "
                  "WHERE n % 5 IN (1, 3)")
                  .arg(stay, item, dept, BulkFill::plusSeconds(c, QStringLiteral("n * 30")), slip, qty, price),
              {scale.billingLines, busy, other, QStringLiteral("2026-01-01 08:00:00"), QString(QChar(0x00C3))});
}

void prepareDatabase()
{
    BenchScale defaults;
    defaults.requests = 0;
    g_db = prepareScaledHospital(QStringLiteral("charging_lists"), BenchScale::fromEnvironment(defaults), fillCharges);
}

void startRun()
{
    startBenchRun(g_db);
    const Recordset first = SharedConnection().query(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbPatient ORDER BY IDNum LIMIT 2"));
    const int other = first.recordCount() > 1 ? 1 : 0;
    g_busy = first.textAt(0, QStringLiteral("IDNum"));
    g_busyHospNum = first.textAt(0, QStringLiteral("HospNum"));
    g_other = first.textAt(other, QStringLiteral("IDNum"));
    g_otherHospNum = first.textAt(other, QStringLiteral("HospNum"));
    // the two accounts may take the station's charges (the demo puts some stays on cash basis)
    SharedConnection().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1 WHERE IDNum IN (?, ?)"), {g_busy, g_other});
}

// The window's admission, as the workspace's hand-over leaves it in the patient the window holds
// (what its list reads), without the rest of a hand-over (the header, the department list).
void enterAdmission(frmCharge* w, const QString& idNum) { w->Patient.IDNum = idNum; }

void BM_QueryPostedList1000(benchmark::State& state)
{
    int lines = 0;
    timeAgainstFloor(state, [&] { lines = LoadPostedCharges(SharedConnection(), g_busy).recordCount(); });
    state.counters["lines"] = lines;
}

// The same admission's list read again: unchanged, it is left as it is (rows, scroll, no painting).
void BM_ReloadPostedList1000(benchmark::State& state)
{
    frmCharge* w = frmCharge::instance();
    w->resize(1200, 700);
    enterAdmission(w, g_busy);
    PaintCount paints(w->MSHFlexList->viewport());
    timeAgainstFloor(state, shownAndPainted(w, [&] { w->Get_Charges(); }));
    state.counters["rows"] = w->MSHFlexList->Rows() - 1;
    state.counters["paints"] = paints.count;
}

// A part of the change of admission: the window alone, a window of its own; each run loads the
// other admission's list, so the list's rows change.
void BM_Part_PostedListChangeOfAdmission(benchmark::State& state)
{
    frmCharge* w = frmCharge::instance();
    w->resize(1200, 700);
    PaintCount paints(w->MSHFlexList->viewport());
    int rows[2] = {};
    timeAgainstFloor(state, shownAndPainted(w, [&] {
        const int which = int(benchRunIndex() % 2);
        enterAdmission(w, which == 0 ? g_busy : g_other);
        w->Get_Charges();
        rows[which] = w->MSHFlexList->Rows() - 1;
    }), {.cycle = 2});
    state.counters["rows"] = rows[0];
    state.counters["rows other"] = rows[1];
    state.counters["paints"] = paints.count;
}
// The change of admission on the user's road: the main window shown as start-up shows it; before
// each run (untimed) the case list brought forward by the toolbar and the workspace handed the
// other admission (1,000 and 800 lines) by the lists' hand-off; then the workspace's Charging
// Entry: its checks, the entry given the admission and brought forward over the workspace, its
// list of charges read, shown and painted. Its second floor: the reads, and the entry brought
// forward over the workspace with that list in memory, painted.
void BM_ChangeOfAdmission(benchmark::State& state)
{
    mdiCathLabMenu* main = shownMainWindow();
    frmFinal* w = frmFinal::instance();
    frmCharge* entry = frmCharge::instance();
    PaintCount paints(entry->MSHFlexList->viewport());
    int rows[2] = {};
    HandBackTime click;
    FloorRuns runs;
    runs.cycle = 2;
    runs.before = [&] {
        const bool busy = benchRunIndex() % 2 == 0;
        pressToolbarButton(main, "Open");
        PostedEventsDrain::run();
        // the list read to its end, as the user met it when choosing the patient: a hospital's
        // pages still coming would be read in the drains of the timed runs
        if (frmCathPatients* list = frmCathPatients::existing()) caseListReadWhole(list);
        WorkspaceHandOff::OpenFromList(busy ? g_busyHospNum : g_otherHospNum, busy ? g_busy : g_other);
        PostedEventsDrain::run();
    };
    // the second floor: the entry brought forward over the workspace as the button brings it, with
    // the admission's list the run read, painted
    runs.shown = thenPainted([entry] { MainWindowLinks::ShowChild(entry, false); });
    timeAgainstFloor(state, thenPainted([&] {
        const int which = int(benchRunIndex() % 2);
        click.time([w] { w->cmdNextPatient_Click(5); }); // "Charging Entry"
        QMdiSubWindow* front = main->mdiArea->activeSubWindow();
        if (!front || front->widget() != entry || !SameAdmissionNumber(entry->Patient.IDNum, which == 0 ? g_busy : g_other))
            throw std::runtime_error("the workspace's Charging Entry did not bring the entry forward with the admission: " +
                                     UiScript::lastText().toStdString());
        rows[which] = entry->MSHFlexList->Rows() - 1;
    }), runs);
    state.counters["rows"] = rows[0];
    state.counters["rows other"] = rows[1];
    state.counters["paints"] = paints.count;
    state.counters["click_ms"] = click.ms();
}
} // namespace

BENCHMARK(BM_QueryPostedList1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReloadPostedList1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Part_PostedListChangeOfAdmission)->Unit(benchmark::kMillisecond)->UseRealTime();
// the main window it makes stays: the parts are timed before it
BENCHMARK(BM_ChangeOfAdmission)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, prepareDatabase, startRun); }
