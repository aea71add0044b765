// A result keeps its values packed by column; every value must read back as it went in: the same
// type, the same null, the same text, whatever the order of texts, numbers and nulls in a column.
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

QVariant nullOf(QMetaType::Type type) { return QVariant(QMetaType(type)); }

void expectSame(const QVariant& got, const QVariant& want, const std::string& where)
{
    EXPECT_EQ(got.typeId(), want.typeId()) << where;
    EXPECT_EQ(got.isNull(), want.isNull()) << where;
    EXPECT_EQ(got, want) << where;
    if (want.typeId() == QMetaType::QString) EXPECT_EQ(got.toString().isNull(), want.toString().isNull()) << where;
}

// A column's cells read at once say of each row what reading it alone says: its text where kept,
// its whole number, a null, or another value; from any row on. Its number reads as its variant's.
void expectColumnsViewedAsReadOneByOne(const Recordset& rs)
{
    using Kind = Recordset::CellView::Kind;
    for (int c = 0; c < rs.fieldCount(); ++c)
        for (const int from : {0, 1}) {
            std::vector<Recordset::CellView> cells(size_t(rs.recordCount() - from));
            rs.viewColumn(c, from, int(cells.size()), cells.data());
            for (int i = 0; i < int(cells.size()); ++i) {
                const int r = from + i;
                const std::string where = "column " + std::to_string(c) + " row " + std::to_string(r) + " of " + std::to_string(rs.recordCount());
                QAnyStringView text;
                qint64 number = 0;
                const QVariant value = rs.valueAt(r, c);
                const Kind want = rs.viewText(r, c, text)          ? Kind::Text
                                  : rs.wholeNumber(r, c, number) ? Kind::Number
                                  : value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull()) ? Kind::Null
                                                                 : Kind::Other;
                ASSERT_EQ(cells[size_t(i)].kind, want) << where;
                if (want == Kind::Text) EXPECT_EQ(cells[size_t(i)].text.toString(), text.toString()) << where;
                if (want == Kind::Number) EXPECT_EQ(cells[size_t(i)].number, number) << where;
                if (want == Kind::Null) EXPECT_TRUE(DbValue::text(value).isEmpty()) << where; // a list shows it blank
                EXPECT_EQ(rs.numberAt(r, c), DbValue::toDouble(value)) << where; // the number read without a variant
            }
        }
    Recordset::CellView beyond;
    EXPECT_ANY_THROW(rs.viewColumn(0, rs.recordCount(), 1, &beyond));
    EXPECT_ANY_THROW(rs.viewColumn(rs.fieldCount(), 0, 1, &beyond));
}

// A value filled as a driver fills one: by its typed road where it has one, else as its variant.
void fillTyped(Recordset::Filler& fill, int column, const QVariant& v)
{
    if (v.isValid() && v.isNull()) return fill.null(column, v.metaType());
    switch (v.typeId()) {
    case QMetaType::Int: return fill.integer(column, v.toInt());
    case QMetaType::LongLong: return fill.number(column, v.toLongLong());
    case QMetaType::Double: return fill.real(column, v.toDouble());
    case QMetaType::QString: return fill.string(column, v.toString());
    default: return fill.value(column, v);
    }
}

