/*
 * Decides whether an employee holds a right by fetching one rights text and matching whole
 * elements of it. A named employee is read at each check, while a blank one becomes the session's
 * current user, whose text sits in a static entry shared by later checks. RightHeldOrRefused wraps
 * this for window actions and turns a missing right or a thrown error into a message and false.
 */
#include "shared/UserRights.h"

#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "shared/KeptReads.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QStringList>

QString ReadUserRightsText(Connection& c, const QString& employeeID)
{
    Recordset rs = c.query(
        QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employeeID});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("EmployeeRights"));
}

bool RightsTextHolds(const QString& rightsText, const QString& rightID)
{
    // A lone "|" would split into two empty elements, and the second would match a blank rightID.
    if (rightsText.size() <= 1) return false;
    const QStringList elements = rightsText.split(QLatin1Char('|'));
    const QString wanted = rightID.trimmed();
    // "|12|7" splits into "", "12" and "7", so right "1" is not found in "12".
    for (int i = 1; i < elements.size(); ++i)
        if (elements[i].trimmed() == wanted) return true;
    return false;
}

bool HasUserRight(Connection& c, const QString& rightID, const QString& employeeID)
{
    QString employee = employeeID.trimmed();
    if (!employee.isEmpty()) return RightsTextHolds(ReadUserRightsText(c, employee), rightID);
    if (Session.CurrentUser) employee = Session.CurrentUser->EmployeeCode().trimmed();
    // the workstation user's, kept with the connection and the employee they were read for
    struct Rights {
        const Connection* from = nullptr;
        QString employee, text;
    };
    static KeptReads::Kept<Rights> kept;
    // Another connection or user forces a new read even while the entry is fresh.
    if (!kept.fresh() || kept.value.from != &c || kept.value.employee != employee)
        kept.keep({&c, employee, ReadUserRightsText(c, employee)});
    return RightsTextHolds(kept.value.text, rightID);
}

bool RightHeldOrRefused(const QString& rightID, const QString& refusal, const QString& title, const QString& employeeID)
{
    try {
        if (HasUserRight(SharedConnection(), rightID, employeeID)) return true;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    MsgBox(refusal, vbOKOnly | vbInformation, title);
    return false;
}
