// The main window's menu items and toolbar: their rights, refusals, date prompts and the reports
// they print with their values.
#include "support/ListItems.h"
#include "support/ScriptedValidation.h"
#include "support/TableOutOfReach.h"
#include "shared/KeptReads.h"
#include "shell/ShellTest.h"

#include "access/frmTransaction_UserValidation.h"
#include "charging/PackageItemPanel.h"
#include "charging/frmCharge.h"
#include "components/Component.h"
#include "components/login/clsCurrentuser.h"
#include "shared/MainWindowLinks.h"
#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "shared/clsParameters.h"
#include "procedure_report/frmCoronaryAngiographyVRNK.h"
#include "procedure_report/frmPatientIndex.h"
#include "receivables/frmRecievable.h"

#include "shared/reports/modReports.h"
#include "shell/settings/frmMarkupSettings.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QFile>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QTest>
#include <functional>
#include <QToolBar>

namespace {

// Runs the main window's menu and toolbar handlers and checks what each leads to: a message box, a
// dialog, an opened window or a printed report. Date prompts and other modal dialogs are scripted
// through UiScript before the handler runs, and ReportLog then holds the report call with its
// file, values and text. Both keep what happened until they are cleared, so tests that loop over
// several items reset them at each turn. The patient items work from the shared Selection, which a
// test fills in the way a patient list would.
class Menus : public ShellTest {};

// One row of expectations for a report that asks for a date range first. The handler is held as a
// member pointer, so one loop can run them all.
struct DatedReport {
    const char* name;
    void (mdiCathLabMenu::*action)();
    const char* prompt;
    const char* file;
    const char* caption;
    // The number of values handed to the report, which also tells where the two dates stand among
    // them.
    int values;
    const char* shows; // a text the demo data puts on the report
};

// Shared by the test of the printed values and, at the end, by the test that each prompt's caption
// fits its window.
const DatedReport kDated[] = {
    {"audit", &mdiCathLabMenu::mnuAudit_Click, "Enter Report Date for Audit Report", "Audit_report.RPT", "Audit Report", 5,
     "SUMMARY PER USER"},
    {"census", &mdiCathLabMenu::mnuCLCensus_Click, "Enter Report Date for CathLab Census Report", "CLCensus.RPT",
     "CathLab Census Report", 2, "LEFT HEART CATHETERIZATION"},
    {"monthly", &mdiCathLabMenu::mnuMonthly_Click, "Enter Report Date for Monthly Report", "MonthlyReport.RPT",
     "Monthly Report", 2, "PTCA PACKAGE (TWO STENTS)"},
    {"detailed", &mdiCathLabMenu::mnuDetailed_Click, "Enter Report Date for Income Report",
     "Nurse_Station_Income_Detailed.RPT", "Income Report (Detailed)", 4, "LEFT HEART CATHETERIZATION"},
    {"summary", &mdiCathLabMenu::mnuSummary_Click, "Enter Report Date for Income Report", "Nurse_Station_Income_Summary.RPT",
     "Income Report (Summary)", 4, "PER ITEM"},
};

TEST_F(Menus, DatedReportsAskForDatesThenPrintWithTheirValues)
{
    for (const DatedReport& r : kDated) {
        UiScript::reset();
        ReportLog::clear();
        QString prompt;
        // Queues the answer to the date prompt and has the prompt's text written into the string,
        // which therefore has to live until the handler has run.
        answerDates(&prompt, today().addDays(-30), today());
        run(r.action);
        SCOPED_TRACE(r.name);
        EXPECT_EQ(prompt, QString::fromLatin1(r.prompt));
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        // An ASSERT, because the lines below read the last report call and need one to exist.
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const ReportCall& call = LastReportCall();
        EXPECT_EQ(call.fileName(), QString::fromLatin1(r.file));
        EXPECT_FALSE(call.openedFile.isEmpty());
        EXPECT_TRUE(call.error.isEmpty()) << call.error.toStdString();
        ASSERT_EQ(call.params.size(), r.values);
        // With four values the dates are at 1 and 2, after the amount switch; with two or five
        // values they are at 0 and 1.
        const int from = call.params.size() == 4 ? 1 : 0; // the income reports take the amount switch first
        EXPECT_EQ(call.params[from].toString(), today().addDays(-30).toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(call.params[from + 1].toString(), today().toString(QStringLiteral("MM/dd/yyyy")));
        EXPECT_EQ(call.shown, ReportShown::Viewer);
        EXPECT_FALSE(call.showGroupTree);
        EXPECT_EQ(call.caption, QString::fromLatin1(r.caption));
        // A text from the demo data proves the report found records for the range, not just that
        // its file opened.
        EXPECT_TRUE(call.text.contains(QString::fromLatin1(r.shows))) << call.text.toStdString();
    }
}

TEST_F(Menus, AuditAndIncomeReportsPassTheirOwnValues)
{
    answerDates(nullptr, today().addDays(-7), today());
    // The audit item is hidden and off in this station's menu: its handler is called as is.
    EXPECT_FALSE(w->mnuAudit->isVisible());
    w->mnuAudit_Click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QVariantList audit = LastReportCall().params;
    // The two dates take places 0 and 1, so the audit's own values start at 2.
    EXPECT_EQ(audit[2].toString(), Session.HospName);
    EXPECT_EQ(audit[3].toString(), Session.HospAddress);
    EXPECT_EQ(audit[4].toString(), QStringLiteral("CATH LABORATORY AUDIT REPORT"));
    // the audit lists the reversal posted last week by the department
    EXPECT_TRUE(LastReportCall().text.contains(QStringLiteral("REVERSAL")));

    // The setting is changed in the table and loaded again before each run, and the report's first
    // value has to follow it both ways.
    for (bool show : {true, false}) {
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = ?"), {show ? 1 : 0});
        LoadHospitalInfo();
        ReportLog::clear();
        answerDates(nullptr, today().addDays(-7), today());
        w->mnuDetailed->trigger();
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const ReportCall& call = LastReportCall();
        // The income report takes four values: the amount switch, the two dates and the department
        // code.
        EXPECT_EQ(call.params[3].toString(), QStringLiteral("CL"));
        EXPECT_EQ(call.params[0], QVariant(show));
        // the demo's own procedure line of this morning: 42,000.00 only when amounts are shown
        EXPECT_EQ(call.text.contains(QStringLiteral("42,000.00")), show) << call.text.toStdString();
    }
}

// Amounts another program stored with more places than centavos: the detailed report's lines are each
// taken to the centavo once, and its total is the sum of the lines it prints, the summary's total.
// (The lines printed 700.07, 800.09 and 0.01 over a total of 1,500.16, the summary 1,500.17.)
TEST_F(Menus, TheIncomeReportsTotalIsTheSumOfItsLinesToTheCentavo)
{
    const QDate day = today().addDays(-400); // a day of no other income
    // Added as stored, the three amounts give 1,500.16. Taken to the centavo first they are
    // 700.07, 800.09 and 0.01, which add up to 1,500.17.
    const struct { const char* slip; double amount; } lines[] = {{"TX07", 700.07}, {"TX08", 800.085}, {"TX10", 0.005}};
    for (const auto& l : lines)
        conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                      "Amount, UserID, RoomID) VALUES ('2026000025', ?, 'CL', 'D', 'CL104', 1, ?, ?, 'CL002', '310')"),
                       {QDateTime(day, QTime(10, 0)), QString::fromLatin1(l.slip), l.amount});
    // Prints one report for that single day and returns its text. If none was printed it returns
    // an empty string, so the caller's checks fail without reading a call that is not there.
    const auto printed = [&](QAction* item) {
        ReportLog::clear();
        answerDates(nullptr, day, day);
        item->trigger();
        EXPECT_EQ(ReportLog::calls().size(), 1);
        return ReportLog::calls().isEmpty() ? QString() : LastReportCall().text;
    };
    const QString detailed = printed(w->mnuDetailed);
    for (const char* shown : {"700.07", "800.09", "0.01"}) EXPECT_TRUE(detailed.contains(QString::fromLatin1(shown))) << shown;
    EXPECT_TRUE(detailed.contains(QStringLiteral("1,500.17"))) << detailed.toStdString();
    // The other total is ruled out as well, so a report that printed both sums would not pass.
    EXPECT_FALSE(detailed.contains(QStringLiteral("1,500.16"))) << detailed.toStdString();
    const QString summary = printed(w->mnuSummary);
    EXPECT_TRUE(summary.contains(QStringLiteral("1,500.17"))) << summary.toStdString();
}

