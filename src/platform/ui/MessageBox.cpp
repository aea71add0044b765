#include "platform/ui/MessageBox.h"

#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QWindow>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>

namespace {
struct ScriptState {
    bool active = false;
    std::deque<int> answers;
    QList<ShownMessage> shown;
    std::deque<std::pair<QString, std::function<void(QDialog*)>>> dialogs;
    QStringList dialogsRun;
    // how often each message (title and text) was answered by default since the last reset
    QHash<QString, int> defaulted;
    std::function<void(const QString&)> reporter;
    bool strict = false;
};
ScriptState& st()
{
    static ScriptState s;
    return s;
}

int defaultAnswer(int style)
{
    switch (style & 7) {
    case vbYesNo:
    case vbYesNoCancel:
        if ((style & 7) == vbYesNoCancel && (style & vbDefaultButton3)) return vbCancel;
        return (style & vbDefaultButton2) ? vbNo : vbYes;
    default: return vbOK;
    }
}

// The answer that leaves what a question offers: No, or Cancel where there is one.
int leavingAnswer(int style)
{
    switch (style & 7) {
    case vbYesNo: return vbNo;
    case vbYesNoCancel:
    case vbOKCancel: return vbCancel;
    default: return vbOK;
    }
}

void report(const QString& what)
{
    if (st().reporter) st().reporter(what);
    else qWarning("%s", qPrintable(what));
}

QString nameOf(const QObject* window) { return QString::fromLatin1(window->metaObject()->className()); }

// A message answered by default this often since the reset is a loop the script did not foresee:
// it is reported and answered the other way; should even that not end it, the run stops.
constexpr int kDefaultedLoop = 200;
}

namespace UiScript {
bool active() { return st().active; }
void setActive(bool on) { st().active = on; }
void reset()
{
    st().answers.clear();
    st().shown.clear();
    st().dialogs.clear();
    st().dialogsRun.clear();
    st().defaulted.clear();
    st().strict = false;
}
void queueAnswer(int answer) { st().answers.push_back(answer); }
const QList<ShownMessage>& shown() { return st().shown; }
QString lastText() { return st().shown.isEmpty() ? QString() : st().shown.last().text; }
QStringList texts()
{
    QStringList out;
    for (const auto& m : st().shown) out << m.text;
    return out;
}
void queueDialog(const QString& className, std::function<void(QDialog*)> handler)
{
    st().dialogs.emplace_back(className, std::move(handler));
}
QStringList dialogsRun() { return st().dialogsRun; }
void setReporter(std::function<void(const QString&)> report) { st().reporter = std::move(report); }
void setStrict(bool on) { st().strict = on; }
bool strict() { return st().strict; }
}

namespace {
// Worked by keys: the focus frame shows from the opening, not only once Tab has been pressed. Qt
// clears the window's mark of keyboard focus as it activates the window, so it is set again there.
class KeysShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

void ShowKeysFromTheOpening(QDialog* dialog)
{
    static const char* const kShown = "keysShownFromTheOpening";
    if (dialog->property(kShown).toBool()) return;
    dialog->setProperty(kShown, true);
    dialog->installEventFilter(new KeysShown(dialog));
}
bool showAsTheFirstWindow(QDialog* dialog);
} // namespace

