#include "platform/ui/TextLimit.h"

#include "platform/text/NumberRange.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace {
const char* const kMaxLength = "maxLength";
const char* const kLineBreakLength = "lineBreakLength"; // 2: a line break counts as two characters

// The box's length as its limit counts it: the characters, each line break counted as the limit says.
template <typename Box>
int countedLength(const Box* box)
{
    const QTextDocument* d = box->document();
    const int lineBreaks = d->blockCount() - 1;
    return d->characterCount() - 1 // the document's closing paragraph mark
           + lineBreaks * (box->property(kLineBreakLength).toInt() == 2 ? 1 : 0);
}

// Drops the characters over the limit just before the cursor (what was inserted last), or at the
// end when the cursor stands too near the start.
template <typename Box>
void trimToLimit(Box* box)
{
    static bool trimming = false; // the removals below change the text again
    const int limit = box->property(kMaxLength).toInt();
    if (trimming || limit <= 0 || countedLength(box) <= limit) return;
    trimming = true;
    const int length = box->document()->characterCount() - 1;
    QTextCursor c = box->textCursor();
    // a line break may count as two: drop one character at a time until the text fits
    int end = c.position() >= countedLength(box) - limit ? c.position() : length;
    c.beginEditBlock();
    while (end > 0 && countedLength(box) > limit) {
        c.setPosition(end - 1);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        --end;
    }
    c.endEditBlock();
    box->setTextCursor(c);
    trimming = false;
}

template <typename Box>
void limit(Box* box, int maxLength, LineBreakLength lineBreak)
{
    const bool wired = box->property(kMaxLength).isValid();
    box->setProperty(kMaxLength, maxLength);
    box->setProperty(kLineBreakLength, lineBreak == LineBreakLength::Two ? 2 : 1);
    if (!wired) QObject::connect(box, &Box::textChanged, box, [box] { trimToLimit(box); });
    trimToLimit(box);
}
} // namespace

void SetMaxLength(QPlainTextEdit* box, int maxLength, LineBreakLength lineBreak) { limit(box, maxLength, lineBreak); }
void SetMaxLength(QTextEdit* box, int maxLength) { limit(box, maxLength, LineBreakLength::One); }

void FitToRange(QLineEdit* box, const NumberRange& range) { box->setMaxLength(range.width()); }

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
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->maxLength();
    return box->property(kMaxLength).toInt();
}
