#pragma once
// What every benchmark shares: the scale read from the environment, the scaled hospital built once
// and kept (a SQLite file, or a database on a PostgreSQL server), the run's state as start-up
// leaves it, and the floor of each action: the same statements through the raw driver.
#include "RawFloor.h"

#include "components/login/clsCurrentuser.h"
#include "components/patient_search/clsPatientSearch.h"
#include "hospital/DemoData.h"
#include "hospital/Schema.h"
#include "platform/db/Connection.h"
#include "platform/text/FreedHeap.h"
#include "platform/text/LocalTimeZone.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramStyle.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#if defined(CATHLAB_BENCH_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

// The sizes of the scaled hospital, each from its environment variable (README).
struct BenchScale {
    int admissions = 100000;
    int patients = 60000;
    int visits = 2000;
    qint64 billingLines = 1000000;
    qint64 requests = 1000000;

    static BenchScale fromEnvironment(const BenchScale& defaults)
    {
        BenchScale s = defaults;
        auto read = [](const char* name, auto& value) {
            bool ok = false;
            const qint64 n = qEnvironmentVariable(name).toLongLong(&ok);
            if (ok && n >= 0) value = decltype(value + 0)(n);
        };
        const bool admissionsGiven = qEnvironmentVariableIsSet("CATHLAB_BENCH_ADMISSIONS");
        read("CATHLAB_BENCH_ADMISSIONS", s.admissions);
        // persons and visits follow the admissions unless given
        if (admissionsGiven && !qEnvironmentVariableIsSet("CATHLAB_BENCH_PATIENTS")) s.patients = qMax(1, s.admissions * 3 / 5);
        if (admissionsGiven && !qEnvironmentVariableIsSet("CATHLAB_BENCH_VISITS")) s.visits = qMax(1, s.admissions / 50);
        read("CATHLAB_BENCH_PATIENTS", s.patients);
        read("CATHLAB_BENCH_VISITS", s.visits);
        read("CATHLAB_BENCH_BILLING_LINES", s.billingLines);
        read("CATHLAB_BENCH_REQUESTS", s.requests);
        s.admissions = qMax(1, s.admissions);
        s.patients = qMax(1, s.patients);
        return s;
    }
    QString key() const
    {
        return QStringLiteral("a%1_p%2_v%3_b%4_r%5").arg(admissions).arg(patients).arg(visits).arg(billingLines).arg(requests);
    }
};

// PostgreSQL when CATHLAB_BENCH_PG holds a libpq-style "host=... port=... user=..." text (as
// CATHLAB_TEST_PG does), else SQLite.
inline ConnectionSettings benchServer(const QString& database)
{
    ConnectionSettings s;
    QString pg = qEnvironmentVariable("CATHLAB_BENCH_PG");
    // the test that runs each benchmark at a tiny scale follows the test run's engine
    if (pg.isEmpty() && qEnvironmentVariableIsSet("CATHLAB_BENCH_FOLLOW_TESTS")) pg = qEnvironmentVariable("CATHLAB_TEST_PG");
    if (pg.isEmpty()) return s;
    return ConnectionSettings::postgres(pg, database);
}

inline const char* engineName(const ConnectionSettings& s) { return s.engine == Engine::PostgreSQL ? "PostgreSQL" : "SQLite"; }

// The engine and where the windows are drawn: "offscreen" (into an image) or a display ("xcb").
inline std::string benchLabel(const ConnectionSettings& s)
{
    return std::string(engineName(s)) + ' ' + QGuiApplication::platformName().toStdString();
}

// A kept hospital gets the schema statements added since it was built (an index, a column), so
// that a rerun measures the program's schema, not the one of the day it was built.
inline ConnectionSettings upToDate(const ConnectionSettings& kept)
{
    auto c = Connection::open(kept);
    if (HospitalSchema::upgrade(*c) > 0) c->execute(QStringLiteral("ANALYZE"));
    return kept;
}

