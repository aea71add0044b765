/*
 * Splits SQL text into tokens and answers questions about it from them, without a full grammar.
 * Two paths start at tokens(): writes() scans the list once for the tables a statement changes or
 * adds to, and Statement keeps the list to judge the operands of comparisons. Statement's
 * constructor first pairs the parentheses and records which tables each SELECT reads; tableOf()
 * and isKey() then resolve a column through those scopes. leftOf() and rightOf() cut out an
 * operand as a span of token indexes, and side() classes it as a key, a folded key, a value and so
 * on. Positions passed between the methods are token indexes; only a token's start and end are
 * offsets into the SQL.
 */
#include "platform/db/SqlStatement.h"

#include "platform/db/KeyColumns.h"
#include "platform/db/KeySql.h"

#include <QSet>

#include <algorithm>

namespace SqlText {

// Spaces and line comments yield no token. The upper-cased spelling is filled for bare words,
// operators and punctuation, and left empty for quoted names, text and numbers, so a test on a
// keyword's spelling can't match something inside quotes.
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
        // Tested before operators, so that "--" is not read as two minus signs. The line break
        // itself is left for the blank test above.
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) { // a comment to the line's end
            while (i < n && sql[i] != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote is a quote character inside the literal, not its end:
                    // 'O''Neil' stays one token.
                    if (i + 1 < n && sql[i + 1] == c) { i += 2; continue; }
                    break;
                }
                ++i;
            }
            // Steps past the closing quote. A literal that never closes ends at the text's end,
            // and qMin keeps the offset within it.
            i = qMin(i + 1, n);
            // A double-quoted name is a Word without an upper spelling, so it is never taken for a
            // keyword, and code that needs a name must test for the empty spelling.
            out.push_back({c == QLatin1Char('\'') ? Kind::Text : Kind::Word, start, i, {}});
            continue;
        }
        // Letters and dots are swallowed too, so 1.5 and 1e5 are one token each. A leading minus
        // is not part of the number but an operator of its own.
        if (c.isDigit()) {
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('.'))) ++i;
            out.push_back({Kind::Number, start, i, {}});
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            // a name and its qualifiers: a.IDNum, BILLING..tbBill.IDNum, Station.dbo.tbX
            while (i < n) {
                while (i < n && wordChar(sql[i])) ++i;
                // Dots are crossed only when a letter or an underscore follows them.
                // "BILLING..tbBill.IDNum" is thus one word, while "a.*" gives the word A and then
                // the operators "." and "*".
                int j = i;
                while (j < n && sql[j] == QLatin1Char('.')) ++j;
                if (j > i && j < n && (sql[j].isLetter() || sql[j] == QLatin1Char('_'))) i = j;
                else break;
            }
            // The whole qualified name goes in as one upper-cased string; readers split it at the
            // last dot to get the column.
            out.push_back({Kind::Word, start, i, sql.mid(start, i - start).toUpper()});
            continue;
        }
        ++i;
        Kind kind = Kind::Op;
        QString op(c);
        if (c == QLatin1Char('?')) kind = Kind::Param;
        else if (c == QLatin1Char('(')) kind = Kind::Open;
        else if (c == QLatin1Char(')')) kind = Kind::Close;
        else if (c == QLatin1Char(',')) kind = Kind::Comma;
        else {
            // Characters of this set join while they follow one another, so "<=", "<>", "||" and
            // "::" are single operators. An operator such as "+" stands alone, because the first
            // character must be in the set as well.
            static const QString twoChars = QStringLiteral("<>!=|:");
            while (i < n && twoChars.contains(sql[i]) && twoChars.contains(c)) op += sql[i++];
        }
        out.push_back({kind, start, i, op});
    }
    return out;
}

namespace {

// The table a write names at token t, as the declarations look tables up.
QString writtenTable(const Token* t)
{
    // An empty result means no table can be named here: the tokens ran out, or the target is no
    // word or a quoted name.
    if (!t || t->kind != Kind::Word || t->upper.isEmpty()) return {};
    const QString name = t->upper.toLower();
    // The double-dot and dbo spellings go first, since the single-dot rule below would split
    // "station..tbx" at its first dot and leave an extra dot in the name.
    if (name.contains(QLatin1String("..")) || name.contains(QLatin1String(".dbo."))) return KeyColumns::tableKey(name);
    // the engines' own names: PostgreSQL's schema, SQLite's prefix
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot > 0) return name.left(dot) + QLatin1String("..") + name.mid(dot + 1);
    // "station__tbx" becomes "station..tbx", so both engines' spellings give the same table. A
    // separator at the very start is no prefix, hence > 0.
    if (const qsizetype sep = name.indexOf(QLatin1String("__")); sep > 0) return name.left(sep) + QLatin1String("..") + name.mid(sep + 2);
    return name;
}

