#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "assessment/frmAssessmentClinical.h"
#include "WorkspaceFixture.h"
#include "assessment/frmCashAssessment.h"
#include "charging/frmCharge.h"
#include "medication_requests/RequestEntryWindow.h"
#include "receivables/frmRecievable.h"
#include "shared/PatientHeader.h"

#include <QTimer>
#include "platform/report/ReportLog.h"
#include "platform/ui/ListGrid.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {
const QString kCashCL = "The patient's account has been placed under cash basis for ( Cathlab Charges ) by the Billing Officer. "
                        "Please advice the patient/watcher to see the Billing staff immediately for further instructions.";
const QString kNotCash = "The patient's account has not been placed under cash basis \r\n for (Cathlab Charges ). Please use "
                         "the Charging Entry to enter charges.";
const QString kOpdCash = "The patient's OPD registration is tag as OPD Cash. Please use the Cash Assessment Entry Option to "
                         "enter charges.";
const QString kOpdCharge = "The patient's OPD registration is tag as OPD Charge. \r\n Please use the Chargig Entry to enter charges.";
const QString kOpensCharge; // the charging window opens without a message
const QString kOpensCash;   // the cash assessment opens without a message
}

class WorkspaceGates : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        setRights("|1|3|9|19|10|11");
    }
    // An in-patient of the demo without a clearance and with an open account (with the stay's one
    // account record where asked); empty when none.
    QString openUnclearedInPatient(bool withAccountRecord = false)
    {
        for (int n = 0; n < 12; ++n) {
            const QString id = admission(n);
            if (count("SELECT COUNT(*) FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {id}) == 0 &&
                count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND BillingDate IS NULL", {id}) == 1 &&
                (!withAccountRecord || count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id}) == 1))
                return id;
        }
        return QString();
    }
    QString press(frmFinal* w, int element)
    {
        UiScript::reset();
        w->cmdNextPatient_Click(element);
        return UiScript::lastText();
    }
};

TEST_F(WorkspaceGates, WhichWindowTakesTheCathlabCharges)
{
    // In-patients without clearance and with an open account; visits without a tbPatient2 row.
    const QString inpatient = openUnclearedInPatient();
    ASSERT_FALSE(inpatient.isEmpty());
    const QString opdCash = visit(0), opdCharge = visit(1); // OPD classes A (rate A) and B
    conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum IN (?, ?)", {opdCash, opdCharge});
    struct Case { QString id; QVariant okeyCL; QString charging, cash; };
    const Case cases[] = {{inpatient, 0, kCashCL, kOpensCash},
                          {inpatient, 1, kOpensCharge, kNotCash},
                          {opdCash, QVariant(), kOpdCash, kOpensCash},
                          {opdCharge, QVariant(), kOpensCharge, kOpdCharge}};
    for (const Case& c : cases) {
        if (c.okeyCL.isValid()) conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = ? WHERE IDNum = ?", {c.okeyCL, c.id});
        frmFinal* w = open(c.id);
        EXPECT_EQ(press(w, 5), c.charging) << c.id.toStdString();
        // the window takes the workspace's header: its own copy of the account
        EXPECT_EQ(frmCharge::isLoaded() ? frmCharge::existing()->txtID->text() : QString(),
                  c.charging == kOpensCharge ? w->txtID->text() : QString());
        delete frmCharge::existing();
        EXPECT_EQ(press(w, 7), c.cash) << c.id.toStdString();
        EXPECT_EQ(frmCashAssessment::isLoaded() ? frmCashAssessment::existing()->txtID->text() : QString(),
                  c.cash == kOpensCash ? w->txtID->text() : QString());
        if (frmCashAssessment::isLoaded()) {
            EXPECT_EQ(frmCashAssessment::existing()->windowTitle(), "Cash Assessment Entry");
            EXPECT_GT(frmCashAssessment::existing()->lvwDepartments->topLevelItemCount(), 0);
        }
        delete frmCashAssessment::existing();
        delete frmFinal::existing();
    }
    setParameter("CLByPassPersonalPostCharge", "1");
    frmFinal* w = open(opdCash);
    EXPECT_EQ(press(w, 5), kOpensCharge);
    ASSERT_TRUE(frmCharge::isLoaded());
    EXPECT_EQ(frmCharge::existing()->windowTitle(), "CHARGING ENTRY");
    EXPECT_GT(frmCharge::existing()->lvwDepartments->topLevelItemCount(), 0);
    delete frmCharge::existing();
}

