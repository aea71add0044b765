#pragma once
#include <QHash>
#include <QList>
#include "platform/db/DbError.h"

#include <QStringList>

class Connection;

// The hospital's twelve databases, one DDL file each (schema/*.sql, built into the program).
//
// Each statement of a file is one step of that database (a rule text naming several tables, one step
// per table; a change of what a rule refuses, the rule whole: Schema.cpp, expandedRules), numbered
// from 1 in file order. The steps a database has had are recorded in the program's own schema,
// CATHLAB (CATHLAB..tbSchemaSteps), so a database made by an earlier build gets only the statements
// appended since.
namespace HospitalSchema {
QStringList databases();

struct Step {
    QString database; // "station"
    int number = 0;   // from 1, in the order of its file
    QString sql;      // house DDL, comment lines dropped
};
// Every statement of every file, the files in the order of databases().
QList<Step> steps();
// The steps of one file's text, in its order: comment lines dropped, a rule text naming several
// tables a step per table. Throws DbError for a rule whose tables it cannot read.
QStringList stepsOfText(const QString& ddl);

// Makes the hospital's tables on an empty database and records every step, in one transaction.
void create(Connection& conn);
// Whether the hospital's tables are there already.
bool exists(Connection& conn);
// Whether the database records its steps (made or adopted by this build or a later one).
bool versioned(Connection& conn);
// The steps recorded per database (empty when the database is not versioned).
QHash<QString, int> appliedSteps(Connection& conn);

// Applies the steps the database has not had, in order, recording each, in one transaction;
// returns how many ran. A database made before steps were recorded is adopted first: each
// statement whose effect is there already (the table, column or index) is recorded without
// running, and a table made by an earlier form of its statement gets the columns it lacks.
// Throws DbError, changing nothing, when the database has steps this program does not know.
int upgrade(Connection& conn);

// The declared type of a column as the schema files leave it: the last CREATE TABLE or
// ALTER TABLE ... ADD COLUMN that names it. length is a VARCHAR's or CHAR's width, or a NUMERIC's
// digits with scale its decimals; 0 for types without a bound (TEXT, INTEGER, MONEY, ...).
struct ColumnType {
    QString type;   // "VARCHAR", "NUMERIC", ... upper case
    int length = 0;
    int scale = 0;
};
// Table as the statements name it ("STATION..tbBillAdjustInfo"), case ignored. Throws DbError for
// a column no schema file declares, so a box tied to a mistyped name fails at once.
ColumnType columnType(const QString& houseTable, const QString& column);
// The width of a text column (VARCHAR(n), CHAR(n)); throws DbError for any other column.
int textWidth(const QString& houseTable, const QString& column);

// What the program does on connecting: an empty database gets the tables and, with createDemo,
// the demo hospital (without it: an error); any other is upgraded, and with createDemo a demo
// hospital gets the demo sections added since it was made. A revision trigger, a rule trigger or a
// unique index that the steps made and the database lost (a restore without triggers) is made again,
// and so is the unique index of each table declared to hold one row per key (KeyColumns::oneRowTables),
// which a database of an earlier build gets here.
// All in one transaction, which waits for a table another session holds (or, SQLite, for the file)
// no longer than the lock wait: then nothing is changed and a DbWaitedTooLong names who holds what.
// Answers what the user is told at sign-in while the connection goes on: each rule of the database
// that rows stored before break (which rows, what to do), and rules lost that the database user may
// not make again (PostgreSQL; the sign-in goes on, the program's own checks standing alone).
// A database that is not the hospital's throws NotTheHospitals.
QStringList prepare(Connection& conn, bool createDemo);
// The database holds none of the hospital's tables: empty (without createDemo), or another
// program's. Its words say what is wrong; the log-in adds which settings file named it.
class NotTheHospitals : public DbError {
public:
    NotTheHospitals(const QString& description, bool empty) : DbError(description), m_empty(empty) {}
    bool empty() const { return m_empty; }

private:
    bool m_empty;
};
// What the program checks again where it reads again what others changed (the workspace's reload,
// a window's Refresh): whether the rules, revision triggers and key function the sign-in found
// still run what this build makes of them. One question of the catalogue while nothing changed;
// what another program dropped or replaced meanwhile is made again when the database user may,
// and the words to tell the user are answered (made again, or not made and why); none when
// nothing was lost.
QStringList guardsAgain(Connection& conn);
// PostgreSQL: guardsAgain's question sent ahead (Connection::sendAhead), so that the server answers
// it with the reads sent after it; the next guardsAgain takes its answer.
void askGuardsAhead(Connection& conn);
// What a posting that relies on the database's rules checks first, inside its transaction (once
// in it): whether they still stand as the sign-in left them, by the one question guardsAgain asks
// while nothing changed. What another program dropped or replaced meanwhile (a rule, its function,
// the key function) is made again inside the transaction when the database user may, so that the
// posting meets it; otherwise a DbError says in words which rules and whom to ask, and nothing is
// posted. Every posting call asks it (hospital/PostingChanges.h, PostingCall).
void ensureRulesStand(Connection& conn);
// Where the words of rules a posting made again go (the same words a Refresh answers: what was made
// again, the rows written while it was gone), once the posting commits, or once its rollback has made
// them again by themselves: the program shows them in one box, as a Refresh does. Set once.
using RulesTold = void (*)(const QStringList& words);
void setRulesTold(RulesTold told);
// Whether each rule trigger named (by its name in the schema files, "tr_tbBillDailyBill_Reversals")
// stands as this build makes it, for every statement it holds for: a question of the catalogue
// each, as guardsAgain asks (a posting asks ensureRulesStand, which covers every rule at once). Throws
// DbError for a name no schema file gives a rule.
bool rulesStand(Connection& conn, const QStringList& names);
// The lock wait of prepare, in milliseconds: 10 seconds. Tests shorten it.
void setLockWait(int milliseconds);

// Whether the database refused a write because it would break the rule `rule` of the schema files:
// a unique index (one active case per admission) or a rule trigger (a slip item's reversals never
// above its charge), by its name.
bool refusedByRule(const DbError& e, const QString& rule);

// The words for work that waited for another session longer than it may (waitedMs), asked once
// its transaction is gone: `start` opens them ("The database (...) must ..., "), then who kept what
// (PostgreSQL: each other session holding the hospital's tables, by its program, database user,
// address and since when; SQLite: only that the file was kept busy), then `undone` ("Nothing was
// saved."), then what to do. The first log-in's bounded wait and a save's wait both say it so.
QString waitedWords(Connection& conn, int waitedMs, const QString& start, const QString& undone);
}
