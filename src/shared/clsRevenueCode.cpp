/*
 * Runs one catalogue query for each kind of code and turns its result into a valid code or an
 * empty string. Each public check builds a statement with its parameters and passes them to one
 * shared routine, which opens the statement first to see whether it has rows. With a typed code
 * the first row gives the answer; with an empty code the same statement and parameters feed the
 * modal picker. Column 0 of a statement therefore has to be the code itself.
 */
#include "shared/clsRevenueCode.h"

#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/lookups/LookupSupport.h"
#include "shared/modGlobals.h"
#include "shared/search/SearchStatement.h"
#include "shared/search/frmSearchCodes.h"

QString clsRevenueCode::validate(const QString& statement, const QVariantList& params, const QString& code,
                                 const QString& notFound, const QString& caption)
{
    const Recordset rs = OpenSearchStatement(SharedConnection(), statement, params, QString());
    // The row test comes before the code is looked at, so an empty code over an empty catalogue
    // also ends in the notice instead of a picker without rows. An empty answer means either
    // nothing found or a picker closed without a pick.
    if (rs.isEmpty()) {
        MsgBox(notFound, vbExclamation, QStringLiteral("Notification"));
        return QString();
    }
    // a typed code is given back as the catalogue spells it (the key rule found it)
    if (!code.isEmpty()) return DbValue::text(rs.valueAt(0, 0)).trimmed();
    return frmSearchCodes::instance()
        ->ShowModal({.caption = caption, .hospNum = HospNum, .query = statement, .params = params, .criteria = code})
        .value_or(QString());
}

QString clsRevenueCode::ValidatePackageCode(const QString& code)
{
    const QString c = Lookup::textParam(code);
    // The code is bound twice because the marks are filled by position. With "P01" the first test
    // selects by PackageID; with an empty code the second test holds for every row, so the active
    // packages are all listed.
    return validate(QStringLiteral("SELECT PackageID, Package FROM BUILD_FILE..tbCoAdmPackage "
                                   "WHERE (PackageID = ? OR ? = '') AND CLActive = 'Y'"),
                    {c, c}, c, QStringLiteral("Package code does not exist."), QStringLiteral("Package Codes"));
}

QString clsRevenueCode::ValidateRevenue(const QString& code)
{
    const QString c = Lookup::textParam(code);
    return validate(QStringLiteral("STATION..sp_CL_ChargingCodes ?"), {c}, c,
                    QStringLiteral("Revenue code does not exist."), QStringLiteral("Revenue Codes"));
}

QString clsRevenueCode::ValidateNursePackageCode(const QString& code)
{
    const QString c = Lookup::textParam(code);
    // A typed code is looked up like a package code: only a linked, active nurse item is accepted.
    return validate(QStringLiteral("SELECT CL.NurseItemCode, OT.OtherRevenue "
                                   "FROM Build_FIle..TbCoOtherRevenue OT "
                                   "LEFT OUTER JOIN STATION..tbCLPackage_CodeLink CL ON CL.NurseItemCode = OT.OtherRevenueID "
                                   "WHERE OT.OtherSectionID = ? AND CL.Status = 'A' AND (CL.NurseItemCode = ? OR ? = '')"),
                    {StationParameters().MainRevenueID(), c, c}, c,
                    QStringLiteral("Nurse Package code does not exist."), QStringLiteral("Nurse Package Codes"));
}
