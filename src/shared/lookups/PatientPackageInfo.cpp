#include "shared/lookups/PatientPackageInfo.h"

#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "shared/lookups/LookupSupport.h"
#include "shared/lookups/PatientLookups.h"

QString WorkspaceCaption(const QString& package)
{
    const QString p = package.trimmed();
    return p.isEmpty() ? QStringLiteral("Clinical Procedure") : QStringLiteral("Package Type : ") + p;
}

PatientOtherInfo LoadPatientPackageInfo(Connection& c, const QString& idNum)
{
    const QString type = PatientTypeOfNumber(idNum);
    // An admission's package is on the same tbPatient2 row: read with it, not again.
    const bool inPatient = type == QLatin1String("I");
    const Recordset rs = c.query(
        QStringLiteral("SELECT COALESCE(A.transplantID, '0') AS transplantID, COALESCE(A.dialysisID, '0') AS dialysisID, "
                       "COALESCE(B.Description, '') AS Package, COALESCE(A.VIP, 0) AS VIP, COALESCE(C.Package, '') AS AdmPackage "
                       "FROM PATIENT_DATA..tbPatient2 A "
                       "LEFT OUTER JOIN build_file..tbExecPackageCode B ON A.PackageID = B.PackageID "
                       "LEFT OUTER JOIN Build_file..tbCoAdmPackage C ON A.PackageID = C.PackageID "
                       "WHERE A.IDNum = ?"),
        {idNum});
    const QString package = !inPatient ? GetPatientPackage(c, idNum, type)
                            : rs.isEmpty() ? QString()
                                           : Lookup::textOf(rs.value(QStringLiteral("AdmPackage")));
    PatientOtherInfo info;
    info.caption = WorkspaceCaption(package);
    if (rs.isEmpty()) return info;
    info.found = true;
    info.transplantID = Lookup::textOf(rs.value(QStringLiteral("transplantID")));
    info.dialysisID = Lookup::textOf(rs.value(QStringLiteral("dialysisID")));

    QString title = info.caption;
    const QString executive = Lookup::textOf(rs.value(QStringLiteral("Package"))).trimmed();
    if (!executive.isEmpty()) title = QStringLiteral(" Executive Package Type : ") + executive;
    if (Lookup::truthOf(rs.value(QStringLiteral("VIP"))))
        title = title.trimmed() + QString(10, QLatin1Char(' ')) + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    if (IsSeniorCitizen(c, idNum)) title = title.trimmed() + QStringLiteral(" ( Patient is Senior Citizen )");
    // The package is named once: the caption starts with it ("Package Type : "), unless an
    // executive package took the caption's place; appended after that one only.
    if (!executive.isEmpty() && !package.trimmed().isEmpty())
        title = title.trimmed() + QStringLiteral(" Executive Package Type : ") + package;
    else title = title.trimmed();
    info.caption = title;
    return info;
}
