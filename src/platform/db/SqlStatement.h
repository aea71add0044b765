#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// A house SQL statement read as far as the key rule needs (KeySql): its words, brackets and
// operators, the tables each SELECT reads under their aliases, and so which words are key columns
// (platform/db/KeyColumns.h); and what it writes, for the write check (writes). Quoted texts and
// comments are never taken for words.
namespace SqlText {

enum class Kind { Word, Param, Text, Number, Open, Close, Comma, Op };

struct Token {
    Kind kind;
    int start, end; // [start, end) in the statement
    QString upper;  // a word in capitals (with its qualifiers: A.IDNUM); an operator as written
};

std::vector<Token> tokens(const QString& sql);

// A table a statement writes: rows added (INSERT, INSERT OR IGNORE) or rows changed or deleted
// (UPDATE, DELETE, an upsert's DO UPDATE, INSERT OR REPLACE, REPLACE, MERGE, TRUNCATE), wherever
// the write stands (after a WITH, inside a CTE). The table in the form KeyColumns::tableKey gives
// ("database..table"), read from house SQL's names and the engines' own ("station.tbx",
// "station__tbx"); a bare name stays as it is, in lower case. Schema statements (CREATE, DROP,
// ALTER) write no record; a locking read (FOR UPDATE) writes nothing.
struct Write {
    enum Kind { Adds, Changes } kind;
    QString table;
};
std::vector<Write> writes(const QString& sql);

// A token span [first, last], both included.
using Span = std::pair<int, int>;

// What one side of a comparison is.
enum class Side {
    Key,     // a key column alone
    KeyExpr, // an expression that carries a key's text (COALESCE(a.IDNum, b.IDNum), ItemID || 'X')
    Value,   // a bound value or a quoted text
    Column,  // another column
    Expr,    // another expression (a sub-select among them)
    Folded,  // already read by the rule: KEYTEXT(...)
    Exact,   // a column in brackets: compared as stored
    Number,  // a number, NULL, arithmetic or a function with a number's result
};

class Statement
{
public:
    explicit Statement(const QString& sql);

    const QString& sql() const { return m_sql; }
    int size() const { return int(m_t.size()); }
    const Token* at(int i) const { return i >= 0 && i < size() ? &m_t[size_t(i)] : nullptr; }
    bool isWord(int i, QLatin1StringView word) const;
    bool isOp(int i, QLatin1StringView op) const;
    // The bracket that closes (or opens) the one at i; -1 for any other token.
    int match(int i) const { return m_match[size_t(i)]; }
    // The innermost "(" around token i; -1 at the top.
    int enclosing(int i) const { return m_enclosing[size_t(i)]; }
    // The SELECT (or statement) token i belongs to.
    int scope(int i) const { return m_scope[size_t(i)]; }
    QString text(const Span& s) const;

    // Whether token i is a key column: a name the declaration holds for the table it belongs to,
    // found through the aliases of its SELECT and those around it.
    bool isKey(int i) const;
    // "table.column" of the key column at i, the same for two words that name one column.
    QString identity(int i) const;
    // The column's own name at i as written (a.IDNum: IDNum).
    QString columnName(int i) const;

    // "=", "<>", "!=" at i that sets a column (UPDATE ... SET x = ..., DO UPDATE SET x = ...).
    bool isAssignment(int i) const;
    // The operand of the comparison whose operator (or NOT / IN) is at i, on its left or right:
    // up to the word that opens or closes a condition at the operand's level. None when another
    // comparison stands inside.
    std::optional<Span> leftOf(int i) const;
    std::optional<Span> rightOf(int i) const;
    Side side(const Span& s) const;
    // The last token of the fold (KeySql::of) that opens at i; -1 when none opens there.
    int foldAt(int i) const;
    // Whether the fold holds exactly the tokens s.
    bool isFolded(const Span& s) const;
    // The end of the list item that starts at i: before the comma or the word that ends the list.
    int itemEnd(int i) const;
    bool isArithmetic(int i) const;
    // A function whose result carries its argument's text (COALESCE, TRIM, UPPER, ...).
    bool keepsText(int i) const;

private:
    struct Scope {
        int parent = -1;
        QStringList tables;            // lower-case "database..table"; empty: a derived table
        QHash<QString, QString> names; // alias or table name in capitals -> table
    };
    void readScopes();
    void readTables(int scope, int from);
    int readTable(int scope, int i);
    bool isKeyIn(const QString& table, const QString& column) const;
    QString tableOf(int i, bool* found) const;

    const QString m_sql;
    std::vector<Token> m_t;
    std::vector<int> m_match, m_enclosing, m_scope;
    std::vector<Scope> m_scopes;
    std::vector<int> m_assignments;
    QStringList m_allTables;
};

} // namespace SqlText
