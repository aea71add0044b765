#include "platform/db/KeySql.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/text/StoredKey.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <vector>

namespace {

// The key columns: those named so are keys in every table but the exceptions below.
const QSet<QString>& keyNames()
{
    static const QSet<QString> names = {
        QStringLiteral("idnum"),        QStringLiteral("hospnum"),      QStringLiteral("opdidnum"),
        QStringLiteral("admidnum"),     QStringLiteral("itemid"),       QStringLiteral("itemcode"),
        QStringLiteral("nurseitemcode"), QStringLiteral("revenueid"),   QStringLiteral("otherrevenueid"),
        QStringLiteral("stockcardrevenueid"), QStringLiteral("refnum"), QStringLiteral("ornumber"),
        QStringLiteral("chargeslip"),   QStringLiteral("accountnum"),   QStringLiteral("packageid"),
        QStringLiteral("packagecode"),  QStringLiteral("examid"),       QStringLiteral("examcode"),
        QStringLiteral("labexamid"),    QStringLiteral("radcode"),      QStringLiteral("locationid"),
        QStringLiteral("doctorid"),     QStringLiteral("specimenid"),   QStringLiteral("rvscode"),
        QStringLiteral("departmentid"), QStringLiteral("deptcode"),     QStringLiteral("sectionid"),
        QStringLiteral("labsectionid"), QStringLiteral("requestnum"),   QStringLiteral("assessnum"),
        QStringLiteral("referencenum"), QStringLiteral("accountnumii"),
    };
    return names;
}

// Tables where a column of a key's name is a number (the counters): a statement that names one
// compares that column as it is.
const QHash<QString, QString>& numberColumns()
{
    static const QHash<QString, QString> tables = {
        {QStringLiteral("hospnum"), QStringLiteral("tbadmlastnumber")},
        {QStringLiteral("chargeslip"), QStringLiteral("tbclchargeslip")},
    };
    return tables;
}

// The fold of one argument of KEYTEXT(...) as the engine writes it (KeySql::expandFold).
QString foldOf(Engine engine, const QString& argument)
{
    return (engine == Engine::PostgreSQL ? QStringLiteral("cathlab.keytext(%1)") : QStringLiteral("keytext(%1)")).arg(argument);
}

enum class Kind { Word, Param, Text, Number, Open, Close, Comma, Op, Other };

struct Token {
    Kind kind;
    int start, end; // [start, end) in the statement
    QString upper;  // a word in capitals; an operator as written
};

std::vector<Token> tokens(const QString& sql)
{
    std::vector<Token> out;
    const int n = sql.size();
    int i = 0;
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) { ++i; continue; }
        const int start = i;
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) { // a comment to the line's end
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) { i += 2; continue; }
                    break;
                }
                ++i;
            }
            i = qMin(i + 1, n);
            out.push_back({c == QLatin1Char('\'') ? Kind::Text : Kind::Word, start, i, {}});
            continue;
        }
        if (c.isDigit()) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.'))) ++i;
            out.push_back({Kind::Number, start, i, {}});
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            // a name and its qualifiers: a.IDNum, BILLING..tbBill.IDNum, Station.dbo.tbX
            while (i < n) {
                while (i < n && wordChar(sql[i])) ++i;
                int j = i;
                while (j < n && sql[j] == QLatin1Char('.')) ++j;
                if (j > i && j < n && (sql[j].isLetter() || sql[j] == QLatin1Char('_'))) i = j;
                else break;
            }
            out.push_back({Kind::Word, start, i, sql.mid(start, i - start).toUpper()});
            continue;
        }
        ++i;
        Kind kind = Kind::Other;
        QString op(c);
        if (c == QLatin1Char('?')) kind = Kind::Param;
        else if (c == QLatin1Char('(')) kind = Kind::Open;
        else if (c == QLatin1Char(')')) kind = Kind::Close;
        else if (c == QLatin1Char(',')) kind = Kind::Comma;
        else {
            kind = Kind::Op;
            static const QString twoChars = QStringLiteral("<>!=|:");
            while (i < n && twoChars.contains(sql[i]) && twoChars.contains(c)) op += sql[i++];
        }
        out.push_back({kind, start, i, op});
    }
    return out;
}

