// A nurse's day by the keyboard alone, on the demo hospital, through the real windows: log in, find
// the patient, register a case, schedule and confirm it, order exams (a laboratory exam with its
// specimen and remark), charge, assess (oxygen read in PSI), write and print the angiogram result,
// export a report, discharge, log out. Every step is a key sent to the widget that holds the focus,
// as a keyboard sends it; every dialog runs in its own exec() loop and is answered by keys too,
// starting where the dialog itself puts the focus. Besides the keys the test only fires the
// start-up timer's tick (what a second of waiting gives), gives the main window the activation
// back where a window manager would, and reads what was written.
#include "support/CaseListRead.h"
#include "support/ListItems.h"
#include "shell/LogInSettings.h"
#include "support/TestDatabase.h"
#include "support/TypeKeys.h"

#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmClinicalAssessmentRemarks.h"
#include "charging/frmCharge.h"
#include "exam_requests/RequestReprintWindow.h"
#include "medication_requests/frmPharmacyRequest.h"
#include "ordering/OrdersGrid.h"
#include "ordering/frmRemarks.h"
#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "patients/frmSearchCurrent.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "procedure_report/frmAngiogram.h"
#include "procedure_report/frmPatientIndex.h"
#include "procedure_report/frmResultInquiry.h"
#include "registration/frmCathlabSched.h"
#include "registration/frmDischargeNotice.h"
#include "registration/frmRegistration.h"
#include "shared/modGlobals.h"
#include "shared/orders/OrderRow.h"
#include "shared/oxygen/frmPSIReading.h"
#include "shared/reports/frmReportViewer.h"
#include "shell/frmSplash.h"
#include "shell/mdiCathLabMenu.h"
#include "workspace/frmFinal.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

class NurseDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        UiScript::reset();
        m_db = TestDatabase::create(true);
        WriteLogInSettings(m_dir.filePath(QStringLiteral("cathlab.ini")), TestDatabase::lastSettings());
        mdiCathLabMenu::setInstanceLockFile(m_dir.filePath(QStringLiteral("cathlab.lock")));
        UiScript::setStrict(true); // every dialog of the day is answered by this test
    }
    void TearDown() override
    {
        UiScript::reset();
        if (mdiCathLabMenu::isLoaded()) delete mdiCathLabMenu::existing();
        clsCurrentuser::setSettingsFile(QString());
        mdiCathLabMenu::setInstanceLockFile(QString());
        ResetGlobals();
        TestDatabase::giveBack(std::move(m_db));
    }

    // What a person at the keyboard does: keys to whatever holds the focus (an open menu holds
    // the keyboard).
    static QWidget* focus()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        if (!QApplication::focusWidget()) giveBackActivation();
        QWidget* f = QApplication::focusWidget();
        EXPECT_NE(f, nullptr) << "no widget holds the focus";
        return f ? f : QApplication::activeWindow();
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (QWidget* f = focus()) QTest::keyClick(f, k, m);
        // a button's Alt key presses it for a tenth of a second, then clicks
        if (m & Qt::AltModifier) QTest::qWait(200);
        settle();
    }
    static void type(const QString& text)
    {
        if (QWidget* f = focus()) QTest::keyClicks(f, text);
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // A step done: no message of it was an error notice; the next one's dialogs are all scripted.
    static void nextStep()
    {
        for (const ShownMessage& m : UiScript::shown()) EXPECT_NE(m.style & 0x70, int(vbCritical)) << m.text.toStdString();
        UiScript::reset();
        UiScript::setStrict(true);
    }
    // The next user validation, typed and entered.
    static void queueValidation(const QString& user = QStringLiteral("CL002"), const QString& code = QStringLiteral("CATH2"))
    {
        UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [user, code](QDialog*) {
            type(user);
            key(Qt::Key_Return);
            type(code);
            key(Qt::Key_Return);
        });
    }
    QString scalar(const QString& sql, const QVariantList& params = {})
    {
        return DbValue::text(m_db->scalar(sql, params));
    }
    // Tab (Shift+Tab with `back`) until the widget has the focus, and whatever the focus passed
    // told when it never gets there.
    static bool tabOn(QWidget* target, bool back = false)
    {
        focus();
        QList<QWidget*> passed;
        if (tabTo(target, &passed, back, 120)) return true;
        QStringList names;
        for (const QWidget* p : passed) names << QString::fromLatin1(p->metaObject()->className()) + QLatin1Char(' ') + p->objectName();
        ADD_FAILURE() << "Tab never reached " << target->metaObject()->className() << " " << target->objectName().toStdString()
                      << "; it passed " << names.join(QStringLiteral(", ")).toStdString();
        return false;
    }
    // The arrows, until the grid's current row holds the value in that column.
    static void arrowTo(FlexGrid* g, int col, const QString& value)
    {
        int row = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, col) == value) row = r;
        ASSERT_GE(row, 1) << value.toStdString();
        for (int i = 0; i < g->Rows() && g->currentRow() < row; ++i) key(Qt::Key_Down);
        for (int i = 0; i < g->Rows() && g->currentRow() > row; ++i) key(Qt::Key_Up);
        ASSERT_EQ(g->currentRow(), row);
    }
    // Down the list until its current row is the stay's.
    static void downTo(ListGrid* list, const QString& idNum)
    {
        for (int n = 0; n < list->Rows() && list->TextMatrix(list->Row(), 2) != idNum; ++n) key(Qt::Key_Down);
        QStringList rows;
        for (int r = 1; r < list->Rows(); ++r) rows << list->TextMatrix(r, 2);
        ASSERT_EQ(list->TextMatrix(list->Row(), 2), idNum) << "row " << list->Row() << " of " << rows.join(QLatin1Char(' ')).toStdString();
    }
    // The window manager's part: the window below active again after a window on top of it
    // closed (the offscreen platform gives the activation back to no one).
    static void giveBackActivation()
    {
        QWidget* modal = QApplication::activeModalWidget();
        QApplication::setActiveWindow(modal ? modal : mdiCathLabMenu::existing());
        settle();
    }
    QWidget* front() const
    {
        QMdiSubWindow* active = mdiCathLabMenu::existing()->mdiArea->activeSubWindow();
        return active ? active->widget() : nullptr;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_db;
};