int MsgBox(const QString& text, int style, const QString& title)
{
    const QString caption = title.isEmpty() ? QCoreApplication::applicationName() : title;
    if (st().active) {
        int answer = defaultAnswer(style);
        if (!st().answers.empty()) {
            answer = st().answers.front();
            st().answers.pop_front();
        } else {
            const int times = ++st().defaulted[caption + QLatin1Char('\n') + text];
            const QString what = QStringLiteral("The message \"%1\" (\"%2\") was answered by default %3 times: it loops.")
                                     .arg(text, caption).arg(times);
            if (times == kDefaultedLoop) report(what);
            if (times >= 2 * kDefaultedLoop) qFatal("%s", qPrintable(what));
            if (times >= kDefaultedLoop) answer = leavingAnswer(style);
        }
        st().shown.push_back({text, caption, style, answer});
        return answer;
    }
    // The box sits on the window it speaks for. Before the window manager has activated the dialog
    // running (the log-in on a fresh start) there is no active window: the dialog is that window.
    QWidget* owner = QApplication::activeWindow();
    if (!owner) owner = QApplication::activeModalWidget();
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    const int icon = style & 0x70;
    box.setIcon(icon == vbCritical ? QMessageBox::Critical
                : icon == vbQuestion ? QMessageBox::Question
                : icon == vbExclamation ? QMessageBox::Warning
                : icon == vbInformation ? QMessageBox::Information
                                        : QMessageBox::NoIcon);
    QPushButton* def = nullptr;
    switch (style & 7) {
    case vbYesNo:
    case vbYesNoCancel: {
        auto* yes = box.addButton(QMessageBox::Yes);
        auto* no = box.addButton(QMessageBox::No);
        QPushButton* cancel = (style & 7) == vbYesNoCancel ? box.addButton(QMessageBox::Cancel) : nullptr;
        def = (cancel && (style & vbDefaultButton3)) ? cancel : (style & vbDefaultButton2) ? no : yes;
        break;
    }
    case vbOKCancel:
        def = box.addButton(QMessageBox::Ok);
        box.addButton(QMessageBox::Cancel);
        break;
    default:
        def = box.addButton(QMessageBox::Ok);
    }
    box.setDefaultButton(def);
    ShowKeysFromTheOpening(&box);
    // a box that is the program's first window (a refusal before the log-in) is shown as the log-in is
    if (showAsTheFirstWindow(&box)) box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    default: return (style & 7) == vbYesNo ? vbNo : vbOK;
    }
}

namespace {
// The window below a closed dialog takes the keys back when no window has them: a dialog that
// closes as its own message box closes (a save's "... saved.", a question's Yes) left the window
// manager nothing to give the activation to, and the keys went nowhere. Below is the modal dialog
// now on top, or else the dialog's parent window.
void activateWindowBelow(QWidget* parent)
{
    QWidget* below = QApplication::activeModalWidget();
    if (!below) below = parent;
    const QWidget* active = QApplication::activeWindow();
    if (!below || !below->isVisible() || below->isActiveWindow() || (active && active->isVisible()) || QApplication::activePopupWidget())
        return;
    below->activateWindow();
}

// The program's first window may be asked for while the desktop's window manager is still starting
// (a session that starts both at once): a manager that takes the request to show it and drops it
// leaves the program waiting on a window nobody sees. Shown here before its loop runs and, when the
// screen has not shown it within a second, asked for again. False when it was closed meanwhile.
bool showAsTheFirstWindow(QDialog* dialog)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || dialog->isVisible()) return true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != dialog && w->isVisible()) return true;
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    const auto shown = [dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); };
    QEventLoop wait;
    QElapsedTimer since;
    since.start();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &wait, [&] {
        if (shown() || !dialog->isVisible() || since.elapsed() >= 1000) wait.quit();
    });
    look.start(20);
    wait.exec();
    if (!dialog->isVisible()) return false;
    if (!shown()) {
        qWarning("The window \"%s\" was not shown within a second; it is asked for again.", qUtf8Printable(dialog->windowTitle()));
        dialog->hide();
        dialog->show();
    }
    return true;
}