TEST_F(Menus, AClosedDatePromptPrintsNothing)
{
    for (auto action : {&mdiCathLabMenu::mnuAudit_Click, &mdiCathLabMenu::mnuCLCensus_Click,
                        &mdiCathLabMenu::mnuSummary_Click}) {
        // Option button 1 closes the prompt without giving dates. One script is queued for each
        // handler, since each opens its own prompt.
        UiScript::queueDialog(QStringLiteral("frmReport"), [](QDialog* d) { static_cast<frmReport*>(d)->cmdOption[1]->click(); });
        run(action);
    }
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // Three dialogs prove that each handler did ask; without this, a handler that did nothing
    // would pass too.
    EXPECT_EQ(UiScript::dialogsRun().size(), 3);
}

TEST_F(Menus, RightsAreCheckedWithTheirOwnRefusals)
{
    // The refusals differ in wording and in title, so each gate carries its own pair.
    struct Gate { void (mdiCathLabMenu::*action)(); const char* text; const char* title; };
    const Gate gates[] = {
        {&mdiCathLabMenu::mnuDetailed_Click, "Sorry, you don't have access right to view Detailed Income Report!", "Message"},
        {&mdiCathLabMenu::mnuSummary_Click, "Sorry, you don't have access right to view Summary Income Report!", "Notification"},
        {&mdiCathLabMenu::mnuRecvbles_Click, "Sorry, you don't have access right for Receivable Entry!", "Message"},
    };
    signIn(QStringLiteral("CL003")); // holds no right
    // The ledger item is off when the window loads. It is turned on here so that the check after
    // the loop can tell an untouched item from a disabled one.
    w->mnuLedger->setEnabled(true);
    for (const Gate& g : gates) {
        UiScript::reset();
        run(g.action);
        // Exactly one box: the handler stops at its refusal and adds no second notice.
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(ShownBox(0).text, QString::fromLatin1(g.text));
        EXPECT_EQ(ShownBox(0).title, QString::fromLatin1(g.title));
        EXPECT_EQ(ShownBox(0).style & 0x70, int(vbInformation));
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty()); // no date prompt after a refusal
    }
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_TRUE(w->mnuLedger->isEnabled()); // a refused receivable update changes no menu
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs")), 0); // refusals are not logged

    // CL004 holds rights 1, 3 and 10 only; the right is read at the moment of use
    signIn(QStringLiteral("CL004"));
    // The rights are changed after CL004 signed in. The detailed report opens only if the handler
    // reads them again, because the list it signed in with would refuse it.
    conn().execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|3|10|18' WHERE EmployeeID = 'CL004'"));
    UiScript::reset();
    answerDates(nullptr, today(), today());
    w->mnuDetailed->trigger();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_EQ(ReportLog::calls().size(), 1);
}

