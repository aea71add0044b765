// The department's side of the requests other stations send it: the communication file, the
// processing window, the reprints and the confirmed schedules.
#include "support/FocusMark.h"
#include "support/ListItems.h"
#include "support/OneRowRule.h"
#include "support/TestDatabase.h"
#include "support/TypeKeys.h"
#include "support/Workstations.h"
#include "exam_requests/RequestProcessingData.h"
#include "patients/CaseActionsData.h"
#include "hospital/StayTables.h"

#include "access/frmTransaction_UserValidation.h"
#include "components/Component.h"
#include "components/StationComponents.h"
#include "exam_requests/frmCommunication.h"
#include "shared/LedgerNotice.h"
#include "exam_requests/frmPrintRequestForm.h"
#include "exam_requests/frmProcessRequests.h"
#include "support/ServerLink.h"
#include "support/TableOutOfReach.h"
#include "exam_requests/frmRequestReprint.h"
#include "exam_requests/frmScheduleRequestStatus.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/reports/modReports.h"
#include "workspace/frmFinal.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

class RequestProcessing : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        StationParameters().LoadParameters();
        // Only this test's requests are open for the department.
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'X' WHERE RevenueID = 'CL'");
        const Recordset withCase = conn().query(
            "SELECT P.IDNum, P.HospNum, M.LastName, M.FirstName FROM CLINICAL_AREA..tbCLPatient P "
            "JOIN PATIENT_DATA..tbPatient A ON A.IDNum = P.IDNum JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
            "WHERE P.RecordStatus = 'X' AND P.DateDischarged IS NULL AND A.DcrDate IS NULL ORDER BY P.IDNum LIMIT 1");
        const Recordset without = conn().query(
            "SELECT A.IDNum, A.HospNum, M.LastName, M.FirstName FROM PATIENT_DATA..tbPatient A "
            "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = A.HospNum WHERE A.DcrDate IS NULL AND A.HospNum NOT IN "
            "(SELECT HospNum FROM CLINICAL_AREA..tbCLPatient) ORDER BY A.IDNum LIMIT 1");
        ASSERT_FALSE(withCase.isEmpty());
        ASSERT_FALSE(without.isEmpty());
        caseId = withCase.text("IDNum");
        caseHosp = withCase.text("HospNum");
        caseName = withCase.text("LastName").trimmed() + " " + withCase.text("FirstName").trimmed();
        noCaseId = without.text("IDNum");
        noCaseHosp = without.text("HospNum");
        noCaseName = without.text("LastName") + " " + without.text("FirstName");
        ReportLog::clear();
        UiScript::reset();
    }
    void addRequest(const QString& no, const QString& id, const QString& hosp, const QString& item, const QVariant& status,
                    const QString& printed = QString(), const QString& stat = "N", double amount = 1500)
    {
        conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, "
                       "RequestDate, StationID, UserID, RecordStatus, Printed, Stat, Description, Amount) "
                       "VALUES (?, ?, ?, 'CL', ?, 1, ?, '3F', 'N01', ?, ?, ?, ?, ?)",
                       {no, id, hosp, item, QDateTime::currentDateTime().addSecs(-600), status, printed, stat,
                        "EXAM " + item, amount});
        conn().execute("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity, RecordStatus) "
                       "VALUES (?, ?, 'CL', ?, 1, ?)",
                       {no, id, item, status});
    }
    // The request form of request `no` of the case's patient, reprinted from File > Reprint Request
    // Form with its Print button: the text printed ("" when nothing was).
    QString reprintedForm(const QString& no)
    {
        frmRequestReprint reprint;
        reprint.cboSearchType->setCurrentIndex(0);
        reprint.txtKey->setText(caseHosp);
        reprint.lblRegister_Click();
        const int row = rowOf(reprint.mshRequests, 11, no);
        EXPECT_GT(row, 0);
        if (row <= 0) return QString();
        reprint.mshRequests->setCurrentCell(row, 1);
        ReportLog::clear();
        reprint.cmdPrint->click();
        EXPECT_EQ(ReportLog::calls().size(), 1) << UiScript::texts().join(" | ").toStdString();
        if (ReportLog::calls().size() != 1) return QString();
        EXPECT_TRUE(ReportCallAt(0).error.isEmpty()) << ReportCallAt(0).error.toStdString();
        return ReportCallAt(0).text;
    }
    QString statusOf(const QString& no)
    {
        return conn().query("SELECT COALESCE(RecordStatus, '') AS S FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = ?", {no}).text("S");
    }
    static int rowOf(FlexGrid* g, int col, const QString& text)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, col).trimmed() == text) return r;
        return -1;
    }
    // The next validation: user CL001 with a typed reason.
    static void validateWithReason(const QString& reason)
    {
        UiScript::queueDialog("frmTransaction_UserValidation", [reason](QDialog* d) {
            auto* v = static_cast<frmTransaction_UserValidation*>(d);
            QTest::keyClicks(v->txtUserID, "CL001");
            QTest::keyClick(v->txtUserID, Qt::Key_Return);
            v->txtRemarks->setPlainText(reason);
            QTest::keyClicks(v->txtAccessCode, "CATH1");
            QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
        });
    }
    QString caseId, caseHosp, caseName, noCaseId, noCaseHosp, noCaseName;
};

TEST_F(RequestProcessing, TheListShowsOpenRequestsWithTheirStatAndPrintedMarks)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());             // null status: open
    addRequest("T2", caseId, caseHosp, "CL102", QString(""), "P", "Y");   // empty status: open, printed STAT
    addRequest("T3", caseId, caseHosp, "CL103", QString("X"));
    addRequest("T4", caseId, caseHosp, "CL104", QString("R"));
    // another station's program spelled its own code otherwise: the station is named all the same
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET StationID = '3f ' WHERE RequestNum = 'T1'");
    frmCommunication w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    FlexGrid* g = w.mfgrdPatient;
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->Cols(), 13);
    EXPECT_TRUE(w.cmdPrint->isHidden());
    const int open = rowOf(g, 10, "T1"), stat = rowOf(g, 10, "T2");
    ASSERT_GT(open, 0);
    ASSERT_GT(stat, 0);
    EXPECT_EQ(g->TextMatrix(open, 0), caseId);
    EXPECT_EQ(g->TextMatrix(open, 4), "EXAM CL101");
    EXPECT_EQ(g->TextMatrix(open, 6), conn().scalar("SELECT Station FROM STATION..tbNurseStation WHERE StationID = '3F'").toString());
    EXPECT_EQ(g->columnWidth(10), 0);
    for (int col : {0, 4, 12}) {
        EXPECT_EQ(g->item(stat, col)->foreground().color(), QColor(238, 0, 0)) << col;
        EXPECT_EQ(g->item(stat, col)->background().color(), QColor(192, 255, 192)) << col;
        EXPECT_NE(g->item(open, col)->background().color(), QColor(192, 255, 192)) << col;
    }
    // Nothing left open: the next activation says so.
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'X' WHERE RevenueID = 'CL'");
    EXPECT_FALSE(w.Form_Activate());
}

// The form printed from the list marks its request printed in a transaction of its own, as a
// posting does: the views of its admission hear of it (the workspace's request status).
TEST_F(RequestProcessing, APrintedFormMarksItsRequestAndItsAdmissionHears)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    addRequest("T2", caseId, caseHosp, "CL102", QVariant());
    QObject view;
    QStringList heard;
    LedgerNotice::followRequests(&view, [&heard](const QString& idNum) { heard << idNum.trimmed(); });
    frmCommunication w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int row = rowOf(w.mfgrdPatient, 10, "T1");
    ASSERT_GT(row, 0);
    w.mfgrdPatient->setCurrentCell(row, 1);
    w.mfgrdPatient_EnterCell();
    w.cmdPrint->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).params.value(3), "T1");
    EXPECT_EQ(conn().query("SELECT Printed FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T1'").text("Printed"), "P");
    EXPECT_EQ(conn().query("SELECT COALESCE(Printed, '') AS P FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T2'").text("P").trimmed(), "");
    EXPECT_EQ(heard, QStringList{caseId.trimmed()});
    EXPECT_FALSE(conn().inTransaction());
}

// Each row's colours come from its own marks at every reload: a row that moves up into the place of
// a revoked printed STAT row takes none of its colours.
TEST_F(RequestProcessing, RowColoursFollowEachRowAfterEveryReload)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant(), "P", "Y");
    addRequest("T2", caseId, caseHosp, "CL102", QVariant());
    addRequest("T3", caseId, caseHosp, "CL103", QVariant(), "P");
    addRequest("T4", caseId, caseHosp, "CL104", QVariant(), QString(), "Y");
    frmCommunication w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    FlexGrid* g = w.mfgrdPatient;
    const auto expectColoursOfTheirMarks = [g](const char* when) {
        SCOPED_TRACE(when);
        for (int r = 1; r < g->Rows(); ++r) {
            const bool printed = g->TextMatrix(r, 11).trimmed() == "P", stat = g->TextMatrix(r, 12).trimmed() == "Y";
            for (int col : {0, 4, 12}) {
                SCOPED_TRACE(g->TextMatrix(r, 10).toStdString() + " column " + std::to_string(col));
                EXPECT_EQ(g->item(r, col)->background().color() == QColor(192, 255, 192), printed);
                EXPECT_EQ(g->item(r, col)->foreground().color() == QColor(238, 0, 0), stat);
            }
        }
    };
    expectColoursOfTheirMarks("first showing");
    for (const char* revoked : {"T1", "T3"}) {
        w.mfgrdPatient->setCurrentCell(rowOf(g, 10, revoked), 0);
        UiScript::queueAnswer(vbYes);
        validateWithReason("WRONG EXAM");
        w.cmdRevoke->click();
        ASSERT_EQ(statusOf(revoked), "R");
        expectColoursOfTheirMarks(revoked);
    }
    // Printed at another workstation meanwhile: the next reload paints it.
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET Printed = 'P' WHERE RequestNum = 'T2'");
    ASSERT_TRUE(w.Form_Activate());
    ASSERT_EQ(g->Rows(), 3);
    expectColoursOfTheirMarks("printed elsewhere");
}

