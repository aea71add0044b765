#include "procedure_report/TemplateData.h"

#include "platform/db/Connection.h"

namespace TemplateData {

Recordset ListTemplates(Connection& c, const QString& search)
{
    return c.call(QStringLiteral("CLINICAL_AREA..CL_GetInterpretations"), {search.trimmed()});
}

Recordset LoadTemplate(Connection& c, const QString& examID)
{
    return c.query(QStringLiteral("SELECT Code, ExamID, Interpretation, Description FROM CLINICAL_AREA..TBCLINTERPRETATION "
                                  "WHERE ExamID = ? ORDER BY Code LIMIT 1"),
                   {examID.trimmed()});
}

StoredRevision ReadStoredTemplate(Connection& c, const QString& examID)
{
    const Recordset rs = c.query(QStringLiteral("SELECT Code, COALESCE(Revision, 0) AS Revision, UserID FROM CLINICAL_AREA..TBCLINTERPRETATION "
                                                "WHERE ExamID = ? ORDER BY Code LIMIT 1"),
                                 {examID.trimmed()});
    if (rs.isEmpty()) return {};
    return {true, rs.text(QStringLiteral("Code")), rs.toLong(QStringLiteral("Revision")), rs.text(QStringLiteral("UserID")).trimmed()};
}

StoredRevision SaveTemplate(Connection& c, const QString& examID, const QString& description, const QString& rtf, const QString& userID,
                            const StoredRevision& read)
{
    const QString exam = examID.trimmed();
    return SaveOverWhatWasRead(
        c, read, false,
        [&] {
            return c.execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLINTERPRETATION SET Interpretation = ?, Description = ?, UserID = ?, "
                                            "Revision = COALESCE(Revision, 0) + 1 WHERE ExamID = ?"),
                             {rtf, description, userID, exam});
        },
        [&] {
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation, Description, UserID, Revision) "
                                     "VALUES (?, ?, ?, ?, 1)"),
                      {exam, rtf, description, userID});
        },
        [&] { return ReadStoredTemplate(c, exam); });
}

int DeleteTemplate(Connection& c, const QString& examID)
{
    return c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE ExamID = ?"), {examID.trimmed()});
}

QString LogRemark(const QString& remark) { return remark.left(1000); }

}
