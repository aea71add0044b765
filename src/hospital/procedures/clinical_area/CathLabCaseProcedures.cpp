// Stand-in of the department's case list: the cases of CLINICAL_AREA..TBCLPATIENT with their
// stays (in-patient admission or out-patient visit), read whole (the window reads it in pages:
// CaseListPages, whose statement this is).
#include "hospital/procedures/clinical_area/CathLabCaseProcedures.h"
#include "hospital/procedures/CaseListPages.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

Recordset loadPatientList(Connection& c, const QString& lastName, const QString& hospNum, const QString& idNum)
{
    return CaseListPages::whole(c, {lastName, hospNum, idNum});
}

} // namespace

const Routine<const QString&, const QString&, const QString&> ClinicalAreaDb::CL_LoadPatientList{&loadPatientList};

CATHLAB_PROCEDURE("CLINICAL_AREA..CL_LoadPatientList", [](Connection& c, const ProcedureArgs& a) {
    return ClinicalAreaDb::CL_LoadPatientList.run(c, a.text(0), a.text(1), a.text(2));
});