// A request whose hospital number was not written (empty or null) still names its patient,
// found by the admission number: in the list, on the request form and on the pending-requests
// report; the reprint search by hospital number finds it.
TEST_F(RequestProcessing, ARequestWithoutHospitalNumberNamesThePatientOfItsAdmission)
{
    const Recordset visit = conn().query("SELECT V.IDNum, V.HospNum, M.LastName, M.FirstName FROM PATIENT_DATA..TBOUTPATIENT V "
                                         "JOIN PATIENT_DATA..tbMaster M ON M.HospNum = V.HospNum ORDER BY V.IDNum LIMIT 1");
    ASSERT_FALSE(visit.isEmpty());
    const Recordset admitted = conn().query("SELECT LastName, FirstName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?", {caseHosp});
    struct Case { const char* no; QString id, hosp, last, first; QVariant stored; };
    const Case cases[] = {
        {"T1", caseId, caseHosp, admitted.text("LastName"), admitted.text("FirstName"), QString("")},
        {"T2", visit.text("IDNum"), visit.text("HospNum"), visit.text("LastName"), visit.text("FirstName"), QVariant()},
    };
    for (const Case& c : cases) {
        addRequest(c.no, c.id, c.hosp, "CL101", QVariant());
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET HospNum = ? WHERE RequestNum = ?", {c.stored, c.no});
    }
    frmCommunication w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        const int row = rowOf(w.mfgrdPatient, 10, c.no);
        ASSERT_GT(row, 0);
        EXPECT_EQ(w.mfgrdPatient->TextMatrix(row, 1), c.last);
        EXPECT_EQ(w.mfgrdPatient->TextMatrix(row, 2), c.first);

        ReportLog::clear();
        ShowReport({.file = "CathLabRequestForm.RPT", .params = {Session.HospName, Session.HospAddress, "CL001", c.no, "0"},
                    .view = ReportView::ModalViewer, .caption = "Print Request Form"});
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const QString form = ReportCallAt(0).text;
        EXPECT_TRUE(form.contains(c.last + ", " + c.first)) << form.toStdString();
        EXPECT_TRUE(form.contains("Hospital No.\n" + c.hosp) || form.contains("Hospital No.\t" + c.hosp)) << form.toStdString();

        frmRequestReprint reprint;
        reprint.cboSearchType->setCurrentIndex(0);
        reprint.txtKey->setText(c.hosp);
        reprint.lblRegister_Click();
        EXPECT_GT(rowOf(reprint.mshRequests, 11, c.no), 0);
    }
    ReportLog::clear();
    ShowReport({.file = "List_Of_All_PendingRequest_ByAll_Station.Rpt", .params = {QString()}, .view = ReportView::ModalViewer});
    ASSERT_EQ(ReportLog::calls().size(), 1);
    for (const Case& c : cases) EXPECT_TRUE(ReportCallAt(0).text.contains(c.last + ", " + c.first)) << c.no;
}

TEST_F(RequestProcessing, AnEmptyListClosesTheWindow)
{
    frmCommunication w;
    runModal(&w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(RequestProcessing, APatientWithoutADepartmentCaseIsNotProcessed)
{
    addRequest("T1", noCaseId, noCaseHosp, "CL101", QVariant());
    frmCommunication w;
    w.show();
    w.mfgrdPatient->setCurrentCell(1, 0);
    w.cmdChoose->click();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(UiScript::lastText(), "Please register " + noCaseName + " as Cathlab patient first.");
    EXPECT_EQ(ShownBox(0).title, "Message");
    EXPECT_FALSE(UiScript::dialogsRun().contains("frmProcessRequests"));
    EXPECT_EQ(statusOf("T1"), "");
}

// Another station's program wrote a request of one admission under another person's hospital number
// (or spelled the admission's own otherwise): the choice refuses the first in words naming both
// numbers, where the processing window showed the request's patient's name beside the admission's
// stay and birth date and printed the two mixed on the form; the second goes on to the processing.
TEST_F(RequestProcessing, ARequestWrittenUnderAnotherPersonThanItsAdmissionIsRefusedAtTheChoice)
{
    const struct {
        const char* what;
        QString hosp;
        bool refused;
    } cases[] = {
        {"another person's number", noCaseHosp, true},
        {"the admission's own number padded, in small letters", caseHosp.toLower() + "  ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'X' WHERE RevenueID = 'CL'");
        addRequest("T7", caseId, c.hosp, "CL101", QVariant());
        frmCommunication w;
        w.show();
        UiScript::reset();
        bool processingOpened = false;
        UiScript::queueDialog("frmProcessRequests", [&](QDialog*) { processingOpened = true; });
        w.mfgrdPatient->setCurrentCell(1, 0);
        w.cmdChoose->click();
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_EQ(processingOpened, !c.refused) << texts.toStdString();
        if (c.refused) {
            EXPECT_TRUE(texts.contains("Request T7 is written under hospital number " + noCaseHosp + ", but its admission " + caseId +
                                       " is kept under hospital number " + caseHosp))
                << texts.toStdString();
        }
        EXPECT_EQ(statusOf("T7"), "");
        conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T7'");
        conn().execute("DELETE FROM STATION..tbNurseLogbook WHERE RequestNum = 'T7'");
    }
}

// Another program's second row of the request's admission (its number padded, another patient's
// hospital number; the rule of one row per admission lost): choosing the request refuses the two
// rows in words, where it judged the patient by whichever row came first (a patient with a case
// told to register, or one without a case let through to the processing).
TEST_F(RequestProcessing, ARequestOfAnAdmissionTwoRowsHoldIsRefusedInWordsAtTheChoice)
{
    LoseOneRowRule(conn(), "patient_data", "ux_tbPatient_OneRow");
    const struct {
        const char *what, *no;
        QString id, hosp, otherHosp;
    } cases[] = {
        {"a patient without a case, the second row another's with one", "T1", noCaseId, noCaseHosp, caseHosp},
        {"a patient with a case, the second row another's without one", "T2", caseId, caseHosp, noCaseHosp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'X' WHERE RevenueID = 'CL'");
        addRequest(c.no, c.id, c.hosp, "CL101", QVariant());
        conn().execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (LOWER(?) || ' ', ?, GETDATE())",
                       {c.id, c.otherHosp});
        frmCommunication w;
        w.show();
        UiScript::reset();
        w.mfgrdPatient->setCurrentCell(1, 0);
        w.cmdChoose->click();
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_TRUE(texts.contains("The database holds 2 rows for " + c.id + " in PATIENT_DATA..tbPatient")) << texts.toStdString();
        EXPECT_FALSE(texts.contains("Please register")) << texts.toStdString();
        EXPECT_EQ(UiScript::shown().size(), 1) << texts.toStdString();
        EXPECT_FALSE(UiScript::dialogsRun().contains("frmProcessRequests"));
        EXPECT_EQ(statusOf(c.no), "");
    }
}

// The same second row of the request's admission (the request without a hospital number, so its
// patient is found by the admission): before the choice the list's row names the patient field by
// field, each of last, first and middle name one value, marked where the two rows give two, where
// it showed both surnames marked beside one row's first and middle names unmarked.
TEST_F(RequestProcessing, TheListNamesThePatientOfAnAdmissionTwoRowsHoldFieldByField)
{
    LoseOneRowRule(conn(), "patient_data", "ux_tbPatient_OneRow");
    const struct {
        const char* what;
        QString otherHosp;
    } cases[] = {{"another patient's row", noCaseHosp}, {"the same patient's row again", caseHosp}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T1'");
        conn().execute("DELETE FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1'");
        conn().execute("DELETE FROM PATIENT_DATA..tbPatient WHERE (IDNum) = ' ' || ?", {caseId});
        addRequest("T1", caseId, QString(), "CL101", QVariant());
        conn().execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (' ' || ?, ?, GETDATE())", {caseId, c.otherHosp});
        frmCommunication w;
        w.show();
        const int row = rowOf(w.mfgrdPatient, 10, "T1");
        ASSERT_GT(row, 0);
        bool differs = false;
        const char* names[] = {"LastName", "FirstName", "MiddleName"};
        for (int f = 0; f < 3; ++f) {
            QStringList texts;
            for (const QString& hosp : {caseHosp, c.otherHosp}) {
                const QString text = conn().query(QString("SELECT COALESCE(%1, '') AS N FROM PATIENT_DATA..tbMaster WHERE HospNum = ?").arg(names[f]),
                                                  {hosp})
                                         .text("N")
                                         .trimmed();
                if (!texts.contains(text)) texts << text;
            }
            texts.sort();
            differs = differs || texts.size() > 1;
            EXPECT_EQ(w.mfgrdPatient->TextMatrix(row, 1 + f), texts.size() > 1 ? texts.join(" / ") + " (2 rows)" : texts.first()) << names[f];
        }
        EXPECT_EQ(differs, c.otherHosp != caseHosp);
        // where no name differs the request's exam carries the mark: the row is never shown as if one row held it
        EXPECT_EQ(w.mfgrdPatient->TextMatrix(row, 4).endsWith(" (2 rows)"), !differs) << w.mfgrdPatient->TextMatrix(row, 4).toStdString();
    }
}

// Enter on the row the arrows chose does what its double-click does: the patient's requests open
// in the processing window, or a patient without a case of the department is named.
TEST_F(RequestProcessing, EnterOnARowDoesWhatItsDoubleClickDoes)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    addRequest("T2", noCaseId, noCaseHosp, "CL102", QVariant());
    const struct {
        const char* no;
        bool processed; // else refused in words
    } cases[] = {{"T1", true}, {"T2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        UiScript::reset();
        QString opened;
        frmCommunication w;
        UiScript::queueDialog("frmCommunication", [&](QDialog*) {
            FlexGrid* list = w.mfgrdPatient;
            ASSERT_TRUE(tabTo(list));
            const int row = rowOf(list, 10, c.no);
            ASSERT_GT(row, 0);
            QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
            for (int n = 0; n < 5 && list->currentRow() != row; ++n) QTest::keyClick(list, Qt::Key_Down);
            ASSERT_EQ(list->currentRow(), row);
            EXPECT_GT(FocusMarkPixels(list, row), 0) << "the row the arrows chose is not marked";
            UiScript::queueDialog("frmProcessRequests", [&](QDialog* d) { opened = static_cast<frmProcessRequests*>(d)->txtIDNum->text(); });
            QTest::keyClick(list, Qt::Key_Return);
        });
        runModal(&w);
        if (c.processed) {
            EXPECT_EQ(opened, caseId);
            EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        } else {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(UiScript::lastText(), "Please register " + noCaseName + " as Cathlab patient first.");
        }
    }
}

// End goes to the list's last row and Home to its first, marked there, and Enter takes the row End
// went to (End moved along the row, which the list does not show, and Enter took row 1).
TEST_F(RequestProcessing, HomeAndEndGoToTheFirstAndLastRowAndEnterTakesThatRow)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    addRequest("T2", noCaseId, noCaseHosp, "CL102", QVariant());
    QString opened, last;
    frmCommunication w;
    UiScript::queueDialog("frmCommunication", [&](QDialog*) {
        FlexGrid* list = w.mfgrdPatient;
        ASSERT_TRUE(tabTo(list));
        const int lastRow = list->Rows() - 1;
        ASSERT_GE(lastRow, 2);
        QTest::keyClick(list, Qt::Key_End);
        ASSERT_EQ(list->currentRow(), lastRow);
        EXPECT_GT(FocusMarkPixels(list, lastRow), 0) << "the last row is not marked";
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(list->currentRow(), 1);
        QTest::keyClick(list, Qt::Key_End);
        last = list->TextMatrix(lastRow, 10);
        UiScript::queueDialog("frmProcessRequests", [&](QDialog* d) { opened = static_cast<frmProcessRequests*>(d)->txtIDNum->text(); });
        QTest::keyClick(list, Qt::Key_Return);
    });
    runModal(&w);
    ASSERT_TRUE(last == "T1" || last == "T2") << last.toStdString();
    if (last == "T1") {
        EXPECT_EQ(opened, caseId);
    } else {
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(UiScript::lastText(), "Please register " + noCaseName + " as Cathlab patient first.");
    }
}

TEST_F(RequestProcessing, RevocationActsOnlyOnARequestStillOpen)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    addRequest("T2", caseId, caseHosp, "CL102", QVariant());
    frmCommunication w;
    w.show();
    // Processed at another workstation after the list was read.
    w.mfgrdPatient->setCurrentCell(rowOf(w.mfgrdPatient, 10, "T1"), 0);
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'X' WHERE RequestNum = 'T1'");
    UiScript::queueAnswer(vbYes);
    validateWithReason("WRONG EXAM");
    w.cmdRevoke->click();
    EXPECT_EQ(UiScript::lastText(), "This request was processed or revoked at another workstation meanwhile. Nothing was revoked.");
    EXPECT_EQ(statusOf("T1"), "X");
    EXPECT_EQ(w.mfgrdPatient->Rows(), 2); // the list read again

    // An open one is revoked with the typed reason; the question names patient and exam.
    UiScript::reset();
    w.mfgrdPatient->setCurrentCell(rowOf(w.mfgrdPatient, 10, "T2"), 0);
    UiScript::queueAnswer(vbYes);
    validateWithReason("WRONG EXAM");
    w.cmdRevoke->click();
    ASSERT_FALSE(UiScript::shown().isEmpty());
    EXPECT_TRUE(ShownBox(0).text.startsWith("Do you want to revoke this request?\r\n\r\nPatient: "));
    EXPECT_TRUE(ShownBox(0).text.endsWith("\r\nExam: EXAM CL102"));
    EXPECT_EQ(ShownBox(0).title, "Question");
    EXPECT_EQ(statusOf("T2"), "R");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T2' AND RevokeReason = 'WRONG EXAM'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE RequestNum = 'T2' AND RevokeBy = 'CL001'"), 1);
}