// The scaled hospital of one benchmark: the schema, the demo hospital at the scale, and the
// benchmark's own rows (fill), built once and kept for reruns (SQLite: CATHLAB_BENCH_DB, or a file
// in CATHLAB_BENCH_DIR, by default the user's cache folder; PostgreSQL: a database named after the
// benchmark and the scale). It takes its name only when whole, so an interrupted build starts again.
inline ConnectionSettings prepareScaledHospital(const QString& bench, const BenchScale& scale,
                                                const std::function<void(Connection&, const BenchScale&)>& fill)
{
    QString name = QStringLiteral("bench_%1_%2").arg(bench, scale.key()).toLower();
    // PostgreSQL keeps 63 characters of a name, and "_building" must still tell the two apart
    if (name.size() > 48) name = QStringLiteral("bench_%1_%2").arg(bench.left(20), QString::number(qHash(scale.key()), 16)).toLower();
    ConnectionSettings target = benchServer(name);
    ConnectionSettings building = benchServer(name + QStringLiteral("_building"));
    std::unique_ptr<Connection> admin;
    if (target.engine == Engine::SQLite) {
        QString dir = qEnvironmentVariable("CATHLAB_BENCH_DIR");
        if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/cathlab-bench");
        QDir().mkpath(dir);
        target.sqlitePath = qEnvironmentVariable("CATHLAB_BENCH_DB");
        if (target.sqlitePath.isEmpty()) target.sqlitePath = dir + QLatin1Char('/') + name + QStringLiteral(".sqlite");
        if (QFile::exists(target.sqlitePath)) return upToDate(target);
        building.sqlitePath = target.sqlitePath + QStringLiteral(".building");
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(building.sqlitePath + QLatin1String(suffix));
    } else {
        admin = Connection::open(benchServer(QStringLiteral("postgres")));
        if (admin->scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid()) return upToDate(target);
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building.database));
        admin->execute(QStringLiteral("CREATE DATABASE %1").arg(building.database));
    }
    QElapsedTimer t;
    t.start();
    {
        auto c = Connection::open(building);
        c->useWriteAheadLog(); // as the log-in leaves a database of the program's
        HospitalSchema::create(*c);
        DemoScale demo;
        demo.patients = scale.patients;
        demo.admissions = scale.admissions;
        demo.outPatients = scale.visits;
        DemoData::fill(*c, demo);
        c->beginTrans();
        fill(*c, scale);
        c->commitTrans();
        c->execute(QStringLiteral("ANALYZE"));
        if (c->engine() == Engine::SQLite) c->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    if (admin) {
        admin->execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building.database, name));
    } else {
        for (const char* suffix : {"-wal", "-shm"}) QFile::remove(building.sqlitePath + QLatin1String(suffix));
        QFile::rename(building.sqlitePath, target.sqlitePath);
    }
    std::printf("%s scaled hospital (%s) built in %.1f s\n", engineName(target), qPrintable(scale.key()), t.elapsed() / 1000.0);
    return target;
}

// The settings file of a workstation whose database is `settings`'s, as IT would write it.
inline QString benchSettingsFile(const ConnectionSettings& settings)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cathlab.ini"));
    QStringList lines{QStringLiteral("[database]")};
    if (settings.engine == Engine::SQLite) {
        lines << QStringLiteral("driver=sqlite") << QStringLiteral("path=") + settings.sqlitePath;
    } else {
        lines << QStringLiteral("driver=postgresql") << QStringLiteral("host=") + settings.host
              << QStringLiteral("port=") + QString::number(settings.port) << QStringLiteral("name=") + settings.database;
        if (!settings.user.isEmpty()) lines << QStringLiteral("user=") + settings.user;
        if (!settings.password.isEmpty()) lines << QStringLiteral("password=") + settings.password;
    }
    lines << QStringLiteral("createDemo=false");
    QFile out(file);
    if (!dir.isValid() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n') < 0)
        throw std::runtime_error("the benchmark's settings file could not be written");
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file;
}

// The run's state as the sign-in leaves it: the database opened by the log-in's own road (the
// settings file, the look at the database's rules that a Refresh then finds done), the user set.
inline void startBenchRun(const ConnectionSettings& settings)
{
    auto* user = new clsCurrentuser(QStringLiteral("Talvero_User.clsCurrentuser"));
    clsCurrentuser::setSettingsFile(benchSettingsFile(settings));
    const QStringList told = user->openDatabase();
    if (!told.isEmpty()) std::fprintf(stderr, "sign-in: %s\n", qPrintable(told.join(QLatin1Char(' '))));
    user->setIdentity(QStringLiteral("CL001"), QStringLiteral("DELA CRUZ, ANA"), QStringLiteral("ADC"));
    Session.CurrentUser = user;
    Session.CurrentStationID = QStringLiteral("CL");
    auto* search = new clsPatientSearch(QStringLiteral("MasterSearch.clsPatientSearch"));
    search->InitConnection(user->sqlConnection(), QString());
    Session.PatientSearch = search;
    StationParameters().LoadParameters();
    UiScript::setActive(true);
}

