// The pharmacy and supplies menu (its layout and the pharmacy gates in their order) and the
// reprint of request forms.
#include "support/ListItems.h"
#include "RequestsFixture.h"

#include "medication_requests/MedicationRequestData.h"
#include "medication_requests/frmPharmacyRequest.h"
#include "medication_requests/frmRequestReprintPHCS.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Tests open the menu through open(), after they have set the flags it is to follow. A window that
// is not exposed in time is recorded as a failure but still returned, so the test goes on.
class MenuTest : public RequestsTest {
protected:
    std::unique_ptr<frmPharmacyRequest> open(const QString& revenue, const QString& idNum = QStringLiteral("TX0001"))
    {
        // Runs before the window is constructed, so a flag changed in the database before open()
        // has reached Session by the time the menu is built.
        LoadSettings();
        auto w = std::make_unique<frmPharmacyRequest>(revenue, patient(idNum));
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    void LoadSettings();
};

void MenuTest::LoadSettings()
{
    // What the workspace had read before it opened the menu.
    const Recordset rs = conn().query("SELECT PrintPHCSRequest FROM STATION..tbNursing_Settings");
    Session.NursingSettings.PrintPHCSRequest = DbValue::toLong(rs.value("PrintPHCSRequest")) != 0;
}

TEST_F(MenuTest, CaptionsAndTheReprintButtonFollowTheSettings)
{
    // Both settings are switched together: with them off the returns button is disabled and the
    // reprint hidden, with them on both are available.
    for (const bool print : {false, true}) {
        setNursingFlag("PrintPHCSRequest", print);
        setStationParameter("CLAllowPostReturn", print ? "1" : "0");
        auto ph = open("PH");
        EXPECT_EQ(ph->lblPharmacy->text(), "Pharmacy Menu");
        EXPECT_EQ(ph->cmdRequest[3]->text(), "&Post Returned Medicines");
        EXPECT_EQ(ph->cmdRequest[3]->isEnabled(), print);
        EXPECT_EQ(ph->cmdRequest[4]->isVisible(), print);
        // Button 0 is neither visible nor enabled in pharmacy mode, whatever the settings.
        EXPECT_FALSE(ph->cmdRequest[0]->isVisible());
        EXPECT_FALSE(ph->cmdRequest[0]->isEnabled());
        // With the reprint, it stands below the returns button and Exit comes last.
        if (print) EXPECT_LT(ph->cmdRequest[4]->y(), ph->cmdRequest[2]->y());
        EXPECT_GT(ph->cmdRequest[2]->y(), ph->cmdRequest[3]->y());
        // Tab goes down the buttons as they stand: from the entry to the returns, Exit last
        EXPECT_EQ(ph->cmdRequest[1]->nextInFocusChain(), ph->cmdRequest[3]);
        // With the reprint the order is 1, 3, 4; without it focus goes from 3 straight to Exit, 2,
        // passing over the hidden button.
        EXPECT_EQ(ph->cmdRequest[3]->nextInFocusChain(), ph->cmdRequest[print ? 4 : 2]);
        auto cs = open("CS");
        EXPECT_EQ(cs->lblPharmacy->text(), "Supplies Menu");
        EXPECT_EQ(cs->cmdRequest[3]->text(), "&Post Returned Supplies");
    }
}

// Each button of the menu shown has an Alt letter of its own, which presses it.
TEST_F(MenuTest, EachButtonIsPressedByItsAltLetter)
{
    // Both settings are on so that the returns and the reprint can be pressed along with the entry
    // and Exit.
    setNursingFlag("PrintPHCSRequest", true);
    setStationParameter("CLAllowPostReturn", "1");
    auto ph = open("PH");
    QStringList letters;
    for (int i : {1, 3, 4, 2}) { // Exit last: it closes the menu
        ph->activateWindow(); // back in front after the window the last button opened
        ASSERT_TRUE(QTest::qWaitForWindowActive(ph.get()));
        QPushButton* b = ph->cmdRequest[i];
        SCOPED_TRACE(b->text().toStdString());
        // The letter comes from the ampersand in the caption: "&Post Returned Medicines" gives
        // Alt+P. A caption without one gives an empty sequence, which the next check stops on
        // before letter[0] is used.
        const QKeySequence letter = QKeySequence::mnemonic(b->text());
        ASSERT_FALSE(letter.isEmpty());
        EXPECT_FALSE(letters.contains(letter.toString()));
        letters << letter.toString();
        // The spy has to exist before the key is sent, or the click could be missed.
        QSignalSpy pressed(b, &QPushButton::clicked);
        // Only the key is taken from the sequence, because the Alt modifier is passed separately.
        QTest::keyClick(ph.get(), letter[0].key(), Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.count() > 0; }, 2000)); // a button's Alt key clicks after a tenth of a second
    }
    EXPECT_FALSE(ph->isVisible()); // "E&xit"
}

