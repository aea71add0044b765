#include "shared/lookups/PatientPackageInfo.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "shared/lookups/LookupSupport.h"
#include "shared/lookups/PatientLookups.h"

#include <functional>

QString WorkspaceCaption(const QString& package)
{
    const QString p = package.trimmed();
    return p.isEmpty() ? QStringLiteral("Clinical Procedure") : QStringLiteral("Package Type : ") + p;
}

namespace {
// What the tbPatient2 row of the admission or visit notes besides its package.
struct PackageNotes {
    QString transplantID, dialysisID, executive;
    QVariant vip;
};

// The caption of a stay whose package is that one, with its notes when it has a tbPatient2 row;
// senior is asked only then.
PatientOtherInfo infoOf(const QString& package, const PackageNotes* notes, const std::function<bool()>& senior)
{
    PatientOtherInfo info;
    info.caption = WorkspaceCaption(package);
    if (!notes) return info;
    info.found = true;
    info.transplantID = notes->transplantID;
    info.dialysisID = notes->dialysisID;

    QString title = info.caption;
    const QString executive = notes->executive.trimmed();
    if (!executive.isEmpty()) title = QStringLiteral(" Executive Package Type : ") + executive;
    if (Lookup::truthOf(notes->vip))
        title = title.trimmed() + QString(10, QLatin1Char(' ')) + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    if (senior()) title = title.trimmed() + QStringLiteral(" ( Patient is Senior Citizen )");
    // The package is named once: the caption starts with it ("Package Type : "), unless an
    // executive package took the caption's place; appended after that one only.
    if (!executive.isEmpty() && !package.trimmed().isEmpty())
        title = title.trimmed() + QStringLiteral(" Executive Package Type : ") + package;
    else title = title.trimmed();
    info.caption = title;
    return info;
}
} // namespace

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
    if (rs.isEmpty()) return infoOf(package, nullptr, {});
    const PackageNotes notes{Lookup::textOf(rs.value(QStringLiteral("transplantID"))), Lookup::textOf(rs.value(QStringLiteral("dialysisID"))),
                             Lookup::textOf(rs.value(QStringLiteral("Package"))), rs.value(QStringLiteral("VIP"))};
    return infoOf(package, &notes, [&] { return IsSeniorCitizen(c, idNum); });
}

PatientOtherInfo PatientPackageInfoOf(const HeaderAdmission& stay)
{
    if (!stay.FlagsFound) return infoOf(QString(), nullptr, {});
    const PackageNotes notes{stay.TransplantID, stay.DialysisID, stay.ExecutivePackage, stay.VIP};
    return infoOf(stay.AdmissionPackage, &notes, [&] { return stay.SeniorCitizen; });
}