// Each column's values, top to bottom, built into one result row by row: as given (a short result
// keeps its values as they came) and repeated into a long one (packed by column).
void expectColumnsRoundTrip(const QList<QVariantList>& columns)
{
    QStringList names;
    for (int c = 0; c < columns.size(); ++c) names << QStringLiteral("c%1").arg(c);
    const int given = int(columns.first().size());
    for (const int times : {1, 20}) {
        const int rows = given * times;
        QVector<QVector<QVariant>> data(rows);
        for (int r = 0; r < rows; ++r)
            for (const QVariantList& column : columns) data[r].push_back(column[r % given]);
        const Recordset built(names, data);
        Recordset added(names, {});
        for (const QVector<QVariant>& row : data) added.addRow(row);
        // the same rows joined from parts of one row, of a few (kept as they came) and of many (packed)
        std::vector<Recordset> joined;
        for (const int part : {1, 7, 70}) {
            Recordset whole(names, {});
            for (int from = 0; from < rows; from += part) whole.addRows(Recordset(names, data.mid(from, part)));
            EXPECT_TRUE(whole.sameValues(built)) << part << " rows a part, " << rows << " rows";
            joined.push_back(whole);
        }
        // the first rows of a result only, from a short one and a long one
        Recordset some(names, {});
        some.addRows(built, 5);
        some.addRows(Recordset(names, data.mid(0, 3)), 2);
        ASSERT_EQ(some.recordCount(), qMin(rows, 5) + 2);
        for (int c = 0; c < columns.size(); ++c)
            for (int r = 0; r < some.recordCount(); ++r)
                expectSame(some.valueAt(r, c), columns[c][(r < qMin(rows, 5) ? r : r - qMin(rows, 5)) % given],
                           "first rows: column " + std::to_string(c) + " row " + std::to_string(r));
        // a result joined to itself: its rows twice
        Recordset twice(names, data);
        twice.addRows(twice);
        ASSERT_EQ(twice.recordCount(), 2 * rows);
        for (int c = 0; c < columns.size(); ++c)
            for (int r = 0; r < 2 * rows; ++r)
                expectSame(twice.valueAt(r, c), columns[c][(r % rows) % given], "twice: column " + std::to_string(c) + " row " + std::to_string(r));
        // and filled as a driver fills a result, each value by its typed road
        Recordset typed;
        {
            Recordset::Filler fill(typed, names, rows);
            for (const QVector<QVariant>& row : data) {
                for (int c = 0; c < row.size(); ++c) fillTyped(fill, c, row[c]);
                fill.endRow();
            }
        }
        EXPECT_TRUE(typed.sameValues(built)) << rows << " rows filled by type";
        std::vector<const Recordset*> each{&built, &added, &typed};
        for (const Recordset& rs : joined) each.push_back(&rs);
        for (const Recordset* rs : each) {
            ASSERT_EQ(rs->recordCount(), rows);
            for (int c = 0; c < columns.size(); ++c)
                for (int r = 0; r < rows; ++r)
                    expectSame(rs->valueAt(r, c), columns[c][r % given],
                               "column " + std::to_string(c) + " row " + std::to_string(r) + " of " + std::to_string(rows));
            expectColumnsViewedAsReadOneByOne(*rs);
        }
    }
}

TEST(RecordsetStorage, EveryValueReadsBackAsItWentIn)
{
    const QVariant nullText = nullOf(QMetaType::QString);
    expectColumnsRoundTrip({
        // texts with nulls before, between and after them, an empty text and a null text
        {nullText, QStringLiteral("SANTOS"), nullText, nullText, QString(""), QVariant(QString()), QStringLiteral("DELA CRUZ, ANA"), nullText},
        // Latin-1 texts, then one that is not, then Latin-1 again
        {QStringLiteral("PEÑA"), QStringLiteral("ÁLVAREZ"), QStringLiteral("ŽOFIA – Ÿ"), QStringLiteral("MUÑOZ"), QString(""), nullText,
         QStringLiteral("x"), QStringLiteral("line\nbreak")},
        // whole numbers of both widths do not mix with each other or with texts
        {nullOf(QMetaType::LongLong), QVariant(qint64(1)), QVariant(qint64(-9000000000)), QVariant(qint64(0)), nullOf(QMetaType::LongLong),
         QVariant(qint64(7)), QVariant(qint64(1)), QVariant(qint64(2))},
        {QVariant(1), QVariant(-2), nullOf(QMetaType::Int), QVariant(0), QVariant(2147483647), QVariant(3), QVariant(4), QVariant(5)},
        {QVariant(1), QVariant(qint64(2)), QStringLiteral("3"), nullText, QVariant(4), nullOf(QMetaType::Int), QStringLiteral("5"), QVariant(6)},
        // doubles, alone and among long longs (an amount the engine keeps whole in some rows), each
        // read back as the type it came as; among ints they do not mix
        {QVariant(qint64(450)), QVariant(410.75), nullOf(QMetaType::LongLong), QVariant(-58000.0), QVariant(qint64(-1)), QVariant(-0.0),
         QVariant(1e300), QVariant(qint64(0))},
        {QVariant(2.5), nullOf(QMetaType::Double), QVariant(-0.01), QVariant(0.0), QVariant(3.0), QVariant(-1e-300), QVariant(7.25), QVariant(1.0)},
        {QVariant(3), QVariant(0.5), QVariant(4), QVariant(-2.0), nullOf(QMetaType::Int), QVariant(5), QVariant(1.5), QVariant(6)},
        // nulls of two types, and values of other kinds
        {nullOf(QMetaType::QString), nullOf(QMetaType::QDateTime), QVariant(), QStringLiteral("a"), nullText, QVariant(), QVariant(), QVariant()},
        {QVariant(2.5), QVariant(QDateTime(QDate(2026, 12, 1), QTime(8, 0))), QVariant(QByteArray("\x01\x02", 2)), QVariant(true),
         QVariant(QDate(2026, 1, 2)), nullOf(QMetaType::Double), QStringLiteral("t"), QVariant(9)},
        // nothing but nulls
        {nullText, nullText, nullText, nullText, nullText, nullText, nullText, nullText},
    });
}