// Whether the UPDATE whose target ends before `from` sets each column it names to itself
// ("SET k = k", as holdRows writes it): it takes the rows' write lock and changes nothing.
bool onlyHolds(const std::vector<Token>& t, size_t from)
{
    // Words that close the list of assignments; reaching one with nothing but self-assignments
    // before it proves the hold.
    static const QSet<QString> ends = {QStringLiteral("WHERE"), QStringLiteral("FROM"), QStringLiteral("RETURNING")};
    size_t i = from;
    int depth = 0;
    // Words between the target and SET, such as an alias, are passed over. A parenthesis that
    // closes below the starting depth means the UPDATE ended, as inside a WITH, before a SET was
    // found.
    for (; i < t.size(); ++i) { // to the SET of this statement
        if (t[i].kind == Kind::Open) ++depth;
        else if (t[i].kind == Kind::Close && --depth < 0) return false;
        else if (depth == 0 && t[i].kind == Kind::Word && t[i].upper == QLatin1String("SET")) break;
    }
    bool any = false;
    // The first step moves past SET. If no SET was found, i is already beyond the list, the loop
    // doesn't run and the answer is false.
    for (++i; i < t.size();) {
        // one assignment: a column, "=", and a value that is that column alone, written as it is
        // (m.k would be another row's)
        if (i + 2 >= t.size() || t[i].kind != Kind::Word || t[i + 1].kind != Kind::Op || t[i + 1].upper != QLatin1String("=") ||
            t[i + 2].kind != Kind::Word || t[i].upper.isEmpty() || t[i].upper != t[i + 2].upper)
            return false;
        any = true;
        // Past the three tokens just matched. In "SET k = k + 1" the next token is "+", neither an
        // end nor a comma, so the statement counts as a change.
        i += 3;
        if (i >= t.size() || t[i].kind == Kind::Close || (t[i].kind == Kind::Word && ends.contains(t[i].upper))) return any;
        if (t[i].kind != Kind::Comma) return false;
        ++i;
    }
    return any;
}

} // namespace

// One pass over the words, whatever their depth, so a write inside a WITH is found too. The result
// keeps the order of the statement and may name a table more than once.
std::vector<Write> writes(const QString& sql)
{
    const std::vector<Token> t = tokens(sql);
    // Bounds are checked here, so the look-ahead below may pass indexes beyond the last token.
    const auto word = [&](size_t i, QLatin1StringView w) { return i < t.size() && t[i].kind == Kind::Word && t[i].upper == w; };
    std::vector<Write> out;
    // Statements that define the schema are recognised by their first word and report no writes,
    // whatever words follow in them.
    if (t.empty() || word(0, QLatin1StringView("CREATE")) || word(0, QLatin1StringView("DROP")) || word(0, QLatin1StringView("ALTER")))
        return out;
    // the target at i (after ONLY), added as a write of that kind; the index of the write, -1 for none
    const auto target = [&](size_t i, Write::Kind kind) -> int {
        // i is the lambda's own copy, so skipping ONLY doesn't move the caller's index.
        if (word(i, QLatin1StringView("ONLY"))) ++i;
        const QString table = writtenTable(i < t.size() ? &t[i] : nullptr);
        if (table.isEmpty()) return -1;
        out.push_back({kind, table});
        return int(out.size()) - 1;
    };
    // Index in out of the latest INSERT INTO target, kept because a later DO UPDATE names no table
    // of its own and has to find the write it alters.
    int lastInsert = -1;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].kind != Kind::Word) continue;
        const QString& w = t[i].upper;
        if (w == QLatin1String("UPDATE")) {
            // FOR UPDATE and FOR NO KEY UPDATE lock what a read finds
            if (i > 0 && (word(i - 1, QLatin1StringView("FOR")) || word(i - 1, QLatin1StringView("KEY")))) continue;
            if (i > 0 && word(i - 1, QLatin1StringView("DO"))) { // an upsert changes the row it meets
                // "INSERT INTO t ... ON CONFLICT ... DO UPDATE" is first recorded as Adds and
                // turned into Changes here, since it can alter a stored row.
                if (lastInsert >= 0) out[size_t(lastInsert)].kind = Write::Changes;
                continue;
            }
            size_t at = i + 1;
            if (word(at, QLatin1StringView("OR"))) at += 2; // UPDATE OR IGNORE t
            if (word(at, QLatin1StringView("SET"))) continue; // a MERGE's WHEN MATCHED THEN UPDATE SET: its target is the MERGE's
            // The write is added first and taken back if the UPDATE only holds its rows. It is the
            // last element at that moment, so lastInsert, which points to an earlier one, stays
            // valid.
            if (target(at, Write::Changes) >= 0 && onlyHolds(t, at + 1)) out.pop_back();
        } else if (w == QLatin1String("DELETE") && word(i + 1, QLatin1StringView("FROM"))) {
            target(i + 2, Write::Changes);
        } else if (w == QLatin1String("INSERT")) {
            size_t at = i + 1;
            Write::Kind kind = Write::Adds;
            if (word(at, QLatin1StringView("OR"))) {
                if (word(at + 1, QLatin1StringView("REPLACE"))) kind = Write::Changes; // a stored row replaced
                // Passes over OR and the word after it, so INSERT OR IGNORE INTO and INSERT OR
                // REPLACE INTO reach their INTO.
                at += 2;
            }
            // An INSERT without INTO, such as the branch of a MERGE, adds nothing here; the MERGE
            // INTO has already named the table.
            if (word(at, QLatin1StringView("INTO"))) lastInsert = target(at + 1, kind);
        } else if ((w == QLatin1String("REPLACE") || w == QLatin1String("MERGE")) && word(i + 1, QLatin1StringView("INTO")) &&
                   !(i > 0 && word(i - 1, QLatin1StringView("OR")))) {
            // The OR test above keeps INSERT OR REPLACE INTO, already handled at its INSERT, from
            // being listed a second time.
            target(i + 2, Write::Changes);
        } else if (w == QLatin1String("TRUNCATE")) {
            // Several tables may follow, as in "TRUNCATE TABLE a, b": the loop steps over each
            // name and its comma until no comma follows.
            size_t at = i + 1;
            if (word(at, QLatin1StringView("TABLE"))) ++at;
            if (word(at, QLatin1StringView("ONLY"))) ++at;
            while (target(at, Write::Changes) >= 0 && at + 1 < t.size() && t[at + 1].kind == Kind::Comma) at += 2;
        }
    }
    return out;
}