// The rights cannot be read (the server gone, the table held or missing): each gate tells that
// failure, and never tells the user they lack a right they may hold.
TEST_F(Menus, ARightThatCannotBeReadIsToldAsSuchNotAsARightLacked)
{
    w->mnuLedger->setEnabled(true);
    // The table stays out of reach until this object goes at the end of the test, so the checks
    // after the loop run under the same condition.
    TableOutOfReach rights(conn(), QStringLiteral("STATION..tbNurseUserRights"));
    for (auto action : {&mdiCathLabMenu::mnuDetailed_Click, &mdiCathLabMenu::mnuSummary_Click, &mdiCathLabMenu::mnuRecvbles_Click}) {
        KeptReads::forget(); // as after any message: the rights are read at their next use
        UiScript::reset();
        run(action);
        // One message for each handler. The next check looks for the words shared by the refusals
        // of the previous test, which would be wrong when the rights are unknown.
        ASSERT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
        EXPECT_FALSE(UiScript::lastText().contains(QStringLiteral("access right"))) << UiScript::lastText().toStdString();
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    }
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    // An unread right opens nothing: no date prompt, no report and no receivable window.
    EXPECT_FALSE(frmRecievable::isLoaded());
    EXPECT_TRUE(w->mnuLedger->isEnabled());
}

TEST_F(Menus, ReceivableUpdateDisablesThePatientItemsFirst)
{
    // Both items are off at load, so they have to be turned on before the handler can be seen to
    // turn them off.
    w->mnuLedger->setEnabled(true);
    w->mnuRS->setEnabled(true);
    w->mnuRecvbles->trigger();
    EXPECT_FALSE(w->mnuLedger->isEnabled());
    EXPECT_FALSE(w->mnuRS->isEnabled());
    EXPECT_TRUE(UiScript::shown().isEmpty());
    ASSERT_TRUE(frmRecievable::isLoaded());
    EXPECT_EQ(frmRecievable::existing()->windowTitle(), QStringLiteral("Receivable Update"));
    // The window is modeless and outlives the trigger, so the test closes it itself.
    frmRecievable::existing()->close();
}

TEST_F(Menus, ChargeSlipSettingChecksTheValidatedUser)
{
    const auto validateAs = &queueValidationAs;
    // the validated user lacks right 20 although the workstation user holds it
    validateAs(QStringLiteral("CL003"), QStringLiteral("CATH3"));
    w->mnuChargeSlip->trigger();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."));
    EXPECT_EQ(LastShown().title, QStringLiteral("Message"));

    UiScript::reset();
    validateAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->mnuChargeSlip->trigger();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // Index -1 takes the last dialog run; the validation dialog comes before it in the list.
    EXPECT_EQ(ItemAt(UiScript::dialogsRun(), -1), QStringLiteral("frmChargeSlipVerification"));

    // a cancelled validation answers no user: the workstation user's right decides
    UiScript::reset();
    signIn(QStringLiteral("CL003"));
    w->mnuChargeSlip->trigger(); // the dialog is left open: closed by its frame
    // An empty answer confirms that the refusal below comes from the right of the signed-in user,
    // CL003, and not from a validated one.
    EXPECT_FALSE(frmTransaction_UserValidation::instance()->answer());
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."));
}