TEST_F(NurseDay, TheWholeDayByKeys)
{
    // CO, JOSE FLORES: a stay on account for the department and the laboratory, on cash basis for
    // the pharmacy (so the workspace offers the clinical assessment), with no case yet
    const QString idNum = QStringLiteral("2026000022");

    // ---- log in: the user ID, Enter, the access code, Enter ----
    UiScript::queueDialog(QStringLiteral("frmLogin"), [](QDialog*) {
        type(QStringLiteral("CL002"));
        key(Qt::Key_Return);
        type(QStringLiteral("CATH2"));
        key(Qt::Key_Return);
    });
    mdiCathLabMenu* w = mdiCathLabMenu::instance();
    ASSERT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    w->show();
    w->Timer1->stop(); // run below in its turn: a slow run must not see its second of delay pass first
    giveBackActivation();
    UiScript::queueDialog(QStringLiteral("frmSplash"), [](QDialog* d) { static_cast<frmSplash*>(d)->Timer1_Timer(); });
    w->Timer1_Timer(); // the splash, then the case list
    settle();
    giveBackActivation(); // once the splash has gone
    frmCathPatients* cases = frmCathPatients::existing();
    ASSERT_TRUE(cases);
    ASSERT_EQ(front(), cases);

    // ---- find the patient and register a case: Alt+C opens the general list ----
    ASSERT_TRUE(cases->isAncestorOf(focus()));
    key(Qt::Key_C, Qt::AltModifier);
    frmSearch* general = frmSearch::existing();
    ASSERT_TRUE(general);
    ASSERT_EQ(front(), general);
    ASSERT_TRUE(general->isAncestorOf(focus()));
    ASSERT_TRUE(tabOn(general->txtSearch[0]));
    type(QStringLiteral("CO"));
    key(Qt::Key_Return); // the search: the list takes the focus
    ASSERT_EQ(focus(), general->MSHFlexList);
    downTo(general->MSHFlexList, idNum);
    key(Qt::Key_Return); // the registration entry of that stay
    frmRegistration* reg = frmRegistration::existing();
    ASSERT_TRUE(reg && reg->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(reg));
    ASSERT_TRUE(tabOn(reg->txtReligionID));
    type(QStringLiteral("RC"));
    key(Qt::Key_Tab); // the look-up on leaving
    EXPECT_EQ(reg->txtReligion->text(), QStringLiteral("ROMAN CATHOLIC"));
    ASSERT_TRUE(tabOn(reg->cmdSave));
    // the registration form, in the modal viewer: Escape
    UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [](QDialog*) { key(Qt::Key_Escape); });
    key(Qt::Key_Space);
    // (the stay has no mobile number: leaving its box says so, and the save goes on)
    EXPECT_EQ(ItemAt(UiScript::texts(), -1), QStringLiteral("Successfully registered as Cathlab patient."));
    const QString caseNum = scalar(QStringLiteral("SELECT CathLabNum FROM CLINICAL_AREA..TBCLPATIENT WHERE IDNum = ? AND RecordStatus = 'X'"), {idNum});
    ASSERT_FALSE(caseNum.isEmpty());
    settle();
    ASSERT_EQ(front(), cases);
    nextStep();
    giveBackActivation();

    // ---- schedule and confirm it: File, Cathlab Schedule Entry ----
    UiScript::queueDialog(QStringLiteral("frmCathlabSched"), [&](QDialog* d) {
        auto* sched = static_cast<frmCathlabSched*>(d);
        UiScript::queueDialog(QStringLiteral("frmSearchCurrent"), [idNum](QDialog* d) {
            auto* picker = static_cast<frmSearchCurrent*>(d);
            ASSERT_TRUE(tabOn(picker->txtSearch[0]));
            type(QStringLiteral("CO"));
            key(Qt::Key_Return); // the search, the list takes the focus
            ASSERT_EQ(focus(), picker->MSHFlexList);
            downTo(picker->MSHFlexList, idNum);
            key(Qt::Key_Return); // the row picked
        });
        ASSERT_EQ(focus(), sched->txtPxName);
        key(Qt::Key_Return); // the patient picker
        EXPECT_EQ(sched->txtID->text(), idNum);
        ASSERT_TRUE(tabOn(sched->txtOperation1));
        type(QStringLiteral("CORONARY ANGIOGRAPHY"));
        queueValidation();
        key(Qt::Key_S, Qt::AltModifier);
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Successfully saved schedule request."));
        ASSERT_TRUE(tabOn(sched->grdPending));
        arrowTo(sched->grdPending, 3, idNum);
        key(Qt::Key_Return); // the confirmation panel, on the date
        ASSERT_TRUE(sched->pctConfirm->isVisible());
        ASSERT_TRUE(tabOn(sched->cmdConfirmSave));
        queueValidation();
        key(Qt::Key_Return); // its question answered Yes
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Request successfully confirmed."));
        ASSERT_TRUE(tabOn(sched->cmdClose));
        key(Qt::Key_Return); // "Are you sure you want to leave ...?" Yes
    });
    key(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), w->mnuFile);
    key(Qt::Key_Down); // from "Cathlab Registration" to "Cathlab Schedule Entry"
    key(Qt::Key_Return);
    EXPECT_TRUE(UiScript::dialogsRun().contains(QStringLiteral("frmCathlabSched")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RECORDSTATUS FROM SCHEDULE..TBCLSCHEDULE WHERE IDNum = ?"), {idNum}), QStringLiteral("C"));
    nextStep();

    // ---- order exams: the case's row, Enter, the workspace ----
    ASSERT_EQ(front(), cases);
    ASSERT_TRUE(tabOn(cases->txtSearch[2]));
    type(idNum);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), cases->MSHFlexList);
    key(Qt::Key_Return);
    frmFinal* ws = frmFinal::existing();
    ASSERT_TRUE(ws);
    ASSERT_EQ(front(), ws);
    EXPECT_EQ(ws->Patient.IDNum, idNum);
    // troponin I: several specimens, the second chosen from the remarks' list
    ASSERT_TRUE(tabOn(ws->lstListLaboratory));
    key(Qt::Key_Home);
    while (ws->lstListLaboratory->currentItem() && !ws->lstListLaboratory->currentItem()->text().contains(QStringLiteral("TROPONIN")) &&
           ws->lstListLaboratory->currentRow() < ws->lstListLaboratory->count() - 1)
        key(Qt::Key_Down);
    UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog* d) {
        auto* r = static_cast<frmRemarks*>(d);
        ASSERT_EQ(focus(), r->mshflexSpecimen); // the list shown at the opening has the focus
        arrowTo(r->mshflexSpecimen, 2, QStringLiteral("SERUM"));
        key(Qt::Key_Return);
        EXPECT_EQ(r->lblSpecimen[1]->text(), QStringLiteral("SERUM"));
        type(QStringLiteral("FASTING SAMPLE")); // the remark, typed at once
        ASSERT_TRUE(r->isVisible()) << "the remark's blank pressed Enter";
        ASSERT_TRUE(tabOn(r->Command1));
        key(Qt::Key_Return);
    });
    key(Qt::Key_Space);
    ASSERT_EQ(OrdersGrid::Orders(*ws->mshflexOrders).size(), 1);
    EXPECT_EQ(ws->mshflexOrders->TextMatrix(1, OrderRow::Code), QStringLiteral("TROPI"));
    EXPECT_EQ(ws->mshflexOrders->TextMatrix(1, OrderRow::Specimen), QStringLiteral("SER"));
    ASSERT_TRUE(tabOn(ws->cmdSave));
    queueValidation();
    UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [](QDialog*) { key(Qt::Key_Return); }); // the attending doctor
    key(Qt::Key_Space);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SpecimenID || '/' || Remarks FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND RevenueID = 'LB'"),
                     {idNum}),
              QStringLiteral("SER/FASTING SAMPLE"))
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
    nextStep();

    // the laboratory request form, in a viewer in front: read, then Escape
    giveBackActivation();
    ASSERT_TRUE(qobject_cast<frmReportViewer*>(front()));
    EXPECT_EQ(front()->windowTitle(), QStringLiteral("LABORATORY REQUEST FORM"));
    key(Qt::Key_Escape);

    // ---- charge: the workspace's Charging Entry (Alt+G), the department's procedure ----
    ASSERT_EQ(front(), ws);
    key(Qt::Key_G, Qt::AltModifier);
    frmCharge* charging = frmCharge::existing();
    ASSERT_TRUE(charging && charging->isVisible()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(front(), charging);
    for (const char* typed : {"CL", "CL101"}) {
        type(QString::fromLatin1(typed));
        key(Qt::Key_Return);
    }
    const QString slipsBefore = scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ?"), {idNum});
    queueValidation();
    UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [](QDialog*) { key(Qt::Key_Return); });
    UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [](QDialog* d) { // the charge slip
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Print ChargeSlip"));
        key(Qt::Key_Escape);
    });
    key(Qt::Key_S, Qt::AltModifier);
    EXPECT_NE(scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = ?"), {idNum}), slipsBefore)
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
    const QString request = scalar(QStringLiteral("SELECT RequestNum FROM CLINICAL_AREA..tbCathLabMaster WHERE IDNum = ?"), {idNum});
    EXPECT_FALSE(request.isEmpty());
    nextStep();

    // ---- assess: the charging entry closed (Alt+X), the workspace's Clinical Assessment (Alt+I) ----
    key(Qt::Key_X, Qt::AltModifier);
    ASSERT_EQ(front(), ws);
    key(Qt::Key_I, Qt::AltModifier);
    frmAssessmentClinical* clinical = frmAssessmentClinical::existing();
    ASSERT_TRUE(clinical && clinical->isVisible()) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(front(), clinical);
    UiScript::queueDialog(QStringLiteral("frmClinicalAssessmentRemarks"), [](QDialog* d) {
        auto* r = static_cast<frmClinicalAssessmentRemarks*>(d);
        ASSERT_EQ(focus(), r->txtRemarks); // the blood count's one specimen is taken at once
        type(QStringLiteral("FASTING"));
        key(Qt::Key_Tab); // on to Ok
        ASSERT_EQ(focus(), r->cmdOption);
        key(Qt::Key_Return);
        EXPECT_FALSE(r->isVisible());
    });
    for (const char* typed : {"LB", "CBC", "1"}) {
        type(QString::fromLatin1(typed));
        key(Qt::Key_Return);
    }
    // oxygen read in PSI: the service's remarks (Tab on to Ok), then the tank and its readings
    UiScript::queueDialog(QStringLiteral("frmClinicalAssessmentRemarks"), [](QDialog*) {
        key(Qt::Key_Tab);
        key(Qt::Key_Return);
    });
    UiScript::queueDialog(QStringLiteral("frmPSIReading"), [](QDialog* d) {
        auto* psi = static_cast<frmPSIReading*>(d);
        ASSERT_EQ(focus(), psi->txtTank);
        for (const char* typed : {"9031", "2000", "1750"}) {
            type(QString::fromLatin1(typed));
            key(Qt::Key_Return);
        }
        ASSERT_EQ(focus(), psi->lblExit[1]); // Save
        key(Qt::Key_Return);
        EXPECT_FALSE(psi->isVisible());
    });
    key(Qt::Key_Return); // the blood count's unit price as it stands: on to the next row
    for (const char* typed : {"OX", "OX001", "1"}) {
        if (*typed == '1') UiScript::queueAnswer(vbYes); // "Is this a PSI Oxygen?"
        type(QString::fromLatin1(typed));
        key(Qt::Key_Return);
    }
    queueValidation();
    key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Remarks || '/' || SpecimenID FROM STATION..tbCLAssessment WHERE IDNum = ? AND AssessType = 'CLINICAL' "
                                    "AND RevenueID = 'LB'"),
                     {idNum}),
              QStringLiteral("FASTING/BLD"))
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE IDNum = ? AND AssessType = 'CLINICAL' "
                                    "AND RevenueID = 'OX' AND ItemID = 'OX001' AND Quantity = 250"),
                     {idNum}),
              QStringLiteral("1"))
        << UiScript::texts().join(QLatin1Char('|')).toStdString();
    nextStep();

    // ---- write and print the angiogram result: File, Result Entry, the patient, the exam ----
    QString referring; // code and name, as looked up
    UiScript::queueDialog(QStringLiteral("frmPatientIndex"), [&](QDialog* d) {
        auto* index = static_cast<frmPatientIndex*>(d);
        ASSERT_TRUE(tabOn(index->txtSearch[2]));
        type(idNum);
        ASSERT_TRUE(tabOn(index->cmdSearch));
        key(Qt::Key_Space);
        ASSERT_TRUE(tabOn(index->MSHFlexList));
        arrowTo(index->MSHFlexList, 2, idNum);
        UiScript::queueDialog(QStringLiteral("frmResultInquiry"), [&](QDialog* e) {
            auto* exams = static_cast<frmResultInquiry*>(e);
            ASSERT_EQ(focus(), exams->mshFlexExams);
            arrowTo(exams->mshFlexExams, 4, request);
            UiScript::queueDialog(QStringLiteral("frmAngiogram"), [&](QDialog* f) {
                auto* result = static_cast<frmAngiogram*>(f);
                // the referring doctor looked up, then read again on the way to the result (Tab leaves the name)
                ASSERT_TRUE(tabOn(result->txtDoctorID));
                type(QStringLiteral("D002"));
                key(Qt::Key_Return);
                ASSERT_NE(focus(), result->txtDoctorID);
                referring = result->txtDoctorID->text() + QLatin1Char('/') + result->txtDoctor->text();
                ASSERT_TRUE(tabOn(result->txtDoctorID, true));
                ASSERT_TRUE(tabOn(result->txtInterpretation));
                key(Qt::Key_End, Qt::ControlModifier);
                type(QStringLiteral("NORMAL CORONARY ARTERIES."));
                queueValidation();
                key(Qt::Key_S, Qt::AltModifier);
                EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
                queueValidation();
                key(Qt::Key_V, Qt::AltModifier); // its question answered Yes
                EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully verified."));
                UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [](QDialog* g) {
                    EXPECT_EQ(g->windowTitle(), QStringLiteral("Result"));
                    key(Qt::Key_Escape);
                });
                key(Qt::Key_P, Qt::AltModifier);
                key(Qt::Key_Escape); // the entry closed as its frame closes it
            });
            key(Qt::Key_Return); // the exam's form
            ASSERT_TRUE(tabOn(exams->cmdClose));
            key(Qt::Key_Return);
        });
        key(Qt::Key_Return); // the patient's exams
        ASSERT_TRUE(tabOn(index->cmdClose));
        key(Qt::Key_Return);
    });
    key(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), w->mnuFile);
    for (int n = 0; n < 12 && w->mnuFile->activeAction() != w->mnuResultEntry; ++n) key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(UiScript::dialogsRun().mid(0, 3), (QStringList{QStringLiteral("frmPatientIndex"), QStringLiteral("frmResultInquiry"),
                                                             QStringLiteral("frmAngiogram")}));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ResultRTF FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request})
                    .contains(QStringLiteral("NORMAL CORONARY ARTERIES.")));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT DateVerified FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ?"), {request}).isEmpty());
    EXPECT_EQ(referring, QStringLiteral("D002/MAGSAYSAY, ELENA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ReferringID || '/' || Referring FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request}),
              referring);
    EXPECT_TRUE(ReportLog::calls().size() > 0 && LastReportCall().fileName() == QStringLiteral("CathLab_Result.RPT"));
    nextStep();

    // ---- export a report: Reports, CathLab Census Report, today, the viewer's Ctrl+E ----
    UiScript::queueDialog(QStringLiteral("frmReport"), [](QDialog*) { key(Qt::Key_Return); }); // today to today: View
    key(Qt::Key_E, Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), w->mnuReports);
    for (int n = 0; n < 12 && w->mnuReports->activeAction() != w->mnuCLCensus; ++n) key(Qt::Key_Down);
    key(Qt::Key_Return);
    settle();
    auto* census = qobject_cast<frmReportViewer*>(front());
    ASSERT_TRUE(census);
    EXPECT_EQ(census->windowTitle(), QStringLiteral("CathLab Census Report"));
    const QString pdf = m_dir.filePath(QStringLiteral("census.pdf"));
    UiScript::queueDialog(QStringLiteral("QFileDialog"), [pdf](QDialog*) {
        key(Qt::Key_A, Qt::ControlModifier); // the name it offers, replaced
        type(pdf);
        key(Qt::Key_Return);
    });
    key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    key(Qt::Key_Escape); // the viewer closed
    EXPECT_NE(front(), census);
    nextStep();

    // ---- discharge from the department: the case list, the row, Alt+D ----
    key(Qt::Key_Tab, Qt::ControlModifier); // back to the case list
    ASSERT_EQ(front(), cases);
    ASSERT_TRUE(tabOn(cases->MSHFlexList));
    ASSERT_EQ(cases->MSHFlexList->TextMatrix(cases->MSHFlexList->Row(), 2), idNum); // the row the search left
    queueValidation();
    key(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Patient successfully discharged from Cathlab."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM CLINICAL_AREA..TBCLPATIENT WHERE CathLabNum = ?"), {caseNum}),
              QStringLiteral("D"));
    nextStep();

    // ---- log out: Ctrl+Q, Yes ----
    const QPointer<mdiCathLabMenu> shell(w); // the main window deletes itself once closed
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Are you sure you want to close Ostrivan?")});
    settle();
    EXPECT_TRUE(shell.isNull() || !shell->isVisible());
    EXPECT_EQ(Session.CurrentUser, nullptr);
}


