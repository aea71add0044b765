#include "procedure_report/TemplateData.h"

#include "hospital/procedures/clinical_area/ProcedureReportProcedures.h"
#include "platform/db/Connection.h"

namespace TemplateData {

Recordset ListTemplates(Connection& c, const QString& search)
{
    return ClinicalAreaDb::CL_GetInterpretations(c, search.trimmed());
}

Recordset LoadTemplate(Connection& c, const QString& examID)
{
    return c.query(QStringLiteral("SELECT Code, ExamID, Interpretation, Description FROM CLINICAL_AREA..TBCLINTERPRETATION "
                                  "WHERE ExamID = ? ORDER BY Code LIMIT 1"),
                   {examID.trimmed()});
}

SaveBasis TemplateBasis(const QString& examID)
{
    const QString exam = examID.trimmed();
    // the template's text too, not its revision alone: a database whose revision trigger was lost
    // (a restore) while workstations stay signed in still shows another program's change
    return {{.select = QStringLiteral("SELECT Code, Revision, UserID, Description, Interpretation FROM CLINICAL_AREA..TBCLINTERPRETATION "
                                      "WHERE ExamID = ? ORDER BY Code LIMIT 1"),
             .params = {exam},
             .lastChange = LastChangeFrom(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE ExamID = ? "
                                                         "ORDER BY Code LIMIT 1"),
                                          {exam}, QStringLiteral("UserID"))}};
}

BasisValues ReadStoredTemplate(Connection& c, const QString& examID) { return ReadBasis(c, TemplateBasis(examID)); }

// the basis's first part is the exam's template row: read as empty where there was none
bool HeldATemplate(const BasisValues& read) { return !read.parts.isEmpty() && !read.parts.constFirst().isEmpty(); }

namespace {
RecordKey templateKey(const QString& exam)
{
    return {.table = QStringLiteral("CLINICAL_AREA..TBCLINTERPRETATION"), .columns = {QStringLiteral("ExamID")}, .values = {exam}};
}
void holdTemplate(Connection& c, const QString& exam)
{
    const RecordKey key = templateKey(exam);
    holdRows(c, key.table, key.columns, key.values);
}
}

QString SaveTemplate(Connection& c, const QString& examID, const QString& description, const QString& rtf, const QString& userID,
                     const BasisValues& read)
{
    const QString exam = examID.trimmed();
    QString code;
    SaveChecked(c, TemplateBasis(exam), read, [&] { holdTemplate(c, exam); }, [&](const CheckedWrite& w) {
        Connection& cw = w.connection();
        // the exam's one template, by its identity: another program's second row is refused in words
        const RecordRow row = w.rowOf(templateKey(exam));
        // the revision moved here too, not by the trigger alone, which sets the same value
        if (row.found)
            cw.execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLINTERPRETATION SET Interpretation = ?, Description = ?, UserID = ?, "
                                      "Revision = COALESCE(Revision, 0) + 1 WHERE %1")
                           .arg(row.where),
                       QVariantList{rtf, description, userID} + row.params);
        else
            cw.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..TBCLINTERPRETATION (ExamID, Interpretation, Description, UserID) "
                                      "VALUES (?, ?, ?, ?)"),
                       {exam, rtf, description, userID});
        code = LoadTemplate(cw, exam).text(QStringLiteral("Code"));
        cw.nameSave(QStringLiteral("interpretation template of exam %1 saved").arg(exam)); // told so if its answer is lost and it was kept
    });
    return code;
}

std::optional<DeletedTemplate> DeleteTemplate(Connection& c, const QString& examID, const BasisValues& read)
{
    const QString exam = examID.trimmed();
    std::optional<DeletedTemplate> deleted;
    SaveChecked(c, TemplateBasis(exam), read, [&] { holdTemplate(c, exam); }, [&](const CheckedWrite& w) {
        const RecordRow row = w.rowOf(templateKey(exam));
        if (!row.found) return;
        const Recordset rs = w.connection().query(
            QStringLiteral("SELECT Interpretation, Description FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE %1").arg(row.where), row.params);
        deleted = DeletedTemplate{rs.text(QStringLiteral("Interpretation")), rs.text(QStringLiteral("Description"))};
        w.connection().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..TBCLINTERPRETATION WHERE %1").arg(row.where), row.params);
        w.connection().nameSave(QStringLiteral("interpretation template of exam %1 deleted").arg(exam)); // told so if its answer is lost and it was kept
    });
    return deleted;
}

QString LogRemark(const QString& remark) { return remark.left(1000); }

}