// Words that may stand right before the first side of a comparison, or right after its second.
bool opensComparison(const Token& t)
{
    static const QSet<QString> words = {QStringLiteral("WHERE"), QStringLiteral("AND"), QStringLiteral("OR"),
                                        QStringLiteral("ON"),    QStringLiteral("WHEN"), QStringLiteral("NOT"),
                                        QStringLiteral("HAVING"), QStringLiteral("THEN"), QStringLiteral("ELSE"),
                                        QStringLiteral("SELECT"), QStringLiteral("CASE"), QStringLiteral("DISTINCT")};
    return t.kind == Kind::Open || t.kind == Kind::Comma || (t.kind == Kind::Word && words.contains(t.upper));
}
bool closesComparison(const Token& t)
{
    static const QSet<QString> words = {
        QStringLiteral("AND"),   QStringLiteral("OR"),     QStringLiteral("THEN"),   QStringLiteral("WHEN"),
        QStringLiteral("ELSE"),  QStringLiteral("END"),    QStringLiteral("ORDER"),  QStringLiteral("GROUP"),
        QStringLiteral("LIMIT"), QStringLiteral("UNION"),  QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
        QStringLiteral("FROM"),  QStringLiteral("WHERE"),  QStringLiteral("AS"),     QStringLiteral("HAVING"),
        QStringLiteral("ON"),    QStringLiteral("JOIN"),   QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),
        QStringLiteral("INNER"), QStringLiteral("CROSS"),  QStringLiteral("FULL"),   QStringLiteral("RETURNING"),
        QStringLiteral("OFFSET"), QStringLiteral("FOR"),   QStringLiteral("WINDOW")};
    return t.kind == Kind::Close || t.kind == Kind::Comma || (t.kind == Kind::Other && t.upper == QLatin1String(";")) ||
           (t.kind == Kind::Word && words.contains(t.upper));
}

class Rewrite
{
public:
    explicit Rewrite(const QString& sql) : m_sql(sql), m_t(tokens(sql))
    {
        const QString lower = sql.toLower();
        for (auto it = numberColumns().cbegin(); it != numberColumns().cend(); ++it)
            if (lower.contains(it.value())) m_numbers.insert(it.key());
    }

    QString run()
    {
        markAssignments();
        const int n = int(m_t.size());
        for (int i = 0; i < n; ++i) {
            const Token& t = m_t[size_t(i)];
            if (t.kind == Kind::Op && (t.upper == QLatin1String("=") || t.upper == QLatin1String("<>") || t.upper == QLatin1String("!=")))
                comparison(i);
            else if (t.kind == Kind::Word && t.upper == QLatin1String("IN"))
                inList(i);
        }
        if (m_wrap.isEmpty()) return m_sql;
        QString out;
        out.reserve(m_sql.size() + m_wrap.size() * 16);
        int at = 0;
        std::vector<std::pair<int, int>> spans(m_wrap.cbegin(), m_wrap.cend());
        std::sort(spans.begin(), spans.end());
        for (const auto& [start, end] : spans) {
            out += QStringView(m_sql).mid(at, start - at);
            out += QLatin1String("KEYTEXT(");
            out += QStringView(m_sql).mid(start, end - start);
            out += QLatin1Char(')');
            at = end;
        }
        out += QStringView(m_sql).mid(at);
        return out;
    }

private:
    const Token* at(int i) const { return i >= 0 && i < int(m_t.size()) ? &m_t[size_t(i)] : nullptr; }

    bool isKey(int i) const
    {
        const Token* t = at(i);
        if (!t || t->kind != Kind::Word) return false;
        const Token* next = at(i + 1);
        if (next && next->kind == Kind::Open) return false; // a function
        const QString name = t->upper.section(QLatin1Char('.'), -1).toLower();
        return keyNames().contains(name) && !m_numbers.contains(name);
    }
    // A side the rule can read: a bound value, a quoted text or another key column.
    bool isValue(int i) const
    {
        const Token* t = at(i);
        return t && (t->kind == Kind::Param || t->kind == Kind::Text || isKey(i));
    }
    void wrap(int i) { m_wrap.insert({m_t[size_t(i)].start, m_t[size_t(i)].end}); }

