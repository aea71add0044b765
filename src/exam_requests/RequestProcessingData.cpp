#include "exam_requests/RequestProcessingData.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "shared/LedgerNotice.h"

namespace RequestProcessingData {

Recordset OpenRequests(Connection& c, const QString& revenueID)
{
    return c.call(QStringLiteral("CLINICAL_AREA..CLRequestsCommunication"), {revenueID});
}

bool RevokeOpenRequest(Connection& c, const QString& requestNum, const QString& userID, const QString& reason)
{
    const Recordset rs = c.call(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), {requestNum, userID, reason});
    const bool revoked = !rs.isEmpty() && rs.toInt(QStringLiteral("Revoked")) > 0;
    if (revoked) LedgerNotice::requestsChangedOf(c, {requestNum});
    return revoked;
}

void MarkPrinted(Connection& c, const QString& requestNum)
{
    c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET Printed = 'P' WHERE RequestNum = ?"), {requestNum});
}

Recordset RequestsForProcessing(Connection& c, const QString& idNum, const QString& revenueID)
{
    return c.call(QStringLiteral("Clinical_Area..GetCLForProcessing"), {idNum, revenueID});
}

ProcessingHeader LoadProcessingHeader(Connection& c, const QString& idNum, const QString& hospNum)
{
    ProcessingHeader h;
    h.hospNum = hospNum;
    const auto birth = [](const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(); };
    if (!IsOutPatientNumber(idNum)) {
        HeaderAdmission adm;
        if (!PatientHeaderRecords::ValidateAdmission(c, idNum.trimmed(), adm)) return h;
        clsAdmission account;
        account.load(&c, idNum);
        h.sex = adm.Patient.Sex;
        h.birthDate = birth(adm.Patient.BirthDate);
        h.admissionDate = adm.AdmissionDate.toString(QStringLiteral("MM/dd/yyyy"));
        h.age = adm.Age;
        h.room = adm.RoomID;
        h.company = account.Account.Company;
    } else {
        HeaderVisit visit;
        if (!PatientHeaderRecords::OpenOutPatient(c, idNum.trimmed(), hospNum, visit)) return h;
        clsOutPatient account;
        account.setConnection(&c);
        account.OpenOutPatient(idNum.trimmed(), hospNum);
        HeaderPatient patient;
        PatientHeaderRecords::LoadVisitPatient(c, hospNum, patient);
        h.admissionDate = visit.AdmissionDate.toString(QStringLiteral("MM/dd/yyyy"));
        h.company = account.Account.AccountNumber;
        h.sex = patient.Sex;
        h.birthDate = birth(patient.BirthDate);
        h.age = patient.Age;
        h.room = QStringLiteral("ER/OPD");
    }
    h.found = true;
    return h;
}

ProcessOutcome ProcessRequests(Connection& c, const QVector<ProcessRow>& rows, const QString& userID, const QDateTime& processDate,
                               bool markPrinted)
{
    ProcessOutcome out;
    TransactionGuard tx(c);
    for (const ProcessRow& row : rows) {
        // Only a request still open is processed: another workstation may have processed or
        // revoked it since the list was read. Each request keeps the doctor its station gave it.
        const int n = c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X', CLForCharging = 'Y', "
                                               "Printed = CASE WHEN ? = 1 THEN 'P' ELSE Printed END "
                                               "WHERE RequestNum = ? AND COALESCE(RecordStatus, '') = ''"),
                                {markPrinted ? 1 : 0, row.requestNum});
        if (n == 0) {
            out.changed << row;
            continue;
        }
        const int logged = c.execute(
            QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'X', ProcessBy = ?, ProcessDate = ? WHERE RequestNum = ?"),
            {userID, processDate, row.requestNum});
        // A request that came without a log-book line (sent by another station's program) gets one,
        // so that who processed it and when are kept and printed.
        if (logged == 0)
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                     "ProcessBy, ProcessDate, ReferenceNum, StationID) SELECT RequestNum, IDNum, RevenueID, ItemID, "
                                     "Quantity, 'X', ?, ?, ReferenceNum, StationID FROM STATION..TBNURSECOMMUNICATIONFILE "
                                     "WHERE RequestNum = ?"),
                      {userID, processDate, row.requestNum});
        out.processed << row;
    }
    QStringList processed;
    for (const ProcessRow& row : out.processed) processed << row.requestNum;
    LedgerNotice::requestsChangedOf(c, processed);
    tx.commit();
    return out;
}

Recordset ConfirmedSchedules(Connection& c)
{
    return c.call(QStringLiteral("SCHEDULE..sp_List_ConfirmedORSchedule"));
}

bool RevokeConfirmedSchedule(Connection& c, const QString& requestNo, const QString& idNum, const QString& employeeCode)
{
    const Recordset rs = c.call(QStringLiteral("SCHEDULE..sp_Revoke_Confirmed_ORSchedule"), {requestNo, idNum, employeeCode});
    return !rs.isEmpty() && rs.toInt(QStringLiteral("Revoked")) > 0;
}

} // namespace RequestProcessingData