TEST_F(MenuTest, PharmacyGatesInTheirOrder)
{
    // Needed for the third step, where the discharge order is what stops the request.
    setNursingFlag("NoRequestingAfterFinalNotice", true);
    const QString closed = "The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify "
                           "the Billing staff immediately for further instructions.";
    const QString cleared = "Patient is already cleared by (Pharmacy Department). If you have requests to make, notify the Billing "
                            "staff immediately for further instructions.";
    const QString notice = "Final discharge order was already sent for REYES, JUAN.\r\n\r\nYou have to revoke the discharge order "
                           "to send additional requests.";
    const QString cash = "The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the Billing Officer. "
                         "Please advise the patient/watcher to see the Billing staff immediately for further instructions.";
    // Each state is lifted in turn: the first gate that fails speaks, then the next.
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET BillingDate = ? WHERE IDNum = 'TX0001'", {QDateTime(QDate(2026, 12, 5), QTime(9, 0))});
    conn().execute("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate) VALUES ('TX0001', 'PH', ?)",
                   {QDateTime(QDate(2026, 12, 5), QTime(9, 0))});
    conn().execute("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, RecordStatus) VALUES ('TX0001', 'P')");
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyPH) VALUES ('TX0001', 0)");
    // Each row holds the message expected while its state still stands, and the statement that
    // then lifts that state. In the first pass all four states stand and only the closed account
    // is reported; clearing BillingDate lets the second pass reach the clearance, and so on down
    // to the cash basis. The order of the rows is therefore the order of the gates under test.
    const struct {
        const char* lift;
        QString message;
        int icon;
    } steps[] = {
        {"UPDATE PATIENT_DATA..tbPatient SET BillingDate = NULL WHERE IDNum = 'TX0001'", closed, vbExclamation},
        {"DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = 'TX0001'", cleared, vbInformation},
        {"DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = 'TX0001'", notice, vbCritical},
        {"UPDATE PATIENT_DATA..tbPatient2 SET OkeyPH = 1 WHERE IDNum = 'TX0001'", cash, vbExclamation},
    };
    // One window serves all the steps, so the gates have to look at the database at each click and
    // not only when the menu opens.
    auto w = open("PH");
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message.toStdString());
        UiScript::reset();
        w->cmdRequest[1]->click();
        // The whole list is compared: exactly one message may appear, which shows that the first
        // failing gate ends the check and the later ones stay silent.
        ASSERT_EQ(UiScript::texts(), QStringList({s.message}));
        EXPECT_EQ(LastShown().title, "Notification");
        // The mask keeps only the icon part of the message box style, leaving out the buttons:
        // vbExclamation is 48, and with vbYesNo (4) added, 52 & 0x70 is still 48.
        EXPECT_EQ(LastShown().style & 0x70, s.icon);
        EXPECT_FALSE(UiScript::dialogsRun().contains("frmPHEntry"));
        EXPECT_TRUE(w->isVisible());
        // Lifted only after the checks, so that the next click meets the next gate.
        conn().execute(s.lift);
    }
    // With all four states lifted, the same button opens the entry window without a message.
    UiScript::reset();
    w->cmdRequest[1]->click();
    EXPECT_TRUE(UiScript::texts().isEmpty());
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmPHEntry"}));
    // The hidden transcription button's action opens the notes without any gate.
    conn().execute("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate) VALUES ('TX0001', 'PH', ?)",
                   {QDateTime(QDate(2026, 12, 5), QTime(9, 0))});
    UiScript::reset();
    // The handler is called directly because click() does nothing on a disabled button. The
    // clearance inserted again just before would stop the entry button, so the silence here shows
    // that this action asks no gate.
    w->cmdRequest_Click(0);
    EXPECT_TRUE(UiScript::texts().isEmpty());
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmTranscription"}));
}

