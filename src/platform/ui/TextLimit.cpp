#include "platform/ui/TextLimit.h"

#include "platform/text/KeyRows.h"
#include "platform/text/NumberRange.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>

namespace {
const char* const kMaxLength = "maxLength";
// a line box's own "maxLength" property is its limit in units; its limit in characters is kept apart
const char* const kCharacterLimit = "characterLimit";
const char* const kLineBreakLength = "lineBreakLength"; // 2: a line break counts as two characters

// A character outside the basic plane (an emoji) is two UTF-16 units of a QString: a limit counts
// it once, as the database's column does.
bool pairAt(const QString& text, int i) { return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate(); }

// The length a limit counts: characters, a line break counted as breakWeight of them.
int countedLength(const QString& text, int breakWeight)
{
    return CharacterCount(text) + (breakWeight - 1) * int(text.count(QLatin1Char('\n')));
}

// The stretch [start, end) of the characters over the limit: those just before the cursor (what was
// inserted last), or the last ones when the cursor stands too near the start. Empty when the text
// is within the limit.
std::pair<int, int> excessStretch(const QString& text, int limit, int cursor, int breakWeight = 1)
{
    if (limit <= 0) return {0, 0};
    const int excess = countedLength(text, breakWeight) - limit;
    if (excess <= 0) return {0, 0};
    // the start of the characters ending at unit `end` that make up the excess, and how much they count
    auto stretchEndingAt = [&](int end) {
        int start = end;
        int counted = 0;
        while (counted < excess && start > 0) {
            const bool pair = start >= 2 && pairAt(text, start - 2);
            counted += !pair && text[start - 1] == QLatin1Char('\n') ? breakWeight : 1;
            start -= pair ? 2 : 1;
        }
        return std::pair{start, counted};
    };
    if (const auto [start, counted] = stretchEndingAt(cursor); counted >= excess) return {start, cursor};
    return {stretchEndingAt(int(text.size())).first, int(text.size())};
}

template <typename Box>
void trimToLimit(Box* box)
{
    const QString text = box->document()->toPlainText();
    QTextCursor c = box->textCursor();
    const int breakWeight = box->property(kLineBreakLength).toInt() == 2 ? 2 : 1;
    const auto [start, end] = excessStretch(text, box->property(kMaxLength).toInt(), c.position(), breakWeight);
    if (start == end) return;
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    box->setTextCursor(c);
}

void trimLine(QLineEdit* box)
{
    const auto [start, end] = excessStretch(box->text(), box->property(kCharacterLimit).toInt(), box->cursorPosition());
    if (start == end) return;
    box->setSelection(start, end - start);
    box->del();
}

template <typename Box>
void limit(Box* box, int maxLength, LineBreakLength lineBreak = LineBreakLength::One)
{
    const bool wired = box->property(kMaxLength).isValid();
    box->setProperty(kMaxLength, maxLength);
    box->setProperty(kLineBreakLength, lineBreak == LineBreakLength::Two ? 2 : 1);
    if (!wired) QObject::connect(box, &Box::textChanged, box, [box] { trimToLimit(box); });
    trimToLimit(box);
}
} // namespace

int CharacterCount(const QString& text)
{
    int n = 0;
    for (int i = 0; i < text.size(); i += pairAt(text, i) ? 2 : 1) ++n;
    return n;
}

void SetMaxLength(QPlainTextEdit* box, int maxLength, LineBreakLength lineBreak) { limit(box, maxLength, lineBreak); }
void SetMaxLength(QTextEdit* box, int maxLength) { limit(box, maxLength); }

void SetMaxLength(QLineEdit* box, int maxLength)
{
    const bool wired = box->property(kCharacterLimit).isValid();
    box->setProperty(kCharacterLimit, maxLength);
    // the box's own limit counts units: room for every character to be a pair, the rest trimmed here
    constexpr int kLineMax = 32767;
    box->setMaxLength(maxLength > 0 && maxLength < kLineMax / 2 ? maxLength * 2 : kLineMax);
    if (!wired) QObject::connect(box, &QLineEdit::textChanged, box, [box] { trimLine(box); });
    trimLine(box);
}

void SetNameText(QLineEdit* box, const QString& name)
{
    const QString mark = TwinMarkOf(name);
    const int limit = box->property(kCharacterLimit).toInt();
    if (mark.isEmpty() || limit <= 0 || CharacterCount(name) <= limit) {
        box->setText(name);
        return;
    }
    QString words = name.left(name.size() - mark.size());
    while (!words.isEmpty() && (CharacterCount(words) + CharacterCount(mark) > limit || words.endsWith(QLatin1Char(' '))))
        words.chop(words.size() >= 2 && pairAt(words, int(words.size()) - 2) ? 2 : 1);
    box->setText(words + mark);
}

void FitToRange(QLineEdit* box, const NumberRange& range) { SetMaxLength(box, range.width()); }

bool RefuseOutOfRange(QLineEdit* box, const NumberRange& range, bool emptyAllowed)
{
    if ((emptyAllowed && box->text().trimmed().isEmpty()) || range.accepts(box->text())) return false;
    MsgBox(range.message(), vbOKOnly | vbInformation, QStringLiteral("Notification"));
    box->setFocus();
    box->selectAll();
    return true;
}

int MaxLengthOf(const QObject* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) {
        const QVariant limit = line->property(kCharacterLimit);
        return limit.isValid() ? limit.toInt() : line->maxLength();
    }
    return box->property(kMaxLength).toInt();
}