// Charging Entry opened again while it is open, the Receivable Update open beside it, lists each
// department code once.
TEST_F(WorkspaceGates, ChargingEntryOpenedAgainListsEachDepartmentOnce)
{
    const QString a = admission(0);
    conn().execute("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {a});
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = ?", {a});
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1 WHERE IDNum = ?", {a});
    frmRecievable::instance()->show();
    frmFinal* w = open(a);
    const int codes = count("SELECT COUNT(*) FROM STATION..tbCLChargingCodes WHERE COALESCE(Status, 'A') = 'A'");
    ASSERT_GT(codes, 0);
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_EQ(press(w, 5), kOpensCharge);
        QTreeWidget* list = frmCharge::existing()->lvwDepartments;
        QStringList listed;
        for (int i = 0; i < list->topLevelItemCount(); ++i) listed << list->topLevelItem(i)->text(0);
        EXPECT_EQ(listed.size(), codes);
        EXPECT_EQ(listed.removeDuplicates(), 0);
    }
    delete frmCharge::existing();
    delete frmRecievable::existing();
}

// A department code another program stored a second time ('cl ' beside CL, the rule of one row per
// code lost): the charging entry lists both rows, each marked as one of two.
TEST_F(WorkspaceGates, ADepartmentCodeTwoRowsHoldIsListedMarked)
{
    const QString a = admission(0);
    conn().execute("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {a});
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = ?", {a});
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1 WHERE IDNum = ?", {a});
    LoseOneRowRule(conn(), "station", "ux_tbCLChargingCodes_OneRow");
    conn().execute("INSERT INTO STATION..tbCLChargingCodes (RevenueID, Description, Status) VALUES ('cl ', 'CATH LAB (OTHER PROGRAM)', 'A')");
    frmFinal* w = open(a);
    ASSERT_EQ(press(w, 5), kOpensCharge);
    QTreeWidget* list = frmCharge::existing()->lvwDepartments;
    QStringList marked, others;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        (SameKey(list->topLevelItem(i)->text(0), "CL") ? marked : others) << list->topLevelItem(i)->text(1);
    EXPECT_EQ(marked.size(), 2);
    for (const QString& name : marked) EXPECT_TRUE(name.endsWith(" (2 rows)")) << name.toStdString();
    EXPECT_FALSE(others.isEmpty());
    for (const QString& name : others) EXPECT_FALSE(name.contains(" rows)")) << name.toStdString();
    delete frmCharge::existing();
}

TEST_F(WorkspaceGates, AChargingWindowLeftOpenPrintsItsOwnPatientsSlip)
{
    // A: a PHIC member admitted as "ADM" whom the Cathlab may charge; B: a stay without membership.
    const QString a = admission(0), b = admission(1);
    conn().execute("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {a});
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = ?", {a});
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1 WHERE IDNum = ?", {a});
    frmFinal* w = open(a);
    ASSERT_EQ(press(w, 5), kOpensCharge);
    ASSERT_TRUE(frmCharge::isLoaded());
    frmCharge* charge = frmCharge::existing();

    w->setPatient(patientOf(b)); // the workspace goes on to B; the charging window stays open on A
    ASSERT_EQ(w->txtID->text(), b);
    ASSERT_TRUE(w->Patient.Membership.isEmpty());

    setHospitalFlag(QStringLiteral("IsPrintChargeSlip"), 1);
    ListGrid* list = charge->MSHFlexList;
    list->setRows(2);
    list->setCols(8);
    list->setTextMatrix(1, 6, QStringLiteral("CL9001"));
    list->setTextMatrix(1, 7, QStringLiteral("2026-12-01 14:05:09"));
    list->setRow(1);
    ReportLog::clear();
    charge->ReprintChargeSlip();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QVariantList& values = LastReportCall().params;
    ASSERT_EQ(values.size(), 16);
    EXPECT_EQ(values[7].toString(), a);
    EXPECT_EQ(values[4].toString(), "MEMBER"); // A's membership and admission type, not B's
    EXPECT_EQ(values[11].toString(), "ADM");
    delete frmCharge::existing();
}

TEST_F(WorkspaceGates, TheFirstFailingTestWins)
{
    const QString id = admission(3); // cleared by the Cathlab in the demo
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = AdmDate WHERE IDNum = ?", {id});
    frmFinal* w = open(id);
    EXPECT_EQ(press(w, 5), "Patient is already cleared by (Cathlab Department). If you have charges to make, notify the "
                           "Billing staff immediately for further instructions.");
    EXPECT_EQ(LastShown().style & 0x70, vbInformation);
    conn().execute("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {id});
    EXPECT_EQ(press(w, 5), "The patient's account has already been closed . If you have charges to make, notify the Billing "
                           "staff immediately for further instructions.");
    EXPECT_EQ(LastShown().style & 0x70, vbExclamation);
    EXPECT_EQ(LastShown().title, "Message");
}

TEST_F(WorkspaceGates, RequestGatesTestTheSectionFlagOfInPatientsOnly)
{
    const QString id = admission(1); // pharmacy on cash basis in the demo
    frmFinal* w = open(id);
    EXPECT_FALSE(on(w->cmdNextPatient[1]));
    EXPECT_TRUE(on(w->cmdNextPatient[2]));
    EXPECT_FALSE(w->cmdNextPatient[9]->isHidden());
    UiScript::reset();
    EXPECT_EQ(w->Form_KeyDown(117), 0);
    EXPECT_EQ(UiScript::lastText(), "The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the "
                                    "Billing Officer. Please advice the patient/watcher to see the Billing staff immediately "
                                    "for further instructions.");
    UiScript::reset();
    w->Form_KeyDown(118);
    EXPECT_TRUE(UiScript::texts().isEmpty());
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmCSREntry"}));
}

TEST_F(WorkspaceGates, AccountFlagsOfAVisit)
{
    const QString id = visit(0); // rate "A"
    frmFinal* w = open(id);
    for (QWidget* c : std::initializer_list<QWidget*>{w->lstListLaboratory, w->cmdLabMore, w->lstListXray, w->lstListOthers,
                                                      w->cmdNextPatient[1], w->cmdNextPatient[2]})
        EXPECT_FALSE(on(c)) << c->objectName().toStdString();
    EXPECT_FALSE(w->cmdNextPatient[9]->isHidden());
    delete frmFinal::existing();
    setParameter("CLAllowRequestPersonalPx", "1");
    w = open(id);
    EXPECT_TRUE(on(w->lstListOthers));
    EXPECT_TRUE(on(w->cmdNextPatient[1]));
    EXPECT_TRUE(w->cmdNextPatient[9]->isHidden());
}

TEST_F(WorkspaceGates, RightsRefusalsOfTheActionBarAndTheKeys)
{
    setRights("|10");
    frmFinal* w = open(admission(0));
    struct Case { int element; const char* text; };
    const Case cases[] = {{1, "Sorry you don't have access right to Request Medicines!"},
                          {2, "Sorry you don't have access right to Request Central Supplies!"},
                          {5, "Sorry, you don't have access right to Charging Entry!"},
                          {7, "Sorry you don't have access right for Assessment Entry!"},
                          {3, "Sorry you don't have access right to Post New Diet!"},
                          {4, "Sorry you don't have access right to Discharge and Transfer Room of Patient!"},
                          {6, "Sorry you don't have access right to Send Clearance/Discharge Order!"}};
    for (const Case& c : cases) {
        EXPECT_EQ(press(w, c.element), c.text);
        EXPECT_EQ(LastShown().title, "Message");
    }
    UiScript::reset();
    EXPECT_EQ(w->Form_KeyDown(117), 117);
    EXPECT_EQ(UiScript::lastText(), "Sorry, you don't have access right to Request Medicines!");
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_EQ(w->Form_KeyDown(118), 118);
    EXPECT_EQ(UiScript::lastText(), "Sorry, you don't have access right to request from Central Supplies!");
    EXPECT_EQ(w->Form_KeyDown(122), 0);
    EXPECT_EQ(UiScript::lastText(), "Sorry you don't have access right to View Statement Of Account!");
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    // Clinical assessment needs no right: the window opens on the workspace's patient.
    EXPECT_EQ(press(w, 9), QString());
    ASSERT_TRUE(frmAssessmentClinical::isLoaded());
    frmAssessmentClinical* clinical = frmAssessmentClinical::existing();
    EXPECT_EQ(clinical->txtID->text(), w->txtID->text());
    EXPECT_EQ(clinical->windowTitle(), "Assessment Entry For Clinical Department");
    EXPECT_GT(clinical->lvwDepartments->topLevelItemCount(), 0);
    delete clinical;
}

TEST_F(WorkspaceGates, StatementOfAccountParameters)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    UiScript::reset();
    EXPECT_EQ(w->Form_KeyDown(122), 0);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& call = ReportCallAt(0);
    EXPECT_TRUE(call.error.isEmpty()) << call.error.toStdString();
    EXPECT_EQ(call.fileName(), "StatementOfAccountPatientsLedgerByDepartment.RPT");
    ASSERT_EQ(call.params.size(), 17);
    const QString hosp = hospNumOf(id);
    EXPECT_EQ(call.params[0].toString(), id);
    EXPECT_EQ(call.params[1].toString(), Session.HospAddress);
    EXPECT_EQ(call.params[2].toString(), w->txtPatient->text());
    EXPECT_EQ(call.params[6].toString(), hosp);
    const QDateTime adm = conn().query("SELECT AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?", {id}).toDateTime("AdmDate");
    EXPECT_EQ(call.params[7].toString(), adm.toString("MM/dd/yyyy"));
    EXPECT_EQ(call.params[11].toString(), adm.toString("hh:mm:ss AP"));
    EXPECT_EQ(call.params[9].toString(), w->txtRoom->text());
    EXPECT_EQ(call.params[13].toString(), "");
    EXPECT_EQ(call.params[14].toString(), "");
    EXPECT_EQ(call.params[15].toString(), "DELA CRUZ, ANA MARQUEZ");
    EXPECT_EQ(call.params[16].toString(), w->txtDoctor2->text());
    // The patient's own account prints as PERSONAL.
    if (call.params[4].toString() == hosp) EXPECT_EQ(call.params[5].toString(), "PERSONAL");
    ASSERT_EQ(call.subreports.size(), 2);
    EXPECT_EQ(call.subreports[0].name, "HospitalBill");
    EXPECT_EQ(call.subreports[1].name, "MedicalFee");
    EXPECT_EQ(call.subreports[1].params, QVariantList({id}));
    EXPECT_EQ(call.caption, "Statement Of Accounts");
    EXPECT_EQ(call.shown, ReportShown::Viewer);
    EXPECT_TRUE(call.text.contains("45,000.00"));
}

// The patient's own account as another program stored it on the stay, in small letters and padded,
// is still the patient's own: the statement prints PERSONAL.
TEST_F(WorkspaceGates, TheOwnAccountInAnotherSpellingPrintsPersonal)
{
    conn().execute("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('H9002A', 'REYES', 'JOSE')");
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID, AccountNum) "
                   "SELECT 'TX9002', 'H9002A', AdmDate, RoomID, ' h9002a  ' FROM PATIENT_DATA..tbPatient WHERE IDNum = ?",
                   {admission(0)});
    frmFinal* w = open("TX9002");
    UiScript::reset();
    EXPECT_EQ(w->Form_KeyDown(122), 0);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& call = ReportCallAt(0);
    ASSERT_EQ(call.params.size(), 17);
    EXPECT_EQ(call.params[6].toString(), "H9002A");
    EXPECT_EQ(call.params[5].toString(), "PERSONAL");
}

