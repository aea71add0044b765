// A file dialog that lists the folder of an open SQLite database leaves the database's locks as they
// were: opening and closing the database file (or its journals) in this process would drop them.
#include "platform/ui/FileDialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The file locks this process holds, as the kernel lists them.
int locksHeld()
{
    QFile f(QStringLiteral("/proc/locks"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pid = ' ' + QByteArray::number(getpid()) + ' ';
    int n = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.contains(pid)) ++n;
    return n;
}

} // namespace

TEST(FileDialogs, ListingTheDatabasesFolderKeepsItsLocks)
{
    if (locksHeld() < 0) GTEST_SKIP() << "no /proc/locks here";
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("hospital.sqlite"))).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* reading = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT x FROM t", -1, &reading, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW); // a read in progress holds its locks
    const int before = locksHeld();
    ASSERT_GT(before, 0);
    {
        QFileDialog dialog(nullptr, QStringLiteral("Export"), dir.path(), QStringLiteral("PDF (*.pdf)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        ListFilesByNameOnly(dialog);
        dialog.show();
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(10);
            dialog.grab(); // every icon and type of the list asked for
        }
    }
    EXPECT_EQ(locksHeld(), before);
    sqlite3_finalize(reading);
    sqlite3_close(db);
}
