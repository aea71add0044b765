#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"

#include <QHash>
#include <algorithm>
#include <bit>
#include <type_traits>
#include <vector>

namespace RecordsetStorage {
// One column of a result. Most columns hold texts, or numbers, with nulls among them: those are
// kept packed (the characters of every row in one buffer, or the numbers in one array: a double's
// bits beside long longs, each read back as it came), so that a list of hundreds of thousands of
// rows costs its characters, not a variant and a string apiece. A column of any other values, or
// of texts and numbers mixed, keeps variants.
class Column {
public:
    int size() const { return m_variants ? int(m_values.size()) : int(m_state.size()); }

    void append(const QVariant& v)
    {
        if (!m_variants && !appendPacked(v)) unpack();
        if (m_variants) m_values.push_back(v);
    }

    QVariant at(int row) const
    {
        if (m_variants) return m_values[size_t(row)];
        switch (State(m_state[size_t(row)])) {
        case State::Null: return QVariant(QMetaType(m_nullType));
        case State::NullText: return QVariant(QString());
        case State::Number:
            if (m_content == Content::Ints) return QVariant(int(m_numbers[size_t(row)]));
            return QVariant(m_numbers[size_t(row)]);
        case State::Real: return QVariant(std::bit_cast<double>(m_numbers[size_t(row)]));
        case State::Text: break;
        }
        return QVariant(textOf(size_t(row)).toString());
    }

    // The characters of row's text where they are kept; false for a value that is no text or a null text.
    bool view(int row, QAnyStringView& text) const
    {
        if (m_variants) return viewOf(m_values[size_t(row)], text);
        if (State(m_state[size_t(row)]) != State::Text) return false;
        text = textOf(size_t(row));
        return true;
    }

    bool wholeNumber(int row, qint64& number) const
    {
        if (m_variants) return wholeNumberOf(m_values[size_t(row)], number);
        if (State(m_state[size_t(row)]) != State::Number) return false;
        number = m_numbers[size_t(row)];
        return true;
    }

    // A double kept packed; false for any other value, and for a column of variants.
    bool real(int row, double& number) const
    {
        if (m_variants || State(m_state[size_t(row)]) != State::Real) return false;
        number = std::bit_cast<double>(m_numbers[size_t(row)]);
        return true;
    }

    // The row's variant where the column keeps variants; null where it keeps its values packed.
    const QVariant* variantAt(int row) const { return m_variants ? &m_values[size_t(row)] : nullptr; }

    void views(int from, int count, Recordset::CellView* out) const
    {
        using Kind = Recordset::CellView::Kind;
        if (m_variants) {
            for (int i = 0; i < count; ++i) viewOfVariant(m_values[size_t(from + i)], out[i]);
            return;
        }
        for (int i = 0; i < count; ++i) {
            const size_t row = size_t(from + i);
            Recordset::CellView& cell = out[i];
            switch (State(m_state[row])) {
            case State::Null:
            case State::NullText: cell.kind = Kind::Null; break;
            case State::Number:
                cell.kind = Kind::Number;
                cell.number = m_numbers[row];
                break;
            case State::Real: cell.kind = Kind::Other; break;
            case State::Text:
                cell.kind = Kind::Text;
                cell.text = textOf(row);
                break;
            }
        }
    }

    static void viewOfVariant(const QVariant& v, Recordset::CellView& cell)
    {
        using Kind = Recordset::CellView::Kind;
        if (viewOf(v, cell.text)) cell.kind = Kind::Text;
        else if (wholeNumberOf(v, cell.number)) cell.kind = Kind::Number;
        else cell.kind = v.isNull() || v.typeId() == QMetaType::QString ? Kind::Null : Kind::Other; // a null text
    }

    static bool wholeNumberOf(const QVariant& v, qint64& number)
    {
        if (v.isNull()) return false;
        if (v.typeId() == QMetaType::Int) number = *static_cast<const int*>(v.constData());
        else if (v.typeId() == QMetaType::LongLong) number = *static_cast<const qint64*>(v.constData());
        else return false;
        return true;
    }