TEST_F(MenuTest, VisitsPassTheCashBasisGateAndSuppliesGoToTheWorkspaceGate)
{
    // The same value, 0, that puts the in-patient under cash basis; for the visit it must not stop
    // the request.
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, OkeyPH) VALUES ('TX0002B', 0)");
    // SetUp leaves the selection at "I", so it is changed to agree with the "O" that patient()
    // gives for TX0002B.
    Selection.SelectedPatientType = "O";
    auto ph = open("PH", "TX0002B");
    ph->cmdRequest[1]->click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList({"frmPHEntry"}));
    // Supplies: none of the pharmacy gates, the workspace's own instead.
    conn().execute("UPDATE PATIENT_DATA..TBOUTPATIENT SET BillingDate = ? WHERE IDNum = 'TX0002B'", {QDateTime(QDate(2026, 12, 5), QTime(9, 0))});
    UiScript::reset();
    auto cs = open("CS", "TX0002B");
    // Counts the calls of the gate handed to the menu. The visit has a billing date by now, so a
    // pharmacy gate would have had something to object to.
    int gate = 0;
    cs->CentralSupplyGate = [&gate] { ++gate; };
    cs->cmdRequest[1]->click();
    EXPECT_EQ(gate, 1);
    EXPECT_TRUE(UiScript::texts().isEmpty());
    cs->cmdRequest[0]->click(); // hidden; in supplies mode it does nothing
    // Nothing was reset since before the supplies window opened, so the empty list covers both
    // clicks: neither the entry button nor the hidden one ran a dialog.
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
    cs->cmdRequest[2]->click();
    EXPECT_FALSE(cs->isVisible());
}

// Adds saved requests to the test admission, so that the reprint window has transactions of two
// departments to tell apart.
class ReprintTest : public RequestsTest {
protected:
    // Two saves of pharmacy requests and one of supplies for the test admission.
    void SetUp() override
    {
        // The base goes first: the saves need its connection and the admission it inserts.
        RequestsTest::SetUp();
        MedicationRequestData::RequestSave in = requestSave("PH");
        // The two items saved in one call form one transaction. The returned list holds their
        // request numbers, which the update below and the report check use as keys.
        first = MedicationRequestData::SaveRequests(conn(), in, {{"20101", "PARACETAMOL 500MG TAB TAB", "OD", "3", Money::fromCentavos(1350), "", "N", "0"},
                                                                 {"20102", "ASPIRIN 80MG TAB TAB", "OD", "1", Money::fromCentavos(225), "", "N", "0"}});
        // Both rows get the same fixed time, so they stay one transaction, separate from the
        // second save, and its date can be compared as text.
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RequestDate = ? WHERE RequestNum IN (?, ?)",
                       {QDateTime(QDate(2026, 12, 3), QTime(9, 0)), first[0], first[1]});
        second = MedicationRequestData::SaveRequests(conn(), in, {{"20103", "CLOPIDOGREL 75MG TAB TAB", "OD", "1", Money::fromCentavos(3800), "", "Y", "0"}});
        // The same input is used again with only the department changed; these supplies must not
        // show up in the pharmacy's list.
        in.revenue = "CS";
        MedicationRequestData::SaveRequests(conn(), in, {{"30101", "GAUZE PAD 4X4 STERILE PACK", "", "5", Money::fromCentavos(6000), "", "N", "0"}});
    }
    std::unique_ptr<frmRequestReprintPHCS> open(const QString& revenue)
    {
        auto w = std::make_unique<frmRequestReprintPHCS>(revenue, patient());
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    QStringList first, second;
};

