// Stand-ins the clinical assessment reads: the professional fee of a laboratory exam by class.
#include "hospital/procedures/station/ClinicalAssessmentProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset pfAmountByClass(Connection& c, const QString& labExamID, const QString& rateClass)
{
    return c.query(QStringLiteral("SELECT Rate FROM BUILD_FILE..tbCoLabExamPFByClass WHERE LabExamID = ? AND RateClass = ?"),
                   {labExamID.trimmed(), rateClass.trimmed()});
}

} // namespace

const Routine<const QString&, const QString&> StationDb::Nurse_GetPFAmountByClass{&pfAmountByClass};
CATHLAB_PROCEDURE("Station..Nurse_GetPFAmountByClass",
                  [](Connection& c, const ProcedureArgs& a) { return StationDb::Nurse_GetPFAmountByClass.run(c, a.text(0), a.text(1)); });
