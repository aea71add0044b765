#pragma once
#include "platform/db/Connection.h"

#include <memory>

// A database as an earlier landed build left it (tests/fixtures/database-<build>): the blank
// database `blank` (TestDatabase::createBlank) is given that build's dump and closed; answers a new
// connection to it, as a workstation opens it. SQLite: the dump run by the library; PostgreSQL: the
// pg_dump run by psql (on PATH) with the test server's connection, as an administrator restores one.
std::unique_ptr<Connection> RestoreLandedBuild(std::unique_ptr<Connection> blank, const QString& build);
