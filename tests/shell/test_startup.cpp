#include "support/CapturedWarnings.h"
#include "support/EarlierKeyFold.h"
#include "support/LandedBuild.h"
#include "support/ListItems.h"
#include "support/RevisionTriggers.h"
#include "support/TestDatabase.h"
#include "shell/LogInSettings.h"
#include "hospital/DemoData.h"
#include "hospital/Schema.h"

#include "components/Component.h"
#include "components/Drugs.h"
#include "components/login/clsCurrentuser.h"
#include "components/login/frmLogin.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shell/mdiCathLabMenu.h"
#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include <cerrno>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

constexpr uid_t kOtherUser = 65534; // nobody

// A disk with no room left, for the SQLite files opened while it stands: every write fails, and
// every growth of a log's index, as the system fails them on a full disk (ENOSPC). It is SQLite's
// default file system meanwhile: the driver opens its files through it.
class FullDisk {
public:
    FullDisk()
    {
        s_real = sqlite3_vfs_find(nullptr);
        s_vfs = *s_real;
        s_vfs.pNext = nullptr;
        s_vfs.zName = "cathlab-test-full-disk";
        s_vfs.szOsFile = int(sizeof(sqlite3_file)) + s_real->szOsFile;
        s_vfs.xOpen = &open;
        s_vfs.xGetLastError = [](sqlite3_vfs*, int, char*) { return ENOSPC; };
        s_methods = {};
        s_methods.iVersion = 3;
        s_methods.xClose = [](sqlite3_file* f) {
            const int rc = real(f)->pMethods->xClose(real(f));
            f->pMethods = nullptr;
            return rc;
        };
        s_methods.xRead = [](sqlite3_file* f, void* to, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), to, n, at); };
        s_methods.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
        s_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        s_methods.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        s_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        s_methods.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        s_methods.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        s_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); };
        s_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); };
        s_methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        s_methods.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        s_methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            // the index grown to a page it lacks: the room for it is not there
            if (extend) return SQLITE_IOERR_SHMSIZE;
            return real(f)->pMethods->xShmMap(real(f), page, size, 0, out);
        };
        s_methods.xShmLock = [](sqlite3_file* f, int at, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), at, n, flags); };
        s_methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        s_methods.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); };
        s_methods.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
            *out = nullptr; // read through xRead
            return SQLITE_OK;
        };
        s_methods.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        EXPECT_EQ(sqlite3_vfs_register(&s_vfs, 1), SQLITE_OK);
    }
    ~FullDisk()
    {
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(f + 1); }
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        sqlite3_file* file = real(f);
        file->pMethods = nullptr;
        const int rc = s_real->xOpen(s_real, name, file, flags, outFlags);
        f->pMethods = file->pMethods ? &s_methods : nullptr;
        return rc;
    }
    static inline sqlite3_vfs* s_real = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline sqlite3_io_methods s_methods{};
};