// A text is seen where the result keeps it, whatever its column holds besides: texts of Latin-1,
// wider texts, or values of several kinds; in a short result and a long one. Nothing else reads as
// a text, a null text included.
TEST(RecordsetStorage, ATextIsSeenWhereItIsKept)
{
    const QVariantList texts = {QStringLiteral(" PE\u00D1A "), QVariant(QString()), QString(""), nullOf(QMetaType::QString), QStringLiteral("x")};
    for (const QVariant& besides : {QVariant(QStringLiteral("y")), QVariant(QStringLiteral("\u017DOFIA")), QVariant(7), QVariant(2.5)}) {
        QVariantList column = texts;
        column << besides;
        for (const int times : {1, 20}) {
            QVector<QVector<QVariant>> rows;
            for (int t = 0; t < times; ++t)
                for (const QVariant& v : column) rows.push_back({QVariant(1), v});
            const Recordset rs({QStringLiteral("n"), QStringLiteral("t")}, rows);
            for (int r = 0; r < rs.recordCount(); ++r) {
                const QVariant& want = column[r % column.size()];
                const bool isText = want.typeId() == QMetaType::QString && !want.toString().isNull();
                QAnyStringView seen;
                ASSERT_EQ(rs.viewText(r, 1, seen), isText) << r << " beside " << besides.toString().toStdString();
                if (isText) EXPECT_EQ(seen.toString(), want.toString()) << r << " of " << rs.recordCount();
            }
            QAnyStringView untouched;
            EXPECT_FALSE(rs.viewText(0, 0, untouched)); // a number
            EXPECT_FALSE(rs.viewText(rs.recordCount(), 1, untouched));
            EXPECT_FALSE(rs.viewText(0, 2, untouched));
        }
    }
}

// A result filled with texts of every kind (Latin-1, UTF-16 that fits Latin-1 or does not, UTF-8)
// reads them back as strings, short or long.
TEST(RecordsetStorage, AFilledTextReadsBackWhateverItCameAs)
{
    const QString wide = QStringLiteral("\u017DOFIA \u2013");
    const QString latin = QStringLiteral("MU\u00D1OZ");
    const QByteArray latinBytes = latin.toLatin1(), utf8 = wide.toUtf8();
    for (const int rows : {3, 100}) {
        Recordset rs;
        {
            Recordset::Filler fill(rs, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, rows);
            for (int r = 0; r < rows; ++r) {
                fill.text(0, QLatin1StringView(latinBytes));
                fill.text(1, QStringView(latin));
                fill.text(2, r % 2 ? QAnyStringView(QStringView(wide)) : QAnyStringView(QUtf8StringView(utf8)));
                fill.text(3, QLatin1StringView(""));
                fill.endRow();
            }
        }
        ASSERT_EQ(rs.recordCount(), rows);
        for (int r = 0; r < rows; ++r) {
            for (int c : {0, 1}) EXPECT_EQ(rs.valueAt(r, c), QVariant(latin)) << r << " " << c;
            EXPECT_EQ(rs.valueAt(r, 2), QVariant(wide)) << r;
            EXPECT_EQ(rs.valueAt(r, 3).typeId(), QMetaType::QString);
            EXPECT_TRUE(rs.valueAt(r, 3).toString().isEmpty());
        }
        expectColumnsViewedAsReadOneByOne(rs);
    }
}

// A result filled with doubles among whole numbers, as the SQLite driver fills an amount some of
// whose rows the engine keeps whole: each reads back as it came, by value and by number, and two
// results differing in one double are told apart.
TEST(RecordsetStorage, AFilledDoubleReadsBackAsItCame)
{
    const auto filled = [](int rows, double changed) {
        Recordset rs;
        Recordset::Filler fill(rs, {QStringLiteral("Amount")}, rows);
        for (int r = 0; r < rows; ++r) {
            if (r % 3 == 0) fill.number(0, 450);
            else if (r % 3 == 1) fill.real(0, r == 1 ? changed : -410.75);
            else fill.value(0, nullOf(QMetaType::LongLong));
            fill.endRow();
        }
        return rs;
    };
    for (const int rows : {3, 100}) {
        const Recordset rs = filled(rows, 410.75);
        for (int r = 0; r < rows; ++r) {
            const QVariant want = r % 3 == 0 ? QVariant(qint64(450)) : r % 3 == 2 ? nullOf(QMetaType::LongLong) : QVariant(r == 1 ? 410.75 : -410.75);
            expectSame(rs.valueAt(r, 0), want, "row " + std::to_string(r) + " of " + std::to_string(rows));
        }
        expectColumnsViewedAsReadOneByOne(rs);
        EXPECT_TRUE(rs.sameValues(filled(rows, 410.75))) << rows;
        EXPECT_FALSE(rs.sameValues(filled(rows, 410.76))) << rows;
        EXPECT_FALSE(rs.sameValues(filled(rows, 410.0))) << rows;
    }
}

