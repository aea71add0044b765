// Exam ordering over a scaled demo hospital (100,000 admissions, 1,000,000 requests, a laboratory
// catalogue of 5,000 exams): filling the workspace's pick lists and grids (read again unchanged,
// after a save with exams ticked and a list scrolled, and a first fill), loading the request status
// page for the same admission again, a change of patient in the workspace (between admissions of 500
// and 300 requests), each window shown and painted, and saving an order of 20 exams. The change of
// patient is timed on the user's road (the main window, the case list brought forward by its
// toolbar, the row double-clicked, the workspace brought forward maximised), and as a part: the
// workspace alone, a window of its own, the patient handed to it by the lists' calls.
// Each action is reported beside its raw floor; the README names the variables that set the scale.
#include "BenchRun.h"
#include "BulkFill.h"
#include "UsersRoad.h"
#include "ordering/ExamOrderingData.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "ordering/SectionPickers.h"
#include "patients/PatientSelection.h"
#include "patients/frmCathPatients.h"
#include "patients/WorkspaceHandOff.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/MainWindowLinks.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "workspace/frmFinal.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {
ConnectionSettings g_db;
QString g_busy;  // the admission with 500 requests
QString g_third; // the one with 300 (the second holds the save's history)
QString g_busyHospNum, g_thirdHospNum; // their patients
constexpr int kThirdRequests = 300;
// cases of the benchmark's own among the department's (the demo hospital registers some 16,700
// active cases at the default scale: the case list's rows, `cases`)
constexpr int kCases = 300;

qint64 admissionHistory(const BenchScale& scale)
{
    const QString given = qEnvironmentVariable("CATHLAB_BENCH_ADMISSION_REQUESTS");
    return qMin<qint64>(qMax<qint64>(0, scale.requests - 500), given.isEmpty() ? 35000 : given.toLongLong());
}

