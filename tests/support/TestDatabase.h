#pragma once
#include "platform/db/Connection.h"

#include <gtest/gtest.h>
#include <memory>

// A hospital database for one test, as the template left it: SQLite (a private file) by default,
// PostgreSQL when CATHLAB_TEST_PG holds a libpq-style "host=... port=... user=..." text (the test
// script sets it).
namespace TestDatabase {
bool usingPostgres();
// The PostgreSQL template database of a run (CATHLAB_TEST_PG_RUN, or the binary's own tag), with or
// without the demo hospital: a name the server keeps as it is written.
QString pgTemplateName(const QString& run, bool withDemo);
// Empty schema, or schema and the demo hospital. PostgreSQL: the binary's kept database of that
// kind, brought back to the template's rows, with its kept session when the last test gave it back.
std::unique_ptr<Connection> create(bool withDemo);
// The end of a test hands back the connection create() gave it (null: it is gone), so that the
// next test can go on in its session.
void giveBack(std::unique_ptr<Connection> conn);
// A database with nothing in it (PostgreSQL: a database of its own), for what a first connect does.
std::unique_ptr<Connection> createBlank();
// PostgreSQL: a database with nothing in it whose letters follow this locale (LC_CTYPE and
// LC_COLLATE), as one made by "initdb --locale=..." has, its texts kept in this encoding.
std::unique_ptr<Connection> createBlankInLocale(const QString& locale, const QString& encoding = QStringLiteral("UTF8"));
// Drops the PostgreSQL databases the binary made (the end of the run calls it).
void dropDatabases();
// Another connection to the database the last create() made (another workstation). PostgreSQL:
// on the tests' own thread, a session let go of by an earlier test's workstation is taken again
// when one is kept (a new session costs the server tens of milliseconds).
struct LetGo {
    void operator()(Connection* c) const;
};
using Workstation = std::unique_ptr<Connection, LetGo>;
Workstation openAnother();
ConnectionSettings lastSettings();
// PostgreSQL: the settings every session begun while it lives starts with (libpq's options), as a
// role's or the server's own settings would give them.
class SessionOptions {
public:
    explicit SessionOptions(const QByteArray& options);
    ~SessionOptions();
    SessionOptions(const SessionOptions&) = delete;
    SessionOptions& operator=(const SessionOptions&) = delete;

private:
    QByteArray m_before;
};
// The rows of a table (every row, or those `where` picks) gone, as the rules let a program remove
// them: the reversals of the bill and the returns of the stock card first, since SQLite checks each
// row as a statement removes it and refuses a charge or an issue removed while what takes it back
// still stands (PostgreSQL checks once the statement is done).
void removeRows(Connection& c, const QString& houseTable, const QString& where = {}, const QVariantList& params = {});
// Runs a change of the schema that the test undoes before it ends (a table renamed away and back).
// PostgreSQL: the kept database is made afresh after a test that changed its schema, unless every
// such change was undone through here.
void changeSchema(Connection& c, const QString& ddl, bool undoing);
}

// The base of tests that need the run's state: a fresh database behind CurrentUser, empty shared
// variables, scripted message boxes and dialogs.
class DbTest : public ::testing::Test {
protected:
    // Tests that want the demo hospital override this.
    virtual bool withDemo() const { return true; }
    void SetUp() override;
    void TearDown() override;
    Connection& conn() { return *m_conn; }
    // Logs in CurrentUser as this employee of the demo hospital (default: the head nurse).
    void signIn(const QString& employee = QStringLiteral("CL001"));
    int count(const QString& houseSql, const QVariantList& params = {});
    // Sets one station parameter (its row replaced, or added) and reloads the parameters.
    void setStationParameter(const QString& field, const QString& value);
    // Sets one column of the hospital information row and reads the row again, as the windows do
    // when they open or lay out their grid.
    void setHospitalFlag(const QString& field, const QVariant& value);

private:
    Connection* m_conn = nullptr;
};
