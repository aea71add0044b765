#include "platform/ui/KeyFilters.h"

#include "platform/text/UpperCaseKey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>
#include <QWidget>

namespace {
class UpperCaseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::KeyPress && SendKeyInUpperCase(watched, static_cast<QKeyEvent*>(event));
    }
};

// A character typed on the button goes to the box, with the focus.
class TypingRedirect : public QObject {
public:
    TypingRedirect(QWidget* button, QWidget* box) : QObject(button), m_box(box) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (auto* button = qobject_cast<QAbstractButton*>(parent())) button->click();
            return true;
        }
        const QString typed = key->text();
        if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        if (!m_box->isEnabled() || !m_box->isVisible()) return false;
        m_box->setFocus(Qt::OtherFocusReason);
        if (auto* text = qobject_cast<QPlainTextEdit*>(m_box)) text->moveCursor(QTextCursor::End);
        else if (auto* line = qobject_cast<QLineEdit*>(m_box)) line->end(false);
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), typed, key->isAutoRepeat(), ushort(key->count()));
        QCoreApplication::sendEvent(m_box, &again);
        return true;
    }

private:
    QWidget* m_box;
};

// Enter, Return and Space on the list: its click.
class RowChoice : public QObject {
public:
    RowChoice(QAbstractItemView* list, std::function<void()> choose, QAbstractButton* enterPresses)
        : QObject(list), m_choose(std::move(choose)), m_enterPresses(enterPresses)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Space) return false;
        const auto ready = [this] { return m_enterPresses && m_enterPresses->isEnabled() && m_enterPresses->isVisible(); };
        // a line already chosen (the button on): a list read again, which stands on a line nobody
        // chose, has it off, and there the key only chooses
        const bool chosen = key->key() != Qt::Key_Space && ready();
        m_choose();
        if (chosen && ready()) m_enterPresses->click();
        return true;
    }

private:
    std::function<void()> m_choose;
    QPointer<QAbstractButton> m_enterPresses;
};

// Typed keys: the rule applied to the key's text before the box sees it.
class EntryKeys : public QObject {
public:
    EntryKeys(QLineEdit* box, CharacterRule rule) : QObject(box), m_rule(rule) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        if (typed.isEmpty() || typed.at(0).unicode() < 32) return false; // Backspace, Enter, Ctrl+V...
        const QString kept = FilteredText(typed, m_rule);
        if (kept == typed) return false;
        if (!kept.isEmpty()) {
            QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), kept, key->isAutoRepeat(), ushort(key->count()));
            QCoreApplication::sendEvent(watched, &changed);
        }
        return true;
    }

private:
    CharacterRule m_rule;
};

// Everything else that enters the box (paste, drop, an input method's text) passes the box's
// validator: the part of the text that the user's change put in is filtered by the rule. A text the
// program sets leaves the box unmodified, and is kept as it is.
class EntryText : public QValidator {
public:
    EntryText(QLineEdit* box, CharacterRule rule) : QValidator(box), m_box(box), m_rule(rule), m_before(box->text()) {}

    State validate(QString& text, int& pos) const override
    {
        if (m_box->isModified()) keepInsertedToRule(text, pos);
        m_before = text;
        return Acceptable;
    }

private:
    void keepInsertedToRule(QString& text, int& pos) const
    {
        const auto [front, insertedSize] = InsertedBetween(m_before, text);
        if (insertedSize <= 0) return;
        const QString inserted = text.mid(front, insertedSize);
        const QString kept = FilteredText(inserted, m_rule);
        if (kept == inserted) return;
        text = text.left(front) + kept + text.mid(front + insertedSize);
        if (pos >= front + insertedSize) pos -= int(insertedSize - kept.size());
        else if (pos > front) pos = int(front + FilteredText(inserted.left(pos - front), m_rule).size());
    }

    QLineEdit* m_box;
    CharacterRule m_rule;
    mutable QString m_before; // the box's text before the change being validated
};
} // namespace