// The statements one run of an action sends, as the engine gets them.
inline std::vector<RawStatement> captureStatements(Connection& c, const std::function<void()>& action)
{
    std::vector<RawStatement> out;
    c.setStatementObserver([&](const QString& sql, const QVariantList& values) { out.push_back({sql, values, c.observingAhead()}); });
    try {
        action();
    } catch (...) {
        c.setStatementObserver({});
        throw;
    }
    c.setStatementObserver({});
    return out;
}

// The least a program must send for a run: a read that repeats an earlier one of the run, with the
// same values and no write between them, is left out (a careful program keeps what it has read).
inline std::vector<RawStatement> distinctReads(const std::vector<RawStatement>& statements)
{
    std::vector<RawStatement> out;
    size_t sinceWrite = 0; // the first statement of out after the last write
    for (const RawStatement& st : statements) {
        const bool read = st.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
        if (!read) {
            out.push_back(st);
            sinceWrite = out.size();
            continue;
        }
        const auto same = [&](const RawStatement& o) { return o.sql == st.sql && o.values == st.values; };
        if (std::none_of(out.begin() + qsizetype(sinceWrite), out.end(), same)) out.push_back(st);
    }
    return out;
}

// The index of the run of an action being captured or timed. An action whose runs differ takes
// its key from it, so that its floor replays the same key's statements beside it.
inline qint64& benchRunIndex()
{
    static qint64 index = 0;
    return index;
}

// How the runs of an action are timed against its floor.
struct FloorRuns {
    // each run of the action and of the floor is rolled back (saves)
    bool inTransaction = false;
    // the runs of the action differ (each takes the key of benchRunIndex()); the floor replays run
    // k's statements beside the action's run k, so both read the same rows
    int cycle = 1;
    // a part of the action (a window's statement) timed by itself in the same iterations; reported
    // as alone_ms and the action's ratio to it, of_alone
    std::function<void()> alone;
    // untimed, before every run of the action: puts the program in the state a user leaves it in
    // before the action (exams ticked, a list scrolled), with benchRunIndex() set to the run's
    std::function<void()> before;
    // the least a careful program reads for the screen, when that is less than the action's own
    // distinct statements: given the run's index and those statements, the floor's statements
    std::function<std::vector<RawStatement>(qint64 run, const std::vector<RawStatement>& distinct)> least;
    // the action's window brought forward and painted with the data the run left in memory, no
    // statement sent: timed after `before` is run again (untimed), so the window comes from where
    // the action found it. The floor's reads and this are the second floor (`floor2_ms`,
    // `ratio2`): what the program adds beyond the least it must read and the least it must draw.
    std::function<void()> shown;
};

// The floor's connection and statements, kept for the program as the data layer keeps its own: a
// floor connected afresh for each benchmark was timed through PostgreSQL's five trial plans of a
// prepared statement, in a new server process, beside the data layer's settled ones.
inline RawFloor& keptFloor(const ConnectionSettings& settings)
{
    static std::unique_ptr<RawFloor> floor;
    static QString of;
    if (!floor || of != settings.describe()) {
        floor.reset(); // the old connection closed before the new one opens
        floor = std::make_unique<RawFloor>(settings);
        of = settings.describe();
    }
    return *floor;
}