    static bool viewOf(const QVariant& v, QAnyStringView& text)
    {
        if (v.typeId() != QMetaType::QString) return false;
        const QString& s = *static_cast<const QString*>(v.constData());
        if (s.isNull()) return false;
        text = QStringView(s);
        return true;
    }

    // An int as its variant would append it, without the variant.
    void appendInt(int number)
    {
        if (!m_variants && decide(Content::Ints)) return push(State::Number, number);
        append(QVariant(number));
    }

    // A null of the type as its variant would append it, without the variant.
    void appendNull(QMetaType type)
    {
        if (!m_variants && packNull(type.id())) return;
        append(QVariant(type));
    }

    // A whole number as a variant of a long long would append it, without the variant.
    void appendNumber(qint64 number)
    {
        if (!m_variants && decide(Content::LongLongs)) return push(State::Number, number);
        append(QVariant(number));
    }

    // A double as its variant would append it, without the variant.
    void appendReal(double number)
    {
        if (!m_variants && decide(Content::LongLongs)) return push(State::Real, std::bit_cast<qint64>(number));
        append(QVariant(number));
    }

    // A string as its variant would append it, without the variant (a null string stays null).
    void appendString(const QString& s)
    {
        if (!m_variants && packString(s)) return;
        append(QVariant(s));
    }

    // A text of bytes below 0x80 (Latin-1 as they are).
    void appendAscii(const char* text, int length)
    {
        if (!m_variants && !m_wide && decide(Content::Texts)) {
            push(State::Text, 0);
            m_narrowText.insert(m_narrowText.end(), text, text + length);
            return;
        }
        append(QVariant(QString::fromLatin1(text, length)));
    }

    // Every row of another column after this one's, as appending its values one by one would keep
    // them; two columns packed alike are joined as they are kept (a list's next page, thousands of
    // rows, goes in without a variant made of each value).
    void appendFrom(const Column& o)
    {
        const bool nullsAlike = !m_sawNull || !o.m_sawNull || m_nullType == o.m_nullType;
        if (m_variants || o.m_variants || m_content == Content::Unknown || m_content != o.m_content || !nullsAlike) {
            for (int r = 0; r < o.size(); ++r) append(o.at(r));
            return;
        }
        if (o.m_sawNull && !m_sawNull) {
            m_nullType = o.m_nullType;
            m_sawNull = true;
        }
        m_state.insert(m_state.end(), o.m_state.begin(), o.m_state.end());
        if (m_content != Content::Texts) {
            m_numbers.insert(m_numbers.end(), o.m_numbers.begin(), o.m_numbers.end());
            return;
        }
        const quint32 offset = textSize();
        for (const quint32 slot : o.m_slot) m_slot.push_back(offset + slot);
        if (o.m_wide && !m_wide) widen();
        if (!m_wide) m_narrowText.insert(m_narrowText.end(), o.m_narrowText.begin(), o.m_narrowText.end());
        else if (o.m_wide) m_wideText.append(o.m_wideText);
        else m_wideText.append(QLatin1StringView(o.m_narrowText.data(), qsizetype(o.m_narrowText.size())));
    }

    void reserve(qsizetype rows, qsizetype textBytes = 0)
    {
        if (m_variants) return m_values.reserve(size_t(rows));
        m_state.reserve(size_t(rows));
        m_slot.reserve(size_t(rows)); // let go of when the column holds numbers
        if (textBytes > 0) m_narrowText.reserve(size_t(textBytes));
    }

    // The same values row by row: two columns packed alike are compared as they are kept.
    bool sameAs(const Column& o) const
    {
        if (!m_variants && !o.m_variants && m_content == o.m_content && m_wide == o.m_wide && m_nullType == o.m_nullType)
            return m_state == o.m_state && m_slot == o.m_slot && m_numbers == o.m_numbers &&
                   (m_wide ? m_wideText == o.m_wideText : m_narrowText == o.m_narrowText);
        if (size() != o.size()) return false;
        for (int r = 0; r < size(); ++r)
            if (!sameValue(at(r), o.at(r))) return false;
        return true;
    }

    static bool sameValue(const QVariant& a, const QVariant& b)
    {
        return a.typeId() == b.typeId() && a.isNull() == b.isNull() && (a.isNull() || a == b);
    }

private:
    enum class State : quint8 { Text, Null, NullText, Number, Real };
    enum class Content { Unknown, Texts, Ints, LongLongs };

