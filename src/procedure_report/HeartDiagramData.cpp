#include "procedure_report/HeartDiagramData.h"

#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"

namespace HeartDiagramData {

PatientName LoadPatientName(Connection& c, const QString& hospNum)
{
    const Recordset rs = c.query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                                 {hospNum.trimmed()});
    if (rs.isEmpty()) return {};
    return {rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("MiddleName"))};
}

QByteArray LoadDiagram(Connection& c, const QString& idNum, const QString& requestNo)
{
    const Recordset rs = c.query(QStringLiteral("SELECT PatImage FROM Clinical_Area..tbCLImage WHERE IDNum = ? AND RequestNum = ?"),
                                 {idNum, requestNo});
    return rs.isEmpty() ? QByteArray() : rs.value(QStringLiteral("PatImage")).toByteArray();
}

SaveBasis DiagramBasis(const QString& idNum, const QString& requestNo)
{
    return {{.select = QStringLiteral("SELECT ImageID, Revision, UserID FROM Clinical_Area..tbCLImage WHERE IDNum = ? AND RequestNum = ?"),
             .params = {idNum, requestNo},
             .lastChange = [idNum, requestNo](Connection& c) -> LastChange {
                 const Recordset rs = c.query(QStringLiteral("SELECT UserID FROM Clinical_Area..tbCLImage WHERE IDNum = ? AND RequestNum = ?"),
                                              {idNum, requestNo});
                 return {rs.isEmpty() ? QString() : rs.text(QStringLiteral("UserID")).trimmed(), {}, {}};
             },
             .removedIsNoChange = true}};
}

BasisValues ReadStoredDiagram(Connection& c, const QString& idNum, const QString& requestNo)
{
    return ReadBasis(c, DiagramBasis(idNum, requestNo));
}

BasisValues SaveDiagram(Connection& c, const QString& idNum, const QString& requestNo, const QString& userID, const QByteArray& bmp,
                        const BasisValues& read, bool replaceStored)
{
    const QVariantList values{userID, QStringLiteral("Heart.bmp"), QStringLiteral("image/bmp"), bmp.size(), bmp, idNum, requestNo};
    const auto insert = [&] {
        c.execute(QStringLiteral("INSERT INTO Clinical_Area..tbCLImage (UserID, FileName, FileType, FileSize, PatImage, IDNum, RequestNum, "
                                 "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE())"),
                  values);
    };
    // The delete, the update and the insert that stands in for it are one step with the check: a
    // failure or a change found leaves the stored row as it was.
    return SaveChecked(
        c, DiagramBasis(idNum, requestNo), read,
        [&] { holdRows(c, QStringLiteral("Clinical_Area..tbCLImage"), {QStringLiteral("IDNum"), QStringLiteral("RequestNum")}, {idNum, requestNo}); },
        [&] {
            if (replaceStored) {
                c.execute(QStringLiteral("DELETE FROM Clinical_Area..tbCLImage WHERE IDNum = ? AND RequestNum = ?"), {idNum, requestNo});
                return insert();
            }
            if (c.execute(QStringLiteral("UPDATE Clinical_Area..tbCLImage SET UserID = ?, FileName = ?, FileType = ?, FileSize = ?, "
                                         "PatImage = ?, TransDate = GETDATE() WHERE IDNum = ? AND RequestNum = ?"),
                          values) == 0)
                insert();
        });
}

QString LoadAttendingDoctor(Connection& c, const QString& idNum)
{
    const QString doctor = QStringLiteral("SELECT COALESCE(D.LastName, '') || ', ' || COALESCE(D.FirstName, '') || ' ' || "
                                          "COALESCE(D.MiddleName, '') AS Attending ");
    const Recordset rs = IsOutPatientNumber(idNum)
                             ? c.query(doctor + QStringLiteral("FROM PATIENT_DATA..TBOUTPATIENT S JOIN BUILD_FILE..tbCoDoctor D "
                                                               "ON D.DoctorID = S.RequestingDr WHERE S.IDNum = ?"),
                                       {idNum.trimmed()})
                             : c.query(doctor + QStringLiteral("FROM PATIENT_DATA..tbPatient S JOIN BUILD_FILE..tbCoDoctor D "
                                                               "ON D.DoctorID = S.AttendingDr1 WHERE S.IDNum = ?"),
                                       {idNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Attending")).trimmed();
}

QString LoadCathLabNumber(Connection& c, const QString& idNum)
{
    const Recordset rs = c.query(QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = ? ORDER BY CathLabNum LIMIT 1"),
                                 {idNum.trimmed()});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("CathLabNum"));
}

}
