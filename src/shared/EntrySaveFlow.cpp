/*
 * Runs an entry window's save from the callbacks of one struct: checks first, then the posting,
 * then print, reload and finish. A check that answers false or throws ends the save before post is
 * called. A throw from post is answered here, but one from reload or finish reaches the caller,
 * because both run outside the try blocks.
 */
#include "shared/EntrySaveFlow.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "shared/CheckedSave.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QWidget>

#include <stdexcept>

namespace {
// The questions and checks before the posting; false stops the save.
bool entryChecksPass(const EntrySaveFlow& f)
{
    if (f.isBlank && f.isBlank()) {
        MsgBox(f.blank.text, f.blank.style, f.blank.title);
        if (f.focusWhenBlank) f.focusWhenBlank->setFocus();
        return false;
    }
    // A step the window left unset counts as passed.
    if (f.rowsPass && !f.rowsPass()) return false;
    if (!f.confirm.text.isEmpty() && MsgBox(f.confirm.text, vbYesNo | f.confirm.style, f.confirm.title) != vbYes) return false;
    if (f.doctorFirst && f.askDoctor && !f.askDoctor()) return false;
    if (f.validate && !f.validate()) return false;
    // The two doctorFirst tests exclude each other, so the doctor is asked at most once.
    if (!f.doctorFirst && f.askDoctor && !f.askDoctor()) return false;
    return true;
}

// The posting already stands when this runs, so a print error ends here and cannot keep reload or
// finish from running.
void printAfterCommit(const EntrySaveFlow& f)
{
    if (!f.print) return;
    try {
        f.print();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

} // namespace

bool RunEntrySave(const EntrySaveFlow& f)
{
    try {
        // a read-again with nothing to live by would be dropped unseen after a lost answer
        if (f.readAgain && !f.saveButton)
            throw std::logic_error("This window's save has nothing to read its data again by after a lost answer, so nothing was saved.");
        if (!TellLastSaveOutcome(SharedConnection(), OutcomeAsked::AtASave)) return false;
        if (!entryChecksPass(f)) return false;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    bool goOn = false;
    if (f.saveButton) f.saveButton->setEnabled(false);
    try {
        goOn = f.post();
    } catch (const std::exception& e) {
        if (f.saveButton) f.saveButton->setEnabled(true);
        ReadAgainIfKept(f.saveButton, f.readAgain);
        if (f.recordsHeld && dynamic_cast<const DbWaitedTooLong*>(&e)) f.recordsHeld();
        // True means the refusal was already shown, so postFailed and the common notice are
        // skipped.
        if (ShowChangeRefusal(e)) return false; // a record read since, such as an oxygen tank: said in its words
        if (f.postFailed) f.postFailed(e);
        else ShowErrorNotice(e);
        return false;
    }
    if (f.saveButton) f.saveButton->setEnabled(true);
    // A post that answers false without throwing skips print, reload and finish, yet the save
    // still returns true.
    if (!goOn) return true;
    if (f.printBeforeReload) printAfterCommit(f);
    if (f.reload) f.reload();
    if (!f.printBeforeReload) printAfterCommit(f);
    if (f.finish) f.finish();
    return true;
}
