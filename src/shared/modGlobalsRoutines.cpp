#include "shared/modGlobalsRoutines.h"

#include "components/login/clsCurrentuser.h"
#include "hospital/NumberRefusals.h"
#include "hospital/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordRow.h"
#include "platform/report/ReportError.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowRegistry.h"
#include "shared/clsParameters.h"
#include "shared/KeptReads.h"
#include "shared/inventory/InventoryLookups.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QThread>

QDateTime GetServerDate()
{
    Recordset rs = SharedConnection().query(QStringLiteral("select GETDATE() AS Tdate"));
    const QDateTime dt = rs.isEmpty() ? QDateTime() : rs.toDateTime(QStringLiteral("Tdate"));
    if (!dt.isValid()) throw DbError(QStringLiteral("The server did not give its date and time."));
    Session.ServerDate = dt;
    return Session.ServerDate;
}

namespace {
// Inside a save's transaction a line goes under a savepoint of its own: a failed line must not
// leave the server's transaction unusable for the statements of the save.
template <typename Fn>
void underOwnSavepoint(Connection& c, Fn&& fn)
{
    const bool nested = c.inTransaction();
    if (nested) c.beginTrans();
    try {
        fn();
    } catch (...) {
        if (nested) {
            try {
                c.rollbackTrans();
            } catch (const std::exception& e) {
                qWarning("Rolling back a log line's savepoint failed: %s", e.what());
            }
        }
        throw;
    }
    if (nested) c.commitTrans();
}
}

void WriteStationLog(const QString& idNum, const QString& remarks, const QString& userId, const QString& stationId)
{
    WriteStationLog(SharedConnection(), idNum, remarks, userId, stationId);
}

void WriteStationLog(Connection& c, const QString& idNum, const QString& remarks, const QString& userId, const QString& stationId)
{
    try {
        underOwnSavepoint(c, [&] {
            c.execute(QStringLiteral("Insert Into STATION..tbStationLogs(Idnum,Transdate,Remarks,UserID,Hostname,StationID) "
                                     "Values(?,GetDate(),?,?,Host_Name(),?)"),
                      {idNum, remarks, userId, stationId});
        });
    } catch (const std::exception& e) {
        // the log must never stop the action it records, but its loss must be known; a link lost
        // under a line written on its own may have taken only the server's answer
        const bool unknown = dynamic_cast<const DbLinkLost*>(&e) && !c.inTransaction();
        LogPassedOverError(QStringLiteral("WriteStationLog"),
                           (unknown ? QStringLiteral("Station log line of %1 (%2) not known to be written: %3")
                                    : QStringLiteral("Station log line of %1 (%2) not written: %3"))
                               .arg(idNum, remarks, ErrorDescription(e)),
                           userId);
    }
}

void WriteErrorLog(const QString& moduleName, const QString& userId, const QString& errMessage, const QString& errSource)
{
    SharedConnection().execute(
        QStringLiteral("Insert Into STATION..tbNurseErrLog(ModuleName,HostName,UserID,ErrMessage,Transdate,ErrSource) "
                       "Values(?,Host_Name(),?,?,getdate(),?)"),
        {moduleName, userId, errMessage, errSource});
}

QString ErrorDescription(const std::exception& error)
{
    if (auto* db = dynamic_cast<const DbError*>(&error)) return db->description();
    if (auto* report = dynamic_cast<const ReportError*>(&error)) return report->description();
    return QString::fromLocal8Bit(error.what());
}

void LogPassedOverError(const QString& source, const QString& description, const QString& userId)
{
    qWarning().noquote() << source + QStringLiteral(": ") + description;
    try {
        const QString user = !userId.isEmpty() ? userId : Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
        Connection& c = SharedConnection();
        // cut to the column's width: a long text (a refused remark) must not cost the line itself
        underOwnSavepoint(c, [&] { WriteErrorLog(QStringLiteral("Nerovia"), user.left(20), description.left(2000), source.left(200)); });
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("The error log did not take that error either: ") + ErrorDescription(e);
    }
}

