// The answers of the shared dialogs: each dialog empties its own answers when it opens, so nothing of
// an earlier action counts, and leaves the answers of the other dialogs of the same action alone. A
// dialog that answers with a value answers none when closed by its frame.
#include "support/TestDatabase.h"

#include "access/frmSupervisorAccessCode.h"
#include "access/frmTransaction_UserValidation.h"
#include "patients/frmSearchCurrent.h"
#include "platform/ui/MessageBox.h"
#include "support/ScriptedValidation.h"
#include "shared/doctors/frmRequestingDoctor.h"
#include "shared/frmMessage.h"
#include "shared/modGlobals.h"
#include "shell/settings/frmMarkUp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Every answer as an earlier action left it.
DialogAnswerState earlierAnswers()
{
    DialogAnswerState a;
    a.MarkupOperation = 2;
    a.MarkupValue = 150;
    a.PickedHospNum = QStringLiteral("900001");
    a.PickedIDNum = QStringLiteral("2026900001");
    a.PickedPatientName = QStringLiteral("EARLIER PATIENT");
    return a;
}

// The answers a dialog owns, as texts (empty: no answer).
using Owned = std::function<QStringList(const DialogAnswerState&)>;

QStringList markup(const DialogAnswerState& a)
{
    if (a.MarkupOperation == 0 && a.MarkupValue == 0) return {QString()};
    return {QString::number(a.MarkupOperation) + QLatin1Char(' ') + QString::number(a.MarkupValue)};
}
QStringList picked(const DialogAnswerState& a) { return {a.PickedHospNum, a.PickedIDNum, a.PickedPatientName}; }

} // namespace

class DialogAnswersTest : public DbTest {};

TEST_F(DialogAnswersTest, ADialogClosedByItsFrameLeavesNoAnswerOfAnEarlierActionAndKeepsTheOthers)
{
    struct Case {
        const char* name;
        std::function<QDialog*()> open;
        Owned owned;
    };
    const Case cases[] = {
        {"frmMarkUp", [] { return new frmMarkUp(); }, markup},
        {"frmSearchCurrent", [] { return frmSearchCurrent::instance(); }, picked},
    };
    for (const Case& c : cases) {
        DialogAnswers = earlierAnswers();
        UiScript::reset();
        UiScript::queueDialog(QString::fromLatin1(c.name), [](QDialog*) {}); // left open: closed by its frame
        QDialog* dialog = c.open();
        runModal(dialog);
        ASSERT_EQ(UiScript::dialogsRun(), QStringList{QString::fromLatin1(c.name)});
        for (const QString& answer : c.owned(DialogAnswers)) EXPECT_TRUE(answer.isEmpty()) << c.name << ": " << answer.toStdString();
        for (const Case& other : cases)
            if (&other != &c)
                EXPECT_EQ(other.owned(DialogAnswers), other.owned(earlierAnswers())) << c.name << " emptied " << other.name;
        if (QString::fromLatin1(c.name) == QLatin1String("frmMarkUp")) delete dialog;
    }
}

TEST_F(DialogAnswersTest, ADialogAnsweringWithAValueAnswersNoneWhenClosedByItsFrameAfterAnEarlierAnswer)
{
    struct Case {
        const char* name;
        std::function<QDialog*()> open;
        std::function<void()> answerOnce;   // an earlier action's showing, answered
        std::function<bool()> answered;     // whether the last showing answered
    };
    const Case cases[] = {
        {"frmTransaction_UserValidation", [] { return frmTransaction_UserValidation::instance(); },
         [] {
             queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
             runModal(frmTransaction_UserValidation::instance());
         },
         [] { return frmTransaction_UserValidation::instance()->answer().has_value(); }},
        {"frmSupervisorAccessCode", [] { return frmSupervisorAccessCode::instance(); },
         [] {
             UiScript::queueDialog(QStringLiteral("frmSupervisorAccessCode"), [](QDialog* d) {
                 auto* s = static_cast<frmSupervisorAccessCode*>(d);
                 QTest::keyClicks(s->txtUserID, QStringLiteral("CL001"));
                 QTest::keyClicks(s->txtAccessCode, QStringLiteral("CATH1"));
                 QTest::keyClick(s->txtAccessCode, Qt::Key_Return);
             });
             runModal(frmSupervisorAccessCode::instance());
         },
         [] { return frmSupervisorAccessCode::instance()->approvedBy().has_value(); }},
        {"frmRequestingDoctor", [] { return frmRequestingDoctor::instance(); },
         [] {
             UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [](QDialog* d) {
                 auto* r = static_cast<frmRequestingDoctor*>(d);
                 r->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
                 r->txtRequestingDoctor[0]->setText(QStringLiteral("EARLIER DOCTOR"));
                 r->cmdOption->click();
             });
             runModal(frmRequestingDoctor::instance());
         },
         [] { return frmRequestingDoctor::instance()->answer().has_value(); }},
    };
    for (const Case& c : cases) {
        UiScript::reset();
        c.answerOnce();
        ASSERT_TRUE(c.answered()) << c.name;
        UiScript::queueDialog(QString::fromLatin1(c.name), [](QDialog*) {}); // left open: closed by its frame
        EXPECT_EQ(runModal(c.open()), QDialog::Rejected) << c.name;
        EXPECT_FALSE(c.answered()) << c.name;
        EXPECT_TRUE(UiScript::shown().isEmpty()) << c.name;
    }

    // the yes/no box: "YES" at one showing, then closed by its frame: "NO"
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmMessage"), [](QDialog* d) { static_cast<frmMessage*>(d)->cmdOption[0]->click(); });
    frmMessage* box = frmMessage::instance();
    box->setAttribute(Qt::WA_DeleteOnClose, false); // the same box shown twice
    ASSERT_TRUE(box->Ask());
    EXPECT_FALSE(box->Ask());
    delete box;
}
