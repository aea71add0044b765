// The one runner of modal dialogs: a scripted dialog runs in its own exec() loop, its caller reads
// it after the showing, and one that deletes itself on closing is unloaded once the caller is done.
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {
// A window of the program's kind: loaded once, deleted when it closes.
class OnceDialog : public QDialog {
public:
    OnceDialog() { setAttribute(Qt::WA_DeleteOnClose, true); }
    QString answer;
};

void turnEventLoop() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}

TEST(ModalRunner, TheCallerReadsTheDialogAfterItsShowingAndItIsUnloadedWhenItClosed)
{
    struct Case {
        const char* how;
        std::function<void(QDialog*)> end;
        int result;
        bool staysLoaded;
    };
    const Case cases[] = {
        {"accept", [](QDialog* d) { d->accept(); }, QDialog::Accepted, false},
        {"reject", [](QDialog* d) { d->reject(); }, QDialog::Rejected, false},
        {"close", [](QDialog* d) { d->close(); }, QDialog::Rejected, false},
        {"left open", [](QDialog*) {}, QDialog::Rejected, false},
        {"hidden by its own code", [](QDialog* d) { d->hide(); }, QDialog::Rejected, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        UiScript::reset();
        QPointer<OnceDialog> dialog = new OnceDialog;
        const int callersLevel = QThread::currentThread()->loopLevel();
        int scriptsLevel = -1;
        UiScript::queueDialog(QStringLiteral("QDialog"), [&](QDialog* d) {
            scriptsLevel = QThread::currentThread()->loopLevel();
            static_cast<OnceDialog*>(d)->answer = QStringLiteral("typed");
            c.end(d);
        });
        EXPECT_EQ(runModal(dialog), c.result);
        EXPECT_GT(scriptsLevel, callersLevel) << "the script runs inside the dialog's own loop";
        ASSERT_FALSE(dialog.isNull()) << "deleted before its caller could read it";
        EXPECT_EQ(dialog->answer, QStringLiteral("typed"));
        EXPECT_FALSE(dialog->isVisible());
        turnEventLoop();
        EXPECT_EQ(!dialog.isNull(), c.staysLoaded);
        if (dialog) {
            // shown again, it is the same window; closing it then unloads it
            UiScript::queueDialog(QStringLiteral("QDialog"), [](QDialog* d) { d->close(); });
            runModal(dialog);
            turnEventLoop();
            EXPECT_TRUE(dialog.isNull());
        }
    }
}

// A dialog whose loading opens another gets its script once that one has closed, as a person
// answers the window on top first.
TEST(ModalRunner, ADialogOpenedWhileAnotherLoadsIsAnsweredFirst)
{
    UiScript::reset();
    struct Loading : QDialog {
        QDialog inner;
        void showEvent(QShowEvent* e) override
        {
            QDialog::showEvent(e);
            runModal(&inner); // a look-up its loading runs
        }
    } outer;
    QStringList order;
    UiScript::queueDialog(QStringLiteral("QDialog"), [&](QDialog* d) {
        order << (d == &outer ? QStringLiteral("outer") : QStringLiteral("?"));
        d->accept();
    });
    UiScript::queueDialog(QStringLiteral("QDialog"), [&](QDialog* d) {
        order << (d == &outer.inner ? QStringLiteral("inner") : QStringLiteral("?"));
        d->accept();
    });
    EXPECT_EQ(runModal(&outer), QDialog::Accepted);
    EXPECT_EQ(order, (QStringList{QStringLiteral("inner"), QStringLiteral("outer")}));
}
