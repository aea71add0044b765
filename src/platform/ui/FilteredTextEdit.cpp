/*
 * Key presses, pasted or dropped data and input-method commits each pass through FilteredText with
 * m_rule before QPlainTextEdit takes them in; key and input-method events the rule leaves
 * unchanged are forwarded as they came.
 */
#include "platform/ui/FilteredTextEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

FilteredTextEdit::FilteredTextEdit(CharacterRule rule, QWidget* parent) : QPlainTextEdit(parent), m_rule(rule) {}

QString FilteredTextEdit::Filtered(const QString& text) const
{
    // "\r\n" must stand first in the pattern: "a\r\nb" then splits into two lines, where "\r"
    // first would give an empty third between them.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    for (QString& line : lines) line = FilteredText(line, m_rule);
    return lines.join(QLatin1Char('\n'));
}

void FilteredTextEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Enter, Backspace, the shortcuts (Ctrl+V pastes through insertFromMimeData) go as they come
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return QPlainTextEdit::keyPressEvent(event);
    const QString kept = FilteredText(typed, m_rule);
    if (kept == typed) return QPlainTextEdit::keyPressEvent(event);
    // Nothing of the key is left to type; accepting it here keeps it from passing on to the parent
    // widget.
    if (kept.isEmpty()) {
        event->accept();
        return;
    }
    QKeyEvent changed(QEvent::KeyPress, event->key(), event->modifiers(), kept, event->isAutoRepeat(), ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&changed);
}

void FilteredTextEdit::insertFromMimeData(const QMimeData* source)
{
    // The read-only test is needed because insertPlainText edits even a read-only box.
    if (isReadOnly() || !source || !source->hasText()) return;
    insertPlainText(Filtered(source->text()));
    ensureCursorVisible();
}

void FilteredTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = Filtered(event->commitString());
    if (committed == event->commitString()) return QPlainTextEdit::inputMethodEvent(event);
    // The preedit text stays unfiltered while composing; the replacement range is carried over so
    // the filtered commit replaces the same characters.
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
}
