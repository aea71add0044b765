#include "platform/text/Money.h"

#include "platform/text/Format.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <charconv>
#include <cmath>

namespace {

using Wide = __int128;

// A decimal as written: sign, whole number of units of 10^-scale. Digits past the twelfth decimal
// are dropped (a factor or amount never carries more), so the arithmetic stays in 128 bits.
struct Decimal {
    bool negative = false;
    Wide units = 0;
    int scale = 0;
};

constexpr int kMaxScale = 12;

Wide power10(int n)
{
    Wide p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Reads [sign] digits [, digits ...] [. digits] from the start of the text (blanks before it
// skipped); commas between whole digits are thousands separators. Stops at anything else.
template <typename Char>
Decimal readDecimal(const Char* begin, const Char* end)
{
    Decimal d;
    const Char* p = begin;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && (*p == '-' || *p == '+')) d.negative = *p++ == '-';
    bool point = false;
    for (; p < end; ++p) {
        const auto ch = *p;
        if (ch >= '0' && ch <= '9') {
            if (!point) {
                if (d.units < Wide(1) << 100) d.units = d.units * 10 + (ch - '0');
            } else if (d.scale < kMaxScale) {
                d.units = d.units * 10 + (ch - '0');
                ++d.scale;
            }
        } else if (ch == ',' && !point) {
            continue;
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return d;
}

// units x 10^-scale rounded half away from zero to whole units of 10^-target.
Wide roundTo(Wide units, int scale, int target)
{
    if (scale <= target) return units * power10(target - scale);
    const Wide div = power10(scale - target);
    const Wide q = units / div, r = units % div;
    return r * 2 >= div ? q + 1 : q;
}

qint64 centavosOf(const Decimal& d)
{
    const Wide c = roundTo(d.units, d.scale, 2);
    return qint64(d.negative ? -c : c);
}

Decimal written(double value)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return readDecimal(buf, r.ptr);
}

QString withGroups(qint64 centavos, bool grouped)
{
    const bool negative = centavos < 0;
    quint64 rest = quint64(negative ? -centavos : centavos);
    const QString fraction = QStringLiteral(".%1").arg(int(rest % 100), 2, 10, QLatin1Char('0'));
    rest /= 100;
    QString whole = QString::number(rest);
    if (grouped)
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

// A stored amount read as a text or a number by code that takes any value (DbValue, a procedure's
// arguments): its decimal, or the double nearest it.
const bool kStoredConversions = [] {
    QMetaType::registerConverter<Money, QString>(&Money::decimal);
    QMetaType::registerConverter<Money, double>(&Money::toDouble);
    return true;
}();

} // namespace

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value)) return Money();
    return fromCentavos(centavosOf(written(value)));
}

Money Money::fromText(const QString& text)
{
    const QChar* b = text.constData();
    std::u16string_view view(reinterpret_cast<const char16_t*>(b), std::size_t(text.size()));
    return fromCentavos(centavosOf(readDecimal(view.data(), view.data() + view.size())));
}

Money Money::fromStored(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return Money();
    if (value.metaType() == QMetaType::fromType<Money>()) return value.value<Money>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromCentavos(value.toLongLong() * 100);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        return fromText(value.toString());
    }
}

QVariant Money::toStored() const { return QVariant::fromValue(*this); }

QString Money::text() const { return withGroups(m_centavos, true); }

QString Money::plain() const { return withGroups(m_centavos, false); }

QString Money::decimal() const { return Fmt::withoutTrailingZeros(plain()); }

Money Money::times(double factor) const
{
    if (!std::isfinite(factor)) return Money();
    const Decimal f = written(factor);
    const Wide product = Wide(m_centavos < 0 ? -m_centavos : m_centavos) * f.units; // centavos x 10^-scale
    const Wide c = roundTo(product, f.scale, 0);
    return fromCentavos(qint64((m_centavos < 0) != f.negative ? -c : c));
}

Money Money::dividedBy(double divisor) const
{
    if (!std::isfinite(divisor) || divisor == 0) return Money();
    const Decimal d = written(divisor);
    if (d.units == 0) return Money();
    // centavos / (units x 10^-scale) = centavos x 10^scale / units, half away from zero
    const Wide num = Wide(m_centavos < 0 ? -m_centavos : m_centavos) * power10(d.scale);
    const Wide c = (num * 2 + d.units) / (d.units * 2);
    return fromCentavos(qint64((m_centavos < 0) != d.negative ? -c : c));
}

Money Money::share(double part, double whole) const
{
    if (!std::isfinite(part) || !std::isfinite(whole)) return Money();
    const Decimal p = written(part), w = written(whole);
    if (w.units == 0) return Money();
    // centavos x (p.units / 10^p.scale) / (w.units / 10^w.scale)
    const Wide num = Wide(m_centavos < 0 ? -m_centavos : m_centavos) * p.units * power10(w.scale);
    const Wide den = w.units * power10(p.scale);
    const Wide c = (num * 2 + den) / (den * 2);
    return fromCentavos(qint64(((m_centavos < 0) != (p.negative != w.negative)) ? -c : c));
}
