#include "platform/db/KeySql.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeyColumns.h"
#include "platform/db/SqlStatement.h"
#include "platform/text/StoredKey.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <vector>

using namespace SqlText;

namespace {

// The fold of one argument of KEYTEXT(...) as the engine writes it (KeySql::expandFold).
QString foldOf(Engine engine, const QString& argument)
{
    return (engine == Engine::PostgreSQL ? QStringLiteral("cathlab.keytext(%1)") : QStringLiteral("keytext(%1)")).arg(argument);
}

bool carriesKey(Side s) { return s == Side::Key || s == Side::KeyExpr; }

class Rewrite
{
public:
    explicit Rewrite(const QString& sql) : m_s(sql) {}

    QString run()
    {
        for (int i = 0; i < m_s.size(); ++i) {
            const Token& t = *m_s.at(i);
            if (t.kind == Kind::Op && (t.upper == QLatin1String("=") || t.upper == QLatin1String("<>") || t.upper == QLatin1String("!=")))
                comparison(i);
            else if (m_s.isWord(i, QLatin1StringView("IN")))
                inList(i);
            else if (m_s.isWord(i, QLatin1StringView("GROUP")) && m_s.isWord(i + 1, QLatin1StringView("BY")))
                grouped(i);
            else if (m_s.isWord(i, QLatin1StringView("DISTINCT")))
                distinct(i);
        }
        return edited();
    }

private:
    // Reads the tokens [first, last] by the rule; a select item keeps its column's name.
    void wrap(const Span& s, const QString& name = {})
    {
        const auto [it, added] = m_wrap.try_emplace({m_s.at(s.first)->start, m_s.at(s.second)->end}, name);
        if (!added && !name.isEmpty()) it->second = name;
    }

    void comparison(int i)
    {
        if (m_s.isAssignment(i)) return;
        const auto left = m_s.leftOf(i), right = m_s.rightOf(i);
        if (!left || !right) return;
        const Side a = m_s.side(*left), b = m_s.side(*right);
        if (!carriesKey(a) && !carriesKey(b)) return;
        if (a == Side::Exact || b == Side::Exact || a == Side::Number || b == Side::Number) return;
        // a folded side against a bound value: the caller binds the key's form
        if ((a == Side::Folded && b == Side::Value) || (b == Side::Folded && a == Side::Value)) return;
        if (a != Side::Folded) wrap(*left);
        if (b != Side::Folded) wrap(*right);
    }

    // key IN (?, 'x', b.key, ...), ? IN (key, key), key NOT IN (...), key IN (SELECT [DISTINCT] key FROM ...)
    void inList(int i)
    {
        const auto left = m_s.leftOf(m_s.isWord(i - 1, QLatin1StringView("NOT")) ? i - 1 : i);
        if (!left) return;
        const Side compared = m_s.side(*left);
        if (compared == Side::Exact || compared == Side::Number) return;
        const Token* open = m_s.at(i + 1);
        if (!open || open->kind != Kind::Open || m_s.match(i + 1) < 0) return;
        const int close = m_s.match(i + 1);
        std::vector<Span> items;
        if (m_s.isWord(i + 2, QLatin1StringView("SELECT"))) {
            // the column of each SELECT of the sub-select (a UNION has several)
            for (int k = i + 2; k < close; ++k) {
                if (!m_s.isWord(k, QLatin1StringView("SELECT")) || m_s.enclosing(k) != i + 1) continue;
                int item = k + 1;
                if (m_s.isWord(item, QLatin1StringView("DISTINCT"))) ++item;
                const int end = m_s.itemEnd(item);
                if (!m_s.isWord(end + 1, QLatin1StringView("FROM"))) return;
                items.push_back({item, end});
            }
        } else {
            for (int j = i + 2; j < close; j += 2) {
                const int end = m_s.itemEnd(j);
                if (end < j) return;
                items.push_back({j, end});
                j = end;
            }
        }
        // NULL in the list stands for no value and is left so
        const auto isNull = [&](const Span& s) { return s.first == s.second && m_s.isWord(s.first, QLatin1StringView("NULL")); };
        bool key = carriesKey(compared);
        for (const Span& s : items) {
            const Side side = m_s.side(s);
            if ((side == Side::Number && !isNull(s)) || side == Side::Exact) return;
            key = key || carriesKey(side);
        }
        if (!key) return;
        if (compared != Side::Folded) wrap(*left);
        for (const Span& s : items)
            if (m_s.side(s) != Side::Folded && !isNull(s)) wrap(s);
    }