    // The columns on the left of "=" between SET and the end of the assignments, at SET's depth.
    void markAssignments()
    {
        int depth = 0, setDepth = -1;
        for (int i = 0; i < int(m_t.size()); ++i) {
            const Token& t = m_t[size_t(i)];
            if (t.kind == Kind::Open) ++depth;
            else if (t.kind == Kind::Close) {
                if (depth == setDepth) setDepth = -1;
                --depth;
            } else if (t.kind == Kind::Word && t.upper == QLatin1String("SET")) setDepth = depth;
            else if (t.kind == Kind::Word && depth == setDepth &&
                     (t.upper == QLatin1String("WHERE") || t.upper == QLatin1String("FROM") || t.upper == QLatin1String("RETURNING")))
                setDepth = -1;
            else if (t.kind == Kind::Op && t.upper == QLatin1String("=") && depth == setDepth) {
                const Token* before = at(i - 2);
                if (before && (before->kind == Kind::Comma || (before->kind == Kind::Word && before->upper == QLatin1String("SET"))))
                    m_assignments.insert(i);
            }
        }
    }

    void comparison(int i)
    {
        if (m_assignments.contains(i)) return;
        const Token* before = at(i - 2);
        const Token* after = at(i + 2);
        if (before && !opensComparison(*before)) return;
        if (after && !closesComparison(*after)) return;
        if (!(isKey(i - 1) || isKey(i + 1)) || !isValue(i - 1) || !isValue(i + 1)) return;
        wrap(i - 1);
        wrap(i + 1);
    }

    // key IN (?, 'x', ...), key NOT IN (...), key IN (SELECT [DISTINCT] key FROM ...)
    void inList(int i)
    {
        int column = i - 1;
        const Token* c = at(column);
        if (c && c->kind == Kind::Word && c->upper == QLatin1String("NOT")) --column;
        if (!isKey(column) || (at(column - 1) && !opensComparison(*at(column - 1)))) return;
        const Token* open = at(i + 1);
        if (!open || open->kind != Kind::Open) return;
        const Token* first = at(i + 2);
        if (first && first->kind == Kind::Word && first->upper == QLatin1String("SELECT")) {
            int item = i + 3;
            if (at(item) && at(item)->upper == QLatin1String("DISTINCT")) ++item;
            const Token* from = at(item + 1);
            if (!isKey(item) || !from || from->upper != QLatin1String("FROM")) return;
            wrap(column);
            wrap(item);
            return;
        }
        std::vector<int> items;
        int j = i + 2;
        for (;; j += 2) {
            const Token* v = at(j);
            const Token* sep = at(j + 1);
            if (!v || !(v->kind == Kind::Param || v->kind == Kind::Text) || !sep) return;
            items.push_back(j);
            if (sep->kind == Kind::Close) break;
            if (sep->kind != Kind::Comma) return;
        }
        wrap(column);
        for (int k : items) wrap(k);
    }

    const QString& m_sql;
    std::vector<Token> m_t;
    QSet<QString> m_numbers;
    QSet<int> m_assignments;
    QSet<std::pair<int, int>> m_wrap;
};

} // namespace

namespace KeySql {

QString of(const QString& column) { return QStringLiteral("KEYTEXT(%1)").arg(column); }

QString is(const QString& column) { return of(column) + QStringLiteral(" = ?"); }

QString exact(const QString& column) { return QStringLiteral("(%1)").arg(column); }

bool isKeyColumn(const QString& name) { return keyNames().contains(name.toLower()); }

QString keyed(const QString& houseSql)
{
    if (!houseSql.contains(QLatin1Char('=')) && !houseSql.contains(QLatin1String(" IN"), Qt::CaseInsensitive)) return houseSql;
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

QString foldFunctionDdl()
{
    QString small, capital;
    for (const auto& [s, c] : KeyFoldLetters()) {
        small += s;
        capital += c;
    }
    return QStringLiteral("CREATE OR REPLACE FUNCTION cathlab.keytext(stored text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
                          "AS $fold$ SELECT translate(upper(btrim(stored, %1) COLLATE \"C\"), '%2', '%3') $fold$")
        .arg(QStringLiteral("' ' || chr(9) || chr(10) || chr(11) || chr(12) || chr(13)"), small, capital);
}

QString foldMark(Engine) { return QStringLiteral("keytext("); }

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
