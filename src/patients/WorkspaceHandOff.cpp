#include "patients/WorkspaceHandOff.h"

#include "platform/text/AdmissionNumber.h"
#include "shared/WindowOpener.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/patient/PatientContext.h"

namespace WorkspaceHandOff {

namespace {
void handOff(const QString& hospNum, const QString& idNum, std::optional<int> tab)
{
    // The workspace keeps its own copy: what a list selects afterwards is no concern of it.
    PatientContext p;
    p.HospNum = hospNum;
    p.IDNum = idNum;
    p.PatientType = IsOutPatientNumber(idNum) ? QStringLiteral("O") : QStringLiteral("I");
    p.Company = Selection.SelectedCompany;
    try {
        WindowOpener::open(p, WindowOpener::WorkspaceRequest{.tab = tab});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
}

void OpenFromList(const QString& hospNum, const QString& idNum) { handOff(hospNum, idNum, std::nullopt); }

void OpenOnTab(const QString& hospNum, const QString& idNum, int tab) { handOff(hospNum, idNum, tab); }

} // namespace WorkspaceHandOff
