// Stand-ins of the LABORATORY procedures behind the ward's laboratory request form and the direct
// charging of its laboratory requests.
#include "hospital/procedures/laboratory/LabRequestFormProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

namespace {

Recordset cleanUpRequestForm(Connection& c, const QString& session)
{
    c.execute(QStringLiteral("DELETE FROM LABORATORY..tbLabRequestForm WHERE SessionID = ?"), {session});
    return Recordset();
}

Recordset saveRequestForm(Connection& c, const LabRequestFormLine& l)
{
    c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabRequestForm (FormType, ExamID, SpecimenID, EmployeeID, SectionID, "
                             "EncodedBy, Stat, AccountNum, RequestNum, DoctorID, RequestDate, UserID, SessionID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {l.formType, l.examID, l.specimenID, l.employeeID, l.sectionID, l.encodedBy, l.stat, l.accountNum, l.requestNum,
               l.doctorID, l.requestDate, l.userID, l.session});
    return Recordset();
}

Recordset nurseCharging(Connection& c, const QString& idNum)
{
    const QString id = idNum.trimmed();
    // a set: the order's requests, each charged and marked by its request number (one two rows hold is refused)
    TransactionGuard tx(c);
    const RecordRows thisOrder = HoldRecordRows(
        tx, {.table = QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"), .columns = {QStringLiteral("IDNum")}, .values = {id}},
        {QStringLiteral("RequestNum")},
        QStringLiteral("RevenueID = 'LB' AND COALESCE(RecordStatus, '') = '' AND CLForCharging IS NULL AND RequestNum IN "
                       "(SELECT S.RequestNum FROM STATION..tbNurse_StatRequest S WHERE S.IDNum = ? AND S.RequestDate = "
                       "(SELECT MAX(T.RequestDate) FROM STATION..tbNurse_StatRequest T WHERE T.IDNum = ?))"),
        {id, id});
    for (const RecordRow& request : thisOrder.rows)
        c.execute(QStringLiteral("INSERT INTO LABORATORY..tbLabNurseCharges (IDNum, RequestNum, ExamID, Amount, TransDate) "
                                 "SELECT IDNum, RequestNum, ItemID, Amount, RequestDate FROM STATION..TBNURSECOMMUNICATIONFILE WHERE %1")
                      .arg(request.where),
                  request.params);
    UpdateRecordRows(tx, thisOrder, QStringLiteral("CLForCharging = 'Y'"), {});
    tx.commit();
    return Recordset();
}

} // namespace

const Routine<const QString&> LaboratoryDb::Lab_CleanUp_tbLabRequestForm{&cleanUpRequestForm};
const Routine<const LabRequestFormLine&> LaboratoryDb::Lab_SaveRequestForm{&saveRequestForm};
const Routine<const QString&> LaboratoryDb::Lab_NurseCharging2{&nurseCharging};

// By name the employee comes before the session; the session's lines go whoever sends it.
CATHLAB_PROCEDURE("LABORATORY..Lab_CleanUp_tbLabRequestForm", [](Connection& c, const ProcedureArgs& a) {
    return LaboratoryDb::Lab_CleanUp_tbLabRequestForm.run(c, a.text(1));
});
// By name: form type, exam, specimen, employee, section, employee, stat, account, request number,
// doctor, date, employee, session.
CATHLAB_PROCEDURE("LABORATORY..Lab_SaveRequestForm", [](Connection& c, const ProcedureArgs& a) {
    return LaboratoryDb::Lab_SaveRequestForm.run(
        c, {.formType = a.text(0), .examID = a.text(1), .specimenID = a.text(2), .employeeID = a.text(3), .sectionID = a.text(4),
            .encodedBy = a.text(5), .stat = a.text(6), .accountNum = a.text(7), .requestNum = a.text(8), .doctorID = a.text(9),
            .requestDate = a.dateTime(10), .userID = a.text(11), .session = a.text(12)});
});
CATHLAB_PROCEDURE("LABORATORY..Lab_NurseCharging2",
                  [](Connection& c, const ProcedureArgs& a) { return LaboratoryDb::Lab_NurseCharging2.run(c, a.text(0)); });