    // GROUP BY key: the key read by the rule, and so in its SELECT's list and ordering, where it
    // keeps its column's name.
    void grouped(int i)
    {
        QSet<QString> keys;
        for (int j = i + 2;; j += 2) {
            const int end = m_s.itemEnd(j);
            if (end < j) break;
            if (end == j && m_s.isKey(j)) {
                wrap({j, j});
                keys.insert(m_s.identity(j));
            } else if (m_s.side({j, end}) == Side::KeyExpr) {
                wrap({j, end});
                keys.insert(m_s.text({j, end}).simplified().toUpper());
            }
            j = end;
            if (!m_s.at(j + 1) || m_s.at(j + 1)->kind != Kind::Comma) break;
        }
        if (keys.isEmpty()) return;
        QSet<QString> outputs;
        for (int k = i - 1; k >= 0; --k)
            if (m_s.isWord(k, QLatin1StringView("SELECT")) && m_s.scope(k) == m_s.scope(i) && m_s.enclosing(k) == m_s.enclosing(i)) {
                outputs = selectList(k + (m_s.isWord(k + 1, QLatin1StringView("DISTINCT")) ? 2 : 1), keys, false);
                groupedInside(k, i, keys);
                break;
            }
        orderedBy(i, keys, outputs);
    }

    // A grouped key inside the select list's expressions (not in an aggregate) is read as it is
    // grouped: PostgreSQL takes only the grouped expression there.
    void groupedInside(int select, int group, const QSet<QString>& keys)
    {
        static const QSet<QString> aggregates = {QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                                 QStringLiteral("MIN"),   QStringLiteral("MAX"), QStringLiteral("TOTAL"),
                                                 QStringLiteral("GROUP_CONCAT"), QStringLiteral("STRING_AGG")};
        for (int j = select + 1; j < group; ++j) {
            if (m_s.scope(j) != m_s.scope(group)) continue;
            if (m_s.isWord(j, QLatin1StringView("FROM")) && m_s.enclosing(j) == m_s.enclosing(group)) return;
            const Token& t = *m_s.at(j);
            if (t.kind == Kind::Word && aggregates.contains(t.upper) && m_s.at(j + 1) && m_s.at(j + 1)->kind == Kind::Open) {
                j = qMax(j, m_s.match(j + 1));
                continue;
            }
            if (const int end = m_s.foldAt(j); end >= 0) { j = end; continue; }
            // a name the list gives, not a column
            const Token* before = m_s.at(j - 1);
            const Token* after = m_s.at(j + 1);
            if (m_s.isWord(j - 1, QLatin1StringView("AS"))) continue;
            if (before && (before->kind == Kind::Word || before->kind == Kind::Close) && !m_s.isWord(j - 1, QLatin1StringView("SELECT")) &&
                !m_s.isWord(j - 1, QLatin1StringView("DISTINCT")) && (!after || after->kind == Kind::Comma || m_s.isWord(j + 1, QLatin1StringView("FROM"))))
                continue;
            const std::pair<int, int> chars{t.start, t.end};
            if (m_s.isKey(j) && keys.contains(m_s.identity(j)) && !m_wrap.count(chars)) wrap({j, j});
        }
    }

    // SELECT DISTINCT key ...: the key read by the rule under its name; COUNT(DISTINCT key) too.
    void distinct(int i)
    {
        const Token* before = m_s.at(i - 1);
        if (before && before->kind == Kind::Open) {
            if (m_s.isKey(i + 1) && m_s.at(i + 2) && m_s.at(i + 2)->kind == Kind::Close) wrap({i + 1, i + 1});
            return;
        }
        if (!m_s.isWord(i - 1, QLatin1StringView("SELECT"))) return;
        if (const int open = m_s.enclosing(i - 1); open >= 0 && m_s.isWord(open - 1, QLatin1StringView("IN"))) return; // inList's
        QSet<QString> keys;
        for (int j = i + 1;; j += 2) {
            const int end = m_s.itemEnd(j);
            if (end < j) break;
            if (m_s.isKey(j)) keys.insert(m_s.identity(j));
            j = end;
            if (!m_s.at(j + 1) || m_s.at(j + 1)->kind != Kind::Comma) break;
        }
        orderedBy(i, keys, selectList(i + 1, keys, true));
    }