InsertedStretch InsertedBetween(const QString& before, const QString& after)
{
    const qsizetype shorter = qMin(after.size(), before.size());
    qsizetype front = 0;
    while (front < shorter && after.at(front) == before.at(front)) ++front;
    if (front > 0 && after.at(front - 1).isHighSurrogate()) --front;
    qsizetype back = 0;
    while (back < shorter - front && after.at(after.size() - 1 - back) == before.at(before.size() - 1 - back)) ++back;
    if (back > 0 && after.at(after.size() - back).isLowSurrogate()) --back;
    return {front, qMax<qsizetype>(0, after.size() - front - back)};
}

namespace {
// The box's own focusNextPrevChild walks its sections; its parent's moves the window's focus on
// from the focused box, as Tab does everywhere else.
class TabLeaves : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QWidget* parent = static_cast<QWidget*>(watched)->parentWidget();
        if (!parent) return false;
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(parent, &again);
        return true;
    }
};
} // namespace

void TabLeavesTheBox(QAbstractSpinBox* box)
{
    box->installEventFilter(new TabLeaves(box));
}

namespace {
class FirstRowShowsKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn) return false;
        auto* list = static_cast<QAbstractItemView*>(watched);
        if (!list->currentIndex().isValid() && list->model() && list->model()->rowCount() > 0)
            list->setCurrentIndex(list->model()->index(0, 0));
        return false;
    }
};
} // namespace

void KeysShowOnARow(QAbstractItemView* list)
{
    list->installEventFilter(new FirstRowShowsKeys(list));
}

void UpperCaseKeys(QWidget* box)
{
    box->installEventFilter(new UpperCaseFilter(box));
}

void RowChoiceKeys(QAbstractItemView* list, std::function<void()> choose, QAbstractButton* enterPresses)
{
    list->installEventFilter(new RowChoice(list, std::move(choose), enterPresses));
}

void TypingGoesTo(QWidget* button, QWidget* box)
{
    // never the dialog's default: the default's outline is the one the style gives the button
    // holding the keys, and it stood on the button while the keys were in the box
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
    button->installEventFilter(new TypingRedirect(button, box));
}

bool SendKeyInUpperCase(QObject* box, const QKeyEvent* key)
{
    const QString text = key->text();
    if (text.size() != 1) return false;
    const int typed = text.at(0).unicode();
    const int upper = UpperCaseKeyCode(typed);
    if (upper == typed) return false;
    QKeyEvent upperKey(QEvent::KeyPress, key->key(), key->modifiers(), QString(QChar(char16_t(upper))),
                       key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(box, &upperKey);
    return true;
}

QString FilteredText(const QString& text, CharacterRule rule)
{
    QString kept;
    // A character of two UTF-16 units (an emoji) is one character; a unit left alone reads as
    // the replacement character.
    for (const char32_t c : text.toUcs4()) {
        const int code = c < 32 ? 0 : rule(int(c));
        if (code > 0) kept += QStringView(QChar::fromUcs4(char32_t(code)));
    }
    return kept;
}

int UpperCaseCharacter(int code)
{
    if (code > 0xFFFF || code == 0xFFFD) return 0;
    return UpperCaseKeyCode(code);
}

void FilterEntry(QLineEdit* box, CharacterRule rule)
{
    box->installEventFilter(new EntryKeys(box, rule));
    box->setValidator(new EntryText(box, rule));
}

namespace {
// Seen before the box's own handling: shortcuts have already had the key. Ctrl+Alt is left alone
// (AltGr arrives so on some keyboards and enters its character by right).
class AltKeysToNothing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::AltModifier) || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return false;
        if (key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
        const bool typedInto = qobject_cast<QLineEdit*>(watched) || qobject_cast<QTextEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)
                               || qobject_cast<QAbstractSpinBox*>(watched) || qobject_cast<QComboBox*>(watched)
                               || qobject_cast<QAbstractItemView*>(watched);
        return typedInto;
    }
};
} // namespace

void AltKeysTypeNothing()
{
    static AltKeysToNothing* filter = nullptr;
    if (filter || !qApp) return;
    filter = new AltKeysToNothing(qApp);
    qApp->installEventFilter(filter);
}
