/*
 * Lets a judge rule on changes to a line box that were not typed. The box raises `typing` while it
 * handles a key; the validator reads that flag and the modified state before asking the judge.
 * KeepPlainNumber is such a judge for numbers.
 */
#include "platform/ui/JudgedLineEdit.h"

#include "platform/text/NumberRange.h"
#include "platform/ui/KeyFilters.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {
class BoxEdits : public QValidator {
public:
    BoxEdits(JudgedLineEdit* box, JudgedLineEdit::Judge judge) : QValidator(box), m_box(box), m_judge(std::move(judge)), m_before(box->text()) {}

    State validate(QString& text, int& pos) const override
    {
        if (m_box->isModified() && !m_box->typing && !m_judge(m_before, text, pos)) return Invalid;
        // Updated for typed and program-set text too, so the next change is compared with what the
        // box holds; a refusal leaves it.
        m_before = text;
        return Acceptable;
    }

private:
    JudgedLineEdit* m_box;
    JudgedLineEdit::Judge m_judge;
    mutable QString m_before; // the box's text before the change being judged
};
} // namespace

JudgedLineEdit::JudgedLineEdit(QWidget* parent) : QLineEdit(parent) {}

void JudgedLineEdit::setJudge(Judge judge) { setValidator(new BoxEdits(this, std::move(judge))); }

void JudgedLineEdit::keyPressEvent(QKeyEvent* e)
{
    // The paste shortcut is a key as well, but leaves the flag false so that its text is judged.
    const QScopedValueRollback<bool> typed(typing, !e->matches(QKeySequence::Paste));
    QLineEdit::keyPressEvent(e);
}

bool KeepPlainNumber(const QString& before, QString& text, int& pos, const std::function<bool(QChar)>& typable)
{
    if (InsertedBetween(before, text).size == 0) return true; // text only taken out
    // taken plain, never read up to its first other sign as another amount
    const std::optional<QString> plain = PlainNumberText(text);
    if (!plain || (typable && !std::all_of(plain->begin(), plain->end(), typable))) return false;
    // "1,234" becomes "1234" with the cursor at 4; a text already plain keeps its cursor.
    if (*plain != text) {
        text = *plain;
        pos = int(text.size());
    }
    return true;
}