// Another program's second row of the patient's company (its rule of one row per account lost): the
// Statement of Account prints the company marked as held by two rows, as the header shows it, never
// whichever row came first as the only one.
TEST_F(WorkspaceGates, TheStatementOfAccountsCompanyTwoRowsHoldPrintsMarked)
{
    const QString id = admission(0);
    const QString account = conn().query("SELECT AccountNum FROM BUILD_FILE..TBCOCOMPANY ORDER BY AccountNum").text("AccountNum").trimmed();
    ASSERT_FALSE(account.isEmpty());
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET AccountNum = ? WHERE HospNum = ?", {account, hospNumOf(id)});
    LoseOneRowRule(conn(), "build_file", "ux_TBCOCOMPANY_OneRow");
    conn().execute("INSERT INTO BUILD_FILE..TBCOCOMPANY (AccountNum, Company) VALUES (LOWER(?) || ' ', 'ANOTHER PROGRAM''S COMPANY')", {account});
    frmFinal* w = open(id);
    UiScript::reset();
    EXPECT_EQ(w->Form_KeyDown(122), 0);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& call = ReportCallAt(0);
    ASSERT_EQ(call.params.size(), 17);
    EXPECT_EQ(call.params[4].toString(), account);
    EXPECT_TRUE(call.params[5].toString().endsWith(" (2 rows)")) << call.params[5].toString().toStdString();
}