namespace {

// Takes a null token as no match, so callers can pass the result of a look-ahead directly.
bool inSet(const Token* t, const QSet<QString>& words) { return t && t->kind == Kind::Word && words.contains(t->upper); }

// Words that may stand right before the first side of a comparison, or right after its second.
const QSet<QString>& opening()
{
    // leftOf() walks back until it meets one of these words at the operand's own depth; a word
    // left out would be drawn into the operand.
    static const QSet<QString> words = {QStringLiteral("WHERE"), QStringLiteral("AND"),    QStringLiteral("OR"),
                                        QStringLiteral("ON"),    QStringLiteral("WHEN"),   QStringLiteral("NOT"),
                                        QStringLiteral("HAVING"), QStringLiteral("THEN"),  QStringLiteral("ELSE"),
                                        QStringLiteral("SELECT"), QStringLiteral("DISTINCT"), QStringLiteral("BY"),
                                        QStringLiteral("SET"),   QStringLiteral("RETURNING")};
    return words;
}
const QSet<QString>& closing()
{
    // The counterpart for rightOf(), with the words that can follow a finished expression, such as
    // AS, ASC or LIMIT.
    static const QSet<QString> words = {
        QStringLiteral("AND"),   QStringLiteral("OR"),     QStringLiteral("THEN"),   QStringLiteral("WHEN"),
        QStringLiteral("ELSE"),  QStringLiteral("ORDER"),  QStringLiteral("GROUP"),  QStringLiteral("LIMIT"),
        QStringLiteral("UNION"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("FROM"),
        QStringLiteral("WHERE"), QStringLiteral("AS"),     QStringLiteral("HAVING"), QStringLiteral("ON"),
        QStringLiteral("JOIN"),  QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),  QStringLiteral("INNER"),
        QStringLiteral("CROSS"), QStringLiteral("FULL"),   QStringLiteral("RETURNING"), QStringLiteral("OFFSET"),
        QStringLiteral("FOR"),   QStringLiteral("WINDOW"), QStringLiteral("ASC"),    QStringLiteral("DESC"),
        QStringLiteral("NULLS"), QStringLiteral("DO"),     QStringLiteral("INTO")};
    return words;
}
// Words after which no alias stands: they go on the statement.
const QSet<QString>& clauseWords()
{
    // Without this list "FROM tbX WHERE" would record WHERE as an alias of tbX. readTable() also
    // uses it to refuse a clause word where a table name should stand.
    static const QSet<QString> words = {
        QStringLiteral("WHERE"), QStringLiteral("ON"),     QStringLiteral("SET"),    QStringLiteral("JOIN"),
        QStringLiteral("LEFT"),  QStringLiteral("RIGHT"),  QStringLiteral("INNER"),  QStringLiteral("OUTER"),
        QStringLiteral("FULL"),  QStringLiteral("CROSS"),  QStringLiteral("NATURAL"), QStringLiteral("GROUP"),
        QStringLiteral("ORDER"), QStringLiteral("LIMIT"),  QStringLiteral("OFFSET"), QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("HAVING"), QStringLiteral("VALUES"),
        QStringLiteral("SELECT"), QStringLiteral("USING"), QStringLiteral("RETURNING"), QStringLiteral("WINDOW"),
        QStringLiteral("FOR"),   QStringLiteral("AS"),     QStringLiteral("DEFAULT"), QStringLiteral("DO"),
        QStringLiteral("WITH"),  QStringLiteral("LATERAL"), QStringLiteral("AND"),   QStringLiteral("OR"),
        QStringLiteral("WHEN"),  QStringLiteral("THEN"),   QStringLiteral("ELSE"),   QStringLiteral("END"),
        QStringLiteral("FROM"),  QStringLiteral("INTO"),   QStringLiteral("NOT"),    QStringLiteral("EXISTS")};
    return words;
}
// The words that end a list of select, grouping or ordering items.
const QSet<QString>& listEnds()
{
    // Used by itemEnd(). AS, ASC and DESC are not in it, so an item keeps its alias or its sort
    // direction.
    static const QSet<QString> words = {
        QStringLiteral("FROM"),  QStringLiteral("WHERE"),  QStringLiteral("GROUP"),  QStringLiteral("HAVING"),
        QStringLiteral("ORDER"), QStringLiteral("LIMIT"),  QStringLiteral("OFFSET"), QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("WINDOW"), QStringLiteral("RETURNING"),
        QStringLiteral("INTO"),  QStringLiteral("FOR")};
    return words;
}
// An operand holding one of these at its own depth is itself a test or carries a modifier, so
// leftOf() and rightOf() give no span for it.
const QSet<QString>& comparingWords()
{
    static const QSet<QString> words = {QStringLiteral("LIKE"), QStringLiteral("IS"),   QStringLiteral("IN"),
                                        QStringLiteral("BETWEEN"), QStringLiteral("GLOB"), QStringLiteral("ILIKE"),
                                        QStringLiteral("EXISTS"), QStringLiteral("ESCAPE"), QStringLiteral("COLLATE")};
    return words;
}
// The result of these is a number even when a key goes in, so side() reports Number: LENGTH(k) is
// not compared as a key.
const QSet<QString>& numberFunctions()
{
    static const QSet<QString> words = {
        QStringLiteral("COUNT"), QStringLiteral("SUM"),     QStringLiteral("AVG"),    QStringLiteral("TOTAL"),
        QStringLiteral("LENGTH"), QStringLiteral("CHAR_LENGTH"), QStringLiteral("ABS"), QStringLiteral("ROUND"),
        QStringLiteral("JULIANDAY"), QStringLiteral("EXTRACT"), QStringLiteral("DATE_PART"), QStringLiteral("INSTR"),
        QStringLiteral("POSITION"), QStringLiteral("CEIL"), QStringLiteral("FLOOR"), QStringLiteral("MOD"),
        QStringLiteral("STRPOS")};
    return words;
}
// These hand one of their arguments on as text, so a key inside still reaches the comparison:
// side() looks into COALESCE(k, '') but skips the arguments of a function not listed.
const QSet<QString>& textFunctions()
{
    static const QSet<QString> words = {QStringLiteral("COALESCE"), QStringLiteral("IFNULL"), QStringLiteral("NULLIF"),
                                        QStringLiteral("UPPER"),    QStringLiteral("LOWER"),  QStringLiteral("TRIM"),
                                        QStringLiteral("LTRIM"),    QStringLiteral("RTRIM"),  QStringLiteral("MAX"),
                                        QStringLiteral("MIN")};
    return words;
}

// The "=" of an assignment passes as well; isAssignment() tells the two apart.
bool isComparisonOp(const Token* t)
{
    if (!t || t->kind != Kind::Op) return false;
    static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
                                      QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("==")};
    return ops.contains(t->upper);
}

