#pragma once
// The entry windows opened as the program opens them: the charging entry and the two assessments
// by the workspace after the lists' hand-off, the receivable update by its own search.
#include "WorkspaceFixture.h"

#include "support/ScriptedValidation.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "charging/ChargingComponents.h"
#include "charging/frmCharge.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/ui/EntryGrid.h"
#include "patients/WorkspaceHandOff.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "shared/MainWindowLinks.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

class EntryWindowsTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        m_savedHost = MainWindowLinks::currentHost();
        signIn();
        setRights("|1|2|3|4|5|6|9");
        StationParameters().LoadParameters();
        conn().execute("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = 1, IsPrintChargeSlip = 0");
        m_components = std::make_unique<ChargingComponents>(conn());
        m_search.reset(ComponentFactory::createAs<clsPatientSearch>(QStringLiteral("MasterSearch.clsPatientSearch")));
        m_search->InitConnection(&conn(), QString());
        Session.PatientSearch = m_search.get();
    }
    void TearDown() override
    {
        closeWindows();
        frmSearchRecievable::Unload();
        MainWindowLinks::setHost(m_savedHost);
        Session.PatientSearch = nullptr;
        m_search.reset();
        m_components.reset();
        WorkspaceTest::TearDown();
    }
    static void closeWindows()
    {
        delete frmCharge::existing();
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        delete frmRecievable::existing();
        delete frmFinal::existing();
    }
    // The workspace's actions that open the entry windows.
    enum WorkspaceAction { ChargingEntry = 5, CashAssessment = 7, ClinicalAssessment = 9 };
    // The lists hand the patient to the workspace, which opens the entry window on it.
    std::function<void(const QString&)> throughWorkspace(int action)
    {
        return [this, action](const QString& id) {
            WorkspaceHandOff::OpenFromList(hospNumOf(id), id);
            frmFinal::existing()->cmdNextPatient_Click(action);
        };
    }
    // The receivable update's own search: the row of that admission chosen and Enter.
    static void pickInReceivableSearch(const QString& id)
    {
        UiScript::queueDialog(QStringLiteral("frmSearchRecievable"), [id](QDialog* d) {
            auto* s = static_cast<frmSearchRecievable*>(d);
            s->optPatientType[id.endsWith(QLatin1Char('B')) ? 1 : 0]->click();
            s->txtSearch[2]->setText(id);
            s->Command1->click();
            for (int r = 1; r < s->MSHFlexList->Rows(); ++r)
                if (s->MSHFlexList->TextMatrix(r, 2) == id) s->MSHFlexList->setCurrentCell(r, 1);
            QTest::keyClick(s->MSHFlexList, Qt::Key_Return);
        });
        frmRecievable* w = frmRecievable::instance();
        if (!w->isVisible()) {
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        w->Command1[3]->click();
    }

    // The row typed into the window's box: department, item, quantity, then Enter over what is
    // left open on the row.
    static void typeHS001(EntryGrid* g)
    {
        for (const char* text : {"HS", "HS001", "1"}) {
            g->txtEntry->selectAll();
            QTest::keyClick(g->txtEntry, Qt::Key_Backspace);
            QTest::keyClicks(g->txtEntry, QString::fromLatin1(text));
            QTest::keyClick(g->txtEntry, Qt::Key_Return);
        }
        for (int n = 0; n < 3 && g->Row() == 1; ++n) QTest::keyClick(g->txtEntry, Qt::Key_Return);
    }
    static void scriptSave()
    {
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [](QDialog*) {}); // left without a doctor
    }

    std::unique_ptr<ChargingComponents> m_components;
    std::unique_ptr<clsPatientSearch> m_search;
    MainWindowLinks::Host m_savedHost;
};
