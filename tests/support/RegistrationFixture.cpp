/*
 * Gives the registration tests a patient search and a code search, both on the test's connection
 * and reached through the session, then loads the station parameters. Tests fill the window
 * through newPersonEntry and read stored values back with text and counters.
 */
#include "support/RegistrationFixture.h"
#include "support/RegistrationEntry.h"

#include "components/Component.h"
#include "components/StationComponents.h"
#include "components/patient_search/clsPatientSearch.h"
#include "patients/frmCathPatients.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmMasterSearch.h"
#include "registration/frmRegistration.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "workspace/frmFinal.h"


void RegistrationTest::SetUp()
{
    DbTest::SetUp();
    auto* search = new clsPatientSearch(QStringLiteral("MasterSearch.clsPatientSearch"));
    search->InitConnection(&conn(), QString());
    Session.PatientSearch = search;
    Session.CodeSearch = ComponentFactory::createAs<clsCodeSearch>(QStringLiteral("CodeSearchform.clsCodeSearch"));
    Session.CodeSearch->setConnection(&conn());
    StationParameters().LoadParameters();
}

void RegistrationTest::TearDown()
{
    // The windows go first, while the session's components and the database are still there; each
    // session pointer is cleared after its delete so that it does not dangle into the next test.
    delete frmRegistration::existing();
    delete frmMasterSearch::existing();
    delete frmFinal::existing();
    delete frmCathPatients::existing();
    delete Session.PatientSearch;
    Session.PatientSearch = nullptr;
    delete Session.CodeSearch;
    Session.CodeSearch = nullptr;
    DbTest::TearDown();
}

// Trimmed, so padding around a stored value does not upset a comparison.
QString RegistrationTest::text(const QString& houseSql, const QVariantList& params)
{
    return DbValue::text(conn().scalar(houseSql, params)).trimmed();
}

frmRegistration* RegistrationTest::newPersonEntry(const QString& last, const QString& first)
{
    return NewPersonEntry(last, first);
}

// The order is fixed: hospital number, out-patient number, case number. Lists taken before and
// after a save can be compared whole.
QStringList RegistrationTest::counters()
{
    return {text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbAdmLastNumber WHERE CounterID = 1")),
            text(QStringLiteral("SELECT opdID FROM PATIENT_DATA..tbAdmLastNumber WHERE CounterID = 1")),
            text(QStringLiteral("SELECT LastCathLabNum FROM CLINICAL_AREA..tbCLCaseCounter WHERE CounterID = 1"))};
}