// exec() deletes a dialog that deletes itself on closing before its caller has read its answer, and
// deletes it even when it was only hidden. Here a dialog ended by accept, reject or close is unloaded
// once its caller is back in the event loop (deleteLater), and one that only hid itself stays loaded.
int execKeepingAnswer(QDialog* dialog)
{
    // a kept dialog closed earlier in this turn of the event loop is shown again: the unloading its
    // closing posted no longer applies
    QCoreApplication::removePostedEvents(dialog, QEvent::DeferredDelete);
    dialog->setProperty(kUnloadingProperty, QVariant());
    const bool deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    bool finished = false;
    const QMetaObject::Connection done = QObject::connect(dialog, &QDialog::finished, dialog, [&finished] { finished = true; });
    const QPointer<QDialog> guard(dialog);
    const QPointer<QWidget> parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    // A dialog of no window that nobody placed is centred over the window it was opened from, and
    // so placed before it shows: left to its show, its place counts as no place of its own and the
    // window manager puts it where it likes, now and then at the screen's top-left corner.
    if (!parent && !dialog->isVisible() && !dialog->testAttribute(Qt::WA_Moved)) {
        QWidget* opener = QApplication::activeWindow();
        if (opener && opener != dialog) {
            if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize(); // the size its show would give it
            const QRect over = opener->frameGeometry();
            dialog->move(over.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
        }
    }
    const int result = showAsTheFirstWindow(dialog) ? dialog->exec() : dialog->result();
    activateWindowBelow(parent);
    if (!guard) return result;
    QObject::disconnect(done);
    dialog->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    if (deleteOnClose && finished) {
        // unloaded once its caller has read it; the next instance() makes a fresh one meanwhile
        dialog->setProperty(kUnloadingProperty, true);
        dialog->deleteLater();
    }
    return result;
}


// Runs the script once the dialog's own modal loop has it on top and it has been activated, as a
// person answers a window once it is there: a dialog that opens another while it shows (a look-up
// run by its loading) gets its script after that one has closed, and one that loads again on its
// activation has done so. A platform that never activates it gets the script after a few turns of
// the loop. A dialog the script leaves open counts as closed by its frame. A dialog that does not
// come up on top, with nothing else modal above it, or stays under another for very long, is
// reported and closed: the test fails naming it instead of waiting.
constexpr int kTurnsToActivate = 50;
constexpr int kTurnsOffTop = 50;
constexpr int kTurnsUnder = 20000;
void postScript(const QPointer<QDialog>& dialog, std::function<void(QDialog*)> handler, int turnsLeft = kTurnsToActivate,
                int offTop = kTurnsOffTop, int under = kTurnsUnder)
{
    QTimer::singleShot(0, dialog, [dialog, handler = std::move(handler), turnsLeft, offTop, under]() mutable {
        if (!dialog) return;
        if (QWidget* top = QApplication::activeModalWidget(); top != dialog) {
            const bool underAnother = top && top->isVisible();
            if (underAnother ? under > 0 : offTop > 0)
                return postScript(dialog, std::move(handler), turnsLeft, underAnother ? offTop : offTop - 1,
                                  underAnother ? under - 1 : under);
            report(underAnother ? QStringLiteral("The dialog %1 stayed under %2 and was never answered.").arg(nameOf(dialog), nameOf(top))
                                : QStringLiteral("The dialog %1 never came up as the top modal window.").arg(nameOf(dialog)));
            dialog->reject();
            return;
        }
        if (!dialog->isActiveWindow() && turnsLeft > 0) return postScript(dialog, std::move(handler), turnsLeft - 1, offTop, under);
        if (handler) handler(dialog);
        if (dialog && dialog->isVisible()) dialog->reject();
    });
}
}


int runModal(QDialog* dialog)
{
    const QString name = nameOf(dialog);
    ShowKeysFromTheOpening(dialog);
    // exec() on a window already shown never puts it on the modal stack (and one already running
    // cannot run again): it is brought forward instead and counts as closed by its frame.
    if (dialog->isVisible()) {
        report(QStringLiteral("The dialog %1 was asked to run modally while it was already shown.").arg(name));
        dialog->raise();
        dialog->activateWindow();
        return QDialog::Rejected;
    }
    if (!st().active) return execKeepingAnswer(dialog);
    st().dialogsRun << name;
    std::function<void(QDialog*)> handler;
    for (auto it = st().dialogs.begin(); it != st().dialogs.end(); ++it) {
        if (it->first == name) { handler = std::move(it->second); st().dialogs.erase(it); break; }
    }
    if (!handler && st().strict) report(QStringLiteral("The dialog %1 was not scripted.").arg(name));
    // the script runs inside the dialog's own exec() loop, as a person's keys and clicks would
    dialog->setResult(QDialog::Rejected);
    postScript(dialog, std::move(handler));
    return execKeepingAnswer(dialog);
}