TEST_F(Menus, ReportsWithoutDatesPassTheirValues)
{
    // The spaces around the two numbers are deliberate: the expected values below have none, so
    // the handlers have to trim them before handing them to a report.
    Selection.SelectedIDNum = QStringLiteral("2026000006 ");
    Selection.SelectedHospNum = QStringLiteral(" 100009");
    Selection.SelectedPatientName = QStringLiteral("SANTOS, JUAN");
    Selection.SelectedPatientAddress = QStringLiteral("12 MABINI ST.");
    Selection.SelectedAccountNum = QStringLiteral("C0001");
    Selection.SelectedCompany = QStringLiteral("PACIFIC HEALTH CARE INC.");
    Selection.SelectedAdmissionDate = QStringLiteral("11/20/2026");
    // A patient still admitted has no discharge date, and the ledger receives it as an empty
    // string in its place rather than leaving the value out.
    Selection.SelectedDischargeDate = QString();
    Selection.SelectedRoom = QStringLiteral("207");

    // The whole list of values is compared, so a value missing, added or out of order fails the
    // case. For the ledger that means sixteen values, with the hospital and admission numbers
    // given a second time near the end.
    struct Plain { void (mdiCathLabMenu::*action)(); const char* file; QVariantList values; const char* caption;
                   ReportShown shown; bool tree; const char* shows; };
    const Plain plain[] = {
        {&mdiCathLabMenu::mnuDischargeNoticeStatus_Click, "PatientDischargeNoticeStatus.RPT", {QString()},
         "Patient Discharge Notice Status", ReportShown::Viewer, false, "FINAL - SENT TO BILLING"},
        {&mdiCathLabMenu::mnuPriceList_Click, "ListProcedures.RPT", {QStringLiteral("CL")}, "List of Procedures and Supplies",
         ReportShown::Viewer, false, "PTCA - MULTIVESSEL"},
        {&mdiCathLabMenu::mnuRS_Click, "List_of_RequestOrders.Rpt", {QStringLiteral("2026000006")}, "", ReportShown::Viewer,
         true, "No request was made for admission 2026000006."},
        {&mdiCathLabMenu::mnuPrintRegistration_Click, "CLRegistrationForm.RPT", {QStringLiteral("2026000006")},
         "Print Registration Form", ReportShown::MedicationSheet, false, "Hospital No."},
        {&mdiCathLabMenu::mnuLedger_Click, "Patient_Ledger.RPT",
         {Session.HospName, Session.HospAddress, QString(), QStringLiteral("PATIENT'S CATHLAB LEDGER"), QStringLiteral("SANTOS, JUAN"),
          QStringLiteral("12 MABINI ST."), QStringLiteral("C0001"), QStringLiteral("PACIFIC HEALTH CARE INC."),
          QStringLiteral("2026000006"), QStringLiteral("100009"), QStringLiteral("11/20/2026"), QString(), QStringLiteral("207"),
          QStringLiteral("100009"), QStringLiteral("2026000006"), QStringLiteral("CL")},
         "Patient Ledger", ReportShown::Viewer, false, "LEFT HEART CATHETERIZATION"},
    };
    for (const Plain& p : plain) {
        ReportLog::clear();
        // The handlers are run directly, so the menu items' own states, such as the ledger being
        // off until a patient is chosen, play no part here.
        run(p.action);
        SCOPED_TRACE(p.file);
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const ReportCall& call = LastReportCall();
        EXPECT_EQ(call.fileName(), QString::fromLatin1(p.file));
        EXPECT_TRUE(call.error.isEmpty()) << call.error.toStdString();
        EXPECT_EQ(call.params, p.values);
        EXPECT_EQ(call.caption, QString::fromLatin1(p.caption));
        EXPECT_EQ(call.shown, p.shown);
        // Only the list of request orders is expected with its group tree.
        EXPECT_EQ(call.showGroupTree, p.tree);
        EXPECT_TRUE(call.text.contains(QString::fromLatin1(p.shows))) << call.text.toStdString();
    }
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
}

TEST_F(Menus, TheLedgerShowsTheRunningBalanceOfTheDepartmentsLines)
{
    Selection.SelectedIDNum = QStringLiteral("2026000006");
    // off until a list chooses a patient
    w->mnuLedger->trigger();
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    MainWindowLinks::EnablePatientMenus(true); // what a list's choice does
    w->mnuLedger->trigger();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QString text = LastReportCall().text;
    // the angiography of the first day, then this morning's catheterization: 45,000 + 42,000
    EXPECT_TRUE(text.contains(QStringLiteral("42,000.00"))) << text.toStdString();
    // The running balance after both lines, so it also proves their amounts were added up and not
    // merely listed.
    EXPECT_TRUE(text.contains(QStringLiteral("87,000.00")));
    // the pharmacy line on the same slip is not the department's
    EXPECT_FALSE(text.contains(QStringLiteral("MED0201")));
}

