// Stand-ins of the STATION procedures behind the shared look-ups: charging codes, doctors' rates,
// room class, special-rate code, senior citizens, transplant and dialysis tags, department
// clearance, PHIC and international patients.
#include "hospital/procedures/station/SharedLookupProcedures.h"
#include "hospital/PersonNationality.h"
#include "hospital/SeniorCitizen.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

#include <QDate>

namespace {

// Reads the charging codes whose Status is 'A', counting a null Status as 'A'. The code is bound
// twice, once to match RevenueID and once to test for '', so an empty code switches the filter off
// and the whole list comes back in code order.
Recordset chargingCodes(Connection& c, const std::optional<QString>& revenueID)
{
    // declared with the default '', so a missing code counts as empty (a null text binds as ''), not as NULL
    const QString code = revenueID.value_or(QString());
    return c.query(QStringLiteral("SELECT RevenueID, Description FROM STATION..tbCLChargingCodes "
                                  "WHERE (RevenueID = ? OR ? = '') AND COALESCE(Status, 'A') = 'A' ORDER BY RevenueID"),
                   {code, code});
}

Recordset doctorsRate(Connection& c, const QString& doctorID, const QString& rateClass)
{
    // Both values are compared as they come, without trimming. A doctor with no fee for the class
    // gives no row at all, which a caller must tell apart from a row whose Amount is zero.
    return c.query(QStringLiteral("SELECT Amount FROM BUILD_FILE..tbCoDoctorRate WHERE DoctorID = ? AND RateClass = ?"),
                   {doctorID, rateClass});
}

Recordset roomClassification(Connection& c, const QString& roomID)
{
    return c.query(QStringLiteral("SELECT RoomClass AS RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {roomID});
}

// The caller's patient type, not the form of the admission number, decides which stay table is
// searched. Only the exact text "O" means out-patient; anything else, "o" and an empty text
// included, searches the in-patient stays.
Recordset patientType(Connection& c, const QString& admission, const QString& patientType)
{
    const QString table = (patientType == QLatin1String("O") ? StayTables::OutPatient() : StayTables::InPatient()).stay;
    // The outer join keeps a stay that has no tbPatient2 row, and the CASE turns that gap into
    // '0'. The test is on P2.IDNum rather than on IsSpecial, so a row that exists with a null
    // IsSpecial still returns null. The table name is put in by arg() because a name cannot be
    // bound as a parameter.
    return c.query(QStringLiteral("SELECT CASE WHEN P2.IDNum IS NULL THEN '0' ELSE P2.IsSpecial END AS isSpecial FROM %1 A "
                                  "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 P2 ON P2.IDNum = A.IDNum WHERE A.IDNum = ?")
                       .arg(table),
                   {admission});
}

// The answer is the presence of a row, not a value: the admission number comes back for a senior,
// and an empty set for anyone else or for an unknown admission. Age is judged on AdmDate, not
// today, so a patient admitted at 59 who turns 60 during the stay still gives no row.
Recordset seniorCitizen(Connection& c, const QString& admission)
{
    const QString& idNum = admission;
    const QString table = StayTables::Of(idNum).stay;
    // The inner join needs a master row for the stay's hospital number, since the birth date is
    // kept there. Without one the query is empty and the patient counts as not senior.
    Recordset rs = c.query(QStringLiteral("SELECT A.IDNum, A.AdmDate, M.BirthDate FROM %1 A "
                                          "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = A.HospNum WHERE A.IDNum = ?")
                               .arg(table),
                           {idNum});
    // Built before the early return so that even an empty answer carries the IDNum column.
    Recordset out(QStringList{QStringLiteral("IDNum")}, {});
    if (rs.isEmpty()) return out;
    if (SeniorOnAdmission(rs.toDate(QStringLiteral("BirthDate")), rs.toDate(QStringLiteral("AdmDate")))) out.addRow({idNum});
    return out;
}

// Makes sure the stay has a tbPatient2 row, then writes the two tags into it. The insert comes
// first so that the update has a row to find; where one exists already, its section flags stay as
// they are.
Recordset updateOtherInfo(Connection& c, const QString& admission, const QString& transplantID, const QString& dialysisID)
{
    // A stay without a row had every section open: the new row keeps them open. Two workstations
    // saving for the same stay at once make the row once.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyCL, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS, "
                             "OkeyCT, OkeyPT, OkeyHS, OkeyRTS, OkeyNU) VALUES (?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1) "
                             "ON CONFLICT (IDNum) DO NOTHING"),
              {admission});
    // the stay's one row, by its identity
    TransactionGuard tx(c);
    // Both columns are written on each call, so a caller changing one tag must pass the current
    // value of the other as well, or it is overwritten.
    UpdateRecordRow(tx, {.table = QStringLiteral("PATIENT_DATA..tbPatient2"), .columns = {QStringLiteral("IDNum")}, .values = {admission}},
                    {.names = {QStringLiteral("transplantID"), QStringLiteral("dialysisID")}, .values = {transplantID, dialysisID}});
    tx.commit();
    return {};
}

Recordset clearedDepartment(Connection& c, const QString& admission, const QString& departmentID)
{
    // Neither the date nor the user is tested here: a clearance row with a null ClearDate is
    // returned too, so a caller who needs the date has to look at it.
    return c.query(QStringLiteral("SELECT ClearDate, ClearedBy FROM STATION..tbNurseDeptClearance WHERE IDNum = ? AND DepartmentID = ?"),
                   {admission, departmentID});
}

Recordset validPHICPatient(Connection& c, const QString& admission)
{
    // The two COALESCE calls treat nulls in opposite ways. A null Status passes as 'A', while a
    // null PHICNumber becomes '' and is refused, so a membership with Status null and no number
    // gives no row.
    return c.query(QStringLiteral("SELECT IDNum, PHICNumber FROM MEDICARE..tbPHICMembership "
                                  "WHERE IDNum = ? AND COALESCE(Status, 'A') = 'A' AND COALESCE(PHICNumber, '') <> ''"),
                   {admission});
}

Recordset international(Connection& c, const QString& admission)
{
    const QString& idNum = admission;
    const QString table = StayTables::Of(idNum).stay;
    // the nationality as the registration keeps it (the master's further details first), as the
    // header shows it: read from the master alone, a patient registered here as foreign was priced
    // as local
    const QString nationality = PersonNationalityIDSql(QStringLiteral("M"), QStringLiteral("M2"));
    // Both outer joins keep the stay when the further details or the nationality are missing;
    // isInternational is then null, but HospNum still comes back. The nationality is an SQL
    // expression over the aliases M and M2, so those must match the names used in the joins.
    // Passing both texts to one arg() call fills each %2, in the column list and in the join, in a
    // single pass.
    return c.query(QStringLiteral("SELECT N.isInternational, M.HospNum, %2 AS NationalityID FROM %1 A "
                                  "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = A.HospNum "
                                  "LEFT OUTER JOIN PATIENT_DATA..tbMaster2 M2 ON M2.HospNum = M.HospNum "
                                  "LEFT OUTER JOIN BUILD_FILE..tbCoNationality N ON N.NationalityID = %2 "
                                  "WHERE A.IDNum = ?")
                       .arg(table, nationality),
                   {idNum});
}

} // namespace

