// A file dialog that lists the folder of an open SQLite database leaves the database's locks as they
// were: opening and closing the database file (or its journals) in this process would drop them.
#include "platform/ui/FileDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The locks this process holds on the given files, as the kernel lists them in /proc/locks
// ("1: POSIX  ADVISORY  READ 4711 fe:00:1234 128 128"), each as "kind mode start-end file": the
// files are told by their device and inode, so a lock of another file (a settings file the dialog
// writes as it closes) is not counted. std::nullopt when the kernel does not list locks.
std::optional<QSet<QString>> locksOn(const QStringList& paths)
{
    QHash<QString, QString> files; // "major:minor:inode" -> file name
    for (const QString& path : paths) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            files.insert(QStringLiteral("%1:%2:%3").arg(major(st.st_dev)).arg(minor(st.st_dev)).arg(st.st_ino), path.section(QLatin1Char('/'), -1));
    }
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    QSet<QString> held;
    const QString pid = QString::number(getpid());
    for (const QByteArray& line : f.readAll().split('\n')) {
        QStringList fields = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() > 1 && fields[1] == QLatin1String("->")) continue; // a request waiting for a lock
        if (fields.size() < 8 || fields[4] != pid) continue;
        const QStringList id = fields[5].split(QLatin1Char(':')); // device in hex, inode in decimal
        if (id.size() != 3) continue;
        const QString key = QStringLiteral("%1:%2:%3").arg(id[0].toUInt(nullptr, 16)).arg(id[1].toUInt(nullptr, 16)).arg(id[2]);
        if (files.contains(key)) held.insert(QStringList{fields[1], fields[3], fields[6] + QLatin1Char('-') + fields[7], files[key]}.join(QLatin1Char(' ')));
    }
    return held;
}

QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

TEST(FileDialogs, ListingTheDatabasesFolderKeepsItsLocks)
{
    if (!locksOn({})) GTEST_SKIP() << "no /proc/locks here";
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("hospital.sqlite"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT x FROM t", -1, &reading, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW); // a read in progress holds its locks
    const QStringList files{database, database + QStringLiteral("-wal"), database + QStringLiteral("-shm")};
    const QSet<QString> before = locksOn(files).value();
    ASSERT_FALSE(before.isEmpty());
    {
        QFileDialog dialog(nullptr, QStringLiteral("Export"), dir.path(), QStringLiteral("PDF (*.pdf)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        ListFilesByNameOnly(dialog);
        // The folder's listing (each file's icon and type) is done when the model says the folder
        // is loaded; it says so from the event loop, so nothing is missed by connecting here.
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_TRUE(model);
        bool listed = false;
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                         [&](const QString& path) { listed = listed || QFileInfo(path) == QFileInfo(dir.path()); });
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return listed; }, 10000));
        dialog.grab(); // the list painted: every icon and type it shows asked for
        QCoreApplication::processEvents();
        dialog.grab();
    }
    EXPECT_EQ(sorted(locksOn(files).value()), sorted(before));
    sqlite3_finalize(reading);
    sqlite3_close(db);
}
