/*
 * Drives the laboratory reprint and imaging windows in-process against a database and checks what
 * they leave behind. A test builds a window for a seeded stay, clicks a grid row and a button,
 * then reads the outcome from the report log, the staging table or the widgets. The report log and
 * the global Selection are shared state, so tests clear or overwrite them where an earlier value
 * could decide the result.
 */
#include "support/ListItems.h"
#include "results/ResultsFixture.h"

#include "ordering/ExamOrderingData.h"
#include "results/frmReprintLabForm.h"
#include "results/frmXray.h"
#include "support/TableOutOfReach.h"
#include "workspace/WorkspaceFixture.h"

#include <QTextEdit>

class ReprintLabForm : public WorkspaceTest {
protected:
    // Only the id and hospital number vary by stay. ACC-1 and D001 are asserted again on the
    // staged rows, so change them in both places.
    ReprintPatient patientOf(const QString& id)
    {
        return {id, hospNumOf(id), QStringLiteral("DELA CRUZ ,JUAN"), QStringLiteral("58"), QStringLiteral("M"), QStringLiteral("301"),
                QStringLiteral("VILLAREAL, ANTONIO CRUZ"), QStringLiteral("ACC-1"), QStringLiteral("D001")};
    }
    // The search starts at 1 because row 0 holds the headings. A miss gives -1, which the caller
    // must rule out before clicking.
    static int rowOfSlip(const FlexGrid* g, const QString& slip)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 3) == slip) return r;
        return -1;
    }
    static void click(FlexGrid* g, int row)
    {
        g->setCurrentCell(row, 1);
        // Moving the current cell from code does not raise cellClicked, so the signal is sent by
        // hand to run the window's click handling.
        Q_EMIT g->cellClicked(row, 1);
    }
};

TEST_F(ReprintLabForm, ReprintsTheChosenSlipStraightToThePrinter)
{
    const QString id = ResultsStay(conn(), 0);
    frmReprintLabForm w(patientOf(id));
    EXPECT_EQ(w.windowTitle(), "List of Posted Laboratory Exams");
    // One heading row plus one row per matching record: two records would give 3.
    EXPECT_EQ(w.mshflexLabList->Rows(), 1 + count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND "
                                                  "RevenueID = 'LB' AND RecordStatus = 'X' AND StationID = 'CL'", {id}));
    // Nothing can be printed until a row is chosen. QAbstractButton::click() does nothing on a
    // disabled button, so the row click below has to come first.
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    const QString slip = conn().query("SELECT Reference FROM LABORATORY..tbLabResult WHERE IDNum = ? AND LabExamID = 'TROPI'", {id})
                             .text("Reference");
    const int row = rowOfSlip(w.mshflexLabList, slip);
    ASSERT_GT(row, 0);
    click(w.mshflexLabList, row);
    w.cmdOption[0]->click();
    ASSERT_EQ(ReportLog::calls().size(), 1) << UiScript::lastText().toStdString();
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), "LabRequestForm_Reprint.RPT");
    EXPECT_EQ(call.shown, ReportShown::Printed);
    EXPECT_EQ(call.caption, "RE-PRINT LABORATORY REQUEST FORM");
    // Guards the fixed positions read below, the highest being 17.
    ASSERT_GE(call.params.size(), 18);
    EXPECT_EQ(call.params[2], hospNumOf(id));
    EXPECT_EQ(call.params[3], id);
    EXPECT_EQ(call.params[9], slip);
    EXPECT_EQ(call.params[11], "STAT");
    EXPECT_EQ(call.params[12], "Non_Transplant");
    EXPECT_EQ(call.params[13], "None");
    EXPECT_EQ(call.params[15], "In-Patient");
    EXPECT_EQ(call.params[17], "IMMU");
    const Recordset lines = conn().query("SELECT FormType, AccountNum, DoctorID, Stat, RequestDate FROM LABORATORY..tbLabRequestForm "
                                         "WHERE SessionID = ?", {ExamOrderingData::WorkstationSession()});
    ASSERT_EQ(lines.recordCount(), 2); // the slip's two troponins
    EXPECT_EQ(lines.text("FormType"), "NS");
    EXPECT_EQ(lines.text("AccountNum"), "ACC-1");
    EXPECT_EQ(lines.text("DoctorID"), "D001");
    EXPECT_EQ(lines.text("Stat"), "Y");
    EXPECT_TRUE(lines.toDateTime("RequestDate").isValid());

    // A code the form does not know prints empty, never the previous patient's text.
    conn().execute("UPDATE STATION..TBNURSECOMMUNICATIONFILE SET TransplantID = '7', DialysisID = NULL WHERE ReferenceNum = ?", {slip});
    w.cmdOption[0]->click();
    ASSERT_EQ(ReportLog::calls().size(), 2);
    EXPECT_EQ(ItemAt(LastReportCall().params, 12), "");
    EXPECT_EQ(ItemAt(LastReportCall().params, 13), "");
    // Still 2 rather than 4: a second print replaces the session's staged rows instead of adding
    // to them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm WHERE SessionID = ?", {ExamOrderingData::WorkstationSession()}), 2);
}