TEST_F(ReprintTest, ListsTransactionsAndReprintsTheOneShownAsADuplicate)
{
    auto w = open("PH");
    // The heading row and the two pharmacy saves; the supplies save is left out.
    ASSERT_EQ(w->mshPerTransaction->Rows(), 3); // latest first
    // Column 3 holds the number of items: the later save has one, the earlier one two.
    EXPECT_EQ(w->mshPerTransaction->TextMatrix(1, 3), "1");
    EXPECT_EQ(w->mshPerTransaction->TextMatrix(2, 3), "2");
    EXPECT_EQ(w->mshPerTransaction->TextMatrix(2, 1), "12/03/2026 09:00:00 AM");
    EXPECT_EQ(w->mshPerTransaction->TextMatrix(2, 2), "CL001");
    // Nothing chosen yet.
    w->cmdPrint->click();
    EXPECT_EQ(UiScript::lastText(), "Please select request transaction to reprint.");
    // The older transaction chosen: its items, dosage included.
    w->mshPerTransaction->setCurrentCell(2, 1);
    // Called explicitly after the row is made current, since it fills the detail grid from the
    // chosen transaction.
    w->LoadRequestItems();
    // The heading row and the two items of the older save.
    ASSERT_EQ(w->mshDetailed->Rows(), 3);
    EXPECT_EQ(w->mshDetailed->TextMatrix(1, 1), "20101");
    EXPECT_EQ(w->mshDetailed->TextMatrix(1, 3), "OD");
    // The validation refused: nothing printed, nothing said.
    UiScript::reset();
    // The first attempt is given a wrong password, with an OK queued for a message box; it must
    // leave the report log empty.
    UiScript::queueAnswer(vbOK);
    queueValidationAs("CL001", "WRONG");
    w->cmdPrint->click();
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    queueValidationAs("CL001", "CATH1");
    w->cmdPrint->click();
    // Exactly one call, so the refused attempt before it added none.
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& form = LastReportCall();
    EXPECT_EQ(form.caption, "PHARMACY REQUEST FORM");
    // The parameters are checked by position. value() gives an empty QVariant past the end of the
    // list, so a shorter list fails the check instead of crashing.
    EXPECT_EQ(form.params.value(0).toString(), "DUPLICATE COPY");
    EXPECT_EQ(form.params.value(8).toString(), "PH");
    EXPECT_TRUE(form.params.value(11).toBool());
    // The key is the number of the first item only, yet the text must also contain the aspirin,
    // which is the second: the form prints the whole transaction and not the one request.
    EXPECT_EQ(form.params.value(12).toString(), first[0]); // the transaction's key
    EXPECT_TRUE(form.text.contains("DUPLICATE COPY"));
    EXPECT_TRUE(form.text.contains("ASPIRIN 80MG TAB TAB"));
    EXPECT_FALSE(form.text.contains("CLOPIDOGREL")) << "another transaction's request";
}

// A duplicate validated by another user still says who requested the items; the one who
// validated the reprint is named as its printer.
TEST_F(ReprintTest, ADuplicateNamesTheRequesterNotTheUserWhoReprintedIt)
{
    auto w = open("PH");
    // Row 2 is the older save, made by CL001 through requestSave(); the validation below is by
    // CL002, so the two roles can be told apart in the text.
    w->mshPerTransaction->setCurrentCell(2, 1);
    w->LoadRequestItems();
    queueValidationAs("CL002", "CATH2");
    w->cmdPrint->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const ReportCall& form = LastReportCall();
    // Position 10 carries the user who validated the reprint, not the one who requested the items.
    EXPECT_EQ(form.params.value(10).toString(), "CL002");
    // The requester's name is read from the user table and put together as last name, comma, first
    // and middle name, so the check follows the test data.
    const Recordset requester = conn().query("SELECT LastName, FirstName, MiddleName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'CL001'");
    const QString name = requester.text("LastName").trimmed() + ", " + requester.text("FirstName").trimmed() + " " +
                         requester.text("MiddleName").trimmed();
    // Runs of spaces and line breaks become single spaces, so the sentences are found however the
    // form wraps them.
    const QString text = form.text.simplified();
    EXPECT_TRUE(text.contains("Requested by " + name + " (CL001).")) << text.toStdString();
    EXPECT_TRUE(text.contains("Printed by REYES, JOSE LUNA (CL002).")) << text.toStdString();
    EXPECT_FALSE(text.contains("Requested by REYES")) << text.toStdString();
}

TEST_F(ReprintTest, SuppliesHideTheFrequencyAndCaptionTheirForm)
{
    auto w = open("CS");
    // The column stays in the grid with no width, so the indexes of the others are the same as for
    // the pharmacy, where column 3 shows the dosage.
    EXPECT_EQ(w->mshDetailed->columnWidth(3), 0);
    // The heading row and the one supplies save; the two pharmacy transactions are not listed
    // here.
    ASSERT_EQ(w->mshPerTransaction->Rows(), 2);
    w->mshPerTransaction->setCurrentCell(1, 1);
    w->LoadRequestItems();
    queueValidationAs("CL001", "CATH1");
    w->cmdPrint->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(LastReportCall().caption, "CENTRAL SUPPLIES REQUEST FORM");
    EXPECT_TRUE(LastReportCall().text.contains("GAUZE PAD"));
}

} // namespace