// ---- the windows and keys a nurse's day meets besides its main road ----
// Each test starts the day as the whole day does (log-in, splash, the case list with the focus
// where the program puts it) and goes on by keys alone.
class NurseDayKeys : public NurseDay {
protected:
    mdiCathLabMenu* startDay()
    {
        UiScript::queueDialog(QStringLiteral("frmLogin"), [](QDialog*) {
            for (const char* typed : {"CL002", "CATH2"}) {
                type(QString::fromLatin1(typed));
                key(Qt::Key_Return);
            }
        });
        mdiCathLabMenu* w = mdiCathLabMenu::instance();
        EXPECT_EQ(w->MDIForm_Load(), mdiCathLabMenu::StartResult::Running);
        w->show();
        w->Timer1->stop(); // run below in its turn: a slow run must not see its second of delay pass first
        giveBackActivation();
        UiScript::queueDialog(QStringLiteral("frmSplash"), [](QDialog* d) { static_cast<frmSplash*>(d)->Timer1_Timer(); });
        w->Timer1_Timer();
        settle();
        giveBackActivation();
        nextStep();
        return w;
    }
    // The File menu's item, by the arrows from the first.
    static void fileItem(mdiCathLabMenu* w, QAction* item)
    {
        key(Qt::Key_F, Qt::AltModifier);
        ASSERT_EQ(QApplication::activePopupWidget(), w->mnuFile);
        for (int n = 0; n < 12 && w->mnuFile->activeAction() != item; ++n) key(Qt::Key_Down);
        ASSERT_EQ(w->mnuFile->activeAction(), item);
        key(Qt::Key_Return);
    }
    // The workspace of the case list's row found by the admission number.
    frmFinal* openWorkspace(const QString& idNum)
    {
        frmCathPatients* cases = frmCathPatients::existing();
        EXPECT_TRUE(tabOn(cases->txtSearch[2]));
        type(idNum);
        key(Qt::Key_Return);
        EXPECT_TRUE(ReadWhole(cases)); // the row is there before the user takes it
        EXPECT_EQ(focus(), cases->MSHFlexList);
        key(Qt::Key_Return);
        EXPECT_TRUE(frmFinal::isLoaded() && front() == frmFinal::existing());
        return frmFinal::existing();
    }
    // The list drawn with the focus and without it (the focus gone on by Tab): they differ where
    // the focus is marked.
    static bool focusMarked(QAbstractItemView* list)
    {
        EXPECT_EQ(focus(), list);
        const QImage focused = list->viewport()->grab().toImage();
        key(Qt::Key_Tab);
        EXPECT_NE(focus(), list);
        const QImage unfocused = list->viewport()->grab().toImage();
        key(Qt::Key_Tab, Qt::ShiftModifier);
        return focused != unfocused;
    }
};

