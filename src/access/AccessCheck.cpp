/*
 * Checks whether a user may act for a station and prepares the texts around that check: full
 * names, the refusal message and cancellation reasons. CheckUserDepartmentAccess enciphers the
 * typed code and turns the first row found into a name through UserFullName. The reason helpers
 * work on the strings they are given and use neither database nor session.
 */
#include "access/AccessCheck.h"

#include "access/modEncryption.h"
#include "hospital/procedures/station/AccessProcedures.h"
#include "platform/db/Connection.h"
#include "shared/modGlobals.h"

std::optional<QString> CheckUserDepartmentAccess(Connection& c, const QString& userId, const QString& accessCode,
                                                 const QString& stationId)
{
    // Trimmed before enciphering and once more after it, so blanks at the ends of the enciphered
    // text are not sent.
    const QString code =
        EncryptDecrypt(QStringLiteral("E"), QString::fromLatin1(kAccessCodeKey), accessCode.trimmed()).trimmed();
    Recordset rs = StationDb::sp_Check_User_Department_Access(c, userId.trimmed(), code, stationId.trimmed());
    if (rs.isEmpty()) return std::nullopt;
    return UserFullName(rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("MiddleName")));
}

QString UserFullName(const QString& lastName, const QString& firstName, const QString& middleName)
{
    return lastName + QStringLiteral(", ") + firstName + QLatin1Char(' ') + middleName;
}

QString UnauthorizedUserText()
{
    return QStringLiteral("Unauthorized user for this department(") + Session.CurrentStationID.toString().trimmed() +
           QLatin1Char('-') + Session.CurrentStationName.toString().trimmed() + QLatin1Char(')');
}

namespace {
// The box on the workstation holds a typed line break as a carriage return and a line feed.
QString withWindowsLineBreaks(QString text)
{
    // Pairs become single line feeds first; otherwise the next replacement would turn a pair's
    // line feed into a second carriage return and line feed.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}
}

QString ReasonFromBox(const QString& boxText)
{
    QString text = withWindowsLineBreaks(boxText);
    // Each half of a break gets its own blank: "a", break, "b" becomes four characters, with two
    // blanks in the middle.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.trimmed();
}

bool ReasonIsBlank(const QString& boxText)
{
    QString text = boxText;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text.trimmed().isEmpty();
}

QString AppendRemark(const QString& reason, const QString& remark)
{
    // A blank remark counts as contained in every reason, so it adds nothing.
    if (reason.contains(remark.trimmed())) return reason;
    return reason.trimmed().isEmpty() ? reason + remark : reason + QStringLiteral(", ") + remark;
}
