// Stand-ins of the STATION procedures behind the procedures workspace's header.
#include "hospital/procedures/station/WorkspaceProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"
#include "platform/text/AdmissionNumber.h"

#include <QDate>

namespace {

Recordset admTypeMembership(Connection& c, const QString& admission)
{
    const QString idNum = admission.trimmed();
    if (IsOutPatientNumber(idNum))
        return c.query(QStringLiteral("SELECT M.MemberType AS Membership, 'OPD' AS ADMType FROM MEDICARE..tbPHICMembership M "
                                      "WHERE M.IDNum = ?"),
                       {idNum});
    return c.query(QStringLiteral("SELECT M.MemberType AS Membership, P.AdmType AS ADMType FROM PATIENT_DATA..tbPatient P "
                                  "JOIN MEDICARE..tbPHICMembership M ON M.IDNum = P.IDNum WHERE P.IDNum = ?"),
                   {idNum});
}

} // namespace

const Routine<const QString&> StationDb::sp_Get_Patient_ADMTypeMembership{&admTypeMembership};
CATHLAB_PROCEDURE("STATION..sp_Get_Patient_ADMTypeMembership",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::sp_Get_Patient_ADMTypeMembership.run(c, a.text(0)); });

namespace {
// Arguments: admission number, 1 when clinical assessment needs no validation. Columns: RevenueID,
// ItemName of the clinical departments that may assess the stay: the departments the station
// charges, and the hospital's examination departments whose catalogues the clinical assessment
// prices (a code the station charges under keeps the station's meaning of it).
Recordset clinicalDepartments(Connection& c, const ProcedureArgs& a)
{
    Q_UNUSED(a);
    return c.query(QStringLiteral(
        "SELECT RevenueID, Description AS ItemName FROM STATION..tbCLChargingCodes WHERE COALESCE(Status, 'A') = 'A' "
        "UNION ALL SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE COALESCE(Status, 'A') = 'A' "
        "AND RevenueID IN ('LB', 'XR', 'US', 'CT', 'HS', 'NU', 'PT', 'PA') "
        "AND RevenueID NOT IN (SELECT RevenueID FROM STATION..tbCLChargingCodes WHERE COALESCE(Status, 'A') = 'A') "
        "ORDER BY RevenueID"));
}
}

CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_Assess_ClinicalDeparment", clinicalDepartments);

namespace {
// Arguments: station ID, day ("mm/dd/yyyy"). The station's patients discharged that day, for the
// discharge report that follows.
Recordset dischargeList(Connection& c, const ProcedureArgs& a)
{
    const QDate day = QDate::fromString(a.text(1).trimmed(), QStringLiteral("MM/dd/yyyy"));
    return c.query(QStringLiteral("SELECT P.IDNum, P.HospNum, P.DcrDate, P.RoomID FROM PATIENT_DATA..tbPatient P "
                                  "JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID WHERE R.StationID = ? "
                                  "AND P.DcrDate >= ? AND P.DcrDate < ?"),
                   {a.text(0).trimmed(), QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
}

// Arguments: day ("yyyy/mm/dd"), station ID. The station's census on that day.
Recordset censusByStation(Connection& c, const ProcedureArgs& a)
{
    const QDate day = QDate::fromString(a.text(0).trimmed(), QStringLiteral("yyyy/MM/dd"));
    return c.query(QStringLiteral("SELECT P.IDNum, P.RoomID FROM PATIENT_DATA..tbPatient P JOIN BUILD_FILE..tbCoRoom R "
                                  "ON R.RoomID = P.RoomID WHERE (R.StationID = ? OR ? = '') AND P.AdmDate < ? "
                                  "AND (P.DcrDate IS NULL OR P.DcrDate >= ?)"),
                   {a.text(1).trimmed(), a.text(1).trimmed(), QDateTime(day.addDays(1), QTime(0, 0)), QDateTime(day, QTime(0, 0))});
}
}

CATHLAB_PROCEDURE("STATION..Nurse_dischargeList", dischargeList);
CATHLAB_PROCEDURE("PATIENT_DATA..sp_Adm_CensusByStation", censusByStation);

namespace {
// Arguments: admission number, hospital number, diet code, date-time text, remarks, validated
// user's name, extra meal ("Y" or ""). Makes the stay's diet the new one, in its tbPatient2 row; a
// stay without one gets a row with every section open, which is what no row meant.
Recordset appendDiet(Connection& c, const ProcedureArgs& a)
{
    const QDateTime when = QDateTime::fromString(a.text(3).trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    const QString id = a.text(0).trimmed();
    TransactionGuard tx(c);
    const RecordKey key{.table = QStringLiteral("PATIENT_DATA..tbPatient2"), .columns = {QStringLiteral("IDNum")}, .values = {id}};
    if (!HoldRecordRow(tx, key).found)
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyCL, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS, "
                                 "OkeyCT, OkeyPT, OkeyHS, OkeyRTS, OkeyNU) VALUES (?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"),
                  {id});
    // the stay's one row, by its identity
    UpdateRecordRow(tx, key, QStringLiteral("DietID = ?, DietRemarks = ?, ExtraMeal = ?, DietDate = ?, DietBy = ?"),
                    {a.text(2), a.text(4), a.text(6), when, a.text(5)});
    tx.commit();
    return {};
}

// Arguments: admission number, remarks, user ID, station ID: one line of the station log.
Recordset saveStationLog(Connection& c, const ProcedureArgs& a)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks, UserID, StationID, Transdate, Hostname) "
                             "VALUES (?, ?, ?, ?, GETDATE(), HOST_NAME())"),
              {a.text(0), a.text(1), a.text(2), a.text(3)});
    return {};
}
}

CATHLAB_PROCEDURE("STATION..Nurse_AppendDiet", appendDiet);
CATHLAB_PROCEDURE("STATION..sp_Save_Station_Logs", saveStationLog);
