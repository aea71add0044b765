#pragma once
#include "support/CaseListRead.h"
#include "shared/KeptReads.h"
#include "support/TableOutOfReach.h"
// The main window over the demo hospital, as the menus and timers find it after start-up.
#include "support/TestDatabase.h"

#include "charging/frmCharge.h"
#include "components/patient_search/clsPatientSearch.h"
#include "patients/GridDriver.h"
#include "patients/frmCathPatients.h"
#include "patients/WorkspaceHandOff.h"
#include "patients/frmSearch.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/frmReport.h"
#include "shell/mdiCathLabMenu.h"
#include "workspace/frmFinal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <memory>

class ShellTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LoadHospitalInfo();
        GetServerDate();
        w = mdiCathLabMenu::instance();
    }
    void TearDown() override
    {
        delete frmCharge::existing(); // the windows a test opened from the workspace, and the workspace
        delete frmFinal::existing();
        settle();
        delete frmCathPatients::existing(); // the lists the main window opened
        delete frmSearch::existing();
        delete mdiCathLabMenu::existing();
        w = nullptr;
        if (m_search && Session.PatientSearch == m_search.get()) Session.PatientSearch = nullptr;
        m_search.reset();
        DbTest::TearDown();
    }

    // The next report-date prompt answers with the range (View), and tells its caption.
    static void answerDates(QString* caption, const QDate& from, const QDate& to)
    {
        UiScript::queueDialog(QStringLiteral("frmReport"), [caption, from, to](QDialog* d) {
            auto* f = static_cast<frmReport*>(d);
            if (caption) *caption = f->windowTitle();
            f->dtpFrom->setDate(from);
            f->dtpTo->setDate(to);
            f->cmdOption[0]->click();
        });
    }
    static QDate today() { return Session.ServerDate.date(); }
    // Lets the windows finish what the last step started (deferred deletes, posted events).
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // The workspace of an in-patient stay, handed over as the list's double-click hands it.
    frmFinal* openWorkspace(const QString& id = QStringLiteral("2026900001"))
    {
        Selection.SelectedIDNum = id;
        Selection.SelectedHospNum = conn().query(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {id})
                              .text(QStringLiteral("HospNum"));
        Selection.SelectedPatientType = QStringLiteral("I");
        WorkspaceHandOff::OpenFromList(Selection.SelectedHospNum, id);
        frmFinal* f = frmFinal::existing();
        settle();
        return f;
    }
    // Runs a menu action of the main window. Through a local pointer: gcc 12 under -fsanitize=undefined
    // evaluates the member w of (w->*action)() on the virtual branch only and calls through garbage.
    void run(void (mdiCathLabMenu::*action)())
    {
        mdiCathLabMenu* const menu = w;
        (menu->*action)();
    }

    void setParameter(const QString& field, const QString& value)
    {
        conn().execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = ?"), {field});
        conn().execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, ?, '1')"),
                       {field, value});
        KeptReads::forget(); // as the program learns of a change made elsewhere (the main window activated again)
        LoadHospitalInfo();
    }

    // The patient search component, connected as start-up connects it: the lists read the stay
    // of a row through it.
    void connectPatientSearch()
    {
        m_search = std::make_unique<clsPatientSearch>(QStringLiteral("MasterSearch.clsPatientSearch"));
        m_search->InitConnection(&conn(), QString());
        Session.PatientSearch = m_search.get();
    }
    // The main window shown and active, as after the log-in, its lists reading through the patient search.
    void showMainWindow()
    {
        connectPatientSearch();
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w); // the platform may grant it later, or not offscreen
        settle();
    }
    // The case list brought forward by the toolbar's Open button.
    frmCathPatients* caseListByToolbar()
    {
        w->Toolbar1_ButtonClick(QStringLiteral("Open"));
        settle();
        if (frmCathPatients* list = frmCathPatients::existing()) EXPECT_TRUE(ReadWhole(list));
        return frmCathPatients::existing();
    }
    // The case list brought forward and the admission's row double-clicked: the workspace it opens.
    frmFinal* workspaceFromList(const QString& id)
    {
        frmCathPatients* list = caseListByToolbar();
        if (!list) return nullptr;
        GridDriver::doubleClickRow(list->MSHFlexList, GridDriver::rowOf(list->MSHFlexList, id));
        settle();
        return frmFinal::existing();
    }

    // The child window in front of the main window.
    QWidget* front() const
    {
        QMdiSubWindow* active = w->mdiArea->activeSubWindow();
        return active ? active->widget() : nullptr;
    }

    mdiCathLabMenu* w = nullptr;

private:
    std::unique_ptr<clsPatientSearch> m_search;
};