// A consigned package charged to the department is named on the ledger and the income reports as the
// list of charges and the slip name it, by its package link. (They printed its code twice, "CP101 CP101".)
TEST_F(Menus, TheLedgerAndTheIncomeReportsNameAConsignedPackage)
{
    // With no other income on that day, the package name can only come from the line inserted
    // below.
    const QDate day = today().addDays(-401); // a day of no other income
    conn().execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, Refnum, "
                                  "Amount, UserID, RoomID) VALUES ('2026000006', ?, 'CL', 'D', 'CP101', 1, 'CP9001', 78000, 'CL002', '310')"),
                   {QDateTime(day, QTime(10, 0))});
    const QString name = QStringLiteral("CONSIGNED DRUG-ELUTING STENT PACKAGE");
    Selection.SelectedIDNum = QStringLiteral("2026000006");
    MainWindowLinks::EnablePatientMenus(true); // what a list's choice does
    // The same line is looked for in three reports, which have to agree on its name.
    for (QAction* item : {w->mnuLedger, w->mnuDetailed, w->mnuSummary}) {
        SCOPED_TRACE(item->text().toStdString());
        ReportLog::clear();
        // The ledger goes by the chosen patient and asks for no dates. A prompt answer queued for
        // it would be left over for the next report.
        if (item != w->mnuLedger) answerDates(nullptr, day, day);
        item->trigger();
        ASSERT_EQ(ReportLog::calls().size(), 1);
        EXPECT_TRUE(LastReportCall().text.contains(name)) << LastReportCall().text.toStdString();
    }
}

TEST_F(Menus, PatientItemsWantAChosenPatient)
{
    for (auto action : {&mdiCathLabMenu::mnuPrintRegistration_Click, &mdiCathLabMenu::mnuNHI_Click}) {
        UiScript::reset();
        // A number of blanks only counts as no patient, just as an empty one would.
        Selection.SelectedIDNum = QStringLiteral("   ");
        run(action);
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please select patient."));
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    }
    EXPECT_TRUE(ReportLog::calls().isEmpty());
}

TEST_F(Menus, AMissingReportFileIsTheCommonNotice)
{
    // The file is put back right after the trigger and before any check: a failed ASSERT leaves
    // the test at once and would leave the report missing for later tests.
    QFile::rename(ReportFilePath(QStringLiteral("ListProcedures.RPT")), ReportFilePath(QStringLiteral("ListProcedures.bak")));
    w->mnuPriceList->trigger();
    QFile::rename(ReportFilePath(QStringLiteral("ListProcedures.bak")), ReportFilePath(QStringLiteral("ListProcedures.RPT")));
    ASSERT_EQ(UiScript::shown().size(), 1);
    // Only the closing words are compared, since the start of the notice may vary with the
    // failure.
    EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral("Please notify your IT department."))) << UiScript::lastText().toStdString();
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
}