TEST(RecordsetStorage, AShortRowReadsNullBeyondItsValues)
{
    Recordset rs({QStringLiteral("A"), QStringLiteral("B")}, {});
    rs.addRow({QStringLiteral("x")});
    rs.addRow({QStringLiteral("y"), QStringLiteral("z")});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_FALSE(rs.valueAt(0, 1).isValid());
    EXPECT_EQ(rs.textAt(0, QStringLiteral("B")), QString());
    EXPECT_EQ(rs.textAt(1, QStringLiteral("b")), QStringLiteral("z"));
}

TEST(RecordsetStorage, AMappedColumnChangesOnlyItsOwnCopy)
{
    Recordset rs({QStringLiteral("Name"), QStringLiteral("Flag")}, {{QStringLiteral("ana"), QVariant(1)}, {QVariant(), QVariant(0)}});
    const Recordset before = rs;
    rs.mapColumn(0, [](const QVariant& v) { return v.isNull() ? QVariant(QStringLiteral("-")) : QVariant(v.toString().toUpper()); });
    rs.mapColumn(5, [](const QVariant&) { return QVariant(); }); // no such column: nothing happens
    EXPECT_EQ(rs.textAt(0, QStringLiteral("Name")), QStringLiteral("ANA"));
    EXPECT_EQ(rs.textAt(1, QStringLiteral("Name")), QStringLiteral("-"));
    EXPECT_EQ(rs.valueAt(1, 1), QVariant(0));
    EXPECT_EQ(before.textAt(0, QStringLiteral("Name")), QStringLiteral("ana"));
    EXPECT_TRUE(before.valueAt(1, 0).isNull());
}

// A column of texts rewritten by hand: each text the writer takes is replaced by what it wrote, any
// other value (a null, a number, a text it leaves) goes through the conversion; in a short result
// and a long one, the copies taken before keeping theirs. The fields can be named anew, found by
// their new names without regard to case.
TEST(RecordsetStorage, ATextColumnRewrittenByHand)
{
    const QVariant nullText = nullOf(QMetaType::QString);
    const QVariantList given = {QStringLiteral("ab"), nullText, QStringLiteral("keep"), QVariant(7), QStringLiteral("PEÑA"), QString("")};
    const QVariantList want = {QStringLiteral("<ab>"), QStringLiteral("null"), QStringLiteral("KEEP"), QStringLiteral("7"),
                               QStringLiteral("<PENA>"), QStringLiteral("<>")};
    const auto writer = [](QAnyStringView text, char* out) {
        if (text == QLatin1String("keep")) return -1;
        QString s = QLatin1Char('<') + text.toString() + QLatin1Char('>');
        if (s.contains(QChar(0xD1))) s.replace(QChar(0xD1), QLatin1Char('N')); // ASCII out
        const QByteArray a = s.toLatin1();
        memcpy(out, a.constData(), size_t(a.size()));
        return int(a.size());
    };
    const auto convert = [](const QVariant& v) {
        return v.isNull() ? QVariant(QStringLiteral("null")) : QVariant(v.toString().toUpper());
    };
    for (const int times : {1, 20}) {
        QVector<QVector<QVariant>> rows;
        for (int t = 0; t < times; ++t)
            for (const QVariant& v : given) rows.append({QVariant(int(rows.size())), v});
        Recordset rs({QStringLiteral("N"), QStringLiteral("Text")}, rows);
        const Recordset before = rs;
        rs.mapColumn(1, writer, convert);
        rs.renameFields({QStringLiteral("Row"), QStringLiteral("Shown Text")});
        rs.renameFields({QStringLiteral("one name too few")}); // changes nothing
        ASSERT_EQ(rs.recordCount(), int(rows.size()));
        for (int r = 0; r < rs.recordCount(); ++r) {
            const std::string where = "row " + std::to_string(r) + " of " + std::to_string(rs.recordCount());
            expectSame(rs.valueAt(r, QStringLiteral("shown text")), want[r % given.size()], where);
            expectSame(rs.valueAt(r, QStringLiteral("ROW")), QVariant(r), where);
            expectSame(before.valueAt(r, QStringLiteral("Text")), given[r % given.size()], where);
        }
    }
}

