#pragma once
#include "support/TestDatabase.h"

#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "results/ResultsPage.h"
#include "results/WorkspacePageFlags.h"
#include "shared/modGlobals.h"
#include "shared/patient/PatientContext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

// The demo stays with results in every section: 0, 1 and 2 (the last stays by number).
inline QString ResultsStay(Connection& c, int n)
{
    return c.query(QStringLiteral("SELECT IDNum FROM PATIENT_DATA..tbPatient ORDER BY IDNum DESC")).textAt(n, QStringLiteral("IDNum"));
}

// A results tab over a patient value of its own, showing one of the demo patients with results.
class ResultsTest : public DbTest {
protected:
    PatientContext patient;
    WorkspacePageFlags pages; // the workspace's own, as it hands them to its results tab
    std::unique_ptr<ResultsPage> page;

    void SetUp() override
    {
        DbTest::SetUp();
        page = std::make_unique<ResultsPage>(patient, &pages);
    }
    void TearDown() override
    {
        page.reset();
        DbTest::TearDown();
    }
    QString stay(int n) { return ResultsStay(conn(), n); }
    void show(const QString& id, const QString& sex = QStringLiteral("M"))
    {
        patient.IDNum = id;
        patient.HospNum = QStringLiteral("H-") + id;
        patient.PatientName = QStringLiteral("DELA CRUZ ,JUAN SANTOS");
        patient.Sex = sex;
        patient.Age = QStringLiteral("58");
        patient.Room = QStringLiteral("301");
        patient.AttendingDoctor = QStringLiteral("VILLAREAL, ANTONIO CRUZ");
        patient.CivilStatus = QStringLiteral("MARRIED");
    }
    // Clicks a data row as the user does (the cell becomes current, then the click handler runs).
    static void clickRow(FlexGrid* grid, int row, int col = 1)
    {
        grid->setCurrentCell(row, col);
        Q_EMIT grid->cellClicked(row, col);
    }
    // The grid rows' column-1 texts.
    static QStringList column(const FlexGrid* grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r) out << grid->TextMatrix(r, col);
        return out;
    }
};