TEST_F(NurseDayKeys, TheReprintWindowsOpenWhereTheKeyIsTypedAndChangeTheirSearchByKeys)
{
    mdiCathLabMenu* w = startDay();
    // the request form of CABRERA's request to the department, found by the admission number
    UiScript::queueDialog(QStringLiteral("frmRequestReprint"), [](QDialog* d) {
        auto* reprint = static_cast<RequestReprintWindow*>(d);
        ASSERT_EQ(focus(), reprint->txtKey);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(focus(), reprint->cboSearchType);
        key(Qt::Key_Up); // from "Lastname"
        EXPECT_EQ(reprint->cboSearchType->currentText(), QStringLiteral("ID No."));
        key(Qt::Key_Tab);
        ASSERT_EQ(focus(), reprint->txtKey);
        type(QStringLiteral("2026900003"));
        key(Qt::Key_Return); // the search: the list takes the focus
        ASSERT_EQ(focus(), reprint->mshRequests);
        key(Qt::Key_Down);
        const QString request = reprint->mshRequests->TextMatrix(reprint->mshRequests->currentRow(), 11);
        EXPECT_FALSE(request.trimmed().isEmpty());
        UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [](QDialog*) { key(Qt::Key_Escape); });
        key(Qt::Key_R, Qt::AltModifier);
        ASSERT_FALSE(ReportLog::calls().isEmpty());
        EXPECT_EQ(LastReportCall().fileName(), QStringLiteral("CathLabRequestForm.RPT"));
        EXPECT_EQ(LastReportCall().params.value(3).toString(), request);
        key(Qt::Key_C, Qt::AltModifier);
        EXPECT_FALSE(reprint->isVisible());
    });
    fileItem(w, w->mnuRequestForm);
    EXPECT_EQ(UiScript::dialogsRun().value(0), QStringLiteral("frmRequestReprint"));
    nextStep();

    // the census report of ABELLERA's case, by the last name the window opens with; Tab and
    // Enter on "Search" as well
    UiScript::queueDialog(QStringLiteral("frmRequestCensusCharging"), [](QDialog* d) {
        auto* reprint = static_cast<RequestReprintWindow*>(d);
        ASSERT_EQ(focus(), reprint->txtKey);
        type(QStringLiteral("abellera"));
        key(Qt::Key_Tab);
        ASSERT_EQ(focus(), reprint->lblRegister);
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), reprint->mshRequests);
        EXPECT_EQ(reprint->mshRequests->TextMatrix(reprint->mshRequests->currentRow(), 3).trimmed(), QStringLiteral("2026900001"));
        UiScript::queueDialog(QStringLiteral("frmCensusFormat"), [](QDialog*) { key(Qt::Key_Escape); });
        key(Qt::Key_R, Qt::AltModifier);
        key(Qt::Key_Escape);
        EXPECT_FALSE(reprint->isVisible());
    });
    fileItem(w, w->mnuReprintNHI);
    EXPECT_EQ(UiScript::dialogsRun(), (QStringList{QStringLiteral("frmRequestCensusCharging"), QStringLiteral("frmCensusFormat")}));
    nextStep();
}

