/*
 * Rewrites house SQL into text that one engine accepts, using patterns over the stretches between
 * single-quoted literals rather than a parser. Statements and DDL go through KeySql first, as a
 * whole and while table names still have their house spelling. The result is then cut at its
 * literals, names and server functions are replaced, and DDL also has its column types mapped. The
 * other functions read a statement's text to number its placeholders, to decide how it is planned
 * or prepared, and to restore the spelling of its columns. Only compiled patterns are kept between
 * calls.
 */
#include "platform/db/Dialect.h"

#include "platform/db/KeySql.h"

#include <QRegularExpression>

namespace {

// Applies fn to every stretch of text that is not inside a single-quoted literal.
template <typename Fn>
QString mapOutsideLiterals(const QString& sql, Fn fn)
{
    // fn gets each stretch by itself, so a pattern cannot match across a literal. What fn returns
    // is not scanned again, which lets translateCode insert quoted text of its own.
    QString out;
    out.reserve(sql.size() + 16);
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        int q = sql.indexOf(QLatin1Char('\''), i);
        if (q < 0) q = n;
        out += fn(sql.mid(i, q - i));
        if (q >= n) break;
        // copy the literal, '' being an escaped quote inside it
        int j = q + 1;
        while (j < n) {
            if (sql[j] == QLatin1Char('\'')) {
                if (j + 1 < n && sql[j + 1] == QLatin1Char('\'')) { j += 2; continue; }
                break;
            }
            ++j;
        }
        // Copies the literal with both its quotes. A literal that is never closed leaves j at n:
        // qMin stops the copy at the last character, and i = n + 1 ends the loop.
        out += sql.mid(q, qMin(j, n - 1) - q + 1);
        i = j + 1;
    }
    return out;
}

// A house database becomes a schema on PostgreSQL and a prefix of the table's own name on SQLite:
// STATION..tbHSResult gives station.tbhsresult or station__tbhsresult.
QString mapName(Engine engine, const QString& db, const QString& table)
{
    const QString d = db.toLower();
    const QString t = table.toLower();
    return engine == Engine::PostgreSQL ? d + QLatin1Char('.') + t : d + QStringLiteral("__") + t;
}

QString translateCode(Engine engine, const QString& code)
{
    // Spaces may stand around the separator but not inside it. A column after the table is left
    // outside the match: STATION..tbHSResult.ResidentID becomes station.tbhsresult.ResidentID on
    // PostgreSQL.
    static const QRegularExpression crossDb(
        QStringLiteral(R"(\b([A-Za-z_][A-Za-z0-9_]*)\s*(?:\.\.|\.dbo\.)\s*([A-Za-z_][A-Za-z0-9_]*))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression getDate(QStringLiteral(R"(\bGETDATE\s*\(\s*\))"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hostName(QStringLiteral(R"(\bHOST_NAME\s*\(\s*\))"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString s = code;
    if (s.contains(QLatin1Char('.'))) {
        QString out;
        int last = 0;
        auto it = crossDb.globalMatch(s);
        while (it.hasNext()) {
            auto m = it.next();
            out += s.mid(last, m.capturedStart() - last);
            out += mapName(engine, m.captured(1), m.captured(2));
            last = m.capturedEnd();
        }
        out += s.mid(last);
        s = out;
    }
    if (s.contains(QLatin1Char('('))) {
        if (engine == Engine::PostgreSQL) {
            // Whole seconds without a time zone, as the TIMESTAMP(0) columns hold them. PostgreSQL
            // fixes this value at the start of the transaction, so all statements of one
            // transaction get the same time.
            s.replace(getDate, QStringLiteral("LOCALTIMESTAMP(0)"));
            s.replace(hostName, QStringLiteral("current_setting('application_name')"));
        } else {
            s.replace(getDate, QStringLiteral("datetime('now','localtime')"));
            // SQLite has no built-in host_name(), so the statement runs only on a connection where
            // that function has been registered.
            s.replace(hostName, QStringLiteral("host_name()"));
        }
    }
    return s;
}

QString translateTypes(Engine engine, const QString& code)
{
    struct Rule { QRegularExpression re; QString sqlite; QString pg; };
    static const std::vector<Rule> rules = [] {
        auto rx = [](const char* p) {
            return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption);
        };
        // No replacement contains a word that another rule looks for, so each type is mapped once,
        // whatever the order of the rules. The \b edges leave longer names alone: BITRATE is not
        // touched by the BIT rule.
        return std::vector<Rule>{
            {rx(R"(\bIDENTITY\s+PRIMARY\s+KEY\b)"), QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
             QStringLiteral("SERIAL PRIMARY KEY")},
            {rx(R"(\bDATETIME\b)"), QStringLiteral("TEXT"), QStringLiteral("TIMESTAMP(0)")},
            {rx(R"(\bMONEY\b)"), QStringLiteral("NUMERIC"), QStringLiteral("NUMERIC(18,4)")},
            {rx(R"(\bBIT\b)"), QStringLiteral("INTEGER"), QStringLiteral("SMALLINT")},
            {rx(R"(\bFLOAT\b)"), QStringLiteral("REAL"), QStringLiteral("DOUBLE PRECISION")},
            {rx(R"(\bVARBINARY\s*\(\s*MAX\s*\))"), QStringLiteral("BLOB"), QStringLiteral("BYTEA")},
        };
    }();
    QString s = code;
    for (const auto& r : rules)
        s.replace(r.re, engine == Engine::PostgreSQL ? r.pg : r.sqlite);
    return s;
}

} // namespace