    quint32 textSize() const { return quint32(m_wide ? m_wideText.size() : m_narrowText.size()); }

    // A packed text row's characters where they are kept: a text ends where the next row's begins.
    QAnyStringView textOf(size_t row) const
    {
        const quint32 begin = m_slot[row];
        const quint32 end = row + 1 < m_slot.size() ? m_slot[row + 1] : textSize();
        if (m_wide) return QStringView(m_wideText.constData() + begin, qsizetype(end - begin));
        return QLatin1StringView(m_narrowText.data() + begin, qsizetype(end - begin));
    }

    bool appendPacked(const QVariant& v)
    {
        if (v.isNull()) return packNull(v.typeId());
        const int type = v.typeId();
        if (type == QMetaType::QString) return packString(*static_cast<const QString*>(v.constData()));
        if (type == QMetaType::Int || type == QMetaType::LongLong) {
            if (!decide(type == QMetaType::Int ? Content::Ints : Content::LongLongs)) return false;
            push(State::Number, type == QMetaType::Int ? qint64(*static_cast<const int*>(v.constData()))
                                                       : *static_cast<const qint64*>(v.constData()));
            return true;
        }
        if (type == QMetaType::Double) {
            if (!decide(Content::LongLongs)) return false;
            push(State::Real, std::bit_cast<qint64>(*static_cast<const double*>(v.constData())));
            return true;
        }
        return false;
    }

    bool packNull(int type)
    {
        // a null reads back as the driver gave it
        if (m_state.empty() || !m_sawNull) m_nullType = type;
        m_sawNull = true;
        if (type != m_nullType) return false;
        push(State::Null, 0);
        return true;
    }

    bool packString(const QString& s)
    {
        if (!decide(Content::Texts)) return false;
        if (s.isNull()) {
            push(State::NullText, 0);
            return true;
        }
        if (!m_wide && !std::all_of(s.cbegin(), s.cend(), [](QChar ch) { return ch.unicode() < 0x100; })) widen();
        push(State::Text, 0);
        if (m_wide) m_wideText.append(s);
        else
            for (QChar ch : s) m_narrowText.push_back(char(ch.unicode())); // Latin-1, checked above
        return true;
    }

    // Every text kept as UTF-16 from now on: one that is not Latin-1 has come.
    void widen()
    {
        m_wideText = QString::fromLatin1(m_narrowText.data(), qsizetype(m_narrowText.size()));
        m_narrowText = {};
        m_wide = true;
    }

    // The first value that is not null says what the column holds.
    bool decide(Content content)
    {
        if (m_content == content) return true;
        if (m_content != Content::Unknown) return false;
        m_content = content;
        if (content == Content::Texts) m_numbers = {};
        else m_slot = {};
        return true;
    }

    void push(State state, qint64 number)
    {
        m_state.push_back(quint8(state));
        if (m_content != Content::Texts) m_numbers.push_back(number);
        if (m_content == Content::Texts || m_content == Content::Unknown) m_slot.push_back(textSize());
    }

    void unpack()
    {
        QVector<QVariant> values;
        values.reserve(size() + 1);
        for (int r = 0; r < size(); ++r) values.push_back(at(r));
        *this = Column();
        m_variants = true;
        m_values = std::move(values);
    }

    bool m_variants = false;
    Content m_content = Content::Unknown;
    std::vector<quint8> m_state;   // State of each row
    std::vector<quint32> m_slot;   // where each row's text begins (texts)
    std::vector<qint64> m_numbers; // each row's number (whole numbers)
    std::vector<char> m_narrowText; // every text, while all are Latin-1 (appended to without a string's checks)
    QString m_wideText;            // every text, once one is not
    bool m_wide = false;
    int m_nullType = QMetaType::UnknownType;
    bool m_sawNull = false;
    QVector<QVariant> m_values;    // variants
};
} // namespace RecordsetStorage
using RecordsetStorage::Column;

