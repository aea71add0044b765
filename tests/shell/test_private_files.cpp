// What a first start leaves on the disk (the settings, the demo database with its journal, a report
// written for want of a printer, the angiography page) is its user's alone; files of an earlier
// setup that others can read are reported once and left as they are.
#include "support/ListItems.h"
#include "components/Component.h"
#include "components/login/clsCurrentuser.h"
#include "components/login/frmLogin.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrivateFiles.h"
#include "procedure_report/frmCoronaryAngiographyVRNK.h"
#include "shared/modGlobals.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include <sys/stat.h>

namespace {

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

std::unique_ptr<clsCurrentuser> newLogInComponent()
{
    std::unique_ptr<clsCurrentuser> user(ComponentFactory::createAs<clsCurrentuser>(QStringLiteral("Talvero_User.clsCurrentuser")));
    user->PasswordDeptCode = QStringLiteral("CL");
    return user;
}

// The head nurse logs in through the log-in dialog.
std::unique_ptr<clsCurrentuser> logInHeadNurse()
{
    auto user = newLogInComponent();
    UiScript::queueDialog(QStringLiteral("frmLogin"), [](QDialog* d) {
        auto* dlg = static_cast<frmLogin*>(d);
        QTest::keyClicks(dlg->txtUserID, QStringLiteral("CL001"));
        QTest::keyClicks(dlg->txtAccessCode, QStringLiteral("CATH1"));
        dlg->cmdOK->click();
    });
    user->ShowMain();
    return user;
}

// The user's folders (settings, data, documents) point into a folder of the test; the process's
// file-creation mask and the run's documents folder are put back afterwards.
class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        UiScript::reset();
        m_umask = umask(022);
        umask(m_umask);
        m_documents = ReportOutput::documentsFolder();
        ReportOutput::setDocumentsFolder(m_home.filePath(QStringLiteral("Documents")));
    }
    void TearDown() override
    {
        umask(m_umask);
        ReportOutput::setDocumentsFolder(m_documents);
        clsCurrentuser::setSettingsFile(QString());
        UiScript::reset();
        ResetGlobals();
    }

    QTemporaryDir m_home;
    ScopedEnv m_config{"XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config")))};
    ScopedEnv m_data{"XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data")))};
    mode_t m_umask = 022;
    QString m_documents;
};

TEST_F(PrivateFilesTest, AFirstStartWritesEveryFileForItsUserAlone)
{
    PrivateFiles::RestrictNewFiles();
    auto user = logInHeadNurse();
    ASSERT_TRUE(user->Connected()) << UiScript::lastText().toStdString();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString(); // nothing to warn of

    RenderedReport report;
    report.fileName = QStringLiteral("CLCensus.RPT");
    report.html = QStringLiteral("<p>DELA CRUZ, JUAN</p>");
    report.printed = QDateTime::currentDateTime();
    const QString pdf = ReportOutput::printDirect(report);

    frmCoronaryAngiographyVRNK page;
    page.cmdGenerate->click();
    ASSERT_EQ(UiScript::lastText(), QStringLiteral("Report successfully generated!"));

    const QString settings = LoginSettings::defaultFile();
    const QString database = LoginSettings::defaultDemoDatabase();
    struct Case { QString path; int mode; };
    const Case cases[] = {
        {QFileInfo(settings).absolutePath(), 0700}, {settings, 0600},
        {QFileInfo(database).absolutePath(), 0700}, {database, 0600},
        {database + QStringLiteral("-wal"), 0600},  {database + QStringLiteral("-shm"), 0600},
        {m_home.filePath(QStringLiteral("Documents")), 0700}, {pdf, 0600},
        {frmCoronaryAngiographyVRNK::OutputPath(), 0600},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QFileInfo::exists(c.path)) << c.path.toStdString();
        EXPECT_EQ(modeOf(c.path), c.mode) << c.path.toStdString() << " is " << std::oct << modeOf(c.path);
    }
}

