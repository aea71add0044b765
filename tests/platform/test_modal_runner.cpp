// The one runner of modal dialogs: a scripted dialog runs in its own exec() loop, its caller reads
// it after the showing, and one that deletes itself on closing is unloaded once the caller is done.
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QThread>
#include <QTimer>
#include <gtest/gtest-spi.h>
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

namespace {
// Dialogs named as a test names what it meets.
class UnforeseenDialog : public QDialog {
    Q_OBJECT
};
class BlockingDialog : public QDialog {
    Q_OBJECT
};
class UnderAnotherDialog : public QDialog {
    Q_OBJECT
};
}

// What a script cannot go on from fails the running test at once, naming the dialog or the
// question, and the runner goes on (the dialog closed, the question answered the other way):
// nothing a test did not foresee can make it wait forever.
TEST(ModalRunner, WhatTheScriptDidNotForeseeFailsTheTestNamingIt)
{
    struct Case {
        const char* what;
        std::function<void()> meet;
        const char* failure;
    };
    const Case cases[] = {
        {"a dialog nobody scripted, in a strict test",
         [] {
             UiScript::setStrict(true);
             UnforeseenDialog d;
             EXPECT_EQ(runModal(&d), QDialog::Rejected);
             EXPECT_FALSE(d.isVisible());
         },
         "The dialog UnforeseenDialog was not scripted."},
        {"a window shown modelessly, asked to run modally",
         [] {
             UnforeseenDialog d;
             d.show();
             bool scripted = false;
             UiScript::queueDialog(QStringLiteral("UnforeseenDialog"), [&scripted](QDialog*) { scripted = true; });
             EXPECT_EQ(runModal(&d), QDialog::Rejected);
             EXPECT_FALSE(scripted);
             EXPECT_TRUE(d.isVisible()) << "brought forward, left as it was";
             EXPECT_EQ(UiScript::dialogsRun(), QStringList());
         },
         "The dialog UnforeseenDialog was asked to run modally while it was already shown."},
        {"a dialog that stays under a window nobody answers",
         [] {
             UnderAnotherDialog d;
             BlockingDialog blocker;
             blocker.setModal(true);
             // comes up over the dialog once its loop runs, and nothing answers it
             QTimer::singleShot(0, &blocker, [&blocker] { blocker.show(); });
             UiScript::queueDialog(QStringLiteral("UnderAnotherDialog"), [](QDialog* dlg) { dlg->accept(); });
             EXPECT_EQ(runModal(&d), QDialog::Rejected);
             blocker.close();
         },
         "The dialog UnderAnotherDialog stayed under BlockingDialog and was never answered."},
        {"a question answered Yes by default in a loop",
         [] {
             int asked = 0;
             while (asked < 1000 && MsgBox(QStringLiteral("Try again?"), vbYesNo | vbQuestion, QStringLiteral("Retry")) == vbYes) ++asked;
             EXPECT_LT(asked, 1000) << "the loop was ended";
         },
         "The message \"Try again?\" (\"Retry\") was answered by default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScript::reset();
        EXPECT_NONFATAL_FAILURE(c.meet(), c.failure);
    }
    UiScript::reset();
}

#include "test_modal_runner.moc"

// A dialog of no window that nobody placed is centred over the window it was opened from, before
// it shows (the window manager keeps that place); one placed by its caller stays where it was put.
TEST(ModalRunner, ADialogOfNoWindowIsCentredOverTheWindowItWasOpenedFrom)
{
    QWidget opener;
    opener.setGeometry(40, 60, 300, 200);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    for (const bool placedByCaller : {false, true}) {
        SCOPED_TRACE(placedByCaller ? "placed by its caller" : "placed by nobody");
        UiScript::reset();
        QPointer<OnceDialog> dialog = new OnceDialog;
        dialog->resize(120, 80);
        if (placedByCaller) dialog->move(5, 7);
        QPoint seen;
        UiScript::queueDialog(QStringLiteral("QDialog"), [&](QDialog* d) {
            seen = d->pos();
            d->accept();
        });
        runModal(dialog);
        const QPoint centred = opener.frameGeometry().center() - QPoint(60, 40);
        EXPECT_EQ(seen, placedByCaller ? QPoint(5, 7) : centred);
        turnEventLoop();
    }
}

// A question asked of a keyboard user shows where the keys are from its opening: its default
// button drawn as it is once Tab has moved the keys there, not only after a first Tab.
TEST(ModalRunner, AMessageBoxShowsTheKeysOnItsDefaultButtonFromItsOpening)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    bool looked = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &look, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !QApplication::focusWidget()) return;
        look.stop();
        looked = true;
        auto* yes = qobject_cast<QPushButton*>(QApplication::focusWidget());
        EXPECT_EQ(yes, box->button(QMessageBox::Yes));
        if (yes) {
            const QImage opened = yes->grab().toImage();
            QTest::keyClick(yes, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), yes) << "Tab and Shift+Tab did not come back";
            EXPECT_EQ(opened, yes->grab().toImage()) << "the keys show only once Tab has been pressed";
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    look.start(0);
    UiScript::setActive(false);
    MsgBox(QStringLiteral("Do you want to proceed?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation"));
    UiScript::setActive(true);
    EXPECT_TRUE(looked);
}