// Start-up runs against a database prepared as for any test; the log-in dialog reads it from a
// settings file written here.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        UiScript::reset();
        ComponentTrace::clear();
        m_db = TestDatabase::create(true);
        writeSettings(TestDatabase::lastSettings());
        mdiCathLabMenu::setInstanceLockFile(m_dir.filePath(QStringLiteral("cathlab.lock")));
    }
    void TearDown() override
    {
        if (mdiCathLabMenu::isLoaded()) delete mdiCathLabMenu::existing();
        for (const QString& id : ComponentFactory::registered()) {
            ComponentFactory::setUnavailable(id, false);
            ComponentTrace::setRefused(id, false);
        }
        clsCurrentuser::setSettingsFile(QString());
        mdiCathLabMenu::setInstanceLockFile(QString());
        UiScript::reset();
        ResetGlobals();
    }

    void writeSettings(const ConnectionSettings& s) { WriteLogInSettings(m_dir.filePath(QStringLiteral("cathlab.ini")), s); }

    // PostgreSQL: the settings file names a workstation's database user with the rights a hospital
    // gives one, reading and writing rows; the tables stay their owner's.
    ConnectionSettings asWorkstationUser()
    {
        m_db->execute(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'clworkstation') "
                                     "THEN CREATE ROLE clworkstation LOGIN; END IF; END $$"));
        for (const QString& schema : HospitalSchema::databases() + QStringList{QStringLiteral("cathlab")}) {
            m_db->execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO clworkstation").arg(schema));
            m_db->execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO clworkstation").arg(schema));
            m_db->execute(QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO clworkstation").arg(schema));
        }
        // the rules' own tables are their owner's alone to write (only the rules' functions write them),
        // and the keys' table to read; the save marks are reached only through their functions
        m_db->execute(QStringLiteral("REVOKE INSERT, UPDATE, DELETE ON cathlab.tbrulekeys, cathlab.tbrulerows FROM clworkstation"));
        m_db->execute(QStringLiteral("REVOKE SELECT ON cathlab.tbrulekeys FROM clworkstation"));
        m_db->execute(QStringLiteral("REVOKE ALL ON cathlab.tbsaves FROM clworkstation"));
        EXPECT_NE(tableOwner(), QStringLiteral("clworkstation"));
        ConnectionSettings s = TestDatabase::lastSettings();
        s.user = QStringLiteral("clworkstation");
        s.password.clear();
        writeSettings(s);
        return s;
    }
    QString tableOwner()
    {
        return m_db->scalar(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = 'patient_data' "
                                           "AND tablename = 'tbhospitalinfo'")).toString();
    }

    static void queueLogIn(const QString& user, const QString& code)
    {
        UiScript::queueDialog(QStringLiteral("frmLogin"), [user, code](QDialog* d) {
            auto* dlg = static_cast<frmLogin*>(d);
            QTest::keyClicks(dlg->txtUserID, user);
            QTest::keyClick(dlg->txtUserID, Qt::Key_Return); // Enter goes on to the access code
            EXPECT_TRUE(dlg->txtAccessCode->hasFocus() || !dlg->isActiveWindow());
            QTest::keyClicks(dlg->txtAccessCode, code);
            dlg->cmdOK->click();
        });
    }

    int logInLines()
    {
        return int(DbValue::toLong(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks LIKE 'Log In:%'"))));
    }

    // A database made by this build in the test's folder: on PostgreSQL the run's SQLite template
    // is not at hand.
    QString madeByThisBuild()
    {
        const QString made = m_dir.filePath(QStringLiteral("made.sqlite"));
        ConnectionSettings s;
        s.sqlitePath = made;
        auto db = Connection::open(s);
        HospitalSchema::prepare(*db, true);
        db->useWriteAheadLog(); // as the log-in leaves it
        return made;
    }
    // A copy of the file with bytes written over it at an offset.
    QString copyOverwritten(const QString& from, const QString& name, qint64 at, const QByteArray& bytes)
    {
        const QString to = m_dir.filePath(name);
        EXPECT_TRUE(QFile::copy(from, to));
        QFile f(to);
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(at));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return to;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;
};

TEST_F(StartUp, LogsInAndRunsTheStartUpInOrder)
{
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    ASSERT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running);

    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Talvero - Cath Laboratory ") + mdiCathLabMenu::versionText());
    EXPECT_EQ(Session.CurrentStationID.toString(), QStringLiteral("CL"));
    EXPECT_EQ(Session.CurrentStationName.toString(), QStringLiteral("CATH LABORATORY"));
    EXPECT_TRUE(w->LoggedIn);
    EXPECT_TRUE(Session.ServerDate.isValid());
    EXPECT_EQ(Session.HospName, QStringLiteral("ST. BRIGID MEDICAL CENTER"));
    EXPECT_TRUE(Session.AllowEditAmount); // the demo station allows it
    EXPECT_EQ(w->StbErPanels[0]->text(), QStringLiteral("USER'S INITIAL "));
    EXPECT_EQ(w->StbErPanels[1]->text(), QStringLiteral("ADC"));
    EXPECT_EQ(w->StbErPanels[2]->text(), QStringLiteral("DELA CRUZ, ANA MARQUEZ"));

    // the log-in line, with the employee code as both ID number and user
    Recordset log = m_db->query(QStringLiteral("SELECT Idnum, Remarks, UserID, StationID, Hostname, Transdate FROM STATION..tbStationLogs"));
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text(QStringLiteral("Idnum")), QStringLiteral("CL001"));
    EXPECT_EQ(log.text(QStringLiteral("Remarks")), QStringLiteral("Log In: Version: ") + mdiCathLabMenu::versionText());
    EXPECT_EQ(log.text(QStringLiteral("UserID")), QStringLiteral("CL001"));
    EXPECT_EQ(log.text(QStringLiteral("StationID")), QStringLiteral("CL"));
    EXPECT_FALSE(log.text(QStringLiteral("Hostname")).isEmpty());
    EXPECT_TRUE(log.toDateTime(QStringLiteral("Transdate")).isValid());

    // components created in their order, then the searches, the chain and the class library
    const QStringList expected = {
        QStringLiteral("create Talvero_User.clsCurrentuser"), QStringLiteral("create prjListDrugs.clsListDrugs"),
        QStringLiteral("create MasterSearch.clsPatientSearch"), QStringLiteral("create prjDrugDLL.clsDrug"),
        QStringLiteral("create prjListDrugs.clsListDrugs"), QStringLiteral("create LabResultInquiry.Labresultviewer"),
        QStringLiteral("create ActiveX100.KeyPress"), QStringLiteral("create CodeSearchform.clsCodeSearch"),
        QStringLiteral("create ActiveX100.KeyPress"), QStringLiteral("create ICD10.ICDCodeSearch"),
        QStringLiteral("create Nurse_activity.clsRequest"), QStringLiteral("create Nurse_activity.clsResults"),
        QStringLiteral("create Nurse_activity.clsConfinementResults"), QStringLiteral("create Nurse_activity.clsConfinement"),
        QStringLiteral("create prjchargesliplistdll.clsChargeSlip"), QStringLiteral("create prjissuedmedsdll.clsIssuedMedicines"),
        QStringLiteral("create prjpatientdll.Patient"), QStringLiteral("ICDCodeSearch.ActiveConnection"),
        QStringLiteral("clsCodeSearch.Initialize_Classes"), QStringLiteral("clsCodeSearch.Connection"),
        QStringLiteral("clsPatientSearch.InitConnection"), QStringLiteral("clsDrug.InitConnect"),
        QStringLiteral("clsListDrugs.InitConnection"), QStringLiteral("Patient.InitConnect"),
        QStringLiteral("clsIssuedMedicines.InitConnection"), QStringLiteral("clsChargeSlip.InitConnection"),
        QStringLiteral("clsListDrugs.DrugsORCSR=0"), QStringLiteral("TALVEROClasses.initwithdb")};
    EXPECT_EQ(ComponentTrace::calls(), expected);
    EXPECT_TRUE(Session.DrugListCSR->drugsOrCsrSet());
    EXPECT_TRUE(Session.PatientSearch->isConnected());

    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->tmrRequests->isActive());
    EXPECT_FALSE(w->tmrNotice->isActive());
    // the request check ran at once: the demo has open requests for the department
    EXPECT_TRUE(w->cmdRequests->isVisibleTo(w));
    EXPECT_TRUE(w->tmrButton->isActive());
    EXPECT_FALSE(w->tmrMerlin->isActive());
    EXPECT_TRUE(w->mnuMarkUp->isVisible());
    EXPECT_FALSE(w->mnuCF4->isVisible());
    EXPECT_FALSE(w->mnuPriceList->isVisible());
    EXPECT_EQ(Session.CF4Checker, nullptr);

    // the first tick: the splash, then the department case list (the demo station registers cases)
    w->Timer1_Timer();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(UiScript::dialogsRun().contains(QStringLiteral("frmSplash")));
    EXPECT_TRUE(frmCathPatients::isLoaded());
    EXPECT_FALSE(frmSearch::isLoaded());

    // shutdown: the nurse activity classes end first, in their order
    ComponentTrace::clear();
    w->MDIForm_Unload();
    EXPECT_EQ(ComponentTrace::calls(),
              (QStringList{QStringLiteral("clsResults.Class_Terminate"), QStringLiteral("clsRequest.Class_Terminate"),
                           QStringLiteral("clsConfinement.Class_Terminate"), QStringLiteral("clsConfinementResults.Class_Terminate")}));
    EXPECT_EQ(Session.CurrentUser, nullptr);
}

TEST_F(StartUp, ASecondCopyIsRefusedBeforeTheLogIn)
{
    QLockFile other(mdiCathLabMenu::instanceLockFile());
    ASSERT_TRUE(other.tryLock(0));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::AlreadyLoaded);
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("Program is already loaded!"));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Warning"));
    EXPECT_EQ(ShownBox(0).style & 0x70, int(vbCritical));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    EXPECT_EQ(logInLines(), 0);
}