TEST_F(ReprintLabForm, AFailedStagingKeepsTheEarlierRowsAndPrintsNothing)
{
    const QString id = ResultsStay(conn(), 0);
    frmReprintLabForm w(patientOf(id));
    click(w.mshflexLabList, 1);
    // This successful print supplies the staged rows. Without them the final count would compare 0
    // with 0 and prove nothing about the rollback.
    w.cmdOption[0]->click();
    const int before = count("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm");
    ASSERT_GT(before, 0);
    // Drops the first print's entry so that an empty log later speaks for the failed attempt
    // alone.
    ReportLog::clear();
    {
        // The inner block ends this object's life before the count below reads the same table.
        TableOutOfReach gone(conn(), QStringLiteral("LABORATORY..tbLabRequestForm"), QStringLiteral("DoctorID"));
        w.cmdOption[0]->click();
    }
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM LABORATORY..tbLabRequestForm"), before); // the clean-up was rolled back
}

TEST_F(ReprintLabForm, AnAdmissionWithoutPostedExamsCannotReprint)
{
    ReprintPatient none;
    none.idNum = QStringLiteral("NONE");
    frmReprintLabForm w(none);
    // An empty list still has 2 rows, so the row count cannot tell it from a list of one; the
    // disabled grid does.
    EXPECT_EQ(w.mshflexLabList->Rows(), 2);
    EXPECT_FALSE(w.mshflexLabList->isEnabled());
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
}

TEST_F(ReprintLabForm, TheWorkspaceButtonOpensItForItsOwnPatient)
{
    frmFinal* ws = open(ResultsStay(conn(), 1));
    QString shownFor;
    // Queued before the click because the callback runs while the dialog is open. It copies the
    // cell out, as the dialog may not outlive the call.
    UiScript::queueDialog("frmReprintLabForm", [&](QDialog* d) {
        auto* w = static_cast<frmReprintLabForm*>(d);
        shownFor = w->mshflexLabList->TextMatrix(1, 10); // a request of the stay
    });
    Selection.SelectedIDNum = ResultsStay(conn(), 2); // another list selects another patient meanwhile
    ws->cmdNextPatient_Click(0); // the button is hidden in the workspace's design
    ASSERT_FALSE(shownFor.isEmpty());
    EXPECT_EQ(conn().query("SELECT IDNum FROM STATION..TBNURSECOMMUNICATIONFILE WHERE RequestNum = ?", {shownFor}).text("IDNum"),
              ResultsStay(conn(), 1));
}

class ImagingWindow : public WorkspaceTest {};

TEST_F(ImagingWindow, ListsTheSelectedPatientsResultsOfItsSection)
{
    {
        frmXray w;
        EXPECT_EQ(w.windowTitle(), "Form1");
        EXPECT_EQ(w.mshflexXray->Rows(), 2);
        EXPECT_EQ(w.mshflexXray->Cols(), 9);
        // isHidden() reports an explicit hide. isVisible() would be false here for any child,
        // since the window was never shown.
        EXPECT_TRUE(w.cmdOption[0]->isHidden());
    }
    // The patient and section given, not the lists' selection.
    Selection.SelectedHospNum = QStringLiteral("NOBODY");
    frmXray w(hospNumOf(ResultsStay(conn(), 0)), QStringLiteral("CT"));
    ASSERT_EQ(w.mshflexXray->Rows(), 2);
    // The window without a patient also has 2 rows, so this text is what proves a result was
    // loaded.
    EXPECT_EQ(w.mshflexXray->TextMatrix(1, 2), "CT CORONARY ANGIOGRAPHY");
    w.mshflexXray->setCurrentCell(1, 1);
    Q_EMIT w.mshflexXray->cellClicked(1, 1);
    EXPECT_TRUE(w.txtXrayInterp->toPlainText().startsWith("Calcium score 120."));
    EXPECT_TRUE(w.cmdOption[0]->isEnabled());
    // Shown first so that being invisible after the click means the button closed it.
    w.show();
    w.cmdOption[1]->click();
    EXPECT_FALSE(w.isVisible());
}