TEST_F(NurseDayKeys, TheRequestsOfOtherStationsOpenByTheirKeyAndTheirMenuItem)
{
    mdiCathLabMenu* w = startDay();
    ASSERT_TRUE(w->cmdRequests->isVisible()); // the demo's request from the second floor waits
    int shown = 0;
    const auto queueRequests = [&shown] {
        UiScript::queueDialog(QStringLiteral("frmCommunication"), [&shown](QDialog*) {
            ++shown;
            key(Qt::Key_C, Qt::AltModifier);
        });
    };
    queueRequests();
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(shown, 1);
    queueRequests();
    fileItem(w, w->mnuPendingRequests);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(w->mnuPendingRequests->text(), QStringLiteral("&Pending Requests"));
    nextStep();
}

// Where Qt gives Enter to no button (a child window of the main window, a dialog whose buttons are
// kept from being its default) Enter presses the button that has the focus.
TEST_F(NurseDayKeys, EnterPressesTheFocusedButton)
{
    startDay();
    frmFinal* ws = openWorkspace(QStringLiteral("2026900001"));
    ASSERT_TRUE(ws);
    ASSERT_TRUE(tabOn(ws->cmdSave));
    key(Qt::Key_Return);
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("No data to be saved.")});
    nextStep();
    bool closed = false;
    UiScript::queueDialog(QStringLiteral("frmPharmacyRequest"), [&closed](QDialog* d) {
        auto* menu = static_cast<frmPharmacyRequest*>(d);
        ASSERT_TRUE(tabOn(menu->cmdRequest[2])); // "Exit"
        key(Qt::Key_Return);
        closed = !menu->isVisible() && menu->result() != QDialog::Rejected;
    });
    key(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(closed) << UiScript::texts().join(QLatin1Char('|')).toStdString();
    nextStep();
}