// Who revoked a request from the list, and when, stays on the request itself, whether or not it
// has a log-book line; the ordering station's check reads them from there.
TEST_F(RequestProcessing, ARevokedRequestKeepsWhoRevokedItAndWhen)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    addRequest("T2", caseId, caseHosp, "CL102", QVariant());
    conn().execute("DELETE FROM STATION..tbNurseLogbook WHERE RequestNum = 'T2'");
    const QDateTime before = conn().serverDateTime();
    frmCommunication w;
    w.show();
    for (const char* no : {"T1", "T2"}) {
        SCOPED_TRACE(no);
        w.mfgrdPatient->setCurrentCell(rowOf(w.mfgrdPatient, 10, no), 0);
        UiScript::queueAnswer(vbYes);
        validateWithReason("WRONG EXAM");
        w.cmdRevoke->click();
        const Recordset request = conn().query("SELECT RevokeBy, RevokeDate, RevokeReason FROM STATION..TBNURSECOMMUNICATIONFILE "
                                               "WHERE RequestNum = ?", {no});
        EXPECT_EQ(request.text("RevokeBy"), "CL001");
        EXPECT_EQ(request.text("RevokeReason"), "WRONG EXAM");
        const QDateTime when = request.toDateTime("RevokeDate");
        EXPECT_TRUE(when.isValid() && when >= before && when <= conn().serverDateTime()) << when.toString().toStdString();
        const Recordset check = conn().call("STATION..sp_Nurse_Check_Request", {QString::fromLatin1(no)});
        EXPECT_EQ(check.text("RecordStatus"), "R");
        EXPECT_EQ(check.text("RevokeBy"), "CL001");
        EXPECT_EQ(check.toDateTime("RevokeDate"), when);
    }
}

TEST_F(RequestProcessing, CancellingTheValidationRevokesNothing)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    frmCommunication w;
    w.show();
    UiScript::queueAnswer(vbYes);
    w.cmdRevoke->click(); // the validation is closed by its frame
    EXPECT_EQ(statusOf("T1"), "");
    EXPECT_EQ(UiScript::shown().size(), 1);
}

// Opens the processing window from the list and runs the handler on it.
class Processing : public RequestProcessing {
protected:
    void process(const std::function<void(frmProcessRequests*)>& handler)
    {
        frmCommunication w;
        w.show();
        UiScript::queueDialog("frmProcessRequests", [handler](QDialog* d) { handler(static_cast<frmProcessRequests*>(d)); });
        w.mfgrdPatient->setCurrentCell(1, 0);
        w.cmdChoose->click();
        ASSERT_TRUE(UiScript::dialogsRun().contains("frmProcessRequests"));
    }
};

// The requests not read (their catalogue held, the session gone): the list says so, where it was
// left empty as if there were none, and neither Save can be pressed.
TEST_F(Processing, RequestsNotReadSaySoAndNothingCanBeSaved)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    frmCommunication w;
    w.show();
    TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..TBCOOTHERREVENUE"));
    UiScript::reset();
    bool shown = false;
    UiScript::queueDialog("frmProcessRequests", [&shown](QDialog* d) {
        shown = true;
        auto* p = static_cast<frmProcessRequests*>(d);
        EXPECT_EQ(p->mshflexRequests->TextMatrix(1, 2), QStringLiteral("The list could not be read"));
        EXPECT_FALSE(p->cmdSave->isEnabled());
        EXPECT_FALSE(p->cmdSavePrint->isEnabled());
        EXPECT_FALSE(UiScript::shown().isEmpty());
    });
    w.mfgrdPatient->setCurrentCell(1, 0);
    w.cmdChoose->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(statusOf("T1"), "");
}

TEST_F(Processing, SavePrintProcessesEveryListedRequestAndPrintsItsForm)
{
    for (const char* no : {"T1", "T2", "T3"}) addRequest(no, caseId, caseHosp, QString("CL10") + no[1], QVariant());
    process([this](frmProcessRequests* p) {
        EXPECT_EQ(p->mshflexRequests->Rows(), 4);
        EXPECT_EQ(p->txtHospNum->text(), caseHosp);
        // T2 is excluded: it stays open.
        p->mshflexRequests->setCurrentCell(rowOf(p->mshflexRequests, 5, "T2"), 1);
        UiScript::queueAnswer(vbYes);
        p->mnuExclude->trigger();
        EXPECT_EQ(p->mshflexRequests->Rows(), 3);
        p->txtDoctorID->setText("D001");
        validateWithReason(QString());
        p->cmdSavePrint->click();
        EXPECT_FALSE(p->isVisible());
    });
    for (const char* no : {"T1", "T3"}) {
        SCOPED_TRACE(no);
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = ? AND RecordStatus = 'X' "
                        "AND CLForCharging = 'Y' AND Printed = 'P'", {no}), 1);
        const Recordset log = conn().query("SELECT RecordStatus, ProcessBy, ProcessDate FROM STATION..tbNurseLogbook WHERE RequestNum = ?", {no});
        EXPECT_EQ(log.text("RecordStatus"), "X");
        EXPECT_EQ(log.text("ProcessBy"), "CL001");
        EXPECT_TRUE(log.toDateTime("ProcessDate").isValid());
    }
    EXPECT_EQ(statusOf("T2"), "");
    ASSERT_EQ(ReportLog::calls().size(), 2);
    EXPECT_EQ(ReportCallAt(0).fileName(), "CathLabRequestForm.RPT");
    EXPECT_EQ(ReportCallAt(0).params.value(3), "T1");
    EXPECT_EQ(ReportCallAt(1).params.value(3), "T3");
    EXPECT_EQ(ReportCallAt(1).params.value(4), "0");
    EXPECT_EQ(ReportCallAt(1).caption, "Print Request Form");
    EXPECT_EQ(ReportCallAt(1).shown, ReportShown::MedicationSheet);
    EXPECT_TRUE(ReportCallAt(1).error.isEmpty()) << ReportCallAt(1).error.toStdString();
}

