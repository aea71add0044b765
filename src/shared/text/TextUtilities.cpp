/*
 * Free helpers that turn database values, typed keys and date parts into the form the entry
 * windows work with. They keep no state between calls: results come back as return values or
 * through the reference or widget passed in. Database values become text through DbValue, and
 * typed numbers are read through Fmt.
 */
#include "shared/text/TextUtilities.h"

#include "components/StationComponents.h"
#include "platform/db/Recordset.h"
#include "platform/text/Format.h"
#include "shared/modGlobalsRoutines.h"

#include <QColor>
#include <QProgressBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <cmath>

QString NullToStr(QVariant& value)
{
    const QString text = (value.isNull() || !value.isValid()) ? QStringLiteral(" ") : DbValue::text(value);
    value = text;
    return text;
}

void AppendClinicalText(QTextEdit& box, const QString& text, int fontSize, const QString& fontName, qint64 colour,
                        bool emphasis, bool prepend, ClinicalEmphasis kind)
{
    QTextCharFormat format;
    format.setFontFamilies({fontName});
    // The lowest byte is red and the third is blue, so 0x0000FF gives red and 0xFF0000 gives blue.
    format.setForeground(QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)));
    format.setFontPointSize(fontSize);
    if (kind == ClinicalEmphasis::Bold)
        format.setFontWeight(emphasis ? QFont::Bold : QFont::Normal);
    else
        format.setFontItalic(emphasis);
    QTextCursor cursor = box.textCursor();
    QString selected = cursor.selectedText();
    // Qt marks paragraph breaks in a selection with U+2029; they become plain newlines here, as
    // the added text's line ends do below.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QString added = text;
    added.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // insertText replaces the selection, so the selected text is written back together with the
    // new text, and both take the new format. With nothing selected, the new text goes in at the
    // cursor.
    cursor.insertText(prepend ? added + selected : selected + added, format);
    box.setTextCursor(cursor);
}

QString PadRight(const QString& text, int width, int mode)
{
    if (mode != 1) return QString();
    const QString trimmed = text.trimmed();
    if (trimmed.size() < width) return trimmed.leftJustified(width, QLatin1Char(' '));
    return text;
}

void SetRangeMax(QProgressBar* bar, int first, int last)
{
    if (last == 0 || !bar) return;
    bar->setMinimum(0);
    bar->setMaximum(last - first + 1);
}

bool IsAllDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

namespace {
QDate parseDate(const QString& text)
{
    const QString t = text.trimmed();
    // The first format that fits wins, and those with slashes put the month first: 03/04/2024 is
    // March 4. Text that fits none is left to DbValue.
    for (const char* f : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "MM-dd-yyyy", "M-d-yyyy", "yyyy/MM/dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return DbValue::toDateTime(t).date();
}
}

int GetAgeYears(const QString& dateText, const QString& secondDate)
{
    Q_UNUSED(secondDate);
    // Slashes with blanks and no digits count as no date, so parsing is skipped.
    if (dateText == QLatin1String("  /  /    ")) return 0;
    const QDate born = parseDate(dateText);
    if (!born.isValid()) return 0;
    const QDate today = GetServerDate().date();
    const qint64 days = born.daysTo(today);
    return int(std::floor(double(days) / 365.25));
}

void FilterNameKey(int& keyAscii)
{
    // Upper-casing has to come first, because the check below lets only capital letters through.
    keyAscii = KeyPress::AllUppers(keyAscii);
    if (keyAscii < 32) return;
    const bool allowed = (keyAscii >= 'A' && keyAscii <= 'Z') || keyAscii == ',' || keyAscii == '-' || keyAscii == 0xD1
                         || keyAscii == ' ';
    if (!allowed) keyAscii = 0;
}

QString JoinDateParts(const QString& year, const QString& month, const QString& day)
{
    QString out = year.trimmed();
    const double m = Fmt::roundHalfEven(Fmt::val(month));
    // The day is looked at only under a valid month: 2024, 3, 15 gives "2024.03.15", but 2024, 13,
    // 5 gives just "2024".
    if (m >= 1 && m <= 12) {
        out += QLatin1Char('.');
        if (m < 10) out += QLatin1Char('0');
        out += month.trimmed();
        const double d = Fmt::roundHalfEven(Fmt::val(day));
        if (d >= 1 && d <= 31) {
            out += QLatin1Char('.');
            if (d < 10) out += QLatin1Char('0');
            out += day.trimmed();
        }
    }
    return out;
}

bool HasText(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return false;
    return !DbValue::text(value).trimmed().isEmpty();
}