// The fold as tokens, split where the column stands: "UPPER ( TRIM (" and ") )".
struct FoldTokens {
    std::vector<Token> before;
    int closes = 0;
};
// Derived from KeySql::of itself, so a change of the fold there is followed here without a second
// edit. It is built once, on first use.
const FoldTokens& fold()
{
    static const FoldTokens f = [] {
        // Written in capitals because it is compared with the token's upper-cased spelling.
        const QString marker = QStringLiteral("KEYSQLCOLUMNMARK");
        const std::vector<Token> all = tokens(KeySql::of(marker));
        FoldTokens out;
        size_t i = 0;
        for (; i < all.size() && all[i].upper != marker; ++i) out.before.push_back(all[i]);
        // What remains after the marker. For "UPPER ( TRIM ( mark ) )" there are 7 tokens with the
        // marker at index 4, so 7 - 4 - 1 = 2.
        out.closes = int(all.size() - i) - 1;
        return out;
    }();
    return f;
}

} // namespace

// The token list is built once and not changed by the methods here, so the indexes handed out stay
// good for the statement's life. m_assignments holds the indexes of the "=" tokens, not of the
// columns.
Statement::Statement(const QString& sql) : m_sql(sql), m_t(tokens(sql))
{
    readScopes();
    // the columns on the left of "=" between SET and the end of the assignments, at SET's depth
    int depth = 0, setDepth = -1;
    // setDepth is -1 outside an assignment list. WHERE, FROM or RETURNING at SET's depth ends the
    // list, as does the parenthesis that closes around it; the same words in a nested sub-select
    // don't.
    for (int i = 0; i < size(); ++i) {
        const Token& t = m_t[size_t(i)];
        if (t.kind == Kind::Open) ++depth;
        else if (t.kind == Kind::Close) {
            if (depth == setDepth) setDepth = -1;
            --depth;
        } else if (isWord(i, QLatin1StringView("SET"))) setDepth = depth;
        else if (t.kind == Kind::Word && depth == setDepth &&
                 (t.upper == QLatin1String("WHERE") || t.upper == QLatin1String("FROM") || t.upper == QLatin1String("RETURNING")))
            setDepth = -1;
        else if (t.kind == Kind::Op && t.upper == QLatin1String("=") && depth == setDepth) {
            // Only the first "=" of an assignment has SET or a comma two tokens before it. In "SET
            // a = b = c" the second one has "=" there, so it stays a comparison.
            const Token* before = at(i - 2);
            if (before && (before->kind == Kind::Comma || (before->kind == Kind::Word && before->upper == QLatin1String("SET"))))
                m_assignments.push_back(i);
        }
    }
}