// Another program writes the request under another person while the window is open: the save
// refuses it in words inside its transaction, where it processed the request into the admission
// under the other person's number without a word.
TEST_F(Processing, ARequestWrittenUnderAnotherPersonWhileTheWindowIsOpenIsRefusedAtTheSave)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    process([this](frmProcessRequests* p) {
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET HospNum = ? WHERE RequestNum = 'T1'", {noCaseHosp});
        p->txtDoctorID->setText("D001");
        validateWithReason(QString());
        p->cmdSave->click();
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_TRUE(texts.contains("Request T1 is written under hospital number " + noCaseHosp + ", but its admission " + caseId +
                                   " is kept under hospital number " + caseHosp))
            << texts.toStdString();
    });
    EXPECT_EQ(statusOf("T1"), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1' AND ProcessBy IS NOT NULL"), 0);
}

// Another program's second row of the request's number (padded, under another person; the rule of
// one row per request number lost), written while the window is open: the save's check of the
// request refuses the two rows in words, never judging the request by whichever came first.
TEST_F(Processing, ASecondRowOfTheRequestsNumberWrittenWhileTheWindowIsOpenIsRefusedAtTheSave)
{
    LoseOneRowRule(conn(), "station", "ux_TBNURSECOMMUNICATIONFILE_OneRow");
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    process([this](frmProcessRequests* p) {
        addRequest("t1 ", caseId, noCaseHosp, "CL102", QVariant()); // another exam: one pending request per exam stands
        p->txtDoctorID->setText("D001");
        validateWithReason(QString());
        p->cmdSave->click();
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_TRUE(texts.contains("The database holds 2 rows for T1 in STATION..TBNURSECOMMUNICATIONFILE")) << texts.toStdString();
    });
    EXPECT_EQ(statusOf("T1"), "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1' AND ProcessBy IS NOT NULL"), 0);
}

// The list was read while another program had the request under another person, and it was put
// right before the choice: the processing window names the admission's person, read with its
// numbers, where it took the name from the list's row (one person's name beside the other's stay).
TEST_F(Processing, TheWindowNamesThePersonOfTheAdmissionItShowsNotTheListsRow)
{
    addRequest("T1", caseId, noCaseHosp, "CL101", QVariant());
    frmCommunication w;
    w.show();
    ASSERT_EQ(w.mfgrdPatient->TextMatrix(1, 0), caseId);
    EXPECT_EQ(w.mfgrdPatient->TextMatrix(1, 1) + " " + w.mfgrdPatient->TextMatrix(1, 2), noCaseName);
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET HospNum = ? WHERE RequestNum = 'T1'", {caseHosp});
    const Recordset person = conn().query("SELECT LastName, FirstName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?", {caseHosp});
    bool shown = false;
    UiScript::queueDialog("frmProcessRequests", [&](QDialog* d) {
        shown = true;
        auto* p = static_cast<frmProcessRequests*>(d);
        EXPECT_EQ(p->txtHospNum->text(), caseHosp);
        EXPECT_EQ(p->txtLname->text(), person.text("LastName").trimmed());
        EXPECT_EQ(p->txtFname->text(), person.text("FirstName").trimmed());
    });
    w.mfgrdPatient->setCurrentCell(1, 0);
    w.cmdChoose->click();
    EXPECT_TRUE(shown);
}

// Processing whose commit's answer is lost and that the database kept: the program names the
// requests kept and the window ends as after a save, where it stayed open and a second Save named
// the user's own requests as processed at another workstation.
TEST_F(Processing, ProcessingWhoseAnswerWasLostAndThatWasKeptIsNamedAndEndsTheWindow)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    for (const char* no : {"T1", "T2"}) addRequest(no, caseId, caseHosp, QString("CL10") + no[1], QVariant());
    bool openAfter = true;
    process([&](frmProcessRequests* p) {
        p->txtDoctorID->setText("D001");
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            validateWithReason(QString());
            lost.runWhileCommitting([p] { p->cmdSave->click(); });
        }
        openAfter = p->isVisible();
    });
    EXPECT_FALSE(openAfter);
    EXPECT_EQ(UiScript::lastText(), "The last save was kept: requests T1, T2 processed.");
    for (const char* no : {"T1", "T2"}) {
        SCOPED_TRACE(no);
        EXPECT_EQ(statusOf(no), "X");
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE RequestNum = ? AND RecordStatus = 'X'", {no}), 1);
    }
}

// Another program's second row of the request's patient or admission (its number in small letters
// and padded, another patient's; the rule of one row per number lost): the request form reprinted
// marks the patient's name, and a stay's room, as held by two rows, where it printed the first row's
// as the only one.
TEST_F(RequestProcessing, TheRequestFormReprintedMarksAPatientOrStayTwoRowsHold)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    const QString room = conn().query("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?", {caseId}).text("RoomID").trimmed();
    const struct {
        const char *what, *index, *insert;
        QStringList marked;
    } cases[] = {
        {"the patient", "ux_tbMaster_OneRow", "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (LOWER(?) || ' ', 'OTHER', 'PERSON')",
         {"(2 rows)"}},
        {"the stay", "ux_tbPatient_OneRow", "INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES (LOWER(?) || ' ', 'T9003', GETDATE(), '999')",
         {"(2 rows)", room + " (2 rows)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoseOneRowRule(conn(), "patient_data", c.index);
        conn().execute(c.insert, {QString::fromLatin1(c.what) == "the stay" ? caseId : caseHosp});
        const QString form = reprintedForm("T1");
        ASSERT_FALSE(form.isEmpty());
        EXPECT_EQ(form.count(" (2 rows)"), c.marked.size()) << form.toStdString();
        for (const QString& m : c.marked) EXPECT_TRUE(form.contains(m)) << form.toStdString();
        EXPECT_FALSE(form.contains("OTHER")) << form.toStdString();
    }
}

// The requesting doctor's code another program stored twice (a second doctor under it in small
// letters and padded; the rule of one doctor per code lost): the request form reprinted names the
// doctor once, marked as held by two rows, where it printed one of the two as the request's doctor.
TEST_F(RequestProcessing, TheRequestFormReprintedMarksARequestingDoctorTwoRowsHold)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RequestingDoctor = 'D001', RequestingDoctorName = NULL WHERE RequestNum = 'T1'");
    const Recordset doctor = conn().query("SELECT LastName, FirstName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = 'D001'");
    ASSERT_EQ(doctor.recordCount(), 1);
    const QString name = doctor.text("LastName").trimmed() + ", " + doctor.text("FirstName").trimmed();
    ASSERT_LT(name, QString("ZAMORA, PEDRO"));
    LoseOneRowRule(conn(), "build_file", "ux_tbCoDoctor_OneRow");
    conn().execute("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('d001 ', 'ZAMORA', 'PEDRO')");
    const QString form = reprintedForm("T1");
    ASSERT_FALSE(form.isEmpty());
    EXPECT_TRUE(form.contains(name + " (2 rows)")) << form.toStdString();
    EXPECT_EQ(form.count(" (2 rows)"), 1) << form.toStdString();
    EXPECT_FALSE(form.contains("ZAMORA")) << form.toStdString();
}

// A request stored without its description, its exam's code another program stored a second time
// in the catalogue (in small letters and padded, another name; the rule of one row per code lost):
// the form, printed from the request list or reprinted, names the exam once, marked as held by two
// rows, where it printed one of the two names as the exam's.
TEST_F(RequestProcessing, TheRequestFormOfAnExamTwoCatalogueRowsHoldNamesItMarked)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET Description = NULL WHERE RequestNum = 'T1'");
    const Recordset exam = conn().query("SELECT OtherRevenue FROM BUILD_FILE..TBCOOTHERREVENUE WHERE OtherSectionID = 'CL' AND OtherRevenueID = 'CL101'");
    ASSERT_EQ(exam.recordCount(), 1);
    const QString name = exam.text("OtherRevenue").trimmed();
    ASSERT_LT(name, QString("ZZ OTHER EXAM"));
    LoseOneRowRule(conn(), "build_file", "ux_TBCOOTHERREVENUE_OneRow");
    conn().execute("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA) VALUES ('cl ', 'cl101 ', 'ZZ OTHER EXAM', 1)");
    const auto printedFromTheList = [this] {
        frmCommunication w;
        w.show();
        const int row = rowOf(w.mfgrdPatient, 10, "T1");
        EXPECT_GT(row, 0);
        if (row <= 0) return QString();
        w.mfgrdPatient->setCurrentCell(row, 1);
        w.mfgrdPatient_EnterCell();
        ReportLog::clear();
        w.cmdPrint->click();
        EXPECT_EQ(ReportLog::calls().size(), 1) << UiScript::texts().join(" | ").toStdString();
        return ReportLog::calls().size() == 1 ? ReportCallAt(0).text : QString();
    };
    const struct {
        const char* road;
        std::function<QString()> print;
    } roads[] = {{"the request list's Print", printedFromTheList}, {"the reprint", [this] { return reprintedForm("T1"); }}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        const QString form = r.print();
        ASSERT_FALSE(form.isEmpty());
        EXPECT_TRUE(form.contains(name + " (2 rows)")) << form.toStdString();
        EXPECT_EQ(form.count(" (2 rows)"), 1) << form.toStdString();
        EXPECT_FALSE(form.contains("ZZ OTHER EXAM")) << form.toStdString();
    }
}

