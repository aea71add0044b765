#include "platform/ui/TextLimit.h"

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

// A character outside the basic plane (an emoji) is two UTF-16 units of a QString: a limit counts
// it once, as the database's column does.
bool pairAt(const QString& text, int i) { return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate(); }

// The start of the `count` characters that end at unit `end` (fewer when the text starts first).
int charactersBefore(const QString& text, int end, int count)
{
    int start = end;
    for (; count > 0 && start > 0; --count) start -= start >= 2 && pairAt(text, start - 2) ? 2 : 1;
    return start;
}

// The stretch [start, end) of the characters over the limit: those just before the cursor (what was
// inserted last), or the last ones when the cursor stands too near the start. Empty when the text
// is within the limit.
std::pair<int, int> excessStretch(const QString& text, int limit, int cursor)
{
    if (limit <= 0) return {0, 0};
    const int excess = CharacterCount(text) - limit;
    if (excess <= 0) return {0, 0};
    const int start = charactersBefore(text, cursor, excess);
    if (CharacterCount(text.left(cursor)) - CharacterCount(text.left(start)) == excess) return {start, cursor};
    return {charactersBefore(text, int(text.size()), excess), int(text.size())};
}

template <typename Box>
void trimToLimit(Box* box)
{
    const QString text = box->document()->toPlainText();
    QTextCursor c = box->textCursor();
    const auto [start, end] = excessStretch(text, box->property(kMaxLength).toInt(), c.position());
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
void limit(Box* box, int maxLength)
{
    const bool wired = box->property(kMaxLength).isValid();
    box->setProperty(kMaxLength, maxLength);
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

void SetMaxLength(QPlainTextEdit* box, int maxLength) { limit(box, maxLength); }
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
