// Stand-in of the department's case list: the cases of CLINICAL_AREA..TBCLPATIENT with their
// stays (in-patient admission or out-patient visit), read whole (the window reads it in pages:
// CaseListPages, whose statement this is).
#include "hospital/procedures/CaseListPages.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

namespace {

// Arguments: last name, hospital number, admission number.
Recordset loadPatientList(Connection& c, const ProcedureArgs& a)
{
    return CaseListPages::whole(c, {a.text(0), a.text(1), a.text(2)});
}

} // namespace

CATHLAB_PROCEDURE("CLINICAL_AREA..CL_LoadPatientList", loadPatientList);
