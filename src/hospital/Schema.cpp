#include "hospital/Schema.h"

#include "hospital/DemoData.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeyColumns.h"
#include "platform/db/KeySql.h"
#include "platform/text/Format.h"

#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

static void initHospitalResources() { Q_INIT_RESOURCE(hospital); }

namespace {

// The program's own tables: which statement of which schema file a database has had, which rule
// triggers found rows stored before them that they would refuse (read when each was made), and which
// demo sections a demo hospital has been given. Never altered, so they need no steps of their own.
const char* const kVersionDdl = R"(CREATE TABLE IF NOT EXISTS CATHLAB..tbSchemaSteps (
    DatabaseName VARCHAR(40) NOT NULL,
    StepNo INTEGER NOT NULL,
    Statement TEXT,
    AppliedOn DATETIME,
    PRIMARY KEY (DatabaseName, StepNo)
);
CREATE TABLE IF NOT EXISTS CATHLAB..tbRuleRows (
    RuleName VARCHAR(100) NOT NULL PRIMARY KEY,
    BrokenKeys TEXT,
    CheckedOn DATETIME
);
CREATE TABLE IF NOT EXISTS CATHLAB..tbDemoSections (
    SectionName VARCHAR(200) NOT NULL PRIMARY KEY,
    FilledOn DATETIME
);)";

// Statements end with ";" at the end of a line; comment lines are dropped first, so that a ";" or
// a quote in a comment means nothing.
QStringList statementsOf(const QString& ddl)
{
    QStringList out;
    QString current;
    for (const QString& raw : ddl.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            out << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

// A line's slip number as its table keeps it: the first of its slip columns that is not empty (the
// out-patient bill's charge slip, else its Refnum), of the row `alias`, folded by the key rule or as
// stored, `otherwise` when none holds one.
QString slipOf(const QStringList& columns, const QString& alias, bool folded, const QString& otherwise)
{
    QStringList parts;
    for (const QString& column : columns)
        parts << (folded ? QStringLiteral("KEYTEXT(%1.%2)").arg(alias, column) : alias + QLatin1Char('.') + column);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) parts[i] = QStringLiteral("NULLIF(%1, '')").arg(parts[i]);
    if (!otherwise.isEmpty()) parts << otherwise;
    return parts.size() == 1 ? parts.first() : QStringLiteral("COALESCE(%1)").arg(parts.join(QStringLiteral(", ")));
}

// "CREATE RULE TRIGGER tr_{table}_Name ON DB..a [SLIP (column, ...)], DB..b [SLIP (...)] ...": one
// rule text for tables that keep the same lines (the daily bill and the out-patient bill), a step
// of each table's rule in the order named, as if the text were written once per table: {table}
// stands for the table's name, SLIPKEY(X) and SLIPKEY(X, otherwise) for the slip number of the row X
// by the key rule, SLIPTEXT(X, otherwise) for it as stored. Any other statement is a step as it stands.
QStringList expandedRule(const QString& sql)
{
    static const QRegularExpression head(QStringLiteral(R"(^CREATE\s+RULE\s+TRIGGER\s+(\w*\{table\}\w*)\s+ON\s+(.+?)\s+(?=ROWS\b|ON\s+DELETE\b|HELD\s+BY\b))"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression table(QStringLiteral(R"((\w+\.\.(\w+))(?:\s+SLIP\s*\(([\w\s,]*)\))?\s*(?:,|$))"));
    static const QRegularExpression slip(QStringLiteral(R"(\bSLIP(KEY|TEXT)\((\w+)(?:,\s*('[^']*'))?\))"));
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch()) return {sql};
    const QString rule = sql.mid(m.capturedEnd());
    // each entry of the list a table with its slip, one after another: an entry read past would leave
    // its table without the rule
    const QString list = m.captured(2).trimmed();
    QList<QRegularExpressionMatch> tables;
    qsizetype read = 0;
    for (const QRegularExpressionMatch& t : table.globalMatch(list)) {
        if (!QStringView(list).mid(read, t.capturedStart() - read).trimmed().isEmpty()) break;
        tables << t;
        read = t.capturedEnd();
    }
    if (tables.isEmpty() || read < list.size() || list.endsWith(QLatin1Char(',')))
        throw DbError(QStringLiteral("The rule %1 names its tables in a form the program does not read: %2").arg(m.captured(1), list));
    QStringList out;
    for (const QRegularExpressionMatch& t : std::as_const(tables)) {
        QStringList columns;
        for (const QString& column : t.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) columns << column.trimmed();
        QString text = QStringLiteral("CREATE RULE TRIGGER %1 ON %2\n%3").arg(QString(m.captured(1)).replace(QStringLiteral("{table}"), t.captured(2)),
                                                                              t.captured(1), QString(rule).replace(QStringLiteral("{table}"), t.captured(2)));
        for (QRegularExpressionMatch s = slip.match(text); s.hasMatch(); s = slip.match(text, s.capturedStart())) {
            if (columns.isEmpty()) throw DbError(QStringLiteral("The rule %1 names no slip of %2.").arg(m.captured(1), t.captured(1)));
            text.replace(s.capturedStart(), s.capturedLength(), slipOf(columns, s.captured(2), s.captured(1).toUpper() == QLatin1String("KEY"), s.captured(3)));
        }
        out << text;
    }
    return out;
}

// Catalogue questions take the engine's names: "station__tbx" (SQLite), "station" and "tbx" (PostgreSQL).
struct EngineName {
    QString schema, table;
};
EngineName engineName(Connection& c, const QString& houseTable)
{
    const QString name = Dialect::tableName(c.engine(), houseTable).toLower();
    if (c.engine() == Engine::SQLite) return {QString(), name};
    return {name.section(QLatin1Char('.'), 0, 0), name.section(QLatin1Char('.'), 1)};
}

bool hasTable(Connection& c, const QString& houseTable, bool view = false)
{
    const EngineName n = engineName(c, houseTable);
    if (c.engine() == Engine::SQLite)
        return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = ? AND lower(name) = ?"),
                                        {view ? QStringLiteral("view") : QStringLiteral("table"), n.table})) > 0;
    return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ? "
                                                   "AND table_name = ? AND table_type = ?"),
                                    {n.schema, n.table, view ? QStringLiteral("VIEW") : QStringLiteral("BASE TABLE")})) > 0;
}

bool hasColumn(Connection& c, const QString& houseTable, const QString& column)
{
    const EngineName n = engineName(c, houseTable);
    if (c.engine() == Engine::SQLite)
        return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE lower(name) = ?"),
                                        {n.table, column.toLower()})) > 0;
    return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = ? "
                                                   "AND table_name = ? AND column_name = ?"),
                                    {n.schema, n.table, column.toLower()})) > 0;
}

bool hasIndex(Connection& c, const QString& houseTable, const QString& index)
{
    const EngineName n = engineName(c, houseTable);
    if (c.engine() == Engine::SQLite)
        return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = ?"),
                                        {index.toLower()})) > 0;
    return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = ? AND indexname = ?"),
                                    {n.schema, index.toLower()})) > 0;
}

// The column definitions of a CREATE TABLE, split at the commas outside brackets and quotes.
QStringList columnDefinitions(const QString& createTable)
{
    const int open = createTable.indexOf(QLatin1Char('(')), close = createTable.lastIndexOf(QLatin1Char(')'));
    QStringList out;
    if (open < 0 || close <= open) return out;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (const QChar ch : createTable.mid(open + 1, close - open - 1)) {
        if (ch == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && ch == QLatin1Char('(')) ++depth;
        if (!quoted && ch == QLatin1Char(')')) --depth;
        if (!quoted && depth == 0 && ch == QLatin1Char(',')) {
            out << current.simplified();
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.simplified().isEmpty()) out << current.simplified();
    return out;
}

// An earlier form of a CREATE TABLE made the table with fewer columns: add the ones it lacks. Keys
// and NOT NULL cannot be added to a table that has rows; the column comes without them.
void addMissingColumns(Connection& c, const QString& houseTable, const QString& createTable)
{
    static const QRegularExpression constraint(QStringLiteral(R"(^(PRIMARY|UNIQUE|CONSTRAINT|FOREIGN|CHECK)\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression keyWords(QStringLiteral(R"(\bNOT\s+NULL\b|\bPRIMARY\s+KEY\b|\bUNIQUE\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString& def : columnDefinitions(createTable)) {
        if (def.isEmpty() || constraint.match(def).hasMatch()) continue;
        const QString column = def.section(QLatin1Char(' '), 0, 0);
        if (hasColumn(c, houseTable, column)) continue;
        QString rest = def.section(QLatin1Char(' '), 1);
        rest.replace(keyWords, QString());
        c.executeScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(houseTable, column, rest.simplified()));
    }
}

// "CREATE REVISION TRIGGER ON DB..table (Revision) [OF column, ...];": the database moves the
// revision column on to the stored one plus one on every update that changes a watched column
// (those named after OF; without OF, every other column the table has when the step runs), whoever
// updates. An update that changes nothing (a hold of the row) leaves it. Both engines: SQLite an
// AFTER UPDATE trigger (recursive triggers are off, so its own update fires nothing), PostgreSQL a
// BEFORE UPDATE row trigger. Made afresh each time it runs, so a table that gets a column later
// appends the statement again.
const QRegularExpression& revisionTrigger()
{
    static const QRegularExpression rx(QStringLiteral(R"(^CREATE\s+REVISION\s+TRIGGER\s+ON\s+(\w+\.\.\w+)\s*\(\s*(\w+)\s*\)\s*(?:OF\s+([\w\s,]+?))?\s*;?\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return rx;
}

QStringList tableColumns(Connection& c, const QString& houseTable)
{
    const EngineName n = engineName(c, houseTable);
    const Recordset rs = c.engine() == Engine::SQLite
                             ? c.query(QStringLiteral("SELECT name AS col FROM pragma_table_info(?) ORDER BY cid"), {n.table})
                             : c.query(QStringLiteral("SELECT column_name AS col FROM information_schema.columns WHERE table_schema = ? "
                                                      "AND table_name = ? ORDER BY ordinal_position"),
                                       {n.schema, n.table});
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) out << rs.textAt(i, QStringLiteral("col")).toLower();
    return out;
}

QString revisionTriggerName(Connection& c, const QString& houseTable, const QString& revision)
{
    return QStringLiteral("tr_%1_%2").arg(engineName(c, houseTable).table, revision.toLower());
}

// Whether the table has the trigger, and it is on (a restore may leave a table without its
// triggers, or with them disabled).
bool hasTrigger(Connection& c, const QString& houseTable, const QString& trigger)
{
    const EngineName n = engineName(c, houseTable);
    if (c.engine() == Engine::SQLite)
        return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND lower(name) = ? "
                                                       "AND lower(tbl_name) = ?"),
                                        {trigger, n.table})) > 0;
    return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_trigger t JOIN pg_class r ON r.oid = t.tgrelid "
                                                   "JOIN pg_namespace s ON s.oid = r.relnamespace WHERE s.nspname = ? AND r.relname = ? "
                                                   "AND t.tgname = ? AND t.tgenabled <> 'D'"),
                                    {n.schema, n.table, trigger})) > 0;
}

void createRevisionTrigger(Connection& c, const QRegularExpressionMatch& m)
{
    const QString houseTable = m.captured(1), revision = m.captured(2).toLower();
    QStringList watched;
    if (m.captured(3).isEmpty()) {
        watched = tableColumns(c, houseTable);
        watched.removeAll(revision);
    } else {
        for (const QString& column : m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) watched << column.trimmed().toLower();
    }
    if (watched.isEmpty()) throw DbError(QStringLiteral("The revision trigger of %1 watches no column.").arg(houseTable));
    const EngineName n = engineName(c, houseTable);
    const QString name = revisionTriggerName(c, houseTable, revision);
    const QString moved = QStringLiteral("COALESCE(OLD.%1, 0) + 1").arg(revision);
    if (c.engine() == Engine::SQLite) {
        QStringList changed;
        for (const QString& column : std::as_const(watched)) changed << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(column);
        c.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS %1;\n"
                                       "CREATE TRIGGER %1 AFTER UPDATE ON %2 FOR EACH ROW WHEN %3 "
                                       "BEGIN UPDATE %2 SET %4 = %5 WHERE rowid = NEW.rowid; END;")
                            .arg(name, n.table, changed.join(QStringLiteral(" OR ")), revision, moved));
        return;
    }
    QStringList before, after;
    for (const QString& column : std::as_const(watched)) {
        before << QStringLiteral("OLD.") + column;
        after << QStringLiteral("NEW.") + column;
    }
    const QString function = n.schema + QLatin1Char('.') + name, table = n.schema + QLatin1Char('.') + n.table;
    c.executeScript(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                   "IF ROW(%2) IS DISTINCT FROM ROW(%3) THEN NEW.%4 := %5; END IF; RETURN NEW; END $$;\n"
                                   "DROP TRIGGER IF EXISTS %6 ON %7;\n"
                                   "CREATE TRIGGER %6 BEFORE UPDATE ON %7 FOR EACH ROW EXECUTE FUNCTION %1();")
                        .arg(function, after.join(QStringLiteral(", ")), before.join(QStringLiteral(", ")), revision, moved, name, table));
}

// "CREATE UNIQUE INDEX [IF NOT EXISTS] name ON DB..table (keys) [WHERE rule];": a rule over rows that
// other programs write too (one active case per admission, one diagram per request), kept by the
// database so that a row another session is adding at the same moment is waited for. Rows stored
// before the rule came may break it: the index is then not made, the sign-in names the rows, the
// database opens as before (the program's own check still stands), and a later sign-in makes the
// index once the rows keep it.
struct GuardIndex {
    QString name, table, keys, rule; // rule: empty for every row
};
std::optional<GuardIndex> guardIndex(const QString& sql)
{
    static const QString head = QStringLiteral(R"(^CREATE\s+UNIQUE\s+INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s+ON\s+(\w+\.\.\w+)\s*\((.*)\)\s*)");
    const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
    // the keys end at the last bracket before WHERE, or before the end when there is none
    static const QRegularExpression partial(head + QStringLiteral(R"(WHERE\s+(.*?)\s*;?\s*$)"), options);
    static const QRegularExpression whole(head + QStringLiteral(R"(;?\s*$)"), options);
    QRegularExpressionMatch m = partial.match(sql);
    if (!m.hasMatch()) m = whole.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    return GuardIndex{m.captured(1), m.captured(2), m.captured(3).simplified(), m.captured(4).simplified()};
}