TEST_F(Menus, TheReprintMenusOpenTheirWindows)
{
    UiScript::reset();
    w->mnuReprintNHI->trigger();
    w->mnuRequestForm->trigger();
    // The list is compared in order, so each item has opened its own window and nothing else.
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({QStringLiteral("frmRequestCensusCharging"), QStringLiteral("frmRequestReprint")}));
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(Menus, TheProcedureReportWindowsOpenFromTheMenus)
{
    UiScript::reset();
    int found = 0;
    // The script writes into a local variable by reference. That holds because the dialog runs
    // inside the trigger below, while the variable still exists.
    UiScript::queueDialog(QStringLiteral("frmPatientIndex"), [&found](QDialog* d) {
        auto* index = static_cast<frmPatientIndex*>(d);
        index->cmdSearch_Click(); // finds only in the result mode, every request of the department
        // One row less for the heading, which leaves the number of requests found.
        found = index->MSHFlexList->Rows() - 1;
    });
    w->mnuResultEntry->trigger();
    // More than one request shows that the search was not narrowed to a single patient.
    EXPECT_GT(found, 1);
    w->mnuInterpretation->trigger();
    EXPECT_EQ(UiScript::dialogsRun(), (QStringList{QStringLiteral("frmPatientIndex"), QStringLiteral("frmInterpretBuild")}));
    w->mnuCoronaryAngiographyVRNK->trigger();   // modeless
    // The window stays open after the trigger returns, so it is found by its own existing() and
    // not among the dialogs run.
    ASSERT_TRUE(frmCoronaryAngiographyVRNK::isLoaded());
    EXPECT_TRUE(frmCoronaryAngiographyVRNK::existing()->isVisible());
    EXPECT_FALSE(frmCoronaryAngiographyVRNK::existing()->isModal());
    // Deleted by hand, as no dialog run ends its life and a later test would find it still loaded.
    delete frmCoronaryAngiographyVRNK::existing();
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(Menus, TheScheduleEntryOpensFromTheMenu)
{
    UiScript::reset();
    w->mnuSched->trigger();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmCathlabSched")});
}

TEST_F(Menus, PatientListsOpenFromTheMenus)
{
    UiScript::reset();
    w->mnuAdmission->trigger();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmListERAdmission")});
    w->mnuOpen->trigger(); // the demo station registers its own cases
    // The two lists are modeless. Each is deleted after its check so that it does not stay loaded
    // for the next one.
    EXPECT_TRUE(frmCathPatients::isLoaded());
    delete frmCathPatients::existing();
    w->mnuRegister->trigger();
    EXPECT_TRUE(frmSearch::isLoaded());
    delete frmSearch::existing();
}

TEST_F(Menus, ExitAsksItsQuestionAndTheFrameDoesNot)
{
    // The window has to be shown first, or the visibility checks after "No" and "Yes" would tell
    // nothing.
    w->show();
    // The toolbar button is answered "No" and the menu item "Yes", so both ways out are shown to
    // ask the question.
    UiScript::queueAnswer(vbNo);
    w->toolbarButton(QStringLiteral("Exit"))->trigger();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("Are you sure you want to close Ostrivan?"));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Confirmation"));
    EXPECT_EQ(ShownBox(0).style, int(vbYesNo | vbQuestion));
    EXPECT_TRUE(w->isVisible());

    UiScript::queueAnswer(vbYes);
    w->mnuExitApps->trigger();
    EXPECT_FALSE(w->isVisible());
    // Session is shared by the whole program, so the pointer has to be cleared when the components
    // go, or later code would follow it to a deleted object.
    EXPECT_EQ(Session.CurrentUser, nullptr); // the unload released the components

    UiScript::reset();
    // Qt holds a deferred delete until its event is delivered. No event loop runs here, so the
    // event is sent by hand before the window can count as unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mdiCathLabMenu::isLoaded());
    // With the first window gone, instance() makes a new one, and closing that by its frame must
    // ask nothing.
    mdiCathLabMenu* again = mdiCathLabMenu::instance();
    again->show();
    again->close(); // by the frame
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(Menus, ToolbarDispatchesOnKeys)
{
    QStringList captions, tips;
    for (QAction* a : w->Toolbar1->actions()) {
        captions << a->text();
        tips << a->toolTip();
    }
    // The captions are compared with their spaces: the exit button carries trailing ones that its
    // tooltip does not have.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Patient List"), QStringLiteral("View Reports"),
                                     QStringLiteral("Exit Application    "), QStringLiteral("Clinical Operation"),
                                     QStringLiteral("Build OR Packages")}));
    EXPECT_EQ(tips[2], QStringLiteral("Exit Application"));
    EXPECT_FALSE(w->toolbarButton(QStringLiteral("Operation"))->isEnabled());

    // buttons and entries without an action
    for (const char* key : {"Report", "Operation", "Build"}) w->Toolbar1_ButtonClick(QString::fromLatin1(key));
    for (const char* key : {"Statistics", "Stockcard"}) w->toolbarMenuEntry(QString::fromLatin1(key))->trigger();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());

    // "Monthly Report" of the drop-down
    QString prompt;
    answerDates(&prompt, today().addDays(-30), today());
    // The drop-down entry has to reach the same handler as the menu's monthly report, shown by the
    // same prompt and the same file.
    w->toolbarMenuEntry(QStringLiteral("Month"))->trigger();
    EXPECT_EQ(prompt, QStringLiteral("Enter Report Date for Monthly Report"));
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(LastReportCall().fileName(), QStringLiteral("MonthlyReport.RPT"));
}

TEST_F(Menus, ClaimFormEntryIsHandedItsValues)
{
    Selection.SelectedIDNum = QStringLiteral("2026000004");
    Selection.SelectedPatientName = QStringLiteral("REYES, MARIA");
    // Cleared so that the ShowEntry call looked for below can only come from this trigger.
    ComponentTrace::clear();
    w->mnuCF4->trigger();
    // The same object is reached through the current user's components after the entry was shown,
    // so its fields still hold what the handler gave it.
    clsCF4* cf4 = Session.CurrentUser->TALVEROClasses()->clsCF4Object();
    EXPECT_EQ(cf4->IDNum, QStringLiteral("2026000004"));
    EXPECT_EQ(cf4->StationID, QStringLiteral("CL"));
    // The title is built from the patient's name and admission number, spaces included.
    EXPECT_EQ(cf4->Title, QStringLiteral("PhilHealth CF4 Entries  - REYES, MARIA ( 2026000004 )"));
    EXPECT_EQ(cf4->HospitalName, Session.HospName);
    EXPECT_EQ(cf4->HospitalAddress, Session.HospAddress);
    EXPECT_TRUE(cf4->ReportPath.endsWith(QStringLiteral("Reports")));
    EXPECT_EQ(cf4->EmployeeCode, QStringLiteral("CL001"));
    EXPECT_TRUE(ComponentTrace::calls().contains(QStringLiteral("clsCF4.ShowEntry")));
}