// A request another program stored without a description or an amount, its department and item
// in small letters and padded, is the catalogue's item: listed under the catalogue's name, and
// processed at its rate.
TEST_F(Processing, ARequestRespelledByAnotherProgramIsNamedAndPricedByTheCatalogue)
{
    conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, RequestDate, "
                   "StationID, UserID) VALUES ('T9', ?, ?, 'cl ', 'cl101 ', 1, ?, '3F', 'N01')",
                   {caseId, caseHosp, QDateTime::currentDateTime().addSecs(-600)});
    const double rate = DbValue::toDouble(conn().scalar("SELECT RateA FROM BUILD_FILE..TBCOOTHERREVENUE WHERE (OtherSectionID) = 'CL' "
                                                        "AND (OtherRevenueID) = 'CL101'"));
    ASSERT_GT(rate, 0);
    frmCommunication list;
    list.show();
    const int listed = rowOf(list.mfgrdPatient, 10, "T9");
    ASSERT_GT(listed, 0);
    EXPECT_EQ(list.mfgrdPatient->TextMatrix(listed, 4), "LEFT HEART CATHETERIZATION");
    list.close();
    process([&](frmProcessRequests* p) {
        const int row = rowOf(p->mshflexRequests, 5, "T9");
        ASSERT_GT(row, 0);
        EXPECT_EQ(p->mshflexRequests->TextMatrix(row, 2).trimmed(), "LEFT HEART CATHETERIZATION");
        EXPECT_EQ(QString(p->mshflexRequests->TextMatrix(row, 4)).remove(',').toDouble(), rate);
        p->close();
    });
}

// An exam another program stored a second time in the catalogue ('cl101 ' beside CL101, at another
// rate; the rule of one row per code lost): the department's list and the processing window show its
// request once (the processing window's exam marked), and the processing posts it once.
TEST_F(Processing, ARequestOfAnExamTwoCatalogueRowsHoldIsListedOnceAndNeverPostedTwice)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    LoseOneRowRule(conn(), "build_file", "ux_TBCOOTHERREVENUE_OneRow");
    conn().execute("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA) "
                   "VALUES ('CL', 'cl101 ', 'LEFT HEART CATHETERIZATION', 1)");
    frmCommunication list;
    list.show();
    int listed = 0;
    for (int r = 1; r < list.mfgrdPatient->Rows(); ++r) listed += list.mfgrdPatient->TextMatrix(r, 10) == "T1";
    EXPECT_EQ(listed, 1);
    list.close();
    process([](frmProcessRequests* p) {
        EXPECT_EQ(p->mshflexRequests->Rows(), 2);
        EXPECT_TRUE(p->mshflexRequests->TextMatrix(1, 2).trimmed().endsWith(" (2 rows)")) << p->mshflexRequests->TextMatrix(1, 2).toStdString();
        p->txtDoctorID->setText("D001");
        validateWithReason(QString());
        p->cmdSavePrint->click();
    });
    const QString texts = UiScript::texts().join(" | ");
    EXPECT_FALSE(texts.contains("more than one row")) << texts.toStdString();
    const QString table = StayTables::Of(caseId).charges;
    EXPECT_LE(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = ? AND ItemID = 'CL101' AND DrCr = 'D'").arg(table), {caseId}), 1)
        << texts.toStdString();
}

// The requesting doctor's code another program stored in small letters and padded is the doctor's
// code: the printed form of the processed request names the doctor.
TEST_F(Processing, TheFormNamesTheRequestingDoctorWhateverSpellingHisCodeWasStoredIn)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RequestingDoctor = 'd003  ' WHERE RequestNum = 'T1'");
    const QString name = conn().query("SELECT LastName FROM BUILD_FILE..tbCoDoctor WHERE (DoctorID) = 'D003'").text("LastName").trimmed();
    ASSERT_FALSE(name.isEmpty());
    process([](frmProcessRequests* p) {
        p->txtDoctorID->setText("D002");
        QTest::keyClick(p->txtDoctorID, Qt::Key_Return);
        validateWithReason(QString());
        p->cmdSavePrint->click();
    });
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_TRUE(ReportCallAt(0).text.contains(name)) << ReportCallAt(0).text.toStdString();
}

// Requests sent by several stations, each with its own requesting doctor (one with none): the
// doctor typed in the window is only asked for, so every processed request keeps its own and the
// form of each prints it.
TEST_F(Processing, EachProcessedRequestKeepsTheDoctorItsStationGaveIt)
{
    const struct { const char* no; const char* station; const char* doctor; } requests[] = {
        {"T1", "ER", "D001"}, {"T2", "3F", "D003"}, {"T3", "ICU", ""}, {"T4", "3F", "D001"}};
    for (const auto& r : requests) {
        addRequest(r.no, caseId, caseHosp, QString("CL10") + r.no[1], QVariant());
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET StationID = ?, RequestingDoctor = ? WHERE RequestNum = ?",
                       {r.station, *r.doctor ? QVariant(QString::fromLatin1(r.doctor)) : QVariant(), r.no});
    }
    const auto doctorName = [this](const char* id) {
        const Recordset d = conn().query("SELECT LastName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?", {id});
        return d.text("LastName").trimmed();
    };
    const QString formerName = doctorName("D001"), typedName = doctorName("D002");
    ASSERT_FALSE(formerName.isEmpty());
    ASSERT_FALSE(typedName.isEmpty());
    ASSERT_NE(formerName, typedName);
    process([](frmProcessRequests* p) {
        ASSERT_EQ(p->mshflexRequests->Rows(), 5);
        p->txtDoctorID->setText("D002");
        QTest::keyClick(p->txtDoctorID, Qt::Key_Return); // the doctor found by the search
        validateWithReason(QString());
        p->cmdSavePrint->click();
        EXPECT_FALSE(p->isVisible());
    });
    for (const auto& r : requests) {
        SCOPED_TRACE(r.no);
        const Recordset rs = conn().query("SELECT RecordStatus, COALESCE(RequestingDoctor, '') AS Doctor, "
                                          "COALESCE(RequestingDoctorName, '') AS DoctorName FROM STATION..TBNURSECOMMUNICATIONFILE "
                                          "WHERE RequestNum = ?", {r.no});
        EXPECT_EQ(rs.text("RecordStatus"), "X");
        EXPECT_EQ(rs.text("Doctor"), QString::fromLatin1(r.doctor));
        EXPECT_EQ(rs.text("DoctorName"), "");
    }
    ASSERT_EQ(ReportLog::calls().size(), 4);
    EXPECT_EQ(ReportCallAt(0).params.value(3), "T1");
    const QString erForm = ReportCallAt(0).text;
    EXPECT_TRUE(erForm.contains(formerName)) << erForm.toStdString();
    EXPECT_FALSE(erForm.contains(typedName)) << erForm.toStdString();
    // the request that came without a doctor names none
    const QString noDoctor = ReportCallAt(2).text;
    EXPECT_EQ(ReportCallAt(2).params.value(3), "T3");
    EXPECT_FALSE(noDoctor.contains(QRegularExpression("Requesting Doctor\\s*,"))) << noDoctor.toStdString();
}

// A request another station's program sent without a log-book line: processing it makes the line,
// with who processed it and when, and the printed form shows them.
TEST_F(Processing, ARequestWithoutALogBookLineGetsOneAndItsFormShowsTheProcessing)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    conn().execute("DELETE FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1'");
    process([](frmProcessRequests* p) {
        p->txtDoctorID->setText("D001");
        validateWithReason(QString());
        p->cmdSavePrint->click();
    });
    const Recordset log = conn().query("SELECT IDNum, RevenueID, ItemID, RecordStatus, ProcessBy, ProcessDate, StationID "
                                       "FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1'");
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log.text("IDNum"), caseId);
    EXPECT_EQ(log.text("RevenueID") + "/" + log.text("ItemID") + "/" + log.text("StationID"), "CL/CL101/3F");
    EXPECT_EQ(log.text("RecordStatus"), "X");
    EXPECT_EQ(log.text("ProcessBy"), "CL001");
    const QDateTime when = log.toDateTime("ProcessDate");
    ASSERT_TRUE(when.isValid());
    ASSERT_EQ(ReportLog::calls().size(), 1);
    const QString form = ReportCallAt(0).text;
    EXPECT_TRUE(form.contains("CL001 " + when.toString("MM/dd/yyyy hh:mm AP"))) << form.toStdString();
}

// A request's log-book line is one record: another program's second line of the request, its number
// in small letters and padded, is named with the first in words, and neither the processing nor the
// revocation of the request changes either line or the request.
TEST_F(Processing, ARequestWhoseLogBookLineTwoRowsHoldIsRefusedInWords)
{
    const struct {
        const char* name;
        std::function<void()> act;
    } roads[] = {
        {"processed",
         [this] {
             process([](frmProcessRequests* p) {
                 p->txtDoctorID->setText("D001");
                 validateWithReason(QString());
                 p->cmdSavePrint->click();
             });
         }},
        {"revoked",
         [] {
             frmCommunication w;
             w.show();
             w.mfgrdPatient->setCurrentCell(rowOf(w.mfgrdPatient, 10, "T1"), 0);
             UiScript::queueAnswer(vbYes);
             validateWithReason("WRONG EXAM");
             w.cmdRevoke->click();
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        conn().execute("DELETE FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1'");
        conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T1'");
        addRequest("T1", caseId, caseHosp, "CL101", QVariant());
        conn().execute("INSERT INTO STATION..tbNurseLogbook (RequestNum, IDNum, RevenueID, ItemID, Quantity) VALUES ('t1 ', ?, 'cl', 'CL101', 1)",
                       {caseId});
        UiScript::reset();
        ReportLog::clear();
        road.act();
        const QString texts = UiScript::texts().join(" | ");
        EXPECT_TRUE(texts.contains("This record is stored in 2 rows of STATION..tbNurseLogbook")) << texts.toStdString();
        EXPECT_TRUE(texts.contains("'T1'") && texts.contains("'t1 '")) << texts.toStdString();
        EXPECT_EQ(statusOf("T1"), "");
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1' AND ProcessBy IS NULL AND RevokeBy IS NULL "
                        "AND COALESCE(RecordStatus, '') = ''"),
                  2);
    }
}

TEST_F(Processing, RefusalsBeforeAnythingIsWritten)
{
    struct Case { double amount; const char* doctor; bool validate; const char* message; } cases[] = {
        {0, "D001", false, "Zero amount is not allowed for processing."},
        {1500, "", false, "Please provide requesting doctor."},
        {1500, "D001", false, "Requests were not processed."}, // the validation closed by its frame
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'R' WHERE RevenueID = 'CL'");
        const QString no = QString("R%1").arg(++n);
        addRequest(no, caseId, caseHosp, "CL101", QVariant(), QString(), "N", c.amount);
        UiScript::reset();
        process([&c](frmProcessRequests* p) {
            p->txtDoctorID->setText(QString::fromLatin1(c.doctor));
            p->cmdSave->click();
            EXPECT_EQ(UiScript::lastText(), c.message);
            EXPECT_EQ(LastShown().title, "Notification");
        });
        EXPECT_EQ(statusOf(no), "");
    }
}