TEST_F(StartUp, FailedLogInEndsWithConnectionFailed)
{
    struct Case { const char* user; const char* code; const char* refusal; };
    const Case cases[] = {{"CL001", "WRONG", "Invalid user ID or access code."},
                          {"XR001", "XRAY1", "User XR001 may not sign in at this station."}, // right code, other department
                          {"XR001", "WRONG", "Invalid user ID or access code."},
                          {"", "", "Invalid user ID or access code."},
                          {"CL001", "CATH1", nullptr}};
    for (const auto& c : cases) {
        UiScript::reset();
        ComponentTrace::clear();
        UiScript::queueDialog(QStringLiteral("frmLogin"), [c](QDialog* d) {
            auto* dlg = static_cast<frmLogin*>(d);
            if (c.refusal) {
                QTest::keyClicks(dlg->txtUserID, QString::fromUtf8(c.user));
                QTest::keyClicks(dlg->txtAccessCode, QString::fromUtf8(c.code));
                dlg->cmdOK->click();
                EXPECT_TRUE(dlg->isVisible()); // a refusal keeps the dialog open
            }
            dlg->cmdCancel->click();
        });
        mdiCathLabMenu* w = mdiCathLabMenu::instance();
        EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed) << c.user;
        if (c.refusal) {
            ASSERT_GE(UiScript::shown().size(), 2);
            EXPECT_EQ(ShownBox(0).text, QString::fromUtf8(c.refusal)) << c.user << " " << c.code;
            EXPECT_EQ(ShownBox(0).title, QStringLiteral("Warning"));
        }
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Connection failed!"));
        EXPECT_EQ(LastShown().title, QStringLiteral("Warning"));
        EXPECT_FALSE(ComponentTrace::calls().join(QLatin1Char(' ')).contains(QStringLiteral("Class_Terminate")));
        EXPECT_EQ(logInLines(), 0);
        delete w;
    }
}

TEST_F(StartUp, AMissingComponentEndsTheProgram)
{
    ComponentFactory::setUnavailable(QStringLiteral("ICD10.ICDCodeSearch"), true);
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ComponentMissing);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Cannot create object ICD10.ICDCodeSearch. Register this DLL."));
    EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
    EXPECT_FALSE(ComponentTrace::calls().contains(QStringLiteral("create Nurse_activity.clsRequest")));
    EXPECT_FALSE(w->Timer1->isActive());
}

TEST_F(StartUp, ARefusedConnectionStopsTheChainSilently)
{
    ComponentTrace::setRefused(QStringLiteral("MasterSearch.clsPatientSearch"), true);
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    ASSERT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running);
    EXPECT_TRUE(UiScript::shown().isEmpty());
    const QStringList calls = ComponentTrace::calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("clsPatientSearch.InitConnection")));
    EXPECT_FALSE(calls.contains(QStringLiteral("clsDrug.InitConnect")));
    EXPECT_FALSE(Session.DrugListCSR->drugsOrCsrSet());
    EXPECT_TRUE(calls.contains(QStringLiteral("TALVEROClasses.initwithdb")));
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_TRUE(w->tmrRequests->isActive());
}

TEST_F(StartUp, ByGenericConnectsTheSecondDrugList)
{
    m_db->execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET Bygeneric = 1, clientname = 'QOLTA'"));
    m_db->execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('CLShowCF4', '1', '1')"));
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    ASSERT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running);
    const QStringList calls = ComponentTrace::calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("create prjListDrugsByGeneric.clsListGeneric")));
    EXPECT_EQ(calls.filter(QStringLiteral("InitConnection")).filter(QStringLiteral("clsListDrugs")).size(), 1);
    EXPECT_TRUE(calls.contains(QStringLiteral("clsListGeneric.InitConnection")));
    EXPECT_TRUE(Session.DrugListCSR->drugsOrCsrSet());
    EXPECT_TRUE(w->mnuPriceList->isVisible());
    EXPECT_TRUE(w->mnuCF4->isVisible());
    EXPECT_NE(Session.CF4Checker, nullptr);
}

TEST_F(StartUp, ClientCodeMustMatchExactly)
{
    for (const char* code : {"qolta", "QOLTA "}) {
        m_db->execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET clientname = ?"), {QString::fromLatin1(code)});
        queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        mdiCathLabMenu* w = mdiCathLabMenu::instance();
        ASSERT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running);
        EXPECT_FALSE(w->mnuPriceList->isVisible()) << code;
        delete w;
    }
}

TEST_F(StartUp, AnUnreachableDatabaseIsReportedThenConnectionFailed)
{
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    s.host = QStringLiteral("127.0.0.1");
    s.port = 1; // nothing listens there
    s.database = QStringLiteral("nothing");
    s.user = QStringLiteral("nobody");
    writeSettings(s);
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed);
    ASSERT_EQ(UiScript::shown().size(), 2);
    EXPECT_TRUE(ShownBox(0).text.startsWith(QStringLiteral("Cannot connect to PostgreSQL server 127.0.0.1, port 1, database nothing, user nobody.")))
        << ShownBox(0).text.toStdString();
    // the server the settings file named, and what to do
    EXPECT_TRUE(ShownBox(0).text.endsWith(QStringLiteral(" No database was opened. Check the server the settings file %1 names, and that it is "
                                                         "running and reachable from this workstation; or ask your IT department.")
                                              .arg(m_dir.filePath(QStringLiteral("cathlab.ini")))))
        << ShownBox(0).text.toStdString();
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Warning"));
    EXPECT_EQ(ShownBox(1).text, QStringLiteral("Connection failed!"));
}

TEST_F(StartUp, ADatabaseOfANewerBuildIsRefusedAtTheLogIn)
{
    m_db->execute(QStringLiteral("INSERT INTO CATHLAB..tbSchemaSteps (DatabaseName, StepNo, Statement) VALUES ('station', 100000, '')"));
    // on PostgreSQL the tests of the binary share the recorded steps
    const auto forget = qScopeGuard([this] { m_db->execute(QStringLiteral("DELETE FROM CATHLAB..tbSchemaSteps WHERE StepNo = 100000")); });
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed);
    ASSERT_EQ(UiScript::shown().size(), 2);
    EXPECT_TRUE(ShownBox(0).text.startsWith(
        QStringLiteral("This database was brought up to date by a newer build of the program (STATION: 100000 schema statements applied")))
        << ShownBox(0).text.toStdString();
    EXPECT_EQ(ShownBox(1).text, QStringLiteral("Connection failed!"));
    delete w;
}

