#include "platform/ui/MessageBox.h"

#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QDialog>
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
}

int MsgBox(const QString& text, int style, const QString& title)
{
    const QString caption = title.isEmpty() ? QCoreApplication::applicationName() : title;
    if (st().active) {
        int answer = defaultAnswer(style);
        if (!st().answers.empty()) { answer = st().answers.front(); st().answers.pop_front(); }
        st().shown.push_back({text, caption, style, answer});
        return answer;
    }
    QMessageBox box(QApplication::activeWindow());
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
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    default: return (style & 7) == vbYesNo ? vbNo : vbOK;
    }
}

namespace {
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
    const int result = dialog->exec();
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
// the loop. A dialog the script leaves open counts as closed by its frame.
void postScript(const QPointer<QDialog>& dialog, std::function<void(QDialog*)> handler, int turnsLeft = 50)
{
    QTimer::singleShot(0, dialog, [dialog, handler = std::move(handler), turnsLeft]() mutable {
        if (!dialog) return;
        if (QApplication::activeModalWidget() != dialog || (!dialog->isActiveWindow() && turnsLeft > 0))
            return postScript(dialog, std::move(handler), turnsLeft - 1);
        if (handler) handler(dialog);
        if (dialog && dialog->isVisible()) dialog->reject();
    });
}
}

int runModal(QDialog* dialog)
{
    if (!st().active) return execKeepingAnswer(dialog);
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    st().dialogsRun << name;
    std::function<void(QDialog*)> handler;
    for (auto it = st().dialogs.begin(); it != st().dialogs.end(); ++it) {
        if (it->first == name) { handler = std::move(it->second); st().dialogs.erase(it); break; }
    }
    // the script runs inside the dialog's own exec() loop, as a person's keys and clicks would
    dialog->setResult(QDialog::Rejected);
    postScript(dialog, std::move(handler));
    return execKeepingAnswer(dialog);
}