struct Recordset::Data {
    QStringList names;
    QHash<QString, int> index; // lower-case name -> column; only for wide results
    std::vector<Column> columns;
    int rows = 0;
    // A short result keeps its values as they came, row after row, in one array: a look-up's row
    // costs one allocation, not one per column. Past kPackFrom rows they go into packed columns;
    // a result expected to hold kFlatBelow rows or more is packed from its first.
    bool flat = false;
    QVector<QVariant> cells;

    // The names, found without regard to case.
    void setNames(const QStringList& fieldNames);
    // The columns of an empty result; flat when fewer than kFlatBelow rows are expected.
    void start(const QStringList& fieldNames, qsizetype expectedRows);
    // The flat values moved into their columns.
    void unflatten();

    QVariant at(int row, int col) const
    {
        return flat ? cells[qsizetype(row) * qsizetype(columns.size()) + col] : columns[size_t(col)].at(row);
    }

    // One more row; a row of fewer values reads null beyond them.
    void appendRow(const QVariant* values, int n)
    {
        const int width = int(columns.size());
        if (flat) {
            for (int c = 0; c < width; ++c) cells.push_back(c < n ? values[c] : QVariant());
        } else {
            for (int c = 0; c < width; ++c) columns[size_t(c)].append(c < n ? values[c] : QVariant());
        }
        endRow();
    }

    void endRow();

    // The first n rows of another result (or of this one, as it stands) after this one's rows.
    void appendRows(const Data& o, int n);
};

namespace {
// Narrow results (most look-ups) find a field by scanning; wide ones build a hash once.
constexpr int kScanLimit = 12;
// Results shorter than this keep variants (a look-up's row); longer ones are packed by column.
constexpr int kPackFrom = 64;
// A list of a few dozen rows packs its texts in a few buffers, where variants cost an allocation
// each and a move into the columns once past kPackFrom (a statement's rows vary from run to run).
constexpr int kFlatBelow = 8;
}

void Recordset::Data::start(const QStringList& fieldNames, qsizetype expectedRows)
{
    setNames(fieldNames);
    columns.resize(size_t(fieldNames.size()));
    flat = expectedRows < kFlatBelow;
    if (flat) cells.reserve(qMax<qsizetype>(expectedRows, 1) * fieldNames.size());
    else
        for (Column& c : columns) c.reserve(expectedRows);
}

void Recordset::Data::setNames(const QStringList& fieldNames)
{
    names = fieldNames;
    index.clear();
    if (fieldNames.size() > kScanLimit) {
        for (int i = 0; i < fieldNames.size(); ++i) {
            const QString key = fieldNames[i].toLower();
            if (!index.contains(key)) index.insert(key, i);
        }
    }
}

void Recordset::Data::unflatten()
{
    if (!flat) return;
    const int width = int(columns.size());
    for (int c = 0; c < width; ++c) {
        Column& column = columns[size_t(c)];
        column.reserve(rows);
        for (int r = 0; r < rows; ++r) column.append(cells[qsizetype(r) * width + c]);
    }
    cells = QVector<QVariant>();
    flat = false;
}

void Recordset::Data::endRow()
{
    if (++rows == kPackFrom) unflatten();
}

void Recordset::Data::appendRows(const Data& o, int n)
{
    const int width = int(columns.size());
    if (flat && rows + n >= kPackFrom) unflatten();
    if (flat || o.flat || &o == this || n != o.rows || int(o.columns.size()) != width) {
        // value by value, as addRow takes them (a row of fewer values reads null beyond them)
        QVector<QVariant> row(width);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < width; ++c) row[c] = c < int(o.columns.size()) ? o.at(r, c) : QVariant();
            appendRow(row.constData(), width);
        }
        return;
    }
    for (int c = 0; c < width; ++c) columns[size_t(c)].appendFrom(o.columns[size_t(c)]);
    rows += n;
}

Recordset::Recordset() : d(std::make_shared<Data>()) {}

Recordset::Recordset(const QStringList& fieldNames, QVector<QVector<QVariant>> rows)
    : d(std::make_shared<Data>())
{
    d->start(fieldNames, rows.size());
    for (QVector<QVariant>& row : rows) {
        d->appendRow(row.constData(), int(row.size()));
        row = QVector<QVariant>(); // the rows go as they are packed
    }
}

