/*
 * Answers single questions about a patient, admission, room or package by reading the database
 * over the connection the caller passes. Some answers build on others: the rate class falls back
 * to the room's class, and the search for an open department case asks of each case's admission
 * whether it is discharged. A missing row mostly yields an empty text, false or a fixed default,
 * while a null in a column that must be filled throws DbError through the Lookup conversions.
 */
#include "shared/lookups/PatientLookups.h"

#include "hospital/StayTables.h"
#include "hospital/procedures/patient_data/AdmissionClassProcedures.h"
#include "hospital/procedures/station/SharedLookupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/ui/MessageBox.h"
#include "shared/lookups/LookupSupport.h"
#include "shared/modGlobals.h"

using Lookup::query;

// A room without a row gives an empty text, but a row whose RoomClassID is null throws.
QString GetRoomClassification(Connection& c, const QString& roomID)
{
    const Recordset rs = StationDb::sp_Nurse_Get_RoomClassification(c, roomID.trimmed());
    return rs.isEmpty() ? QString() : Lookup::textOf(rs.value(QStringLiteral("RoomClassID")));
}

QString GetOPDRateType(Connection& c, const QString& idNum)
{
    const Recordset rs = PatientDataDb::sp_Get_OPD_Classification(c, idNum.trimmed());
    return rs.isEmpty() ? QString() : Lookup::textOf(rs.value(QStringLiteral("RateType")));
}

// Without a row the answer is "A" and the room is not looked at. Otherwise isSpecial decides: 1 or
// 9 gives "F", 0 gives "A" for patient type "O" and the room's class for other types, and null or
// another number such as 2 gives the room's class.
QString GetRateClass(Connection& c, const QString& idNum, const QString& patientType, const QString& roomID)
{
    const Recordset rs = StationDb::sp_Nurse_Get_PatientType(c, idNum.trimmed(), patientType.trimmed());
    if (rs.isEmpty()) return QStringLiteral("A");
    const QVariant special = rs.value(QStringLiteral("isSpecial"));
    // Must come before numberOf, which throws on a null.
    if (special.isNull()) return GetRoomClassification(c, roomID);
    // Compared with the numbers 0 and 1 first: a value that is no number fails the look-up.
    const double n = Lookup::numberOf(special);
    if (n == 0) return patientType == QLatin1String("O") ? QStringLiteral("A") : GetRoomClassification(c, roomID);
    if (n == 1 || DbValue::text(special).trimmed() == QLatin1String("9") || n == 9) return QStringLiteral("F");
    return GetRoomClassification(c, roomID);
}

// The class letter picks the price column, so "B" reads RateB. A package without a row gives an
// empty text; a null price throws.
QString GetPackageRate(Connection& c, const QString& packageID, const QString& rateClass)
{
    const Recordset rs = query(c, QStringLiteral("SELECT * FROM INVENTORY..tbInvPackage WHERE PackageID = ?"), {packageID.trimmed()});
    if (rs.isEmpty()) return QString();
    const QString cls = rateClass.trimmed();
    static const QStringList classes = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                        QStringLiteral("E")};
    // The letter becomes part of a column name, so it is held to the five listed. The "F" of
    // GetRateClass therefore yields no package price.
    if (!classes.contains(cls)) return QString();
    return Lookup::signedNumberText(Lookup::numberOf(rs.value(QStringLiteral("Rate") + cls)));
}

QString GetHospNum(Connection& c, const QString& idNum)
{
    // an admission another program stored twice is refused in words: either row's number may be
    // another patient's
    return DbValue::text(OneRowRead::valueOf(c, StayTables::Of(idNum).stay, QStringLiteral("HospNum"), {idNum.trimmed()}));
}

QString GetCathLabNum(Connection& c, const QString& idNum)
{
    const Recordset rs = query(c, QStringLiteral("SELECT CathLabNum FROM Clinical_Area..tbCLPatient "
                                              "WHERE IDNum = ? AND RecordStatus = 'X'"),
                               {idNum});
    // The placeholder stands for a missing row only; a row found with a null CathLabNum throws.
    return rs.recordCount() < 1 ? QStringLiteral(" A U T O ") : Lookup::textOf(rs.value(QStringLiteral("CathLabNum")));
}

