/*
 * Checks a statement for stored keys used outside the key rule and returns the findings as short
 * phrases; it neither changes nor runs the SQL. Each key column outside a written column list is
 * tested on its own, first as a single token and then as the wider expression that carries its
 * text, until some use of that expression decides the matter. The tests mirror the places
 * KeySql::keyed rewrites: comparisons, IN, GROUP BY and DISTINCT. The work rests on the token
 * positions of one parsed Statement, and the helpers keep no state between calls.
 */
#include "platform/db/KeySql.h"
#include "platform/db/SqlStatement.h"

#include <QSet>

using namespace SqlText;

namespace {

bool isComparison(const Statement& s, int i)
{
    // The = of a SET writes a value and compares nothing, so it does not count.
    return (s.isOp(i, QLatin1StringView("=")) || s.isOp(i, QLatin1StringView("<>")) || s.isOp(i, QLatin1StringView("!="))) &&
           !s.isAssignment(i);
}

// Words that may stand before a bracket that only holds a column (compared as stored).
bool opensBracket(const Statement& s, int i)
{
    static const QSet<QString> words = {QStringLiteral("WHERE"), QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("ON"),
                                        QStringLiteral("WHEN"),  QStringLiteral("NOT"), QStringLiteral("HAVING")};
    // No word before the bracket, as at the start of the text or after a comma or operator, also
    // means a plain bracket. Any other word, such as a function's name or IN, gives the bracket a
    // meaning of its own.
    const Token* t = s.at(i);
    return !t || t->kind != Kind::Word || words.contains(t->upper);
}

// The clause a list item at i stands in: the word (GROUP, SELECT, ORDER, ...) that began its list.
int listStart(const Statement& s, int i)
{
    for (int k = i - 1; k >= 0; --k) {
        // Only tokens directly in the same bracket count, so a FROM or WHERE of a nested
        // sub-select is not taken for this list's clause.
        if (s.enclosing(k) != s.enclosing(i)) continue;
        const Token* t = s.at(k);
        if (t->kind == Kind::Comma || (t->kind == Kind::Close) || s.isWord(k, QLatin1StringView("DISTINCT")) ||
            s.isWord(k, QLatin1StringView("BY")) || s.isWord(k, QLatin1StringView("AS")))
            continue;
        if (t->kind == Kind::Word) {
            static const QSet<QString> clauses = {QStringLiteral("SELECT"), QStringLiteral("GROUP"), QStringLiteral("ORDER"),
                                                  QStringLiteral("FROM"),   QStringLiteral("WHERE"), QStringLiteral("HAVING"),
                                                  QStringLiteral("SET"),    QStringLiteral("ON"),    QStringLiteral("VALUES")};
            if (clauses.contains(t->upper)) return k;
        }
    }
    return -1;
}

// The whole concatenation ("a || b.IDNum || f(c)") the tokens e stand in.
Span concatenation(const Statement& s, Span e)
{
    auto [l, r] = e;
    // For "a || b.IDNum || f(c)", tokens 0 to 7, the span {2,2} grows left to 0 and right past f
    // to its closing bracket, giving {0,7}.
    while (s.isOp(l - 1, QLatin1StringView("||")) && l >= 2) {
        l -= 2;
        if (s.at(l)->kind == Kind::Close && s.match(l) >= 0) {
            l = s.match(l);
            if (s.at(l - 1) && s.at(l - 1)->kind == Kind::Word) --l; // a function's call
        }
    }
    while (s.isOp(r + 1, QLatin1StringView("||")) && r + 2 < s.size()) {
        r += 2;
        if (s.at(r)->kind == Kind::Word && s.at(r + 1) && s.at(r + 1)->kind == Kind::Open && s.match(r + 1) >= 0) r = s.match(r + 1);
        else if (s.at(r)->kind == Kind::Open && s.match(r) >= 0) r = s.match(r);
    }
    return {l, r};
}

// How the key column at i is used outside the rule; empty when it is read by the rule, written
// exact, or only shown, set or searched.
QString misuse(const Statement& s, int i)
{
    // The span e starts as the column and only grows outward. In "(a.IDNum || 'x') = ?" it becomes
    // the concatenation, then the bracket around it, and only then meets the = and is "compared".
    Span e{i, i};
    for (;;) {
        const auto [a, b] = e;
        // Asked again for each wider span, because the fold may stand around a whole expression
        // and not the column itself.
        if (s.isFolded(e)) return {};
        const Token* before = s.at(a - 1);
        const Token* after = s.at(b + 1);
        // The form KeySql::exact writes: one column alone in a plain bracket. It must be seen
        // before the comparison tests, or "WHERE (a.IDNum) = ?" would be reported.
        if (a == b && before && after && before->kind == Kind::Open && s.match(a - 1) == b + 1 && opensBracket(s, a - 2)) return {};
        if (isComparison(s, a - 1) || isComparison(s, b + 1)) return QStringLiteral("compared");
        if (s.isWord(b + 1, QLatin1StringView("IN")) || (s.isWord(b + 1, QLatin1StringView("NOT")) && s.isWord(b + 2, QLatin1StringView("IN"))))
            return QStringLiteral("compared IN");
        const int open = s.enclosing(a);
        const bool wholeItem = before && (before->kind == Kind::Open || before->kind == Kind::Comma ||
                                                   s.isWord(a - 1, QLatin1StringView("BY")) || s.isWord(a - 1, QLatin1StringView("DISTINCT")) ||
                                                   s.isWord(a - 1, QLatin1StringView("SELECT")));
        if (open >= 0 && s.isWord(open - 1, QLatin1StringView("IN")) && wholeItem && s.itemEnd(a) == b) {
            if (!s.isWord(open + 1, QLatin1StringView("SELECT"))) return QStringLiteral("in an IN list");
            // the first column of the sub-select's SELECT (or of a SELECT of its UNION)
            int first = a - 1;
            if (s.isWord(first, QLatin1StringView("DISTINCT"))) --first;
            first = s.isWord(first, QLatin1StringView("SELECT")) && s.enclosing(first) == open ? a : -1;
            // The left operand ends before NOT in a NOT IN. If that operand is written exact, the
            // sub-select's key may stay as stored too.
            const int in = s.isWord(open - 2, QLatin1StringView("NOT")) ? open - 2 : open - 1;
            const auto compared = s.leftOf(in);
            if (first == a && !(compared && s.side(*compared) == Side::Exact)) return QStringLiteral("selected for IN");
        }
        if (wholeItem) {
            const int start = listStart(s, a);
            const int itemEnd = s.itemEnd(a);
            // The item may be followed by a name, with or without AS, and still be the key alone.
            const bool alone = itemEnd == b || (itemEnd == b + 1 && s.at(itemEnd)->kind == Kind::Word) ||
                               (itemEnd == b + 2 && s.isWord(b + 1, QLatin1StringView("AS")));
            if (alone && s.isWord(start, QLatin1StringView("GROUP"))) return QStringLiteral("grouped");
            if (alone && s.isWord(start, QLatin1StringView("SELECT")) && s.isWord(start + 1, QLatin1StringView("DISTINCT")))
                return QStringLiteral("made distinct");
            if (s.isWord(a - 1, QLatin1StringView("DISTINCT")) && before && s.at(a - 2) && s.at(a - 2)->kind == Kind::Open)
                return QStringLiteral("counted distinct");
        }
        // outward through what carries the key's text: a concatenation, a bracket, COALESCE and the like
        if (s.isOp(a - 1, QLatin1StringView("||")) || s.isOp(b + 1, QLatin1StringView("||"))) {
            e = concatenation(s, e);
            continue;
        }
        if (open < 0 || s.match(open) < 0 || !before || !after) return {};
        const bool oneArgument = (before->kind == Kind::Open || before->kind == Kind::Comma) &&
                                 (after->kind == Kind::Close || after->kind == Kind::Comma);
        if (!oneArgument) return {};
        // A function that keeps the text hands the key on, so the whole call, name included, is
        // judged next.
        if (s.keepsText(open - 1)) {
            e = {open - 1, s.match(open)};
            continue;
        }
        if (before->kind == Kind::Open && after->kind == Kind::Close && s.match(open) == b + 1 && !s.isWord(open + 1, QLatin1StringView("SELECT")) &&
            (!s.at(open - 1) || s.at(open - 1)->kind != Kind::Word || opensBracket(s, open - 1))) {
            e = {open, b + 1};
            continue;
        }
        // Anything else that takes the key as an argument ends the search, and the use is not
        // reported.
        return {};
    }
}

// The paren groups that name columns to write: INSERT INTO t (...), ON CONFLICT (...).
std::vector<Span> columnLists(const Statement& s)
{
    std::vector<Span> out;
    for (int i = 0; i + 2 < s.size(); ++i) {
        int open = -1;
        if (s.isWord(i, QLatin1StringView("INTO")) && s.at(i + 2)->kind == Kind::Open) open = i + 2;
        else if (s.isWord(i, QLatin1StringView("CONFLICT")) && s.at(i + 1)->kind == Kind::Open) open = i + 1;
        // The span holds the brackets themselves, so a column is inside only strictly between its
        // ends.
        if (open >= 0 && s.match(open) > open) out.push_back({open, s.match(open)});
    }
    return out;
}

} // namespace

QStringList KeySql::outsideTheRule(const QString& keyedSql)
{
    QStringList out;
    const Statement s(keyedSql);
    const std::vector<Span> written = columnLists(s);
    for (int i = 0; i < s.size(); ++i) {
        if (!s.isKey(i)) continue;
        // Columns named here are targets, not values read, and a fold around them would not be a
        // column name.
        if (std::any_of(written.cbegin(), written.cend(), [i](const Span& w) { return i > w.first && i < w.second; })) continue;
        const QString how = misuse(s, i);
        if (!how.isEmpty()) out << s.text({i, i}) + QLatin1Char(' ') + how;
    }
    return out;
}
