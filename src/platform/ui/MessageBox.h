#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// Buttons, icons and answers, as the windows name them.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbYesNoCancel = 3, vbYesNo = 4,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgAnswer : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// The one message box of the program: text, buttons and icon, title. Returns the answer.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// A message box as it was shown, for tests.
struct ShownMessage {
    QString text;
    QString title;
    int style = 0;
    int answer = 0;
};

// Tests script the program's message boxes and modal dialogs: nothing blocks, every text is kept.
namespace UiScript {
bool active();
void setActive(bool on);
void reset();                        // forgets answers, handlers and what was shown
void queueAnswer(int answer);        // next MsgBox returns this (otherwise OK / Yes)
const QList<ShownMessage>& shown();
QString lastText();
QStringList texts();
// Next modal dialog of this class name (QMetaObject::className) runs this handler while shown;
// a dialog the handler leaves open counts as closed by its frame.
void queueDialog(const QString& className, std::function<void(QDialog*)> handler);
// Dialogs run so far (class names), in order.
QStringList dialogsRun();
// What a script cannot go on from is reported here, naming the dialog or the question: a dialog
// with no queued handler (when strict), a dialog that never comes up as the top modal window, a
// window asked to run modally while it is already shown, a message answered by default over and
// over. The test harness makes each report the running test's failure; without a reporter it is
// a warning. The dialog is closed and the question answered No (Cancel), so nothing waits forever.
void setReporter(std::function<void(const QString& what)> report);
// Strict: a modal dialog no handler was queued for is reported (otherwise it counts as closed by
// its frame). reset() ends it, so a test opts in after its fixture's set-up.
void setStrict(bool on);
bool strict();
}

// The one way the program runs a modal dialog: exec() for a person, the queued handler in tests.
// A dialog already shown (a window opened modelessly by another road, or one already running) is
// never run again: it is brought forward and the answer is Rejected, as if closed by its frame;
// the road that meets it closes it first or refuses in words.
int runModal(QDialog* dialog);
