// Revoking from the list of assessment lines, in both assessment windows opened from the workspace
// for an out-patient of class A: the line the user chose is revoked, with the stock items of the
// package it brought, and the other lines of its assessment stay as they were, pending or paid; the
// reprinted slip then prints the lines still standing.
#include "support/ListItems.h"
#include "WorkspaceFixture.h"
#include "support/ServerLink.h"

#include "access/frmTransaction_UserValidation.h"
#include "assessment/frmAssessmentClinical.h"
#include "assessment/frmCashAssessment.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {

// The two windows, as the workspace's action bar opens them.
struct AssessmentWindow {
    const char* name;
    int action; // the workspace's action button
    bool clinical;
    std::function<FlexGrid*()> list;
    std::function<QPushButton*(int)> option;
    const char* givenRefusal;
};

const AssessmentWindow kWindows[] = {
    {"cash", 7, false, [] { return frmCashAssessment::existing()->MSHFlexList; },
     [](int i) { return frmCashAssessment::existing()->cmdOption[i]; },
     "Can't revoke this assessment! It is already been PROCESSED by the CASHIER."},
    {"clinical", 9, true, [] { return frmAssessmentClinical::existing()->MSHFlexList; },
     [](int i) { return frmAssessmentClinical::existing()->cmdOption[i]; },
     "Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."},
};

class AssessmentRevocation : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        setRights("|9|22");
        conn().execute("UPDATE PATIENT_DATA..TBHOSPITALINFO SET IsShowAmount = 1, IsPrintChargeSlip = 1");
        ReportLog::clear();
        UiScript::reset();
    }
    void TearDown() override
    {
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        WorkspaceTest::TearDown();
    }
    // One line as the window's save sends it (a clinical line adds remarks and specimen).
    void addLine(const AssessmentWindow& win, const QString& number, const QString& dept, const QString& item, const QString& amount,
                 bool remarked = true)
    {
        QVariantList args{hospNumOf(kPatient), kPatient, "FAJARDO, AMPARO", QDateTime(QDate(2026, 12, 1), QTime(9, 30)), item, "1", number,
                          amount, "CL001", dept, "", ""};
        if (win.clinical) args << (remarked ? "LINE OF " + item : QString()) << "";
        conn().call("STATION..sp_CL_AssessmentEntry", args);
    }
    QString statusOf(const QString& number, const QString& item)
    {
        return conn().query("SELECT Status FROM STATION..tbCLAssessment WHERE AssessNum = ? AND ItemID = ?", {number, item}).text("Status");
    }
    // The user clicks the line of the item in the list (an item of the assessment).
    static void clickLine(const AssessmentWindow& win, const QString& number, const QString& item)
    {
        FlexGrid* list = win.list();
        int row = -1;
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 6).trimmed() == number && list->TextMatrix(r, 4).trimmed() == item) row = r;
        ASSERT_GT(row, 0) << item.toStdString();
        list->scrollToItem(list->item(row, 4));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 4)).center());
        ASSERT_EQ(list->currentRow(), row);
    }
    // ... and presses "Revoke" (or double-clicks the line): Yes to the question, then the
    // validation with a reason.
    void revokeLine(const AssessmentWindow& win, const QString& number, const QString& item, bool doubleClick = false)
    {
        clickLine(win, number, item);
        FlexGrid* list = win.list();
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        UiScript::queueDialog("frmTransaction_UserValidation", [](QDialog* d) {
            auto* v = static_cast<frmTransaction_UserValidation*>(d);
            v->txtRemarks->setPlainText("WRONG ITEM");
            QTest::keyClicks(v->txtUserID, "CL001");
            QTest::keyClick(v->txtUserID, Qt::Key_Return);
            QTest::keyClicks(v->txtAccessCode, "CATH1");
            QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
        });
        UiScript::queueAnswer(vbNo); // a refused validation is not tried again
        if (doubleClick) {
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(list->currentRow(), 4)).center());
            return;
        }
        QPushButton* revoke = win.option(1);
        ASSERT_TRUE(revoke->isVisible() && revoke->isEnabled()) << item.toStdString();
        revoke->click();
    }
    // The reprint of the line's assessment: its slip's lines, and its summary (parameter 17).
    QString reprint(const AssessmentWindow& win, const QString& number, const QString& item)
    {
        clickLine(win, number, item);
        ReportLog::clear();
        UiScript::reset();
        queueValidationAs("CL001", "CATH1");
        win.option(0)->click();
        EXPECT_EQ(ReportLog::calls().size(), 1) << UiScript::lastText().toStdString();
        if (ReportLog::calls().isEmpty()) return QString();
        EXPECT_EQ(ReportCallAt(0).params.value(0).toString().toStdString(), number.toStdString());
        const Recordset printed = conn().query("SELECT ItemID FROM STATION..tbCLAssessPrint WHERE AssessNum = ? ORDER BY ItemID", {number});
        QStringList items;
        for (int r = 0; r < printed.recordCount(); ++r) items << printed.textAt(r, "ItemID");
        return items.join(',') + " | " + ReportCallAt(0).params.value(16).toString();
    }
    const QString kPatient = "900101B"; // FAJARDO, an out-patient of class A
};

