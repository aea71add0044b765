/*
 * Loads an earlier build's SQL dump into a blank database and hands back a fresh connection to it.
 * SQLite runs the dump through the open library handle, PostgreSQL through a psql child process;
 * both paths then reopen with the settings copied at the start. A dump that does not load ends in
 * a DbError.
 */
#include "support/LandedBuild.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDriver>

#include <sqlite3.h>

namespace {
QString fixturePath(const QString& build, const QString& file)
{
    return QDir(qEnvironmentVariable("CATHLAB_SOURCE_DIR")).filePath(QStringLiteral("tests/fixtures/database-%1/%2").arg(build, file));
}
}

std::unique_ptr<Connection> RestoreLandedBuild(std::unique_ptr<Connection> blank, const QString& build)
{
    // Copied before the connection is released, since psql and the reopening both need it.
    const ConnectionSettings settings = blank->settings();
    if (blank->engine() == Engine::SQLite) {
        QFile f(fixturePath(build, QStringLiteral("sqlite.sql")));
        if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Missing fixture ") + f.fileName());
        const QVariant handle = blank->database().driver()->handle();
        char* error = nullptr;
        if (sqlite3_exec(*static_cast<sqlite3* const*>(handle.data()), f.readAll().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString said = QString::fromUtf8(error);
            // sqlite3_exec allocated this text, so it is copied first and freed before the throw.
            sqlite3_free(error);
            throw DbError(QStringLiteral("The fixture of %1 did not load: %2").arg(build, said));
        }
    } else {
        blank.reset();
        QProcess psql;
        psql.setStandardOutputFile(QProcess::nullDevice());
        // ON_ERROR_STOP makes psql exit non-zero at the first failing statement, which the exit
        // code test relies on.
        psql.start(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                            QStringLiteral("-d"), qEnvironmentVariable("CATHLAB_TEST_PG") + QStringLiteral(" dbname=") + settings.database,
                                            QStringLiteral("-f"), fixturePath(build, QStringLiteral("postgresql.sql"))});
        if (!psql.waitForFinished(60000) || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
            throw DbError(QStringLiteral("psql did not load the fixture of %1: %2 %3")
                              .arg(build, psql.errorString(), QString::fromLocal8Bit(psql.readAllStandardError())));
    }
    blank.reset();
    return Connection::open(settings);
}