// A database others may read is shared on purpose: the journals the program makes beside it (the
// demo made in it, the write-ahead log and its index) are readable as the database is, whatever
// the program's own file-creation mask, or the others could not read it while the program runs.
TEST_F(PrivateFilesTest, TheJournalsOfADatabaseOthersMayReadAreReadableAsItIs)
{
    PrivateFiles::RestrictNewFiles();
    const QString database = m_home.filePath(QStringLiteral("shared/hospital.sqlite"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(database).absolutePath()));
    {
        QFile f(database);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // an empty file, given for the demo hospital
    }
    const QString settings = m_home.filePath(QStringLiteral("cathlab.ini"));
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[database]\ndriver=sqlite\npath=%1\ncreateDemo=true\n").arg(database).toUtf8());
    }
    QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner);
    clsCurrentuser::setSettingsFile(settings);
    for (const int mode : {0644, 0640}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), mode), 0);
        UiScript::reset();
        {
            auto user = logInHeadNurse();
            ASSERT_TRUE(user->Connected()) << UiScript::lastText().toStdString();
            for (const char* suffix : {"-wal", "-shm"}) {
                const QString journal = database + QLatin1String(suffix);
                ASSERT_TRUE(QFileInfo::exists(journal)) << journal.toStdString();
                EXPECT_EQ(modeOf(journal), mode) << journal.toStdString() << " is " << std::oct << modeOf(journal);
            }
        }
        // the last connection gone, SQLite folds its log into the file and removes both
        for (const char* suffix : {"-wal", "-shm"}) ASSERT_FALSE(QFileInfo::exists(database + QLatin1String(suffix)));
    }
}

TEST_F(PrivateFilesTest, AReportWrittenOverAFileOthersCouldReadIsMadePrivate)
{
    const QString old = frmCoronaryAngiographyVRNK::OutputPath();
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier page");
    }
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString oldPdf = m_home.filePath(QStringLiteral("Documents/chosen.pdf"));
    ASSERT_TRUE(QFile::copy(old, oldPdf));
    QFile::setPermissions(oldPdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    frmCoronaryAngiographyVRNK page;
    page.cmdGenerate->click();
    RenderedReport report;
    report.fileName = QStringLiteral("CLCensus.RPT");
    report.printed = QDateTime::currentDateTime();
    ReportOutput::exportPdf(report, oldPdf);

    EXPECT_EQ(modeOf(old), 0600);
    EXPECT_EQ(modeOf(oldPdf), 0600);
}

// A file others may read in a folder closed to them is its owner's alone: not reported.
TEST_F(PrivateFilesTest, FilesOthersCanReadAreReportedOnceAndLeftAsTheyAre)
{
    // the home open to others, the database in a folder of its own in it
    const QFile::Permissions owners = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions open = owners | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(m_home.path(), open);
    const QString data = m_home.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QString settings = m_home.filePath(QStringLiteral("cathlab.ini"));
    const QString database = QDir(data).filePath(QStringLiteral("hospital.sqlite"));
    {
        QFile f(settings);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[database]\ndriver=sqlite\npath=%1\ncreateDemo=false\n").arg(database).toUtf8());
        QFile db(database);
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    }
    clsCurrentuser::setSettingsFile(settings);
    const QFile::Permissions mine = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions group = mine | QFile::ReadGroup;
    const QFile::Permissions world = mine | QFile::ReadGroup | QFile::ReadOther;
    struct Case { QFile::Permissions settings, database, folder; QStringList named; };
    const Case cases[] = {
        {mine, mine, open, {}},
        {world, mine, open, {settings}},
        {mine, group, open, {database}},
        {world, world, open, {settings, database}},
        {mine, world, owners, {}},                                       // the folder closed to others
        {mine, world, owners | QFile::ExeOther, {database}},             // passed through, not listed
        {mine, group, owners | QFile::ExeGroup, {database}},             // its group passes
        {mine, mine | QFile::ReadOther, owners | QFile::ExeGroup, {}},   // anyone's file, its group's folder
    };
    for (const Case& c : cases) {
        QFile::setPermissions(settings, c.settings);
        QFile::setPermissions(database, c.database);
        QFile::setPermissions(data, c.folder);
        UiScript::reset();
        auto user = newLogInComponent();
        UiScript::queueDialog(QStringLiteral("frmLogin"), [](QDialog* d) { static_cast<frmLogin*>(d)->cmdCancel->click(); });
        user->ShowMain();
        const QString named = c.named.join(QLatin1Char(','));
        EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmLogin")}) << named.toStdString();
        if (c.named.isEmpty()) {
            EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        } else {
            ASSERT_EQ(UiScript::shown().size(), 1) << named.toStdString();
            const ShownMessage& m = ShownBox(0);
            EXPECT_EQ(m.title, QStringLiteral("Warning"));
            EXPECT_EQ(m.style, int(vbExclamation));
            for (const QString& file : {settings, database})
                EXPECT_EQ(m.text.contains(file), c.named.contains(file)) << m.text.toStdString();
        }
        EXPECT_EQ(QFile::permissions(settings) & world, c.settings) << named.toStdString();
        EXPECT_EQ(QFile::permissions(database) & world, c.database) << named.toStdString();
    }
}

} // namespace