TEST_F(AssessmentRevocation, TheChosenLineIsRevokedAndThePendingLineBesideAPaidOneToo)
{
    int n = 0;
    for (const AssessmentWindow& win : kWindows) {
        SCOPED_TRACE(win.name);
        // Three pending lines, one a package with its stock items; and two lines, one of them paid.
        const QString pending = QString("CL98%1").arg(++n, 2, 10, QLatin1Char('0'));
        const QString partlyPaid = QString("CL98%1").arg(++n, 2, 10, QLatin1Char('0'));
        addLine(win, pending, "PK", "PK001", "6500");
        addLine(win, pending, "CL", "CL101", "42000");
        addLine(win, pending, "CL", "CL103", "115000");
        for (const char* item : {"MED0201", "MED0401"})
            conn().call("STATION..sp_CL_AssessmentEntry_PackageItems",
                        {hospNumOf(kPatient), kPatient, "FAJARDO, AMPARO", QDateTime(QDate(2026, 12, 1), QTime(9, 30)), item, "1", pending,
                         "0", "CL001", "PH", "PK001"});
        addLine(win, partlyPaid, "CL", "CL101", "42000");
        addLine(win, partlyPaid, "CL", "CL103", "115000");
        conn().execute("UPDATE STATION..tbCLAssessment SET Status = 'PAID', ORNumber = 'OR7001' WHERE AssessNum = ? AND ItemID = 'CL101'",
                       {partlyPaid});
        frmFinal* w = open(kPatient);
        UiScript::reset();
        w->cmdNextPatient_Click(win.action);
        ASSERT_TRUE(win.list()) << UiScript::lastText().toStdString();
        win.list()->window()->show();

        // The package line alone: the question names it, and its package's stock items go with it.
        revokeLine(win, pending, "PK001");
        ASSERT_FALSE(UiScript::shown().isEmpty());
        EXPECT_EQ(ShownBox(0).text.toStdString(), "Are you sure you want to revoke ANGIOGRAPHY KIT PACKAGE?");
        EXPECT_EQ(statusOf(pending, "PK001").toStdString(), "REVOKED");
        EXPECT_EQ(statusOf(pending, "CL101").toStdString(), "PENDING");
        EXPECT_EQ(statusOf(pending, "CL103").toStdString(), "PENDING");
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbCLAssessPackageItems WHERE AssessNum = ? AND Status = 'REVOKED'", {pending}), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbCLAssessment WHERE AssessNum = ? AND RevokeBy = 'CL001' "
                        "AND RevokeReason = 'WRONG ITEM'", {pending}),
                  1);
        // the list shows it, and the slip keeps the lines still standing
        FlexGrid* list = win.list();
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 6).trimmed() == pending)
                EXPECT_EQ(list->TextMatrix(r, 11) == "REVOKED", list->TextMatrix(r, 4) == "PK001") << r;
        EXPECT_EQ(reprint(win, pending, "CL101").toStdString(),
                  win.clinical ? "CL101,CL103 | FOR CL: LINE OF CL101, FOR CL: LINE OF CL103" : "CL101,CL103 | ");

        // The pending line beside a paid one is the user's to revoke.
        revokeLine(win, partlyPaid, "CL103");
        EXPECT_FALSE(UiScript::texts().contains(QString::fromLatin1(win.givenRefusal))) << UiScript::lastText().toStdString();
        EXPECT_EQ(statusOf(partlyPaid, "CL103").toStdString(), "REVOKED");
        EXPECT_EQ(statusOf(partlyPaid, "CL101").toStdString(), "PAID");

        // The paid line itself is refused (the cash window offers its credit memo instead of
        // "Revoke"; a double-click still asks).
        revokeLine(win, partlyPaid, "CL101", true);
        EXPECT_EQ(UiScript::lastText().toStdString(), win.givenRefusal);
        EXPECT_EQ(statusOf(partlyPaid, "CL101").toStdString(), "PAID");
        EXPECT_EQ(reprint(win, partlyPaid, "CL101").toStdString(), win.clinical ? "CL101 | FOR CL: LINE OF CL101" : "CL101 | ");
        UiScript::reset();
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        delete frmFinal::existing();
    }
}