// Lines another program stored with half a centavo (50.005 and 49.995 under one department): the
// Statement of Account prints what they add up to, 100.00, rounded once, not each line rounded.
TEST_F(WorkspaceGates, TheStatementOfAccountSumsItsLinesAndRoundsOnce)
{
    const QString id = admission(0);
    for (const char* amount : {"50.005", "49.995"})
        conn().execute("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Refnum, Amount, UserID) "
                       "VALUES (?, 'ZZ', 'D', 'ZZ001', 1, 'OTHER-1', ?, 'BILL01')",
                       {id, QString::fromLatin1(amount).toDouble()});
    frmFinal* w = open(id);
    UiScript::reset();
    EXPECT_EQ(w->Form_KeyDown(122), 0);
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QString text = ReportCallAt(0).text;
    const QRegularExpressionMatch row = QRegularExpression(QStringLiteral("ZZ\\s+([0-9.,]+)")).match(text);
    ASSERT_TRUE(row.hasMatch()) << text.toStdString();
    EXPECT_EQ(row.captured(1), QStringLiteral("100.00")) << text.toStdString();
}

TEST_F(WorkspaceGates, FunctionKeysReloadAndValidate)
{
    frmFinal* w = open(admission(0));
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Form_KeyDown(116), 0);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Form_KeyDown(119), 0); // F8: nothing
}