    // The select list's items that are those keys (or grouped expressions of keys), read by the rule
    // under their column's name (and, in a DISTINCT list, every expression that carries a key);
    // gives the names the list puts out so.
    QSet<QString> selectList(int first, const QSet<QString>& keys, bool distinct)
    {
        QSet<QString> names;
        for (int j = first;; j += 2) {
            const int end = m_s.itemEnd(j);
            if (end < j) break;
            int value = end; // the item without its name
            if (end > j && m_s.at(end)->kind == Kind::Word) value = m_s.isWord(end - 1, QLatin1StringView("AS")) ? end - 2 : end - 1;
            const QString name = value < end ? m_s.text({end, end}) : m_s.isKey(j) ? m_s.columnName(j) : QString();
            if (value == j && m_s.isKey(j) && keys.contains(m_s.identity(j))) {
                wrap({j, j}, value == end ? name : QString());
                names.insert(name.toLower());
            } else if (value >= j && (distinct || keys.contains(m_s.text({j, value}).simplified().toUpper())) &&
                       m_s.side({j, value}) == Side::KeyExpr) {
                wrap({j, value});
                if (!name.isEmpty()) names.insert(name.toLower());
            }
            j = end;
            if (!m_s.at(j + 1) || m_s.at(j + 1)->kind != Kind::Comma) break;
        }
        return names;
    }

    // ORDER BY of those keys as the grouping or DISTINCT reads them; a bare name of the list's
    // output is that output already.
    void orderedBy(int from, const QSet<QString>& keys, const QSet<QString>& outputs)
    {
        for (int k = from + 1; k + 1 < m_s.size(); ++k) {
            if (m_s.scope(k) != m_s.scope(from) || m_s.enclosing(k) != m_s.enclosing(from)) {
                if (m_s.at(k)->kind == Kind::Close && m_s.match(k) == m_s.enclosing(from)) return;
                continue;
            }
            if (!m_s.isWord(k, QLatin1StringView("ORDER")) || !m_s.isWord(k + 1, QLatin1StringView("BY"))) continue;
            for (int j = k + 2;; j += 2) {
                const int end = m_s.itemEnd(j);
                if (end < j) break;
                const bool direction = end == j + 1 && (m_s.isWord(end, QLatin1StringView("ASC")) || m_s.isWord(end, QLatin1StringView("DESC")));
                const bool output = !m_s.at(j)->upper.contains(QLatin1Char('.')) && outputs.contains(m_s.at(j)->upper.toLower());
                if ((end == j || direction) && !output && m_s.isKey(j) && keys.contains(m_s.identity(j))) wrap({j, j});
                j = end;
                if (!m_s.at(j + 1) || m_s.at(j + 1)->kind != Kind::Comma) break;
            }
            return;
        }
    }

    QString edited() const
    {
        if (m_wrap.empty()) return m_s.sql();
        const QString marker = QStringLiteral("\x01");
        const QString folded = KeySql::of(marker);
        const QString before = folded.section(marker, 0, 0), after = folded.section(marker, 1);
        struct Insert { int at; bool opens; int length; QString text; };
        std::vector<Insert> inserts;
        for (const auto& [span, name] : m_wrap) {
            const int length = span.second - span.first;
            inserts.push_back({span.first, true, length, before});
            inserts.push_back({span.second, false, length, name.isEmpty() ? after : after + QStringLiteral(" AS ") + name});
        }
        // at one place: what closes first, then the longer of what opens
        std::sort(inserts.begin(), inserts.end(), [](const Insert& x, const Insert& y) {
            if (x.at != y.at) return x.at < y.at;
            if (x.opens != y.opens) return !x.opens;
            return x.opens ? x.length > y.length : x.length < y.length;
        });
        QString out;
        const QString& sql = m_s.sql();
        out.reserve(sql.size() + int(inserts.size()) * 8);
        int at = 0;
        for (const Insert& ins : inserts) {
            out += QStringView(sql).mid(at, ins.at - at);
            out += ins.text;
            at = ins.at;
        }
        out += QStringView(sql).mid(at);
        return out;
    }

    Statement m_s;
    std::map<std::pair<int, int>, QString> m_wrap; // characters [start, end) -> the name a select item keeps
};

} // namespace

