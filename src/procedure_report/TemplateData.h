#pragma once
#include "platform/db/Recordset.h"
#include "procedure_report/StoredRevision.h"

class Connection;

// The interpretation templates: one RTF text per exam of the department. Errors reach the caller
// as DbError.
namespace TemplateData {
// The listed templates (CLINICAL_AREA..CL_GetInterpretations): exam ID first.
Recordset ListTemplates(Connection& c, const QString& search);
// The template of the exam: Code, ExamID, Interpretation, Description; no row when none.
Recordset LoadTemplate(Connection& c, const QString& examID);
// The exam's template as a save finds it (key: its code, savedBy: the user of its last save); not
// saved when the exam has none.
StoredRevision ReadStoredTemplate(Connection& c, const QString& examID);
// Keeps the exam's one template: the row is changed when the exam has one, else added, with the
// saving user. A template saved, added or deleted elsewhere since `read` throws SavedElsewhere
// with nothing written. Answers the template as saved (the database gives a new row its code).
StoredRevision SaveTemplate(Connection& c, const QString& examID, const QString& description, const QString& rtf, const QString& userID,
                            const StoredRevision& read);
// Deletes the exam's template; the number of rows deleted (0: there was none).
int DeleteTemplate(Connection& c, const QString& examID);
// A station-log remark cut to what the log's column holds.
QString LogRemark(const QString& remark);
}