TEST_F(WorkspaceGates, AnInPatientWithEverySectionOpen)
{
    const QString id = admission(0); // every section flag of its tbPatient2 row is 1
    frmFinal* w = open(id);
    for (QWidget* c : std::initializer_list<QWidget*>{w->lstListLaboratory, w->cmdLabMore, w->lstListXray, w->cmdXrayMore,
                                                      w->lstListUltra, w->cmdUltraMore, w->lstListOthers,
                                                      w->cmdNextPatient[1], w->cmdNextPatient[2]})
        EXPECT_TRUE(on(c)) << c->objectName().toStdString();
    EXPECT_TRUE(w->cmdNextPatient[9]->isHidden());

    // A section without controls of its own only shows "Clinical Assessment".
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXray = 0, OkeyNU = 0 WHERE IDNum = ?", {id});
    w->Timer1_Timer();
    EXPECT_TRUE(on(w->lstListLaboratory));
    EXPECT_FALSE(on(w->lstListXray));
    EXPECT_FALSE(on(w->cmdXrayMore));
    EXPECT_TRUE(on(w->cmdNextPatient[1]));
    EXPECT_FALSE(w->cmdNextPatient[9]->isHidden());
}

TEST_F(WorkspaceGates, SectionFlagsAreTheStaysTbPatient2Columns)
{
    // No row: every section open. A row: only a 1 opens; NULL is cash basis, as in the patient lists.
    const QString id = admission(0);
    frmFinal* w = open(id);
    struct Case { const char* change; bool labOpen; };
    const Case cases[] = {{"UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = NULL WHERE IDNum = ?", false},
                          {"UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 1 WHERE IDNum = ?", true},
                          {"UPDATE PATIENT_DATA..tbPatient2 SET OkeyLab = 0 WHERE IDNum = ?", false},
                          {"DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", true}};
    for (const Case& c : cases) {
        conn().execute(QString::fromLatin1(c.change), {id});
        w->Timer1_Timer();
        EXPECT_EQ(on(w->lstListLaboratory), c.labOpen) << c.change;
        EXPECT_EQ(on(w->cmdLabMore), c.labOpen) << c.change;
        EXPECT_TRUE(on(w->lstListXray)) << c.change;
    }
}

