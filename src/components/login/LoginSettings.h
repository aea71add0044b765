#pragma once
#include "platform/db/Connection.h"

#include <QString>

// The workstation's settings file (INI): which database to use.
//   [database]
//   driver=sqlite | postgresql
//   path=<SQLite file>            (sqlite; "~/" is the home folder, a relative path is taken from
//                                  the settings file's folder)
//   host=, port=, name=, user=    (postgresql; or service= of the driver's service file)
//   sslmode=, sslrootcert=        (postgresql: TLS to the server and the authority it is checked by)
//   password=                     (postgresql; better left out: the driver's password file is read)
//   createDemo=true               (an empty database gets the hospital schema and demo data;
//                                  true/yes/on/1 or false/no/off/0, any letter case)
// Without driver=, the server's keys alone mean postgresql, a path or nothing sqlite.
struct LoginSettings {
    ConnectionSettings connection;
    bool createDemo = true;
    QString file;          // where the settings came from
    bool wasCreated = false; // the file did not exist and was written with the defaults

    // The default settings file of this user, and the default demo database beside the user's data.
    static QString defaultFile();
    static QString defaultDemoDatabase();
    // Reads the file; a missing file is written with the defaults. Throws DbError with a clear
    // message naming the file when it cannot be read, holds a line that is no setting, a key given
    // twice, a value the file format would read otherwise than written (a \ or an unquoted ;), a
    // section or key the program does not know (or no database settings at all), a path and server
    // keys without a driver, or a value it cannot take (driver, createDemo, port, sslmode, a path
    // naming no file: empty, ":memory:", a folder, a $NAME).
    static LoginSettings load(const QString& file);
};
