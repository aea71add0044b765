#include "exam_requests/RequestProcessingData.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/Key.h"
#include "platform/text/AdmissionNumber.h"
#include "hospital/PostingRoutines.h"
#include "hospital/RowLocks.h"
#include "platform/db/RecordRow.h"
#include "hospital/StatusPostings.h"
#include "hospital/procedures/clinical_area/RequestProcessingProcedures.h"
#include "hospital/procedures/schedule/ConfirmedScheduleProcedures.h"
#include "shared/lookups/PatientLookups.h"

#include <QStringList>

namespace RequestProcessingData {

Recordset OpenRequests(Connection& c, const QString& revenueID)
{
    return ClinicalAreaDb::CLRequestsCommunication(c, revenueID);
}

bool RevokeOpenRequest(Connection& c, const QString& requestNum, const QString& userID, const QString& reason)
{
    // a posting call runs inside its own save's transaction
    const Recordset rs = InTransaction(c, [&](const OpenTransaction& tx) {
        c.nameSave(QStringLiteral("request %1 revoked").arg(requestNum.trimmed())); // told so if its answer is lost and it was kept
        return RevokeNurseRequest(tx, requestNum, userID, reason);
    });
    return !rs.isEmpty() && rs.toInt(QStringLiteral("Revoked")) > 0;
}

void MarkPrinted(Connection& c, const QString& requestNum)
{
    InTransaction(c, [&](const OpenTransaction& tx) {
        MarkRequestPrinted(tx, requestNum);
        c.nameSave(QStringLiteral("request %1 marked printed").arg(requestNum.trimmed()));
    });
}

Recordset RequestsForProcessing(Connection& c, const QString& idNum, const QString& revenueID)
{
    return ClinicalAreaDb::GetCLForProcessing(c, idNum, revenueID);
}

namespace {
// The request `requestNum` of admission `idNum`, written under hospital number `written`, refused
// where the admission is kept under another person's number `kept`.
void refuseUnderAnotherPerson(const QString& requestNum, const QString& written, const QString& idNum, const QString& kept)
{
    // some stations leave the number empty: the request is then the admission's patient's (and a
    // request of no admission kept has no person to compare)
    if (written.trimmed().isEmpty() || kept.trimmed().isEmpty() || Key(written) == Key(kept)) return;
    throw DbError(QStringLiteral("Request %1 is written under hospital number %2, but its admission %3 is kept under hospital number "
                                 "%4: another program wrote the request so. Nothing of the admission is shown and nothing was "
                                 "processed; the requesting station must correct the request.")
                      .arg(requestNum.trimmed(), written.trimmed(), idNum.trimmed(), kept.trimmed()));
}
} // namespace

void RefuseRequestsOfAnotherPerson(Connection& c, const QString& idNum, const QString& hospNum, const QString& revenueID)
{
    const Recordset rs = c.query(QStringLiteral("SELECT F.RequestNum, F.HospNum FROM STATION..TBNURSECOMMUNICATIONFILE F WHERE F.IDNum = ? "
                                                "AND F.RevenueID = ? AND COALESCE(F.RecordStatus, '') = '' ORDER BY F.RequestDate, F.RequestNum"),
                                 {idNum.trimmed(), revenueID.trimmed()});
    for (int r = 0; r < rs.recordCount(); ++r)
        refuseUnderAnotherPerson(rs.textAt(r, QStringLiteral("RequestNum")), rs.textAt(r, QStringLiteral("HospNum")), idNum, hospNum);
}

ProcessingHeader LoadProcessingHeader(Connection& c, const QString& idNum, const QString& hospNum)
{
    ProcessingHeader h;
    h.hospNum = hospNum;
    if (!IsOutPatientNumber(idNum)) {
        HeaderAdmission adm;
        if (!PatientHeaderRecords::ValidateAdmission(c, idNum.trimmed(), adm)) return h;
        clsAdmission account;
        account.load(&c, idNum);
        h.patient = adm.Patient;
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
        PatientHeaderRecords::LoadVisitPatient(c, hospNum, h.patient);
        h.admissionDate = visit.AdmissionDate.toString(QStringLiteral("MM/dd/yyyy"));
        h.company = account.Account.AccountNumber;
        h.age = h.patient.Age;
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
    // Each request as it stands now, inside the save: another program may have written it under
    // another person since the window was opened (its later change meets this save's own).
    QString idNum, hospNum;
    for (const ProcessRow& row : rows) {
        const QString table = QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE");
        const Recordset request = c.query(QStringLiteral("SELECT IDNum, HospNum FROM %1 WHERE RequestNum = ? LIMIT 2").arg(table),
                                          {row.requestNum.trimmed()});
        OneRowRead::refuseMore(request, table, {row.requestNum.trimmed()}); // never whichever of two rows comes first
        if (request.isEmpty()) continue; // told below as changed elsewhere
        idNum = request.text(QStringLiteral("IDNum")).trimmed();
        hospNum = GetHospNum(c, idNum);
        refuseUnderAnotherPerson(row.requestNum, request.text(QStringLiteral("HospNum")), idNum, hospNum);
    }
    // The patient's Cathlab case as it stands now, as the requests were chosen on it: a discharge or
    // revocation of the case or the stay at another workstation meanwhile is waited for on their
    // rows, then seen, and nothing is processed.
    if (!hospNum.trimmed().isEmpty()) {
        HoldStay(c, idNum);
        HoldRecordRows(tx, {.table = QStringLiteral("CLINICAL_AREA..tbCLPatient"), .columns = {QStringLiteral("HospNum")},
                            .values = {hospNum.trimmed()}},
                       {QStringLiteral("CathLabNum")});
        if (!HasOpenCathCase(c, hospNum.trimmed())) {
            out.noOpenCase = true;
            return out;
        }
    }
    for (const ProcessRow& row : rows) {
        // Only a request still open is processed: another workstation may have processed or
        // revoked it since the list was read.
        if (ProcessNurseRequest(tx, row.requestNum, userID, processDate, markPrinted))
            out.processed << row;
        else
            out.changed << row;
    }
    QStringList numbers;
    for (const ProcessRow& row : out.processed) numbers << row.requestNum;
    // told so if the commit's answer is lost and it was kept
    c.nameSave((numbers.size() == 1 ? QStringLiteral("request %1 processed") : QStringLiteral("requests %1 processed"))
                   .arg(numbers.join(QStringLiteral(", "))));
    tx.commit();
    return out;
}

Recordset ConfirmedSchedules(Connection& c)
{
    return ScheduleDb::sp_List_ConfirmedORSchedule(c);
}

bool RevokeConfirmedSchedule(Connection& c, const QString& requestNo, const QString& idNum, const QString& employeeCode)
{
    return InTransaction(c, [&](const OpenTransaction& tx) { return RevokeConfirmedORSchedule(tx, requestNo, idNum, employeeCode); });
}

} // namespace RequestProcessingData
