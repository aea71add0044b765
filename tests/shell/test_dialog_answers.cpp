// The dialogs answer with values: each showing starts without an answer, so nothing of an earlier
// action counts, and a dialog closed by its frame answers none.
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/modGlobals.h"

#include "access/frmSupervisorAccessCode.h"
#include "access/frmTransaction_UserValidation.h"
#include "platform/ui/MessageBox.h"
#include "support/ScriptedValidation.h"
#include "shared/doctors/frmDoctorsFee.h"
#include "shared/doctors/frmRequestingDoctor.h"
#include "shared/frmMessage.h"
#include "shared/oxygen/frmPSIReading.h"
#include "shared/reports/frmReport.h"
#include "shared/search/frmSearchCodes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

// Adds nothing to DbTest, but the cases need its database: the doctor's fee case looks up a billed
// doctor and the search case lists doctors, both from BUILD_FILE tables.
class DialogAnswersTest : public DbTest {};

// Each case shows one dialog twice. The first showing is answered by script and must leave an
// answer; the second is closed unanswered and must leave none, so an answer surviving from the
// first fails the test. The yes/no box follows outside the table, because its Ask returns the
// answer directly.
TEST_F(DialogAnswersTest, ADialogAnsweringWithAValueAnswersNoneWhenClosedByItsFrameAfterAnEarlierAnswer)
{
    struct Case {
        // Also the name the second showing is queued under, so it must match the one the dialog's
        // own script uses, besides labelling failures.
        const char* name;
        std::function<QDialog*()> open;
        std::function<void()> answerOnce;   // an earlier action's showing, answered
        // Asks instance() afresh after the showing, so it reads whatever state the dialog still
        // holds once closed.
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
             // Queued before runModal, which returns only when the dialog has closed; the handler
             // acts while it is open. Return in the access code box submits, with no button
             // clicked.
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
        // the dialogs kept for the run, which a caller could show again without their own call
        {"frmReport", [] { return static_cast<QDialog*>(frmReport::instance()); },
         [] {
             UiScript::queueDialog(QStringLiteral("frmReport"), [](QDialog* d) { static_cast<frmReport*>(d)->cmdOption[0]->click(); });
             frmReport::Ask(QStringLiteral("Enter Report Date"));
         },
         [] { return frmReport::instance()->answer().has_value(); }},
        {"frmDoctorsFee", [] { return static_cast<QDialog*>(frmDoctorsFee::instance()); },
         [] {
             // The doctor comes from the data, not a fixed code: an active bill with an amount
             // above zero. The ordering makes the pick repeatable on the same data.
             const QString doctor = SharedConnection().query(QStringLiteral("SELECT DoctorID FROM BUILD_FILE..tbCoDoctorBill WHERE Status = 1 AND Amount > 0 "
                                                            "ORDER BY DoctorID LIMIT 1")).text(QStringLiteral("DoctorID"));
             UiScript::queueDialog(QStringLiteral("frmDoctorsFee"), [](QDialog* d) { static_cast<frmDoctorsFee*>(d)->mshFlexDoctorsFee_DblClick(); });
             frmDoctorsFee::instance()->ShowModal({doctor, QString()});
         },
         [] { return frmDoctorsFee::instance()->answer().has_value(); }},
        {"frmSearchCodes", [] { return static_cast<QDialog*>(frmSearchCodes::instance()); },
         [] {
             // Calls the select handler directly. Which doctor gets chosen doesn't matter, only
             // that an answer exists afterwards.
             UiScript::queueDialog(QStringLiteral("frmSearchCodes"), [](QDialog* d) { static_cast<frmSearchCodes*>(d)->cmdSelect_Click(); });
             frmSearchCodes::instance()->ShowModal(
                 {.query = QStringLiteral("SELECT DoctorID, LastName FROM BUILD_FILE..tbCoDoctor ORDER BY DoctorID")});
         },
         [] { return frmSearchCodes::instance()->answer().has_value(); }},
        {"frmPSIReading", [] { return static_cast<QDialog*>(frmPSIReading::instance()); },
         [] {
             // Exit is itself an answer here: answer() is no optional but carries an exited flag,
             // which the exit label sets and a close by the frame must leave false.
             UiScript::queueDialog(QStringLiteral("frmPSIReading"), [](QDialog* d) { static_cast<frmPSIReading*>(d)->lblExit[0]->click(); });
             frmPSIReading::Read(QStringLiteral("OX001"), QStringLiteral("OXYGEN"));
         },
         [] { return frmPSIReading::instance()->answer().exited; }},
    };
    for (const Case& c : cases) {
        UiScript::reset();
        c.answerOnce();
        // Proves there is an earlier answer to lose; without it the check after the second showing
        // would pass on a dialog that never answered. A failure here ends the whole test, the
        // remaining cases included.
        ASSERT_TRUE(c.answered()) << c.name;
        UiScript::queueDialog(QString::fromLatin1(c.name), [](QDialog*) {}); // left open: closed by its frame
        // Shown through runModal directly, not through Ask, Read or ShowModal, so the earlier
        // answer must be dropped by the showing itself and not by those calls.
        EXPECT_EQ(runModal(c.open()), QDialog::Rejected) << c.name;
        EXPECT_FALSE(c.answered()) << c.name;
        // Covers both showings, as the script was last reset before the first.
        EXPECT_TRUE(UiScript::shown().isEmpty()) << c.name;
    }

    // the yes/no box: "YES" at one showing, then closed by its frame: "NO"
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmMessage"), [](QDialog* d) { static_cast<frmMessage*>(d)->cmdOption[0]->click(); });
    frmMessage* box = frmMessage::instance();
    // With the attribute on, Qt would delete the box after its first showing and leave the pointer
    // dangling for the second Ask. Turning it off makes the test the owner, hence the delete at
    // the end.
    box->setAttribute(Qt::WA_DeleteOnClose, false); // the same box shown twice
    ASSERT_TRUE(box->Ask());
    // No click is queued this time, so a true here could only be the earlier "YES" carried over.
    EXPECT_FALSE(box->Ask());
    delete box;
}