const Routine<const std::optional<QString>&> StationDb::sp_CL_ChargingCodes{&chargingCodes};
CATHLAB_PROCEDURE("STATION..sp_CL_ChargingCodes", [](Connection& c, const ProcedureArgs& a) {
    // A call by name with no argument becomes nullopt, which chargingCodes turns into the empty
    // code and so into the full list.
    return StationDb::sp_CL_ChargingCodes.run(c, a.count() > 0 ? std::optional<QString>(a.text(0)) : std::nullopt);
});
const Routine<const QString&, const QString&> StationDb::sp_Nurse_Get_Doctors_Rate{&doctorsRate};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_Doctors_Rate",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Get_Doctors_Rate.run(c, a.text(0), a.text(1)); });
const Routine<const QString&> StationDb::sp_Nurse_Get_RoomClassification{&roomClassification};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_RoomClassification",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Get_RoomClassification.run(c, a.text(0)); });
const Routine<const QString&, const QString&> StationDb::sp_Nurse_Get_PatientType{&patientType};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_PatientType",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Nurse_Get_PatientType.run(c, a.text(0), a.text(1)); });
const Routine<const QString&> StationDb::sp_Nurse_Check_Patient_IsSeniorCitizen{&seniorCitizen};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Check_Patient_IsSeniorCitizen", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Check_Patient_IsSeniorCitizen.run(c, a.text(0));
});
const Routine<const QString&, const QString&, const QString&> StationDb::sp_Nurse_Update_OtherInfo{&updateOtherInfo};
// By name a patient type may follow the tags; the stay's row is the same whatever it says.
CATHLAB_PROCEDURE("STATION..sp_Nurse_Update_OtherInfo", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Update_OtherInfo.run(c, a.text(0), a.text(1), a.text(2));
});
const Routine<const QString&, const QString&> StationDb::sp_Nurse_Check_ClearedDepartment{&clearedDepartment};
CATHLAB_PROCEDURE("STATION..sp_Nurse_Check_ClearedDepartment", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Nurse_Check_ClearedDepartment.run(c, a.text(0), a.text(1));
});
const Routine<const QString&> StationDb::CheckIfValidPHICPatient{&validPHICPatient};
CATHLAB_PROCEDURE("STATION..CheckIfValidPHICPatient",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::CheckIfValidPHICPatient.run(c, a.text(0)); });
const Routine<const QString&> StationDb::CheckIfInternational{&international};
CATHLAB_PROCEDURE("STATION..CheckIfInternational",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::CheckIfInternational.run(c, a.text(0)); });