// Another program's second row of the stay's account record stored after the workspace read the
// patient (its number padded, the other cash-basis and own-medicine flags; the rule of one row per
// admission lost): Charging Entry, Cash Assessment and the pharmacy requests each refuse the two rows
// in words and open nothing, where each judged the account by whichever row came first.
TEST_F(WorkspaceGates, AnAccountRecordTwoRowsHoldIsRefusedInWordsAtEachGate)
{
    const QString id = openUnclearedInPatient(/*withAccountRecord*/ true);
    ASSERT_FALSE(id.isEmpty());
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1, OkeyPH = 1, PatientsMed = 0 WHERE IDNum = ?", {id});
    frmFinal* w = open(id);
    LoseOneRowRule(conn(), "patient_data", "ux_tbPatient2_OneRow");
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyCL, OkeyPH, PatientsMed) VALUES (LOWER(?) || ' ', 0, 0, 1)", {id});
    const struct {
        const char* road;
        int element;
        const char* window;
    } roads[] = {{"Charging Entry", 5, "frmCharge"}, {"Cash Assessment", 7, "frmCashAssessment"}, {"Pharmacy", 1, "frmPharmacyRequest"}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        press(w, r.element);
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_TRUE(texts.contains("The database holds 2 rows for " + id + " in PATIENT_DATA..tbPatient2")) << texts.toStdString();
        EXPECT_EQ(UiScript::shown().size(), 1) << texts.toStdString();
        EXPECT_FALSE(frmCharge::isLoaded());
        EXPECT_FALSE(frmCashAssessment::isLoaded());
        EXPECT_FALSE(UiScript::dialogsRun().contains(QString::fromLatin1(r.window)));
        delete frmCharge::existing();
        delete frmCashAssessment::existing();
    }
}

// The stay's clearance by a department stored twice (another program's row in small letters and
// padded, one clearing and one not; the rule of one clearance per admission and department lost):
// each gate that asks that department refuses the two rows in words, where it judged the clearance
// by the first row (the pharmacy's and central supply's told the patient cleared).
TEST_F(WorkspaceGates, AClearanceTwoRowsHoldIsRefusedInWordsAtEachEntryItGates)
{
    const QString id = openUnclearedInPatient();
    ASSERT_FALSE(id.isEmpty());
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 1, OkeyPH = 1, OkeyCS = 1 WHERE IDNum = ?", {id});
    frmFinal* w = open(id);
    LoseOneRowRule(conn(), "station", "ux_tbNurseDeptClearance_OneClearance");
    struct Gate {
        const char* department;
        std::function<void()> press;
        const char* entry; // the dialog or window the gate would open
    };
    const Gate gates[] = {{"CL", [&] { press(w, 5); }, "frmCharge"},
                          {"PH", [&] { w->Form_KeyDown(117); }, "frmPHEntry"},  // F6
                          {"CS", [&] { w->Form_KeyDown(118); }, "frmCSREntry"}}; // F7
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.department);
        const QString department = QString::fromLatin1(g.department);
        conn().execute("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate, ClearedBy) VALUES (?, ?, NULL, NULL), "
                       "(LOWER(?) || ' ', LOWER(?) || ' ', ?, 'BL001')",
                       {id, department, id, department, QDateTime::currentDateTime()});
        UiScript::reset();
        g.press();
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_TRUE(texts.contains("The database holds 2 rows for " + id + " / " + department + " in STATION..tbNurseDeptClearance"))
            << texts.toStdString();
        EXPECT_EQ(UiScript::shown().size(), 1) << texts.toStdString();
        EXPECT_FALSE(UiScript::dialogsRun().contains(QString::fromLatin1(g.entry)));
        EXPECT_FALSE(frmCharge::isLoaded());
        delete frmCharge::existing();
    }
}

