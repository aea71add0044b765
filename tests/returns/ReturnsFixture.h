/*
 * Prepares the database and the session for tests of returns, and supplies their inputs. SetUp
 * signs in, creates three components and publishes them through Session as plain pointers, while
 * the fixture keeps ownership. returnOf builds what ReturnPosting::Post takes. The two queue
 * helpers script dialogs that open later, so they have to be called before the action that opens
 * them.
 */
#pragma once
#include "support/TestDatabase.h"

#include "access/frmTransaction_UserValidation.h"
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "platform/text/Key.h"
#include "platform/ui/MessageBox.h"
#include "returns/ReturnPosting.h"
#include "shared/modGlobals.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>
#include <memory>

// The demo hospital with the components the returns use on the test's connection, the head
// nurse signed in.
class ReturnsTest : public DbTest {
protected:
    void SetUp() override
    {
        // Goes first, because the sign-in and the components below need the open database.
        DbTest::SetUp();
        signIn();
        m_drugs = std::make_unique<clsDrug>(QStringLiteral("prjDrugDLL.clsDrug"));
        // This component gets the connection object itself; the other two are given its connection
        // string.
        m_drugs->setConnection(&conn());
        m_issued = std::make_unique<clsIssuedMedicines>(QStringLiteral("prjissuedmedsdll.clsIssuedMedicines"));
        m_patient = std::make_unique<Patient>(QStringLiteral("prjpatientdll.Patient"));
        m_issued->InitConnection(conn().connectionString());
        m_patient->InitConnect(conn().connectionString());
        Session.DrugCatalog = m_drugs.get();
        Session.IssuedMedicineList = m_issued.get();
        Session.PatientRecord = m_patient.get();
    }
    void TearDown() override
    {
        // Cleared while the components still exist: the unique_ptr members are destroyed only
        // after TearDown, so Session is not left pointing at deleted objects.
        Session.DrugCatalog = nullptr;
        Session.IssuedMedicineList = nullptr;
        Session.PatientRecord = nullptr;
        DbTest::TearDown();
    }
    // A return the head nurse posts for the admission, as the returns window hands it over.
    static ReturnPosting::Return returnOf(bool supplies, const QString& idNum, QList<ReturnPosting::Line> lines)
    {
        ReturnPosting::Return r;
        // True for supplies, false for medicines. The posting tests find the former under revenue
        // CC at location 21 and the latter under PC at location 20.
        r.supplies = supplies;
        r.idNum = idNum;
        r.hospNum = QStringLiteral("H-TEST");
        r.room = QStringLiteral("301");
        r.userID = QStringLiteral("CL001");
        r.reason = QStringLiteral("Allowed NOT USED");
        r.stationID = QStringLiteral("CL");
        r.when = QDateTime(QDate(2026, 12, 11), QTime(9, 15));
        r.lines = std::move(lines);
        return r;
    }
    // The next issued-items list chooses the line of this code (and slip, however spelled, when given).
    static void queuePick(const QString& code, const QString& slip = QString())
    {
        // Code and slip are captured by value, because the lambda runs when the dialog opens,
        // after this call has returned.
        UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [code, slip](QDialog* d) {
            auto* l = static_cast<frmCodeSearchList*>(d);
            for (int r = 0; r < l->grdList->rowCount(); ++r)
                if (l->grdList->item(r, 0)->text() == code && (slip.isEmpty() || SameKey(l->grdList->item(r, 2)->text(), slip))) {
                    // The row is made current before Select is pressed. If no line matches, the
                    // loop ends with nothing chosen.
                    l->grdList->setCurrentCell(r, 0);
                    l->cmdSelect_Click();
                    return;
                }
        });
    }
    // The next user validation accepts the head nurse with this reason.
    static void queueValidationWithReason(const QString& reason)
    {
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [reason](QDialog* d) {
            auto* v = static_cast<frmTransaction_UserValidation*>(d);
            // The reason goes in first, so it is already there when Return in the access code
            // field completes the entry.
            v->txtRemarks->setPlainText(reason);
            QTest::keyClicks(v->txtUserID, QStringLiteral("CL001"));
            QTest::keyClick(v->txtUserID, Qt::Key_Return);
            QTest::keyClicks(v->txtAccessCode, QStringLiteral("CATH1"));
            QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
        });
    }
    std::unique_ptr<clsDrug> m_drugs;
    std::unique_ptr<clsIssuedMedicines> m_issued;
    std::unique_ptr<Patient> m_patient;
};