QString GetPrecautions(Connection& c, const QString& idNum)
{
    // a history two rows hold is refused in words: either row's precautions may be another patient's
    return DbValue::text(OneRowRead::valueOf(c, StayTables::Of(idNum).history, QStringLiteral("Precautions"), {idNum.trimmed()}));
}

QString GetPatientPackage(Connection& c, const QString& idNum, const QString& patientType)
{
    // Every type other than "I" is looked up among the out-patients.
    const QString table = patientType.trimmed() == QLatin1String("I") ? QStringLiteral("Patient_data..tbPatient2")
                                                                      : QStringLiteral("Patient_data..tbOutPatient");
    // The left join keeps the admission's row when no package matches, and COALESCE then gives an
    // empty text, because textOf would throw on a null.
    const Recordset rs = query(c, QStringLiteral("SELECT A.IDNum, COALESCE(B.Package, '') AS Package FROM %1 A "
                                              "LEFT OUTER JOIN Build_file..tbCoAdmPackage B ON A.PackageID = B.PackageID "
                                              "WHERE A.IDNum = ?").arg(table),
                               {idNum.trimmed()});
    return rs.isEmpty() ? QString() : Lookup::textOf(rs.value(QStringLiteral("Package")));
}

// COALESCE makes a null OkeyCL in an existing row 0, which counts as cash basis; a missing row
// does not.
bool GetOkeyCL(Connection& c, const QString& idNum)
{
    // no row: not under cash basis; two rows: refused in words, neither row's flag taken
    return CashBasisOfOkeyCL(OneRowRead::valueOf(c, QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("COALESCE(OkeyCL, 0)"), {idNum.trimmed()}));
}

// 0 gives true, 1 gives false and null gives false. The null tests come first because truthOf
// throws on a null.
bool CashBasisOfOkeyCL(const QVariant& okeyCL) { return okeyCL.isValid() && !okeyCL.isNull() && !Lookup::truthOf(okeyCL); }

bool GetPatientsMedFlag(Connection& c, const QString& idNum)
{
    const QVariant flag =
        OneRowRead::valueOf(c, QStringLiteral("PATIENT_DATA..tbPatient2"), QStringLiteral("COALESCE(PatientsMed, 0)"), {idNum.trimmed()});
    return !flag.isNull() && Lookup::truthOf(flag);
}

bool IsSeniorCitizen(Connection& c, const QString& idNum)
{
    // Being given any row is the answer; its columns are not read.
    return !StationDb::sp_Nurse_Check_Patient_IsSeniorCitizen(c, idNum.trimmed()).isEmpty();
}

bool IsCurrentlyConfined(Connection& c, const QString& hospNum)
{
    const Recordset rs = query(c, QStringLiteral("SELECT 1 AS Found FROM PATIENT_DATA..tbPatient "
                                              "WHERE HospNum = ? AND DcrDate IS NULL LIMIT 1"),
                               {hospNum});
    return !rs.isEmpty();
}

bool HasOpenCathCase(Connection& c, const QString& hospNum)
{
    // In SQL a null RecordStatus does not satisfy <> 'R', so such a case is left out.
    const Recordset rs = query(c, QStringLiteral("SELECT IDNum FROM clinical_area..tbclpatient "
                                              "WHERE HospNum = ? AND DateDischarged IS NULL AND RecordStatus <> 'R' "
                                              "ORDER BY CathLabNum"),
                               {hospNum});
    // Every open case counts: a stale case of a discharged stay must not hide a current one.
    for (int r = 0; r < rs.recordCount(); ++r)
        if (!IsDischarged(c, Lookup::textOf(rs.valueAt(r, QStringLiteral("IDNum"))))) return true;
    return false;
}

// An admission with no row in its stay table also gives false, so HasOpenCathCase counts an open
// case of such an admission as current.
bool IsDischarged(Connection& c, const QString& idNum)
{
    const QString table = StayTables::Of(idNum).stay;
    return query(c, QStringLiteral("SELECT 1 AS Found FROM %1 WHERE IDNum = ? AND DcrDate IS NOT NULL").arg(table), {idNum})
               .recordCount() > 0;
}