TEST_F(Menus, MenuStatesAtLoad)
{
    // A pointer to a data member lets the table name the items before a window exists; each is
    // joined to the window as w->*s.item. The enabled column is the item's own setting, not what
    // isEnabled() reports.
    struct State { QAction* mdiCathLabMenu::*item; bool visible; bool enabled; };
    const State states[] = {
        {&mdiCathLabMenu::mnuOpen, false, true},        {&mdiCathLabMenu::mnuChargeSlip, false, true},
        {&mdiCathLabMenu::mnuRegister, true, true},     {&mdiCathLabMenu::mnuAudit, false, false},
        {&mdiCathLabMenu::mnuMonthly, false, false},    {&mdiCathLabMenu::mnuPriceList, false, true},
        {&mdiCathLabMenu::mnuPhilhealth, false, false}, {&mdiCathLabMenu::mnuStat, false, false},
        {&mdiCathLabMenu::mnuLedger, true, false},      {&mdiCathLabMenu::mnuAssessment, false, false},
        {&mdiCathLabMenu::mnuInfo, false, false},       {&mdiCathLabMenu::mnuRS, true, false},
        {&mdiCathLabMenu::mnuDischargeNoticeStatus, false, true}, {&mdiCathLabMenu::mnuschedule, false, false},
        {&mdiCathLabMenu::mnuRecvbles, true, true},     {&mdiCathLabMenu::mnuListDischargeNotice, true, true},
    };
    for (const State& s : states) {
        SCOPED_TRACE((w->*s.item)->objectName().toStdString());
        EXPECT_EQ((w->*s.item)->isVisible(), s.visible);
        // a hidden item cannot be chosen, whatever its own enabled state
        EXPECT_EQ((w->*s.item)->isEnabled(), s.visible && s.enabled);
    }
    EXPECT_EQ(w->mnuAdmission->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    // The inquiry menu may exist as an object, but it must not be both visible and on the menu
    // bar.
    EXPECT_FALSE(w->mnuInquiry->menuAction()->isVisible() && w->menuBar()->actions().contains(w->mnuInquiry->menuAction()));
    EXPECT_EQ(w->mnuConsignedItems->text(), w->mnuEquipment->text());
    // Looked up by object name, so the name set on the menu has to match its member.
    EXPECT_EQ(w->findChild<QMenu*>(QStringLiteral("mnuInquiry")), w->mnuInquiry);
}

} // namespace

namespace {
TEST_F(Menus, TheDatePromptIsWideEnoughForItsCaption)
{
    for (const DatedReport& r : kDated) {
        SCOPED_TRACE(r.name);
        int width = 0;
        // The script notes the width while the prompt is open and then closes it by its second
        // button, so no report is printed.
        UiScript::queueDialog(QStringLiteral("frmReport"), [&width](QDialog* d) {
            width = d->width();
            static_cast<frmReport*>(d)->cmdOption[1]->click();
        });
        run(r.action);
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        // The caption is measured in the title bar's own font. Three title heights are added as
        // room beside the text, so the margin grows with the font.
        EXPECT_GT(width, title.horizontalAdvance(QString::fromLatin1(r.prompt)) + 3 * title.height());
    }
}
} // namespace