TEST_F(WorkspaceGates, ClinicalAssessmentWithoutValidationShowsTheButtonAndReadsNoFlag)
{
    conn().execute("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsAllowClinicalAssessmentWithoutValidation = 1");
    frmFinal* w = open(admission(1)); // pharmacy on cash basis: still left as the load set it
    EXPECT_FALSE(w->cmdNextPatient[9]->isHidden());
    EXPECT_TRUE(on(w->cmdNextPatient[1]));
}

TEST_F(WorkspaceGates, GatesReReadTheAccount)
{
    const QString id = admission(0);
    frmFinal* w = open(id);
    ASSERT_TRUE(on(w->cmdNextPatient[1]));
    // The billing office changes the account after the load.
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCS = 0 WHERE IDNum = ?", {id});
    UiScript::reset();
    w->Form_KeyDown(118);
    EXPECT_EQ(UiScript::lastText(), "The patient's account has been placed under cash basis for ( Central Supply Charges ) by "
                                    "the Billing Officer. Please advice the patient/watcher to see the Billing staff "
                                    "immediately for further instructions.");
    EXPECT_EQ(LastShown().style & 0x70, vbExclamation);
    conn().execute("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate, ClearedBy) "
                   "VALUES (?, 'CS', ?, 'BL001')", {id, QDateTime::currentDateTime()});
    UiScript::reset();
    w->Form_KeyDown(118);
    EXPECT_EQ(UiScript::lastText(), "Patient is already cleared by (Central Supply Department). If you have requests to make, "
                                    "notify the Billing staff immediately for further instructions.");
    EXPECT_EQ(LastShown().style & 0x70, vbInformation);
}

TEST_F(WorkspaceGates, VisitsAreRefusedForAClosedAccountOnlyNotForCashBasis)
{
    const QString id = visit(0);
    frmFinal* w = open(id);
    struct Case { QVariant billed; QString text; };
    const QString closed = "The patient's account has already been closed . If you have charges to make, notify the Billing "
                           "staff immediately for further instructions.";
    // An empty text: nothing refused, the supply entry opens.
    const Case cases[] = {{QVariant(QMetaType(QMetaType::QDateTime)), QString()},
                          {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QString()},
                          {QDateTime::currentDateTime(), closed}};
    for (const Case& c : cases) {
        conn().execute("UPDATE PATIENT_DATA..TBOUTPATIENT SET BillingDate = ? WHERE IDNum = ?", {c.billed, id});
        UiScript::reset();
        w->Form_KeyDown(118);
        EXPECT_EQ(UiScript::lastText(), c.text) << c.billed.toString().toStdString();
        EXPECT_EQ(UiScript::dialogsRun().contains("frmCSREntry"), c.text.isEmpty()) << c.billed.toString().toStdString();
    }
    // The action bar's "&Pharmacy" makes the same closed-account test.
    UiScript::reset();
    w->cmdNextPatient_Click(1);
    EXPECT_EQ(UiScript::lastText(), closed);
}

TEST_F(WorkspaceGates, CashAssessmentSkipsClearanceAndClosedAccount)
{
    const QString id = admission(3); // cleared by the Cathlab in the demo
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = AdmDate WHERE IDNum = ?", {id});
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCL = 0 WHERE IDNum = ?", {id});
    frmFinal* w = open(id);
    EXPECT_EQ(press(w, 7), kOpensCash);
    delete frmCashAssessment::existing();
}

