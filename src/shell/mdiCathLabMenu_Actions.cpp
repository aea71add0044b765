// What the main window's menu items and toolbar buttons do: open a window, after a right check
// where the item is guarded, or print a station report, after the report-date prompt where the
// report covers a period.
#include "shell/mdiCathLabMenu.h"
#include "exam_requests/frmRequestReprint.h"
#include "patients/CensusChargingPrint.h"

#include "access/frmAccessCode.h"
#include "access/UserValidation.h"
#include "charging/frmCharge.h"
#include "charging/frmChargeSlipVerification.h"
#include "components/login/clsCurrentuser.h"
#include "shared/MainWindowLinks.h"
#include "patients/frmCathPatients.h"
#include "patients/frmListERAdmission.h"
#include "patients/frmSearch.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramFolder.h"
#include "procedure_report/frmCoronaryAngiographyVRNK.h"
#include "procedure_report/frmInterpretBuild.h"
#include "procedure_report/frmPatientIndex.h"
#include "receivables/frmRecievable.h"
#include "registration/frmCathlabSched.h"
#include "shared/UserRights.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/frmReport.h"
#include "shared/reports/modReports.h"
#include "shell/frmInfo.h"
#include "shell/ShellData.h"
#include "shell/settings/frmMarkupSettings.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>