bool Statement::isWord(int i, QLatin1StringView word) const
{
    const Token* t = at(i);
    return t && t->kind == Kind::Word && t->upper == word;
}

bool Statement::isOp(int i, QLatin1StringView op) const
{
    const Token* t = at(i);
    return t && t->kind == Kind::Op && t->upper == op;
}

// The SQL exactly as written, with the spacing and comments between the tokens. Both ends of the
// span must be valid token indexes; they are not checked here.
QString Statement::text(const Span& s) const
{
    return m_sql.mid(m_t[size_t(s.first)].start, m_t[size_t(s.second)].end - m_t[size_t(s.first)].start);
}

// Two passes. The first pairs the parentheses and gives each token its scope, the second reads the
// table names. They can't be merged, because readTable() jumps over a sub-select by its matching
// parenthesis, which lies further on.
void Statement::readScopes()
{
    const int n = size();
    m_match.assign(size_t(n), -1);
    m_enclosing.assign(size_t(n), -1);
    m_scope.assign(size_t(n), 0);
    // Scope 0 is the statement itself; sub-selects are added after it with the index of the scope
    // around them as parent.
    m_scopes.push_back({});
    std::vector<int> opens, scopes{0};
    std::vector<int> scopeOpen{-1};
    for (int i = 0; i < n; ++i) {
        // Recorded before the token is handled, so an opening parenthesis belongs to the level
        // outside it.
        m_enclosing[size_t(i)] = opens.empty() ? -1 : opens.back();
        m_scope[size_t(i)] = scopes.back();
        const Kind k = m_t[size_t(i)].kind;
        if (k == Kind::Open) {
            opens.push_back(i);
            if (isWord(i + 1, QLatin1StringView("SELECT")) || isWord(i + 1, QLatin1StringView("WITH"))) {
                m_scopes.push_back({scopes.back(), {}, {}});
                scopes.push_back(int(m_scopes.size()) - 1);
                scopeOpen.push_back(i);
            } else {
                // An ordinary parenthesis repeats the current scope, so that each closing one can
                // pop the stacks without knowing which sort it closes.
                scopes.push_back(scopes.back());
                scopeOpen.push_back(scopeOpen.back());
            }
        } else if (k == Kind::Close && !opens.empty()) {
            // Pairs are linked both ways. A parenthesis without a partner keeps -1, which callers
            // of match() have to test for.
            m_match[size_t(opens.back())] = i;
            m_match[size_t(i)] = opens.back();
            opens.pop_back();
            scopes.pop_back();
            scopeOpen.pop_back();
            // Corrects the values set at the top of the loop: after the pop, the closing
            // parenthesis belongs outside, like its partner.
            m_scope[size_t(i)] = scopes.back();
            m_enclosing[size_t(i)] = opens.empty() ? -1 : opens.back();
        }
    }
    // the tables each scope reads, at the scope's own level
    for (int i = 0; i < n; ++i) {
        const int s = m_scope[size_t(i)];
        const int open = m_enclosing[size_t(i)];
        // Keeps out a FROM that names no table, such as the one in EXTRACT(YEAR FROM d), whose
        // parenthesis doesn't begin with SELECT or WITH.
        const bool ownLevel = open == -1 || isWord(open + 1, QLatin1StringView("SELECT")) || isWord(open + 1, QLatin1StringView("WITH"));
        if (!ownLevel || m_t[size_t(i)].kind != Kind::Word) continue;
        const QString& w = m_t[size_t(i)].upper;
        if (w == QLatin1String("FROM")) {
            int k = readTable(s, i + 1);
            while (at(k) && at(k)->kind == Kind::Comma) k = readTable(s, k + 1);
        } else if (w == QLatin1String("JOIN") || w == QLatin1String("UPDATE") || w == QLatin1String("INTO")) {
            readTable(s, i + 1);
        }
    }
}

