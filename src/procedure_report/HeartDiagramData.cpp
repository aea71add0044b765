#include "procedure_report/HeartDiagramData.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/KeySql.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/AdmissionNumber.h"

namespace HeartDiagramData {

PatientName LoadPatientName(Connection& c, const QString& hospNum)
{
    // read as the workspace's header reads the patient: another program's second row is refused
    HeaderPatient p;
    if (!PatientHeaderRecords::LoadVisitPatient(c, hospNum.trimmed(), p)) return {};
    return {p.LastName, p.FirstName, p.MiddleName};
}

namespace {
// The request's diagram whatever spelling of the admission number its writer stored (the key
// rule), so that a save replaces another program's drawing instead of adding a second beside it;
// two are refused in words, as the save refuses them.
QString diagramOf() { return KeySql::is(QStringLiteral("IDNum")) + QStringLiteral(" AND RequestNum = ?"); }
}

QByteArray LoadDiagram(Connection& c, const QString& idNum, const QString& requestNo)
{
    const Recordset rs = c.query(QStringLiteral("SELECT PatImage FROM Clinical_Area..tbCLImage WHERE %1 LIMIT 2").arg(diagramOf()),
                                 {KeyText(idNum), requestNo});
    OneRowRead::refuseMore(rs, QStringLiteral("CLINICAL_AREA..tbCLImage"), {KeyText(idNum), requestNo});
    return rs.isEmpty() ? QByteArray() : rs.value(QStringLiteral("PatImage")).toByteArray();
}

SaveBasis DiagramBasis(const QString& idNum, const QString& requestNo)
{
    const QVariantList key{KeyText(idNum), requestNo};
    // the drawing itself too, not its revision alone: a database whose revision trigger was lost
    // (a restore) while workstations stay signed in still shows another program's change
    return {{.select = QStringLiteral("SELECT ImageID, Revision, UserID, TransDate, FileName, FileType, FileSize, PatImage "
                                      "FROM Clinical_Area..tbCLImage WHERE %1 ORDER BY ImageID")
                           .arg(diagramOf()),
             .params = key,
             .lastChange = LastChangeFrom(
                 QStringLiteral("SELECT UserID, TransDate FROM Clinical_Area..tbCLImage WHERE %1 ORDER BY ImageID LIMIT 1").arg(diagramOf()), key,
                 QStringLiteral("UserID"), QStringLiteral("TransDate")),
             .removedIsNoChange = true}};
}

BasisValues ReadStoredDiagram(Connection& c, const QString& idNum, const QString& requestNo)
{
    return ReadBasis(c, DiagramBasis(idNum, requestNo));
}

BasisValues SaveDiagram(Connection& c, const QString& idNum, const QString& requestNo, const QString& userID, const QByteArray& bmp,
                        const BasisValues& read, bool replaceStored)
{
    const QVariantList values{userID, QStringLiteral("Heart.bmp"), QStringLiteral("image/bmp"), bmp.size(), bmp};
    const QVariantList key{KeyText(idNum), requestNo};
    const auto insert = [&](const CheckedWrite& w) {
        w.connection().execute(QStringLiteral("INSERT INTO Clinical_Area..tbCLImage (UserID, FileName, FileType, FileSize, PatImage, IDNum, "
                                              "RequestNum, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                               values + QVariantList{idNum, requestNo});
    };
    // The delete, the update and the insert that stands in for it are one step with the check: a
    // failure or a change found leaves the stored row as it was.
    return SaveChecked(
        c, DiagramBasis(idNum, requestNo), read,
        // the rows held as holdRows holds them (an update that changes nothing), found by the key rule
        [&] { c.execute(QStringLiteral("UPDATE Clinical_Area..tbCLImage SET RequestNum = RequestNum WHERE %1").arg(diagramOf()), key); },
        [&](const CheckedWrite& w) {
            // told so if the commit's answer is lost and it was kept
            w.connection().nameSave(QStringLiteral("heart diagram of request %1 saved").arg(requestNo.trimmed()));
            // the request's one row, written by its identity: another program's second row of the
            // same key is refused in words, never written over with this one
            const RecordRow row = w.rowOf({.table = QStringLiteral("Clinical_Area..tbCLImage"),
                                           .columns = {QStringLiteral("IDNum"), QStringLiteral("RequestNum")},
                                           .values = {idNum.trimmed(), requestNo}});
            if (!row.found) return insert(w);
            if (replaceStored) {
                w.connection().execute(QStringLiteral("DELETE FROM Clinical_Area..tbCLImage WHERE %1").arg(row.where), row.params);
                return insert(w);
            }
            // the revision moved here too, not by the trigger alone (a restore may drop it); the
            // trigger sets the same value, so it moves by one either way
            w.connection().execute(QStringLiteral("UPDATE Clinical_Area..tbCLImage SET UserID = ?, FileName = ?, FileType = ?, "
                                                  "FileSize = ?, PatImage = ?, TransDate = GETDATE(), "
                                                  "Revision = COALESCE(Revision, 0) + 1 WHERE %1")
                                       .arg(row.where),
                                   values + row.params);
        });
}

QString LoadAttendingDoctor(Connection& c, const QString& idNum)
{
    const QString doctor = IsOutPatientNumber(idNum) ? QStringLiteral("S.RequestingDr") : QStringLiteral("S.AttendingDr1");
    const QString stay = StayTables::Of(idNum).stay;
    // named as the header names him: a code two rows of the doctors' file hold prints marked
    const Recordset rs = c.query(QStringLiteral("SELECT %1 AS Attending FROM %2 S WHERE S.IDNum = ?")
                                     .arg(PatientHeaderRecords::DoctorNameSql(QStringLiteral("D"), doctor), stay),
                                 {idNum.trimmed()});
    // the doctor of the one stay: a stay two rows hold is told, never the first row printed
    OneRowRead::refuseMore(rs, stay, {idNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Attending")).trimmed();
}

QString LoadCathLabNumber(Connection& c, const QString& idNum)
{
    const Recordset rs = c.query(QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = ? ORDER BY CathLabNum LIMIT 1"),
                                 {idNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("CathLabNum"));
}

}