// A save refused for want of a doctor leaves the keys in the doctor's code box: the code typed next
// goes there, Tab passes its search button before the name as the row reads, and the save goes on.
TEST_F(Processing, ASaveRefusedForWantOfADoctorPutsTheKeysInTheDoctorsCode)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    process([](frmProcessRequests* p) {
        ASSERT_TRUE(p->txtDoctorID->text().trimmed().isEmpty());
        ASSERT_TRUE(tabTo(p->cmdSave)); // Alt+S is the Stat box's too
        QTest::keyClick(p->cmdSave, Qt::Key_Space);
        EXPECT_EQ(UiScript::lastText(), "Please provide requesting doctor.");
        ASSERT_EQ(QApplication::focusWidget(), p->txtDoctorID);
        QTest::keyClick(p->txtDoctorID, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), p->cmdDoctor);
        QTest::keyClick(p->cmdDoctor, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), p->txtDoctor);
        QTest::keyClick(p->txtDoctor, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), p->txtDoctorID);
        QTest::keyClicks(p->txtDoctorID, "D001");
        QTest::keyClick(p->txtDoctorID, Qt::Key_Return);
        EXPECT_EQ(p->txtDoctorID->text(), "D001");
        validateWithReason(QString());
        ASSERT_TRUE(tabTo(p->cmdSave));
        QTest::keyClick(p->cmdSave, Qt::Key_Space);
    });
    EXPECT_EQ(statusOf("T1"), "X");
}

TEST_F(Processing, ZeroInTheDoctorBoxLetsADoctorNotOnFileBeTypedByName)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    process([](frmProcessRequests* p) {
        p->txtDoctor->setText("OLD NAME");
        p->txtDoctorID->clear();
        QTest::keyClicks(p->txtDoctorID, "a");
        EXPECT_EQ(p->txtDoctorID->text(), "A"); // in capitals
        EXPECT_EQ(p->txtDoctor->text(), "");    // any other key empties the name
        p->txtDoctorID->setText("0");
        QTest::keyClick(p->txtDoctorID, Qt::Key_Return);
        EXPECT_FALSE(p->cmdDoctor->isEnabled());
        EXPECT_FALSE(p->txtDoctor->isReadOnly());
        QTest::keyClicks(p->txtDoctor, "DR. VISITING");
        validateWithReason(QString());
        p->cmdSave->click();
    });
    // "0" counts as a doctor for the save; the request keeps the doctor it came with (none)
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T1' AND RecordStatus = 'X' "
                    "AND COALESCE(RequestingDoctor, '') = '' AND COALESCE(RequestingDoctorName, '') = ''"), 1);
}

// The row's menu opens from the keyboard too (the menu key, Shift+F10), on the row the arrows chose:
// a request is left out by keys, and stays open.
TEST_F(Processing, ARequestIsExcludedByKeys)
{
    for (const char* no : {"T1", "T2", "T3"}) addRequest(no, caseId, caseHosp, QString("CL10") + no[1], QVariant());
    process([this](frmProcessRequests* p) {
        FlexGrid* grid = p->mshflexRequests;
        ASSERT_EQ(grid->Rows(), 4);
        ASSERT_TRUE(tabTo(grid));
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } menuKeys[] = {{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}};
        for (const auto& k : menuKeys) {
            QTest::keyClick(grid, Qt::Key_Down);
            const QString request = grid->TextMatrix(grid->currentRow(), 5).trimmed();
            QTest::keyClick(grid, k.key, k.modifiers);
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_EQ(menu, static_cast<QWidget*>(p->mnuPop)) << request.toStdString();
            UiScript::queueAnswer(vbYes);
            QTest::keyClick(menu, Qt::Key_Down); // on to Exclude
            QTest::keyClick(menu, Qt::Key_Return);
            EXPECT_EQ(UiScript::lastText(), QStringLiteral("Are you sure you want to exclude EXAM CL10%1?").arg(request.right(1)));
            EXPECT_EQ(rowOf(grid, 5, request), -1) << request.toStdString();
        }
        EXPECT_EQ(grid->Rows(), 2);
        UiScript::queueAnswer(vbYes);
        p->cmdClose->click();
    });
    EXPECT_EQ(statusOf("T1"), "");
}

// The name belongs to the code: Tab through the code box, forward or back, leaves the doctor the
// request came with; a key that changes the code empties the name.
TEST_F(Processing, OnlyAKeyThatChangesTheDoctorsCodeEmptiesTheName)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RequestingDoctor = 'D001' WHERE RequestNum = 'T1'");
    // the code search the program starts with
    std::unique_ptr<clsCodeSearch> search(ComponentFactory::createAs<clsCodeSearch>(QStringLiteral("CodeSearchform.clsCodeSearch")));
    search->setConnection(&conn());
    Session.CodeSearch = search.get();
    process([](frmProcessRequests* p) {
        const QString name = p->txtDoctor->text();
        ASSERT_FALSE(name.isEmpty());
        ASSERT_TRUE(tabTo(p->txtDoctorID));
        QTest::keyClick(p->txtDoctorID, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), p->txtDoctorID);
        EXPECT_EQ(p->txtDoctor->text(), name);
        ASSERT_TRUE(tabTo(p->txtDoctorID, nullptr, true));
        QTest::keyClick(p->txtDoctorID, Qt::Key_Return); // looked up again: the same doctor
        QTest::keyClick(p->txtDoctorID, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(p->txtDoctor->text(), name);
        ASSERT_TRUE(tabTo(p->txtDoctorID));
        EXPECT_EQ(p->txtDoctorID->text(), "D001");
        QTest::keyClick(p->txtDoctorID, Qt::Key_End);
        QTest::keyClick(p->txtDoctorID, Qt::Key_Backspace);
        EXPECT_EQ(p->txtDoctor->text(), "");
    });
    Session.CodeSearch = nullptr;
}

// The requesting doctor that a request comes with, and one the user searches, show whole in the
// name box: last name, a comma, first and middle names, from the start of the box to its end.
TEST_F(Processing, TheDoctorsWholeNameShows)
{
    const auto wholeNameShown = [](QLineEdit* box) {
        // with the text wholly in view, the caret moves from its start to its end by the text's width
        // (the box scrolls its text as it paints)
        const auto caretAt = [box](int position) {
            box->setCursorPosition(position);
            (void)box->grab();
            return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        };
        const int start = caretAt(0);
        const int end = caretAt(int(box->text().size()));
        return end < box->width() && end - start >= box->fontMetrics().horizontalAdvance(box->text()) - 1;
    };
    // the code search the program starts with
    std::unique_ptr<clsCodeSearch> search(ComponentFactory::createAs<clsCodeSearch>(QStringLiteral("CodeSearchform.clsCodeSearch")));
    search->setConnection(&conn());
    Session.CodeSearch = search.get();
    struct Case { const char* requested; const char* searched; const char* name; };
    const Case cases[] = {
        {"D005", nullptr, "QUIMPO,RAFAEL LIM"},
        {"D007", nullptr, "PE\u00D1AFLOR,JOSE MARTINEZ"},
        {"D001", "D003", "DELA ROSA,MARCO SANTOS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T1'");
        conn().execute("DELETE FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1'");
        addRequest("T1", caseId, caseHosp, "CL101", QVariant());
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RequestingDoctor = ? WHERE RequestNum = 'T1'", {c.requested});
        process([&c, &wholeNameShown](frmProcessRequests* p) {
            if (c.searched) {
                p->txtDoctorID->setText(QString::fromLatin1(c.searched));
                QTest::keyClick(p->txtDoctorID, Qt::Key_Return);
            }
            QApplication::processEvents();
            EXPECT_EQ(p->txtDoctor->text(), QString::fromUtf8(c.name));
            EXPECT_TRUE(wholeNameShown(p->txtDoctor)) << p->txtDoctor->width();
            EXPECT_TRUE(wholeNameShown(p->txtDoctorID)) << p->txtDoctorID->width(); // and its code beside it
            UiScript::queueAnswer(vbYes);
            p->cmdClose->click();
        });
    }
    Session.CodeSearch = nullptr;
}

TEST_F(Processing, AlreadyChargedRowsAreSkippedAndAnAllSkippedSaveSaysSo)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    addRequest("T2", caseId, caseHosp, "CL102", QVariant());
    conn().execute("INSERT INTO BILLING..tbBillDailyBill (IDNum, RevenueID, DrCr, ItemID, Quantity, Amount) VALUES (?, 'CL', 'D', 'CL101', 1, 1500)",
                   {caseId});
    process([](frmProcessRequests* p) {
        p->txtDoctorID->setText("D001");
        validateWithReason(QString());
        p->cmdSave->click();
        EXPECT_FALSE(p->isVisible());
    });
    EXPECT_TRUE(UiScript::texts().contains("EXAM CL101 was previously charged. Please double-check list of charges."));
    EXPECT_EQ(statusOf("T1"), "");
    EXPECT_EQ(statusOf("T2"), "X");
    EXPECT_TRUE(ReportLog::calls().isEmpty());

    // Only the charged one left: nothing is processed, and the save says so.
    UiScript::reset();
    process([](frmProcessRequests* p) {
        p->txtDoctorID->setText("D001");
        validateWithReason(QString());
        p->cmdSave->click();
    });
    EXPECT_EQ(UiScript::lastText(), "No request was processed: every item on the list was skipped.");
    EXPECT_EQ(statusOf("T1"), "");
}

