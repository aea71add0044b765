#pragma once
#include <QtGlobal>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAbstractSpinBox;
class QKeyEvent;
class QLineEdit;
class QObject;
class QString;
class QWidget;

// The boxes that take capitals only: a typed lower-case letter arrives as its capital, accented
// letters included (UpperCaseKeyCode). The key goes to the box again, so its own handling
// (selection, length limit, other filters) sees the capital.

// Installs the filter on the box, owned by the box.
void UpperCaseKeys(QWidget* box);

// A date or time box (QDateTimeEdit) walks its parts on Tab, so that a form of three time boxes took
// twelve Tabs and the next box's typing went into the box left behind: Tab and Shift+Tab leave it
// whole, as they leave every box; typing and the arrow keys still move between its parts.
void TabLeavesTheBox(QAbstractSpinBox* box);

// A list the keys reach (Tab, Shift+Tab) with no row current: its first row becomes current, marked
// as the chosen row holding the keys. With none, nothing showed that the keys were there, and the
// letters typed next chose a row unseen.
void KeysShowOnARow(QAbstractItemView* list);

// A text box beside a dialog's accepting button, for the user who starts typing while the button
// has the focus: a character key (Space, which would press the button, included) moves the focus to
// the end of the box and enters there. Enter on the button presses it, and the other control keys
// stay the button's. The button is never the dialog's default, which would look as if it held the
// keys while they are in the box.
void TypingGoesTo(QWidget* button, QWidget* box);

// A list whose current row a click chooses (the buttons that act on it enabled): Enter, Return or
// Space on the list chooses the row the arrows went to, as the click does. Where the list's note
// tells Enter to act on the line (as the double-click does), Enter and Return then press
// `enterPresses` when it was on already: on a line chosen before, never on the line a list read
// again merely stands on. Owned by the list.
void RowChoiceKeys(QAbstractItemView* list, std::function<void()> choose, QAbstractButton* enterPresses = nullptr);

// Alt with a character key that no button, tab, menu or shortcut answers reaches the focused box,
// which would enter the character as typed (an unused Alt+P put "P" into a search box): it enters
// nothing there, nor jumps in a list. Installed once, on the application.
void AltKeysTypeNothing();

// For a window that filters the box's keys itself: when the key is a letter that has a capital,
// sends the capital to the box and answers true (the caller then drops the original key).
bool SendKeyInUpperCase(QObject* box, const QKeyEvent* key);

// A rule for one character (its Unicode code, 32 or above) that enters a box: the code it enters
// as, or 0 to keep it out.
using CharacterRule = int (*)(int code);

// The characters of the text that the rule lets in, as it changes them; control characters
// (below 32) never enter as text.
QString FilteredText(const QString& text, CharacterRule rule);

// The rule of the boxes that take capitals: a letter enters as its capital (UpperCaseKeyCode),
// every other character as it is, but for a character beyond a single key code (an emoji; a code
// above 0xFFFF) or a broken one (U+FFFD), which stays out.
int UpperCaseCharacter(int code);

// Keeps what enters the line box to the rule, however it comes. A typed key the rule refuses is
// swallowed (the text and its selection stay), one it changes goes to the box again changed, so
// the box's own handling (read-only, length limit, selection) applies; control keys pass.
// Pasted, dropped or composed text enters without the refused characters, the cursor after what
// entered. Text the program puts into the box (setText) is left as it is.
void FilterEntry(QLineEdit* box, CharacterRule rule);

// What an edit of a line box put in: the stretch of the text after it between the part of the text
// before it that the edit kept in front and the part it kept behind, never splitting a character of
// two UTF-16 units. Size 0 when the edit only took text out.
struct InsertedStretch {
    qsizetype front = 0, size = 0;
};
InsertedStretch InsertedBetween(const QString& before, const QString& after);