// The result editor is left by Ctrl+Tab, forwards and back, as by Tab.
TEST_F(NurseDayKeys, TheAngiogramResultIsLeftByCtrlTabAndTheHeartDiagramHasItsKey)
{
    mdiCathLabMenu* w = startDay();
    UiScript::queueDialog(QStringLiteral("frmPatientIndex"), [&](QDialog* d) {
        auto* index = static_cast<frmPatientIndex*>(d);
        ASSERT_TRUE(tabOn(index->txtSearch[2]));
        type(QStringLiteral("2026000006"));
        key(Qt::Key_Return);
        ASSERT_TRUE(tabOn(index->MSHFlexList));
        UiScript::queueDialog(QStringLiteral("frmResultInquiry"), [&](QDialog* e) {
            auto* exams = static_cast<frmResultInquiry*>(e);
            ASSERT_EQ(focus(), exams->mshFlexExams);
            arrowTo(exams->mshFlexExams, 4, QStringLiteral("CL0000052"));
            UiScript::queueDialog(QStringLiteral("frmAngiogram"), [&](QDialog* f) {
                auto* result = static_cast<frmAngiogram*>(f);
                ASSERT_TRUE(tabOn(result->txtInterpretation));
                key(Qt::Key_Tab, Qt::ControlModifier); // on
                EXPECT_NE(focus(), result->txtInterpretation);
                EXPECT_TRUE(result->isAncestorOf(focus()));
                key(Qt::Key_Tab, Qt::ShiftModifier); // and back into the result
                ASSERT_EQ(focus(), result->txtInterpretation);
                key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier); // out backwards
                EXPECT_NE(focus(), result->txtInterpretation);
                EXPECT_TRUE(result->isAncestorOf(focus()));
                key(Qt::Key_Tab); // and on into the result
                ASSERT_EQ(focus(), result->txtInterpretation);
                EXPECT_FALSE(result->txtInterpretation->toPlainText().contains(QLatin1Char('\t')));
                UiScript::queueDialog(QStringLiteral("frmHeartDiagram"), [](QDialog*) { key(Qt::Key_Escape); });
                key(Qt::Key_H, Qt::AltModifier);
                EXPECT_TRUE(UiScript::dialogsRun().contains(QStringLiteral("frmHeartDiagram")));
                key(Qt::Key_Escape);
            });
            key(Qt::Key_Return);
            key(Qt::Key_Escape);
        });
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
    });
    fileItem(w, w->mnuResultEntry);
    EXPECT_TRUE(UiScript::dialogsRun().contains(QStringLiteral("frmHeartDiagram"))) << UiScript::dialogsRun().join(QLatin1Char(' ')).toStdString();
}