TEST_F(Processing, ARequestProcessedMeanwhileIsLeftAsItIsAndNamed)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    addRequest("T2", caseId, caseHosp, "CL102", QVariant());
    process([this](frmProcessRequests* p) {
        conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET RecordStatus = 'R' WHERE RequestNum = 'T2'");
        p->txtDoctorID->setText("D001");
        validateWithReason(QString());
        p->cmdSave->click();
    });
    EXPECT_TRUE(UiScript::lastText().endsWith("EXAM CL102")) << UiScript::lastText().toStdString();
    EXPECT_EQ(statusOf("T1"), "X");
    EXPECT_EQ(statusOf("T2"), "R");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE RequestNum = 'T2' AND ProcessBy IS NOT NULL"), 0);
}

// The patient's case discharged at another workstation while the requests are open for processing
// (its discharge committed while the save waits on it), or the stay discharged before the save:
// nothing is processed and the user is told, where the requests were processed without a word into a
// case no longer open.
TEST_F(Processing, ACaseDischargedWhileTheRequestsAreOpenIsNotProcessedAndSaysSo)
{
    const QString caseNum = conn().query("SELECT CathLabNum FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = ? AND RecordStatus = 'X'",
                                         {caseId}).text("CathLabNum");
    ASSERT_FALSE(caseNum.isEmpty());
    const QString stay = StayTables::Of(caseId).stay;
    const struct {
        const char* what;
        std::function<void(Connection&)> end; // on the other workstation, in its open transaction
    } endings[] = {
        {"the case discharged", [&](Connection& other) { ASSERT_EQ(CaseActionsData::DischargeCase(other, caseNum, "CL002"), 1); }},
        {"the stay discharged", [&](Connection& other) {
             other.execute(QStringLiteral("UPDATE %1 SET DcrDate = ?, DischargedBy = 'BILL1' WHERE IDNum = ?").arg(stay),
                           {QDateTime::currentDateTime(), caseId});
         }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        addRequest("T1", caseId, caseHosp, "CL101", QVariant());
        process([&](frmProcessRequests* p) {
            p->txtDoctorID->setText("D001");
            validateWithReason(QString());
            auto other = TestDatabase::openAnother();
            other->beginTrans();
            ending.end(*other);
            CommitOnceWaitedFor(*other, conn(), [&] { p->cmdSave->click(); });
            EXPECT_FALSE(p->isVisible());
        });
        EXPECT_EQ(UiScript::lastText(), "The Cathlab case of " + caseName + " was discharged or revoked at another workstation after "
                                        "these requests were chosen. No request was processed.");
        EXPECT_EQ(statusOf("T1"), "");
        EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1' AND ProcessBy IS NOT NULL"), 0);
        // the next ending on an open case again
        conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T1'");
        conn().execute("DELETE FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1'");
        conn().execute("UPDATE CLINICAL_AREA..tbCLPatient SET RecordStatus = 'X', DateDischarged = NULL WHERE CathLabNum = ?", {caseNum});
        conn().execute(QStringLiteral("UPDATE %1 SET DcrDate = NULL, DischargedBy = NULL WHERE IDNum = ?").arg(stay), {caseId});
        UiScript::reset();
    }
}

// Two workstations process one request at the same moment: the second waits for the first, leaves
// the request as the first processed it and names it.
TEST_F(RequestProcessing, TwoWorkstationsProcessingOneRequestAtOnceProcessItOnce)
{
    addRequest("T1", caseId, caseHosp, "CL101", QVariant());
    const QVector<RequestProcessingData::ProcessRow> rows{{"T1", "EXAM CL101"}};
    const QDateTime when(QDate(2026, 12, 10), QTime(10, 0));
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    ASSERT_EQ(RequestProcessingData::ProcessRequests(*other, rows, "CL002", when, false).processed.size(), 1);
    RequestProcessingData::ProcessOutcome second;
    CommitOnceWaitedFor(*other, conn(), [&] {
        second = RequestProcessingData::ProcessRequests(conn(), rows, "CL001", when.addSecs(60), true);
    });
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(second.processed.isEmpty());
    ASSERT_EQ(second.changed.size(), 1);
    EXPECT_EQ(second.changed[0].requestNum, "T1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = 'T1' AND RecordStatus = 'X' "
                    "AND COALESCE(Printed, '') <> 'P'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..tbNurseLogbook WHERE RequestNum = 'T1' AND ProcessBy = 'CL002'"), 1);
}

TEST_F(RequestProcessing, ReprintSearchRefusalsAndMissingRows)
{
    frmRequestReprint requests;
    frmRequestCensusCharging census;
    EXPECT_EQ(requests.cboSearchType->currentText(), "Lastname");
    struct Case { RequestReprintWindow* w; int type; const char* key; const char* message; } cases[] = {
        {&requests, -1, "SMITH", "Please select search type."},
        {&census, -1, "SMITH", "Please select search type."},
        {&requests, 2, "   ", "Please enter search key."},
        {&census, 0, "", "Please enter search key."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        UiScript::reset();
        c.w->cboSearchType->setCurrentIndex(c.type);
        c.w->txtKey->setText(QString::fromLatin1(c.key));
        c.w->lblRegister_Click();
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(UiScript::lastText(), c.message);
        EXPECT_EQ(ShownBox(0).title, "Notification");
    }
    // Reprint before any search: the blank row.
    UiScript::reset();
    requests.cmdPrint->click();
    census.cmdPrint->click();
    EXPECT_EQ(UiScript::texts(), QStringList({"Please select request to proceed printing of request form.",
                                              "Please select patient case to print."}));
    EXPECT_TRUE(ReportLog::calls().isEmpty());
}

TEST_F(RequestProcessing, ReprintSearchesTakeTypedKeysSafelyAndReprintTheChosenRow)
{
    addRequest("T1", caseId, caseHosp, "CL101", QString("X"));
    frmRequestReprint w;
    w.show();
    // A quote in the key is searched for, not run.
    w.cboSearchType->setCurrentIndex(2);
    QTest::keyClicks(w.txtKey, "o'b");
    EXPECT_EQ(w.txtKey->text(), "O'B");
    QTest::keyClick(w.txtKey, Qt::Key_Return);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    EXPECT_EQ(w.mshRequests->TextMatrix(1, 11), "");
    // By admission number: the request, whatever its state.
    w.cboSearchType->setCurrentIndex(1);
    w.txtKey->setText(caseId);
    w.lblRegister_Click();
    const int row = rowOf(w.mshRequests, 11, "T1");
    ASSERT_GT(row, 0);
    EXPECT_EQ(w.mshRequests->TextMatrix(row, 10), "X");
    w.mshRequests->setCurrentCell(row, 1);
    w.cmdPrint->click();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).params.value(3), "T1");
    EXPECT_EQ(ReportCallAt(0).params.value(2).toString(), ReportCallAt(0).params.value(2).toString().toUpper());
    EXPECT_EQ(statusOf("T1"), "X"); // a reprint changes nothing
}

// A search fills the list under the headers the list was laid out with, in both reprint windows.
TEST_F(RequestProcessing, ReprintListsKeepTheirHeadersAfterASearch)
{
    addRequest("T1", caseId, caseHosp, "CL101", QString("X"));
    conn().execute("INSERT INTO CLINICAL_AREA..tbCathLabLogBook (HospNum, IDNum, TransDate, PackageID, RefNum, RecordStatus) "
                   "VALUES (?, ?, ?, 'PKG-RHC', 'CLX0001', 'X')",
                   {caseHosp, caseId, QDateTime::currentDateTime()});
    frmRequestReprint requests;
    frmRequestCensusCharging census;
    const struct { RequestReprintWindow* w; QStringList headers; } windows[] = {
        {&requests, {"Patient Name ", "Hosp. #    ", "ID #   ", "Request Date  ", "Item ID   ", "Description   ", "Remarks     ",
                     "Requested By   ", "Ref. #"}},
        {&census, {"Patient Name ", "Hospital No.    ", "ID. No   ", "Transaction Date  ", "Package"}},
    };
    for (const auto& win : windows) {
        SCOPED_TRACE(win.w->windowTitle().toStdString());
        win.w->show();
        win.w->cboSearchType->setCurrentIndex(1);
        QTest::keyClicks(win.w->txtKey, caseId);
        QTest::keyClick(win.w->txtKey, Qt::Key_Return);
        ASSERT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        ASSERT_GT(win.w->mshRequests->Rows(), 1);
        EXPECT_EQ(win.w->mshRequests->TextMatrix(1, 3).trimmed(), caseId);
        QStringList headers;
        for (int c = 1; c <= win.headers.size(); ++c) headers << win.w->mshRequests->TextMatrix(0, c);
        EXPECT_EQ(headers, win.headers);
        for (int c = win.headers.size() + 1; c < win.w->mshRequests->Cols(); ++c)
            EXPECT_EQ(win.w->mshRequests->TextMatrix(0, c), "") << c;
    }
}

// The surgeon's code another program stored in small letters and padded is the doctor's code: the
// list of confirmed schedules names the surgeon.
TEST_F(RequestProcessing, AConfirmedScheduleNamesItsSurgeonWhateverSpellingHisCodeWasStoredIn)
{
    const Recordset doctor = conn().query("SELECT LastName, FirstName FROM BUILD_FILE..tbCoDoctor WHERE (DoctorID) = 'D003'");
    ASSERT_FALSE(doctor.isEmpty());
    conn().execute("INSERT INTO SCHEDULE..tbORRequest (ScheduleDate, Description, IDNum, HospNum, StationID, RecordStatus, SurgeonCode) "
                   "VALUES (?, 'VALVE REPLACEMENT', ?, ?, 'CL', 'C', 'd003  ')",
                   {conn().serverDateTime().addDays(2), caseId, caseHosp});
    signIn();
    frmScheduleRequestStatus w;
    ASSERT_EQ(w.mshflexPending->Rows(), 2);
    QStringList cells;
    for (int col = 0; col < w.mshflexPending->Cols(); ++col) cells << w.mshflexPending->TextMatrix(1, col).trimmed();
    EXPECT_TRUE(cells.contains(doctor.text("LastName").trimmed() + ", " + doctor.text("FirstName").trimmed())) << cells.join('|').toStdString();
}

