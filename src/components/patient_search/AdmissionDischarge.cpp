// The patient search's discharge of a stay and its room check.
#include "components/patient_search/clsPatientSearch.h"

#include "hospital/RowLocks.h"
#include "hospital/StatusPostings.h"
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"

bool clsAdmission::DischargePatient(const QString& idNum, const QDateTime& dischargeAt, const QString& resultCode,
                                    const QString& dispositionCode, const QString& employeeCode, const QString& room,
                                    const QString& doctorCode)
{
    Q_UNUSED(room);
    Q_UNUSED(doctorCode);
    DischargeRefusal.clear();
    if (!m_conn) return false;
    const QString id = idNum.trimmed();
    TransactionGuard tx(*m_conn);
    // The stay's row first, as an order's save takes it: a request saved at another station since
    // the window checked is committed, or waits for the discharge, before the check below.
    HoldStay(*m_conn, id);
    if (!StationDb::List_PendingRequest(*m_conn, id).isEmpty()) {
        DischargeRefusal = QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient.");
        return false;
    }
    if (DischargeStay(tx, id, dischargeAt, resultCode, dispositionCode, employeeCode) != 1) {
        DischargeRefusal = QStringLiteral("The patient was not discharged: the stay is no longer open.");
        return false;
    }
    m_conn->nameSave(QStringLiteral("admission %1 discharged").arg(id)); // told so if its answer is lost and it was kept
    tx.commit();
    if (id == IDNumber) Refresh();
    return true;
}

bool clsPatientSearch::ValidateRoom(const QString& roomID)
{
    if (!m_conn) return false;
    // the station is a catalogue's name: one value, marked where two rows hold it, never a second row
    // of the room to refuse it by
    const Recordset rs = m_conn->query(QStringLiteral("SELECT R.RoomID, R.RoomClass, R.RoomRate, %1 AS Station "
                                                      "FROM BUILD_FILE..tbCoRoom R "
                                                      "WHERE R.RoomID = ? AND COALESCE(R.Status, 'A') = 'A'")
                                           .arg(OneRowRead::valueSql(QStringLiteral("STATION..tbNurseStation"), QStringLiteral("S"),
                                                                     QStringLiteral("S.Station"), QStringLiteral("S.StationID = R.StationID"))),
                                       {roomID.trimmed()});
    if (rs.isEmpty()) return false;
    // the rate prices charges: a room another program stored twice is told, never the first row taken
    OneRowRead::refuseJoinedTwins(*m_conn, rs, {{QStringLiteral("BUILD_FILE..tbCoRoom"), {roomID.trimmed()}}});
    m_room.RoomID = rs.text(QStringLiteral("RoomID"));
    m_room.RoomClassID = rs.text(QStringLiteral("RoomClass"));
    m_room.RoomRate = rs.toDouble(QStringLiteral("RoomRate"));
    m_room.Station.Description = rs.text(QStringLiteral("Station"));
    return true;
}