// The clinical reprint of an assessment whose lines carry no remarks prints no summary, as its
// first print does.
TEST_F(AssessmentRevocation, AReprintWithoutRemarksPrintsNoSummary)
{
    const AssessmentWindow& win = kWindows[1];
    addLine(win, "CL9801", "CL", "CL101", "42000", false);
    addLine(win, "CL9801", "CL", "CL103", "115000", false);
    frmFinal* w = open(kPatient);
    UiScript::reset();
    w->cmdNextPatient_Click(win.action);
    ASSERT_TRUE(win.list()) << UiScript::lastText().toStdString();
    win.list()->window()->show();
    EXPECT_EQ(reprint(win, "CL9801", "CL101").toStdString(), "CL101,CL103 | ");
}

// A revocation whose commit's answer is lost and that the database kept: the program names the line
// and its assessment in what it tells (it said only that the last save was kept), and the list shows
// the line revoked.
TEST_F(AssessmentRevocation, ARevocationWhoseAnswerWasLostAndThatWasKeptIsListedRevoked)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    int n = 0;
    for (const AssessmentWindow& win : kWindows) {
        SCOPED_TRACE(win.name);
        const QString number = QString("CL98%1").arg(++n, 2, 10, QLatin1Char('0'));
        addLine(win, number, "CL", "CL101", "42000");
        addLine(win, number, "CL", "CL103", "115000");
        frmFinal* w = open(kPatient);
        UiScript::reset();
        w->cmdNextPatient_Click(win.action);
        ASSERT_TRUE(win.list()) << UiScript::lastText().toStdString();
        win.list()->window()->show();
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            lost.runWhileCommitting([&] { revokeLine(win, number, "CL103"); });
        }
        EXPECT_EQ(UiScript::lastText(), "The last save was kept: DUAL CHAMBER PACEMAKER INSERTION of assessment " + number + " revoked.");
        EXPECT_EQ(statusOf(number, "CL103").toStdString(), "REVOKED");
        FlexGrid* list = win.list();
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, 6).trimmed() == number)
                EXPECT_EQ(list->TextMatrix(r, 11) == "REVOKED", list->TextMatrix(r, 4) == "CL103") << r;
        UiScript::reset();
        delete frmCashAssessment::existing();
        delete frmAssessmentClinical::existing();
        delete frmFinal::existing();
    }
}

} // namespace