TEST_F(StartUp, BadDatabaseFilesGiveAClearMessage)
{
    const QString corrupt = m_dir.filePath(QStringLiteral("corrupt.sqlite"));
    {
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString made = madeByThisBuild();
    // Read-only by its permissions (root writes anyway), and read-only to SQLite itself, which holds
    // for root too: a write version above 2 in the file's header (byte 18) makes SQLite open it
    // read-only, as an immutable file or a read-only mount would.
    const QString readOnly = m_dir.filePath(QStringLiteral("readonly.sqlite"));
    ASSERT_TRUE(QFile::copy(made, readOnly));
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    const QString markedReadOnly = copyOverwritten(made, QStringLiteral("marked-readonly.sqlite"), 18, QByteArray("\x03", 1));
    const QByteArray markedBefore = [&] { QFile f(markedReadOnly); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    struct Case { QString file; const char* expected; };
    const Case cases[] = {{corrupt, "not a database"}, {readOnly, "is read-only"}, {markedReadOnly, "is read-only"}};
    for (const auto& c : cases) {
        if (c.file == readOnly && QFileInfo(readOnly).isWritable()) continue; // root: the marked file stands in
        UiScript::reset();
        ConnectionSettings s;
        s.sqlitePath = c.file;
        writeSettings(s);
        queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        mdiCathLabMenu* w = mdiCathLabMenu::instance();
        EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed);
        ASSERT_EQ(UiScript::shown().size(), 2);
        EXPECT_TRUE(ShownBox(0).text.contains(QString::fromLatin1(c.expected))) << ShownBox(0).text.toStdString();
        delete w;
    }
    // the corrupt file is left as it was: nothing is written into a file that is not ours
    QFile f(corrupt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
    QFile marked(markedReadOnly);
    ASSERT_TRUE(marked.open(QIODevice::ReadOnly));
    EXPECT_EQ(marked.readAll(), markedBefore);
}

// The database file SQLite refuses, named with what to do: a damaged file, a file that is no
// database, a writable file in a read-only folder (the database keeps its journal files beside it),
// and a new file the demo would be made in, in a read-only folder or under a file.
TEST_F(StartUp, ARefusedDatabaseFileIsNamedWithWhatToDo)
{
    const QString made = madeByThisBuild();
    // damaged: the first page's table of contents overwritten
    const QString damaged = copyOverwritten(made, QStringLiteral("damaged.sqlite"), 100, QByteArray("\x0d\xff\xff\xff\xff\xff\xff\xff", 8));
    const QString foreign = m_dir.filePath(QStringLiteral("letter.sqlite"));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("Dear Sir,\n").repeated(400));
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // a read-only folder holding a file its user may write; where the test runs as root, that user
    // is another (root writes in any folder) and the folders above let it through
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(QDir(open.path()).mkdir(QStringLiteral("data")));
    const QString folder = QDir(open.path()).filePath(QStringLiteral("data"));
    const QString inReadOnlyFolder = QDir(folder).filePath(QStringLiteral("cathlab.sqlite"));
    ASSERT_TRUE(QFile::copy(made, inReadOnlyFolder));
    QFile::setPermissions(inReadOnlyFolder, QFile::ReadOwner | QFile::WriteOwner);
    const bool root = geteuid() == 0;
    if (root) ASSERT_EQ(chown(QFile::encodeName(inReadOnlyFolder).constData(), kOtherUser, kOtherUser), 0);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const auto removable = qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    const QString settingsFile = m_dir.filePath(QStringLiteral("cathlab.ini"));
    const QString newInReadOnlyFolder = QDir(folder).filePath(QStringLiteral("new.sqlite"));
    const QString aFile = m_dir.filePath(QStringLiteral("letter.sqlite/day"));
    const QString underAFile = aFile + QStringLiteral("/cathlab.sqlite");
    const QString correctThePath = QStringLiteral("No database was opened or created. Correct the path in the settings file %1, or have "
                                                  "the folder made writable; or ask your IT department.").arg(settingsFile);

    const struct {
        QString file;
        QString expected;
        bool asTheFilesUser = false;
        bool createDemo = false;
    } cases[] = {
        {damaged, QStringLiteral("The database file %1 is damaged and cannot be read. Nothing was changed in it. Ask your IT department "
                                 "to restore it from its last backup.").arg(damaged)},
        {foreign, QStringLiteral("The file %1 is not a database of this program. Nothing was changed in it. Check the database path "
                                 "in the settings file %2, or ask your IT department.").arg(foreign, settingsFile)},
        {inReadOnlyFolder, QStringLiteral("The database file %1 cannot be written: its folder %2 is read-only, and the database keeps "
                                          "its journal files beside it. Nothing could be saved. Ask your IT department to give this "
                                          "workstation write access to the folder.").arg(inReadOnlyFolder, folder),
         root},
        {newInReadOnlyFolder, QStringLiteral("The database file %1 cannot be made: its folder %2 may not be written. ").arg(newInReadOnlyFolder, folder) +
                                  correctThePath,
         root, true},
        {underAFile, QStringLiteral("The database file %1 cannot be made: its folder %2 could not be made (%3 is a file). ").arg(underAFile, aFile, foreign) +
                         correctThePath,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        UiScript::reset();
        ConnectionSettings s;
        s.sqlitePath = c.file;
        writeSettings(s);
        if (c.createDemo) {
            QSettings ini(settingsFile, QSettings::IniFormat);
            ini.setValue(QStringLiteral("database/createDemo"), true);
        }
        const QByteArray before = [&] { QFile f(c.file); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
        UiScript::queueDialog(QStringLiteral("frmLogin"), [&c](QDialog* d) {
            auto* dlg = static_cast<frmLogin*>(d);
            QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
            QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
            // the files opened with that user's rights (this thread's alone), as a workstation's user opens them
            if (c.asTheFilesUser) {
                setfsgid(kOtherUser);
                setfsuid(kOtherUser);
            }
            dlg->cmdOK->click();
            if (c.asTheFilesUser) {
                setfsuid(0);
                setfsgid(0);
            }
        });
        mdiCathLabMenu* w = mdiCathLabMenu::instance();
        EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed);
        ASSERT_EQ(UiScript::shown().size(), 2);
        EXPECT_EQ(ShownBox(0).text, c.expected);
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("Warning"));
        EXPECT_EQ(ShownBox(1).text, QStringLiteral("Connection failed!"));
        delete w;
        if (c.createDemo) {
            EXPECT_FALSE(QFileInfo::exists(c.file));
            continue;
        }
        QFile f(c.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

// A full disk at the log-in, whether opening a database the program made (its log and the log's
// index made anew beside it) or making the demo hospital in a new file: the file named with what to
// do, nothing changed in it, and the log-in dialog given back, its user ID kept, for the try once
// room is made.
TEST_F(StartUp, AFullDiskAtTheLogInIsNamedWithWhatToDoAndTheLogInTriedAgain)
{
    const QString made = madeByThisBuild();
    QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = [&] { QFile f(made); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    ASSERT_FALSE(QFileInfo::exists(made + QStringLiteral("-shm")));
    const QString fresh = m_dir.filePath(QStringLiteral("new.sqlite"));
    const QString settingsFile = m_dir.filePath(QStringLiteral("cathlab.ini"));
    for (const QString& file : {made, fresh}) {
        SCOPED_TRACE(file.toStdString());
        UiScript::reset();
        ConnectionSettings s;
        s.sqlitePath = file;
        writeSettings(s);
        QSettings(settingsFile, QSettings::IniFormat).setValue(QStringLiteral("database/createDemo"), true);
        QByteArray whileFull;
        bool givenBack = false;
        UiScript::queueDialog(QStringLiteral("frmLogin"), [&](QDialog* d) {
            auto* dlg = static_cast<frmLogin*>(d);
            QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
            QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
            {
                const FullDisk full;
                dlg->cmdOK->click();
            }
            givenBack = dlg->isVisible() && dlg->txtUserID->text() == QLatin1String("CL001") && dlg->txtAccessCode->text().isEmpty();
            QFile f(file);
            whileFull = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
            // room made: the same dialog logs in
            QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
            dlg->cmdOK->click();
        });
        mdiCathLabMenu* w = mdiCathLabMenu::instance();
        EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(givenBack) << "the dialog stays, its user ID kept, for another try";
        EXPECT_EQ(whileFull, file == made ? before : QByteArray()); // nothing changed in it
        ASSERT_GE(UiScript::shown().size(), 1);
        EXPECT_EQ(ShownBox(0).text, QStringLiteral("The disk that holds the database file %1 is full: the program could not open the "
                                                    "database there. Nothing was changed in it. Free some space on that disk, or ask your "
                                                    "IT department, then log in again.").arg(file));
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("Warning"));
        EXPECT_FALSE(UiScript::texts().contains(QStringLiteral("Connection failed!")));
        delete w;
    }
}

// With createDemo=false (as the settings of these tests say) no demo row is written at the log-in,
// not even into a demo hospital of an earlier build that lacks a section added since.
TEST_F(StartUp, NoDemoRowIsWrittenWithoutCreateDemo)
{
    const QString section = QStringLiteral("clinical assessments: the examination departments");
    const QString departments = QStringLiteral("SELECT COUNT(*) FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID IN ('PT', 'PA')");
    m_db->execute(QStringLiteral("DELETE FROM CATHLAB..tbDemoSections WHERE SectionName = ?"), {section});
    // on PostgreSQL the tests of the binary share the recorded sections: the demo fills it again
    const auto refill = qScopeGuard([this] { HospitalSchema::prepare(*m_db, true); });
    m_db->execute(QStringLiteral("DELETE FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID IN ('PT', 'PA')"));
    ASSERT_TRUE(DemoData::sectionsMissing(*m_db));

    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    ASSERT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::lastText().toStdString();
    EXPECT_EQ(DbValue::toLong(m_db->scalar(departments)), 0);
    EXPECT_TRUE(DemoData::sectionsMissing(*m_db));
    delete w;
}

// A database user that does not own the tables cannot bring them up to date for this build: nothing
// changes, and the log-in says so in words, naming the user, the owner and what to ask for.
TEST_F(StartUp, AUserWhoMayNotChangeTheTablesIsToldWhoMay)
{
    if (m_db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "an SQLite file has no owner but its file's";
    const ConnectionSettings s = asWorkstationUser();
    // a statement of this build the database has not had yet
    Recordset last = m_db->query(QStringLiteral("SELECT StepNo, Statement, AppliedOn FROM CATHLAB..tbSchemaSteps WHERE DatabaseName = 'station' "
                                                "ORDER BY StepNo DESC LIMIT 1"));
    ASSERT_FALSE(last.isEmpty());
    const QVariantList step{last.value(QStringLiteral("StepNo")), last.value(QStringLiteral("Statement")), last.value(QStringLiteral("AppliedOn"))};
    m_db->execute(QStringLiteral("DELETE FROM CATHLAB..tbSchemaSteps WHERE DatabaseName = 'station' AND StepNo = ?"), {step[0]});
    const auto putBack = qScopeGuard([&] {
        m_db->execute(QStringLiteral("INSERT INTO CATHLAB..tbSchemaSteps (DatabaseName, StepNo, Statement, AppliedOn) VALUES ('station', ?, ?, ?)"), step);
    });
    const QString owner = tableOwner();
    const QHash<QString, int> applied = HospitalSchema::appliedSteps(*m_db);

    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed);
    ASSERT_EQ(UiScript::shown().size(), 2);
    EXPECT_EQ(ShownBox(0).text,
              QStringLiteral("The database (%1) must have its tables brought up to date for this version of the program, but the "
                             "database user clworkstation may not change them: only their owner, %2, may. Nothing was changed.\n\n"
                             "Ask your IT department to start this version of the program once as %2, or to make clworkstation "
                             "the owner of the tables.").arg(s.describe(), owner));
    EXPECT_EQ(ShownBox(1).text, QStringLiteral("Connection failed!"));
    EXPECT_EQ(HospitalSchema::appliedSteps(*m_db), applied);
    delete w;
}

// A workstation's database user given rights on the hospital's tables and nothing on the program's
// own (as README asks of a hospital) signs in: it reads the steps applied, where the database
// seemed to it never brought up to date and it was told to have the owner start the program.
TEST_F(StartUp, AUserGivenRightsOnTheHospitalsTablesAloneSignsIn)
{
    if (m_db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's roles";
    asWorkstationUser();
    m_db->execute(QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA cathlab FROM clworkstation"));
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    delete w;
}

// The key fold has the earlier body (correct, only slower) and another database user owns it: the
// workstation's log-in goes on, tells nothing, logs nothing, and leaves the function as it is.
TEST_F(StartUp, AKeyFoldOfTheEarlierBodyThatTheUserDoesNotOwnIsLeftAsItIs)
{
    if (m_db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "PostgreSQL's fold function";
    asWorkstationUser();
    m_db->executeScript(EarlierKeyFold::ddl());
    CapturedWarnings warnings;
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::lastText().toStdString();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    EXPECT_EQ(warnings.lines().filter(QStringLiteral("fold")), QStringList());
    EXPECT_EQ(EarlierKeyFold::sourceIn(*m_db), EarlierKeyFold::source());
    delete w;
}

// The log-in opens a database of the build before the key fold (024550c, a hospital without the
// demo, tests/fixtures): on PostgreSQL its sign-in used the fold before making it, and the program
// ended. Now it tells the stored rows that break a rule this build keeps and goes on to the check of
// the user (this hospital has none of the demo's).
TEST_F(StartUp, TheLogInOpensADatabaseOfTheBuildBeforeTheKeyFold)
{
    const auto landed = RestoreLandedBuild(TestDatabase::createBlank(), QStringLiteral("024550c"));
    if (landed->engine() == Engine::SQLite) // readable by its user alone, as the program leaves its file
        QFile::setPermissions(landed->settings().sqlitePath, QFile::ReadOwner | QFile::WriteOwner);
    writeSettings(landed->settings());
    UiScript::queueDialog(QStringLiteral("frmLogin"), [](QDialog* d) {
        auto* dlg = static_cast<frmLogin*>(d);
        QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
        dlg->cmdOK->click();
        dlg->cmdCancel->click();
    });
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed);
    QStringList shown;
    for (const ShownMessage& m : UiScript::shown()) shown << m.text;
    // every rule it cannot keep yet is told in one box, not a box each
    ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("The database cannot keep 10 of its rules yet: rows stored before break them.")))
        << shown.first().toStdString();
    for (const char* key : {"20 / MED0201 (2 rows)", "OXY01/105 (2 rows)", "C1001 (2 rows)"})
        EXPECT_TRUE(shown.first().contains(QString::fromLatin1(key))) << key << "\n" << shown.first().toStdString();
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Warning"));
    EXPECT_EQ(shown.at(shown.size() - 2), QStringLiteral("Invalid user ID or access code."));
    EXPECT_EQ(shown.last(), QStringLiteral("Connection failed!"));
    EXPECT_EQ(HospitalSchema::upgrade(*landed), 0); // brought up to date
    delete w;
}

// The tables whose revision the database moves, and their triggers as the schema steps name them.
struct RevisionTrigger {
    const char* table;
    const char* column;
    const char* revision; // its value on a row of the demo hospital
    const char* write;    // a plain change of that row by another program
};
const RevisionTrigger kRevisionTriggers[] = {
    {"CLINICAL_AREA..tbCLImage", "Revision", "SELECT COALESCE(Revision, 0) FROM CLINICAL_AREA..tbCLImage WHERE RequestNum = 'CL0000052'",
     "UPDATE CLINICAL_AREA..tbCLImage SET FileSize = FileSize + 1 WHERE RequestNum = 'CL0000052'"},
    {"CLINICAL_AREA..TBCLINTERPRETATION", "Revision",
     "SELECT COALESCE(Revision, 0) FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE ExamID = 'CL199'",
     "UPDATE CLINICAL_AREA..TBCLINTERPRETATION SET Interpretation = 'CHANGED' WHERE ExamID = 'CL199'"},
    {"CLINICAL_AREA..tbCathLabMaster", "ResultRevision",
     "SELECT COALESCE(ResultRevision, 0) FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = 'CL0000052'",
     "UPDATE CLINICAL_AREA..tbCathLabMaster SET DateVerified = GETDATE(), VerifiedBy = 'CL002' WHERE RequestNum = 'CL0000052'"},
};

void loseRevisionTriggers(Connection& c, bool disable)
{
    for (const RevisionTrigger& t : kRevisionTriggers)
        LoseRevisionTrigger(c, QString::fromLatin1(t.table), QString::fromLatin1(t.column), disable);
}

// How far another program's plain change of each row moves its revision.
QList<long long> revisionMoves(Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLImage (IDNum, RequestNum, UserID, FileSize) VALUES ('2026000006', 'CL0000052', 'CL001', 1)"));
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation, UserID) VALUES ('CL199', 'FIRST', 'CL001')"));
    auto other = TestDatabase::openAnother();
    QList<long long> moves;
    for (const RevisionTrigger& t : kRevisionTriggers) {
        const long long before = DbValue::toLong(c.scalar(QString::fromLatin1(t.revision)));
        EXPECT_EQ(other->execute(QString::fromLatin1(t.write)), 1) << t.write;
        moves << DbValue::toLong(c.scalar(QString::fromLatin1(t.revision))) - before;
    }
    return moves;
}

// A restore without triggers: the log-in finds the revision triggers gone (or disabled) and makes
// them again, so that another program's change moves the revision as before.
TEST_F(StartUp, ARevisionTriggerLostByARestoreIsMadeAgainAtTheLogIn)
{
    for (const bool disable : {false, true}) {
        if (disable && m_db->engine() == Engine::SQLite) continue; // SQLite has no disabled trigger
        SCOPED_TRACE(disable ? "disabled" : "dropped");
        if (disable) {
            m_db = TestDatabase::create(true);
            writeSettings(TestDatabase::lastSettings());
        }
        loseRevisionTriggers(*m_db, disable);
        const QHash<QString, int> applied = HospitalSchema::appliedSteps(*m_db);
        UiScript::reset();
        queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        mdiCathLabMenu* w = mdiCathLabMenu::instance();
        ASSERT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::lastText().toStdString();
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        delete w;
        EXPECT_EQ(HospitalSchema::appliedSteps(*m_db), applied); // no step is recorded twice
        EXPECT_EQ(revisionMoves(*m_db), (QList<long long>{1, 1, 1}));
    }
}

// The triggers are lost and the workstation's database user may not make them: the log-in says so
// in words, naming the tables, the user and who may, and changes nothing.
TEST_F(StartUp, ARevisionTriggerTheUserMayNotMakeAgainIsToldInWords)
{
    if (m_db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "an SQLite file has no owner but its file's";
    const ConnectionSettings s = asWorkstationUser();
    loseRevisionTriggers(*m_db, false);
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed);
    ASSERT_EQ(UiScript::shown().size(), 2);
    EXPECT_EQ(ShownBox(0).text,
              QStringLiteral("The database (%1) lacks the triggers that move the revision of CLINICAL_AREA..tbCLImage, "
                             "CLINICAL_AREA..TBCLINTERPRETATION and CLINICAL_AREA..tbCathLabMaster on every change (as after a restore "
                             "without triggers), without which a save here does not see another program's change, and must have them "
                             "made again, but the database user clworkstation may not change them: only their owner, %2, may. Nothing "
                             "was changed.\n\nAsk your IT department to start this version of the program once as %2, or to make "
                             "clworkstation the owner of the tables.")
                  .arg(s.describe(), tableOwner()));
    EXPECT_EQ(ShownBox(1).text, QStringLiteral("Connection failed!"));
    EXPECT_EQ(revisionMoves(*m_db), (QList<long long>{0, 0, 0}));
    delete w;
}

// A rule of the database lost (its index dropped by a restore) that the workstation's database user
// may not make again: the log-in says so in words, naming the rule, the user and who may, and goes
// on, since the program's own checks still stand; it does not lock the workstation out.
TEST_F(StartUp, ARuleTheUserMayNotMakeAgainIsToldInWordsAndTheLogInGoesOn)
{
    if (m_db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "an SQLite file has no owner but its file's";
    const ConnectionSettings s = asWorkstationUser();
    m_db->execute(QStringLiteral("DROP INDEX clinical_area.ux_tbCLImage_OneDiagram"));
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::lastText().toStdString();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text,
              QStringLiteral("The database (%1) lacks its rule that keeps one heart diagram per admission and request (as after a "
                             "restore), and the database user clworkstation may not make it again: only their owner, %2, may. Until it "
                             "is made, this workstation's own checks stand alone, and another program's row may be added beside one they "
                             "checked.\n\nAsk your IT department to start this version of the program once as %2.")
                  .arg(s.describe(), tableOwner()));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Warning"));
    delete w;
}

// One rule lost beside a bent right on the save marks: the rule is spoken of as one ("Until it is
// made"), the marks counted apart, in their own sentence.
TEST_F(StartUp, ARuleLostBesideTheSaveMarksIsToldAsOne)
{
    if (m_db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "an SQLite file has no owner but its file's";
    asWorkstationUser();
    m_db->execute(QStringLiteral("DROP INDEX clinical_area.ux_tbCLImage_OneDiagram"));
    m_db->execute(QStringLiteral("GRANT SELECT ON cathlab.tbsaves TO PUBLIC"));
    queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::lastText().toStdString();
    ASSERT_EQ(UiScript::shown().size(), 1);
    const QString text = ShownBox(0).text;
    EXPECT_TRUE(text.contains(QStringLiteral(" Until it is made, this workstation's own checks stand alone"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" Until the save marks are made again, "))) << text.toStdString();
    delete w;
}

// The save marks' functions dropped, or taken from the workstations, by another program: every save
// of this workstation would fail at its commit, so a log-in whose database user may not make them
// again stops in words of their own and changes nothing. Only another role's right on their table may
// wait for the owner's sign-in: that log-in goes on, told, and the marks answer it still.
TEST_F(StartUp, SaveMarksTheUserMayNotMakeAgainStopTheLogInInWords)
{
    if (m_db->engine() != Engine::PostgreSQL) GTEST_SKIP() << "an SQLite file has no owner but its file's";
    const ConnectionSettings s = asWorkstationUser();
    const auto marks = [&](Connection& c) {
        return c.scalar(QStringLiteral("SELECT cathlab.tbsaves_kept('cltest-no-such-save')")).toBool();
    };
    // the marks' functions and who may run them
    const auto functions = [&] {
        return DbValue::text(m_db->scalar(QStringLiteral(
            "SELECT string_agg(p.oid::regprocedure::text || ' ' || COALESCE(p.proacl::text, ''), '; ' ORDER BY p.oid::regprocedure::text) "
            "FROM pg_proc p WHERE p.proname LIKE 'tbsaves\\_%'")));
    };
    const struct {
        const char* what;
        const char* sql;
        bool stops;
    } bends[] = {
        {"dropped", "DROP FUNCTION cathlab.tbsaves_mark(text, text, text)", true},
        {"taken from the workstations", "REVOKE EXECUTE ON FUNCTION cathlab.tbsaves_kept(text) FROM PUBLIC", true},
        {"run as its caller", "ALTER FUNCTION cathlab.tbsaves_mark(text, text, text) SECURITY INVOKER", true},
        {"its table given to every role", "GRANT SELECT ON cathlab.tbsaves TO PUBLIC", false},
    };
    for (const auto& b : bends) {
        SCOPED_TRACE(b.what);
        m_db->execute(QString::fromLatin1(b.sql));
        const QString bent = functions();
        UiScript::reset();
        queueLogIn(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        mdiCathLabMenu* w = mdiCathLabMenu::instance();
        if (b.stops) {
            EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::ConnectionFailed);
            ASSERT_EQ(UiScript::shown().size(), 2) << UiScript::lastText().toStdString();
            EXPECT_EQ(ShownBox(0).text,
                      QStringLiteral("The database (%1) lacks the functions by which each save here is marked as kept "
                                     "(cathlab.tbsaves_mark, cathlab.tbsaves_prune and cathlab.tbsaves_kept), or has them changed, and "
                                     "must have them made again before anything can be saved here, but the database user clworkstation "
                                     "may not change them: only their owner, %2, may. Nothing was changed.\n\nAsk your IT department to "
                                     "start this version of the program once as %2, or to make clworkstation the owner of the tables.")
                          .arg(s.describe(), tableOwner()));
            EXPECT_EQ(ShownBox(1).text, QStringLiteral("Connection failed!"));
        } else {
            EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::lastText().toStdString();
            ASSERT_EQ(UiScript::shown().size(), 1);
            EXPECT_EQ(ShownBox(0).text,
                      QStringLiteral("The database (%1) lacks its rule that keeps the save marks out of other programs' reach (as after a "
                                     "restore), and the database user clworkstation may not make it again: only their owner, %2, may. "
                                     "Until the save marks are made again, a save here whose commit's answer is lost may be taken for "
                                     "lost though it was kept.\n\nAsk your IT department to start this version of the program once as %2.")
                          .arg(s.describe(), tableOwner()));
            EXPECT_FALSE(marks(*Connection::open(s)));
        }
        delete w;
        // nothing changed; the owner's sign-in makes them again
        EXPECT_EQ(functions(), bent);
        EXPECT_EQ(HospitalSchema::prepare(*m_db, false), QStringList());
        EXPECT_FALSE(marks(*Connection::open(s)));
    }
}

// The first log-in of a new build while another session writes a table that a statement of the
// build changes (its transaction left open): the log-in waits no longer than its lock wait, then
// says who holds what and that nothing was changed, and the dialog answers again at once: the
// log-in is given back, and once the other session has let go, OK signs in.
TEST_F(StartUp, TheFirstLogInOfANewBuildWaitsABoundedTimeForAnotherSessionThenSaysWho)
{
    // The log-in's bounded wait, and how near it the refusal must come: both far below the wait
    // a connection keeps by default (its busy timeout, its lock timeout), so that a refusal within
    // the bound can only be the bounded wait's.
    constexpr int kLockWait = 300, kLeeway = 2000;
    ASSERT_GT(Connection::open(TestDatabase::lastSettings())->lockWait(), 3 * (kLockWait + kLeeway));
    HospitalSchema::setLockWait(kLockWait);
    const auto waitAsBefore = qScopeGuard([] { HospitalSchema::setLockWait(10000); });
    // As if the build's rule of one active case per admission (and what came after it) were new:
    // its statement changes the cases' table.
    const QString table = QStringLiteral("CLINICAL_AREA..tbCLPatient");
    const Recordset steps = m_db->query(QStringLiteral("SELECT StepNo, Statement, AppliedOn FROM CATHLAB..tbSchemaSteps "
                                                       "WHERE DatabaseName = 'clinical_area' AND StepNo >= (SELECT StepNo FROM "
                                                       "CATHLAB..tbSchemaSteps WHERE DatabaseName = 'clinical_area' AND Statement LIKE ?) ORDER BY StepNo"),
                                        {QStringLiteral("%ux_tbCLPatient_ActiveCase ON CLINICAL_AREA..tbCLPatient%")});
    ASSERT_FALSE(steps.isEmpty());
    m_db->execute(QStringLiteral("DELETE FROM CATHLAB..tbSchemaSteps WHERE DatabaseName = 'clinical_area' AND StepNo >= ?"),
                  {steps.valueAt(0, QStringLiteral("StepNo"))});
    bool putBack = false;
    const auto putStepsBack = [&] {
        if (std::exchange(putBack, true)) return;
        for (int r = 0; r < steps.recordCount(); ++r)
            m_db->execute(QStringLiteral("INSERT INTO CATHLAB..tbSchemaSteps (DatabaseName, StepNo, Statement, AppliedOn) "
                                         "VALUES ('clinical_area', ?, ?, ?)"),
                          {steps.valueAt(r, QStringLiteral("StepNo")), steps.valueAt(r, QStringLiteral("Statement")),
                           steps.valueAt(r, QStringLiteral("AppliedOn"))});
    };
    const auto atTheEnd = qScopeGuard(putStepsBack);
    const QHash<QString, int> applied = HospitalSchema::appliedSteps(*m_db);

    // another station's program writing that table, its transaction open; let go of after half a
    // minute at the latest, so that a log-in that waits for it does not wait for ever
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    if (other->engine() == Engine::PostgreSQL) other->execute(QStringLiteral("SET application_name = 'WARD3-PC'"));
    other->execute(QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(table));
    std::atomic_bool letGo{false};
    const auto release = [&] {
        if (!letGo.exchange(true)) other->rollbackTrans();
    };
    std::thread latest([&] {
        for (int i = 0; i < 3000 && !letGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        release();
    });
    QElapsedTimer clock;
    qint64 waited = 0;
    bool heldThroughout = false, givenBack = false;
    QHash<QString, int> appliedThen;
    UiScript::queueDialog(QStringLiteral("frmLogin"), [&](QDialog* d) {
        auto* dlg = static_cast<frmLogin*>(d);
        QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
        clock.start();
        dlg->cmdOK->click();
        waited = clock.elapsed();
        heldThroughout = !letGo;
        givenBack = dlg->isVisible() && dlg->txtUserID->text() == QLatin1String("CL001") && dlg->txtAccessCode->text().isEmpty();
        appliedThen = HospitalSchema::appliedSteps(*m_db);
        // the other session lets go (and, its statements being no longer new, the database is up to
        // date again): the log-in goes through
        release();
        putStepsBack();
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
        dlg->cmdOK->click();
    });
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    const mdiCathLabMenu::StartResult result = w->MDIForm_Load();
    release();
    latest.join();

    EXPECT_TRUE(heldThroughout) << "the log-in waited until the other session let go";
    EXPECT_GE(waited, kLockWait * 9 / 10) << "the log-in waited for the other session";
    EXPECT_LT(waited, kLockWait + kLeeway) << "the log-in waited longer than its bounded wait";
    EXPECT_TRUE(givenBack) << "the dialog stays, its user ID kept, for another try";
    EXPECT_EQ(appliedThen, applied); // nothing changed by the first try
    EXPECT_EQ(result, mdiCathLabMenu::StartResult::Running) << UiScript::lastText().toStdString();
    ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const QString told = ShownBox(0).text;
    const QString opening = QStringLiteral("The database (%1) must have its tables brought up to date for this version of the program, but ")
                                .arg(TestDatabase::lastSettings().describe());
    if (m_db->engine() == Engine::SQLite) {
        EXPECT_EQ(told, opening + QStringLiteral("another program or workstation kept the database file busy writing to it for more than "
                                                 "0.3 seconds (the file does not tell which). Nothing was changed.\n\nTry again once "
                                                 "that work is finished; if this goes on, ask your IT department which program keeps the "
                                                 "file busy."));
    } else {
        const QString user = m_db->scalar(QStringLiteral("SELECT current_user")).toString();
        EXPECT_TRUE(told.startsWith(opening + QStringLiteral("another session kept the tables in use for more than 0.3 seconds:\n"
                                                             "WARD3-PC (database user %1) in a transaction open since ").arg(user)))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral(": writing %1\nNothing was changed.\n\nTry again once that work is finished, or ask your "
                                                 "IT department to end that session.").arg(table)))
            << told.toStdString();
    }
    delete w;
}

TEST_F(StartUp, AMissingSettingsFileIsWrittenWithTheDemoDefaults)
{
    const QString file = m_dir.filePath(QStringLiteral("new/cathlab.ini"));
    clsCurrentuser::setSettingsFile(file);
    const LoginSettings s = LoginSettings::load(file);
    EXPECT_TRUE(s.wasCreated);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(s.connection.engine, Engine::SQLite);
    EXPECT_TRUE(s.createDemo);
    // an unknown driver is refused with a clear message
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue(QStringLiteral("database/driver"), QStringLiteral("oracle"));
    ini.sync();
    try {
        LoginSettings::load(file);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"oracle\"")));
    }
}

} // namespace
