#pragma once
// The settings file the log-in dialog reads, written for a test's database.
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"

#include <QFile>
#include <QSettings>
#include <QString>

// Writes the file at `file` (no demo rows made at the log-in: the test's database has what it
// needs) and points the log-in component at it.
inline void WriteLogInSettings(const QString& file, const ConnectionSettings& s)
{
    QFile::remove(file);
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("database"));
    if (s.engine == Engine::SQLite) {
        ini.setValue(QStringLiteral("driver"), QStringLiteral("sqlite"));
        ini.setValue(QStringLiteral("path"), s.sqlitePath);
    } else {
        ini.setValue(QStringLiteral("driver"), QStringLiteral("postgresql"));
        ini.setValue(QStringLiteral("host"), s.host);
        ini.setValue(QStringLiteral("port"), s.port);
        ini.setValue(QStringLiteral("name"), s.database);
        ini.setValue(QStringLiteral("user"), s.user);
        ini.setValue(QStringLiteral("password"), s.password);
    }
    ini.setValue(QStringLiteral("createDemo"), false);
    ini.endGroup();
    ini.sync();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner); // as the program makes it
    clsCurrentuser::setSettingsFile(file);
}