// A laboratory catalogue of 5,000 exams, and requests (CATHLAB_BENCH_REQUESTS, 1,000,000 by
// default): the first admission gets 500 with their log-book lines, the second (the one the save
// orders for) CATHLAB_BENCH_ADMISSION_REQUESTS processed ones (35,000 by default), the third 300
// with their log-book lines, the rest spread over all.
void fillRequests(Connection& c, const BenchScale& scale)
{
    const QString code = QStringLiteral("'X' || SUBSTR(CAST(10000 + n % 5000 AS VARCHAR(8)), 2, 4)");
    c.execute(BulkFill::series(c) + QStringLiteral(
                  "INSERT INTO BUILD_FILE..tbCoLabExam (LabExamID, LabExam, LabSectionID, RateA, RateB, RateC, RateD, RateE, RateF, RateG, "
                  "RateH, Status) SELECT %1, 'SCALED LABORATORY EXAM ' || CAST(n AS VARCHAR(8)), "
                  "CASE n % 4 WHEN 0 THEN 'HEMA' WHEN 1 THEN 'CHEM' WHEN 2 THEN 'IMMU' ELSE 'MICR' END, "
                  "300, 290, 280, 270, 260, 250, 240, 230, 'A' FROM seq").arg(code),
              {5000});
    c.execute(BulkFill::series(c) + QStringLiteral("INSERT INTO STATION..tbNurseCommonExams (RevenueID, ExamID) SELECT 'LB', %1 FROM seq").arg(code),
              {5000});
    const int stays = BulkFill::numberStays(c, QStringLiteral("bench_stays"), QStringLiteral("PATIENT_DATA..tbPatient"));
    // the admission the save orders for has its own history of processed requests
    const qint64 history = admissionHistory(scale);
    const qint64 third = 500 + history; // the third admission's first request
    const QString k = QStringLiteral("(CASE WHEN n < 500 THEN 0 WHEN n < %2 THEN 1 WHEN n < %3 THEN 2 ELSE n % %1 END)")
                          .arg(stays).arg(third).arg(third + kThirdRequests);
    const QString number = QStringLiteral("'RB' || SUBSTR(CAST(10000000 + n AS VARCHAR(10)), 2, 7)");
    // a third pending, but at most one pending request of an exam for an admission (a rule the
    // database keeps): the requests spread over all the stays give each stay one exam, so only the
    // first of each stay's is left pending
    const QString status = QStringLiteral("CASE WHEN n >= 500 AND n < %1 THEN 'X' WHEN n % 3 = 0 AND (n < %2 OR n < %3) THEN NULL "
                                          "WHEN n % 3 = 2 THEN 'R' ELSE 'X' END")
                               .arg(500 + history)
                               .arg(third + kThirdRequests)
                               .arg(stays);
    c.execute(BulkFill::series(c) + QStringLiteral(
                  "INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, RequestDate, "
                  "StationID, UserID, RecordStatus, Description) "
                  "SELECT %1, s.IDNum, s.HospNum, 'LB', %2, 1, %3, 'CL', 'CL001', %4, 'SCALED EXAM' FROM seq JOIN bench_stays s ON s.k = %5")
                  .arg(number, code, BulkFill::plusSeconds(c, QStringLiteral("n")), status, k),
              {scale.requests, QStringLiteral("2026-11-01 08:00:00")});
    // the log-book lines of the requests numbered first to first + count - 1, all of admission `stay`
    const auto logBook = [&](qint64 first, qint64 count, int stay) {
        c.execute(BulkFill::series(c) + QStringLiteral(
                      "INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, ProcessBy, "
                      "ProcessDate, ResultBy, ResultDate, StationID) "
                      "SELECT %1, s.IDNum, 'LB', %2, 1, %3, 'LB007', %4, CASE WHEN n % 2 = 1 THEN 'LB007' END, "
                      "CASE WHEN n % 2 = 1 THEN %5 END, 'CL' FROM (SELECT n + CAST(? AS INTEGER) AS n FROM seq) q "
                      "JOIN bench_stays s ON s.k = ?")
                      .arg(number, code, QStringLiteral("CASE n % 3 WHEN 0 THEN '' WHEN 1 THEN 'X' ELSE 'R' END"),
                           BulkFill::plusSeconds(c, QStringLiteral("n + 600")), BulkFill::plusSeconds(c, QStringLiteral("n + 3600"))),
                  {count, QStringLiteral("2026-11-01 08:00:00"), QStringLiteral("2026-11-01 08:00:00"), first, stay});
    };
    logBook(0, qMin<qint64>(500, scale.requests), 0);
    if (stays > 2) logBook(third, qMax<qint64>(0, qMin<qint64>(kThirdRequests, scale.requests - third)), 2);
    // the first stays get active cases of their own, the busy and the third among them, beside the
    // demo hospital's (a stay keeps the active case it has: one per admission)
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, UserID) "
                             "SELECT 'CLB' || CAST(100000 + k AS VARCHAR(8)), IDNum, HospNum, ?, 'X', 'CL001' FROM bench_stays WHERE k < ? "
                             "AND NOT EXISTS (SELECT 1 FROM CLINICAL_AREA..tbCLPatient P WHERE UPPER(TRIM(P.IDNum)) = UPPER(TRIM(bench_stays.IDNum)) "
                             "AND P.RecordStatus = 'X' AND P.DateDischarged IS NULL)"),
              {QStringLiteral("2026-11-01 08:00:00"), kCases});
}

void prepareDatabase()
{
    BenchScale defaults;
    defaults.billingLines = 0;
    const BenchScale scale = BenchScale::fromEnvironment(defaults);
    g_db = prepareScaledHospital(QStringLiteral("exam_orders2_c%1_h%2").arg(kCases).arg(admissionHistory(scale)), scale, fillRequests);
}

