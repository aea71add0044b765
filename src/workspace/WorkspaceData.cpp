/*
 * Runs the queries and stored procedures behind the workspace's pages and turns their rows into
 * plain values. Nothing is kept between calls: each function works on the connection it is given,
 * and frmFinal passes the shared one. A read that finds no row is no error here; it gives an empty
 * list or string, or a struct left at its defaults. No exception is caught here either, so a
 * failed query is the caller's to handle, as frmFinal does around the report list.
 */
#include "workspace/WorkspaceData.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "hospital/procedures/schedule/ORScheduleProcedures.h"
#include "hospital/procedures/station/SharedLookupProcedures.h"
#include "hospital/procedures/station/WorkspaceProcedures.h"
#include "hospital/PersonReligion.h"
#include "platform/db/Connection.h"

namespace WorkspaceData {

// Keeps two cases apart: a row with a null Philhealth gives found true and "0", while no row gives
// found false and an empty value. The workspace header relies on this, as it shows "0" as NON-PHIC
// and keeps the membership it already had when nothing is found.
Philhealth MasterPhilhealth(Connection& c, const QString& hospNum)
{
    Philhealth p;
    Recordset rs = c.query(QStringLiteral("SELECT COALESCE(Philhealth, '0') AS Philhealth FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?"),
                           {hospNum});
    if (rs.isEmpty()) return p;
    p.found = true;
    p.value = rs.text(QStringLiteral("Philhealth"));
    return p;
}

namespace {
// The code is read by column name but the caption by position, so column 1 of both procedures must
// stay the department's name, whatever it is called there.
QList<QPair<QString, QString>> departmentRows(const Recordset& rs)
{
    QList<QPair<QString, QString>> rows;
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.append({rs.textAt(r, QStringLiteral("RevenueID")), DbValue::text(rs.valueAt(r, 1))});
    return rows;
}
} // namespace

QList<QPair<QString, QString>> StationDepartments(Connection& c)
{
    return departmentRows(StationDb::sp_CL_ChargingCodes(c, std::nullopt));
}

QList<QPair<QString, QString>> ClinicalDepartments(Connection& c)
{
    return departmentRows(StationDb::sp_Nurse_Get_Assess_ClinicalDeparment(c));
}

QList<QPair<QString, QString>> NurseReportList(Connection& c)
{
    QList<QPair<QString, QString>> rows;
    // The order decides more than the reading: frmFinal fills its grid from row 1 in this order
    // and ReportListPicture goes by row number. The third active report by name therefore gets the
    // picture of row 3, and a report added or renamed moves the pictures of those after it.
    Recordset rs = c.query(QStringLiteral("SELECT ReportType, ReportName FROM STATION..tbNurse_ReportList "
                                          "WHERE RecordStatus = 1 ORDER BY ReportName"));
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.append({rs.textAt(r, QStringLiteral("ReportType")), rs.textAt(r, QStringLiteral("ReportName"))});
    return rows;
}

PersonalInfo ReadPersonalInfo(Connection& c, const QString& hospNum)
{
    PersonalInfo p;
    HeaderMaster m;
    // Without a master record the second query is not run and every field stays empty.
    if (!PatientHeaderRecords::LoadPatientMaster(c, hospNum, m)) return p;
    p.address = m.CompleteAddress;
    p.nationality = m.Nationality;
    p.civilStatus = m.CivilStatus;
    // What the registration keeps (the religion by its code, named by the catalogue as one value,
    // marked where two rows hold the code, or the code itself when the catalogue has it not); the
    // personal record stands in where it holds nothing.
    Recordset rs = c.query(QStringLiteral(
                               "SELECT COALESCE(NULLIF(TRIM(X.BirthPlace), ''), P.BirthPlace) AS BirthPlace, "
                               "CASE WHEN NULLIF(TRIM(X.ReligionID), '') IS NULL THEN P.Religion ELSE COALESCE(%1, X.ReligionID) END "
                               "AS Religion, COALESCE(NULLIF(TRIM(X.Spouse), ''), P.SpouseName) AS SpouseName, "
                               "COALESCE(NULLIF(TRIM(X.Father), ''), P.FatherName) AS FatherName, "
                               "COALESCE(NULLIF(TRIM(X.Mother), ''), P.MotherName) AS MotherName "
                               "FROM PATIENT_DATA..tbMaster M LEFT JOIN PATIENT_DATA..tbMaster2 X ON X.HospNum = M.HospNum "
                               "LEFT JOIN PATIENT_DATA..tbMasterPersonal P ON P.HospNum = M.HospNum WHERE M.HospNum = ?")
                               .arg(ReligionNameSql(QStringLiteral("X.ReligionID"))),
                           {hospNum});
    // Both joins are LEFT, so a patient with only a tbMaster row still gets here. A spouse stored
    // as blanks is trimmed to '', becomes null and gives way to SpouseName.
    if (!rs.isEmpty()) {
        p.birthPlace = rs.text(QStringLiteral("BirthPlace"));
        p.religion = rs.text(QStringLiteral("Religion"));
        p.spouse = rs.text(QStringLiteral("SpouseName"));
        p.father = rs.text(QStringLiteral("FatherName"));
        p.mother = rs.text(QStringLiteral("MotherName"));
    }
    return p;
}

QString HospNumOfAdmission(Connection& c, const QString& idNum)
{
    const Recordset rs = c.query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {idNum});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("HospNum"));
}

void PrepareCensusByStation(Connection& c, const QDate& day, const QString& stationID)
{
    StationDb::sp_Adm_CensusByStation(c, day, stationID);
}

void PrepareDischargeList(Connection& c, const QString& stationID, const QDate& day)
{
    StationDb::Nurse_dischargeList(c, stationID, day);
}

QStringList OperatingRooms(Connection& c)
{
    const Recordset rooms = ScheduleDb::sp_List_ORRooms(c);
    QStringList names;
    for (int r = 0; r < rooms.recordCount(); ++r) names << DbValue::text(rooms.valueAt(r, 0));
    return names;
}

ScheduleLayout ReadScheduleLayout(Connection& c)
{
    ScheduleLayout l;
    const Recordset app =
        c.query(QStringLiteral("SELECT StartTime, DayLength, ScheduleIncrement FROM SCHEDULE..tbORApplication"));
    if (app.isEmpty()) return l;
    // Says only that a settings row exists; the length and increment are passed on unchecked, so
    // code that divides by the increment must rule out zero itself.
    l.found = true;
    l.start = app.toDateTime(QStringLiteral("StartTime"));
    l.dayLength = app.value(QStringLiteral("DayLength")).toInt();
    l.increment = app.value(QStringLiteral("ScheduleIncrement")).toInt();
    return l;
}

Recordset ScheduleOfDay(Connection& c, const QDate& day)
{
    return ScheduleDb::sp_Get_ORSCHEDULE(c, day);
}

} // namespace WorkspaceData