TEST_F(NurseDayKeys, EnterInTheScheduledProcedureOpensNoPatientPicker)
{
    mdiCathLabMenu* w = startDay();
    UiScript::queueDialog(QStringLiteral("frmCathlabSched"), [&](QDialog* d) {
        auto* sched = static_cast<frmCathlabSched*>(d);
        ASSERT_TRUE(tabOn(sched->txtOperation1));
        type(QStringLiteral("CORONARY ANGIOGRAPHY"));
        key(Qt::Key_Return);
        EXPECT_TRUE(sched->isVisible());
        EXPECT_EQ(focus(), sched->txtOperation1);
        UiScript::queueAnswer(vbYes);
        key(Qt::Key_Escape);
    });
    fileItem(w, w->mnuSched);
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmCathlabSched")}); // no frmSearchCurrent
}

// Ctrl+O brings the case list back with the keys in its last-name box; Tab takes them on to the
// list, whose chosen row shows that it holds the focus, as the general list's does.
TEST_F(NurseDayKeys, TheListsShowTheirFocus)
{
    startDay();
    ASSERT_TRUE(openWorkspace(QStringLiteral("2026900001")));
    key(Qt::Key_O, Qt::ControlModifier);
    frmCathPatients* cases = frmCathPatients::existing();
    ASSERT_EQ(front(), cases);
    EXPECT_EQ(focus(), cases->txtSearch[0]);
    ASSERT_TRUE(tabOn(cases->MSHFlexList));
    EXPECT_TRUE(focusMarked(cases->MSHFlexList));

    key(Qt::Key_C, Qt::AltModifier);
    frmSearch* general = frmSearch::existing();
    ASSERT_TRUE(general && front() == general);
    ASSERT_TRUE(tabOn(general->txtSearch[0]));
    type(QStringLiteral("CO"));
    key(Qt::Key_Return);
    EXPECT_TRUE(focusMarked(general->MSHFlexList));
}