Recordset::Filler::Filler(Recordset& rs, const QStringList& names, qsizetype expectedRows) : m_rs(rs)
{
    // an empty result of its own is filled in place: no second allocation per statement
    if (rs.d.use_count() != 1 || rs.d->rows != 0 || !rs.d->columns.empty()) rs.d = std::make_shared<Data>();
    rs.m_pos = 0;
    rs.d->start(names, expectedRows);
}

// The values of a row come column after column, so a flat result takes them in order.
void Recordset::Filler::value(int column, const QVariant& v)
{
    Data& d = *m_rs.d;
    if (d.flat) d.cells.push_back(v);
    else d.columns[size_t(column)].append(v);
}

void Recordset::Filler::ascii(int column, const char* text, int length)
{
    Data& d = *m_rs.d;
    if (d.flat) d.cells.push_back(QVariant(QString::fromLatin1(text, length)));
    else d.columns[size_t(column)].appendAscii(text, length);
}

void Recordset::Filler::number(int column, qint64 number)
{
    Data& d = *m_rs.d;
    if (d.flat) d.cells.push_back(QVariant(number));
    else d.columns[size_t(column)].appendNumber(number);
}

void Recordset::Filler::integer(int column, int number)
{
    Data& d = *m_rs.d;
    if (d.flat) d.cells.push_back(QVariant(number));
    else d.columns[size_t(column)].appendInt(number);
}

void Recordset::Filler::null(int column, QMetaType type)
{
    Data& d = *m_rs.d;
    if (d.flat) d.cells.push_back(QVariant(type));
    else d.columns[size_t(column)].appendNull(type);
}

void Recordset::Filler::real(int column, double number)
{
    Data& d = *m_rs.d;
    if (d.flat) d.cells.push_back(QVariant(number));
    else d.columns[size_t(column)].appendReal(number);
}

void Recordset::Filler::string(int column, const QString& text)
{
    Data& d = *m_rs.d;
    if (d.flat) d.cells.push_back(QVariant(text));
    else d.columns[size_t(column)].appendString(text);
}

void Recordset::Filler::text(int column, QAnyStringView text)
{
    text.visit([&](auto chars) {
        if constexpr (std::is_same_v<decltype(chars), QLatin1StringView>) ascii(column, chars.data(), int(chars.size()));
        else value(column, QVariant(chars.toString()));
    });
}

void Recordset::Filler::endRow() { m_rs.d->endRow(); }

void Recordset::mapColumn(int col, const std::function<QVariant(const QVariant&)>& convert)
{
    if (col < 0 || col >= fieldCount()) return;
    if (d.use_count() > 1) d = std::make_shared<Data>(*d); // the copies keep their values
    d->unflatten();
    Column& old = d->columns[size_t(col)];
    Column mapped;
    mapped.reserve(old.size());
    for (int r = 0; r < old.size(); ++r) mapped.append(convert(old.at(r)));
    old = std::move(mapped);
}

void Recordset::mapColumn(int col, const std::function<int(QAnyStringView, char*)>& text,
                          const std::function<QVariant(const QVariant&)>& convert)
{
    if (col < 0 || col >= fieldCount()) return;
    if (d.use_count() > 1) d = std::make_shared<Data>(*d); // the copies keep their values
    char out[kMappedText];
    QAnyStringView view;
    int n = -1;
    if (d->flat) {
        const qsizetype width = qsizetype(d->columns.size());
        for (int r = 0; r < d->rows; ++r) {
            QVariant& v = d->cells[qsizetype(r) * width + col];
            if (Column::viewOf(v, view) && (n = text(view, out)) >= 0) v = QVariant(QString::fromLatin1(out, n));
            else v = convert(v);
        }
        return;
    }
    Column& old = d->columns[size_t(col)];
    Column mapped;
    mapped.reserve(old.size(), qsizetype(old.size()) * 24);
    for (int r = 0; r < old.size(); ++r) {
        if (old.view(r, view) && (n = text(view, out)) >= 0) mapped.appendAscii(out, n);
        else mapped.append(convert(old.at(r)));
    }
    old = std::move(mapped);
}

