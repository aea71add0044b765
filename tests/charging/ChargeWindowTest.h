#pragma once
// The charging window driven as a nurse drives it: a fresh demo hospital with the code search and
// the drug catalogue connected, the window opened for an admission and room, codes typed into its
// floating box and Enter pressed.
#include "support/EntryWindowDriver.h"
#include "support/TestDatabase.h"

#include "charging/ChargingComponents.h"
#include "charging/frmCharge.h"
#include "shared/MainWindowLinks.h"
#include "platform/ui/EntryGrid.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "platform/db/Connection.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <memory>

// The hospital's settings as the charging tests take them, written where the window reads them
// when it opens: amounts shown, every other switch off.
inline void UseChargingHospitalSettings(Connection& c)
{
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = 1, IsPrintChargeSlip = 0, AllowZeroOnHand = 0, "
                             "IsAllowSupervisorCodeForCancellationOfCharges = 0, IsAllowOPDShowLabSpecimen = 0, "
                             "IsAllowEntryOfReasonForCancellation = 0, clientname = ''"));
    LoadHospitalInfo();
}

class ChargeWindowTest : public DbTest, protected EntryWindowDriver<frmCharge> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_savedHost = MainWindowLinks::currentHost(); // put back when the test ends, whatever it installed
        StationParameters().LoadParameters();
        UseChargingHospitalSettings(conn());
        m_components = std::make_unique<ChargingComponents>(conn());
    }
    void TearDown() override
    {
        delete frmCharge::existing();
        MainWindowLinks::setHost(m_savedHost);
        m_components.reset();
        DbTest::TearDown();
    }
    // The window for an admission and room (and the patient's hospital number), with the departments
    // the workspace would give it.
    frmCharge* open(const QString& idNum = QStringLiteral("TX0001"), const QString& room = QStringLiteral("205"),
                    const QString& hospNum = QString())
    {
        frmCharge* w = frmCharge::instance();
        for (const char* d : {"CL", "HS", "MD", "PH", "CO", "CP", "SR"}) {
            auto* item = new QTreeWidgetItem(w->lvwDepartments);
            item->setText(0, QString::fromLatin1(d));
        }
        w->setPatient({.HospNum = hospNum, .IDNum = idNum, .PatientType = idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I"),
                       .Room = room});
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    void enterItem(const QString& dept, const QString& code)
    {
        enter(dept);
        enter(code);
    }
    std::unique_ptr<ChargingComponents> m_components;
    MainWindowLinks::Host m_savedHost;
};
