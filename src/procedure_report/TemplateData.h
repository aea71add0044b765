#pragma once
#include "platform/db/Recordset.h"
#include "shared/CheckedSave.h"

#include <optional>

class Connection;

// The interpretation templates: one RTF text per exam of the department. Errors reach the caller
// as DbError.
namespace TemplateData {
// The listed templates (CLINICAL_AREA..CL_GetInterpretations): exam ID first.
Recordset ListTemplates(Connection& c, const QString& search);
// The template of the exam: Code, ExamID, Interpretation, Description; no row when none.
Recordset LoadTemplate(Connection& c, const QString& examID);
// What a save or delete of the exam's template rests on: its row, its revision (moved by the
// database on every write), the user of its last save (who) and its text and description (a change
// is seen without the revision trigger too).
SaveBasis TemplateBasis(const QString& examID);
// The exam's template as the entry reads it, for its save or delete to check.
BasisValues ReadStoredTemplate(Connection& c, const QString& examID);
// Whether the exam had a template when it was read so (a new entry for it would replace it).
bool HeldATemplate(const BasisValues& read);
// Keeps the exam's one template, over what was `read` (else ChangedElsewhere with nothing
// written): the row is changed when the exam has one, else added, with the saving user. A first
// template added elsewhere at the same moment is told as ChangedElsewhere too. Answers the
// template's code (the database gives a new row its code).
QString SaveTemplate(Connection& c, const QString& examID, const QString& description, const QString& rtf, const QString& userID,
                     const BasisValues& read);
// The template as a delete found it, for its log line.
struct DeletedTemplate {
    QString interpretation, description;
};
// Deletes the exam's template, over what was `read` (else ChangedElsewhere with nothing
// deleted); none when there was none to delete.
std::optional<DeletedTemplate> DeleteTemplate(Connection& c, const QString& examID, const BasisValues& read);
// A station-log remark cut to what the log's column holds.
QString LogRemark(const QString& remark);
}