namespace Dialect {

QString translate(Engine engine, const QString& houseSql)
{
    return mapOutsideLiterals(KeySql::expandFold(engine, KeySql::keyed(houseSql)),
                              [engine](const QString& code) { return translateCode(engine, code); });
}

QString translateDdl(Engine engine, const QString& houseDdl)
{
    // a view compares keys as a statement does; tables, indexes and triggers are taken as written
    const bool view = houseDdl.contains(QLatin1String("CREATE VIEW"), Qt::CaseInsensitive);
    return mapOutsideLiterals(KeySql::expandFold(engine, view ? KeySql::keyed(houseDdl) : houseDdl), [engine](const QString& code) {
        return translateTypes(engine, translateCode(engine, code));
    });
}

QString tableName(Engine engine, const QString& houseName)
{
    return translate(engine, houseName).trimmed();
}

QString normalizeObjectName(const QString& houseName)
{
    // The PostgreSQL form serves as the common spelling whatever engine is in use. The last
    // toLower is for names already written with one dot, such as station.sp_X, which the name
    // pattern does not match.
    return translate(Engine::PostgreSQL, houseName.trimmed()).toLower();
}

QString numberedParameters(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    // Numbers follow the order of the placeholders, so values are bound in that order: "a = ? AND
    // b = 'x?' AND c = ?" gives $1 and $2, and the quoted mark stays.
    int n = 0;
    QChar quote;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar(); // a doubled quote closes and opens again
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
            quote = ch;
        } else if (ch == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += ch;
    }
    return out;
}

bool planWithValues(const QString& sql)
{
    // Looks for the house placeholder, so it must see the text before numberedParameters turns "?"
    // into "$1".
    static const QRegularExpression likeBound(QStringLiteral(R"(\bLIKE\s+\?)"), QRegularExpression::CaseInsensitiveOption);
    return sql.contains(likeBound);
}

bool keptWithoutValues(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    const auto startsWithWord = [&](QLatin1StringView word) {
        return text.startsWith(word, Qt::CaseInsensitive) && (text.size() == word.size() || !text[word.size()].isLetterOrNumber());
    };
    // A semicolon anywhere gives false, even at the end or inside a literal; the statement then
    // just runs unprepared.
    return (startsWithWord(QLatin1StringView("SELECT")) || startsWithWord(QLatin1StringView("WITH"))) && !text.contains(QLatin1Char(';'));
}

} // namespace Dialect

QStringList Dialect::writtenNames(const QString& sql, const QStringList& folded)
{
    // the statement with its quoted texts blanked, so that neither a literal nor a quoted name is taken for a column
    QString bare = sql;
    QChar quote;
    for (QChar& ch : bare) {
        if (quote.isNull()) {
            if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) quote = ch;
        } else if (ch == quote) {
            quote = QChar();
        } else {
            ch = QLatin1Char(' ');
        }
    }
    QStringList names = folded;
    for (QString& name : names) {
        if (name.isEmpty() || name != name.toLower()) continue; // a quoted name keeps its case
        const QString word = QRegularExpression::escape(name);
        const QString edge = QStringLiteral("(?![\\w$])");
        // The alias is tried first because the column may stand earlier in another case: "SELECT
        // p.status AS Status" must give Status. The edge keeps idnum from matching within IDNumII.
        QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\bAS\\s+(") + word + QStringLiteral(")") + edge,
                                                       QRegularExpression::CaseInsensitiveOption)
                                        .match(bare);
        if (!m.hasMatch())
            m = QRegularExpression(QStringLiteral("(?<![\\w$])(") + word + QStringLiteral(")") + edge, QRegularExpression::CaseInsensitiveOption)
                    .match(bare);
        // A name found nowhere stays folded, so the result has the same length and order as the
        // input.
        if (m.hasMatch()) name = m.captured(1);
    }
    return names;
}
