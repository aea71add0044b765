#pragma once
#include "platform/ui/KeyFilters.h"

#include <QPlainTextEdit>

class QString;

// A multi-line box whose text keeps to a character rule however it enters: typed, pasted (keys,
// the box's menu, the selection), dropped or composed by an input method. A line break stays (Enter
// types one); other control characters stay out. A typed key the rule changes reaches the box
// changed, so its own handling (read-only, length limit) applies. Text the program puts in
// (setPlainText, insertPlainText) is left as it is.
class FilteredTextEdit : public QPlainTextEdit {
public:
    FilteredTextEdit(CharacterRule rule, QWidget* parent = nullptr);

    // The text as the rule lets it in, line by line ("\r\n", "\r" and "\n" each one line break).
    QString Filtered(const QString& text) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    CharacterRule m_rule;
};