TEST_F(NurseDayKeys, TheNursesActivityRequestPageShowsItsFocus)
{
    startDay();
    frmFinal* ws = openWorkspace(QStringLiteral("2026900001"));
    ASSERT_TRUE(ws);
    ASSERT_TRUE(tabOn(ws->tabSSTab1->tabBar()));
    key(Qt::Key_Right); // "Nurses Activity Request"
    ASSERT_EQ(ws->tabSSTab1->currentIndex(), 1);
    for (QAbstractItemView* list : std::initializer_list<QAbstractItemView*>{ws->MSHFlexList, ws->mshflexReports}) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_TRUE(tabOn(list));
        EXPECT_TRUE(focusMarked(list));
    }
}

// After the clearance's message the keys go to the main window again.
TEST_F(NurseDayKeys, TheClearanceForDischargeGivesTheKeysBack)
{
    mdiCathLabMenu* w = startDay();
    const QString idNum = QStringLiteral("2026000003"); // UY, LOURDES LOPEZ: a notice not yet cleared
    UiScript::queueDialog(QStringLiteral("frmDischargeNotice"), [idNum](QDialog* d) {
        auto* list = static_cast<frmDischargeNotice*>(d);
        ASSERT_EQ(focus(), list->lvwRequest);
        for (int n = 0; n < 10 && !(list->lvwRequest->currentItem() && list->lvwRequest->currentItem()->text(2) == idNum); ++n)
            key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    UiScript::queueDialog(QStringLiteral("frmClearPatient"), [](QDialog*) { key(Qt::Key_S, Qt::AltModifier); });
    key(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Patient has been cleared for discharge."));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT ClearDate FROM STATION..tbNurseDeptClearance WHERE IDNum = ?"), {idNum}).isEmpty());
    settle();
    EXPECT_EQ(QApplication::activeWindow(), w);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
}

// The menu bar holds the keys only with an item drawn chosen: after Alt alone, and after a menu
// opened by its Alt key is closed by Escape; a second Escape gives the keys back to the window.
// (Where a menu's Escape leaves the keys depends on the order the keys came up in, both to the open
// menu: the bar keeps them, or gives them back at once.)
TEST_F(NurseDayKeys, TheMenuBarHoldsTheKeysOnlyWithAnItemShownChosen)
{
    mdiCathLabMenu* w = startDay();
    auto* box = qobject_cast<QLineEdit*>(focus());
    ASSERT_TRUE(box);
    QMenuBar* bar = w->menuBar();
    const auto looks = [bar](QMenu* menu) { return bar->grab(bar->actionGeometry(menu->menuAction())).toImage(); };
    const QImage file = looks(w->mnuFile), maintenance = looks(w->mnuMaintenance);
    const auto typedReachesTheBox = [box] {
        box->clear();
        type(QStringLiteral("UY"));
        EXPECT_EQ(box->text(), QStringLiteral("UY"));
    };

    key(Qt::Key_Alt); // pressed and let go alone: the bar's first item
    ASSERT_EQ(focus(), bar);
    EXPECT_NE(looks(w->mnuFile), file) << "nothing is highlighted";
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), box);
    EXPECT_EQ(looks(w->mnuFile), file);
    typedReachesTheBox();

    for (bool altUpFirst : {false, true}) {
        SCOPED_TRACE(altUpFirst ? "Alt up, then M" : "M up, then Alt");
        QTest::keyPress(focus(), Qt::Key_M, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_EQ(menu, w->mnuMaintenance);
        if (altUpFirst) {
            QTest::sendKeyEvent(QTest::Release, menu, Qt::Key_Alt, QString(), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, menu, Qt::Key_M, QStringLiteral("m"), Qt::NoModifier);
        } else {
            QTest::keyRelease(menu, Qt::Key_M, Qt::AltModifier);
        }
        key(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (focus() == bar) {
            EXPECT_NE(looks(w->mnuMaintenance), maintenance) << "the bar holds the keys with nothing highlighted";
            key(Qt::Key_Escape);
        }
        EXPECT_EQ(focus(), box);
        EXPECT_EQ(looks(w->mnuMaintenance), maintenance);
        typedReachesTheBox();
    }
}

} // namespace