namespace {
// A right click on the charging grid pops up "Minor Packages" with the item of the current row's
// package; each item opens its panel on the charging window, titled after that row.
TEST_F(Menus, MinorPackagesOffersThePanelOfTheCurrentRowsPackage)
{
    // The station's parameters are loaded before the charging window is made.
    StationParameters().LoadParameters();
    frmCharge* charge = frmCharge::instance();
    EntryGrid& g = *charge->mshflexEntry;
    // The first three texts go into columns 1 to 3 of the entry row. menu tells whether the
    // package menu is expected, and consigned which of its two items.
    struct Case { const char *dept, *item, *description; bool menu, consigned; };
    const Case cases[] = {
        {"CP", "CP103", "CONSIGNED BALLOON CATHETER PACKAGE", true, true},
        {"CP", "CP103", "", false, false},   // a consigned row without its description: no menu
        {"EQ", "", "", true, false},         // equipment: the department alone
        {"HS", "HS001", "ECG 12 LEADS", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dept) + " " + k.description);
        // Hidden before each case, so a menu found visible was opened by this case and not left
        // from the last.
        w->mnuMinorPackage->hide();
        g.setTextMatrix(1, 1, QString::fromLatin1(k.dept));
        g.setTextMatrix(1, 2, QString::fromLatin1(k.item));
        g.setTextMatrix(1, 3, QString::fromLatin1(k.description));
        // The menu follows the current row, so the row is filled in first and then made current.
        g.setCurrentCell(1, 1);
        // by keys in the entry box over the row: Shift+F10, and the menu key (the event the platform
        // sends the box for it); the menu opens on its first item, the box's own menu elsewhere
        for (const bool shiftF10 : {true, false}) {
            SCOPED_TRACE(shiftF10 ? "Shift+F10" : "the menu key");
            if (shiftF10) {
                QTest::keyClick(charge->txtEntry, Qt::Key_F10, Qt::ShiftModifier);
            } else {
                QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(2, 2), charge->txtEntry->mapToGlobal(QPoint(2, 2)));
                QCoreApplication::sendEvent(charge->txtEntry, &key);
            }
            EXPECT_EQ(w->mnuMinorPackage->isVisible(), k.menu);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A popup is expected in each case: where the package menu does not apply, the entry
            // box shows its own menu instead.
            ASSERT_NE(menu, nullptr);
            // The keyboard user has to land on the item that applies to this row, so that Enter
            // alone can choose it.
            if (k.menu) EXPECT_EQ(menu->activeAction(), k.consigned ? w->mnuConsignedItems : w->mnuEquipment) << "not on its item";
            // An open popup would take the next key and still be the active popup for the next
            // check.
            menu->close();
        }
        w->mnuMinorPackage->hide();
        // The mouse path is called with a fixed point, after hiding the menu that the keys may
        // have left visible.
        charge->mshflexEntry_MouseDown(QPoint(100, 100));
        EXPECT_EQ(w->mnuMinorPackage->isVisible(), k.menu);
        if (!k.menu) continue;
        // Of the two items only the one for this kind of package is shown: the consigned items for
        // CP, the equipment for EQ.
        EXPECT_EQ(w->mnuConsignedItems->isVisible(), k.consigned);
        EXPECT_EQ(w->mnuEquipment->isVisible(), !k.consigned);
        w->mnuMinorPackage->hide();
        // and Enter on the item the keys opened the menu on opens its panel
        QTest::keyClick(charge->txtEntry, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::activePopupWidget(), w->mnuMinorPackage);
        QTest::keyClick(w->mnuMinorPackage, Qt::Key_Return);
        // The cast gives both sides of the choice a common type, so the checks below can treat
        // either panel as a plain widget.
        QWidget* panel = k.consigned ? static_cast<QWidget*>(charge->pctConsigned) : charge->pctEquipment;
        EXPECT_FALSE(panel->isHidden());
        const QString title = panel->findChild<QLabel*>(k.consigned ? "lblConsignedPackage" : "lblEquipment")->text();
        // The title starts with the description as it stands: the first case gives "CONSIGNED
        // BALLOON CATHETER PACKAGE - CONSIGNED ITEMS", and the equipment row, which has none,
        // gives just " - INCLUDED ITEMS".
        EXPECT_EQ(title, QString::fromLatin1(k.description) + (k.consigned ? " - CONSIGNED ITEMS" : " - INCLUDED ITEMS"));
    }
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // The charging window was made by instance() and would otherwise still be there for the next
    // test.
    delete charge;
}
// Mark Up Settings whose list cannot be read is not opened with an empty list, as if no mark-up
// were stored: the notice tells why (in a read's words while another session holds the list), and
// the next try opens it with the mark-ups stored.
TEST_F(Menus, MarkUpSettingsWhoseListCannotBeReadDoesNotOpenEmpty)
{
    {
        // The block gives the table back at its end, so the later openings are judged without this
        // failure.
        TableOutOfReach away(conn(), QStringLiteral("STATION..tbCLMarkUp"));
        UiScript::reset();
        w->mnuMarkUp->trigger();
        // The dialog must not have run at all: one notice, and no window with an empty list behind
        // it.
        EXPECT_EQ(UiScript::dialogsRun(), QStringList());
        EXPECT_EQ(UiScript::shown().size(), 1);
    }
    if (TestDatabase::usingPostgres()) {
        // The lock has to be held by a second session, since a session is not kept waiting by its
        // own lock.
        auto holder = TestDatabase::openAnother();
        holder->beginTrans();
        // In PostgreSQL this lock mode blocks even plain reads, so the window's query has to wait
        // for the holder.
        holder->execute("LOCK TABLE STATION..tbCLMarkUp IN ACCESS EXCLUSIVE MODE");
        // A short wait makes the read give up quickly. It is set back right after the trigger,
        // before the checks, so the longer wait applies again whatever they find.
        conn().setLockWait(300);
        UiScript::reset();
        w->mnuMarkUp->trigger();
        conn().setLockWait(10000);
        // The rollback releases the lock; without it the opening below would wait as well.
        holder->rollbackTrans();
        EXPECT_EQ(UiScript::dialogsRun(), QStringList());
        EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("The reading waited for the records it needs"))) << UiScript::lastText().toStdString();
    }
    int rows = 0;
    UiScript::reset();
    // The rows are counted while the dialog is open, because the grid belongs to it and may be
    // gone once the trigger returns.
    UiScript::queueDialog(QStringLiteral("frmMarkupSettings"), [&rows](QDialog* d) { rows = static_cast<frmMarkupSettings*>(d)->grdListing->Rows(); });
    w->mnuMarkUp->trigger();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmMarkupSettings")});
    // One heading row and one row for each stored mark-up, counted from the table so that the test
    // does not depend on how many there are.
    EXPECT_EQ(rows, 1 + count("SELECT COUNT(*) FROM STATION..tbCLMarkUp"));
}

} // namespace