// A stored date reads as the day it names, with or without its time, a 'T' or a blank between;
// a text naming no day is no date.
// Two results read the same only when every field and every value, of every type and every null,
// is the same: in short results (values as they came) and long ones (packed), and one of each.
TEST(RecordsetStorage, TheSameValuesAreToldFromAnyChange)
{
    const QVariant nullText = nullOf(QMetaType::QString);
    const QVector<QVector<QVariant>> base = {
        {QStringLiteral("X0001"), QStringLiteral("Complete blood count"), QStringLiteral("A"), QVariant(300), nullText},
        {QStringLiteral("X0002"), QStringLiteral("PEÑA test"), QStringLiteral("A"), QVariant(290), QString("")},
        {QStringLiteral("X0003"), QStringLiteral("Urinalysis"), QStringLiteral("I"), nullOf(QMetaType::Int), QStringLiteral("Y")},
    };
    const QStringList names{QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status"), QStringLiteral("RateA"),
                            QStringLiteral("Common")};
    // the rows repeated into a result of `rows` rows, one value changed (row, column, value) or none
    const auto result = [&](int rows, int row = -1, int column = 0, const QVariant& value = {}, const QStringList& fields = {}) {
        QVector<QVector<QVariant>> data;
        for (int r = 0; r < rows; ++r) data.append(base[r % base.size()]);
        if (row >= 0) data[row][column] = value;
        return Recordset(fields.isEmpty() ? names : fields, data);
    };
    struct Change { const char* what; int row, column; QVariant value; };
    const Change changes[] = {
        {"a text", 1, 1, QStringLiteral("PEÑA tesT")},
        {"a text's length", 0, 0, QStringLiteral("X001")},
        {"a wider text", 0, 1, QStringLiteral("Complete blood count – Ÿ")},
        {"a number", 1, 3, QVariant(291)},
        {"a null for a number", 0, 3, nullOf(QMetaType::Int)},
        {"a number for a null", 2, 3, QVariant(0)},
        {"an empty text for a null", 0, 4, QString("")},
        {"a null text for an empty one", 1, 4, nullText},
        {"a number for a text", 2, 4, QVariant(1)},
        {"a long number for a number", 1, 3, QVariant(qint64(290))},
    };
    for (const int rows : {3, 90}) {
        const Recordset one = result(rows);
        EXPECT_TRUE(one.sameValues(result(rows))) << rows << " rows";
        EXPECT_TRUE(one.sameValues(one));
        for (const Change& c : changes) {
            const int row = rows - 3 + c.row; // in the last rows, where a packed column's last text ends
            EXPECT_FALSE(one.sameValues(result(rows, row, c.column, c.value))) << c.what << ", " << rows << " rows";
            EXPECT_FALSE(result(rows, row, c.column, c.value).sameValues(one)) << c.what << ", " << rows << " rows";
        }
        EXPECT_FALSE(one.sameValues(result(rows + 1))) << "a row more";
        QStringList renamed = names;
        renamed[2] = QStringLiteral("STATUS");
        EXPECT_FALSE(one.sameValues(result(rows, -1, 0, {}, renamed))) << "a field named otherwise";
    }
    // a short result against a long one of the same rows is told apart by its rows alone
    EXPECT_FALSE(result(3).sameValues(result(90)));
    EXPECT_TRUE(Recordset().sameValues(Recordset()));
}

TEST(DbValueDates, TheStoredFormReadsAsItsDayAndTime)
{
    const struct {
        const char* text;
        QDateTime want;
    } cases[] = {
        {"2026-12-10 09:15:07", QDateTime(QDate(2026, 12, 10), QTime(9, 15, 7))},
        {"2026-12-10T09:15:07", QDateTime(QDate(2026, 12, 10), QTime(9, 15, 7))},
        {" 2026-12-10 09:15:07 ", QDateTime(QDate(2026, 12, 10), QTime(9, 15, 7))},
        {"2026-12-10", QDateTime(QDate(2026, 12, 10), QTime(0, 0))},
        {"2026-12-10 09:15:07.250", QDateTime(QDate(2026, 12, 10), QTime(9, 15, 7, 250))},
        {"2026-02-29 10:00:00", QDateTime()},
        {"0000-01-01", QDateTime()},
        {"2026-12-1x", QDateTime()},
    };
    for (const auto& c : cases) EXPECT_EQ(DbValue::toDateTime(QString::fromLatin1(c.text)), c.want) << c.text;
}

} // namespace