// Reads one table or sub-select with its alias from token j into the scope and returns the index
// after it, where the caller looks for a comma. When nothing there can be a table it returns j and
// records nothing.
int Statement::readTable(int scope, int j)
{
    const Token* t = at(j);
    if (!t) return j;
    QString table;
    int k = j + 1;
    Scope& s = m_scopes[size_t(scope)];
    if (t->kind == Kind::Open) {
        if (match(j) < 0) return j;
        // A sub-select is stepped over whole and its table name stays empty. Its own tables are
        // recorded when the caller's loop reaches the FROM inside it.
        k = match(j) + 1;
    } else if (t->kind == Kind::Word && !t->upper.isEmpty() && !clauseWords().contains(t->upper)) {
        table = KeyColumns::tableKey(t->upper);
        // Both spellings are kept, so after "FROM STATION..tbX" a column may be qualified by
        // STATION..tbX or by tbX alone.
        s.names.insert(t->upper, table);
        const int dots = t->upper.lastIndexOf(QLatin1Char('.'));
        if (dots >= 0) s.names.insert(t->upper.mid(dots + 1), table);
    } else {
        return j;
    }
    if (isWord(k, QLatin1StringView("AS"))) ++k;
    if (const Token* alias = at(k); alias && alias->kind == Kind::Word && !alias->upper.isEmpty() && !clauseWords().contains(alias->upper)) {
        // An alias of a sub-select maps to an empty name. tableOf() then reports it as found
        // without a table, and isKeyIn() decides by the column's name.
        s.names.insert(alias->upper, table);
        ++k;
    }
    // An empty entry still counts: it tells tableOf() that the scope reads something. m_allTables
    // takes only real names.
    s.tables.append(table);
    if (!table.isEmpty()) m_allTables.append(table);
    return k;
}

// The column as written, letter case kept, without its qualifiers: "b.IDNum" gives "IDNum".
QString Statement::columnName(int i) const
{
    const Token& t = m_t[size_t(i)];
    const QString written = m_sql.mid(t.start, t.end - t.start);
    return written.mid(written.lastIndexOf(QLatin1Char('.')) + 1);
}

// With a known table its declaration alone decides. With an empty one, as for a sub-select's
// column, the name is a key if it is one in general or in some table named anywhere in the
// statement.
bool Statement::isKeyIn(const QString& table, const QString& column) const
{
    if (!table.isEmpty()) return KeyColumns::isKey(table, column);
    if (KeyColumns::isKeyName(column)) return true;
    for (const QString& t : m_allTables)
        if (KeyColumns::isKey(t, column)) return true;
    return false;
}

// The table of the column at i: through its qualifier's alias, else the nearest SELECT with
// tables that keeps it. *found is false when no table in reach decides.
QString Statement::tableOf(int i, bool* found) const
{
    *found = true;
    const QString& upper = m_t[size_t(i)].upper;
    const int dot = upper.lastIndexOf(QLatin1Char('.'));
    const QString column = upper.mid(dot + 1);
    if (dot > 0) {
        QString qualifier = upper.left(dot);
        while (qualifier.endsWith(QLatin1Char('.'))) qualifier.chop(1);
        // From the innermost scope outwards, so an inner alias hides an outer one of the same name
        // and a correlated sub-select still reaches the outer tables.
        for (int s = scope(i); s >= 0; s = m_scopes[size_t(s)].parent) {
            const auto it = m_scopes[size_t(s)].names.constFind(qualifier);
            if (it != m_scopes[size_t(s)].names.constEnd()) return it.value();
        }
        // No scope knows the qualifier. A full "database..table" speaks for itself; anything else
        // gives an empty table, with found still true.
        return qualifier.contains(QLatin1String("..")) ? KeyColumns::tableKey(qualifier) : QString();
    }
    // Names that are keys in general are searched for a table that makes an exception; other names
    // are searched for a table that declares them as its key.
    const bool everywhere = KeyColumns::isKeyName(column);
    bool anyTables = false;
    for (int s = scope(i); s >= 0; s = m_scopes[size_t(s)].parent) {
        const QStringList& tables = m_scopes[size_t(s)].tables;
        if (tables.isEmpty()) continue;
        anyTables = true;
        for (const QString& t : tables) {
            if (t.isEmpty()) continue;
            const bool key = KeyColumns::isKey(t, column);
            if (everywhere ? !key : key) return t; // a counter's number; a table's own key
        }
        // No table here makes an exception, so the nearest scope with tables settles it and outer
        // ones are not asked. The first may be empty when it is a sub-select.
        if (everywhere) return tables.first();
    }
    *found = !anyTables;
    // If tables were in reach and none claimed the column, found is false and isKey() answers no.
    // If there were no tables at all, found stays true and the name alone decides.
    return {};
}