void startRun()
{
    startBenchRun(g_db);
    const Recordset first = SharedConnection().query(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..tbPatient ORDER BY IDNum LIMIT 3"));
    g_busy = first.textAt(0, QStringLiteral("IDNum"));
    g_busyHospNum = first.textAt(0, QStringLiteral("HospNum"));
    g_third = first.textAt(first.recordCount() - 1, QStringLiteral("IDNum"));
    g_thirdHospNum = first.textAt(first.recordCount() - 1, QStringLiteral("HospNum"));
}

// The workspace's patient as the request status reads it (its admission number), without loading
// the header and the other pages.
void enterAdmission(frmFinal* w, const QString& idNum)
{
    w->Patient.IDNum = idNum;
}

// Every pick list of the workspace and of its section pickers.
QList<QListWidget*> pickLists(frmFinal* w)
{
    QList<QListWidget*> lists{w->lstListLaboratory, w->lstListXray, w->lstListUltra, w->lstListOthers};
    for (const QString& section : PickerSections()) lists << PickerForSection(section)->lstList;
    return lists;
}

// The workspace as a save leaves it: exams ticked in the lists and placed in the orders grid, the
// laboratory list scrolled to its middle.
void tickAndScroll(frmFinal* w)
{
    const auto tick = [w](QListWidget* list, int index) {
        if (index >= list->count()) return;
        QListWidgetItem* item = list->item(index);
        PickList::SetTicked(item, true);
        const PickList::Entry e = PickList::EntryOf(item);
        OrderLine o;
        o.dept = e.section;
        o.code = e.code;
        o.description = e.description;
        o.qty = QStringLiteral("1");
        o.amount = QStringLiteral(" 300");
        o.stat = QStringLiteral("N");
        o.list = list->objectName();
        OrdersGrid::Place(*w->mshflexOrders, o);
    };
    for (int i = 0; i < 20; ++i) tick(w->lstListLaboratory, i * w->lstListLaboratory->count() / 20);
    tick(w->lstListXray, 0);
    tick(w->lstListUltra, 0);
    QScrollBar* bar = w->lstListLaboratory->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
}

// The workspace's lists read again (Form_Initialize) on its ordering page, the state before each
// run left by `before` (untimed).
void timeWorkspaceLists(benchmark::State& state, const std::function<void(frmFinal*)>& before = {})
{
    frmFinal* w = frmFinal::instance();
    w->tabSSTab1->setCurrentIndex(0); // the ordering page, where the lists are
    PaintCount paints(w->lstListLaboratory->viewport());
    FloorRuns runs;
    if (before) runs.before = thenPainted([w, before] { before(w); });
    timeAgainstFloor(state, shownAndPainted(w, [w] { w->Form_Initialize(); }), runs);
    state.counters["lab entries"] = w->lstListLaboratory->count();
    state.counters["paints"] = paints.count;
}

// The lists read again unchanged, nothing ticked and nothing scrolled since the last reading.
void BM_LoadWorkspaceLists(benchmark::State& state) { timeWorkspaceLists(state); }

// The lists read again after a save: exams ticked and placed in the orders grid, the laboratory
// list scrolled.
void BM_WorkspaceListsAfterSave(benchmark::State& state) { timeWorkspaceLists(state, tickAndScroll); }

// A first fill: every pick list empty, as a workspace opened anew has them (a changed catalogue
// fills its list the same way).
void BM_WorkspaceListsFirstFill(benchmark::State& state)
{
    timeWorkspaceLists(state, [](frmFinal* w) {
        for (QListWidget* list : pickLists(w)) PickList::SetUp(list);
    });
}

// The same admission's request status loaded again (the lists keep their shape).
void BM_LoadRequestStatus500(benchmark::State& state)
{
    frmFinal* w = frmFinal::instance();
    enterAdmission(w, g_busy);
    w->tabSSTab1->setCurrentIndex(1); // the request status page
    PaintCount paints(w->mshflexProcessed[1]->viewport());
    timeAgainstFloor(state, shownAndPainted(w, [&] { w->LoadRequestStatus(); }));
    state.counters["paints"] = paints.count;
    state.counters["pending"] = w->mshflexProcessed[1]->Rows() - 1;
    state.counters["processed"] = w->mshflexProcessed[0]->Rows() - 1;
}

// A part of the change of patient: the workspace alone, a window of its own that never leaves the
// front, given its patient by the lists' calls: each run selects the other patient's row
// (admissions of 500 and 300 requests), then hands it to the workspace by the double-click's road,
// so the selection, the header, the request status (every list's rows change), the package notes,
// the rooms and the schedule are read and the workspace shown again on its ordering page.
void BM_Part_ChangeOfPatientAlone(benchmark::State& state)
{
    frmFinal* w = frmFinal::instance();
    PaintCount paints(w->txtPatient); // the header, on every page
    int pending[2] = {};
    timeAgainstFloor(state, shownAndPainted(w, [&] {
        const int which = int(benchRunIndex() % 2);
        const QString& idNum = which == 0 ? g_busy : g_third;
        const QString& hospNum = which == 0 ? g_busyHospNum : g_thirdHospNum;
        PatientSelection::SelectRow(hospNum, idNum, which + 1, PatientSelection::Kind::InPatient, true, true);
        WorkspaceHandOff::OpenFromList(hospNum, idNum, Selection.SelectedPatientName);
        pending[which] = w->mshflexProcessed[1]->Rows() - 1;
    }), {.cycle = 2});
    state.counters["paints"] = paints.count;
    state.counters["pending"] = pending[0];
    state.counters["pending other"] = pending[1];
}

// The least a careful program reads for the workspace on a change of patient, each row once: the
// stay with everything of it the header and the menus show (its patient's master record, room,
// accounts, history, admission details, section flags, diet, doctors, membership and packages) in
// one statement, then the request status's lists and the assessments as the program reads them.
// Nothing of the operating rooms' day, which is the same for every patient.
std::vector<RawStatement> leastForChangeOfPatient(Engine engine, const QString& idNum, const std::vector<RawStatement>& distinct)
{
    const QString stay = QStringLiteral(
        "SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, P.RoomID, P.AccountNum, P.AccountNumII, P.AttendingDr1, "
        "P.PackageID, P.AdmType, R.RoomClass, R.RoomRate, C1.Company, C2.Company AS Company2, M.LastName, M.FirstName, "
        "M.MiddleName, M.Sex, M.CivilStatus, M.BirthDate, M.HouseStreet, M.Barangay, M.City, M.Province, X.BloodType, "
        "H.AdmittingDiagnosis, H.ChiefComplaint, H.FinalDiagnosis, H.Procedures, H.Precautions, I.AdmittingDr, I.AttendingDr2, "
        "I.HowAdmitted, I.AdmittingImpression, F.OkeyLab, F.OkeyXray, F.OkeyUltra, F.OkeyPH, F.OkeyCS, F.OkeyCT, F.OkeyPT, "
        "F.OkeyHS, F.OkeyRTS, F.OkeyNU, F.OkeyAU, F.transplantID, F.dialysisID, F.VIP, T.Diet, D1.LastName AS D1Last, "
        "D1.FirstName AS D1First, D1.MiddleName AS D1Middle, D2.LastName AS D2Last, D2.FirstName AS D2First, "
        "D2.MiddleName AS D2Middle, D3.LastName AS D3Last, D3.FirstName AS D3First, D3.MiddleName AS D3Middle, "
        "PH.MemberType, AP.Package, EP.Description FROM PATIENT_DATA..tbPatient P "
        "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
        "LEFT JOIN PATIENT_DATA..tbMaster2 X ON X.HospNum = P.HospNum "
        "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
        "LEFT JOIN BUILD_FILE..TBCOCOMPANY C1 ON C1.AccountNum = P.AccountNum "
        "LEFT JOIN BUILD_FILE..TBCOCOMPANY C2 ON C2.AccountNum = P.AccountNumII "
        "LEFT JOIN PATIENT_DATA..tbPatientHistory H ON H.IDNum = P.IDNum "
        "LEFT JOIN PATIENT_DATA..tbPatientAdmInfo I ON I.IDNum = P.IDNum "
        "LEFT JOIN PATIENT_DATA..tbPatient2 F ON F.IDNum = P.IDNum "
        "LEFT JOIN BUILD_FILE..tbCoDiet T ON T.DietID = F.DietID "
        "LEFT JOIN BUILD_FILE..tbCoDoctor D1 ON D1.DoctorID = P.AttendingDr1 "
        "LEFT JOIN BUILD_FILE..tbCoDoctor D2 ON D2.DoctorID = I.AttendingDr2 "
        "LEFT JOIN BUILD_FILE..tbCoDoctor D3 ON D3.DoctorID = I.AdmittingDr "
        "LEFT JOIN MEDICARE..tbPHICMembership PH ON PH.IDNum = P.IDNum "
        "LEFT JOIN BUILD_FILE..tbCoAdmPackage AP ON AP.PackageID = F.PackageID "
        "LEFT JOIN BUILD_FILE..tbExecPackageCode EP ON EP.PackageID = F.PackageID WHERE P.IDNum = ?");
    std::vector<RawStatement> least{{Dialect::translate(engine, stay), {idNum}}};
    // the lists of the request status and of the assessments, by the tables they read
    const QStringList lists{Dialect::tableName(engine, QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE")),
                            Dialect::tableName(engine, QStringLiteral("STATION..tbCLAssessment")),
                            Dialect::tableName(engine, QStringLiteral("STATION..tbNurseClinicalAssessment"))};
    for (const RawStatement& st : distinct)
        if (std::any_of(lists.begin(), lists.end(), [&](const QString& t) { return st.sql.contains(t, Qt::CaseInsensitive); }))
            least.push_back(st);
    return least;
}

// Counts the resizes of every widget while it lives.
class ResizeCount : public QObject {
public:
    ResizeCount() { QCoreApplication::instance()->installEventFilter(this); }
    ~ResizeCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    qint64 count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize) ++count;
        return false;
    }
};

