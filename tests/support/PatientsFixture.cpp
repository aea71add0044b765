/*
 * Gives the patient-window tests a patient search in the session and loaded station parameters,
 * both put in place after the base fixture's set-up. The helpers queue answers for the validation
 * dialog, read one value as text, or hand over a loaded case list. Tear-down runs the other way:
 * windows, then the search, then the base.
 */
#include "support/PatientsFixture.h"
#include "support/CaseListRead.h"
#include "support/ScriptedValidation.h"

#include "access/frmTransaction_UserValidation.h"
#include "components/patient_search/clsPatientSearch.h"
#include "patients/frmCathPatients.h"
#include "patients/frmListERAdmission.h"
#include "patients/frmSearch.h"
#include "patients/frmSearchCurrent.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmMasterSearch.h"
#include "registration/frmRegistration.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "patients/frmCensusFormat.h"
#include "workspace/frmFinal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>


void PatientsTest::SetUp()
{
    DbTest::SetUp();
    // The session holds a plain pointer, so this object lives until TearDown deletes it.
    auto* search = new clsPatientSearch(QStringLiteral("MasterSearch.clsPatientSearch"));
    search->InitConnection(&conn(), QString());
    Session.PatientSearch = search;
    StationParameters().LoadParameters();
}

void PatientsTest::TearDown()
{
    delete frmCathPatients::existing();
    delete frmSearch::existing();
    delete frmFinal::existing();
    delete frmRegistration::existing();
    delete frmMasterSearch::existing();
    delete frmListERAdmission::existing();
    delete frmCensusFormat::existing();
    // The picker is hidden rather than deleted, so the same instance may serve the next test.
    if (frmSearchCurrent* picker = frmSearchCurrent::instance()) picker->hide();
    delete Session.PatientSearch;
    Session.PatientSearch = nullptr;
    DbTest::TearDown();
}

void PatientsTest::setParameter(const QString& field, const QString& value)
{
    setStationParameter(field, value);
}

void PatientsTest::validateAs(const QString& user, const QString& code) { queueValidationAs(user, code); }

// The answer is queued, so call this before the step that opens the dialog.
void PatientsTest::cancelValidation()
{
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [](QDialog* d) { d->reject(); });
}

QString PatientsTest::scalarText(const QString& houseSql, const QVariantList& params)
{
    return DbValue::text(conn().scalar(houseSql, params));
}

// A list not read whole fails the test through EXPECT_TRUE, but the window is still returned and
// the test goes on.
frmCathPatients* PatientsTest::caseList()
{
    frmCathPatients* w = frmCathPatients::instance();
    w->show();
    w->Command1_Click();
    // read a page a turn (on PostgreSQL the next sent ahead): a loaded machine's first turn may show
    // no row yet, so the list is handed over read whole
    EXPECT_TRUE(ReadWhole(w));
    return w;
}