namespace KeySql {

QString of(const QString& column) { return QStringLiteral("KEYTEXT(%1)").arg(column); }

QString is(const QString& column) { return of(column) + QStringLiteral(" = ?"); }

QString exact(const QString& column) { return QStringLiteral("(%1)").arg(column); }

bool isKeyColumn(const QString& name) { return KeyColumns::isDeclared(name); }

QString keyed(const QString& houseSql)
{
    static const QRegularExpression worthReading(QStringLiteral(R"(=|<>|\bIN\b|\bGROUP\b|\bDISTINCT\b)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (!houseSql.contains(worthReading)) return houseSql;
    return Rewrite(houseSql).run();
}

QString expandFold(Engine engine, const QString& sql)
{
    static const QLatin1StringView word("KEYTEXT");
    if (!sql.contains(word, Qt::CaseInsensitive)) return sql;
    QString out;
    out.reserve(sql.size() + 256);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    QChar quote;
    while (i < n) {
        const QChar ch = sql[i];
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar(); // a doubled quote closes and opens again
            out += ch;
            ++i;
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            out += ch;
            ++i;
            continue;
        }
        const bool starts = (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == QLatin1Char('_') || sql[i - 1] == QLatin1Char('.'))) &&
                            QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
        qsizetype open = i + word.size();
        while (starts && open < n && sql[open].isSpace()) ++open;
        if (!starts || open >= n || sql[open] != QLatin1Char('(')) {
            out += ch;
            ++i;
            continue;
        }
        // the argument, to its closing bracket (brackets in quotes do not count)
        int depth = 0;
        QChar inQuote;
        qsizetype close = open;
        for (; close < n; ++close) {
            const QChar c = sql[close];
            if (!inQuote.isNull()) {
                if (c == inQuote) inQuote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                inQuote = c;
            } else if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')') && --depth == 0) {
                break;
            }
        }
        if (close >= n) throw DbError(QStringLiteral("KEYTEXT( without its closing bracket in: %1").arg(sql));
        out += foldOf(engine, expandFold(engine, sql.mid(open + 1, close - open - 1).trimmed()));
        i = close + 1;
    }
    return out;
}

// The shortcut's test of ASCII, a byte a character, holds for every text of a single-byte encoding.
static bool foldsAsciiApart(const QString& serverEncoding) { return serverEncoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0; }

QString foldFunctionSource(const QString& serverEncoding)
{
    QString small, capital;
    for (const auto& [s, c] : KeyFoldLetters()) {
        small += s;
        capital += c;
    }
    // Every name schema-qualified, the blanks a literal: the body is read with the caller's search
    // path, and another role's upper() or = first on it must not fold keys for the indexes.
    const QString capitals = QStringLiteral("pg_catalog.upper(pg_catalog.btrim(stored, E' \\t\\n\\013\\f\\r') COLLATE pg_catalog.\"C\")");
    const QString folded = QStringLiteral("pg_catalog.translate(%1, '%2', '%3')").arg(capitals, small, capital);
    if (!foldsAsciiApart(serverEncoding)) return QStringLiteral(" SELECT %1 ").arg(folded);
    // a key of ASCII alone has none of the letters translate changes, and translate is most of the cost
    return QStringLiteral(" SELECT CASE WHEN pg_catalog.octet_length(stored) OPERATOR(pg_catalog.=) pg_catalog.char_length(stored) "
                          "THEN %1 ELSE %2 END ")
        .arg(capitals, folded);
}

QString foldFunctionDdl(const QString& serverEncoding)
{
    // not STRICT with the CASE: the planner inlines a STRICT function only when it can prove its
    // body strict, which a CASE defeats; NULL still folds to NULL. No SET clause (search_path): a
    // function with one is never inlined, and its body names nothing the caller's path could change.
    return QStringLiteral("CREATE OR REPLACE FUNCTION cathlab.keytext(stored text) RETURNS text LANGUAGE sql IMMUTABLE %1PARALLEL SAFE "
                          "AS $fold$%2$fold$")
        .arg(foldsAsciiApart(serverEncoding) ? QString() : QStringLiteral("STRICT "), foldFunctionSource(serverEncoding));
}

QString foldMark(Engine) { return QStringLiteral("keytext("); }

bool foldMissing(const QString& code, const QString& serverText)
{
    // PostgreSQL's undefined function, or its schema gone with it; SQLite's fold is the connection's own
    return (code == QLatin1String("42883") && serverText.contains(QLatin1String("keytext"), Qt::CaseInsensitive)) ||
           (code == QLatin1String("3F000") && serverText.contains(QLatin1String("cathlab"), Qt::CaseInsensitive));
}

} // namespace KeySql

QString StoredKeyOf(Connection& c, const QString& table, const QString& column, const QString& key, const QString& where,
                    const QVariantList& params)
{
    const QString wanted = KeyText(key);
    if (wanted.isEmpty()) return {};
    const QString also = where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where);
    const auto first = [&](const QString& condition, const QString& value) -> QString {
        const Recordset rs = c.query(QStringLiteral("SELECT %2 FROM %1 WHERE %3%4 LIMIT 1").arg(table, column, condition, also),
                                     QVariantList{value} + params);
        return rs.isEmpty() ? QString() : DbValue::text(rs.valueAt(0, 0));
    };
    // the spelling as typed first, by the column's own index
    const QString exactly = first(KeySql::exact(column) + QStringLiteral(" = ?"), key.trimmed());
    if (!exactly.isNull()) return exactly;
    return first(KeySql::is(column), wanted);
}
