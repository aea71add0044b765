/*
 * Packs a patient's numbers and name into a PatientContext and has WindowOpener open the workspace
 * for it, with or without a given tab.
 */
#include "patients/WorkspaceHandOff.h"

#include "platform/text/AdmissionNumber.h"
#include "shared/WindowOpener.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/patient/PatientContext.h"

namespace WorkspaceHandOff {

namespace {
void handOff(const QString& hospNum, const QString& idNum, const QString& name, std::optional<int> tab)
{
    // The workspace keeps its own copy: what a list selects afterwards is no concern of it.
    PatientContext p;
    p.HospNum = hospNum;
    p.IDNum = idNum;
    p.PatientName = name;
    p.PatientType = PatientTypeOfNumber(idNum);
    // Read from the shared selection, not passed in, so the patient handed over must still be the
    // selected one.
    p.Company = Selection.SelectedCompany;
    try {
        WindowOpener::open(p, WindowOpener::WorkspaceRequest{.tab = tab});
    } catch (const std::exception& e) {
        // A failed opening ends here; callers get no result.
        ShowErrorNotice(e);
    }
}
}

void OpenFromList(const QString& hospNum, const QString& idNum, const QString& name)
{
    // An empty optional, which the request can tell from tab 0.
    handOff(hospNum, idNum, name, std::nullopt);
}

void OpenOnTab(const QString& hospNum, const QString& idNum, int tab, const QString& name) { handOff(hospNum, idNum, name, tab); }

} // namespace WorkspaceHandOff
