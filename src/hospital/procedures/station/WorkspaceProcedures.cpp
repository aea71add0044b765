// Stand-ins of the STATION procedures behind the procedures workspace's header.
#include "hospital/procedures/station/WorkspaceProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"
#include "platform/text/AdmissionNumber.h"

#include <QDate>

namespace {

// Reads the membership type together with the admission type. An out-patient number is answered
// from the membership table alone with the fixed type 'OPD'; other numbers take AdmType from the
// in-patient stay. Either way a stay without a membership row gives no row, and the membership's
// Status is not looked at.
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
Recordset clinicalDepartments(Connection& c)
{
    // The station's own charging codes come first, and the second half adds those of the eight
    // listed revenue codes not already among them, so UNION ALL repeats none across the halves. If
    // 'LB' has a charging code with Status 'A', it appears with that description; if that row has
    // another Status, the revenue code's name is used instead. RevenueID must not be null in the
    // subquery, because one null makes NOT IN reject all eight.
    return c.query(QStringLiteral(
        "SELECT RevenueID, Description AS ItemName FROM STATION..tbCLChargingCodes WHERE COALESCE(Status, 'A') = 'A' "
        "UNION ALL SELECT RevenueID, ItemName FROM BUILD_FILE..tbCoRevenueCode WHERE COALESCE(Status, 'A') = 'A' "
        "AND RevenueID IN ('LB', 'XR', 'US', 'CT', 'HS', 'NU', 'PT', 'PA') "
        "AND RevenueID NOT IN (SELECT RevenueID FROM STATION..tbCLChargingCodes WHERE COALESCE(Status, 'A') = 'A') "
        "ORDER BY RevenueID"));
}
}

const Routine<> StationDb::sp_Nurse_Get_Assess_ClinicalDeparment{&clinicalDepartments};
// By name an admission number and whether assessment needs no validation may be sent; the list is
// the same whatever they say.
CATHLAB_PROCEDURE("STATION..sp_Nurse_Get_Assess_ClinicalDeparment", [](Connection& c, const ProcedureArgs&) {
    return StationDb::sp_Nurse_Get_Assess_ClinicalDeparment.run(c);
});