void Recordset::renameFields(const QStringList& names)
{
    if (names.size() != fieldCount()) return;
    if (d.use_count() > 1) d = std::make_shared<Data>(*d);
    d->setNames(names);
}

bool Recordset::sameValues(const Recordset& other) const
{
    if (d == other.d) return true;
    if (d->names != other.d->names || d->rows != other.d->rows) return false;
    const int width = fieldCount();
    if (!d->flat && !other.d->flat) {
        for (int c = 0; c < width; ++c)
            if (!d->columns[size_t(c)].sameAs(other.d->columns[size_t(c)])) return false;
        return true;
    }
    for (int r = 0; r < d->rows; ++r)
        for (int c = 0; c < width; ++c)
            if (!Column::sameValue(d->at(r, c), other.d->at(r, c))) return false;
    return true;
}

int Recordset::recordCount() const { return d->rows; }
int Recordset::fieldCount() const { return d->names.size(); }
QString Recordset::fieldName(int index) const { return d->names.value(index); }
QStringList Recordset::fieldNames() const { return d->names; }
namespace {
// Names of another length never match without regard to case (case folds one unit to one), so
// only the names of the field's length are compared.
bool sameName(const QString& name, const QString& field)
{
    return name.size() == field.size() && (name == field || name.compare(field, Qt::CaseInsensitive) == 0);
}
}

bool Recordset::hasField(const QString& name) const
{
    if (d->names.size() > kScanLimit) return d->index.contains(name.toLower());
    for (const QString& n : d->names)
        if (sameName(n, name)) return true;
    return false;
}
bool Recordset::eof() const { return m_pos >= d->rows; }
void Recordset::moveFirst() { m_pos = 0; }
void Recordset::moveNext() { if (m_pos < d->rows) ++m_pos; }
void Recordset::move(int row) { m_pos = qBound(0, row, d->rows); }

int Recordset::column(const QString& field) const
{
    if (d->names.size() <= kScanLimit) {
        for (int i = 0; i < d->names.size(); ++i)
            if (sameName(d->names[i], field)) return i;
    } else {
        auto it = d->index.constFind(field.toLower());
        if (it != d->index.constEnd()) return it.value();
    }
    throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(field));
}

QVariant Recordset::valueAt(int row, int col) const
{
    if (row < 0 || row >= d->rows)
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (col < 0 || col >= d->names.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(col));
    return d->at(row, col);
}

bool Recordset::viewText(int row, int col, QAnyStringView& text) const
{
    if (row < 0 || row >= d->rows || col < 0 || col >= d->names.size()) return false;
    if (d->flat) return Column::viewOf(d->cells[qsizetype(row) * qsizetype(d->columns.size()) + col], text);
    return d->columns[size_t(col)].view(row, text);
}

bool Recordset::wholeNumber(int row, int col, qint64& number) const
{
    if (row < 0 || row >= d->rows || col < 0 || col >= d->names.size()) return false;
    if (d->flat) return Column::wholeNumberOf(d->cells[qsizetype(row) * qsizetype(d->columns.size()) + col], number);
    return d->columns[size_t(col)].wholeNumber(row, number);
}

double Recordset::numberAt(int row, int col) const
{
    qint64 whole;
    if (wholeNumber(row, col, whole)) return double(whole);
    if (row >= 0 && row < d->rows && col >= 0 && col < d->names.size()) {
        double real;
        if (!d->flat && d->columns[size_t(col)].real(row, real)) return real;
        const QVariant* v = d->flat ? &d->cells[qsizetype(row) * qsizetype(d->columns.size()) + col] : d->columns[size_t(col)].variantAt(row);
        if (v && v->typeId() == QMetaType::Double) return *static_cast<const double*>(v->constData()); // never null: a null reads as 0
    }
    return DbValue::toDouble(valueAt(row, col));
}

void Recordset::viewColumn(int col, int fromRow, int count, CellView* out) const
{
    if (col < 0 || col >= d->names.size() || fromRow < 0 || count < 0 || fromRow + count > d->rows)
        throw DbError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(col));
    if (!d->flat) return d->columns[size_t(col)].views(fromRow, count, out);
    const qsizetype width = qsizetype(d->columns.size());
    for (int i = 0; i < count; ++i) Column::viewOfVariant(d->cells[qsizetype(fromRow + i) * width + col], out[i]);
}