// "CREATE RULE TRIGGER name ON DB..table [ROWS condition] [ON DELETE [ROWS condition]] HELD BY key
// REFUSED IF condition;": a rule over the rows every writer adds that no unique index can say (a slip
// item's reversals never above its charge). Each row added or changed (of those the ROWS condition,
// over NEW, names) is refused when the REFUSED IF condition holds, the row itself counted. An UPDATE
// meets the rule when it changes a column the rule reads: every column named after an alias in its
// text (NEW.Refnum, B.Amount) that the table has; so a condition names each column with its alias.
// ON DELETE says that removing a row can break the rule (a charge removed under its reversal): a
// row deleted (of those its ROWS condition, over OLD, names) is checked by the same HELD BY and
// REFUSED IF with the OLD row in NEW's place, and so is the row an UPDATE leaves behind. Two writers
// of one HELD BY key at once go one after the other in any isolation: on PostgreSQL the check first
// writes the rule's row of the key (CATHLAB..tbRuleKeys), so the second writer waits for the first to
// end; under read committed it then reads the first's row (each statement of the check reads anew),
// under repeatable read or serializable the server refuses it as a concurrent change (40001), as its
// snapshot cannot see the first's row. SQLite's writers take the file one at a time; it has one
// trigger per statement kind (name, name_upd, name_del), all one rule, each checking a row as its
// statement changes it (PostgreSQL's checks the rows once the statement is done). The refusal names
// the rule (PostgreSQL's check-violation code, SQLite's constraint code), as a unique index's names
// the index. A later step of the same name replaces the rule.
struct RuleTrigger {
    QString name, table, rows, heldBy, refused;
    bool onDelete = false;
    QString deleted; // the rows a delete is checked for, over OLD: empty for every row
};
std::optional<RuleTrigger> ruleTrigger(const QString& sql)
{
    static const QRegularExpression rx(
        QStringLiteral(R"(^CREATE\s+RULE\s+TRIGGER\s+(\w+)\s+ON\s+(\w+\.\.\w+)\s+(?:ROWS\s+(.*?)\s+)?(?:(ON\s+DELETE)(?:\s+ROWS\s+(.*?))?\s+)?)"
                       R"(HELD\s+BY\s+(.*?)\s+REFUSED\s+IF\s+(.*?)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = rx.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    return RuleTrigger{m.captured(1),
                       m.captured(2),
                       m.captured(3).simplified(),
                       m.captured(6).simplified(),
                       m.captured(7).simplified(),
                       !m.captured(4).isEmpty(),
                       m.captured(5).simplified()};
}

// The rule's text read over the row a delete removes, or an update leaves behind.
QString overOld(const QString& condition)
{
    static const QRegularExpression row(QStringLiteral(R"(\bNEW\.)"), QRegularExpression::CaseInsensitiveOption);
    return QString(condition).replace(row, QStringLiteral("OLD."));
}

// The names the rule's text reads after an alias (NEW.Refnum, B.Amount), in lower case and in
// order: those the rule's table has are the columns an UPDATE of which meets the rule.
QStringList ruleNames(const RuleTrigger& t)
{
    static const QRegularExpression named(QStringLiteral(R"(\b[A-Za-z_]\w*\.(\w+)\b)"));
    QStringList out;
    for (const QString& text : {t.rows, t.heldBy, t.refused, t.deleted})
        for (const QRegularExpressionMatch& m : named.globalMatch(text))
            if (const QString name = m.captured(1).toLower(); !out.contains(name)) out << name;
    std::sort(out.begin(), out.end());
    return out;
}
QStringList ruleColumns(Connection& c, const RuleTrigger& t)
{
    const QStringList columns = tableColumns(c, t.table);
    QStringList out = ruleNames(t);
    out.removeIf([&columns](const QString& name) { return !columns.contains(name); });
    return out;
}

// The rows each writer of a rule's key writes first (PostgreSQL): one per rule and key, counting
// its writes. Only the rules' functions write it, as the tables' owner: no other role is given it.
const QString kRuleKeysDdl = QStringLiteral("CREATE TABLE IF NOT EXISTS CATHLAB..tbRuleKeys (RuleName VARCHAR(100) NOT NULL, KeyText TEXT NOT NULL, "
                                            "Writes INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (RuleName, KeyText));");

// PostgreSQL: "FROM ... WHERE ...", each right on the tables (their engine names) that a role other
// than their owner holds, of those `counted` (a condition over t, the table, and a, the right) takes.
QString othersRights(const QStringList& tables, const QString& counted = QString())
{
    QStringList oids;
    for (const QString& table : tables) oids << QStringLiteral("to_regclass('%1')").arg(table);
    return QStringLiteral("FROM pg_class t, aclexplode(t.relacl) a WHERE t.oid IN (%1) AND a.grantee <> t.relowner%2")
        .arg(oids.join(QStringLiteral(", ")), counted.isEmpty() ? QString() : QStringLiteral(" AND ") + counted);
}
QString noOthersRights(const QStringList& tables, const QString& counted = QString())
{
    return QStringLiteral("NOT EXISTS (SELECT 1 %1)").arg(othersRights(tables, counted));
}
// Those rights taken back, `rights` an expression over t ('ALL', or which by the table).
void revokeOthersRights(Connection& c, const QStringList& tables, const QString& rights, const QString& counted = QString())
{
    const Recordset grants = c.query(QStringLiteral("SELECT DISTINCT format('REVOKE %s ON %s FROM %s;', %1, t.oid::regclass, CASE WHEN "
                                                    "a.grantee = 0 THEN 'PUBLIC' ELSE quote_ident(pg_get_userbyid(a.grantee)) END) AS statement ")
                                         .arg(rights) +
                                     othersRights(tables, counted));
    for (int r = 0; r < grants.recordCount(); ++r) c.executeScript(grants.textAt(r, QStringLiteral("statement")));
}

// PostgreSQL: whether the rules' own tables stand as the rules need them: the key's rows on their
// primary key (without it every rule's write of its key fails), and both tables no role's to write
// but their owner's (another role's rows there would hold a key to stall the program, or record a
// rule as having found no broken rows; a trigger of its own there would run as the owner). The
// keys' table is no one else's to read either: its keys tell which admission was charged what.
const QString kRuleKeysKeyed = QStringLiteral(
    "EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conrelid = to_regclass('cathlab.tbrulekeys') AND k.contype = 'p' "
    "AND NOT k.condeferrable AND array_to_string(ARRAY(SELECT a.attname FROM pg_attribute a WHERE a.attrelid = k.conrelid "
    "AND a.attnum = ANY (k.conkey) ORDER BY a.attname), ',') = 'keytext,rulename')");
const QStringList kRuleTables = {QStringLiteral("cathlab.tbrulekeys"), QStringLiteral("cathlab.tbrulerows")};
const QString kRuleTablesRightsCounted = QStringLiteral("(a.privilege_type <> 'SELECT' OR t.oid = to_regclass('cathlab.tbrulekeys'))");
const QString kRuleTablesOwnersOnly = noOthersRights(kRuleTables, kRuleTablesRightsCounted);
const QString kRuleTablesStand = kRuleKeysKeyed + QStringLiteral(" AND ") + kRuleTablesOwnersOnly;

bool holds(Connection& c, const QString& condition)
{
    return DbValue::toLong(c.scalar(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(condition))) > 0;
}

// PostgreSQL: the rules' tables made, or made again as they must stand. The key's rows only hold
// keys for the writers of the moment, so a table that lost its primary key is emptied to get it back.
void makeRuleTables(Connection& c)
{
    c.executeScript(kRuleKeysDdl);
    if (!holds(c, kRuleKeysKeyed)) {
        const Recordset keys = c.query(QStringLiteral("SELECT format('ALTER TABLE cathlab.tbrulekeys DROP CONSTRAINT %I;', conname) AS statement "
                                                      "FROM pg_constraint WHERE conrelid = to_regclass('cathlab.tbrulekeys') AND contype IN ('p', 'u')"));
        for (int r = 0; r < keys.recordCount(); ++r) c.executeScript(keys.textAt(r, QStringLiteral("statement")));
        c.execute(QStringLiteral("DELETE FROM CATHLAB..tbRuleKeys"));
        c.executeScript(QStringLiteral("ALTER TABLE CATHLAB..tbRuleKeys ADD CONSTRAINT tbrulekeys_pkey PRIMARY KEY (RuleName, KeyText);"));
    }
    if (!holds(c, kRuleTablesOwnersOnly))
        revokeOthersRights(c, kRuleTables,
                           QStringLiteral("CASE WHEN t.oid = to_regclass('cathlab.tbrulekeys') THEN 'ALL' "
                                          "ELSE 'INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER' END"),
                           kRuleTablesRightsCounted);
}

// "OF a, b " of an update trigger: every column when the rule names none.
QString updateOf(const QStringList& columns)
{
    return columns.isEmpty() ? QString() : QStringLiteral("OF %1 ").arg(columns.join(QStringLiteral(", ")));
}

QString ruleWords(const QString& name, const QString& keys);
// The words another program's writer meets, inside a literal of the trigger's SQL: the rule's name
// first (the program knows its refusals by it), then what the rule keeps and what to do.
QString ruleRefusal(const RuleTrigger& t)
{
    return QStringLiteral("%1: %2 keeps %3, and this row would break it; nothing of the statement was written. Write the row so "
                          "that the rule holds, or ask the department that keeps the rows")
        .arg(t.name, t.table, ruleWords(t.name, t.table))
        .replace(QLatin1Char('\''), QStringLiteral("''"));
}

// Whether an UPDATE changed a value the rule reads (each engine's comparison that takes two nulls
// as equal): one that changes none (a save's "SET k = k" that only takes the rows' lock) leaves
// the rule as it stood, so it never refuses a row stored before that breaks the rule.
QString ruleValuesChanged(Engine engine, const QStringList& columns)
{
    if (columns.isEmpty()) return QStringLiteral("TRUE");
    const QString differs = engine == Engine::SQLite ? QStringLiteral("NEW.%1 IS NOT OLD.%1") : QStringLiteral("NEW.%1 IS DISTINCT FROM OLD.%1");
    QStringList out;
    for (const QString& column : columns) out << differs.arg(column);
    return out.join(QStringLiteral(" OR "));
}

// SQLite's triggers of a rule, one per statement kind, each by its name and whole text (as
// sqlite_master.sql holds it once translated): the insert's keeps the rule's own name.
struct EventTrigger {
    QString name, sql;
};
QList<EventTrigger> sqliteRuleTriggers(const RuleTrigger& t, const QStringList& columns)
{
    const QString refusal = ruleRefusal(t);
    const auto check = [&refusal](const QString& rows, const QString& refused) {
        return QStringLiteral("SELECT RAISE(ABORT, '%1') WHERE %2(%3); ")
            .arg(refusal, rows.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(rows), refused);
    };
    QList<EventTrigger> out;
    out << EventTrigger{t.name, QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW %3BEGIN SELECT RAISE(ABORT, '%4') WHERE %5; END")
                                    .arg(t.name, t.table, t.rows.isEmpty() ? QString() : QStringLiteral("WHEN ") + t.rows + QLatin1Char(' '),
                                         refusal, t.refused)};
    QString update = check(t.rows, t.refused);
    if (t.onDelete) update += check(t.deleted, overOld(t.refused));
    out << EventTrigger{t.name + QStringLiteral("_upd"),
                        QStringLiteral("CREATE TRIGGER %1_upd AFTER UPDATE %2ON %3 FOR EACH ROW WHEN %5 BEGIN %4END")
                            .arg(t.name, updateOf(columns), t.table, update, ruleValuesChanged(Engine::SQLite, columns))};
    if (t.onDelete)
        out << EventTrigger{t.name + QStringLiteral("_del"), QStringLiteral("CREATE TRIGGER %1_del AFTER DELETE ON %2 FOR EACH ROW BEGIN %3END")
                                                                 .arg(t.name, t.table, check(t.deleted, overOld(t.refused)))};
    return out;
}

// PostgreSQL's function of a rule, in house SQL (pg_proc.prosrc once translated). It runs only as
// the AFTER row trigger of its own table (it reads the bill as the tables' owner: hung on another
// table it would tell a stranger what the bill holds), and checks the row added or changed and, where
// removing a row can break the rule, the row deleted or left behind.
QString ruleFunctionBody(const RuleTrigger& t, const QStringList& columns)
{
    const QString engineTable = Dialect::tableName(Engine::PostgreSQL, t.table).toLower();
    const auto check = [&t](const QString& heldBy, const QString& refused) {
        return QStringLiteral("INSERT INTO CATHLAB..tbRuleKeys AS K (RuleName, KeyText, Writes) VALUES ('%1', COALESCE(%2, ''), 1) "
                              "ON CONFLICT (RuleName, KeyText) DO UPDATE SET Writes = K.Writes + 1; "
                              "IF %3 THEN RAISE EXCEPTION USING ERRCODE = '23514', MESSAGE = '%4'; END IF; ")
            .arg(t.name.toLower(), heldBy, refused, ruleRefusal(t));
    };
    QString body = QStringLiteral(" BEGIN IF TG_TABLE_SCHEMA <> '%1' OR TG_TABLE_NAME <> '%2' OR TG_WHEN <> 'AFTER' OR TG_LEVEL <> 'ROW' "
                                  "OR TG_OP NOT IN ('INSERT', 'UPDATE'%5) THEN "
                                  "RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = '%3 runs only for the rows of %4'; END IF; ")
                       .arg(engineTable.section(QLatin1Char('.'), 0, 0), engineTable.section(QLatin1Char('.'), 1), t.name, t.table,
                            t.onDelete ? QStringLiteral(", 'DELETE'") : QString());
    body += QStringLiteral("IF TG_OP = 'UPDATE' AND NOT (%1) THEN RETURN NULL; END IF; ").arg(ruleValuesChanged(Engine::PostgreSQL, columns));
    body += QStringLiteral("IF TG_OP <> 'DELETE' THEN IF %1 THEN %2END IF; END IF; ")
                .arg(t.rows.isEmpty() ? QStringLiteral("TRUE") : QStringLiteral("(%1)").arg(t.rows), check(t.heldBy, t.refused));
    if (t.onDelete)
        body += QStringLiteral("IF TG_OP <> 'INSERT' THEN IF %1 THEN %2END IF; END IF; ")
                    .arg(t.deleted.isEmpty() ? QStringLiteral("TRUE") : QStringLiteral("(%1)").arg(t.deleted),
                         check(overOld(t.heldBy), overOld(t.refused)));
    return body + QStringLiteral("RETURN NULL; END ");
}

// PostgreSQL's trigger of a rule: its events (pg_trigger.tgtype: a row trigger, after) and the
// columns an update of which it meets.
QString ruleEvents(const RuleTrigger& t, const QStringList& columns)
{
    return QStringLiteral("INSERT OR UPDATE %1%2").arg(updateOf(columns), t.onDelete ? QStringLiteral("OR DELETE") : QString()).trimmed();
}
int ruleTriggerType(const RuleTrigger& t)
{
    constexpr int row = 1, insert = 4, remove = 8, update = 16; // an AFTER trigger sets no bit of its own
    return row | insert | update | (t.onDelete ? remove : 0);
}
// The settings a rule's function runs with, each as the catalogue lists it (pg_proc.proconfig).
const QStringList kRuleFunctionSettings = {QStringLiteral("search_path=pg_catalog, pg_temp")};
// As the catalogue's list reads joined by "|", for the check that a function has them.
QString settingsListed(const QStringList& settings) { return settings.join(QLatin1Char('|')); }
// As a function's clauses make them: "SET search_path = 'pg_catalog', 'pg_temp' SET TimeZone = 'UTC'".
QString setClauses(const QStringList& settings)
{
    QStringList out;
    for (const QString& setting : settings) {
        QStringList values;
        for (const QString& v : setting.section(QLatin1Char('='), 1).split(QStringLiteral(", ")))
            values << QLatin1Char('\'') + v + QLatin1Char('\'');
        out << QStringLiteral("SET %1 = %2").arg(setting.section(QLatin1Char('='), 0, 0), values.join(QStringLiteral(", ")));
    }
    return out.join(QLatin1Char(' '));
}

void createRuleTrigger(Connection& c, const RuleTrigger& t)
{
    const QStringList columns = ruleColumns(c, t);
    if (c.engine() == Engine::SQLite) {
        QString script;
        for (const QString& suffix : {QString(), QStringLiteral("_upd"), QStringLiteral("_del")})
            script += QStringLiteral("DROP TRIGGER IF EXISTS %1%2;\n").arg(t.name, suffix);
        for (const EventTrigger& e : sqliteRuleTriggers(t, columns)) script += e.sql + QStringLiteral(";\n");
        c.executeScript(script);
        return;
    }
    // SECURITY DEFINER with a fixed search_path: another program's role that may write only the
    // rule's table still writes the key's row and reads what the check reads, as the tables' owner,
    // and no object of that role's schemas stands in for the ones the function names. Made anew (not
    // replaced), so that no right another role was given to it stays; no role but its owner may
    // execute it (its trigger runs it all the same).
    makeRuleTables(c);
    const QString function = t.table.section(QStringLiteral(".."), 0, 0) + QStringLiteral("..") + t.name;
    c.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS %3 ON %4;\n"
                                   "DROP FUNCTION IF EXISTS %1() CASCADE;\n"
                                   "CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER %6 AS $$%2$$;\n"
                                   "REVOKE ALL ON FUNCTION %1() FROM PUBLIC;\n"
                                   "CREATE TRIGGER %3 AFTER %5 ON %4 FOR EACH ROW EXECUTE FUNCTION %1();")
                        .arg(function, ruleFunctionBody(t, columns), t.name, t.table, ruleEvents(t, columns), setClauses(kRuleFunctionSettings)));
}