namespace {
Recordset dischargeList(Connection& c, const QString& stationID, const QDate& day)
{
    // The range is half open, so any time on the day counts: for 5 March, a discharge at 23:59:59
    // is listed and one at 00:00 on 6 March is not. A stay not yet discharged has a null DcrDate
    // and fails both comparisons. Unlike the census, an empty station does not mean all stations.
    return c.query(QStringLiteral("SELECT P.IDNum, P.HospNum, P.DcrDate, P.RoomID FROM PATIENT_DATA..tbPatient P "
                                  "JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID WHERE R.StationID = ? "
                                  "AND P.DcrDate >= ? AND P.DcrDate < ?"),
                   {stationID.trimmed(), QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
}

// Lists the stays that overlap the day: admitted before the next midnight and not discharged
// before this one. A patient admitted on 3 March and discharged on 5 March at 10:00 is in the
// census of 3, 4 and 5 March, but not of 6 March.
Recordset censusByStation(Connection& c, const QDate& day, const QString& stationID)
{
    // The parameters follow the question marks: the station twice, then the next midnight for
    // AdmDate, then the day's own midnight for DcrDate. The join on the room leaves out a stay
    // whose RoomID is not in tbCoRoom, even when all stations are asked for.
    return c.query(QStringLiteral("SELECT P.IDNum, P.RoomID FROM PATIENT_DATA..tbPatient P JOIN BUILD_FILE..tbCoRoom R "
                                  "ON R.RoomID = P.RoomID WHERE (R.StationID = ? OR ? = '') AND P.AdmDate < ? "
                                  "AND (P.DcrDate IS NULL OR P.DcrDate >= ?)"),
                   {stationID.trimmed(), stationID.trimmed(), QDateTime(day.addDays(1), QTime(0, 0)), QDateTime(day, QTime(0, 0))});
}
}

// By name, the day comes as "MM/dd/yyyy" and the census's as "yyyy/MM/dd".
const Routine<const QString&, const QDate&> StationDb::Nurse_dischargeList{&dischargeList};
CATHLAB_PROCEDURE("STATION..Nurse_dischargeList", [](Connection& c, const ProcedureArgs& a) {
    // Text in any other form parses to an invalid QDate, so the format must stay in step with what
    // callers send.
    return StationDb::Nurse_dischargeList.run(c, a.text(0), QDate::fromString(a.text(1).trimmed(), QStringLiteral("MM/dd/yyyy")));
});
const Routine<const QDate&, const QString&> StationDb::sp_Adm_CensusByStation{&censusByStation};
CATHLAB_PROCEDURE("PATIENT_DATA..sp_Adm_CensusByStation", [](Connection& c, const ProcedureArgs& a) {
    // The day comes first here and the station second, the reverse of the discharge list.
    return StationDb::sp_Adm_CensusByStation.run(c, QDate::fromString(a.text(0).trimmed(), QStringLiteral("yyyy/MM/dd")), a.text(1));
});

namespace {
// Despite its name this replaces the diet: all five diet columns of the stay's row are
// overwritten, and no earlier diet is kept here.
Recordset appendDiet(Connection& c, const QString& admission, const QString& dietID, const QDateTime& when,
                     const QString& remarks, const QString& validatedBy, const QString& extraMeal)
{
    const QString id = admission.trimmed();
    // Opened before the row is looked up, so that the look-up, a possible insert and the update
    // belong to one transaction.
    TransactionGuard tx(c);
    const RecordKey key{.table = QStringLiteral("PATIENT_DATA..tbPatient2"), .columns = {QStringLiteral("IDNum")}, .values = {id}};
    // The diet needs a row to go into. A new one gets 1 in its section flags, the same start
    // updateOtherInfo gives, so that saving a diet first does not leave the stay with different
    // flags.
    if (!HoldRecordRow(tx, key).found)
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyCL, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS, "
                                 "OkeyCT, OkeyPT, OkeyHS, OkeyRTS, OkeyNU) VALUES (?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)"),
                  {id});
    // the stay's one row, by its identity
    UpdateRecordRow(tx, key,
                    {.names = {QStringLiteral("DietID"), QStringLiteral("DietRemarks"), QStringLiteral("ExtraMeal"), QStringLiteral("DietDate"),
                               QStringLiteral("DietBy")},
                     .values = {dietID, remarks, extraMeal, when, validatedBy}});
    tx.commit();
    return {};
}

Recordset saveStationLog(Connection& c, const QString& admission, const QString& remarks, const QString& userID, const QString& stationID)
{
    // Each call adds a line and changes none. The database fills in the time and the host name
    // itself, so callers pass neither. The admission number is stored as given, without the
    // trimming appendDiet does.
    c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Remarks, UserID, StationID, Transdate, Hostname) "
                             "VALUES (?, ?, ?, ?, GETDATE(), HOST_NAME())"),
              {admission, remarks, userID, stationID});
    return {};
}
}

const Routine<const QString&, const QString&, const QDateTime&, const QString&, const QString&, const QString&> StationDb::Nurse_AppendDiet{
    &appendDiet};
// By name, the hospital number follows the admission (the stay is the admission's), and the date and
// time comes as "MM/dd/yyyy hh:mm:ss AM".
CATHLAB_PROCEDURE("STATION..Nurse_AppendDiet", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::Nurse_AppendDiet.run(c, a.text(0), a.text(2), a.dateTime(3), a.text(4), a.text(5), a.text(6));
});
const Routine<const QString&, const QString&, const QString&, const QString&> StationDb::sp_Save_Station_Logs{&saveStationLog};
CATHLAB_PROCEDURE("STATION..sp_Save_Station_Logs", [](Connection& c, const ProcedureArgs& a) {
    return StationDb::sp_Save_Station_Logs.run(c, a.text(0), a.text(1), a.text(2), a.text(3));
});
