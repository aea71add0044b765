// The entry windows' save flow: the order of its steps, where each answer stops it, and what runs
// after the posting (only after it, and whatever the slip does).
#include "support/ListItems.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/EntrySaveFlow.h"
#include "support/TestDatabase.h"

#include <QPushButton>

namespace {

// Runs RunEntrySave with callbacks that record themselves, then compares the steps run, the answer
// returned and the boxes shown. The first test builds a fresh EntrySaveFlow for each row of a
// table, while the other two keep one flow and change a field between runs. UiScript is the state
// shared with the code under test: an answer has to be queued before the run that asks for it, and
// the boxes have to be read before the next reset.
class EntrySaveFlowTest : public DbTest {};

enum class Step { Pass, Refuse, Fail };  // a step answers go on, stop, or throws

// The defaults describe a save in which every step passes and the user says Yes, so a row names
// only what differs. Designated initializers must follow the order of declaration, which limits
// where a new field can go.
struct FlowCase {
    const char* name;
    bool blank = false;
    Step rows = Step::Pass;
    int confirmAnswer = vbYes;
    bool doctorFirst = false;
    Step doctor = Step::Pass;
    Step validate = Step::Pass;
    // Refuse and Fail differ here. Refuse still makes the flow answer true and only skips reload,
    // print and finish; Fail makes it answer false and calls postFailed.
    Step post = Step::Pass;
    Step print = Step::Pass;
    bool printBeforeReload = false;
    QStringList steps;      // the steps run, in order
    bool posted;            // what the flow answers
    QStringList notices;    // the texts shown, in order
};

const QString kBlank = QStringLiteral("Can't save a blank charge!");
const QString kConfirm = QStringLiteral("Do you want to proceed in saving these charge(s)?");
const QString kFailed = QStringLiteral("the failure");


TEST_F(EntrySaveFlowTest, StepsRunInOrderAndEachAnswerStopsWhereItShould)
{
    // Must match the text the postFailed callback builds below, so that a failed posting can be
    // told apart from a failure the flow reports itself.
    const QString errorNotice = QStringLiteral("posting failed: ") + kFailed;
    // Both run before the confirmation. The question is not a step, so a No shows only as these
    // two steps plus kConfirm among the notices.
    const QStringList checks = {"blank", "rows"};
    const FlowCase cases[] = {
        {.name = "a save, doctor after the validation",
         .steps = checks + QStringList{"validate", "doctor", "post", "reload", "print", "finish"},
         .posted = true,
         .notices = {kConfirm}},
        {.name = "a save, doctor first", .doctorFirst = true,
         .steps = checks + QStringList{"doctor", "validate", "post", "reload", "print", "finish"},
         .posted = true,
         .notices = {kConfirm}},
        {.name = "the slip before the new grid", .printBeforeReload = true,
         .steps = checks + QStringList{"validate", "doctor", "post", "print", "reload", "finish"},
         .posted = true,
         .notices = {kConfirm}},
        {.name = "blank", .blank = true, .steps = {"blank"}, .posted = false, .notices = {kBlank}},
        {.name = "a row refused", .rows = Step::Refuse, .steps = checks, .posted = false, .notices = {}},
        {.name = "a check that fails", .rows = Step::Fail, .steps = checks, .posted = false, .notices = {kFailed}},
        {.name = "not confirmed", .confirmAnswer = vbNo, .steps = checks, .posted = false, .notices = {kConfirm}},
        {.name = "validation given up", .validate = Step::Refuse, .steps = checks + QStringList{"validate"}, .posted = false,
         .notices = {kConfirm}},
        {.name = "validation given up after the doctor", .doctorFirst = true, .validate = Step::Refuse,
         .steps = checks + QStringList{"doctor", "validate"}, .posted = false, .notices = {kConfirm}},
        {.name = "refused for the doctor chosen", .doctor = Step::Refuse, .steps = checks + QStringList{"validate", "doctor"},
         .posted = false, .notices = {kConfirm}},
        {.name = "the posting fails: nothing after it", .post = Step::Fail,
         .steps = checks + QStringList{"validate", "doctor", "post"}, .posted = false, .notices = {kConfirm, errorNotice}},
        {.name = "the posting made nothing to print", .post = Step::Refuse,
         .steps = checks + QStringList{"validate", "doctor", "post"}, .posted = true, .notices = {kConfirm}},
        {.name = "the slip fails: the save stands and the window goes on", .print = Step::Fail,
         .steps = checks + QStringList{"validate", "doctor", "post", "reload", "print", "finish"}, .posted = true,
         .notices = {kConfirm, kFailed}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiScript::reset();
        // The question is asked inside RunEntrySave, so its answer has to be waiting. Cases
        // stopped by the blank or row check end without asking it.
        UiScript::queueAnswer(c.confirmAnswer);
        QPushButton save;
        QStringList steps;
        // Starts at the failing value, so the check after the run passes only if the post callback
        // really saw the button disabled.
        bool enabledWhilePosting = true;
        // The name is recorded before the throw, so a failing step still counts as run: with rows
        // set to Fail the list is "blank", "rows".
        auto step = [&steps](const char* name, Step s) {
            steps << QString::fromLatin1(name);
            if (s == Step::Fail) throw DbError(kFailed);
            return s == Step::Pass;
        };
        EntrySaveFlow f;
        // Does not go through step() because its sense is reversed: here true stops the flow,
        // while for the other checks true lets it go on.
        f.isBlank = [&] { steps << QStringLiteral("blank"); return c.blank; };
        f.blank = {kBlank, vbExclamation, QStringLiteral("Notification")};
        f.rowsPass = [&] { return step("rows", c.rows); };
        f.confirm = {kConfirm, vbInformation, QStringLiteral("Important Message")};
        f.doctorFirst = c.doctorFirst;
        f.askDoctor = [&] { return step("doctor", c.doctor); };
        f.validate = [&] { return step("validate", c.validate); };
        f.saveButton = &save;
        f.post = [&] {
            enabledWhilePosting = save.isEnabled();
            return step("post", c.post);
        };
        f.postFailed = [&](const std::exception& e) { MsgBox(QStringLiteral("posting failed: ") + QString::fromUtf8(e.what())); };
        f.reload = [&] { step("reload", Step::Pass); };
        // The result is dropped, so only a throw from the slip can make a difference. It adds a
        // notice, but finish still runs and the answer stays true.
        f.print = [&] { step("print", c.print); };
        f.printBeforeReload = c.printBeforeReload;
        f.finish = [&] { step("finish", Step::Pass); };

        EXPECT_EQ(RunEntrySave(f), c.posted);
        EXPECT_EQ(steps, c.steps);
        QStringList notices;
        // Wording the flow puts around a failure is cut down to kFailed, so the table does not
        // depend on it. The postFailed text is kept whole, which proves that the callback produced
        // it.
        for (const ShownMessage& m : UiScript::shown()) notices << (m.text.contains(kFailed) && m.text != errorNotice ? kFailed : m.text);
        EXPECT_EQ(notices, c.notices);
        // Without a posting the flag still holds its initial true, so it means something only when
        // "post" was recorded.
        if (steps.contains(QStringLiteral("post"))) EXPECT_FALSE(enabledWhilePosting);
        EXPECT_TRUE(save.isEnabled()); // given back, whatever the posting did
    }
}

// One flow is run three times: blank, without a question, then with one. The row check, doctor,
// validation, reload, print, finish and save button are left unset, so the test also shows that
// the flow runs without them.
TEST_F(EntrySaveFlowTest, TheQuestionAndTheBlankNoticeAsTheWindowGivesThem)
{
    QPushButton grid;
    EntrySaveFlow f;
    f.isBlank = [] { return true; };
    f.blank = {kBlank, vbExclamation, QString()};
    f.focusWhenBlank = &grid;
    f.post = [] { ADD_FAILURE() << "posted"; return true; };
    EXPECT_FALSE(RunEntrySave(f));
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, kBlank);
    EXPECT_EQ(ShownBox(0).style, vbExclamation);

    // No confirmation given: none asked; the question's style gains Yes/No.
    UiScript::reset();
    f.isBlank = [] { return false; };
    bool posted = false;
    // The assignment both records the call and supplies the true that the flow takes as posted.
    f.post = [&posted] { return posted = true; };
    EXPECT_TRUE(RunEntrySave(f));
    EXPECT_TRUE(posted);
    EXPECT_TRUE(UiScript::shown().isEmpty());
    f.confirm = {kConfirm, vbInformation, QStringLiteral("Confirmation")};
    UiScript::queueAnswer(vbYes);
    EXPECT_TRUE(RunEntrySave(f));
    // Counts from the last reset, so it covers the run without a question as well as this one.
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).style, vbYesNo | vbInformation);
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Confirmation"));
}