namespace {
// Answers true when the caller must stop: the menu patient's ID is empty or only blanks, and the
// user has just been told so. mnuPrintRegistration_Click and mnuNHI_Click ask it before anything
// else and return at once on true, so neither goes on with an empty ID.
bool noPatientChosen()
{
    if (!MainWindowLinks::MenuPatient().SelectedIDNum.trimmed().isEmpty()) return false;
    MsgBox(QStringLiteral("Please select patient."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
    return true;
}
}

// ---- windows -----------------------------------------------------------------------------

void mdiCathLabMenu::mnuOpen_Click()
{
    // The cast is needed because the two instance() calls give different pointer types: with one
    // side made a PatientListWindow*, the other converts to it by itself.
    PatientListWindow* list = StationParameters().EnableCathLabRegistration() ? static_cast<PatientListWindow*>(frmCathPatients::instance())
                                                                              : frmSearch::instance();
    // Shown before the focus is set, so that whatever showing does to the focus, the last-name box
    // has the final say.
    MainWindowLinks::ShowChild(list);
    // A case is looked for from here: the keys in the last-name box, whatever the list last had
    // them on (its rows, after a search), its text selected so that the name typed next replaces it.
    list->txtSearch[0]->setFocus(Qt::ShortcutFocusReason);
    list->txtSearch[0]->selectAll(); // also where the box had the keys already (no focus change selects it)
}

// Opens the search list whatever EnableCathLabRegistration() says, while mnuOpen_Click picks the
// list by that setting. It also leaves the keys where the list has them.
void mdiCathLabMenu::mnuRegister_Click() { MainWindowLinks::ShowChild(frmSearch::instance()); }

// Validates a user first, then tests right 20 for that user; the verification window runs only
// when the test passes. The other guarded items (mnuRecvbles, mnuDetailed, mnuSummary) go straight
// to the test without a validation step.
void mdiCathLabMenu::mnuChargeSlip_Click()
{
    // A cancelled validation names nobody: the workstation user's right decides.
    const std::optional<ValidatedUser> validated = ValidateUser();
    if (RightHeldOrRefused(QStringLiteral("20"), QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."), QStringLiteral("Message"),
              validated ? validated->userID : QString()))
        runModal(frmChargeSlipVerification::instance());
}

void mdiCathLabMenu::mnuSched_Click()
{
    // A local object, destroyed when this function ends: runModal must not return before the
    // dialog is closed. Each opening therefore starts from a new dialog, with nothing left over
    // from the last one.
    frmCathlabSched dialog(this);
    runModal(&dialog);
}

void mdiCathLabMenu::mnuAdmission_Click() { runModal(frmListERAdmission::instance()); }

void mdiCathLabMenu::mnuReprintNHI_Click()
{
    frmRequestCensusCharging reprint(this);
    runModal(&reprint);
}

void mdiCathLabMenu::mnuRequestForm_Click()
{
    frmRequestReprint reprint(this);
    runModal(&reprint);
}

void mdiCathLabMenu::mnuResultEntry_Click()
{
    frmPatientIndex* inquiry = frmPatientIndex::instance();
    // Status and mode are set on every opening and before runModal: the window comes from
    // instance(), not from a fresh object, so it may still hold what an earlier use gave it.
    inquiry->setStatus(QStringLiteral("X"));
    inquiry->setMode(QStringLiteral("RESULT"));
    runModal(inquiry);
}

void mdiCathLabMenu::mnuMarkUp_Click()
{
    frmMarkupSettings settings(this);
    if (!settings.listRead()) return; // told: an empty list would pass for none stored
    runModal(&settings);
}

void mdiCathLabMenu::mnuUser_Click() { runModal(frmAccessCode::instance()); }

void mdiCathLabMenu::mnuCoronaryAngiographyVRNK_Click()
{
    frmCoronaryAngiographyVRNK* generator = frmCoronaryAngiographyVRNK::instance();
    // Not modal, so the window may be open already: show() then changes nothing, and raise() is
    // what brings it in front of the others.
    generator->show();
    generator->raise();
}

void mdiCathLabMenu::mnuInfo_Click()
{
    // the row of the list the station works with, even when the other one is open too
    PatientListWindow* list = StationParameters().EnableCathLabRegistration()
        ? static_cast<PatientListWindow*>(frmCathPatients::instance())
        : static_cast<PatientListWindow*>(frmSearch::instance());
    // The patient comes from the list window itself, not from MenuPatient() as in the ledger, CF4
    // and registration items.
    frmInfo info(list->RecordedPatient(), this);
    runModal(&info);
}

void mdiCathLabMenu::mnuInterpretation_Click()
{
    runModal(frmInterpretBuild::instance());
}

// Right 13 is tested before anything changes, so a refused user keeps the menu items as they were.
void mdiCathLabMenu::mnuRecvbles_Click()
{
    if (!RightHeldOrRefused(QStringLiteral("13"), QStringLiteral("Sorry, you don't have access right for Receivable Entry!"), QStringLiteral("Message")))
        return;
    // These three items are greyed before the receivables window shows. Nothing in this handler
    // enables them again, so whoever needs them later has to do it.
    mnuInfo->setEnabled(false);
    mnuLedger->setEnabled(false);
    mnuRS->setEnabled(false);
    MainWindowLinks::ShowChild(frmRecievable::instance());
}

// The charging window pops these up over itself; they call back into it and do nothing else.
void mdiCathLabMenu::mnuConsignedItems_Click()
{
    // Asked first so that the entry does nothing when no charging window is loaded; existing() is
    // reached only when there is one. mnuEquipment_Click keeps the same order.
    if (frmCharge::isLoaded()) frmCharge::existing()->LoadConsignedItems();
}

void mdiCathLabMenu::mnuEquipment_Click()
{
    if (frmCharge::isLoaded()) frmCharge::existing()->LoadEquipmentItems();
}

// Hands the chosen patient and the session's station, hospital and employee to the CF4 object,
// then opens its entry. ShowEntry() comes last because the properties must be in place by then.
// The try covers getting the object as well, so a failure there is shown in the same notice.
void mdiCathLabMenu::mnuCF4_Click()
{
    try {
        clsCF4* cf4 = Session.CurrentUser->TALVEROClasses()->clsCF4Object();
        const SelectionState& p = MainWindowLinks::MenuPatient();
        cf4->IDNum = p.SelectedIDNum;
        cf4->StationID = Session.CurrentStationID.toString();
        // For a patient named A with ID 123 this gives "PhilHealth CF4 Entries  - A ( 123 )"; the
        // two blanks before the dash come from joining "Entries " with " - ".
        cf4->Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") + p.SelectedPatientName +
                     QStringLiteral(" ( ") + p.SelectedIDNum + QStringLiteral(" )");
        cf4->HospitalName = Session.HospName;
        cf4->HospitalAddress = Session.HospAddress;
        // Built from the program's folder, so the path does not depend on the current working
        // directory.
        cf4->ReportPath = QDir(ProgramFolder::path()).filePath(QStringLiteral("Reports"));
        cf4->EmployeeCode = Session.CurrentUser->EmployeeCode();
        cf4->ShowEntry();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Both the menu item and the toolbar's "Exit" end here, so the question is asked either way. On
// Yes, close() sends the window a close event, which closeEvent handles; any other answer leaves
// the program running.
void mdiCathLabMenu::mnuExitApps_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to close Ostrivan?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirmation")) == vbYes)
        close();
}

void mdiCathLabMenu::Toolbar1_ButtonClick(const QString& key)
{
    // The keys are the ones buildToolbar stores as the actions' data. The comparison is
    // case-sensitive, and a key not named here falls through without effect.
    if (key == QLatin1String("Open")) mnuOpen_Click();
    else if (key == QLatin1String("Exit")) mnuExitApps_Click();
    // "Report" (its entries act), "Operation" and "Build" do nothing
}

void mdiCathLabMenu::Toolbar1_ButtonMenuClick(const QString& key)
{
    // Calls the handler directly, so the monthly report can be reached from the toolbar although
    // mnuMonthly itself starts hidden and disabled.
    if (key == QLatin1String("Month")) mnuMonthly_Click();
    // "Statistics" and "Stockcard" do nothing
}

// ---- reports -----------------------------------------------------------------------------

void mdiCathLabMenu::printReport(const ReportJob& job)
{
    // The handlers run from Qt signals, and Qt does not support exceptions passing through its
    // event loop, so a failed report is turned into a notice here. The report items of this class
    // can then call printReport without a try of their own.
    try {
        ShowReport(job);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Has three ends: a failed prompt shows the notice, a prompt closed without dates prints nothing,
// and a given range goes to printReport. The values callback runs only in the last case, so it can
// count on having a range.
void mdiCathLabMenu::printDatedReport(const QString& promptCaption, const QString& reportFile, const QString& viewerCaption,
                                      const std::function<QVariantList(const DateRange&)>& values)
{
    std::optional<DateRange> dates;
    try {
        dates = frmReport::Ask(promptCaption);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    if (!dates) return; // closed without dates
    printReport({.file = reportFile, .params = values(*dates), .view = ReportView::Viewer, .caption = viewerCaption});
}

void mdiCathLabMenu::mnuAudit_Click()
{
    printDatedReport(QStringLiteral("Enter Report Date for Audit Report"), QStringLiteral("Audit_report.RPT"),
                     QStringLiteral("Audit Report"), [](const DateRange& dates) {
                         // The reports take their values by position: from, to, hospital name,
                         // address, title. The session is read when the callback runs, after the
                         // dates are chosen.
                         return QVariantList{dates.fromText(), dates.toText(), Session.HospName, Session.HospAddress,
                                             QStringLiteral("CATH LABORATORY AUDIT REPORT")};
                     });
}

void mdiCathLabMenu::mnuCLCensus_Click()
{
    printDatedReport(QStringLiteral("Enter Report Date for CathLab Census Report"), QStringLiteral("CLCensus.RPT"),
                     QStringLiteral("CathLab Census Report"), [](const DateRange& dates) { return QVariantList{dates.fromText(), dates.toText()}; });
}

void mdiCathLabMenu::mnuMonthly_Click()
{
    printDatedReport(QStringLiteral("Enter Report Date for Monthly Report"), QStringLiteral("MonthlyReport.RPT"),
                     QStringLiteral("Monthly Report"), [](const DateRange& dates) { return QVariantList{dates.fromText(), dates.toText()}; });
}

namespace {
// In the order of the reports' fields, which the workspace's nurse reports fill the same way.
QVariantList incomeValues(const DateRange& dates)
{
    // Both income reports pass this function on, so a change of order or number here reaches the
    // detailed and the summary report alike.
    return {Session.HospitalInfo.IsShowAmount, dates.fromText(), dates.toText(), Session.CurrentStationID.toString()};
}
}

// The right is tested before the prompt, so a refused user is not asked for dates that would lead
// nowhere.
void mdiCathLabMenu::mnuDetailed_Click()
{
    if (!RightHeldOrRefused(QStringLiteral("18"), QStringLiteral("Sorry, you don't have access right to view Detailed Income Report!"), QStringLiteral("Message")))
        return;
    printDatedReport(QStringLiteral("Enter Report Date for Income Report"),
                     QStringLiteral("Nurse_Station_Income_Detailed.RPT"), QStringLiteral("Income Report (Detailed)"),
                     incomeValues);
}

// Guarded by right 21, apart from the detailed report's 18: a user may hold one without the other.
void mdiCathLabMenu::mnuSummary_Click()
{
    if (!RightHeldOrRefused(QStringLiteral("21"), QStringLiteral("Sorry, you don't have access right to view Summary Income Report!"),
               QStringLiteral("Notification")))
        return;
    printDatedReport(QStringLiteral("Enter Report Date for Income Report"),
                     QStringLiteral("Nurse_Station_Income_Summary.RPT"), QStringLiteral("Income Report (Summary)"),
                     incomeValues);
}

void mdiCathLabMenu::mnuDischargeNoticeStatus_Click()
{
    printReport({.file = QStringLiteral("PatientDischargeNoticeStatus.RPT"), .params = {QString()}, .view = ReportView::Viewer,
                 .caption = QStringLiteral("Patient Discharge Notice Status")});
}

void mdiCathLabMenu::mnuPriceList_Click()
{
    printReport({.file = QStringLiteral("ListProcedures.RPT"), .params = {QStringLiteral("CL")}, .view = ReportView::Viewer,
                 .caption = QStringLiteral("List of Procedures and Supplies")});
}

void mdiCathLabMenu::mnuLedger_Click()
{
    const SelectionState& p = MainWindowLinks::MenuPatient();
    // Sixteen values by position. The hospital number stands at places 10 and 14 and the ID at 9
    // and 15; dropping a repeated one would shift those behind it into the wrong fields.
    printReport({.file = QStringLiteral("Patient_Ledger.RPT"),
                 .params = {Session.HospName, Session.HospAddress, QString(), QStringLiteral("PATIENT'S CATHLAB LEDGER"), p.SelectedPatientName,
                 p.SelectedPatientAddress, p.SelectedAccountNum, p.SelectedCompany, p.SelectedIDNum.trimmed(),
                 p.SelectedHospNum.trimmed(), p.SelectedAdmissionDate, p.SelectedDischargeDate, p.SelectedRoom,
                 p.SelectedHospNum.trimmed(), p.SelectedIDNum.trimmed(), QStringLiteral("CL")},
                 .view = ReportView::Viewer, .caption = QStringLiteral("Patient Ledger")});
}

void mdiCathLabMenu::mnuPrintRegistration_Click()
{
    if (noPatientChosen()) return;
    // trimmed: the servers here compare trailing blanks
    printReport({.file = QStringLiteral("CLRegistrationForm.RPT"), .params = {MainWindowLinks::MenuPatient().SelectedIDNum.trimmed()},
                 .view = ReportView::ModalViewer, .caption = QStringLiteral("Print Registration Form")});
}

// Of the jobs built in this file, the one that asks for the group tree and the one that gives no
// caption.
void mdiCathLabMenu::mnuRS_Click()
{
    printReport({.file = QStringLiteral("List_of_RequestOrders.Rpt"), .params = {MainWindowLinks::MenuPatient().SelectedIDNum.trimmed()},
                 .view = ReportView::Viewer, .groupTree = true});
}

int mdiCathLabMenu::GetPatientLogbookPackages()
{
    try {
        // A count of 0 means none posted or a failed read; mnuNHI_Click stops in both cases, so no
        // census is printed on a count that was not read.
        return CountLogbookPackages(SharedConnection(), MainWindowLinks::MenuPatient().SelectedIDNum);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return 0;
    }
}

// The number of packages decides the way: with 0 the user is told there is no case record, with 1
// the census prints at once, and with 3, say, the patient list opens its package selection.
void mdiCathLabMenu::mnuNHI_Click()
{
    if (noPatientChosen()) return;
    const int packages = GetPatientLogbookPackages();
    if (packages == 0) {
        MsgBox(QStringLiteral("No cathlab case record for this patient."), vbOKOnly | vbInformation,
               QStringLiteral("Notification"));
        return;
    }
    if (packages >= 2) {
        // the patient list lets the user choose the package
        try {
            // The same choice of list as in mnuOpen_Click, so the selection appears in the list
            // the station works with.
            if (StationParameters().EnableCathLabRegistration()) frmCathPatients::instance()->ShowMultiPackageSelection();
            else frmSearch::instance()->ShowMultiPackageSelection();
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
        }
        // Leaves after a failure too: with several packages nothing is printed from here, as the
        // list takes over.
        return;
    }
    const SelectionState& p = MainWindowLinks::MenuPatient();
    CensusChargingPrint::Print(p.SelectedIDNum.trimmed(), p.SelectedHospNum.trimmed(), QString());
}
