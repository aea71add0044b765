#include "support/WriteRule.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

bool SentByTheTests(const char* sentFrom)
{
    // The compiler may have been given the file by a path relative to wherever it ran: what follows
    // the path's last "tests/" names a file of the tests' folder when that file is there.
    const QString file = QDir::fromNativeSeparators(QString::fromUtf8(sentFrom));
    const qsizetype at = file.lastIndexOf(QLatin1String("tests/"));
    if (at < 0 || (at > 0 && file[at - 1] != QLatin1Char('/'))) return false;
    const QString rest = file.mid(at + 6);
    return !rest.isEmpty() && QFileInfo(QDir(qEnvironmentVariable("CATHLAB_SOURCE_DIR")).filePath(QStringLiteral("tests/") + rest)).isFile();
}

void FailUncheckedWrite(const QString& houseSql, const QString& table, const char* sentFrom)
{
    if (SentByTheTests(sentFrom)) return;
    ADD_FAILURE() << "A write of the shared records outside a checked save or a posting call (" << table.toStdString() << ", sent from "
                  << sentFrom << "): " << houseSql.simplified().toStdString();
}