bool Statement::isKey(int i) const
{
    const Token* t = at(i);
    if (!t || t->kind != Kind::Word || t->upper.isEmpty()) return false;
    if (const Token* next = at(i + 1); next && next->kind == Kind::Open) return false; // a function
    const QString column = t->upper.mid(t->upper.lastIndexOf(QLatin1Char('.')) + 1);
    // A quick way out before the scopes are searched: a column name declared nowhere can't be a
    // key.
    if (!KeyColumns::isDeclared(column)) return false;
    bool found = false;
    const QString table = tableOf(i, &found);
    return found && isKeyIn(table, column);
}

// Table and lower-cased column, so two spellings of one column compare equal: b.IDNum and
// BILLING..tbBill.IDNum agree when b is that table's alias. Without a known table the result
// begins with the dot.
QString Statement::identity(int i) const
{
    bool found = false;
    const QString table = tableOf(i, &found);
    return table + QLatin1Char('.') + columnName(i).toLower();
}

bool Statement::isAssignment(int i) const
{
    return std::find(m_assignments.cbegin(), m_assignments.cend(), i) != m_assignments.cend();
}

// The operand that ends just before the operator at i. Walking backwards, a closing parenthesis or
// END raises the depth and its partner lowers it. In "WHERE TRIM ( a ) = ?" the operator is token
// 5 and the walk stops at WHERE, token 0, giving the span 1 to 4.
std::optional<Span> Statement::leftOf(int i) const
{
    int depth = 0, j = i - 1;
    for (; j >= 0; --j) {
        const Token* t = at(j);
        if (t->kind == Kind::Close || isWord(j, QLatin1StringView("END"))) { ++depth; continue; }
        if (t->kind == Kind::Open || isWord(j, QLatin1StringView("CASE"))) {
            // An opening parenthesis or CASE with nothing left to pair encloses the whole
            // comparison, so the operand starts right after it.
            if (depth == 0) break;
            --depth;
            continue;
        }
        if (depth > 0) continue;
        if (t->kind == Kind::Comma || inSet(t, opening()) || (t->kind == Kind::Op && t->upper == QLatin1String(";"))) break;
        // A second comparison in the operand means it is no plain value, and no span is given
        // rather than a misleading one.
        if (isComparisonOp(t) || inSet(t, comparingWords())) return std::nullopt;
    }
    // Nothing stands between the operator and the boundary, so there is no operand.
    if (j == i - 1) return std::nullopt;
    return Span{j + 1, i - 1};
}

// The mirror of leftOf(): here opening parentheses and CASE raise the depth, and the closing words
// end the operand. In "a = b AND c" it gives just b.
std::optional<Span> Statement::rightOf(int i) const
{
    int depth = 0, j = i + 1;
    for (; j < size(); ++j) {
        const Token* t = at(j);
        if (t->kind == Kind::Open || isWord(j, QLatin1StringView("CASE"))) { ++depth; continue; }
        if (t->kind == Kind::Close || isWord(j, QLatin1StringView("END"))) {
            if (depth == 0) break;
            --depth;
            continue;
        }
        if (depth > 0) continue;
        if (t->kind == Kind::Comma || inSet(t, closing()) || (t->kind == Kind::Op && t->upper == QLatin1String(";"))) break;
        if (isComparisonOp(t) || inSet(t, comparingWords())) return std::nullopt;
    }
    if (j == i + 1) return std::nullopt;
    return Span{i + 1, j - 1};
}

// Returns the index of the fold's outermost closing parenthesis if a fold starts at i, else -1.
// Only the opening tokens are compared, so what is folded may be any expression.
int Statement::foldAt(int i) const
{
    const FoldTokens& f = fold();
    int firstOpen = -1;
    for (size_t k = 0; k < f.before.size(); ++k) {
        const Token* t = at(i + int(k));
        if (!t || t->kind != f.before[k].kind || t->upper != f.before[k].upper) return -1;
        if (firstOpen < 0 && t->kind == Kind::Open) firstOpen = i + int(k);
    }
    return firstOpen < 0 ? -1 : match(firstOpen);
}

// Whether the fold wraps this span and nothing more. With a fold of "UPPER ( TRIM (" around k at
// token 4, foldAt(0) is 6 and 4 + 2 matches; around "k || ?" it is 8, so k alone is not the folded
// part.
bool Statement::isFolded(const Span& s) const
{
    const FoldTokens& f = fold();
    return foldAt(s.first - int(f.before.size())) == s.second + f.closes;
}