// The change of patient on the user's road: the main window shown as start-up shows it, the case
// list brought forward by the toolbar's button before each run (untimed, as the row is scrolled
// into view), then the row of the other patient (admissions of 500 and 300 requests) double-clicked:
// the list's selection and hand-off, the workspace loaded and brought forward maximised over the
// list, painted. Its second floor: the least reads, and the workspace brought forward over the list
// with that patient in memory, painted.
void BM_ChangeOfPatient(benchmark::State& state)
{
    mdiCathLabMenu* main = shownMainWindow();
    frmFinal* w = frmFinal::instance();
    pressToolbarButton(main, "Open");
    PostedEventsDrain::run();
    frmCathPatients* list = frmCathPatients::existing();
    if (!list) throw std::runtime_error("the toolbar's Open brought no case list forward");
    caseListReadWhole(list);
    const int rows[2] = {rowListing(list->MSHFlexList, g_busy), rowListing(list->MSHFlexList, g_third)};
    if (!rows[0] || !rows[1]) throw std::runtime_error("the case list lists neither patient");
    PaintCount paints(w->txtPatient);
    int pending[2] = {};
    qint64 resizes = 0, runsCounted = 0, runsSeen = 0;
    HandBackTime click;
    FloorRuns runs;
    runs.cycle = 2;
    runs.least = [](qint64 run, const std::vector<RawStatement>& distinct) {
        return leastForChangeOfPatient(SharedConnection().engine(), run % 2 == 0 ? g_busy : g_third, distinct);
    };
    runs.before = [&] {
        pressToolbarButton(main, "Open");
        PostedEventsDrain::run();
        scrollToRow(list->MSHFlexList, rows[benchRunIndex() % 2]);
        PostedEventsDrain::run();
    };
    // the second floor: the workspace brought forward maximised over the list as the hand-off brings
    // it, with the patient the run loaded, painted
    runs.shown = thenPainted([w] { MainWindowLinks::ShowChild(w); });
    timeAgainstFloor(state, [&] {
        const int which = int(benchRunIndex() % 2);
        // the resizes counted in the two runs after those that capture the statements (the first
        // of which shows the workspace for the first time)
        std::optional<ResizeCount> resized;
        if (++runsSeen > 2 && runsCounted < 2) resized.emplace();
        click.time([&] { doubleClickRow(list->MSHFlexList, rows[which]); });
        PostedEventsDrain::run();
        if (resized) {
            resizes += resized->count;
            ++runsCounted;
        }
        if (main->mdiArea->activeSubWindow() == nullptr || main->mdiArea->activeSubWindow()->widget() != w ||
            !SameAdmissionNumber(w->Patient.IDNum, which == 0 ? g_busy : g_third))
            throw std::runtime_error("the double-click did not bring the workspace forward with the patient");
        pending[which] = w->mshflexProcessed[1]->Rows() - 1;
    }, runs);
    state.counters["paints"] = paints.count;
    state.counters["click_ms"] = click.ms();
    state.counters["pending"] = pending[0];
    state.counters["pending other"] = pending[1];
    state.counters["resizes"] = runsCounted ? double(resizes) / double(runsCounted) : 0;
    state.counters["cases"] = list->MSHFlexList->Rows() - 1;
}

