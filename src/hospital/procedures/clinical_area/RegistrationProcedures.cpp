// Stand-ins of the department's registration procedures: a person's registration details by
// admission or by hospital number, and the save of a department case.
#include "hospital/procedures/clinical_area/RegistrationProcedures.h"
#include "hospital/CivilStatusText.h"
#include "hospital/PersonNationality.h"
#include "hospital/PersonReligion.h"
#include "hospital/PersonTown.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

namespace {

// The person's columns as the registration entry reads them. The civil status is kept as the
// position of the entry's list item and given back as the item's text ("WIDOW/ER" for a widow).
// The catalogues' names (nationality, religion, the address book's town) are one value each, marked
// where another program's catalogue holds the code twice: the person is read once, never refused.
QString personColumns()
{
    return QStringLiteral("SELECT M.HospNum AS HospNum, M.LastName AS LastName, M.FirstName AS FirstName, "
                          "M.MiddleName AS MiddleName, M.Sex AS Sex, ") +
           CivilStatusNameSql(QStringLiteral("M.CivilStatus")) + QStringLiteral(" AS CivilStatus, "
    "M.BirthDate AS BirthDate, M.Age AS Age, M2.BirthPlace AS BirthPlace, M.HouseStreet AS HouseStreet, "
    "M.Barangay AS Barangay, M.Occupation AS Occupation, ") + PersonNationalityIDSql(QStringLiteral("M"), QStringLiteral("M2")) +
           QStringLiteral(" AS NationalityID, %1 AS Nationality, M.Email AS Email, M.CellNum AS CellNum, "
    "COALESCE(M.TelNum, M.Telephone) AS TelNum, M2.ReligionID AS ReligionID, %2 AS Religion, M.ZipCode AS ZipCode, %3 AS Address, "
    "M2.Spouse AS Spouse, M2.SpouseEmpName AS SpouseEmpName, M2.ContactName AS ContactName, "
    "M2.ContactRelation AS ContactRelation, M2.ContactAddress AS ContactAddress, M2.ContactTelNum AS ContactTelNum, "
    "M2.Father AS Father, M2.Mother AS Mother")
               .arg(NationalityNameSql(PersonNationalityIDSql(QStringLiteral("M"), QStringLiteral("M2"))),
                    ReligionNameSql(QStringLiteral("M2.ReligionID")),
                    PersonBookValueSql(QStringLiteral("M"), QStringLiteral("Z"), TownAndProvinceSql(QStringLiteral("Z")),
                                       QStringLiteral("COALESCE(M.City, '') || CASE WHEN M.Province IS NULL THEN '' ELSE ', ' || M.Province END")));
}

QString personJoins()
{
    return QStringLiteral("LEFT JOIN PATIENT_DATA..tbMaster2 M2 ON M2.HospNum = M.HospNum ");
}

// The doctor of code `code` (SQL) by name as the registration entry shows it ('' for a code the
// doctors' file does not know), and the company of account `account`: one value each, as the
// person's catalogues.
QString doctorNameSql(const QString& code)
{
    return QStringLiteral("COALESCE(%1, '')")
        .arg(OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoDoctor"), QStringLiteral("D"),
                                  QStringLiteral("'DR. ' || COALESCE(D.LastName, '') || ', ' || COALESCE(D.FirstName, '') || ' ' || "
                                                 "COALESCE(D.MiddleName, '')"),
                                  QStringLiteral("D.DoctorID = ") + code));
}
QString companySql(const QString& account)
{
    return OneRowRead::valueSql(QStringLiteral("BUILD_FILE..TBCOCOMPANY"), QStringLiteral("C"), QStringLiteral("C.Company"),
                                QStringLiteral("C.AccountNum = ") + account);
}