QVariant Recordset::valueAt(int row, const QString& field) const { return valueAt(row, column(field)); }
QString Recordset::textAt(int row, const QString& field) const { return DbValue::text(valueAt(row, field)); }
Key Recordset::keyAt(int row, int col) const { return Key(DbValue::text(valueAt(row, col))); }
QVariant Recordset::value(const QString& field) const { return valueAt(m_pos, column(field)); }
QVariant Recordset::value(int col) const { return valueAt(m_pos, col); }
bool Recordset::isNull(const QString& field) const { return value(field).isNull(); }
QString Recordset::text(const QString& field) const { return DbValue::text(value(field)); }
int Recordset::toInt(const QString& field) const { return int(DbValue::toLong(value(field))); }
qint64 Recordset::toLong(const QString& field) const { return DbValue::toLong(value(field)); }
double Recordset::toDouble(const QString& field) const { return DbValue::toDouble(value(field)); }
bool Recordset::toBool(const QString& field) const { return DbValue::toBool(value(field)); }
QDateTime Recordset::toDateTime(const QString& field) const { return DbValue::toDateTime(value(field)); }
QDate Recordset::toDate(const QString& field) const { return toDateTime(field).date(); }

void Recordset::addRow(const QVector<QVariant>& row) { d->appendRow(row.constData(), int(row.size())); }

void Recordset::addRows(const Recordset& more, int count)
{
    d->appendRows(*more.d, count < 0 ? more.d->rows : qMin(count, more.d->rows));
}

namespace DbValue {

bool readStored(QAnyStringView text, StoredDateTime& out)
{
    const qsizetype n = text.size();
    if (n != 10 && n != 19) return false;
    char in[19];
    bool plain = true;
    text.visit([&](auto chars) {
        for (qsizetype i = 0; i < n && plain; ++i) {
            const auto unit = chars[i];
            char32_t ch;
            if constexpr (std::is_class_v<decltype(unit)>) ch = unit.unicode(); // QChar, QLatin1Char
            else ch = char32_t(uchar(unit));
            plain = ch < 0x80;
            in[i] = char(ch);
        }
    });
    if (!plain || in[4] != '-' || in[7] != '-') return false;
    if (n == 19 && ((in[10] != ' ' && in[10] != 'T') || in[13] != ':' || in[16] != ':')) return false;
    const auto number = [&in](int at, int width) {
        int x = 0;
        for (int i = at; i < at + width; ++i) {
            if (in[i] < '0' || in[i] > '9') return -1;
            x = x * 10 + (in[i] - '0');
        }
        return x;
    };
    StoredDateTime t;
    t.year = number(0, 4);
    t.month = number(5, 2);
    t.day = number(8, 2);
    if (n == 19) {
        t.hour = number(11, 2);
        t.minute = number(14, 2);
        t.second = number(17, 2);
    }
    if (t.year < 1 || !QDate::isValid(t.year, t.month, t.day) || !QTime::isValid(t.hour, t.minute, t.second)) return false;
    out = t;
    return true;
}

QString text(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Double) {
        // whole numbers without a trailing ".0", as the server would show them
        const double x = v.toDouble();
        if (x == double(qint64(x)) && qAbs(x) < 1e15) return QString::number(qint64(x));
        return QString::number(x, 'g', 15);
    }
    return v.toString();
}

double toDouble(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0.0;
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? x : 0.0;
}

qint64 toLong(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    bool ok = false;
    const qint64 x = v.toLongLong(&ok);
    if (ok) return x;
    const double dbl = v.toDouble(&ok);
    return ok ? qint64(dbl) : 0;
}

bool toBool(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double x = s.toDouble(&ok);
    return ok && x != 0.0;
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    // The stored form by hand: the general parser costs several times the statement that fetched it.
    StoredDateTime t;
    if (readStored(s, t)) return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    for (const char* fmt : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss",
                            "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd", "MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(fmt));
        if (dt.isValid()) return dt;
    }
    return {};
}

} // namespace DbValue