bool Statement::isArithmetic(int i) const
{
    const Token* t = at(i);
    static const QSet<QString> ops = {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                                      QStringLiteral("%")};
    return t && t->kind == Kind::Op && ops.contains(t->upper);
}

bool Statement::keepsText(int i) const { return inSet(at(i), textFunctions()) && at(i + 1) && at(i + 1)->kind == Kind::Open; }

// The last token of the list item that starts at i. Commas inside parentheses or a CASE don't end
// it, and comparisons are allowed in it. An empty item gives i - 1.
int Statement::itemEnd(int i) const
{
    int depth = 0, j = i;
    for (; j < size(); ++j) {
        const Token* t = at(j);
        if (t->kind == Kind::Open || isWord(j, QLatin1StringView("CASE"))) { ++depth; continue; }
        if (t->kind == Kind::Close || isWord(j, QLatin1StringView("END"))) {
            if (depth == 0) break;
            --depth;
            continue;
        }
        if (depth > 0) continue;
        if (t->kind == Kind::Comma || inSet(t, listEnds()) || (t->kind == Kind::Op && t->upper == QLatin1String(";"))) break;
    }
    return j - 1;
}

// The order of the tests matters: single tokens first, then parentheses, a fold, arithmetic,
// whole-span functions, and last the search for a key inside. An earlier match hides the later
// ones.
Side Statement::side(const Span& s) const
{
    const auto [a, b] = s;
    const Token* first = at(a);
    if (!first || !at(b) || b < a) return Side::Expr;
    if (a == b) {
        switch (first->kind) {
        case Kind::Param:
        case Kind::Text: return Side::Value;
        case Kind::Word: {
            static const QSet<QString> constants = {QStringLiteral("NULL"), QStringLiteral("TRUE"), QStringLiteral("FALSE")};
            // NULL, TRUE and FALSE are words to the tokenizer but no columns, so they are sorted
            // out before isKey() is asked.
            if (constants.contains(first->upper)) return Side::Number;
            return isKey(a) ? Side::Key : Side::Column;
        }
        default: return Side::Number;
        }
    }
    if (first->kind == Kind::Open && match(a) == b) {
        // A lone name in its own parentheses, "(k)", is a class of its own. This must come before
        // the parentheses are stripped below, or it would be read as plain k.
        if (b == a + 2 && at(a + 1)->kind == Kind::Word) return Side::Exact;
        if (isWord(a + 1, QLatin1StringView("SELECT"))) return Side::Expr;
        // Strips one pair and judges what is inside; the span shrinks each time, so the recursion
        // ends.
        return side({a + 1, b - 1});
    }
    if (foldAt(a) == b) return Side::Folded;
    // Arithmetic outside all parentheses makes the whole a number: "k + 1" is Number, while "k ||
    // '-'" goes on to the search for a key.
    int depth = 0;
    for (int j = a; j <= b; ++j) {
        if (at(j)->kind == Kind::Open) ++depth;
        else if (at(j)->kind == Kind::Close) --depth;
        else if (depth == 0 && isArithmetic(j)) return Side::Number;
    }
    if (first->kind == Kind::Word && at(a + 1)->kind == Kind::Open && match(a + 1) == b) {
        if (numberFunctions().contains(first->upper)) return Side::Number;
        if (first->upper == QLatin1String("CAST")) {
            static const QSet<QString> texts = {QStringLiteral("TEXT"), QStringLiteral("VARCHAR"), QStringLiteral("CHAR")};
            // The type stands just before the closing parenthesis, or before its own length: in
            // CAST(x AS VARCHAR(20)) the token before the last is a parenthesis, whose partner
            // follows VARCHAR.
            return inSet(at(b - 1), texts) || (at(b - 1)->kind == Kind::Close && inSet(at(match(b - 1) - 1), texts)) ? Side::Expr
                                                                                                                 : Side::Number;
        }
    }
    // a key whose text the expression carries: not inside a fold, a sub-select or a function that makes something else of it
    for (int j = a; j <= b; ++j) {
        // A fold is jumped over whole, because a key inside it is already folded.
        if (const int end = foldAt(j); end >= 0) { j = end; continue; }
        const Token* t = at(j);
        if (t->kind == Kind::Open && isWord(j + 1, QLatin1StringView("SELECT"))) { j = match(j) < 0 ? b : match(j); continue; }
        // The arguments of a function that doesn't hand its text on are skipped, so SUBSTR(k, 1,
        // 3) ends as Expr. An unmatched parenthesis ends the search by moving j to b.
        if (t->kind == Kind::Word && at(j + 1) && at(j + 1)->kind == Kind::Open && !keepsText(j)) {
            j = match(j + 1) < 0 ? b : match(j + 1);
            continue;
        }
        if (isKey(j)) return Side::KeyExpr;
    }
    return Side::Expr;
}

} // namespace SqlText