// Times an action and its floor in turn: the statements of one run of it, replayed through the raw
// driver on a connection of their own (kept, keptFloor). Each iteration runs the action and the
// floor once, in alternating order, so that a drift of the machine moves both and neither always
// reads what the other has just read. Before timing, the statements of the runs to be timed are
// captured by running the action (which warms its side) and replayed once on the floor (which
// warms the floor alike): both connections have then run each statement about as often. The floor
// replays each distinct read of a run once (distinctReads); `repeats` counts what it left out.
// With `shown` (FloorRuns), the window brought forward with the run's data is timed in the same
// iterations, the second floor.
inline void timeAgainstFloor(benchmark::State& state, const std::function<void()>& action, const FloorRuns& runs = {})
{
    Connection& c = SharedConnection();
    const bool inTransaction = runs.inTransaction;
    auto once = [&] {
        if (!inTransaction) return action();
        c.beginTrans();
        try {
            action();
        } catch (...) {
            c.rollbackTrans();
            throw;
        }
        c.rollbackTrans();
    };
    // as many different runs as will be timed (at most `cycle`): the timed runs take the same keys
    const qint64 different = std::max<qint64>(1, std::min<qint64>(runs.cycle, qint64(state.max_iterations)));
    std::vector<std::vector<RawStatement>> runsStatements;
    // the runs captured follow one another as the timed ones do: the first comes after the cycle's
    // last (a window that holds run 0's admission already would read less for it than when timed)
    if (different > 1) {
        benchRunIndex() = different - 1;
        if (runs.before) runs.before();
        once();
    }
    for (qint64 k = 0; k < different; ++k) {
        benchRunIndex() = k;
        if (runs.before) runs.before();
        if (inTransaction) c.beginTrans();
        runsStatements.push_back(captureStatements(c, action));
        if (inTransaction) c.rollbackTrans();
    }
    // CATHLAB_BENCH_STATEMENTS: the statements of each run captured, as the engine gets them, on the error stream
    // (each read the program sends ahead in its pipeline marked so)
    if (qEnvironmentVariableIsSet("CATHLAB_BENCH_STATEMENTS"))
        for (size_t k = 0; k < runsStatements.size(); ++k) {
            std::fprintf(stderr, "-- run %zu: %zu statements\n", k, runsStatements[k].size());
            for (const RawStatement& st : runsStatements[k]) std::fprintf(stderr, "%s%s\n", st.ahead ? "-- ahead\n" : "", qPrintable(st.sql));
        }
    RawFloor& raw = keptFloor(c.settings());
    // made ready once (kept statements, values converted), and replayed once, as warm
    std::vector<std::shared_ptr<const RawFloor::Run>> floorRuns;
    size_t repeats = 0, floorStatements = 0;
    for (const auto& statements : runsStatements) {
        std::vector<RawStatement> least = distinctReads(statements);
        repeats += statements.size() - least.size();
        if (runs.least) least = runs.least(qint64(floorRuns.size()), least);
        if (floorRuns.empty()) floorStatements = least.size();
        floorRuns.push_back(raw.ready(least, inTransaction));
        raw.replay(*floorRuns.back());
    }

    // the window brought forward as warm as the rest, and proved to read nothing: twice, as the
    // first may still meet what an earlier benchmark left (a main window activated anew by the
    // display, which reloads what its children show)
    if (runs.shown) {
        benchRunIndex() = 0;
        if (runs.before) runs.before();
        runs.shown();
        if (runs.before) runs.before();
        const std::vector<RawStatement> read = captureStatements(c, runs.shown);
        if (!read.empty())
            throw std::runtime_error("the window brought forward with its data in memory read the database: " + read.front().sql.toStdString());
    }

    using clock = std::chrono::steady_clock;
    const auto timed = [](const auto& f) {
        const auto t0 = clock::now();
        f();
        return clock::now() - t0;
    };
    clock::duration actionTime{}, floorTime{}, aloneTime{}, shownTime{};
    size_t k = 0;
    for (auto _ : state) {
        benchRunIndex() = qint64(k % floorRuns.size());
        const RawFloor::Run& floorRun = *floorRuns[k % floorRuns.size()];
        const auto floor = [&] { raw.replay(floorRun); };
        const bool floorFirst = k % 2 == 1;
        state.PauseTiming();
        if (runs.before) runs.before();
        if (floorFirst) floorTime += timed(floor);
        state.ResumeTiming();
        actionTime += timed(once);
        state.PauseTiming();
        if (!floorFirst) floorTime += timed(floor);
        if (runs.alone) aloneTime += timed(runs.alone);
        if (runs.shown) {
            if (runs.before) runs.before();
            shownTime += timed(runs.shown);
        }
        state.ResumeTiming();
        ++k;
    }
    const auto ms = [&](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations()); };
    const double actionMs = ms(actionTime), floorMs = ms(floorTime), aloneMs = ms(aloneTime), shownMs = ms(shownTime);
    state.counters["action_ms"] = actionMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0 ? actionMs / floorMs : 0;
    state.counters["statements"] = double(runsStatements.front().size());
    state.counters["repeats"] = double(repeats) / double(runsStatements.size());
    state.counters["floor statements"] = double(floorStatements);
    if (runs.shown) {
        state.counters["shown_ms"] = shownMs;
        state.counters["floor2_ms"] = floorMs + shownMs;
        state.counters["ratio2"] = floorMs + shownMs > 0 ? actionMs / (floorMs + shownMs) : 0;
    }
    if (runs.alone) {
        state.counters["alone_ms"] = aloneMs;
        state.counters["of_alone"] = aloneMs > 0 ? actionMs / aloneMs : 0;
    }
    state.SetLabel(benchLabel(c.settings()));
}

