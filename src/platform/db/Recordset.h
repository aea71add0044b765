#pragma once
#include "platform/text/Key.h"
#include "platform/text/Money.h"

#include <QAnyStringView>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

// A fully fetched result: the row count is known, fields are found by name without regard to case
// or by position, and the getters treat a null as the empty value of their type. Values are kept
// packed by column and handed out as variants by value.
// It also keeps a cursor (eof/moveNext) for code that walks the rows one by one.
class Recordset {
public:
    Recordset();
    Recordset(const QStringList& fieldNames, QVector<QVector<QVariant>> rows);

    int recordCount() const;
    int fieldCount() const;
    QString fieldName(int index) const;
    QStringList fieldNames() const;
    bool hasField(const QString& name) const;
    // The position of a field found by name without regard to case; an unknown name throws DbError.
    int fieldIndex(const QString& name) const { return column(name); }

    bool eof() const;
    bool isEmpty() const { return recordCount() == 0; }
    void moveFirst();
    void moveNext();
    int position() const { return m_pos; }
    void move(int row);

    // Current row. An unknown field name throws DbError.
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    bool isNull(const QString& field) const;
    QString text(const QString& field) const;   // null -> ""
    int toInt(const QString& field) const;      // null or not a number -> 0
    qint64 toLong(const QString& field) const;
    double toDouble(const QString& field) const;
    Money toMoney(const QString& field) const { return Money::fromStored(value(field)); } // null -> 0.00
    // A key column's value, compared by the key rule; null -> no key.
    Key key(const QString& field) const { return Key(text(field)); }
    bool toBool(const QString& field) const;    // zero false, any other number true
    QDateTime toDateTime(const QString& field) const; // invalid when null
    QDate toDate(const QString& field) const;

    // Any row, any column.
    QVariant valueAt(int row, const QString& field) const;
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, const QString& field) const;
    Money moneyAt(int row, const QString& field) const { return Money::fromStored(valueAt(row, field)); }
    Key keyAt(int row, const QString& field) const { return Key(textAt(row, field)); }
    Key keyAt(int row, int column) const;
    // A text value's characters where the result keeps them, Latin-1 or UTF-16, without making a
    // string (lists that rewrite thousands of texts); false, and text untouched, for a value that is
    // no text or a null text. The view holds while the result lives unchanged.
    bool viewText(int row, int column, QAnyStringView& text) const;
    // A whole number (of an int or a long long value) as it is kept, without a variant made of it;
    // false, and number untouched, for any other value or a null.
    bool wholeNumber(int row, int column, qint64& number) const;
    // Any row's value as DbValue::toDouble reads it, without a variant made of a number kept as one.
    double numberAt(int row, int column) const;
    // A column's cells from a row on, as a list that measures a thousand of them reads them in one
    // call: a text's characters where the result keeps them, a whole number, a null (a null text
    // among them), or another value (for valueAt). Views hold while the result lives unchanged.
    struct CellView {
        enum Kind : quint8 { Text, Number, Null, Other };
        Kind kind = Other;
        QAnyStringView text;
        qint64 number = 0;
    };
    void viewColumn(int column, int fromRow, int count, CellView* out) const;

    // Whether the other result has the same fields, in the same order, and the same values in every
    // row: a text, a number or a null of each of their types as the driver gave them. A catalogue
    // read again unchanged is told from a changed one without reading its values one by one.
    bool sameValues(const Recordset& other) const;

    // Appending rows: stored-procedure stand-ins build their results this way.
    void addRow(const QVector<QVariant>& row);
    // The first count rows of another result (every row: -1) after these, as addRow of each would
    // append them; its whole columns at a time where both keep them alike (rows put before a long list).
    void addRows(const Recordset& more, int count = -1);
    // Every value of a column passed through convert, in place; copies taken before keep theirs.
    void mapColumn(int column, const std::function<QVariant(const QVariant&)>& convert);
    // The same for a column of texts rewritten by hand (list dates): each text goes to text as its
    // characters where the result keeps them, which writes the new text's ASCII characters (at most
    // kMappedText) to out and gives their count, or -1 to leave the value to convert; any other
    // value goes to convert. No string is made for a text that text rewrites.
    static constexpr int kMappedText = 32;
    void mapColumn(int column, const std::function<int(QAnyStringView text, char* out)>& text,
                   const std::function<QVariant(const QVariant&)>& convert);
    // The fields named anew, in their order; names of another count change nothing.
    void renameFields(const QStringList& names);

    // The data layer fills a result a row at a time, every column once per row: a short result keeps
    // its values as they came, a long one is packed by column as it grows, and a text of ASCII
    // bytes goes in without first becoming a string. expectedRows: room made at once.
    class Filler {
    public:
        Filler(Recordset& rs, const QStringList& names, qsizetype expectedRows = 0);
        void value(int column, const QVariant& v);
        // A text of Latin-1 bytes (ASCII among them).
        void ascii(int column, const char* text, int length);
        // The same as value() of an int's variant, a null of the type, a long long's, a double's and
        // a string's, without the variant.
        void integer(int column, int number);
        void null(int column, QMetaType type);
        void number(int column, qint64 number);
        void real(int column, double number);
        void string(int column, const QString& text);
        // A text of any characters; one of Latin-1 goes in as its bytes.
        void text(int column, QAnyStringView text);
        void endRow();

    private:
        Recordset& m_rs;
    };

private:
    struct Data;
    int column(const QString& field) const;
    std::shared_ptr<Data> d;
    int m_pos = 0;
};

// Conversions shared by Recordset and callers that read plain QVariants.
namespace DbValue {
// A date, or a date and time, in the stored form: "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" (a 'T' may
// stand for the blank). Read by hand, since lists read thousands of them.
struct StoredDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// False for any other text, or for a day or a time that does not exist.
bool readStored(QAnyStringView text, StoredDateTime& out);
QString text(const QVariant& v);
double toDouble(const QVariant& v);
qint64 toLong(const QVariant& v);
bool toBool(const QVariant& v);
QDateTime toDateTime(const QVariant& v);
}