// The read-again after a lost commit answer lives as long as the save button: a flow that gives one
// without the other is refused before anything is asked or posted, never run with it dropped.
TEST_F(EntrySaveFlowTest, AReadAgainWithoutTheSaveButtonIsRefusedBeforeAnythingIsAsked)
{
    QStringList steps;
    EntrySaveFlow f;
    f.isBlank = [&steps] { steps << QStringLiteral("blank"); return false; };
    f.post = [&steps] { steps << QStringLiteral("post"); return true; };
    // Set while saveButton is not, which is the refused combination. Even isBlank must not be
    // called, hence the empty step list.
    f.readAgain = [&steps] { steps << QStringLiteral("read again"); };
    EXPECT_FALSE(RunEntrySave(f));
    EXPECT_EQ(steps, QStringList());
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_TRUE(LastShown().text.contains(QStringLiteral("nothing was saved"))) << LastShown().text.toStdString();
    EXPECT_TRUE(LastShown().text.contains(QStringLiteral("Please notify your IT department."))) << LastShown().text.toStdString();
    UiScript::reset();

    // The same flow now passes with only the button added. "read again" stays out of the steps
    // because the posting returned normally.
    QPushButton save;
    f.saveButton = &save;
    EXPECT_TRUE(RunEntrySave(f));
    EXPECT_EQ(steps, (QStringList{"blank", "post"}));
}

} // namespace
