#pragma once
#include <functional>
#include <QDateTime>
#include <QString>
#include <exception>
#include <optional>

class Connection;

// The server's clock: reads it, keeps it in ServerDate and returns it. Errors reach the caller.
QDateTime GetServerDate();
// One line of the station log. A failed line never stops the action it records, but it is not
// silent either: it goes to the error log and the warning output (LogPassedOverError).
void WriteStationLog(const QString& idNum, const QString& remarks, const QString& userId, const QString& stationId);
// The same on the connection of the save it records, inside that save's transaction.
void WriteStationLog(Connection& c, const QString& idNum, const QString& remarks, const QString& userId, const QString& stationId);
// One line of the station error log; errors reach the caller.
void WriteErrorLog(const QString& moduleName, const QString& userId, const QString& errMessage, const QString& errSource);
// An error that a routine passes over and goes on: written to the program's warning output and to
// the station error log (under a savepoint of its own inside a save), with the source that passed it
// over; a failing error log is warned about too. Never throws. The user defaults to the signed-in one.
void LogPassedOverError(const QString& source, const QString& description, const QString& userId = QString());
void LogPassedOverError(const QString& source, const std::exception& error, const QString& userId = QString());
// The description an error carries (the server's text for a database error).
QString ErrorDescription(const std::exception& error);
// Where a window reads again what others changed (the workspace's reload, a window's Refresh): the
// database's rules checked again (HospitalSchema::guardsAgain), what another program dropped or
// replaced meanwhile made again, and the user told in words; a failure as the common error notice.
void CheckDatabaseRulesAgain(Connection& c);
// A print's steps on c (a print writes its rows to the print table in a transaction of its own): a
// wait past the lock wait is told as the print's ("The print waited ... Nothing was printed."), never
// as a save's, and reaches the caller.
void RunPrint(Connection& c, const std::function<void()>& print);
// The common error notice: the error's description, a blank line, "Please notify your IT department.".
void ShowErrorNotice(const QString& description);
void ShowErrorNotice(const std::exception& error);
// An event's delivery, as the program's application makes every one: an error that escaped every
// handler of it (a read in a click that no window caught) is shown as the common notice shows it,
// and the event counts as not handled; the program goes on instead of ending.
template <class Deliver>
bool DeliverTellingFailures(Deliver&& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
}
// A failure shown by `show` (a window's own words), as that notice is: a lost link already told
// during the action under way is only logged, and after a lost link a save whose answer was lost is
// asked after at once.
void ShowFailureOnce(const std::exception& error, const std::function<void()>& show);
// A timer's check, which nobody asked for: it waits for records another session holds no longer than
// kTimedCheckWait (an idle screen never freezes for the lock wait), and a failure is only logged under
// source, never shown: the next tick tries again. False when it failed.
constexpr int kTimedCheckWait = 1000;
bool RunTimedCheck(const QString& source, const std::function<void()>& check);
// A window's look-up whose failure shows the common error notice and gives the fallback, so the
// window goes on as it would with that answer.
template <typename T, typename Fn>
T OrErrorNotice(T fallback, Fn&& lookUp)
{
    try {
        return lookUp();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return fallback;
    }
}
// A department's stock location for a window: one that cannot be read shows the error notice and
// counts as none (not a stock department).
std::optional<QString> StockLocationOrNotice(Connection& c, const QString& department);
// The code search's warning for a list that could not be read (the server's text, titled
// "Warning"); the search then counts as not found (its answer is empty: false, none).
void ShowSearchWarning(const std::exception& error);
template <typename Fn>
auto OrSearchWarning(Fn&& search) -> decltype(search())
{
    try {
        return search();
    } catch (const std::exception& e) {
        ShowSearchWarning(e);
        return {};
    }
}
// An entry grid's key handler whose failure shows the common error notice and counts the key as
// handled, so no exception reaches the event loop.
std::function<bool(int key)> KeyHandlerWithNotice(std::function<bool(int key)> handler);
// The text that notice shows.
QString ErrorNoticeText(const QString& description);

// Copies the hospital information and station settings into the shared variables, reloads the
// station parameters and applies the custom hospital name and address. Reports nothing.
void LoadHospitalInfo();
// The same, unless a reading whose every step succeeded is kept (KeptReads: not since the main
// window was activated again or left, a sign-in, a save of the control panel): then nothing is read.
void FollowHospitalInfo();

// Unloads every loaded window except the main window, the last loaded first.
void UnloadAllForms();