// "CREATE SAVE MARKS ON CATHLAB..tbSaves;": the marks by which a workstation learns whether a save
// whose commit answer was lost was kept (Connection::markSave) are no other role's to read, write or
// remove: a mark another role removed made a kept save look lost, and the user saved it twice.
// PostgreSQL: every right on the table is taken from every role but its owner, and three functions,
// run as the owner (SECURITY DEFINER, the search path fixed to pg_catalog, the table named with its
// schema), do for each workstation's database user (PUBLIC may execute them) what a save needs and
// nothing else: write a new mark stamped with the server's time and the session's workstation (never
// one of another time, nor over a mark that is there), remove the marks older than a week (never a
// mark named), and answer whether the mark of one identity is there (nothing of what it holds).
// SQLite has no roles, and writes no marks.
const QRegularExpression& saveMarksStep()
{
    static const QRegularExpression rx(QStringLiteral(R"(^CREATE\s+SAVE\s+MARKS\s+ON\s+CATHLAB\.\.tbSaves\s*;?\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return rx;
}
struct SaveMarkFunction {
    QString signature, arguments, returns;
    // The engine's text, as the database holds it: the check compares it whole, and a body that read
    // otherwise would stop every sign-in but the owner's, so it owes nothing to the house SQL's translation.
    QString body;
};
const QList<SaveMarkFunction>& saveMarkFunctions()
{
    static const QList<SaveMarkFunction> functions = {
        {QStringLiteral("cathlab.tbsaves_mark(text,text,text)"), QStringLiteral("saveid text, saved text, userid text"),
         QStringLiteral("void"),
         QStringLiteral(" INSERT INTO cathlab.tbsaves (saveid, saved, userid, workstation, savedon) VALUES ($1, $2, $3, "
                        "pg_catalog.current_setting('application_name'), LOCALTIMESTAMP(0)) ")},
        {QStringLiteral("cathlab.tbsaves_prune()"), QString(), QStringLiteral("void"),
         QStringLiteral(" DELETE FROM cathlab.tbsaves WHERE savedon < LOCALTIMESTAMP(0) - INTERVAL '7 days' ")},
        {QStringLiteral("cathlab.tbsaves_kept(text)"), QStringLiteral("saveid text"), QStringLiteral("boolean"),
         QStringLiteral(" SELECT EXISTS (SELECT 1 FROM cathlab.tbsaves WHERE saveid = $1) ")},
    };
    return functions;
}
const QString kSaveMarksWords = QStringLiteral("the save marks out of other programs' reach");
// The marks' time is the server's in UTC, whatever zone the caller's session set: a zone set far off
// made the prune erase the marks of the last days, and a kept save looked lost. Marks stamped before
// in the server's own zone are read a few hours off at most, against a week's keeping.
const QStringList kSaveMarkSettings = kRuleFunctionSettings + QStringList{QStringLiteral("TimeZone=UTC")};

// "(SELECT COUNT(*) FROM pg_proc p WHERE ...) = 3": each save mark function there with its body and
// meeting `condition` over its row p (the functions' names and bodies appended to params).
QString everySaveMarkFunction(const QString& condition, QVariantList& params)
{
    QStringList each;
    for (const SaveMarkFunction& f : saveMarkFunctions()) {
        each << QStringLiteral("(p.oid = to_regprocedure(?) AND p.prosrc = ?)");
        params << f.signature << f.body;
    }
    return QStringLiteral("(SELECT COUNT(*) FROM pg_proc p WHERE (%1) AND p.prosecdef AND p.proowner = (SELECT relowner FROM pg_class "
                          "WHERE oid = to_regclass('cathlab.tbsaves')) AND %2) = %3")
        .arg(each.join(QStringLiteral(" OR ")), condition)
        .arg(saveMarkFunctions().size());
}

// PostgreSQL: whether the save marks stand as this build makes them: each function with its body,
// run as the table's owner with the fixed search path, PUBLIC's to execute; the table no other role's.
bool saveMarksStand(Connection& c)
{
    QVariantList params;
    const QString functions = everySaveMarkFunction(
        QStringLiteral("array_to_string(p.proconfig, '|') = ? AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM "
                       "aclexplode(p.proacl) x WHERE x.grantee = 0 AND x.privilege_type = 'EXECUTE'))"),
        params);
    params << settingsListed(kSaveMarkSettings);
    return DbValue::toLong(c.scalar(QStringLiteral("SELECT CASE WHEN %1 AND %2 THEN 1 ELSE 0 END")
                                        .arg(functions, noOthersRights({QStringLiteral("cathlab.tbsaves")})),
                                    params)) > 0;
}

// PostgreSQL: whether this database user's saves can mark themselves (Connection::markSave runs
// the functions in every save's commit): each function there with its body, run as the table's
// owner, and this user's to execute. Only the rights of other roles and the settings then differ.
bool saveMarksServe(Connection& c)
{
    QVariantList params;
    const QString functions = everySaveMarkFunction(QStringLiteral("has_function_privilege(p.oid, 'EXECUTE')"), params);
    return DbValue::toLong(c.scalar(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(functions), params)) > 0;
}

// The save marks made, or made again: the functions made anew (so that no setting or right another
// role gave them stays), and every other role's right on the table taken back.
void makeSaveMarks(Connection& c)
{
    if (c.engine() != Engine::PostgreSQL) return;
    for (const SaveMarkFunction& f : saveMarkFunctions()) {
        const QString name = f.signature.section(QLatin1Char('('), 0, 0);
        c.executeScript(QStringLiteral("DROP FUNCTION IF EXISTS %1;\n"
                                       "CREATE FUNCTION %2(%3) RETURNS %4 LANGUAGE sql %5SECURITY DEFINER %7 AS $marks$%6$marks$;\n"
                                       "REVOKE ALL ON FUNCTION %1 FROM PUBLIC;\n"
                                       "GRANT EXECUTE ON FUNCTION %1 TO PUBLIC;")
                            .arg(f.signature, name, f.arguments, f.returns,
                                 f.returns == QLatin1String("boolean") ? QStringLiteral("STABLE ") : QString(), f.body,
                                 setClauses(kSaveMarkSettings)));
    }
    revokeOthersRights(c, {QStringLiteral("cathlab.tbsaves")}, QStringLiteral("'ALL'"));
}

bool isUniqueViolation(const DbError& e)
{
    return e.code() == QLatin1String("23505") /* PostgreSQL */ || e.code() == QLatin1String("19") /* SQLite: a constraint */;
}

// "key (2 rows)", "key (1 row)".
QString keyRows(const QString& key, const QString& copies)
{
    return QStringLiteral("%1 (%2 %3)").arg(key, copies, copies == QLatin1String("1") ? QStringLiteral("row") : QStringLiteral("rows"));
}

// The keys that more than one stored row holds against the rule (the first few in the keys' order,
// so that a look finds the same ones as the last), as "key / key (n rows)".
QStringList brokenBy(Connection& c, const GuardIndex& g)
{
    const Recordset rs = c.query(QStringLiteral("SELECT %1, COUNT(*) AS Copies FROM %2 %3 GROUP BY %1 HAVING COUNT(*) > 1 ORDER BY %1 LIMIT 5")
                                     .arg(g.keys, g.table, g.rule.isEmpty() ? QString() : QStringLiteral("WHERE ") + g.rule));
    const int keys = rs.fieldCount() - 1;
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList key;
        for (int k = 0; k < keys; ++k) key << DbValue::text(rs.valueAt(r, k));
        out << keyRows(key.join(QStringLiteral(" / ")), DbValue::text(rs.valueAt(r, keys)));
    }
    return out;
}

void warnBroken(const GuardIndex& g, const QStringList& broken)
{
    qWarning().noquote() << QStringLiteral("The index %1 of %2 is not made: rows stored before it break its rule (one row per %3%4): "
                                           "%5. Until they are put right the program's own check stands alone; the next sign-in after "
                                           "that makes the index.")
                                .arg(g.name, g.table, g.keys, g.rule.isEmpty() ? QString() : QStringLiteral(" where ") + g.rule,
                                     broken.join(QStringLiteral(", ")));
}

// The rules' indexes this run told the user it could not make, by database and index, with the rows
// then told: a later look that finds one still unmade by those same rows has nothing new to tell (it
// was this program's own attempt that left it so, never another program's change); other rows, or
// another sign-in's look, tell it again.
class ToldUnmade {
public:
    void remember(Connection& c, const GuardIndex& g, const QStringList& keys)
    {
        const QMutexLocker hold(&m_lock);
        m_told.insert(key(c, g), keys);
    }
    bool told(Connection& c, const GuardIndex& g)
    {
        QStringList keys;
        {
            const QMutexLocker hold(&m_lock);
            const auto it = m_told.constFind(key(c, g));
            if (it == m_told.constEnd()) return false;
            keys = *it;
        }
        return brokenBy(c, g) == keys;
    }

private:
    static QString key(Connection& c, const GuardIndex& g) { return c.connectionString() + QLatin1Char('\n') + g.name.toLower(); }
    QMutex m_lock;
    QHash<QString, QStringList> m_told;
};
ToldUnmade& toldUnmade()
{
    static ToldUnmade told;
    return told;
}

// Rows that break the rule leave the index unmade; the sign-in names them once the steps are done.
void makeGuardIndex(Connection& c, const GuardIndex& g, const QString& sql)
{
    if (!brokenBy(c, g).isEmpty()) return;
    // a savepoint: a row that breaks the rule, committed since the look, leaves the other steps going on
    TransactionGuard tx(c);
    try {
        c.executeScript(sql);
        tx.commit();
    } catch (const DbError& e) {
        if (!isUniqueViolation(e)) throw;
        tx.rollback();
    }
}

// The keys of rows stored before that the rule would refuse if each were added now (a few), as
// "key (n rows)": the rule's condition read over each stored row in the place of the new one.
QStringList brokenByRule(Connection& c, const RuleTrigger& t)
{
    const Recordset rs = c.query(QStringLiteral("SELECT %1 AS RuleKey, COUNT(*) AS Copies FROM %2 NEW WHERE %3(%4) GROUP BY %1 ORDER BY %1 LIMIT 5")
                                     .arg(t.heldBy, t.table, t.rows.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(t.rows), t.refused));
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << keyRows(rs.textAt(r, QStringLiteral("RuleKey")), rs.textAt(r, QStringLiteral("Copies")).trimmed());
    return out;
}

// What a rule trigger found of the rows stored before it when it was made, by its name in lower
// case: empty when none broke it. Reading every row of a bill of millions takes seconds, so a sign-in
// reads them again only for a rule that found some (to tell them until they are put right), or that
// has no record (made by an earlier build); a rule that found none refuses every row that would break
// it since. Empty when the database keeps no such record.
QHash<QString, QString> ruleRowsRecorded(Connection& c)
{
    QHash<QString, QString> out;
    if (!hasTable(c, QStringLiteral("CATHLAB..tbRuleRows"))) return out;
    const Recordset rs = c.query(QStringLiteral("SELECT RuleName, BrokenKeys FROM CATHLAB..tbRuleRows"));
    for (int r = 0; r < rs.recordCount(); ++r)
        out.insert(rs.textAt(r, QStringLiteral("RuleName")).toLower(), rs.textAt(r, QStringLiteral("BrokenKeys")));
    return out;
}

// Each rule trigger as its last step makes it, by its name in lower case.
const QHash<QString, RuleTrigger>& lastRuleTriggers()
{
    static const QHash<QString, RuleTrigger> rules = [] {
        QHash<QString, RuleTrigger> out;
        for (const HospitalSchema::Step& s : HospitalSchema::steps())
            if (const auto t = ruleTrigger(s.sql)) out.insert(t->name.toLower(), *t);
        return out;
    }();
    return rules;
}

// A rule trigger just made reads the rows stored before it once, and records what it found.
void recordRuleRows(Connection& c, const RuleTrigger& t)
{
    if (!hasTable(c, QStringLiteral("CATHLAB..tbRuleRows"))) return;
    const QString broken = brokenByRule(c, t).join(QStringLiteral(", "));
    c.execute(QStringLiteral("DELETE FROM CATHLAB..tbRuleRows WHERE RuleName = ?"), {t.name.toLower()});
    c.execute(QStringLiteral("INSERT INTO CATHLAB..tbRuleRows (RuleName, BrokenKeys, CheckedOn) VALUES (?, ?, GETDATE())"),
              {t.name.toLower(), broken});
}

// An upgrade reads once more the rows stored before each rule trigger, and records what it found:
// rows another program wrote while a trigger was set aside (disabled, or dropped and made again) are
// told from then on; only an up-to-date sign-in goes by the record alone.
void recordEveryRuleRows(Connection& c)
{
    for (const RuleTrigger& t : lastRuleTriggers())
        if (hasTable(c, t.table)) recordRuleRows(c, t);
}

// Runs one step: a statement of the house DDL, a revision trigger or a rule's index.
void runStep(Connection& c, const QString& sql)
{
    const QRegularExpressionMatch m = revisionTrigger().match(sql);
    if (m.hasMatch()) return createRevisionTrigger(c, m);
    if (saveMarksStep().match(sql).hasMatch()) return makeSaveMarks(c);
    if (const auto rule = ruleTrigger(sql)) {
        createRuleTrigger(c, *rule);
        return recordRuleRows(c, *rule);
    }
    if (const auto guard = guardIndex(sql)) return makeGuardIndex(c, *guard, sql);
    // a right given to other programs' roles: SQLite has none to give
    if (sql.startsWith(QLatin1String("GRANT "), Qt::CaseInsensitive) && c.engine() == Engine::SQLite) return;
    c.executeScript(sql);
}

// "CREATE [UNIQUE] INDEX [IF NOT EXISTS] name ON DB..table (...)": the index's name and table.
struct IndexStep {
    QString name, table;
};
std::optional<IndexStep> indexStep(const QString& sql)
{
    static const QRegularExpression rx(QStringLiteral(R"(^CREATE\s+(?:UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s+ON\s+(\w+\.\.\w+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = rx.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    return IndexStep{m.captured(1), m.captured(2)};
}

bool foldsKeys(const QString& sql) { return sql.contains(QLatin1String("KEYTEXT("), Qt::CaseInsensitive); }

// "CREATE VIEW DB..name AS ...": the view's name; empty for another statement.
QString viewStep(const QString& sql)
{
    static const QRegularExpression rx(QStringLiteral(R"(^CREATE\s+VIEW\s+(\w+\.\.\w+))"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = rx.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The view's name, when the data layer compares keys in it.
QString viewFoldingKeys(const QString& sql)
{
    const QString view = viewStep(sql);
    return !view.isEmpty() && foldsKeys(KeySql::keyed(sql)) ? view : QString();
}

// Every index and view of the hospital's databases, by its engine's name in lower case
// (indexes on SQLite without a database), with its definition as the engine keeps it: one
// question for all of them.
QHash<QString, QString> definitions(Connection& c)
{
    QHash<QString, QString> out;
    const Recordset rs =
        c.engine() == Engine::SQLite
            ? c.query(QStringLiteral("SELECT lower(name) AS name, COALESCE(sql, '') AS def FROM sqlite_master WHERE type IN ('index', 'view')"))
            : c.query(QStringLiteral("SELECT schemaname || '.' || indexname AS name, indexdef AS def FROM pg_indexes "
                                     "WHERE schemaname <> 'pg_catalog' UNION ALL "
                                     "SELECT schemaname || '.' || viewname, definition FROM pg_views WHERE schemaname <> 'pg_catalog'"));
    for (int r = 0; r < rs.recordCount(); ++r) out.insert(rs.textAt(r, QStringLiteral("name")).toLower(), rs.textAt(r, QStringLiteral("def")));
    return out;
}

QString indexKey(Connection& c, const IndexStep& ix)
{
    const EngineName n = engineName(c, ix.table);
    return c.engine() == Engine::SQLite ? ix.name.toLower() : n.schema + QLatin1Char('.') + ix.name.toLower();
}

bool hasKeyFold(Connection& c)
{
    if (c.engine() != Engine::PostgreSQL) return true;
    return DbValue::toLong(c.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                                   "WHERE n.nspname = 'cathlab' AND p.proname = 'keytext'"))) > 0;
}

// The server's encoding, which chooses the fold's body (KeySql::foldFunctionDdl).
QString serverEncoding(Connection& c) { return DbValue::text(c.scalar(QStringLiteral("SELECT current_setting('server_encoding')"))); }

// PostgreSQL: the fold's function, made before any index or statement uses it. Its body may
// change under the same name (refreshKeyFold, which builds the indexes over it again), its results
// never.
void makeKeyFold(Connection& c)
{
    if (c.engine() != Engine::PostgreSQL) return;
    c.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS cathlab"));
    if (!hasKeyFold(c)) c.executeScript(KeySql::foldFunctionDdl(serverEncoding(c)));
}

// What the indexes and views of an earlier fold lack, for the words of a sign-in.
const QString kOneFormWords = QStringLiteral("each key compared in its one form (blanks and letter case aside, accented letters "
                                             "included)");

// What each rule of the database keeps, in plain words that follow "the rule that keeps", for the
// words of a box; by the name of its index or trigger in lower case. A rule not listed is said by its
// index's keys.
QString ruleWords(const QString& name, const QString& keys)
{
    static const QHash<QString, QString> words = {
        {QStringLiteral("ux_tbclpatient_activecase"), QStringLiteral("one active case per admission")},
        {QStringLiteral("ux_tbnursecommunicationfile_pending"), QStringLiteral("one pending request of an exam per admission")},
        {QStringLiteral("ux_tbclimage_request"), QStringLiteral("one heart diagram per admission and request")},
        {QStringLiteral("ux_tbgenericresults_result"), QStringLiteral("one result per request and department")},
        {QStringLiteral("ux_tbclinterpretation_examid"), QStringLiteral("one interpretation template per exam")},
        {QStringLiteral("ux_tbclrvs_item_code"), QStringLiteral("each RVS code once per procedure item")},
        {QStringLiteral("tr_tbbilldailybill_reversals"), QStringLiteral("the reversals of a charge slip's item within what was charged")},
        {QStringLiteral("tr_tbbillopdailyout_reversals"), QStringLiteral("the reversals of a charge slip's item within what was charged")},
        {QStringLiteral("tr_tbcashcmadvise_oneadvice"), QStringLiteral("one credit memo advice per paid line")},
        {QStringLiteral("tr_tbcsroxygen_onereading"), QStringLiteral("one use per reading of an oxygen tank")},
        {QStringLiteral("tr_tbbilldailybill_oneadmission"), QStringLiteral("each slip number's lines under one admission")},
        {QStringLiteral("tr_tbbillopdailyout_oneadmission"), QStringLiteral("each slip number's lines under one admission")},
        {QStringLiteral("tr_tbbilldailybill_onepackage"), QStringLiteral("one package per admission")},
        {QStringLiteral("tr_tbbillopdailyout_onepackage"), QStringLiteral("one package per admission")},
        {QStringLiteral("tr_tbinvstockcard_returns"), QStringLiteral("the returns of a slip's item within what was issued")},
    };
    for (const KeyColumns::OneRow& r : KeyColumns::oneRowTables())
        if (r.index.compare(name, Qt::CaseInsensitive) == 0) return r.words;
    return words.value(name.toLower(), QStringLiteral("one row per %1").arg(keys));
}

// Whether the rule's triggers are there, on, and run what this build makes of the rule: another
// program may have replaced its function or a trigger with one that checks something else, set it
// to fire on replicas only, for other statements or later, reset the function's settings, given it
// to other roles or to another owner, or dropped the key of the rules' table.
bool ruleRuns(Connection& c, const RuleTrigger& t)
{
    const EngineName n = engineName(c, t.table);
    if (c.engine() == Engine::SQLite) {
        const QStringList columns = ruleColumns(c, t);
        // SQLite writes a table's name again, in quotes, into its triggers when the table is renamed
        const auto plain = [](QString sql) { return sql.remove(QLatin1Char('"')).simplified().toLower(); };
        const QList<EventTrigger> made = sqliteRuleTriggers(t, columns);
        QStringList names;
        for (const EventTrigger& e : made) names << e.name.toLower();
        const Recordset rs = c.query(QStringLiteral("SELECT lower(name) AS name, sql FROM sqlite_master WHERE type = 'trigger' "
                                                    "AND lower(tbl_name) = ? AND lower(name) IN (?, ?, ?)"),
                                     {n.table, names.value(0), names.value(1), names.value(2)});
        QHash<QString, QString> stored;
        for (int r = 0; r < rs.recordCount(); ++r) stored.insert(rs.textAt(r, QStringLiteral("name")), rs.textAt(r, QStringLiteral("sql")));
        return std::all_of(made.cbegin(), made.cend(), [&](const EventTrigger& e) {
            const auto it = stored.constFind(e.name.toLower());
            return it != stored.constEnd() && plain(*it) == plain(Dialect::translateDdl(c.engine(), e.sql));
        });
    }
    const QString body = Dialect::translateDdl(c.engine(), ruleFunctionBody(t, ruleColumns(c, t)));
    return DbValue::toLong(c.scalar(
               QStringLiteral("SELECT COUNT(*) FROM pg_trigger g JOIN pg_class r ON r.oid = g.tgrelid "
                              "JOIN pg_namespace s ON s.oid = r.relnamespace JOIN pg_proc p ON p.oid = g.tgfoid "
                              "JOIN pg_namespace f ON f.oid = p.pronamespace WHERE s.nspname = ? AND r.relname = ? AND g.tgname = ? "
                              "AND g.tgenabled = 'O' AND g.tgtype = ? AND g.tgqual IS NULL AND g.tgconstraint = 0 AND g.tgnargs = 0 "
                              "AND array_to_string(ARRAY(SELECT a.attname FROM pg_attribute a WHERE a.attrelid = g.tgrelid "
                              "AND a.attnum = ANY (g.tgattr) ORDER BY a.attname), ',') = array_to_string(ARRAY(SELECT a.attname "
                              "FROM pg_attribute a WHERE a.attrelid = g.tgrelid AND a.attnum > 0 AND NOT a.attisdropped "
                              "AND a.attname = ANY (string_to_array(?, ',')) ORDER BY a.attname), ',') "
                              "AND f.nspname = ? AND p.proname = ? AND p.prosrc = ? AND p.prosecdef "
                              "AND array_to_string(p.proconfig, '|') = ? AND p.proowner = r.relowner AND p.proacl IS NOT NULL "
                              "AND NOT EXISTS (SELECT 1 FROM aclexplode(p.proacl) x WHERE x.grantee <> p.proowner) AND ")
                   + kRuleTablesStand,
               {n.schema, n.table, t.name.toLower(), ruleTriggerType(t), ruleNames(t).join(QLatin1Char(',')), n.schema, t.name.toLower(), body,
                settingsListed(kRuleFunctionSettings)})) > 0;
}

// "a", "a and b", "a, b and c".
QString listed(QStringList items)
{
    items.removeDuplicates();
    if (items.size() < 2) return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

// "rule that keeps a", "rules that keep a and b": each rule once, by what it keeps.
QString rulesThatKeep(const QStringList& words)
{
    return words.size() == 1 ? QStringLiteral("rule that keeps ") + words.first() : QStringLiteral("rules that keep ") + listed(words);
}

// The key function in the words of a box.
const QString kFoldWords = QStringLiteral("the function by which the program compares keys (cathlab.keytext)");

// What a look found gone or replaced, for the words of a box: the rules by what each keeps, the key
// function, the tables whose revision trigger is gone.
struct Gone {
    QStringList rules;
    bool fold = false;
    QStringList revisions;
    bool savesStopped = false; // the save marks (among the rules) cannot mark a save of this workstation
    int count() const { return int(rules.size()) + (fold ? 1 : 0) + (revisions.isEmpty() ? 0 : 1); }
    bool isEmpty() const { return count() == 0; }
};
// "the function by which ... and the database's rules that keep a and b" (whose: "its", after "The
// database lacks").
QString goneText(const Gone& g, const QString& whose = QStringLiteral("the database's"))
{
    QStringList parts;
    if (g.fold) parts << kFoldWords;
    if (!g.rules.isEmpty()) parts << whose + QLatin1Char(' ') + rulesThatKeep(g.rules);
    if (!g.revisions.isEmpty()) parts << QStringLiteral("the revision triggers of ") + listed(g.revisions);
    return listed(parts);
}

// What the steps had made and a sign-in finds gone (a restore without triggers, an index dropped)
// or made before the key fold was one function on both engines: the steps that make it again, and
// for the words the tables whose revision trigger is gone and the rules that are. A rule's index
// that the stored rows break is left unmade and named.
struct Lost {
    QList<HospitalSchema::Step> steps;
    QStringList triggers; // the tables whose revision trigger is gone
    QStringList rules;    // the rules gone (indexes and rule triggers), in words
    struct Broken {
        GuardIndex index;
        QStringList keys; // "key / key (n rows)"
    };
    QList<Broken> broken;
    struct BrokenRule {
        RuleTrigger rule;
        QStringList keys; // "key (n rows)"
    };
    QList<BrokenRule> brokenRules; // rows stored before that a rule trigger would refuse now
    QStringList refold;   // drops of the indexes and views of an earlier fold, before their steps run again
    bool keyFold = false; // PostgreSQL's fold function is gone
    // PostgreSQL: a save mark function is gone or cannot serve this database user's saves, every one of
    // which it marks: no rule, since nothing can be saved until it is made again
    bool saveMarks = false;
    // the rules gone and the save marks, in words
    QStringList goneWords() const { return saveMarks ? rules + QStringList{kSaveMarksWords} : rules; }
};
// What a box tells of the rules' indexes the rows leave unmade, remembered once it is told.
void rememberTold(Connection& c, const QList<Lost::Broken>& broken)
{
    for (const Lost::Broken& b : broken) toldUnmade().remember(c, b.index, b.keys);
}

// The unique index on the fold that keeps a declared one-row table: its key columns by the rule,
// any other column as stored.
QString oneRowIndexSql(const KeyColumns::OneRow& r)
{
    QStringList keys;
    for (const QString& column : r.columns)
        keys << (KeyColumns::isKey(r.table, column) ? QStringLiteral("KEYTEXT(%1)").arg(column) : column);
    return QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(r.index, r.table, keys.join(QStringLiteral(", ")));
}

// The names and values an index's keys and condition are made of, from the column list on: the
// engine's own text of an index (PostgreSQL writes it again in its form, casts and schema added)
// compared with what a step makes, so that an index of the rule's name over other columns, or with
// another condition, is told from the rule's own.
QSet<QString> indexTerms(const QString& sql)
{
    static const QRegularExpression from(QStringLiteral(R"(\bON\s+[\w."]+\s*(?:USING\s+\w+\s*)?\()"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression word(QStringLiteral(R"([a-z_][a-z0-9_]*|[0-9]+(?:\.[0-9]+)?)"));
    static const QSet<QString> notTerms = {
        QStringLiteral("cathlab"),  QStringLiteral("keytext"), QStringLiteral("upper"),   QStringLiteral("trim"),
        QStringLiteral("text"),     QStringLiteral("character"), QStringLiteral("varying"), QStringLiteral("bpchar"),
        QStringLiteral("varchar"),  QStringLiteral("numeric"), QStringLiteral("integer"), QStringLiteral("bigint"),
        QStringLiteral("smallint"), QStringLiteral("coalesce"), QStringLiteral("where"),  QStringLiteral("and"),
        QStringLiteral("or"),       QStringLiteral("not"),     QStringLiteral("is"),      QStringLiteral("null"),
        QStringLiteral("in"),       QStringLiteral("asc"),     QStringLiteral("any"),     QStringLiteral("all"),     QStringLiteral("array"),
        QStringLiteral("timestamp"), QStringLiteral("without"), QStringLiteral("time"),   QStringLiteral("zone"),
        QStringLiteral("collate"),  QStringLiteral("default"), QStringLiteral("desc"),    QStringLiteral("nulls"),
        QStringLiteral("first"),    QStringLiteral("last"),    QStringLiteral("double"),  QStringLiteral("precision"),
        QStringLiteral("boolean"),  QStringLiteral("true"),    QStringLiteral("false"),   QStringLiteral("pg_catalog"),
    };
    const QRegularExpressionMatch m = from.match(sql);
    const QString rest = m.hasMatch() ? sql.mid(m.capturedEnd()).toLower() : QString();
    QSet<QString> out;
    for (auto it = word.globalMatch(rest); it.hasNext();)
        if (const QString w = it.next().captured(); !notTerms.contains(w)) out.insert(w);
    return out;
}

// Whether the database's index (its engine's text) keeps the keys and condition the step makes it of.
bool sameIndexTerms(Connection& c, const QString& defined, const QString& stepSql)
{
    return indexTerms(defined) == indexTerms(Dialect::translateDdl(c.engine(), stepSql));
}

// Whether the database has the declared table's index as the declaration makes it (unique, on the
// fold); another program's index of that name that is not is dropped and made again.
bool keepsOneRow(Connection& c, const KeyColumns::OneRow& r, const QHash<QString, QString>& defined)
{
    const auto def = defined.constFind(indexKey(c, IndexStep{r.index, r.table}));
    return def != defined.constEnd() && def->contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive)
           && def->contains(KeySql::foldMark(c.engine()), Qt::CaseInsensitive) && sameIndexTerms(c, *def, oneRowIndexSql(r));
}

// The tables the steps a database has had made (and not dropped since).
QSet<QString> tablesMade(const QHash<QString, int>& applied)
{
    static const QRegularExpression table(QStringLiteral(R"(^(CREATE|DROP)\s+TABLE\s+(?:IF\s+(?:NOT\s+)?EXISTS\s+)?(\w+\.\.\w+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    QSet<QString> out;
    for (const HospitalSchema::Step& s : HospitalSchema::steps()) {
        if (s.number > applied.value(s.database, 0)) continue;
        const QRegularExpressionMatch m = table.match(s.sql);
        if (!m.hasMatch()) continue;
        if (m.captured(1).toUpper() == QLatin1String("CREATE")) out.insert(m.captured(2).toLower());
        else out.remove(m.captured(2).toLower());
    }
    return out;
}

// Each declared one-row table whose index the database lacks: made at sign-in from the declaration,
// or, where rows stored before break it, left unmade and named. (The rules made by a step are the
// steps'.) Many lacking at once (a database of an earlier build) are said together. Without
// readRows, as for a step's index, the rows are not read: an index they break is lost like any
// other, and its step, which then leaves it unmade, has it told with its rows.
void oneRowIndexesLost(Connection& c, const QHash<QString, int>& applied, const QHash<QString, QString>& defined, Lost& lost,
                       bool readRows = true)
{
    const QSet<QString> made = tablesMade(applied);
    QStringList words;
    for (const KeyColumns::OneRow& r : KeyColumns::oneRowTables()) {
        if (r.byStep || !made.contains(r.table.toLower()) || keepsOneRow(c, r, defined)) continue;
        const QString sql = oneRowIndexSql(r);
        const GuardIndex g = *guardIndex(sql);
        if (readRows) {
            if (const QStringList broken = brokenBy(c, g); !broken.isEmpty()) {
                lost.broken.append({g, broken});
                continue;
            }
        } else if (toldUnmade().told(c, g)) {
            continue;
        }
        if (defined.contains(indexKey(c, IndexStep{r.index, r.table})))
            lost.refold << QStringLiteral("DROP INDEX IF EXISTS ") + indexKey(c, IndexStep{r.index, r.table});
        lost.steps << HospitalSchema::Step{r.table.section(QLatin1String(".."), 0, 0).toLower(), 0, sql};
        words << r.words;
    }
    constexpr int kSaidEach = 3;
    if (words.size() > kSaidEach) words = {QStringLiteral("one row per key in %1 tables (%2, ...)").arg(words.size()).arg(words.first())};
    lost.rules << words;
}

// foldMadeNow: the fold's function was gone and was just made, so what stood on it went with it.
Lost lostGuards(Connection& c, const QHash<QString, int>& applied, bool readRows = true, bool foldMadeNow = false)
{
    // the last step had of each trigger and index, in the order they came: a table given a column
    // later makes its trigger again
    QStringList order;
    QHash<QString, HospitalSchema::Step> made;
    for (const HospitalSchema::Step& s : HospitalSchema::steps()) {
        if (s.number > applied.value(s.database, 0)) continue;
        QString key;
        if (const QRegularExpressionMatch m = revisionTrigger().match(s.sql); m.hasMatch())
            key = QStringLiteral("trigger ") + revisionTriggerName(c, m.captured(1), m.captured(2));
        else if (const auto t = ruleTrigger(s.sql))
            key = QStringLiteral("rule ") + t->name.toLower();
        else if (saveMarksStep().match(s.sql).hasMatch())
            key = QStringLiteral("save marks");
        else if (const auto ix = indexStep(s.sql); ix && (guardIndex(s.sql) || foldsKeys(s.sql)))
            key = QStringLiteral("index ") + ix->name.toLower();
        else if (const QString view = viewFoldingKeys(s.sql); !view.isEmpty())
            key = QStringLiteral("view ") + view.toLower();
        if (key.isEmpty()) continue;
        if (!made.contains(key)) order << key;
        made.insert(key, s);
    }
    Lost lost;
    lost.keyFold = !hasKeyFold(c);
    const QHash<QString, QString> defined = definitions(c);
    const QHash<QString, QString> ruleRows = readRows ? ruleRowsRecorded(c) : QHash<QString, QString>();
    const QString mark = KeySql::foldMark(c.engine());
    for (const QString& key : std::as_const(order)) {
        const HospitalSchema::Step s = made.value(key);
        if (const QRegularExpressionMatch m = revisionTrigger().match(s.sql); m.hasMatch()) {
            if (hasTrigger(c, m.captured(1), revisionTriggerName(c, m.captured(1), m.captured(2)))) continue;
            if (!hasTable(c, m.captured(1))) continue; // a table out of reach is no trigger lost
            lost.triggers << m.captured(1);
        } else if (const auto t = ruleTrigger(s.sql)) {
            const auto recorded = ruleRows.constFind(t->name.toLower());
            const bool foundNone = recorded != ruleRows.constEnd() && recorded->isEmpty();
            if (readRows && !lost.keyFold && !foundNone)
                if (const QStringList broken = brokenByRule(c, *t); !broken.isEmpty()) lost.brokenRules.append({*t, broken});
            if (ruleRuns(c, *t) || !hasTable(c, t->table)) continue;
            lost.rules << ruleWords(t->name, QString());
        } else if (saveMarksStep().match(s.sql).hasMatch()) {
            if (c.engine() != Engine::PostgreSQL || saveMarksStand(c)) continue;
            // only rights and settings bent may wait for the owner's sign-in
            if (saveMarksServe(c)) lost.rules << kSaveMarksWords;
            else lost.saveMarks = true;
        } else if (const QString view = viewFoldingKeys(s.sql); !view.isEmpty()) {
            // a view of an earlier fold is made again; a view that is gone was dropped on purpose,
            // unless the fold went with it (its function dropped with all that stands on it)
            const auto def = defined.constFind(Dialect::tableName(c.engine(), view).toLower());
            if (def == defined.constEnd() ? !(lost.keyFold || foldMadeNow) : def->contains(mark, Qt::CaseInsensitive)) continue;
            if (def != defined.constEnd()) lost.refold << QStringLiteral("DROP VIEW IF EXISTS ") + view;
            lost.rules << kOneFormWords;
        } else {
            const IndexStep ix = *indexStep(s.sql);
            const auto def = defined.constFind(indexKey(c, ix));
            const bool folded = !foldsKeys(s.sql) || (def != defined.constEnd() && def->contains(mark, Qt::CaseInsensitive));
            const auto g = guardIndex(s.sql);
            // a rule's index that another program made again without its rule (not unique) keeps nothing single
            // and one of the rule's name over other keys, or with another condition, keeps something else
            const bool unique = !g || (def != defined.constEnd() && def->contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive)
                                       && sameIndexTerms(c, *def, s.sql));
            if (def != defined.constEnd() && folded && unique) continue;
            if (g && !readRows && !lost.keyFold && toldUnmade().told(c, *g)) continue;
            // without the fold no row can be read by the rule: its step looks once the fold is made
            if (g && readRows && !lost.keyFold) {
                if (const QStringList broken = brokenBy(c, *g); !broken.isEmpty()) {
                    lost.broken.append({*g, broken});
                    continue;
                }
            }
            if (def != defined.constEnd()) lost.refold << QStringLiteral("DROP INDEX IF EXISTS ") + indexKey(c, ix);
            lost.rules << (g && (def == defined.constEnd() || !unique) ? ruleWords(g->name, g->keys) : kOneFormWords);
        }
        lost.steps << s;
    }
    // (without the fold's function no row can be looked at; the sign-in makes it first)
    if (!lost.keyFold) oneRowIndexesLost(c, applied, defined, lost, readRows);
    lost.rules.removeDuplicates();
    return lost;
}

// Makes again what a sign-in found gone: the fold first, then each index and view of an earlier
// fold dropped and made by its step, the triggers and rules by theirs.
void makeAgain(Connection& c, const Lost& lost)
{
    if (lost.keyFold) makeKeyFold(c);
    for (const QString& drop : lost.refold) c.executeScript(drop);
    for (const HospitalSchema::Step& s : lost.steps) runStep(c, s.sql);
}

// After the steps: the declared one-row tables' indexes the database lacks, made (but where the
// rows stored before break them: the sign-in names those).
void makeOneRowIndexes(Connection& c)
{
    Lost lost;
    oneRowIndexesLost(c, HospitalSchema::appliedSteps(c), definitions(c), lost);
    makeAgain(c, lost);
}

// The words a sign-in tells the user of rules whose index the stored rows break (the log says it too).
QStringList brokenRulesTold(const Lost& lost)
{
    // each rule once: its line among several, and its text alone
    // (the names of the indexes and triggers only in a last line, for the IT department)
    struct Told {
        QString line, alone, name;
    };
    QList<Told> told;
    for (const Lost::Broken& b : lost.broken) {
        warnBroken(b.index, b.keys);
        const QString words = ruleWords(b.index.name, b.index.keys), keys = b.keys.join(QStringLiteral(", "));
        told.append({QStringLiteral("- %1: %2").arg(words, keys),
                     QStringLiteral("The database cannot make its rule that keeps %1 yet: rows stored before break it: %2. Until they are put "
                                    "right, this workstation's own check stands alone, and another program's row may be added beside one "
                                    "of these.\n\nAsk your IT department to put those rows right (one row for each); the next sign-in then "
                                    "makes the rule.")
                         .arg(words, keys),
                     QStringLiteral("the index %1 of %2").arg(b.index.name, b.index.table)});
    }
    for (const Lost::BrokenRule& b : lost.brokenRules) {
        const QString words = ruleWords(b.rule.name, QString()), keys = b.keys.join(QStringLiteral(", "));
        qWarning().noquote() << QStringLiteral("Rows stored before the rule %1 of %2 break it: %3.").arg(b.rule.name, b.rule.table, keys);
        told.append({QStringLiteral("- %1: %2").arg(words, keys),
                     QStringLiteral("Rows stored before the database's rule that keeps %1 break it: %2. The rule refuses every new row that "
                                    "would break it further, but what those rows hold stands as it was stored.\n\nAsk your IT department "
                                    "to put those rows right.")
                         .arg(words, keys),
                     QStringLiteral("the trigger %1 of %2").arg(b.rule.name, b.rule.table)});
    }
    const auto forIT = [](const QStringList& names) { return QStringLiteral("\n\nFor your IT department: %1.").arg(names.join(QStringLiteral("; "))); };
    if (told.size() < 2) return told.isEmpty() ? QStringList() : QStringList{told.first().alone + forIT({told.first().name})};
    // Several at once (a database of an earlier build): one text, a line each, that fits a screen.
    QStringList lines, names;
    for (const Told& t : std::as_const(told)) {
        lines << t.line;
        names << t.name;
    }
    return {QStringLiteral("The database cannot keep %1 of its rules yet: rows stored before break them.\n\n%2\n\nUntil they are put "
                           "right, a rule whose index is not made is kept by this workstation's own check alone, and another "
                           "program's row may be added beside one of these; a rule kept by its trigger refuses every new row that "
                           "would break it further, but what those rows hold stands as it was stored.\n\nAsk your IT department to "
                           "put those rows right (one row for each); the next sign-in then makes the rules it could not make.")
                    .arg(lines.size())
                    .arg(lines.join(QLatin1Char('\n'))) +
            forIT(names)};
}

// Adopting a database made before steps were recorded: runs the statement unless its effect is
// there already. Statements of other kinds always run (they must be harmless to repeat).
void adoptStep(Connection& c, const QString& sql)
{
    const auto rx = [](const char* p) { return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption); };
    static const QRegularExpression createTable = rx(R"(^CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+\.\.\w+))");
    static const QRegularExpression addColumn = rx(R"(^ALTER\s+TABLE\s+(\w+\.\.\w+)\s+ADD\s+(?:COLUMN\s+)?(\w+))");
    static const QRegularExpression dropColumn = rx(R"(^ALTER\s+TABLE\s+(\w+\.\.\w+)\s+DROP\s+(?:COLUMN\s+)?(\w+))");
    QRegularExpressionMatch m;
    if ((m = createTable.match(sql)).hasMatch()) {
        if (!hasTable(c, m.captured(1))) return c.executeScript(sql);
        return addMissingColumns(c, m.captured(1), sql);
    }
    if (const auto ix = indexStep(sql)) {
        if (!hasIndex(c, ix->table, ix->name)) runStep(c, sql);
        return;
    }
    if (const QString view = viewStep(sql); !view.isEmpty()) {
        // A view keeps no rows: the earlier form is replaced by this one.
        if (hasTable(c, view, true)) c.executeScript(QStringLiteral("DROP VIEW %1").arg(view));
        return c.executeScript(sql);
    }
    if ((m = addColumn.match(sql)).hasMatch()) {
        if (!hasColumn(c, m.captured(1), m.captured(2))) c.executeScript(sql);
        return;
    }
    if ((m = dropColumn.match(sql)).hasMatch()) {
        if (hasTable(c, m.captured(1)) && hasColumn(c, m.captured(1), m.captured(2))) c.executeScript(sql);
        return;
    }
    runStep(c, sql);
}

// What a sign-in must change, for the words of a refusal: "The database (...) <need>, but ...".
const QString kStepsNeeded = QStringLiteral("must have its tables brought up to date for this version of the program");

QString triggersLostNeed(const QStringList& tables)
{
    QStringList names = tables;
    names.removeDuplicates();
    return QStringLiteral("lacks the %1 that move%2 the revision of %3 on every change (as after a restore without triggers), without "
                          "which a save here does not see another program's change, and must have %4 made again")
        .arg(names.size() == 1 ? QStringLiteral("trigger") : QStringLiteral("triggers"), names.size() == 1 ? QStringLiteral("s") : QString(),
             listed(names), names.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

const QString kSaveMarksNeeded = QStringLiteral(
    "lacks the functions by which each save here is marked as kept (cathlab.tbsaves_mark, cathlab.tbsaves_prune and cathlab.tbsaves_kept), "
    "or has them changed, and must have them made again before anything can be saved here");

QString rulesLostNeed(const Gone& gone)
{
    return QStringLiteral("lacks %1 (as after a restore), without which another program's row may be added beside one "
                          "this workstation checked, and must have %2 made again")
        .arg(goneText(gone, QStringLiteral("its")), gone.count() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

// The workstation's database user and the tables' owner, as far as the server tells them.
struct TableRights {
    QString user, owner;
};
TableRights tableRights(Connection& c)
{
    TableRights r{c.settings().user, QString()};
    try {
        Recordset rs = c.query(QStringLiteral(
            "SELECT current_user AS who, COALESCE((SELECT tableowner FROM pg_tables WHERE schemaname = 'patient_data' "
            "AND tablename = 'tbhospitalinfo'), (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database())) AS owner"));
        r.user = rs.text(QStringLiteral("who"));
        r.owner = rs.text(QStringLiteral("owner"));
    } catch (const DbError&) {
        // the words go without the names the server would not give
    }
    return r;
}

// Rules gone that the database user may not make again: told, and the sign-in goes on, since the
// program's own checks still stand; only their owner can put them back. The save marks keep no row
// single: what their want costs is said of them alone.
QString rulesNotMadeTold(Connection& c, const Gone& gone, const DbError& refused)
{
    qWarning().noquote() << QStringLiteral("The database refused to make its rules again: ") + refused.serverText();
    const TableRights r = tableRights(c);
    const QString user = r.user.isEmpty() ? QStringLiteral("of this workstation") : r.user;
    const bool one = gone.count() == 1;
    Gone checks = gone;
    const bool marks = checks.rules.removeAll(kSaveMarksWords) > 0;
    QString until;
    if (!checks.isEmpty())
        until += QStringLiteral(" Until %1 made, this workstation's own checks stand alone, and another program's row may be added beside one "
                                "they checked.")
                     .arg(checks.count() == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
    if (marks)
        until += gone.savesStopped ? QStringLiteral(" Until the save marks are made again, nothing can be saved here.")
                                   : QStringLiteral(" Until the save marks are made again, a save here whose commit's answer is lost may "
                                                    "be taken for lost though it was kept.");
    return QStringLiteral("The database (%1) lacks %2 (as after a restore), and the database user %3 may not make %4 again%5.%6"
                          "\n\nAsk your IT department to start this version of the program once as %7.")
        .arg(c.settings().describe(), goneText(gone, QStringLiteral("its")), user, one ? QStringLiteral("it") : QStringLiteral("them"),
             r.owner.isEmpty() || r.owner == r.user ? QString() : QStringLiteral(": only their owner, %1, may").arg(r.owner), until,
             r.owner.isEmpty() || r.owner == r.user ? QStringLiteral("the owner of the tables") : r.owner);
}

// The database user may not change the tables (on PostgreSQL only their owner may): said in words,
// naming the user and the owner; the server's own text goes to the log.
DbError notAllowedToChange(Connection& c, const DbError& refused, const QString& need)
{
    qWarning().noquote() << QStringLiteral("The database refused to bring its tables up to date: ") + refused.serverText();
    const TableRights rights = tableRights(c);
    const QString user = rights.user, owner = rights.owner;
    const QString start = QStringLiteral("The database (%1) %2, but the database user %3 may not change them")
                              .arg(c.settings().describe(), need, user.isEmpty() ? QStringLiteral("of this workstation") : user);
    if (owner.isEmpty() || owner == user)
        return DbError(start + QStringLiteral(". Nothing was changed.\n\nAsk your IT department to give %1 the right to change the "
                                              "hospital's tables, or to start this version of the program once as their owner.")
                                   .arg(user.isEmpty() ? QStringLiteral("that user") : user));
    return DbError(start + QStringLiteral(": only their owner, %1, may. Nothing was changed.\n\nAsk your IT department to start this "
                                          "version of the program once as %1, or to make %2 the owner of the tables.")
                               .arg(owner, user));
}

void makeVersionTables(Connection& c)
{
    if (c.engine() == Engine::PostgreSQL) c.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS cathlab"));
    c.executeScript(QString::fromLatin1(kVersionDdl));
}

// Two workstations connecting at once must not both apply the same steps. SQLite's BEGIN
// IMMEDIATE already holds the file; PostgreSQL takes a lock that ends with the transaction.
const int kUpgradeLock = 20261211;
void lockForUpgrade(Connection& c)
{
    if (c.engine() == Engine::PostgreSQL) c.query(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kUpgradeLock));
}

int g_lockWait = 10000; // milliseconds

// The steps wait a bounded time for a table another session holds (PostgreSQL: lock_timeout, for
// the rest of the transaction) or for the database file (SQLite: the busy timeout, for as long as
// this lives, so that it covers the BEGIN IMMEDIATE), then fail with nothing changed. Made before
// the transaction begins; setLocal() inside it.
class BoundedWait {
public:
    explicit BoundedWait(Connection& c) : m_conn(c)
    {
        if (c.engine() != Engine::SQLite) return;
        m_before = int(DbValue::toLong(c.scalar(QStringLiteral("PRAGMA busy_timeout"))));
        c.execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(g_lockWait));
    }
    ~BoundedWait()
    {
        if (m_before < 0) return;
        try {
            m_conn.execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_before));
        } catch (const DbError& e) {
            qWarning("Setting the busy timeout back failed: %s", qUtf8Printable(e.description()));
        }
    }
    void setLocal()
    {
        if (m_conn.engine() == Engine::PostgreSQL) m_conn.execute(QStringLiteral("SET LOCAL lock_timeout = %1").arg(g_lockWait));
    }
    BoundedWait(const BoundedWait&) = delete;
    BoundedWait& operator=(const BoundedWait&) = delete;

private:
    Connection& m_conn;
    int m_before = -1;
};

bool waitedTooLong(Connection& c, const DbError& e)
{
    return e.code() == (c.engine() == Engine::SQLite ? QLatin1String("5") /* SQLITE_BUSY */ : QLatin1String("55P03") /* lock_not_available */);
}

QString waitText(int milliseconds) { return QString::number(milliseconds / 1000.0); }

// PostgreSQL: the indexes over the fold, built again after its body changed. Keys that another
// body folded (a function replaced for a while, or an earlier body read through a writer's own
// search path) sit where no look-up finds them, and a rule's index holds a second row of a key it
// keeps single. Each is rebuilt under a savepoint; a rule of the program's that the rows now break
// is dropped rather than left holding them, and the sign-in or Refresh names its rows (lostGuards)
// until they are put right. A rebuild also has every session read the index's expressions again,
// the new body written into them.
void rebuildFoldIndexes(Connection& c)
{
    QSet<QString> rules; // the program's own unique indexes over the fold, in lower case
    for (const KeyColumns::OneRow& r : KeyColumns::oneRowTables()) rules.insert(r.index.toLower());
    for (const HospitalSchema::Step& s : HospitalSchema::steps())
        if (const auto g = guardIndex(s.sql)) rules.insert(g->name.toLower());
    const Recordset indexes = c.query(QStringLiteral(
        "SELECT DISTINCT format('%I.%I', n.nspname, x.relname) AS name, x.relname AS plain FROM pg_depend d "
        "JOIN pg_class x ON x.oid = d.objid AND x.relkind = 'i' JOIN pg_namespace n ON n.oid = x.relnamespace "
        "WHERE d.classid = to_regclass('pg_class') AND d.refclassid = to_regclass('pg_proc') "
        "AND d.refobjid = to_regprocedure('cathlab.keytext(text)') ORDER BY 1"));
    for (int r = 0; r < indexes.recordCount(); ++r) {
        const QString name = indexes.textAt(r, QStringLiteral("name"));
        try {
            TransactionGuard savepoint(c);
            c.execute(QStringLiteral("REINDEX INDEX ") + name);
            savepoint.commit();
        } catch (const DbError& e) {
            if (!isUniqueViolation(e)) throw;
            if (!rules.contains(indexes.textAt(r, QStringLiteral("plain")).toLower())) {
                qWarning().noquote() << QStringLiteral("The index %1 could not be built again: rows break it.").arg(name);
                continue;
            }
            c.execute(QStringLiteral("DROP INDEX ") + name);
        }
    }
}

// PostgreSQL: the fold's function of another build (an earlier body, or one another program put in
// its place) is given this build's body when the database user owns it and may write (not a
// read-only copy), and the indexes over it are built again; otherwise it stays, and the sign-in
// says nothing. An up-to-date function is only read. In a short write of its own: a failure
// (another workstation replacing it at the same moment) leaves it to the next sign-in.
// Answers whether it gave the function this build's body.
bool refreshKeyFold(Connection& c)
{
    if (c.engine() != Engine::PostgreSQL) return false;
    const Recordset fold = c.query(QStringLiteral("SELECT p.prosrc AS source, CASE WHEN pg_has_role(current_user, p.proowner, 'USAGE') AND "
                                                  "current_setting('transaction_read_only') = 'off' THEN 1 ELSE 0 END AS owned, "
                                                  "current_setting('server_encoding') AS encoding FROM pg_proc p "
                                                  "WHERE p.oid = to_regprocedure('cathlab.keytext(text)')"));
    if (fold.isEmpty() || !fold.toBool(QStringLiteral("owned"))) return false;
    const QString encoding = fold.text(QStringLiteral("encoding"));
    if (fold.text(QStringLiteral("source")) == KeySql::foldFunctionSource(encoding)) return false;
    try {
        BoundedWait wait(c);
        TransactionGuard tx(c);
        wait.setLocal();
        c.executeScript(KeySql::foldFunctionDdl(encoding));
        rebuildFoldIndexes(c);
        tx.commit();
        return true;
    } catch (const DbError& e) {
        qWarning().noquote() << QStringLiteral("The key fold's function was left as it was: ") + e.description();
        return false;
    }
}

// A table as the schema files spell it ("STATION..tbNurseLogbook"), from the engine's schema and name.
QString houseName(const QString& schema, const QString& table)
{
    static const QHash<QString, QString> spelled = [] {
        QHash<QString, QString> out;
        static const QRegularExpression name(QStringLiteral(R"(\b(\w+)\.\.(\w+)\b)"));
        for (const HospitalSchema::Step& s : HospitalSchema::steps())
            for (const QRegularExpressionMatch& m : name.globalMatch(s.sql))
                if (!out.contains(m.captured(0).toLower())) out.insert(m.captured(0).toLower(), m.captured(0));
        return out;
    }();
    const QString key = schema.toLower() + QStringLiteral("..") + table.toLower();
    return spelled.value(key, schema.toUpper() + QStringLiteral("..") + table);
}

// What another session does to a table, by the lock it holds.
QString lockWords(const QString& mode)
{
    if (mode == QLatin1String("RowExclusiveLock")) return QStringLiteral("writing");
    if (mode == QLatin1String("AccessShareLock")) return QStringLiteral("reading");
    if (mode == QLatin1String("RowShareLock")) return QStringLiteral("holding rows of");
    return QStringLiteral("locking");
}

// PostgreSQL: the other sessions that hold the hospital's tables (or bring the database up to date
// themselves), the asking one and alsoNot left out, one line each: its program's name (this
// program's sessions give their workstation's), its database user and address, since when its
// transaction is open, and what it holds.
// "APP (database user WHO, from ADDR) in a transaction open since WHEN: " of a row of
// pg_stat_activity's app, who, addr and since.
QString sessionLine(const Recordset& rs, int r)
{
    const QString app = rs.textAt(r, QStringLiteral("app")).trimmed(), addr = rs.textAt(r, QStringLiteral("addr"));
    const QDateTime since = DbValue::toDateTime(rs.valueAt(r, QStringLiteral("since")));
    return QStringLiteral("%1 (database user %2%3)%4: ")
        .arg(app.isEmpty() ? QStringLiteral("a program that gives no name") : app, rs.textAt(r, QStringLiteral("who")),
             addr.isEmpty() ? QString() : QStringLiteral(", from ") + addr,
             since.isValid() ? QStringLiteral(" in a transaction open since ") + Fmt::serverDateText(since) : QString());
}

QStringList holders(Connection& c, qint64 alsoNot = 0)
{
    QStringList schemas = HospitalSchema::databases();
    schemas << QStringLiteral("cathlab");
    // this program's own sessions beside the window's only read: never named as another's
    QVariantList notThese{alsoNot};
    for (qint64 pid : Connection::helperServerProcesses()) notThese << pid;
    const QString notTheseMarks = QStringList(notThese.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    QVariantList params = notThese;
    for (const QString& s : std::as_const(schemas)) params << s;
    params << kUpgradeLock;
    const QString marks = QStringList(schemas.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const Recordset rs = c.query(
        QStringLiteral("SELECT a.pid AS pid, COALESCE(a.application_name, '') AS app, COALESCE(a.usename, '') AS who, "
                       "COALESCE(host(a.client_addr), '') AS addr, a.xact_start AS since, COALESCE(n.nspname, '') AS sch, "
                       "COALESCE(r.relname, '') AS tbl, l.mode AS mode, l.locktype AS kind "
                       "FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                       "LEFT JOIN pg_class r ON r.oid = l.relation LEFT JOIN pg_namespace n ON n.oid = r.relnamespace "
                       "WHERE l.granted AND l.pid <> pg_backend_pid() AND l.pid NOT IN (%2) "
                       "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                       "AND ((l.locktype = 'relation' AND r.relkind IN ('r', 'p') AND n.nspname IN (%1)) "
                       "OR (l.locktype = 'advisory' AND l.classid = 0 AND l.objid = ?)) "
                       "ORDER BY a.xact_start, a.pid, n.nspname, r.relname")
            .arg(marks, notTheseMarks),
        params);
    QStringList out;
    QString pid, line;
    QStringList doing;
    const auto flush = [&] {
        if (!pid.isEmpty()) out << line + doing.join(QStringLiteral(", "));
        doing.clear();
    };
    for (int r = 0; r < rs.recordCount(); ++r) {
        if (rs.textAt(r, QStringLiteral("pid")) != pid) {
            flush();
            pid = rs.textAt(r, QStringLiteral("pid"));
            line = sessionLine(rs, r);
        }
        if (rs.textAt(r, QStringLiteral("kind")) == QLatin1String("advisory"))
            doing << QStringLiteral("bringing the tables up to date itself");
        else
            doing << lockWords(rs.textAt(r, QStringLiteral("mode"))) + QLatin1Char(' ') +
                         houseName(rs.textAt(r, QStringLiteral("sch")), rs.textAt(r, QStringLiteral("tbl")));
    }
    flush();
    if (!out.isEmpty()) return out;
    // No table of the hospital's held: what was waited for may be a row or a schema another
    // session is adding (its transaction, not a table, is what a waiter waits on). The sessions
    // of this database with changes they have not committed are named, never said to be done.
    const Recordset writers = c.query(
        QStringLiteral("SELECT COALESCE(application_name, '') AS app, COALESCE(usename, '') AS who, COALESCE(host(client_addr), '') AS addr, "
                       "xact_start AS since FROM pg_stat_activity WHERE backend_xid IS NOT NULL AND pid <> pg_backend_pid() AND pid NOT IN (%1) "
                       "AND datname = current_database() ORDER BY xact_start, pid")
            .arg(notTheseMarks),
        notThese);
    for (int r = 0; r < writers.recordCount(); ++r) out << sessionLine(writers, r) + QStringLiteral("changes not yet committed");
    return out;
}

// A statement that waited past its connection's lock wait (a save meeting another program's
// uncommitted row under a rule, or rows another session holds) says who kept what, as the first
// log-in's bounded wait does.
const bool g_waitWordsSet = [] {
    Connection::setWaitWords([](Connection& c, Connection::Waiting what) {
        switch (what) {
        case Connection::Waiting::Saving:
            return HospitalSchema::waitedWords(c, c.lockWait(), QStringLiteral("The save waited for the records it needs, "),
                                               QStringLiteral("Nothing was saved."));
        case Connection::Waiting::Reading:
            return HospitalSchema::waitedWords(c, c.lockWait(), QStringLiteral("The reading waited for the records it needs, "),
                                               QStringLiteral("They could not be read."));
        case Connection::Waiting::Changing: break;
        }
        return HospitalSchema::waitedWords(c, c.lockWait(), QStringLiteral("The change waited for the records it needs, "),
                                           QStringLiteral("Nothing was changed."));
    });
    return true;
}();

// The steps waited for another session longer than they may: who holds what, and that nothing was
// changed. Asked after the rollback.
DbWaitedTooLong heldElsewhere(Connection& c, const DbError& waited, const QString& need)
{
    qWarning().noquote() << QStringLiteral("Bringing the tables up to date waited too long: ") + waited.description();
    return DbWaitedTooLong(HospitalSchema::waitedWords(c, g_lockWait, QStringLiteral("The database (%1) %2, ").arg(c.settings().describe(), need),
                                                       QStringLiteral("Nothing was changed.")),
                           waited.code(), waited.serverText(), false);
}

// Refuses a database that has had steps this program does not have: it was made or upgraded by a
// newer build, and this one would read and write tables it does not know.
void refuseNewer(const QHash<QString, int>& applied, const QList<HospitalSchema::Step>& all)
{
    QHash<QString, int> known;
    for (const auto& s : all) known[s.database] = qMax(known.value(s.database), s.number);
    for (auto it = applied.cbegin(); it != applied.cend(); ++it) {
        if (it.value() <= known.value(it.key(), 0)) continue;
        throw DbError(QStringLiteral("This database was brought up to date by a newer build of the program (%1: %2 schema statements "
                                     "applied, this build knows %3). Use the newer build, or ask your IT department.")
                          .arg(it.key().toUpper())
                          .arg(it.value())
                          .arg(known.value(it.key(), 0)));
    }
}

// A database without the hospital's tables that holds tables all the same is another program's
// (or what is left of one): neither the schema nor the demo hospital is written among them. On
// PostgreSQL only the schemas this program writes count, as other programs may share the database.
void refuseForeignTables(Connection& c)
{
    QStringList tables;
    if (c.engine() == Engine::SQLite) {
        Recordset rs = c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                                              "ORDER BY name"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) tables << rs.text(QStringLiteral("name"));
    } else {
        const QStringList schemas = HospitalSchema::databases() + QStringList{QStringLiteral("cathlab")};
        QVariantList params;
        for (const QString& schema : schemas) params << schema;
        // the catalogue itself: information_schema lists only the tables the signing-in user has a
        // right on, and another user's table, out of that user's reach, is still another program's
        Recordset rs = c.query(QStringLiteral("SELECT n.nspname || '.' || t.relname AS name FROM pg_catalog.pg_class t "
                                              "JOIN pg_catalog.pg_namespace n ON n.oid = t.relnamespace "
                                              "WHERE t.relkind IN ('r', 'p', 'v', 'm', 'f') AND n.nspname IN (%1) ORDER BY 1")
                                   .arg(QStringList(schemas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                               params);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) tables << rs.text(QStringLiteral("name"));
    }
    if (tables.isEmpty()) return;
    constexpr int kNamed = 5;
    QString named = tables.mid(0, kNamed).join(QStringLiteral(", "));
    if (tables.size() > kNamed) named += QStringLiteral(" and %1 more").arg(tables.size() - kNamed);
    throw HospitalSchema::NotTheHospitals(QStringLiteral("%1 holds tables this program did not make (%2) and none of the hospital's: "
                                                         "it is another program's database. Nothing was written to it.")
                                              .arg(c.settings().describe(), named),
                                          false);
}

int pendingSteps(const QHash<QString, int>& applied, const QList<HospitalSchema::Step>& all)
{
    int n = 0;
    for (const auto& s : all)
        if (s.number > applied.value(s.database, 0)) ++n;
    return n;
}

// "VARCHAR(300)", "NUMERIC(12,2) DEFAULT 0", "MONEY" -> the type and its bounds.
HospitalSchema::ColumnType parseColumnType(const QString& declaration)
{
    static const QRegularExpression rx(QStringLiteral(R"(^(\w+)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?)"));
    const QRegularExpressionMatch m = rx.match(declaration.trimmed());
    if (!m.hasMatch()) return {};
    return {m.captured(1).toUpper(), m.captured(2).toInt(), m.captured(3).toInt()};
}

// Every column of every table, keyed "table.column" in lower case, as the steps leave them in order.
QHash<QString, HospitalSchema::ColumnType> declaredColumns()
{
    const auto rx = [](const char* p) { return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption); };
    static const QRegularExpression createTable = rx(R"(^CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+\.\.\w+))");
    static const QRegularExpression addColumn = rx(R"(^ALTER\s+TABLE\s+(\w+\.\.\w+)\s+ADD\s+(?:COLUMN\s+)?(\w+)\s+(.*);?$)");
    static const QRegularExpression dropTable = rx(R"(^DROP\s+TABLE\s+(?:IF\s+EXISTS\s+)?(\w+\.\.\w+))");
    static const QRegularExpression dropColumn = rx(R"(^ALTER\s+TABLE\s+(\w+\.\.\w+)\s+DROP\s+(?:COLUMN\s+)?(\w+))");
    static const QRegularExpression constraint = rx(R"(^(PRIMARY|UNIQUE|CONSTRAINT|FOREIGN|CHECK)\b)");
    QHash<QString, HospitalSchema::ColumnType> out;
    const auto key = [](const QString& table, const QString& column) { return (table + QLatin1Char('.') + column).toLower(); };
    for (const HospitalSchema::Step& s : HospitalSchema::steps()) {
        QRegularExpressionMatch m;
        if ((m = createTable.match(s.sql)).hasMatch()) {
            // "IF NOT EXISTS" over a table made by an earlier statement changes nothing
            const QString prefix = m.captured(1).toLower() + QLatin1Char('.');
            const bool made = std::any_of(out.keyBegin(), out.keyEnd(), [&prefix](const QString& k) { return k.startsWith(prefix); });
            if (made) continue;
            for (const QString& def : columnDefinitions(s.sql)) {
                if (def.isEmpty() || constraint.match(def).hasMatch()) continue;
                out.insert(key(m.captured(1), def.section(QLatin1Char(' '), 0, 0)), parseColumnType(def.section(QLatin1Char(' '), 1)));
            }
        } else if ((m = addColumn.match(s.sql.simplified())).hasMatch()) {
            const QString k = key(m.captured(1), m.captured(2));
            if (!out.contains(k)) out.insert(k, parseColumnType(m.captured(3)));
        } else if ((m = dropColumn.match(s.sql)).hasMatch()) {
            out.remove(key(m.captured(1), m.captured(2)));
        } else if ((m = dropTable.match(s.sql)).hasMatch()) {
            const QString prefix = m.captured(1).toLower() + QLatin1Char('.');
            out.removeIf([&prefix](const auto& it) { return it.key().startsWith(prefix); });
        }
    }
    return out;
}

// What the catalogue holds of every trigger, index and view of the hospital's databases, of the key
// function and of the rules' tables, in one digest that a guard dropped, made again, disabled, set for
// replicas, replaced, given to other roles or given other settings changes
// (SQLite: their text; PostgreSQL: their catalogue rows' identities and versions, which every
// change of theirs moves, cheaper to read than their definitions). Digests a full look found
// whole are kept for the run.
// The one question of the catalogue a digest of the rules asks, with its values.
struct DigestQuestion {
    QString sql;
    QVariantList params;
};
DigestQuestion guardsDigestQuestion(Engine engine)
{
    if (engine == Engine::SQLite)
        return {QStringLiteral("SELECT group_concat(type || name || COALESCE(sql, ''), '|') FROM "
                               "(SELECT type, name, sql FROM sqlite_master WHERE type IN ('trigger', 'index', 'view') "
                               "ORDER BY type, name)"),
                {}};
    QStringList schemas = HospitalSchema::databases();
    schemas << QStringLiteral("cathlab");
    QVariantList params;
    for (int k = 0; k < 2; ++k)
        for (const QString& schema : std::as_const(schemas)) params << schema;
    const QString marks = QStringList(schemas.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    return {QStringLiteral("SELECT md5(string_agg(x, '|' ORDER BY x)) FROM ("
                           "SELECT 't' || t.oid::text || ':' || t.xmin::text || ':' || t.tgenabled::text || ':' || "
                           "p.oid::text || ':' || p.xmin::text AS x FROM pg_trigger t JOIN pg_class r ON r.oid = t.tgrelid "
                           "JOIN pg_namespace n ON n.oid = r.relnamespace JOIN pg_proc p ON p.oid = t.tgfoid "
                           "WHERE NOT t.tgisinternal AND n.nspname IN (%1) "
                           "UNION ALL SELECT 'c' || c.oid::text || ':' || c.xmin::text FROM pg_class c "
                           "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('i', 'v') AND n.nspname IN (%1) "
                           "UNION ALL SELECT 'a' || t.oid::text || ':' || COALESCE(t.relacl::text, '') FROM pg_class t "
                           "WHERE t.oid IN (to_regclass('cathlab.tbrulekeys'), to_regclass('cathlab.tbrulerows'), "
                           "to_regclass('cathlab.tbsaves')) "
                           "UNION ALL SELECT 's' || p.oid::text || ':' || p.xmin::text FROM pg_proc p "
                           "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'cathlab' "
                           "AND p.proname IN ('tbsaves_mark', 'tbsaves_prune', 'tbsaves_kept') "
                           "UNION ALL SELECT 'k' || k.oid::text || ':' || k.xmin::text FROM pg_constraint k "
                           "WHERE k.conrelid = to_regclass('cathlab.tbrulekeys') "
                           "UNION ALL SELECT 'f' || COALESCE((SELECT p.oid::text || ':' || p.xmin::text FROM pg_proc p "
                           "WHERE p.oid = to_regprocedure('cathlab.keytext(text)')), '') || ':' || "
                           "COALESCE(to_regclass('cathlab.tbrulekeys')::oid::text, '')) g")
                .arg(marks),
            params};
}

QByteArray guardsDigest(Connection& c)
{
    const DigestQuestion question = guardsDigestQuestion(c.engine());
    return DbValue::text(c.scalar(question.sql, question.params)).toUtf8();
}

// The digests a full look found whole, for the run; a posting of another thread (a second
// workstation in the tests) asks too.
class WholeDigests {
public:
    bool contains(const QByteArray& digest)
    {
        const QMutexLocker hold(&m_lock);
        return m_seen.contains(digest);
    }
    void insert(const QByteArray& digest)
    {
        const QMutexLocker hold(&m_lock);
        m_seen.insert(digest);
    }

private:
    QMutex m_lock;
    QSet<QByteArray> m_seen;
};
WholeDigests& wholeDigests()
{
    static WholeDigests seen;
    return seen;
}

// What another program dropped or replaced, in words: the rules, the key function, the revision triggers.
Gone goneOf(const Lost& lost, bool foldReplaced)
{
    Gone gone{lost.goneWords(), foldReplaced || lost.keyFold, lost.triggers, lost.saveMarks};
    gone.rules.removeDuplicates();
    gone.revisions.removeDuplicates();
    return gone;
}

// What a Refresh tells of what another program dropped or changed (gone: what its first look found,
// before this workstation built anything again; made: what it then made again; after: a look once
// it made them, the stored rows read): what was made again, each rule it could not make (a rule's
// index that rows stored meanwhile break, with those rows), and the rows written while a rule
// trigger was gone that break it, all in the one box, each rule once by what it keeps; the names of
// the indexes and triggers only in a last line for the IT department. foldRebuilt: every index over
// the key function was built again (it was replaced, or dropped with them), so each rule's index the
// rows then break is told as not made, whether or not it was found gone.
QString madeAgainTold(const Gone& gone, const Lost& made, const Lost& after, bool foldRebuilt)
{
    QSet<QString> remade; // the rule triggers and rules' indexes made again, by name in lower case
    for (const HospitalSchema::Step& s : made.steps) {
        if (const auto t = ruleTrigger(s.sql)) remade.insert(t->name.toLower());
        else if (const auto g = guardIndex(s.sql)) remade.insert(g->name.toLower());
    }
    QStringList notMade, notMadeRows, writtenRows, names;
    for (const Lost::Broken& b : after.broken) {
        if (!foldRebuilt && !remade.contains(b.index.name.toLower())) continue;
        warnBroken(b.index, b.keys);
        const QString words = ruleWords(b.index.name, b.index.keys);
        if (notMade.contains(words)) continue;
        notMade << words;
        // the one rule the box opens with is not named again
        const bool opened = gone.count() == 1 && gone.rules.contains(words);
        notMadeRows << (opened ? QStringLiteral("It") : QStringLiteral("The rule that keeps ") + words) +
                           QStringLiteral(" could not be made again: rows stored since then break it: %1.").arg(b.keys.join(QStringLiteral(", ")));
        names << QStringLiteral("the index %1 of %2").arg(b.index.name, b.index.table);
    }
    QStringList stillGone; // gone still, though made again (another session's change meanwhile)
    for (const QString& words : after.goneWords())
        if (gone.rules.contains(words) && !notMade.contains(words) && !stillGone.contains(words)) stillGone << words;
    for (const Lost::BrokenRule& b : after.brokenRules) {
        if (!remade.contains(b.rule.name.toLower())) continue;
        const QString keys = b.keys.join(QStringLiteral(", "));
        qWarning().noquote() << QStringLiteral("Rows written while the rule %1 of %2 was gone break it: %3.").arg(b.rule.name, b.rule.table, keys);
        const QString words = ruleWords(b.rule.name, QString());
        const bool opened = gone.count() == 1 && gone.rules.contains(words);
        writtenRows << QStringLiteral("Rows written while %1 was gone break it: %2.")
                           .arg(opened ? QStringLiteral("it") : QStringLiteral("the rule that keeps ") + words, keys);
        names << QStringLiteral("the trigger %1 of %2").arg(b.rule.name, b.rule.table);
    }
    Gone madeNow = gone;
    madeNow.rules.removeIf([&](const QString& words) { return notMade.contains(words) || stillGone.contains(words); });
    QString text = QStringLiteral("While you were signed in, another program dropped or changed %1.").arg(goneText(gone));
    if (madeNow.count() == gone.count())
        text += madeNow.count() == 1 ? QStringLiteral(" It was made again now, and what is saved from here on meets it again.")
                                     : QStringLiteral(" They were made again now, and what is saved from here on meets them again.");
    if (!stillGone.isEmpty())
        text += QStringLiteral(" The %1 could not be made again; the next sign-in tries again.").arg(rulesThatKeep(stillGone));
    if (!notMadeRows.isEmpty())
        text += QLatin1Char(' ') + notMadeRows.join(QLatin1Char(' ')) +
                QStringLiteral(" Until they are put right, this workstation's own check stands alone, and another program's row may be added "
                               "beside one of these.");
    // what was made of the rest, without naming each again
    if (!madeNow.isEmpty() && madeNow.count() < gone.count())
        text += QStringLiteral(" Everything else was made again now, and what is saved from here on meets it again.");
    if (!writtenRows.isEmpty())
        text += QLatin1Char(' ') + writtenRows.join(QLatin1Char(' ')) +
                (writtenRows.size() == 1 ? QStringLiteral(" The rule refuses every new row that would break it further, but what those rows "
                                                          "hold stands as it was stored.")
                                         : QStringLiteral(" The rules refuse every new row that would break them further, but what those "
                                                          "rows hold stands as it was stored."));
    if (names.isEmpty()) return text + QStringLiteral("\n\nIf this happens again, tell your IT department.");
    return text + QStringLiteral("\n\nAsk your IT department to put those rows right%1, and tell them that this happened.\n\nFor your IT "
                                 "department: %2.")
                      .arg(notMadeRows.isEmpty() ? QString() : QStringLiteral(" (one row for each; the next sign-in then makes the rule it could not make)"),
                           names.join(QStringLiteral("; ")));
}

// What another program dropped or replaced since the last whole look, looked at before this
// workstation builds anything again (a fold put back has its indexes built again, and a rule's index
// the rows then break is dropped: the program's own work, never told as another program's).
struct FoundGone {
    Lost lost;           // what stands to be made again now
    Gone gone;           // what another program did, in words
    bool foldReplaced = false;
    bool nothing() const { return lost.steps.isEmpty() && !lost.keyFold && !foldReplaced; }
};
FoundGone foundGone(Connection& conn, const QHash<QString, int>& applied)
{
    FoundGone out;
    const Lost found = lostGuards(conn, applied, false);
    out.foldReplaced = refreshKeyFold(conn);
    // (the rows that the rules of a fold put back, its indexes rebuilt, now refuse are read later)
    out.lost = out.foldReplaced ? lostGuards(conn, applied, false) : found;
    out.gone = goneOf(found, out.foldReplaced);
    return out;
}

} // namespace

namespace HospitalSchema {

void askGuardsAhead(Connection& conn)
{
    const DigestQuestion question = guardsDigestQuestion(conn.engine());
    conn.sendAhead(question.sql, question.params);
}

QStringList guardsAgain(Connection& conn)
{
    const QByteArray digest = guardsDigest(conn);
    if (wholeDigests().contains(digest) || !versioned(conn)) return {};
    const QHash<QString, int> applied = appliedSteps(conn);
    const FoundGone found = foundGone(conn, applied);
    if (found.nothing()) {
        wholeDigests().insert(digest);
        return {};
    }
    const Gone gone = found.gone;
    qWarning().noquote() << QStringLiteral("While this workstation was signed in, the database lost or had replaced: ") + goneText(gone);
    Lost made;
    try {
        BoundedWait wait(conn);
        TransactionGuard tx(conn);
        wait.setLocal();
        lockForUpgrade(conn);
        made = lostGuards(conn, applied, false);
        makeAgain(conn, made);
        makeOneRowIndexes(conn); // the declared ones, which their look leaves while the fold is gone
        tx.commit();
    } catch (const DbError& e) {
        if (e.code() == QLatin1String("42501")) {
            wholeDigests().insert(digest); // told once, not at every reading again
            return {rulesNotMadeTold(conn, gone, e)};
        }
        if (waitedTooLong(conn, e)) throw heldElsewhere(conn, e, rulesLostNeed(gone));
        throw;
    }
    // what stands now: a rule's index that rows stored meanwhile break is not made, and a rule trigger
    // made again reads the rows written while it was gone (its step recorded them)
    const Lost after = lostGuards(conn, applied, true);
    rememberTold(conn, after.broken);
    wholeDigests().insert(guardsDigest(conn));
    return {madeAgainTold(gone, made, after, found.foldReplaced || made.keyFold)};
}

bool rulesStand(Connection& conn, const QStringList& names)
{
    for (const QString& name : names) {
        const auto t = lastRuleTriggers().constFind(name.toLower());
        if (t == lastRuleTriggers().constEnd()) throw DbError(QStringLiteral("No schema file makes the rule %1.").arg(name));
        if (!ruleRuns(conn, *t)) return false;
    }
    return true;
}

namespace {
// Whether a refusal of the database says the database user may not change its rules (PostgreSQL's
// want of privilege, SQLite's file open read-only).
bool mayNotChange(Connection& c, const DbError& e)
{
    return e.code() == QLatin1String(c.engine() == Engine::SQLite ? "8" /* SQLITE_READONLY */ : "42501");
}

std::atomic<HospitalSchema::RulesTold> g_rulesTold{nullptr};

void tellRules(const QStringList& words)
{
    if (const HospitalSchema::RulesTold tell = g_rulesTold.load(); tell && !words.isEmpty()) tell(words);
}

// Inside a posting's transaction: what the database lost or had replaced since the last full look
// is made again under a savepoint of its own, so that this posting meets it, and the user is told it
// in the words of a Refresh (what was made again, the rows written while it was gone) once the
// posting commits; a user who may not make it is refused in words, and nothing is posted. A posting
// that is then refused takes back what was made with it, so its rollback makes it again in a
// transaction of its own and tells that: the rule stands whatever becomes of the posting. (Made
// from another session instead, it would wait for the rows the posting holds; made before the posting
// went on, it would have to be refused and posted again.)
void standAgain(Connection& conn, const QByteArray& digest)
{
    const QHash<QString, int> applied = appliedSteps(conn);
    Gone gone;
    Lost after;
    QString told;
    try {
        TransactionGuard savepoint(conn);
        const FoundGone found = foundGone(conn, applied);
        if (found.nothing()) {
            savepoint.commit();
            wholeDigests().insert(digest);
            return;
        }
        gone = found.gone;
        qWarning().noquote() << QStringLiteral("A posting found that the database lost or had replaced: ") + goneText(gone);
        lockForUpgrade(conn);
        makeAgain(conn, found.lost);
        makeOneRowIndexes(conn);
        after = lostGuards(conn, applied, true);
        told = madeAgainTold(gone, found.lost, after, found.foldReplaced || found.lost.keyFold);
        savepoint.commit();
    } catch (const DbError& e) {
        if (gone.isEmpty() || !mayNotChange(conn, e)) throw;
        qWarning().noquote() << QStringLiteral("The database refused to make its rules again: ") + e.serverText();
        const TableRights r = tableRights(conn);
        const bool one = gone.count() == 1;
        const QString owner = r.owner.isEmpty() || r.owner == r.user ? QStringLiteral("the owner of the tables") : r.owner;
        throw DbError(QStringLiteral("Nothing was posted: while you were signed in, another program dropped or changed %1, which this "
                                     "posting relies on, and the database user %2 may not make %3 again.\n\nAsk your IT department to "
                                     "start this version of the program once as %4; until then nothing that relies on %3 can be posted "
                                     "here.")
                          .arg(goneText(gone), r.user.isEmpty() ? QStringLiteral("of this workstation") : r.user,
                               one ? QStringLiteral("it") : QStringLiteral("them"), owner),
                      e.code(), e.serverText());
    }
    conn.afterCommit([&conn, whole = guardsDigest(conn), told, broken = after.broken] {
        rememberTold(conn, broken);
        wholeDigests().insert(whole);
        tellRules({told});
    });
    conn.afterRollback([&conn] { tellRules(guardsAgain(conn)); });
}
} // namespace

void setRulesTold(RulesTold told) { g_rulesTold.store(told); }

void ensureRulesStand(Connection& conn)
{
    // once in a transaction: the mark lives as long as the transaction's waiting steps, which its
    // commit runs and its rollback drops
    thread_local QHash<const Connection*, std::weak_ptr<void>> checked;
    if (const auto it = checked.constFind(&conn); it != checked.constEnd() && !it->expired()) return;
    if (!conn.inTransaction()) throw DbError(QStringLiteral("The database's rules are checked for a posting only inside its transaction."));
    const QByteArray digest = guardsDigest(conn);
    if (!wholeDigests().contains(digest) && versioned(conn)) standAgain(conn, digest);
    auto mark = std::make_shared<int>(0);
    conn.afterCommit([mark] {});
    checked.insert(&conn, mark);
}

ColumnType columnType(const QString& houseTable, const QString& column)
{
    static const QHash<QString, ColumnType> all = declaredColumns();
    const auto it = all.constFind((houseTable + QLatin1Char('.') + column).toLower());
    if (it == all.constEnd())
        throw DbError(QStringLiteral("No schema file declares the column %1 of %2.").arg(column, houseTable));
    return *it;
}

int textWidth(const QString& houseTable, const QString& column)
{
    const ColumnType t = columnType(houseTable, column);
    if ((t.type != QLatin1String("VARCHAR") && t.type != QLatin1String("CHAR")) || t.length <= 0)
        throw DbError(QStringLiteral("The column %1 of %2 is no text of a fixed width.").arg(column, houseTable));
    return t.length;
}


QStringList databases()
{
    return {QStringLiteral("password"), QStringLiteral("patient_data"), QStringLiteral("build_file"),
            QStringLiteral("station"), QStringLiteral("clinical_area"), QStringLiteral("inventory"),
            QStringLiteral("billing"), QStringLiteral("schedule"), QStringLiteral("radiology"),
            QStringLiteral("laboratory"), QStringLiteral("medicare"), QStringLiteral("hemodialysis")};
}

namespace {
// The statements of one file as its steps: each rule text naming several tables made a step per
// table (expandedRule), and each "ALTER RULE TRIGGER name REFUSED IF condition;" the rule as the
// file's last step of that name made it, its rows, deletes and key as they stood, refusing by the new
// condition: a rule changed in what it refuses is not written again whole.
QStringList expandedRules(const QStringList& statements)
{
    static const QRegularExpression alter(QStringLiteral(R"(^ALTER\s+RULE\s+TRIGGER\s+(\w+)\s+REFUSED\s+IF\s+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression refused(QStringLiteral(R"(\s+REFUSED\s+IF\s+)"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QHash<QString, QString> made; // each rule's last step, by its name in lower case
    for (const QString& statement : statements) {
        QStringList sqls;
        if (const QRegularExpressionMatch m = alter.match(statement); m.hasMatch()) {
            const QString last = made.value(m.captured(1).toLower());
            if (last.isEmpty()) throw DbError(QStringLiteral("The rule %1 is changed before a step makes it.").arg(m.captured(1)));
            sqls << last.left(last.indexOf(refused)) + QStringLiteral("\nREFUSED IF ") + statement.mid(m.capturedEnd());
        } else {
            sqls = expandedRule(statement);
        }
        for (const QString& sql : std::as_const(sqls)) {
            if (const auto t = ruleTrigger(sql)) made.insert(t->name.toLower(), sql);
            out << sql;
        }
    }
    return out;
}
} // namespace

QStringList stepsOfText(const QString& ddl) { return expandedRules(statementsOf(ddl)); }

QList<Step> steps()
{
    initHospitalResources();
    static const QList<Step> all = [] {
        QList<Step> out;
        for (const QString& db : databases()) {
            QFile f(QStringLiteral(":/schema/%1.sql").arg(db));
            if (!f.open(QIODevice::ReadOnly))
                throw DbError(QStringLiteral("The schema of %1 is missing from the program.").arg(db));
            int number = 0;
            for (const QString& sql : stepsOfText(QString::fromUtf8(f.readAll()))) out.append({db, ++number, sql});
        }
        return out;
    }();
    return all;
}

bool exists(Connection& conn)
{
    // Asks the catalogue, so that a damaged database file is an error rather than "empty".
    return hasTable(conn, QStringLiteral("PATIENT_DATA..TBHOSPITALINFO"));
}

bool versioned(Connection& conn) { return hasTable(conn, QStringLiteral("CATHLAB..tbSchemaSteps")); }

QHash<QString, int> appliedSteps(Connection& conn)
{
    QHash<QString, int> out;
    if (!versioned(conn)) return out;
    Recordset rs = conn.query(QStringLiteral("SELECT DatabaseName, MAX(StepNo) AS LastStep FROM CATHLAB..tbSchemaSteps GROUP BY DatabaseName"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.insert(rs.text(QStringLiteral("DatabaseName")), rs.toInt(QStringLiteral("LastStep")));
    return out;
}

int upgrade(Connection& conn)
{
    const QList<Step> all = steps();
    TransactionGuard tx(conn);
    lockForUpgrade(conn);
    const bool adopting = !versioned(conn) && exists(conn);
    const QHash<QString, int> applied = appliedSteps(conn);
    refuseNewer(applied, all);
    if (pendingSteps(applied, all) == 0) {
        tx.commit();
        return 0;
    }
    makeVersionTables(conn);
    makeKeyFold(conn);
    // PostgreSQL keeps each hospital database in a schema of its own, made before its first step.
    if (conn.engine() == Engine::PostgreSQL)
        for (const QString& db : databases()) conn.execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(db));
    int ran = 0;
    for (const Step& s : all) {
        if (s.number <= applied.value(s.database, 0)) continue;
        if (adopting) adoptStep(conn, s.sql);
        else runStep(conn, s.sql);
        conn.execute(QStringLiteral("INSERT INTO CATHLAB..tbSchemaSteps (DatabaseName, StepNo, Statement, AppliedOn) VALUES (?, ?, ?, GETDATE())"),
                     {s.database, s.number, s.sql});
        ++ran;
    }
    makeOneRowIndexes(conn);
    tx.commit();
    return ran;
}

void create(Connection& conn)
{
    if (exists(conn)) throw DbError(QStringLiteral("%1 holds the hospital's tables already.").arg(conn.settings().describe()));
    upgrade(conn);
}

namespace {
// PostgreSQL: every statement compares keys through the fold's function, the sign-in's own look for
// rules the stored rows break among them, so a hospital made before it (or that lost it) gets it
// first, in a short write of its own that waits no longer than the lock wait. An empty database
// gets it with its tables. Answers whether it made it.
bool makeKeyFoldFirst(Connection& c)
{
    if (c.engine() != Engine::PostgreSQL || hasKeyFold(c) || !exists(c)) return false;
    const QString need = QStringLiteral("must have the function by which this version of the program finds the hospital's keys "
                                        "(cathlab.keytext) made beside its tables");
    try {
        BoundedWait wait(c);
        TransactionGuard tx(c);
        wait.setLocal();
        lockForUpgrade(c);
        makeKeyFold(c); // looks again: another workstation may have made it meanwhile
        tx.commit();
        return true;
    } catch (const DbError& e) {
        if (e.code() == QLatin1String("42501")) throw notAllowedToChange(c, e, need); // insufficient privilege
        if (waitedTooLong(c, e)) throw heldElsewhere(c, e, need);
        throw;
    }
}
} // namespace

QStringList prepare(Connection& conn, bool createDemo)
{
    // A database that is up to date, with what its steps made still there, is only read: a second
    // workstation, or a read-only copy, connects without taking a write lock.
    QString need = kStepsNeeded;
    bool due = true;
    Lost lost;
    bool foldMade = false;
    if (versioned(conn)) {
        const QHash<QString, int> applied = appliedSteps(conn);
        refuseNewer(applied, steps());
        foldMade = makeKeyFoldFirst(conn);
        refreshKeyFold(conn);
        due = pendingSteps(applied, steps()) > 0 || (createDemo && DemoData::sectionsMissing(conn));
        lost = lostGuards(conn, applied, true, foldMade);
        if (!due && lost.steps.isEmpty() && !lost.keyFold) {
            wholeDigests().insert(guardsDigest(conn));
            rememberTold(conn, lost.broken);
            return brokenRulesTold(lost);
        }
        if (!due)
            need = !lost.triggers.isEmpty() ? triggersLostNeed(lost.triggers)
                   : lost.saveMarks         ? kSaveMarksNeeded
                                            : rulesLostNeed(Gone{lost.rules});
    }
    try {
        BoundedWait wait(conn);
        TransactionGuard tx(conn);
        wait.setLocal();
        lockForUpgrade(conn);
        if (!exists(conn)) {
            refuseForeignTables(conn);
            if (!createDemo)
                throw NotTheHospitals(QStringLiteral("%1 holds no hospital tables.").arg(conn.settings().describe()), true);
            upgrade(conn);
            DemoData::fill(conn);
        } else {
            const bool adopting = !versioned(conn);
            upgrade(conn);
            // what the steps had made and is gone (a restore without triggers) is made again by its step
            makeAgain(conn, lostGuards(conn, appliedSteps(conn), true, foldMade));
            if (due) recordEveryRuleRows(conn);
            if (adopting) DemoData::adoptFilledSections(conn);
            // Without createDemo no demo row is written, whatever the database holds.
            if (createDemo) DemoData::fillMissing(conn);
        }
        tx.commit();
    } catch (const DbError& e) {
        if (e.code() == QLatin1String("42501")) { // PostgreSQL: insufficient privilege
            // only rules to make again: the sign-in goes on, told; tables to bring up to date, a
            // revision trigger, or the save marks, cannot wait
            // (without the key function no statement runs; without the marks no save)
            if (!due && lost.triggers.isEmpty() && !lost.keyFold && !lost.saveMarks) return brokenRulesTold(lost) << rulesNotMadeTold(conn, Gone{lost.rules}, e);
            throw notAllowedToChange(conn, e, need);
        }
        if (waitedTooLong(conn, e)) throw heldElsewhere(conn, e, need);
        throw;
    }
    // what the steps could not make: rules the stored rows break
    wholeDigests().insert(guardsDigest(conn));
    const Lost unmade = lostGuards(conn, appliedSteps(conn));
    rememberTold(conn, unmade.broken);
    return brokenRulesTold(unmade);
}

void setLockWait(int milliseconds) { g_lockWait = milliseconds; }

QString waitedWords(Connection& c, int waitedMs, const QString& start, const QString& undone)
{
    const QString waited = waitText(waitedMs);
    if (c.engine() == Engine::SQLite)
        return start + QStringLiteral("but another program or workstation kept the database file busy writing to it for more than %1 "
                                      "seconds (the file does not tell which). %2\n\nTry again once that work is finished; if this goes "
                                      "on, ask your IT department which program keeps the file busy.")
                           .arg(waited, undone);
    // a session whose transaction a failure ended can be asked nothing more: another one asks, for
    // the others but that one
    std::optional<QStringList> held;
    try {
        if (!c.inTransaction()) {
            held = holders(c);
        } else {
            const auto asker = Connection::open(c.settings());
            held = holders(*asker, c.serverProcess());
        }
    } catch (const DbError& e) {
        qWarning().noquote() << QStringLiteral("The sessions holding the tables could not be read: ") + e.description();
    }
    if (!held)
        return start + QStringLiteral("but another session kept the tables in use for more than %1 seconds. %2\n\nTry again once that work "
                                      "is finished.")
                           .arg(waited, undone);
    if (held->isEmpty())
        return start + QStringLiteral("but another session kept the tables in use for more than %1 seconds; it has finished since. "
                                      "%2\n\nPlease try again.")
                           .arg(waited, undone);
    return start + QStringLiteral("but %1 kept the tables in use for more than %2 seconds:\n%3\n%4\n\nTry again once that work is "
                                  "finished, or ask your IT department to end that session.")
                       .arg(held->size() == 1 ? QStringLiteral("another session") : QStringLiteral("other sessions"), waited,
                            held->join(QLatin1Char('\n')), undone);
}

bool refusedByRule(const DbError& e, const QString& rule)
{
    // a unique index's refusal (SQLite: its constraint code), or a rule trigger's (check violation)
    const bool byRule = isUniqueViolation(e) || e.code() == QLatin1String("23514");
    return byRule && e.serverText().contains(rule, Qt::CaseInsensitive);
}

} // namespace HospitalSchema