void BM_SaveOrders20(benchmark::State& state)
{
    QList<OrderLine> orders;
    for (int i = 0; i < 20; ++i) {
        OrderLine o;
        o.dept = i % 2 ? QStringLiteral("LB") : QStringLiteral("XR");
        o.code = i % 2 ? QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')) : QStringLiteral("CXRPA");
        o.qty = QStringLiteral("1");
        o.amount = QStringLiteral(" 300");
        o.stat = QStringLiteral("N");
        o.specimen = QStringLiteral("0");
        orders << o;
    }
    ExamOrderingData::SaveInput in;
    // Another admission: the busy one keeps its 500 requests for the status benchmark.
    in.idNum = SharedConnection()
                   .query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient ORDER BY IDNum LIMIT 1 OFFSET 1"))
                   .text(QStringLiteral("IDNum"));
    in.userId = QStringLiteral("CL001");
    in.stationId = QStringLiteral("CL");
    in.session = ExamOrderingData::WorkstationSession();
    in.lbDirect = true;
    // each save is rolled back, so the admission's requests stay as built and the floor replays the same statements
    timeAgainstFloor(state, [&] { ExamOrderingData::SaveOrders(SharedConnection(), in, orders); }, {.inTransaction = true});
}
} // namespace

BENCHMARK(BM_LoadWorkspaceLists)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkspaceListsAfterSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorkspaceListsFirstFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadRequestStatus500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Part_ChangeOfPatientAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveOrders20)->Unit(benchmark::kMillisecond)->UseRealTime();
// the main window it makes stays: the workspace alone is timed before it
BENCHMARK(BM_ChangeOfPatient)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return RunBenchmarkProgram(argc, argv, prepareDatabase, startRun); }