Recordset infoByIDNo(Connection& c, const QString& patientType, const QString& hospNum, const QString& idNum)
{
    const bool inPatient = patientType.trimmed() == QLatin1String("I");
    const QString stay = inPatient ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..TBOUTPATIENT");
    const QString history =
        inPatient ? QStringLiteral("PATIENT_DATA..tbPatientHistory") : QStringLiteral("PATIENT_DATA..tbOutPatientHistory");
    const QString stayDoctor = inPatient ? QStringLiteral("S.AttendingDr1") : QStringLiteral("S.DoctorID1");
    const QString sql =
        personColumns() +
        QStringLiteral(", S.AccountNum AS AccountNum, "
                       "CASE WHEN COALESCE(S.AccountNum, '') = '' OR S.AccountNum = S.HospNum THEN 'PERSONAL' "
                       "     ELSE COALESCE(%6, S.AccountNum) END AS Account, "
                       "COALESCE(K.RegistryDate, S.AdmDate) AS DateRegistered, "
                       "COALESCE(K.DoctorID, %1) AS %2, H.ChiefComplaint AS %3, %4 AS DoctorName "
                       "FROM %5 S JOIN PATIENT_DATA..tbMaster M ON M.HospNum = S.HospNum ")
            .arg(stayDoctor, inPatient ? QStringLiteral("attendingdr1") : QStringLiteral("DoctorID1"),
                 inPatient ? QStringLiteral("ChiefComplaint") : QStringLiteral("ChiefComplaints"),
                 doctorNameSql(QStringLiteral("COALESCE(K.DoctorID, %1)").arg(stayDoctor)), stay,
                 companySql(QStringLiteral("S.AccountNum"))) +
        personJoins() +
        QStringLiteral("LEFT JOIN %1 H ON H.IDNum = S.IDNum "
                       "LEFT JOIN CLINICAL_AREA..tbCLPatient K ON K.IDNum = S.IDNum AND K.RecordStatus = 'X' "
                       "WHERE S.IDNum = ?")
            .arg(history);
    return c.query(sql, {idNum.trimmed()});
}

Recordset infoByHospitalNo(Connection& c, const QString& hospNum)
{
    return c.query(personColumns() +
                       QStringLiteral(", M.HospNum AS AccountNum, 'PERSONAL' AS Account FROM PATIENT_DATA..tbMaster M ") +
                       personJoins() + QStringLiteral("WHERE M.HospNum = ?"),
                   {hospNum.trimmed()});
}

Recordset saveCase(Connection& c, const CathLabCaseRecord& k)
{
    const QString number = k.caseNum.trimmed();
    // the case of the number however its writer spelled it, by its identity: never a second one
    // beside it, and another program's second row of the number is refused, never moved here
    TransactionGuard tx(c);
    const RecordRow row = HoldRecordRow(tx, {.table = QStringLiteral("CLINICAL_AREA..tbCLPatient"),
                                         .columns = {QStringLiteral("CathLabNum")},
                                         .values = {number}});
    const int changed = row.found ? c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLPatient SET IDNum = ?, HospNum = ?, RecordStatus = ?, "
                                                             "AccountNum = ?, DoctorID = ?, PatientType = ? WHERE ") +
                                                  row.where,
                                              QVariantList{k.idNum.trimmed(), k.hospNum.trimmed(), k.status, k.accountNum.trimmed(),
                                                           k.doctorID.trimmed(), k.patientType} +
                                                  row.params)
                                  : 0;
    if (changed == 0)
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RegistryDate, RecordStatus, "
                                 "UserID, AccountNum, DoctorID, PatientType) VALUES (?, ?, ?, GETDATE(), ?, ?, ?, ?, ?)"),
                  {number, k.idNum.trimmed(), k.hospNum.trimmed(), k.status, k.userID, k.accountNum.trimmed(), k.doctorID.trimmed(),
                   k.patientType});
    tx.commit();
    return {};
}

} // namespace

const Routine<const QString&, const QString&, const QString&> ClinicalAreaDb::CLGetPatientInfo_ByIDNo{&infoByIDNo};
const Routine<const QString&> ClinicalAreaDb::CLGetPatientInfo_by_HospitalNo{&infoByHospitalNo};

CATHLAB_PROCEDURE("Clinical_Area..CLGetPatientInfo_ByIDNo", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CLGetPatientInfo_ByIDNo.run(c, a.text(0), a.text(1), a.text(2));
});
CATHLAB_PROCEDURE("CLINICAL_AREA..CLGetPatientInfo_by_HospitalNo", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CLGetPatientInfo_by_HospitalNo.run(c, a.text(0));
});
const Routine<const CathLabCaseRecord&> ClinicalAreaDb::CLSavetbCLPatient{&saveCase};
// By name: hospital number, admission number, case number, status, account, doctor, patient type,
// (unused), user.
CATHLAB_PROCEDURE("CLINICAL_AREA..CLSavetbCLPatient", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CLSavetbCLPatient.run(c, {.hospNum = a.text(0), .idNum = a.text(1), .caseNum = a.text(2), .status = a.text(3),
                                                     .accountNum = a.text(4), .doctorID = a.text(5), .patientType = a.text(6),
                                                     .userID = a.text(8)});
});
