#pragma once
// The clinical assessment window driven as a nurse drives it: a fresh demo hospital with the code
// search and the drug catalogue connected, the window opened for an in-patient in a room of class C
// (rates of class C), codes typed into the floating box and Enter pressed; the remarks dialog of
// each priced line is answered with "&Ok" unless the test scripts it.
#include "support/EntryWindowDriver.h"
#include "support/TestDatabase.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "charging/ChargingComponents.h"
#include "shared/MainWindowLinks.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

class ClinicalWindowTest : public DbTest, protected EntryWindowDriver<frmAssessmentClinical> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_savedHost = MainWindowLinks::currentHost(); // put back when the test ends, whatever it installed
        StationParameters().LoadParameters();
        m_components = std::make_unique<ChargingComponents>(conn());
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('T9002', 'SANTOS', 'MARIA')"));
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, RoomID) VALUES ('TX0031', 'T9002', '205')"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, Status) VALUES ('T01', 'ABAD', 'LUIS', 'A')"));
        // A service of class rates A 100 ... H 800, and one without rates.
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, RateB, "
                                      "RateC, RateD, RateE, RateF, RateG, RateH, FixRate, Status) "
                                      "VALUES ('HS', 'TST01', 'TEST PROCEDURE', 100, 200, 300, 400, 500, 600, 700, 800, 'Y', 'A')"));
        conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, FixRate, Status) "
                                      "VALUES ('HS', 'TST09', 'UNPRICED SERVICE', 'Y', 'A')"));
    }
    void TearDown() override
    {
        delete frmAssessmentClinical::existing();
        MainWindowLinks::setHost(m_savedHost);
        m_components.reset();
        DbTest::TearDown();
    }
    // The patient as the workspace hands it to the window.
    static PatientContext patient(const QString& idNum, const QString& room)
    {
        return {.HospNum = QStringLiteral("T9002"), .IDNum = idNum, .PatientType = idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I"),
                .Room = room, .AttendingDoctor = QStringLiteral("DR. ABAD"), .PatientName = QStringLiteral("SANTOS, MARIA"),
                .Sex = QStringLiteral("F"), .Age = QStringLiteral("54")};
    }
    frmAssessmentClinical* open(bool showAmount = true, bool stat = false)
    {
        frmAssessmentClinical* w = frmAssessmentClinical::instance();
        w->setPatient(patient(QStringLiteral("TX0031"), QStringLiteral("205")));
        for (const char* d : {"LB", "XR", "US", "HS", "MD", "OX", "CT", "NU", "PT", "PA", "CS"}) {
            auto* item = new QTreeWidgetItem(w->lvwDepartments);
            item->setText(0, QString::fromLatin1(d));
        }
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        // The window rereads the hospital information as it lays itself out.
        Session.HospitalInfo.IsShowAmount = showAmount;
        Session.HospitalInfo.isstat = stat;
        Session.HospitalInfo.AllowZeroOnHand = false;
        Session.AllowEditAmount = false;
        return w;
    }
    // The next remarks dialog: remarks typed, then "&Ok".
    static void queueRemarks(const QString& remarks = QString())
    {
        UiScript::queueDialog(QStringLiteral("frmClinicalAssessmentRemarks"), [remarks](QDialog* d) {
            auto* dlg = static_cast<frmClinicalAssessmentRemarks*>(d);
            dlg->txtRemarks->setPlainText(remarks);
            dlg->cmdOption->click();
        });
    }
    std::unique_ptr<ChargingComponents> m_components;
    MainWindowLinks::Host m_savedHost;
};