void LogPassedOverError(const QString& source, const std::exception& error, const QString& userId)
{
    LogPassedOverError(source, ErrorDescription(error), userId);
}

QString ErrorNoticeText(const QString& description)
{
    return description + QStringLiteral("\r\n\r\nPlease notify your IT department.");
}

void ShowErrorNotice(const QString& description)
{
    MsgBox(ErrorNoticeText(description), vbOKOnly | vbInformation, QStringLiteral("Notification"));
}

namespace {
// What a look at the database's rules found gone or broken, in one box: a Refresh's, and a posting's
// once it commits (a posting of another thread, which shows no box, logs them).
void ShowRulesTold(const QStringList& words)
{
    if (words.isEmpty()) return;
    const QString text = words.join(QStringLiteral("\n\n"));
    if (const QCoreApplication* app = QCoreApplication::instance(); !app || QThread::currentThread() != app->thread()) {
        qWarning().noquote() << text;
        return;
    }
    MsgBox(text, vbExclamation, QStringLiteral("Warning"));
}
const bool g_rulesToldSet = [] {
    HospitalSchema::setRulesTold(&ShowRulesTold);
    return true;
}();
} // namespace

void CheckDatabaseRulesAgain(Connection& c)
{
    try {
        ShowRulesTold(HospitalSchema::guardsAgain(c));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

std::function<bool(int key)> KeyHandlerWithNotice(std::function<bool(int key)> handler)
{
    return [handler = std::move(handler)](int key) {
        try {
            return handler(key);
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
            return true;
        }
    };
}

namespace {
// A lost link already told during the action under way: the statements after the first that failed
// with it say the same again, so they are logged, not shown. The user's next key or click starts
// another action, whose failure is told again.
bool s_linkLostTold = false;

class NextUserAction : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            s_linkLostTold = false;
            deleteLater();
            qApp->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void ShowErrorNotice(const std::exception& error)
{
    if (dynamic_cast<const DbWaitedTooLong*>(&error) || dynamic_cast<const RowsOfOneKey*>(&error) ||
        dynamic_cast<const NumberOfAnotherAdmission*>(&error)) {
        // its words say who kept what (or which rows, or which admission holds the number) and what to do
        MsgBox(ErrorDescription(error), vbOKOnly | vbExclamation, QStringLiteral("Notification"));
        return;
    }
    if (dynamic_cast<const DbTablesChanged*>(&error)) {
        // nothing for IT to do: the next save prepares its statements afresh
        MsgBox(ErrorDescription(error), vbOKOnly | vbInformation, QStringLiteral("Notification"));
        return;
    }
    ShowFailureOnce(error, [&error] { ShowErrorNotice(ErrorDescription(error)); });
}

void ShowFailureOnce(const std::exception& error, const std::function<void()>& show)
{
    const auto* lost = dynamic_cast<const DbLinkLost*>(&error);
    if (lost && lost->toldBefore() && s_linkLostTold) {
        LogPassedOverError(QStringLiteral("ShowErrorNotice"), error);
        return;
    }
    show();
    if (lost && !s_linkLostTold && qApp) {
        // listened for from now on: the key or click that closed the notice is not the next action
        s_linkLostTold = true;
        qApp->installEventFilter(new NextUserAction);
    }
    // a save whose answer was lost: asked after at once, the server may be back already (the window
    // that made it reads again); if it is not, the next save asks
    if (lost) TellLastSaveOutcomeAtOnce();
}

void RunPrint(Connection& c, const std::function<void()>& print)
{
    try {
        print();
    } catch (const DbWaitedTooLong& e) {
        const QString undone = QStringLiteral("Nothing was printed.");
        QString words;
        try {
            words = HospitalSchema::waitedWords(c, c.lockWait(), QStringLiteral("The print waited for the records it needs, "), undone);
        } catch (const std::exception& again) {
            qWarning("Who kept the records could not be told: %s", again.what());
            words = QStringLiteral("Another program or workstation kept the records the print needs in use for longer than this "
                                   "workstation waits for them. ") +
                    undone;
        }
        throw DbWaitedTooLong(words, e.code(), e.serverText(), false);
    }
}

bool RunTimedCheck(const QString& source, const std::function<void()>& check)
{
    int lockWait = -1;
    const auto waitAsBefore = [&lockWait] {
        // the connection keeps the wait it is given even when telling the server fails: a session
        // made again takes it
        if (lockWait >= 0) SharedConnection().setLockWait(lockWait);
        lockWait = -1;
    };
    try {
        Connection& c = SharedConnection();
        if (c.lockWait() > kTimedCheckWait) {
            lockWait = c.lockWait();
            c.setLockWait(kTimedCheckWait);
        }
        check();
        waitAsBefore();
        return true;
    } catch (const std::exception& e) {
        LogPassedOverError(source, e);
    }
    try {
        waitAsBefore();
    } catch (const std::exception& e) {
        LogPassedOverError(source, e);
    }
    return false;
}

void ShowSearchWarning(const std::exception& error)
{
    MsgBox(ErrorDescription(error), vbCritical, QStringLiteral("Warning"));
}

namespace {
// Runs one step of the hospital information; an error skips only that step, and is logged.
template <typename Fn>
bool ignoring(Fn&& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        LogPassedOverError(QStringLiteral("LoadHospitalInfo"), e);
        return false;
    }
}

// A flag column: zero False, any other number True (a text "True" or "False" too); a null or any
// other text leaves the variable as it was.
void readFlag(const Recordset& rs, const char* column, bool& target)
{
    ignoring([&] {
        const QVariant v = rs.value(QString::fromLatin1(column));
        if (v.isNull()) return;
        if (v.typeId() == QMetaType::Bool) { target = v.toBool(); return; }
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) { target = true; return; }
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) { target = false; return; }
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (ok) target = x != 0.0;
    });
}

// A whole-number column: rounded half to even; a null, a text that is no number or a value
// beyond the 16-bit range leaves the variable as it was.
void readWholeNumber(const Recordset& rs, const char* column, int& target)
{
    ignoring([&] {
        const QVariant v = rs.value(QString::fromLatin1(column));
        if (v.isNull()) return;
        bool ok = false;
        const double x = Fmt::roundHalfEven(v.toString().trimmed().toDouble(&ok));
        if (ok && x >= -32768 && x <= 32767) target = int(x);
    });
}

bool blank(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

void readText(const Recordset& rs, const char* column, QString& target)
{
    ignoring([&] {
        const QVariant v = rs.value(QString::fromLatin1(column));
        if (!v.isNull()) target = DbValue::text(v);
    });
}
}

namespace {
// whether every step of the last reading succeeded, and when it was (KeptReads)
KeptReads::Kept<bool> g_hospitalInfoRead;
}

void FollowHospitalInfo()
{
    if (!g_hospitalInfoRead.fresh()) LoadHospitalInfo();
}

void LoadHospitalInfo()
{
    g_hospitalInfoRead = {};
    // a record that could not be read at all (a wait past the lock wait, a lost session) keeps what
    // was read before: the windows laid out by it (the amounts shown) stay as they were; with no
    // connection at all (signed out) nothing read before stands
    const bool connected = Session.CurrentUser != nullptr;
    const HospitalInfoFlags infoBefore = Session.HospitalInfo;
    const NursingSettingsFlags settingsBefore = Session.NursingSettings;
    Session.HospitalInfo.IsShowAmount = false;
    Session.HospitalInfo.IsNursePrint = false;
    Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges = false;
    Session.HospitalInfo.IsAllowClinicalAssessmentWithoutValidation = false;
    Session.HospitalInfo.IsAllowEntryOfReasonForCancellation = false;
    Session.HospitalInfo.PSIOxygenComputationType = 0;
    Session.HospitalInfo.isstat = false;
    Session.HospitalInfo.AllowZeroOnHand = false;
    Session.HospitalInfo.IsCompanyPrice = false;
    Session.HospitalInfo.HighAlert = false;
    Session.HospitalInfo.IsAllowOPDShowLabSpecimen = false;
    Session.NursingSettings = NursingSettingsFlags();

    bool read = ignoring([] {
        Recordset rs = SharedConnection().query(QStringLiteral("SELECT * FROM PATIENT_DATA..TBHOSPITALINFO LIMIT 1"));
        if (rs.isEmpty()) return;
        readText(rs, "Company", Session.HospName);
        readText(rs, "Address1", Session.HospAddress);
        readFlag(rs, "Bygeneric", Session.HospitalInfo.Bygeneric);
        readText(rs, "MTSServerName", Session.DcomServerName);
        readFlag(rs, "IsNursePrint", Session.HospitalInfo.IsNursePrint);
        readText(rs, "PhoneNum", Session.HospPhone);
        readText(rs, "clientname", Session.HospClientName);
        readFlag(rs, "IsLBDirectCharging", Session.HospitalInfo.IsLBDirectCharging);
        readFlag(rs, "IsXRDirectCharging", Session.HospitalInfo.IsXRDirectCharging);
        readFlag(rs, "IsUSDirectCharging", Session.HospitalInfo.IsUSDirectCharging);
        readFlag(rs, "IsCTDirectCharging", Session.HospitalInfo.IsCTDirectCharging);
        readFlag(rs, "IsHSDirectCharging", Session.HospitalInfo.IsHSDirectCharging);
        readFlag(rs, "IsShowAmount", Session.HospitalInfo.IsShowAmount);
        readFlag(rs, "IsPrintChargeSlip", Session.HospitalInfo.IsPrintChargeSlip);
        readFlag(rs, "IsAllowSupervisorCodeForCancellationOfCharges",
                 Session.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges);
        readFlag(rs, "IsAllowClinicalAssessmentWithoutValidation", Session.HospitalInfo.IsAllowClinicalAssessmentWithoutValidation);
        readFlag(rs, "IsAllowEntryOfReasonForCancellation", Session.HospitalInfo.IsAllowEntryOfReasonForCancellation);
        readWholeNumber(rs, "PSIOxygenComputationType", Session.HospitalInfo.PSIOxygenComputationType);
        readFlag(rs, "isstat", Session.HospitalInfo.isstat);
        readFlag(rs, "AllowZeroOnHand", Session.HospitalInfo.AllowZeroOnHand);
        readFlag(rs, "IsCompanyPrice", Session.HospitalInfo.IsCompanyPrice);
        readFlag(rs, "HighAlert", Session.HospitalInfo.HighAlert);
        readFlag(rs, "IsAllowOPDShowLabSpecimen", Session.HospitalInfo.IsAllowOPDShowLabSpecimen);
    });
    if (!read && connected) Session.HospitalInfo = infoBefore;
    const bool settingsRead = ignoring([] {
        Recordset rs = SharedConnection().query(QStringLiteral("Select * from STATION..tbNursing_Settings"));
        if (rs.isEmpty()) return;
        readFlag(rs, "ShowPrecautions", Session.NursingSettings.ShowPrecautions);
        readFlag(rs, "ValidateUnusedMedClearance", Session.NursingSettings.ValidateUnusedMedClearance);
        readFlag(rs, "NoRequestingAfterFinalNotice", Session.NursingSettings.NoRequestingAfterFinalNotice);
        readFlag(rs, "PrintPHCSRequest", Session.NursingSettings.PrintPHCSRequest);
    });
    if (!settingsRead && connected) Session.NursingSettings = settingsBefore;
    read &= settingsRead;
    read &= ignoring([] { StationParameters().LoadParameters(); });
    if (!blank(StationParameters().CustomHospitalName())) Session.HospName = StationParameters().CustomHospitalName();
    if (!blank(StationParameters().CustomHospitalAddress())) Session.HospAddress = StationParameters().CustomHospitalAddress();
    if (read) g_hospitalInfoRead.keep(true); // a step that failed is tried again at the next call
}

void UnloadAllForms()
{
    WindowRegistry::unloadAllButFirst();
}

std::optional<QString> StockLocationOrNotice(Connection& c, const QString& department)
{
    return OrErrorNotice(std::optional<QString>(), [&] { return LoadRevenueLocation(c, department); });
}