// What a user waits for in a window: the action, then the window laid out and painted. Shows the
// window first; the benchmark reports how many times `painted` was painted, to prove it was.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* painted) : m_painted(painted) { painted->installEventFilter(this); }
    ~PaintCount() override { m_painted->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }

private:
    QWidget* m_painted;
};

// A round trip to the display server that turns no event loop: when it returns, the server has
// carried out every request sent before it, the frames drawn among them. (QGuiApplication::sync
// turns the loop before and after its round trip, and the loop's later work, such as the next page
// of a list read after its first rows are shown, was timed with the frame.) Offscreen, sync().
inline void DisplayRoundTrip()
{
#if defined(CATHLAB_BENCH_XCB) && QT_CONFIG(xcb)
    // (offscreen gives an X11 interface too, without a connection)
    auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb") ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        return;
    }
#endif
    QGuiApplication::sync();
}

// Delivers what is posted until nothing more comes: the item views lay themselves out on a timer
// of no delay, and their layout posts the painting, which one pass of the event loop leaves to
// the next. A pass that delivers no event ends it. Then a round trip to the display server
// (QGuiApplication::sync; offscreen, one more pass): the frames sent are drawn before the drain
// ends, so that a timed step ends with its own last frame and starts after its set-up's.
class PostedEventsDrain : public QObject {
public:
    static void run()
    {
        static PostedEventsDrain counter;
        QCoreApplication::instance()->installEventFilter(&counter);
        for (int round = 0; round < 5; ++round) {
            for (int pass = 0; pass < 50; ++pass) {
                counter.m_delivered = 0;
                QCoreApplication::sendPostedEvents();
                QApplication::processEvents();
                if (counter.m_delivered == 0) break;
            }
            counter.m_delivered = 0;
            QGuiApplication::sync();
            if (counter.m_delivered == 0) break; // the server's answer brought nothing more to do
        }
        QCoreApplication::instance()->removeEventFilter(&counter);
    }

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++m_delivered;
        return false;
    }

private:
    int m_delivered = 0;
};

// The step, then the layout and painting it posted, to the end: a user waits for them.
inline std::function<void()> thenPainted(std::function<void()> step)
{
    return [step = std::move(step)] {
        step();
        PostedEventsDrain::run();
    };
}

// The share of a run until the action hands back to the event loop (the click's own work: its reads,
// the window given its rows and brought forward), without the layouts, paintings and flushes it
// posted: a split of action_ms (click_ms, the mean over the runs).
struct HandBackTime {
    qint64 nanoseconds = 0, runs = 0;
    template <class Step>
    void time(Step&& step)
    {
        QElapsedTimer t;
        t.start();
        step();
        nanoseconds += t.nsecsElapsed();
        ++runs;
    }
    double ms() const { return runs ? double(nanoseconds) / runs / 1e6 : 0; }
};

inline std::function<void()> shownAndPainted(QWidget* window, std::function<void()> action)
{
    window->show();
    PostedEventsDrain::run();
    return thenPainted(std::move(action));
}

// The main of a benchmark program: an application drawing offscreen (or on the display that
// QT_QPA_PLATFORM names, README), the hospital prepared (prepare), the run started on it (start),
// then the benchmarks the command line selects.
inline int RunBenchmarkProgram(int argc, char** argv, const std::function<void()>& prepare, const std::function<void()>& start)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PinLocalTimeZone(); // as the program does
    KeepFreedHeap();
    QApplication app(argc, argv);
    ProgramStyle::install(); // as the program does
    // listing the benchmarks (--benchmark_list_tests) needs no hospital
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        listing |= arg == "--benchmark_list_tests" || arg == "--benchmark_list_tests=true" || arg == "--benchmark_list_tests=1";
    }
    benchmark::Initialize(&argc, argv);
    if (!listing) {
        prepare();
        start();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