TEST_F(RequestProcessing, AConfirmedScheduleIsRevokedOnlyBeforeItsTime)
{
    const QDateTime now = conn().serverDateTime();
    const auto add = [this](const QDateTime& when, const char* status) {
        conn().execute("INSERT INTO SCHEDULE..tbORRequest (ScheduleDate, Description, IDNum, HospNum, StationID, RecordStatus) "
                       "VALUES (?, 'VALVE REPLACEMENT', ?, ?, 'CL', ?)",
                       {when, caseId, caseHosp, QString::fromLatin1(status)});
    };
    add(now.addDays(-1), "C");
    add(now.addDays(2), "C");
    add(now.addDays(3), "P"); // not confirmed: not listed
    signIn();
    frmScheduleRequestStatus w;
    EXPECT_TRUE(w.fraPendingRequest->isVisibleTo(&w));
    ASSERT_EQ(w.mshflexPending->Rows(), 3);
    EXPECT_FALSE(w.cmdPending[1]->isEnabled());
    EXPECT_EQ(w.lblRecNum->text(), "1  out of  2");
    EXPECT_EQ(w.lblInstructions->text(), "Click on the List to Select a Patient.");
    EXPECT_TRUE(w.lblInstructions->isVisibleTo(&w));
    EXPECT_FALSE(w.imgMaouse->pixmap().isNull());
    const auto choose = [&w](int row) {
        w.mshflexPending->setCurrentCell(row, 1);
        Q_EMIT w.mshflexPending->cellClicked(row, 1);
    };
    // The one whose time has passed (listed first).
    choose(1);
    w.cmdPending[1]->click();
    EXPECT_EQ(UiScript::lastText(), "Can't Revoke this Confirmed Request! Please check the schedule date...");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEDULE..tbORRequest WHERE RecordStatus = 'C'"), 2);
    // The coming one, revoked at another workstation meanwhile: the procedure refuses.
    choose(2);
    conn().execute("UPDATE SCHEDULE..tbORRequest SET RecordStatus = 'R' WHERE ScheduleDate > ?", {now});
    UiScript::queueAnswer(vbYes);
    w.cmdPending[1]->click();
    EXPECT_EQ(UiScript::lastText(), "This schedule is no longer confirmed or its time has come. Nothing was revoked.");
    // Confirmed again and revoked.
    conn().execute("UPDATE SCHEDULE..tbORRequest SET RecordStatus = 'C', RevokedBy = NULL WHERE Description = 'VALVE REPLACEMENT' "
                   "AND ScheduleDate > ? AND ScheduleDate < ?", {now, now.addDays(2).addSecs(60)});
    w.Form_Load();
    EXPECT_FALSE(w.cmdPending[1]->isEnabled());
    choose(2);
    UiScript::queueAnswer(vbYes);
    w.cmdPending[1]->click();
    EXPECT_EQ(UiScript::lastText(), "Data Successfully Revoked!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEDULE..tbORRequest WHERE RecordStatus = 'R' AND RevokedBy = 'CL001'"), 1);
    EXPECT_EQ(w.mshflexPending->Rows(), 2);
    EXPECT_FALSE(w.cmdPending[1]->isEnabled());
}

} // namespace

namespace {

class LabFormReprint : public DbTest {
protected:
    void TearDown() override
    {
        delete frmFinal::existing();
        DbTest::TearDown();
    }
    void addPosted(const QString& no, const QString& exam, const QString& section, const QString& stat)
    {
        conn().execute("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, Quantity, "
                       "RequestDate, StationID, UserID, RecordStatus, Stat, SectionID, ReferenceNum, TransplantID, DialysisID) "
                       "VALUES (?, ?, 'H1', 'LB', ?, 1, ?, 'CL', 'CL001', 'X', ?, ?, 'LR777', '1', '2')",
                       {no, m_id, exam, QDateTime::currentDateTime(), stat, section});
    }
    frmPrintRequestForm* open(const QString& id)
    {
        m_id = id;
        PatientContext patient;
        patient.IDNum = id;
        m_form = std::make_unique<frmPrintRequestForm>(patient, QStringLiteral("LR777 "));
        return m_form.get();
    }
    int formLines() { return count("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE RequestNum IN ('L1', 'L2')"); }
    QString m_id;
    std::unique_ptr<frmPrintRequestForm> m_form;
};

TEST_F(LabFormReprint, ReprintWritesEachLineWithItsOwnUrgencyAndPrintsOnce)
{
    signIn();
    for (const char* id : {"2026000001", "2026000001B"}) {
        SCOPED_TRACE(id);
        ReportLog::clear();
        frmPrintRequestForm* w = open(QString::fromLatin1(id));
        // No posted exam under the reference number yet: nothing written or printed.
        const int before = formLines();
        w->cmdOption[1]->click();
        EXPECT_TRUE(ReportLog::calls().isEmpty());
        EXPECT_EQ(formLines(), before);
        conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum IN ('L1', 'L2')");
        addPosted("L1", "CBC", "HEMA", "Y");
        addPosted("L2", "FBS", "CHEM", "N");
        w = open(QString::fromLatin1(id));
        w->cmdOption[1]->click();
        const Recordset lines = conn().query("SELECT RequestNum, Stat, SectionID FROM LABORATORY..tbLabRequestForm "
                                             "WHERE RequestNum IN ('L1', 'L2') ORDER BY RequestNum");
        ASSERT_EQ(lines.recordCount(), 2);
        EXPECT_EQ(lines.textAt(0, "Stat"), "Y");
        EXPECT_EQ(lines.textAt(1, "Stat"), "N");
        ASSERT_EQ(ReportLog::calls().size(), 1);
        const ReportCall& call = ReportCallAt(0);
        EXPECT_EQ(call.fileName(), "LabRequestForm.RPT");
        EXPECT_EQ(call.caption, "REPRINT LABORATORY REQUEST FORM");
        EXPECT_EQ(call.shown, ReportShown::Viewer);
        EXPECT_EQ(call.params.value(9), "LR777");
        EXPECT_EQ(call.params.value(11), "STAT");
        EXPECT_EQ(call.params.value(12), "Transplant");
        EXPECT_EQ(call.params.value(13), "Post-Dialysis");
        EXPECT_EQ(call.params.value(15), QString::fromLatin1(id).endsWith('B') ? "Out-Patient" : "In-Patient");
        EXPECT_EQ(call.params.value(17), "CHEM");
    }
}

// The form's accommodation is the class of the stay's room: every class of the demo's rooms names
// one; a class the hospital has no row for prints blank, never another class's words.
TEST_F(LabFormReprint, TheAccommodationIsTheClassOfTheStaysRoom)
{
    signIn();
    conn().execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClass, RoomRate, Status) VALUES ('299', '2F', 'Z', 900, 'A')");
    const struct {
        const char* room;
        const char* accommodation;
    } cases[] = {{"201", "PRIVATE SUITE"}, {"211", "SEMI-PRIVATE WARD"}, {"213", "OPEN WARD"}, {"216", "SERVICE WARD"}, {"299", ""}};
    const QString id = QStringLiteral("2026000001");
    open(id);
    addPosted("L1", "CBC", "HEMA", "Y");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        conn().execute("UPDATE PATIENT_DATA..tbPatient SET RoomID = ? WHERE IDNum = ?", {QString::fromLatin1(c.room), id});
        ReportLog::clear();
        open(id)->cmdOption[1]->click();
        ASSERT_EQ(ReportLog::calls().size(), 1);
        EXPECT_EQ(ReportCallAt(0).params.value(8).toString(), QString::fromLatin1(c.accommodation));
    }
}

// Room classes another program keeps without their key, holding the stay's room's class twice: a
// catalogue's name, so the form prints the accommodation marked as held by two rows, neither row's
// words as the only ones, and tells nothing; the reprint was refused for the stay, whose row was right.
TEST_F(LabFormReprint, ARoomClassTwoRowsHoldPrintsMarked)
{
    signIn();
    const QString id = QStringLiteral("2026000001");
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = ?", {id});
    LoseTableKey(conn(), "BUILD_FILE..tbCoRoomClass");
    conn().execute("INSERT INTO BUILD_FILE..tbCoRoomClass (RoomClass, Description) SELECT RoomClass, 'ANOTHER PROGRAM''S SUITE' "
                   "FROM BUILD_FILE..tbCoRoom WHERE RoomID = '201'");
    open(id);
    addPosted("L1", "CBC", "HEMA", "Y");
    ReportLog::clear();
    UiScript::reset();
    open(id)->cmdOption[1]->click();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    ASSERT_EQ(ReportLog::calls().size(), 1);
    EXPECT_EQ(ReportCallAt(0).params.value(8).toString(), "ANOTHER PROGRAM'S SUITE (2 rows)");
}

// Another program's second row of the stay ('2026000001 ', another patient's, in an open ward; the
// rule of one row per admission lost): the reprint tells that two rows hold the admission and prints
// no accommodation of either, where it printed the first row's room class as the patient's.
TEST_F(LabFormReprint, AStayTwoRowsHoldIsToldNeverItsFirstRowsAccommodationPrinted)
{
    signIn();
    const QString id = QStringLiteral("2026000001");
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET RoomID = '201' WHERE IDNum = ?", {id});
    LoseOneRowRule(conn(), "patient_data", "ux_tbPatient_OneRow");
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES ('2026000001 ', 'T9003', GETDATE(), '213')");
    open(id);
    addPosted("L1", "CBC", "HEMA", "Y");
    ReportLog::clear();
    UiScript::reset();
    open(id)->cmdOption[1]->click();
    const QString texts = UiScript::texts().join(" | ");
    EXPECT_TRUE(texts.contains("The database holds 2 rows for 2026000001 in PATIENT_DATA..tbPatient")) << texts.toStdString();
    for (const ReportCall& call : ReportLog::calls())
        for (const char* accommodation : {"PRIVATE SUITE", "OPEN WARD"})
            EXPECT_NE(call.params.value(8).toString(), QString::fromLatin1(accommodation));
}

} // namespace
