// Stand-ins of the CLINICAL_AREA procedures behind the department's communication file: the open
// requests other stations sent it, one patient's requests for processing, and the searches of the
// request and census reprints.
#include "hospital/procedures/clinical_area/RequestProcessingProcedures.h"
#include "hospital/RequestDescription.h"
#include "hospital/procedures/ListDateText.h"
#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"

namespace {

// The patient's name as the lists show it: "LAST, FIRST MIDDLE".
const char* const kPatientName =
    "TRIM(COALESCE(M.LastName, '')) || ', ' || TRIM(COALESCE(M.FirstName, '')) || ' ' || TRIM(COALESCE(M.MiddleName, ''))";

// The hospital number of a request's patient: as the requesting station wrote it, else that of its
// admission or out-patient visit (some stations leave it empty). Needs the joins below.
const char* const kRequestHospNum = "COALESCE(NULLIF(TRIM(F.HospNum), ''), A.HospNum, V.HospNum)";
// The joins that give the request F its patient M, by kRequestHospNum.
QString requestPatientJoins()
{
    return QStringLiteral("LEFT JOIN PATIENT_DATA..tbPatient A ON A.IDNum = F.IDNum "
                          "LEFT JOIN PATIENT_DATA..TBOUTPATIENT V ON V.IDNum = F.IDNum "
                          "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = %1 ")
        .arg(QLatin1String(kRequestHospNum));
}

const char* const kRequestDescription = RequestDescription::kName;

Recordset requestsCommunication(Connection& c, const QString& revenueID)
{
    const Recordset rs = c.query(
        QStringLiteral("SELECT F.IDNum, COALESCE(M.LastName, '') AS LastName, COALESCE(M.FirstName, '') AS FirstName, "
                       "COALESCE(M.MiddleName, '') AS MiddleName, %1 AS Exam, F.RequestDate, "
                       "COALESCE(S.Station, F.StationID) AS Station, F.Quantity, F.RevenueID, F.ItemID, F.RequestNum, "
                       "COALESCE(F.Printed, '') AS Printed, COALESCE(F.Stat, '') AS Stat "
                       "FROM STATION..TBNURSECOMMUNICATIONFILE F %2"
                       "LEFT JOIN STATION..tbNurseStation S ON S.StationID = F.StationID "
                       "LEFT JOIN BUILD_FILE..TBCOOTHERREVENUE O ON O.OtherSectionID = F.RevenueID AND O.OtherRevenueID = F.ItemID "
                       "WHERE F.RevenueID = ? AND COALESCE(F.RecordStatus, '') = '' "
                       "ORDER BY F.RequestDate, F.RequestNum")
            .arg(QLatin1String(kRequestDescription), requestPatientJoins()),
        {revenueID.trimmed()});
    // a request once, whatever second row another program stored of its patient or exam (marked): each
    // of the patient's names marked where the rows differ, never one row's first name beside both surnames
    const Recordset dated = ListDateText::withDateColumns(OneRowRead::oneRowPerLine(rs, 10, {4, 1, 2, 3}), {5});
    QVector<QVector<QVariant>> rows;
    for (int r = 0; r < dated.recordCount(); ++r) {
        QVector<QVariant> row;
        for (int f = 0; f < dated.fieldCount(); ++f) row << dated.valueAt(r, f);
        rows << row;
    }
    return Recordset({QStringLiteral("Adm. No."), QStringLiteral("Last Name"), QStringLiteral("First Name"),
                      QStringLiteral("Middle Name"), QStringLiteral("Requested Exam/Item"), QStringLiteral("Date Requested"),
                      QStringLiteral("Requesting Station"), QStringLiteral("Qty"), QStringLiteral("Revenue"),
                      QStringLiteral("Item"), QStringLiteral("Request No."), QStringLiteral("Printed"), QStringLiteral("Stat")},
                     rows);
}

Recordset requestsForProcessing(Connection& c, const QString& idNum, const QString& revenueID)
{
    // a request once, whatever second row another program stored of its exam (marked): never processed twice
    return OneRowRead::oneRowPerLine(c.query(QStringLiteral("SELECT F.ItemID, %1 AS Description, COALESCE(F.Quantity, 1) AS Quantity, "
                                  "COALESCE(F.Amount, O.RateA * COALESCE(F.Quantity, 1), 0) AS Amount, F.RequestNum, F.RevenueID, "
                                  "COALESCE(F.RequestingDoctor, '') AS RequestingDoctor, F.RequestDate, "
                                  "COALESCE(F.Amount, O.RateA * COALESCE(F.Quantity, 1), 0) AS RequestedAmount "
                                  "FROM STATION..TBNURSECOMMUNICATIONFILE F "
                                  "LEFT JOIN BUILD_FILE..TBCOOTHERREVENUE O ON O.OtherSectionID = F.RevenueID AND O.OtherRevenueID = F.ItemID "
                                  "WHERE F.IDNum = ? AND F.RevenueID = ? AND COALESCE(F.RecordStatus, '') = '' "
                                  "ORDER BY F.RequestDate, F.RequestNum")
                       .arg(QLatin1String(kRequestDescription)),
                   {idNum.trimmed(), revenueID.trimmed()}), 4, {1});
}

// The condition of a search by letter: "A" hospital number, "B" admission number, "C" last name
// starting with the key; any other letter finds nothing. The key is bound, never pasted.
QString searchCondition(const QString& letter, const QString& hospNum, const QString& idNum, QVariantList& params, const QString& key)
{
    if (letter == QLatin1String("A")) {
        params << key.trimmed();
        return hospNum + QStringLiteral(" = ?");
    }
    if (letter == QLatin1String("B")) {
        params << key.trimmed();
        return idNum + QStringLiteral(" = ?");
    }
    if (letter == QLatin1String("C")) {
        params << Like::startsWith(key.trimmed());
        return QStringLiteral("UPPER(M.LastName) LIKE UPPER(?) ESCAPE '!'");
    }
    return QStringLiteral("1 = 0");
}

Recordset searchCases(Connection& c, const QString& letter, const QString& key)
{
    QVariantList params;
    const QString where = searchCondition(letter.trimmed().toUpper(), QStringLiteral("L.HospNum"), QStringLiteral("L.IDNum"),
                                          params, key);
    const Recordset rs = c.query(
        QStringLiteral("SELECT %1 AS PatientName, L.HospNum, L.IDNum, L.TransDate, "
                       "COALESCE(P.Package, O.OtherRevenue, L.PackageID) AS Package, L.RefNum "
                       "FROM CLINICAL_AREA..tbCathLabLogBook L "
                       "LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = L.HospNum "
                       "LEFT JOIN BUILD_FILE..tbCoAdmPackage P ON P.PackageID = L.PackageID "
                       "LEFT JOIN BUILD_FILE..TBCOOTHERREVENUE O ON O.OtherRevenueID = L.PackageID AND O.OtherSectionID = 'CL' "
                       "WHERE L.RecordStatus = 'X' AND COALESCE(L.PackageID, '') <> '' AND %2 "
                       "ORDER BY L.TransDate DESC, L.LogID DESC")
            .arg(QLatin1String(kPatientName), where),
        params);
    return ListDateText::withDateColumns(rs, {3});
}

Recordset searchRequests(Connection& c, const QString& letter, const QString& key, const QString& revenueID)
{
    QVariantList params{revenueID.trimmed()};
    const QString hospNum = QLatin1String(kRequestHospNum);
    const QString where = searchCondition(letter.trimmed().toUpper(), hospNum, QStringLiteral("F.IDNum"), params, key);
    const Recordset rs = c.query(
        QStringLiteral("SELECT %1 AS PatientName, %4 AS HospNum, F.IDNum, F.RequestDate, F.ItemID, %2 AS Description, "
                       "COALESCE(F.Remarks, '') AS Remarks, COALESCE(F.UserID, '') AS RequestedBy, "
                       "COALESCE(F.ReferenceNum, '') AS RefNum, COALESCE(F.RecordStatus, '') AS Status, F.RequestNum "
                       "FROM STATION..TBNURSECOMMUNICATIONFILE F %5"
                       "LEFT JOIN BUILD_FILE..TBCOOTHERREVENUE O ON O.OtherSectionID = F.RevenueID AND O.OtherRevenueID = F.ItemID "
                       "WHERE F.RevenueID = ? AND %3 ORDER BY F.RequestDate DESC, F.RequestNum DESC")
            .arg(QLatin1String(kPatientName), QLatin1String(kRequestDescription), where, hospNum, requestPatientJoins()),
        params);
    return ListDateText::withDateColumns(OneRowRead::oneRowPerLine(rs, 10, {5, 0}), {3});
}

} // namespace

const Routine<const QString&> ClinicalAreaDb::CLRequestsCommunication{&requestsCommunication};
const Routine<const QString&, const QString&> ClinicalAreaDb::GetCLForProcessing{&requestsForProcessing};
const Routine<const QString&, const QString&> ClinicalAreaDb::CLSearchCases{&searchCases};
const Routine<const QString&, const QString&, const QString&> ClinicalAreaDb::CLSearchRequest{&searchRequests};

CATHLAB_PROCEDURE("CLINICAL_AREA..CLRequestsCommunication", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CLRequestsCommunication.run(c, a.text(0));
});
CATHLAB_PROCEDURE("Clinical_Area..GetCLForProcessing", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::GetCLForProcessing.run(c, a.text(0), a.text(1));
});
CATHLAB_PROCEDURE("CLINICAL_AREA..CLSearchCases", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CLSearchCases.run(c, a.text(0), a.text(1));
});
CATHLAB_PROCEDURE("CLINICAL_AREA..CLSearchRequest", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CLSearchRequest.run(c, a.text(0), a.text(1), a.text(2));
});
