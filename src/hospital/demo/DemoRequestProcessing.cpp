// Requests other stations sent the department in every state (open, open STAT, open and printed,
// processed, processed and charged, revoked), one of them for a patient without a department
// case.
#include "hospital/DemoData.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QVariant>

namespace {

// Turns a fixed table of eight requests into rows, using patients, items, stations and doctors
// found in the database. A request that passes the checks goes into two tables under one
// RequestNum, the communication file and the nurse logbook, and the two must agree on status,
// reference and times.
void requestProcessing(Connection& c, const DemoScale&)
{
    // A hospital adopted from an earlier build may hold these rows already.
    if (!c.query(QStringLiteral("SELECT 1 FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'RQC442001'")).isEmpty()) return;
    // Request times count back from this one server time, so the ages in the table hold for the
    // moment the rows are made.
    const QDateTime now = c.serverDateTime();
    // Two patients with an open department case, and one in-patient without any.
    const Recordset cases = c.query(QStringLiteral(
        "SELECT P.IDNum, P.HospNum FROM CLINICAL_AREA..tbCLPatient P JOIN PATIENT_DATA..tbPatient A ON A.IDNum = P.IDNum "
        "WHERE P.RecordStatus = 'X' AND P.DateDischarged IS NULL AND A.DcrDate IS NULL ORDER BY P.IDNum DESC LIMIT 2"));
    // The exclusion goes by HospNum, not IDNum: a patient with a department case from an earlier
    // stay does not count as one without.
    const Recordset noCase = c.query(QStringLiteral(
        "SELECT IDNum, HospNum FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL AND HospNum NOT IN "
        "(SELECT HospNum FROM CLINICAL_AREA..tbCLPatient) ORDER BY IDNum DESC LIMIT 1"));
    const Recordset items = c.query(QStringLiteral(
        "SELECT OtherRevenueID, OtherRevenue, RateA FROM BUILD_FILE..TBCOOTHERREVENUE WHERE OtherSectionID = 'CL' "
        "AND COALESCE(RateA, 0) > 0 ORDER BY OtherRevenueID LIMIT 4"));
    const Recordset stations = c.query(QStringLiteral(
        "SELECT StationID FROM STATION..tbNurseStation WHERE StationID <> 'CL' ORDER BY StationID LIMIT 3"));
    const Recordset doctors = c.query(QStringLiteral("SELECT DoctorID FROM BUILD_FILE..tbCoDoctor ORDER BY DoctorID LIMIT 2"));
    // Without items the modulo on items.recordCount() below would divide by zero. Stations and
    // doctors may be missing: the loop then uses 'ER' and no doctor.
    if (items.isEmpty() || (cases.isEmpty() && noCase.isEmpty())) return;

    // A null status and an empty one both mean open, and the table holds both forms. stat must not
    // be null, since its first character is read unchecked.
    struct Request { int patient; int item; const char* status; const char* printed; const char* stat; const char* ref; int hoursAgo; };
    // patient: 0 and 1 the department's cases, 2 the patient without one.
    const Request requests[] = {
        {0, 0, nullptr, nullptr, "N", nullptr, 5}, {0, 1, "", nullptr, "Y", nullptr, 4},  {0, 2, nullptr, "P", "Y", nullptr, 3},
        {1, 0, nullptr, "P", "N", nullptr, 2},     {1, 3, "X", "P", "N", nullptr, 30},    {1, 1, "X", nullptr, "N", "CS442001", 50},
        {1, 2, "R", nullptr, "N", nullptr, 26},    {2, 0, nullptr, nullptr, "N", nullptr, 1},
    };
    // Raised only when a request is written, so the numbers have no gaps and the first row is
    // RQC442001, the one the check at the top looks for.
    int n = 0;
    for (const Request& r : requests) {
        const Recordset& who = r.patient < 2 ? cases : noCase;
        const int row = r.patient < 2 ? r.patient : 0;
        if (row >= who.recordCount()) continue;
        // With two items the indexes 0, 1, 2, 3 become 0, 1, 0, 1, so the third request of patient
        // 0 falls on the exam of the first and is skipped below.
        const int item = r.item % items.recordCount();
        // One pending request of an exam per admission: a hospital with fewer items gets fewer requests.
        if ((!r.status || !r.status[0]) &&
            !c.query(QStringLiteral("SELECT 1 FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND RevenueID = 'CL' AND ItemID = ? "
                                    "AND COALESCE(RecordStatus, '') = ''"),
                     {who.textAt(row, QStringLiteral("IDNum")), items.textAt(item, QStringLiteral("OtherRevenueID"))})
                 .isEmpty())
            continue;
        const QString no = QStringLiteral("RQC442%1").arg(++n, 3, 10, QLatin1Char('0'));
        const QString station = stations.isEmpty() ? QStringLiteral("ER") : stations.textAt(n % stations.recordCount(), QStringLiteral("StationID"));
        const QVariant doctor = doctors.isEmpty() ? QVariant() : QVariant(doctors.textAt(n % doctors.recordCount(), QStringLiteral("DoctorID")));
        // Keeps a null pointer (no value) apart from "" (an empty string), so that both forms of
        // an open request reach the table.
        const auto text = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        const QDateTime when = now.addSecs(-3600LL * r.hoursAgo);
        const bool processed = r.status && r.status[0] == 'X', revoked = r.status && r.status[0] == 'R';
        // CLForCharging is 'Y' only for status X; fromLatin1 turns a null status into a null
        // string, so the startsWith test holds for open requests too. A revoked request gets its
        // RevokeDate 15 minutes after the request.
        c.execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, "
                                 "RequestDate, RequestingDoctor, StationID, UserID, RecordStatus, Printed, CLForCharging, ReferenceNum, "
                                 "Description, Amount, Stat, Remarks, PatientType, RevokeBy, RevokeDate) "
                                 "VALUES (?, ?, ?, 'CL', ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'I', ?, ?)"),
                  {no, who.textAt(row, QStringLiteral("IDNum")), who.textAt(row, QStringLiteral("HospNum")),
                   items.textAt(item, QStringLiteral("OtherRevenueID")), when, doctor, station, station + QStringLiteral("-NURSE"),
                   text(r.status), text(r.printed), QString::fromLatin1(r.status).startsWith(QLatin1Char('X')) ? QVariant(QStringLiteral("Y")) : QVariant(),
                   text(r.ref), items.textAt(item, QStringLiteral("OtherRevenue")), items.valueAt(item, QStringLiteral("RateA")),
                   QString::fromLatin1(r.stat), r.stat[0] == 'Y' ? QStringLiteral("PLEASE DO AS SOON AS POSSIBLE") : QString(),
                   revoked ? QVariant(QStringLiteral("CL002")) : QVariant(), revoked ? QVariant(when.addSecs(900)) : QVariant()});
        // Processing is dated 30 minutes after the request. The revoke user and time repeat the
        // values of the insert above and have to change together with them.
        c.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus, "
                                 "ProcessBy, ProcessDate, RevokeBy, RevokeDate, ReferenceNum, StationID) "
                                 "VALUES (?, ?, 'CL', ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                  {no, who.textAt(row, QStringLiteral("IDNum")), items.textAt(item, QStringLiteral("OtherRevenueID")), text(r.status),
                   processed ? QVariant(QStringLiteral("CL001")) : QVariant(), processed ? QVariant(when.addSecs(1800)) : QVariant(),
                   revoked ? QVariant(QStringLiteral("CL002")) : QVariant(), revoked ? QVariant(when.addSecs(900)) : QVariant(),
                   text(r.ref), station});
    }
}

} // namespace

// Patients, items and doctors come from rows that other sections insert, so this one finds nothing
// to work on before they have run.
CATHLAB_DEMO_SECTION(442, "requests to the department in every state", requestProcessing);