TEST_F(WorkspaceGates, EntryWindowReceivesDepartmentsCodeCaptionAndHeader)
{
    frmFinal* w = open(admission(0));
    // A stand-in with the members every prepared entry window has.
    QWidget target;
    auto* list = new QTreeWidget(&target);
    list->setObjectName("lvwDepartments");
    list->setColumnCount(2);
    auto* header = new PatientHeader(&target);
    QLabel* code = header->lblDeptCode;
    const QList<QLineEdit*> boxes = target.findChildren<QLineEdit*>();
    for (QLineEdit* box : boxes) box->setText("stale");
    const QStringList names = [&] { QStringList n; for (QLineEdit* b : boxes) n << b->objectName(); return n; }();
    EXPECT_EQ(names, QStringList({"txtPatient", "txtDoctor1", "txtDoctor2", "txtDoctor3", "txtID", "txtPno",
                                  "txtDateAdmitted", "txtDateDischarged", "txtDob", "txtRoom", "txtAge", "txtSex",
                                  "txtBloodType", "txtStatus", "txtAdiet", "txtDiagnosis"}));
    w->FillEntryWindow(&target, list, code, {{"CL", "CATH LABORATORY"}, {"MD", "PROFESSIONAL FEE"}}, "CHARGING ENTRY");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "CL");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "PROFESSIONAL FEE");
    w->FillEntryWindow(&target, list, code, {{"OX", "OXYGEN"}}, QString());
    ASSERT_EQ(list->topLevelItemCount(), 1); // replaced, not appended: a window opened again lists each code once
    EXPECT_EQ(list->topLevelItem(0)->text(0), "OX");
    EXPECT_EQ(code->text(), "CL");
    EXPECT_EQ(target.windowTitle(), "CHARGING ENTRY"); // no caption: the window keeps its own
    // The header comes with the patient value: its texts are the workspace's, box for box.
    header->setPatient(w->Patient);
    for (int i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->text(), ItemAt(w->PatientHeaderBoxes(), i)->text()) << i;
    EXPECT_FALSE(boxes[0]->text().isEmpty());
}

TEST_F(WorkspaceGates, EachEntryWindowShowsThePatientValueInTheOneHeader)
{
    frmFinal* w = open(admission(0));
    const std::array<QString, 16> texts = w->Patient.headerTexts();
    QStringList charging = PatientHeader::Captions();
    charging[4] = "Admission #";
    charging[5] = "Hospita l#";
    const auto check = [&](auto* window, const QStringList& captions) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->setPatient(w->Patient);
        const QList<QLineEdit*> boxes = window->frame3->template findChildren<QLineEdit*>();
        ASSERT_EQ(boxes.size(), 16);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(boxes[i]->text(), texts[size_t(i)]) << i;
        // the window's own names are the header's boxes
        EXPECT_EQ(window->txtPatient, boxes[0]);
        EXPECT_EQ(window->txtID, boxes[4]);
        EXPECT_EQ(window->txtDiagnosis, boxes[15]);
        QStringList shown;
        for (QLabel* l : window->frame3->template findChildren<QLabel*>())
            if (l != window->lblDeptCode) shown << l->text();
        EXPECT_EQ(shown, captions);
        EXPECT_EQ(window->lblDeptCode->parentWidget(), window->frame3);
        delete window;
    };
    check(frmCharge::instance(), charging);
    check(frmCashAssessment::instance(), PatientHeader::Captions());
    check(frmAssessmentClinical::instance(), PatientHeader::Captions());
}

// The pharmacy and central supply entries open with the keyboard in the box over the code cell:
// a code typed at once lands there.
TEST_F(WorkspaceGates, TheRequestEntriesOpenReadyForACode)
{
    frmFinal* w = open(admission(0));
    for (const auto& [entry, key] : {std::pair{"frmPHEntry", 117}, std::pair{"frmCSREntry", 118}}) {
        SCOPED_TRACE(entry);
        UiScript::reset();
        QString typed;
        bool inTheBox = false;
        UiScript::queueDialog(entry, [&](QDialog* d) {
            auto* e = static_cast<RequestEntryWindow*>(d);
            inTheBox = QApplication::focusWidget() == e->txtEntry;
            if (QWidget* focused = QApplication::focusWidget()) QTest::keyClicks(focused, "20103");
            typed = e->txtEntry->text();
            d->reject();
        });
        w->Form_KeyDown(key);
        ASSERT_EQ(UiScript::dialogsRun(), QStringList({QString::fromLatin1(entry)})) << UiScript::lastText().toStdString();
        EXPECT_TRUE(inTheBox);
        EXPECT_EQ(typed, "20103");
    }
}
