#pragma once
// A save whose commit's answer was lost (the server ended the session under its COMMIT): the
// connection keeps its mark and learns whether it was kept before anything else is saved
// (platform/db Connection::learnSaveOutcome, which also has what followed the commit run when it
// was kept and the window that made it read again). Here the user hears it.
#include <QString>

#include <exception>
#include <functional>

class Connection;
class QObject;

// Where the outcome of a lost save is asked: at a save, which it then stops (told "Nothing else was
// saved: ...", and, while the server cannot answer, that it is not known yet), or right after the
// notice of the lost answer (quiet while unknown: that notice has just said it).
enum class OutcomeAsked { AtASave, AfterTheNotice };
// Learns the outcome of the save whose answer was lost, if one waits, and tells it ("The last save
// was kept: saved as slip C1001Ã."). True when no save's outcome waits: the action goes on. False
// when one was told, or could not be learnt yet.
bool TellLastSaveOutcome(Connection& c, OutcomeAsked asked);

// The same on the run's connection, first in a window's save: before its check of what changed
// since it read its data, which would otherwise ask about the window's own kept save as another
// workstation's. True when the save goes on; no connection is told by the common error notice.
bool TellLastSaveOutcomeFirst();

// The same on the run's connection, right after a notice that told a lost link (the common error
// notice, or a window's own): asked at once, the server may be back already; quiet while it is not.
void TellLastSaveOutcomeAtOnce();

// What a kept save's words add where its slip (`slip`: what it is called) is printed after the commit:
// a save found kept only later printed none, so the user is told how to print it.
QString SlipNotPrinted(const QString& slip, const QString& howToReprint);

// The same for the charges' and assessments' slips, printed after the commit; empty where the
// hospital prints no slips.
QString SlipLeftToReprint();

// A save of `window` has just failed: when its commit's answer was lost, readAgain runs once the
// save proves kept, while the window stands (the window reads its data again and lets go of what
// was saved, as after a save). Called before the failure is shown: its notice asks at once.
void ReadAgainIfKept(QObject* window, std::function<void()> readAgain);

// A save of `window` failed with `error`, told in the window's own words (`tell`): readAgain waits
// for a lost answer's outcome (ReadAgainIfKept), then the words are shown as the common notice is
// (ShowFailureOnce: a lost link told once per action, the lost answer asked after at once).
void TellSaveFailed(QObject* window, const std::exception& error, const std::function<void()>& tell,
                    std::function<void()> readAgain);
