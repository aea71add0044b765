// The heart diagram editor driven by the mouse and keys on the real drawing surface, and its
// storage: one picture per admission and request, saved, read back, reset and printed.
#include "support/ListItems.h"
#include "support/TypeKeys.h"
#include "support/ProcedureReportFixture.h"

#include "procedure_report/HeartDiagramData.h"
#include "procedure_report/HeartDiagramWidgets.h"
#include "procedure_report/frmAngiogram.h"
#include "procedure_report/frmHeartDiagram.h"

#include "access/frmTransaction_UserValidation.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/MessageBox.h"
#include "support/OneRowRule.h"
#include "support/RevisionTriggers.h"
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"
#include "support/Workstations.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

class HeartDiagram : public ProcedureReportTest {
protected:
    frmHeartDiagram* open()
    {
        auto* w = frmHeartDiagram::instance();
        w->setSetRequestNo(QStringLiteral("CL0000052"));
        w->setSetIDNum(QStringLiteral("2026000006"));
        w->setSetHospNum(text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000006'")));
        w->setSetProcedure(QStringLiteral("LEFT HEART CATHETERIZATION"));
        w->setSetRoom(QStringLiteral("207"));
        w->setSetInterventionist(QStringLiteral("VILLAREAL, ANTONIO"));
        w->setSetDatePerformed(QStringLiteral("12/04/2026"));
        w->show();
        return w;
    }
    static bool isWhite(const frmHeartDiagram* w, int x, int y) { return w->Picture1->image().pixelColor(x, y) == QColor(Qt::white); }
    static QColor pixel(const frmHeartDiagram* w, int x, int y) { return w->Picture1->image().pixelColor(x, y); }
    int stored() { return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLImage WHERE IDNum = '2026000006' AND RequestNum = 'CL0000052'")); }
    // The diagram as the department opens it: Heart Diagram of the request's angiogram entry, run
    // modally; act works it while it is up.
    void throughTheEntry(const std::function<void(frmHeartDiagram*)>& act)
    {
        auto* angiogram = frmAngiogram::instance();
        angiogram->setSetRequestNo(QStringLiteral("CL0000052"));
        angiogram->setSetIDNum(QStringLiteral("2026000006"));
        angiogram->setSetHospNum(text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000006'")));
        angiogram->show();
        UiScript::queueDialog(QStringLiteral("frmHeartDiagram"), [act](QDialog* d) { act(static_cast<frmHeartDiagram*>(d)); });
        angiogram->cmdDiagram->click();
    }
};

TEST_F(HeartDiagram, OpensOnTheBlankDrawingWithARedPencilOfWidthTwo)
{
    auto* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("HEART DIAGRAM - LEFT HEART CATHETERIZATION"));
    EXPECT_TRUE(w->txtPname->text().contains(QStringLiteral(", ")));
    EXPECT_EQ(w->txtIDNo->text(), QStringLiteral("2026000006"));
    EXPECT_EQ(w->ToolName, QStringLiteral("Pencil"));
    EXPECT_EQ(w->PenColor, QStringLiteral("255"));
    EXPECT_EQ(w->PenWidth, 2);
    EXPECT_EQ(w->SelectedDotIndex, 1);
    EXPECT_FALSE(w->IsDirty);
    // The blank drawing: lines in the middle, white corners.
    int dark = 0;
    for (int x = 0; x < w->Picture1->image().width(); ++x)
        if (!isWhite(w, x, w->Picture1->image().height() / 2)) ++dark;
    EXPECT_GT(dark, 0);
    EXPECT_TRUE(isWhite(w, 2, 2));
}

// Another program's second row of the patient (the rule of one row per number lost): the diagram
// tells which table holds the number twice and shows neither row's name.
TEST_F(HeartDiagram, APatientTwoRowsHoldIsToldAndNeitherNameShown)
{
    const QString hospNum = text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000006'")).trimmed();
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbMaster_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (LOWER(?) || ' ', 'OTHER', 'PERSON')"),
                   {hospNum});
    UiScript::reset();
    auto* w = open();
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for %1 in PATIENT_DATA..tbMaster").arg(hospNum))) << texts.toStdString();
    EXPECT_EQ(w->txtPname->text().trimmed(), QStringLiteral(",")) << w->txtPname->text().toStdString();
}

// The header's values show whole, from their start: the name, the numbers and the birth date.
TEST_F(HeartDiagram, TheHeaderShowsEachValueWhole)
{
    auto* w = frmHeartDiagram::instance();
    w->setSetBdate(QStringLiteral("03/18/1946"));
    auto* shown = open();
    QApplication::processEvents();
    for (QLineEdit* b : {shown->txtPname, shown->txtBdate, shown->txtHospNo, shown->txtIDNo, shown->txtRoom}) {
        ASSERT_FALSE(b->text().isEmpty());
        EXPECT_GT(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << b->text().toStdString();
        EXPECT_EQ(b->cursorPosition(), 0) << b->text().toStdString();
    }
}

TEST_F(HeartDiagram, PencilEraserLineAndRectangleDrawWhereTheMouseWent)
{
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));
    EXPECT_TRUE(w->IsDirty);

    w->btnEraser1->click();
    dragMouse(w->Picture1, {30, 15}, {40, 15});
    EXPECT_TRUE(isWhite(w, 35, 15));
    EXPECT_EQ(pixel(w, 20, 15), QColor(255, 0, 0));

    w->btnLine->click();
    dragMouse(w->Picture1, {10, 30}, {60, 30});
    EXPECT_EQ(pixel(w, 35, 30), QColor(255, 0, 0));
    EXPECT_FALSE(w->Picture1->previewLineVisible);

    // A right-button drag shows the preview and draws nothing, yet marks the picture changed.
    w->IsDirty = false;
    const QImage before = w->Picture1->image();
    dragMouse(w->Picture1, {10, 45}, {60, 45}, Qt::RightButton);
    EXPECT_EQ(w->Picture1->image(), before);
    EXPECT_TRUE(w->IsDirty);

    // A rectangle dragged up and to the left is the one dragged down and to the right.
    w->cmdRectangle->click();
    dragMouse(w->Picture1, {150, 60}, {100, 20});
    const QImage upLeft = w->Picture1->image();
    for (const QPoint p : {QPoint(125, 20), QPoint(125, 60), QPoint(100, 40), QPoint(150, 40)})
        EXPECT_EQ(upLeft.pixelColor(p), QColor(255, 0, 0)) << p.x() << "," << p.y();
    EXPECT_EQ(upLeft.pixelColor(125, 40), QColor(Qt::white));
    closeAll();
    w = open();
    w->cmdRectangle->click();
    dragMouse(w->Picture1, {100, 20}, {150, 60});
    EXPECT_EQ(w->Picture1->image().copy(90, 10, 70, 60), upLeft.copy(90, 10, 70, 60));
}

TEST_F(HeartDiagram, AShapeWithoutWidthDrawsNothing)
{
    auto* w = open();
    for (QToolButton* tool : {w->cmdOval, w->cmdRectangle}) {
        tool->click();
        const QImage before = w->Picture1->image();
        dragMouse(w->Picture1, {20, 50}, {20, 90});   // straight down
        EXPECT_EQ(w->Picture1->image(), before) << tool->text().toStdString();
        sendMouse(w->Picture1, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {30, 30});
        sendMouse(w->Picture1, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {30, 30});   // a click
        EXPECT_EQ(w->Picture1->image(), before) << tool->text().toStdString();
    }
    w->cmdOval->click();
    dragMouse(w->Picture1, {20, 20}, {80, 60});
    EXPECT_EQ(pixel(w, 50, 20), QColor(255, 0, 0));
}

TEST_F(HeartDiagram, TextIsTypedWithACaretAndFixedByTheNextClick)
{
    auto* w = open();
    w->btnText1->click();
    sendMouse(w->Picture1, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 10});
    sendMouse(w->Picture1, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {10, 10});
    ASSERT_NE(w->activeTextLabel(), nullptr);
    QTest::keyClicks(w->Picture1, QStringLiteral("LAD"));
    QTest::keyClick(w->Picture1, Qt::Key_Return);   // adds nothing
    EXPECT_EQ(w->activeTextLabel()->text(), QStringLiteral("LAD"));
    QMetaObject::invokeMethod(w->Timer1, "timeout");
    EXPECT_EQ(w->activeTextLabel()->text(), QStringLiteral("LAD|"));
    QTest::keyClick(w->Picture1, Qt::Key_Backspace);
    EXPECT_EQ(w->activeTextLabel()->text(), QStringLiteral("LA"));
    QMetaObject::invokeMethod(w->Timer1, "timeout");
    QMetaObject::invokeMethod(w->Timer1, "timeout");
    EXPECT_EQ(w->activeTextLabel()->text(), QStringLiteral("LA"));
    QLabel* label = w->activeTextLabel();
    sendMouse(w->Picture1, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {200, 10});
    sendMouse(w->Picture1, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {200, 10});
    EXPECT_EQ(w->activeTextLabel(), nullptr);
    EXPECT_FALSE(label->isVisible());
    int red = 0;
    for (int x = 10; x < 40; ++x)
        for (int y = 10; y < 30; ++y)
            if (pixel(w, x, y).red() > 150 && pixel(w, x, y).green() < 100) ++red;
    EXPECT_GT(red, 5);
}

TEST_F(HeartDiagram, ColoursAndPenWidthsAreChosenByDialogPanelAndAltKeys)
{
    auto* w = open();
    UiScript::queueDialog(QStringLiteral("QColorDialog"), [](QDialog* d) {
        static_cast<QColorDialog*>(d)->setCurrentColor(QColor(0, 0, 255));
        d->reject();
    });
    w->cmdColorPicker->click();
    EXPECT_EQ(w->PenColor, QStringLiteral("255"));   // cancelled: the colour stays
    UiScript::queueDialog(QStringLiteral("QColorDialog"), [](QDialog* d) {
        static_cast<QColorDialog*>(d)->setCurrentColor(QColor(0, 0, 255));
        d->accept();
    });
    w->cmdColorPicker->click();
    EXPECT_EQ(w->PenColor, QStringLiteral("16711680"));   // blue, red in the low byte
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    EXPECT_EQ(pixel(w, 35, 15), QColor(0, 0, 255));

    w->cmdDot[4]->trigger();   // Alt+5
    EXPECT_EQ(w->PenWidth, 5);
    EXPECT_EQ(w->SelectedDotIndex, 4);
    EXPECT_EQ(w->FraOptDot->dotColor[4], QColor(Qt::white));
    EXPECT_EQ(w->FraOptDot->dotColor[1], QColor(Qt::black));
    // A left click between the dots chooses the last dot again; a right click only blackens.
    w->FraOptDot_MouseDown(Qt::LeftButton, 375, 300);
    EXPECT_EQ(w->PenWidth, 5);
    w->FraOptDot_MouseDown(Qt::LeftButton, 700, 300);   // dot 2
    EXPECT_EQ(w->PenWidth, 3);
    w->FraOptDot_MouseDown(Qt::RightButton, 1000, 600);
    EXPECT_EQ(w->PenWidth, 3);
    for (const QColor& c : w->FraOptDot->dotColor) EXPECT_EQ(c, QColor(Qt::black));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_8, Qt::AltModifier);
    EXPECT_EQ(w->PenWidth, 8);
}

TEST_F(HeartDiagram, ASavedDiagramIsStoredWithTrueMetadataAndComesBack)
{
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Trauma diagram updated."));
    EXPECT_FALSE(w->isVisible());
    const Recordset row = conn().query(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbCLImage WHERE IDNum = '2026000006' AND RequestNum = 'CL0000052'"));
    ASSERT_EQ(row.recordCount(), 1);
    const QByteArray bytes = row.value(QStringLiteral("PatImage")).toByteArray();
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(row.toInt(QStringLiteral("FileSize")), bytes.size());
    EXPECT_EQ(row.text(QStringLiteral("FileType")), QStringLiteral("image/bmp"));
    EXPECT_TRUE(row.text(QStringLiteral("FileName")).endsWith(QStringLiteral(".bmp")));
    EXPECT_EQ(row.text(QStringLiteral("UserID")), QStringLiteral("CL002"));
    EXPECT_FALSE(row.text(QStringLiteral("TransDate")).isEmpty());

    closeAll();
    w = open();
    EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));
    // Saved again: still one row.
    dragMouse(w->Picture1, {10, 25}, {60, 25});
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdSave->click();
    EXPECT_EQ(stored(), 1);
}

// A save whose commit's answer was lost and that the database kept: told so, and the window holds the
// drawing as stored, nothing left to save (Exit asked to save it again, and a second Save asked about
// it as saved at another workstation).
TEST_F(HeartDiagram, ASaveWhoseCommitAnswerWasLostAndKeptLeavesNothingToSave)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { w->cmdSave->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: heart diagram of request CL0000052 saved."))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));
    UiScript::reset();
    w->cmdExit->click();
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(w->isVisible());
}

// A save whose answer was lost while the server went away, found kept at the next Save or Clear
// once it is back: learnt before anything is asked, never as a drawing saved at another
// workstation; the stored drawing is read again (a stroke drawn since goes, and the notice says to
// look), and the next Save replaces it unasked.
TEST_F(HeartDiagram, ALostSaveFoundKeptAtTheNextActionIsToldBeforeAnythingIsAsked)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const struct {
        const char* action;
        QPushButton* frmHeartDiagram::*button;
    } cases[] = {{"Save", &frmHeartDiagram::cmdSave}, {"Clear", &frmHeartDiagram::cmdClear}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage WHERE IDNum = '2026000006' AND RequestNum = 'CL0000052'"));
        UiScript::reset();
        bool closedBySave = false;
        throughTheEntry([&](frmHeartDiagram* w) {
            // whatever fails, the drawing is let go unasked, so that the entry's showing ends
            const auto letGo = qScopeGuard([w = QPointer<frmHeartDiagram>(w)] {
                if (w) w->IsDirty = false;
            });
            dragMouse(w->Picture1, {10, 15}, {60, 15});
            queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
            {
                LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
                lost.runWhileCommitting([&] { w->cmdSave->click(); }, true);
                ASSERT_TRUE(conn().saveOutcomeUnknown()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
                lost.reachableAgain();
            }
            dragMouse(w->Picture1, {10, 25}, {60, 25});
            const qsizetype toldBefore = UiScript::texts().size(), runBefore = UiScript::dialogsRun().size();
            (w->*c.button)->click(); // nothing queued: nothing may be asked
            const QStringList told = UiScript::texts().mid(toldBefore);
            EXPECT_EQ(told, QStringList{QStringLiteral("The last save was kept: heart diagram of request CL0000052 saved. Nothing else "
                                                       "was saved: look at what the window shows now before saving again.")});
            EXPECT_EQ(UiScript::dialogsRun().size(), runBefore);
            EXPECT_EQ(stored(), 1);
            EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));
            EXPECT_NE(pixel(w, 35, 25), QColor(255, 0, 0)); // drawn after the loss: gone with the read-again

            dragMouse(w->Picture1, {10, 35}, {60, 35});
            queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
            w->cmdSave->click();
            EXPECT_EQ(UiScript::lastText(), QStringLiteral("Trauma diagram updated."));
            closedBySave = !w->isVisible();
        });
        EXPECT_TRUE(closedBySave);
        EXPECT_EQ(stored(), 1);
        closeAll();
    }
}

TEST_F(HeartDiagram, DrawingSurvivesAResizeAndARefusedSave)
{
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    w->resize(w->width() + 120, w->height() + 80);
    QApplication::processEvents();
    EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));

    queueValidationAs(QStringLiteral("CL003"), QStringLiteral("CATH3"));
    w->cmdSavePrintClose->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Sorry, you are not allowed to save Heart Diagram."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));

    // Exit asks; Cancel keeps the window, No closes it without storing.
    UiScript::queueAnswer(vbCancel);
    w->cmdExit->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Do you want to save the changes before closing the application?"));
    EXPECT_TRUE(w->isVisible());
    UiScript::queueAnswer(vbNo);
    w->cmdExit->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stored(), 0);
}

TEST_F(HeartDiagram, ResetStoresTheBlankDrawingUnderItsOwnRight)
{
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL003"), QStringLiteral("CATH3"));   // no right 35
    w->cmdClear->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Sorry, you are not allowed to reset Heart Diagram."));
    EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));

    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdClear->click();
    EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("This will clear all changes made. Are you sure to do perform action?")));
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Trauma diagram updated."));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(isWhite(w, 35, 15));
    EXPECT_EQ(stored(), 1);
    // Nothing left unsaved: Exit closes without asking.
    UiScript::reset();
    w->cmdExit->click();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(HeartDiagram, SaveAndPrintPrintsTheDiagramThroughAFolderRemovedAfterwards)
{
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdSavePrintClose->click();
    EXPECT_EQ(stored(), 1);
    ASSERT_FALSE(ReportLog::calls().isEmpty());
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), QStringLiteral("HeartDiagram.rpt"));
    EXPECT_TRUE(call.error.isEmpty()) << call.error.toStdString();
    ASSERT_EQ(call.params.size(), 14);
    EXPECT_EQ(call.params[3].toString(), QStringLiteral("207"));
    EXPECT_EQ(call.params[4].toString(), QStringLiteral("12/04/2026"));
    EXPECT_EQ(call.params[9].toString(), QStringLiteral("2026000006"));
    EXPECT_EQ(call.params[11].toString(), QStringLiteral("VILLAREAL, ANTONIO"));
    EXPECT_EQ(call.params[13].toString(), QString());
    EXPECT_EQ(call.caption, QStringLiteral("Heart Diagram"));
    EXPECT_EQ(call.shown, ReportShown::MedicationSheet);
    EXPECT_FALSE(call.picture.isEmpty());
    EXPECT_FALSE(QFile::exists(call.picture));
    EXPECT_FALSE(w->isVisible());
}


// The attending doctor's code another program stored in small letters and padded is the doctor's
// code: the printed diagram names the doctor.
TEST_F(HeartDiagram, ThePrintNamesTheAttendingDoctorWhateverSpellingHisCodeWasStoredIn)
{
    const QString code = conn().query(QStringLiteral("SELECT AttendingDr1 FROM PATIENT_DATA..tbPatient WHERE (IDNum) = '2026000006'"))
                             .text(QStringLiteral("AttendingDr1"));
    ASSERT_FALSE(code.trimmed().isEmpty());
    const Recordset doctor = conn().query(QStringLiteral("SELECT LastName, FirstName FROM BUILD_FILE..tbCoDoctor WHERE (DoctorID) = ?"), {code});
    ASSERT_FALSE(doctor.isEmpty());
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr1 = ? WHERE (IDNum) = '2026000006'"),
                   {code.toLower() + QStringLiteral("  ")});
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdSavePrintClose->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty());
    ASSERT_EQ(LastReportCall().params.size(), 14);
    EXPECT_TRUE(LastReportCall().params[10].toString().startsWith(doctor.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ") +
                                                                  doctor.text(QStringLiteral("FirstName")).trimmed()))
        << LastReportCall().params[10].toString().toStdString();
}

// Another program's second row of the attending doctor's code (the rule of one row per code lost): a
// name of the catalogue, so the diagram saved prints with the doctor marked as held by two rows, as
// the header names him; the print refused after the save.
TEST_F(HeartDiagram, ThePrintNamesADoctorTwoRowsHoldMarked)
{
    const QString code = conn().query(QStringLiteral("SELECT TRIM(AttendingDr1) AS Code FROM PATIENT_DATA..tbPatient WHERE (IDNum) = '2026000006'"))
                             .text(QStringLiteral("Code"));
    ASSERT_FALSE(code.isEmpty());
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoDoctor_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, Status) VALUES (LOWER(?) || ' ', 'OTHER', "
                                  "'DOCTOR', 'A')"),
                   {code});
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdSavePrintClose->click();
    EXPECT_EQ(stored(), 1);
    ASSERT_FALSE(ReportLog::calls().isEmpty()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(LastReportCall().params.size(), 14);
    EXPECT_TRUE(LastReportCall().params[10].toString().endsWith(QStringLiteral(" (2 rows)"))) << LastReportCall().params[10].toString().toStdString();
    EXPECT_FALSE(w->isVisible());
}

// The update and the insert of a save are one step. Here the stored row goes between them (removed
// inside the save, as a reset of the same drawing removes it) and the insert then fails: the
// stored row is as it was, and no transaction is left open.
TEST_F(HeartDiagram, AFailingInsertLeavesTheStoredRowAsItWas)
{
    Connection& c = conn();
    const QString id = QStringLiteral("2026000006"), request = QStringLiteral("CL0000052");
    const auto storedUser = [&] {
        const Recordset rs = c.query(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCLImage WHERE IDNum = ? AND RequestNum = ?"), {id, request});
        return rs.isEmpty() ? QStringLiteral("(none)") : rs.text(QStringLiteral("UserID"));
    };
    for (const bool storedBefore : {true, false}) {
        c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage WHERE IDNum = ? AND RequestNum = ?"), {id, request});
        if (storedBefore)
            HeartDiagramData::SaveDiagram(c, id, request, QStringLiteral("CL001"), QByteArray("BMfirst"),
                                          HeartDiagramData::ReadStoredDiagram(c, id, request));
        bool inside = false;
        c.setStatementObserver([&](const QString& sql, const QVariantList&) {
            if (inside) return;
            const QString s = sql.trimmed().toUpper();
            if (s.startsWith(QLatin1String("UPDATE"))) {
                inside = true;
                c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage WHERE IDNum = ? AND RequestNum = ?"), {id, request});
                inside = false;
            } else if (s.startsWith(QLatin1String("INSERT"))) {
                throw DbError(QStringLiteral("The insert failed."));
            }
        });
        const BasisValues read = HeartDiagramData::ReadStoredDiagram(c, id, request);
        EXPECT_THROW(HeartDiagramData::SaveDiagram(c, id, request, QStringLiteral("CL002"), QByteArray("BMsecond"), read), DbError);
        c.setStatementObserver({});
        EXPECT_FALSE(c.inTransaction()) << storedBefore;
        EXPECT_EQ(storedUser(), storedBefore ? QStringLiteral("CL001") : QStringLiteral("(none)")) << storedBefore;
    }
}

// Who and when as the stored row keeps them: CL002's save, dated as saveElsewhere dates it.
const QString kDiagramChanged = QStringLiteral("This heart diagram was saved by CL002 on 12/04/2026 10:15 AM at another workstation since you "
                                               "opened it. Saving now replaces that drawing with what is on your screen. Would you like to "
                                               "proceed?");

// Another workstation's save of the request's diagram (a small picture of one colour), on its own
// connection, over what it read; the row dated 12/04/2026 10:15 AM, so that the question's words
// are known.
void saveElsewhere(Connection& c, QColor colour)
{
    const QByteArray bytes = DiagramPictureOf(colour);
    const QString id = QStringLiteral("2026000006"), request = QStringLiteral("CL0000052");
    HeartDiagramData::SaveDiagram(c, id, request, QStringLiteral("CL002"), bytes, HeartDiagramData::ReadStoredDiagram(c, id, request));
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLImage SET TransDate = ? WHERE IDNum = ? AND RequestNum = ?"),
              {QDateTime(QDate(2026, 12, 4), QTime(10, 15)), id, request});
}

// Another workstation saves the diagram while this window shows it (a first diagram, or over one
// both loaded). This window's Save asks, naming who and when, before it replaces that drawing: No
// writes nothing and keeps both drawings, Yes stores this window's.
TEST_F(HeartDiagram, ASaveOverADiagramSavedElsewhereSinceItWasLoadedAsks)
{
    for (const bool storedAtOpening : {false, true}) {
        SCOPED_TRACE(storedAtOpening ? "over a stored diagram" : "a first diagram");
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        if (storedAtOpening) saveElsewhere(conn(), Qt::green);
        auto* w = open();
        dragMouse(w->Picture1, {10, 15}, {60, 15});
        saveElsewhere(*TestDatabase::openAnother(), Qt::blue);

        UiScript::reset();
        UiScript::queueAnswer(vbNo);
        w->cmdSave->click();
        EXPECT_EQ(UiScript::texts(), QStringList{kDiagramChanged});
        EXPECT_EQ(LastShown().style & 7, vbYesNo);
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());   // nothing validated, nothing written
        EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCLImage")), QStringLiteral("CL002"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));

        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
        EXPECT_EQ(UiScript::texts(), (QStringList{kDiagramChanged, QStringLiteral("Trauma diagram updated.")}));
        EXPECT_EQ(stored(), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCLImage")), QStringLiteral("CL001"));
        EXPECT_FALSE(w->isVisible());
        closeAll();
    }
}

// Two workstations save a first diagram at the same moment: the other's save is written, not yet
// committed, when this window's save begins. This one waits for it and then asks, naming who, in
// place of the server's unique-key error; No keeps the other's drawing, Yes stores this one's.
TEST_F(HeartDiagram, TwoFirstDiagramsSavedAtOnceAskInsteadOfFailing)
{
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        auto* w = open();
        dragMouse(w->Picture1, {10, 15}, {60, 15});
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        saveElsewhere(*other, Qt::blue);
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        UiScript::queueAnswer(answer);
        CommitOnceWaitedFor(*other, conn(), [&] { w->cmdSave->click(); });
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(UiScript::texts().value(0), kDiagramChanged);
        EXPECT_EQ(stored(), 1);
        EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCLImage")),
                  answer == vbYes ? QStringLiteral("CL001") : QStringLiteral("CL002"));
        EXPECT_EQ(w->isVisible(), answer == vbNo);
        closeAll();
    }
}

// Another station's program stores a first diagram of the request (the admission number padded, the
// request in small letters, as it writes them) at the moment this window saves one: written, not
// yet committed, when the save looks. The database keeps one diagram per admission and request by
// the key rule: the save waits for the other's and asks, naming who; No keeps the other's drawing,
// one diagram of the request.
TEST_F(HeartDiagram, AFirstDiagramAnotherProgramStoresAtTheSameMomentIsAskedAboutNotAddedBeside)
{
    conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLImage (IDNum, RequestNum, UserID, TransDate, FileName, FileType, FileSize, "
                                  "PatImage) VALUES ('2026000006  ', 'cl0000052', 'CL002', ?, 'Heart.bmp', 'image/bmp', ?, ?)"),
                   {QDateTime(QDate(2026, 12, 4), QTime(10, 15)), DiagramPictureOf(Qt::blue).size(), DiagramPictureOf(Qt::blue)});
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    UiScript::queueAnswer(vbNo);
    CommitOnceWaitedFor(*other, conn(), [&] { w->cmdSave->click(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(UiScript::texts(), QStringList{kDiagramChanged});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLImage WHERE UPPER(TRIM(IDNum)) = '2026000006' "
                                   "AND UPPER(TRIM(RequestNum)) = 'CL0000052'")),
              1);
    EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCLImage")), QStringLiteral("CL002"));
    EXPECT_TRUE(w->isVisible());
    closeAll();
}

// The revision trigger of the drawings is lost (a restore) while this workstation stays signed in
// with the diagram open; another program then changes the stored drawing with a plain UPDATE that
// moves no revision and names no other user. The save still sees the change and asks before it
// replaces it; No keeps the other's drawing.
TEST_F(HeartDiagram, ADrawingChangedWhileTheRevisionTriggerIsLostIsAskedAboutNotReplaced)
{
    conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
    saveElsewhere(conn(), Qt::green);
    auto* w = open();
    dragMouse(w->Picture1, {10, 15}, {60, 15});
    LoseRevisionTrigger(conn(), QStringLiteral("CLINICAL_AREA..tbCLImage"), QStringLiteral("Revision"));
    const auto revision = [this] { return count(QStringLiteral("SELECT COALESCE(Revision, 0) FROM CLINICAL_AREA..tbCLImage")); };
    const int before = revision();
    TestDatabase::openAnother()->execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLImage SET PatImage = ? "
                                                        "WHERE IDNum = '2026000006' AND RequestNum = 'CL0000052'"),
                                         {DiagramPictureOf(Qt::blue)});
    ASSERT_EQ(revision(), before); // nothing but the drawing tells
    UiScript::reset();
    UiScript::queueAnswer(vbNo);
    w->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{kDiagramChanged});
    const QImage kept = QImage::fromData(conn().query(QStringLiteral("SELECT PatImage FROM CLINICAL_AREA..tbCLImage")).value(QStringLiteral("PatImage")).toByteArray());
    EXPECT_EQ(kept.pixelColor(5, 5), QColor(Qt::blue)); // the other program's drawing stays
    closeAll();
}

// The user validation of CL001, during which another workstation saves the request's diagram: the
// user ID typed, the other's save committed, then the access code typed and Enter.
void queueValidationWhileSavedElsewhere(QColor colour)
{
    UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"), [colour](QDialog* d) {
        auto* v = static_cast<frmTransaction_UserValidation*>(d);
        QTest::keyClicks(v->txtUserID, QStringLiteral("CL001"));
        QTest::keyClick(v->txtUserID, Qt::Key_Return);
        saveElsewhere(*TestDatabase::openAnother(), colour);
        QTest::keyClicks(v->txtAccessCode, QStringLiteral("CATH1"));
        QTest::keyClick(v->txtAccessCode, Qt::Key_Return);
    });
}

QString storedBy(Connection& c)
{
    return DbValue::text(c.scalar(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCLImage WHERE IDNum = '2026000006' AND "
                                                 "RequestNum = 'CL0000052'")));
}

// Another workstation saves the diagram while this one's user types the access code of Save: past
// the check before the validation, the save's own check finds it and asks, naming who. No keeps
// the other's drawing (and this one on screen), Yes stores this one's.
TEST_F(HeartDiagram, ADrawingSavedElsewhereWhileTheAccessCodeIsTypedIsAsked)
{
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        UiScript::reset();
        bool shownAfterSave = false;
        throughTheEntry([&](frmHeartDiagram* w) {
            dragMouse(w->Picture1, {10, 15}, {60, 15});
            queueValidationWhileSavedElsewhere(Qt::blue);
            UiScript::queueAnswer(answer);
            w->cmdSave->click();
            shownAfterSave = w->isVisible();
            if (shownAfterSave) EXPECT_EQ(pixel(w, 35, 15), QColor(255, 0, 0));
            UiScript::queueAnswer(vbNo);   // Exit: the drawing is let go
            w->cmdExit->click();
        });
        QStringList expected{kDiagramChanged};
        if (answer == vbYes) expected << QStringLiteral("Trauma diagram updated.");
        else expected << QStringLiteral("Do you want to save the changes before closing the application?");
        EXPECT_EQ(UiScript::texts(), expected);
        EXPECT_EQ(shownAfterSave, answer == vbNo);
        EXPECT_EQ(stored(), 1);
        EXPECT_EQ(storedBy(conn()), answer == vbYes ? QStringLiteral("CL001") : QStringLiteral("CL002"));
        closeAll();
    }
}

// A reset that did not save (another workstation saved the diagram while the reset was validated,
// and the user kept that drawing), then Exit and Yes to saving the changes: the stored drawing
// goes only with the save that replaces it, after the last answer and the validation, in its
// transaction. A No to the question, an Escape at the validation or a write that fails leaves the
// other workstation's drawing stored, and the window open with the blank drawing.
TEST_F(HeartDiagram, AResetThatDidNotSaveThenExitLeavesTheOtherWorkstationsDrawing)
{
    const QString saveChanges = QStringLiteral("Do you want to save the changes before closing the application?");
    const struct {
        const char* how;
        int answer;           // to the question about the other's drawing, at Exit
        bool escape;          // at the validation, after a Yes
        QStringList texts;    // from Exit on
    } cases[] = {
        {"no to the question", vbNo, false, {saveChanges, kDiagramChanged}},
        {"escape at the validation", vbYes, true, {saveChanges, kDiagramChanged}},
        {"a write that fails", vbYes, false, {saveChanges, kDiagramChanged, QStringLiteral("The insert failed.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        UiScript::reset();
        QStringList fromExit;
        bool openAfterExit = false, blankAfterExit = false;
        throughTheEntry([&](frmHeartDiagram* w) {
            dragMouse(w->Picture1, {10, 15}, {60, 15});
            UiScript::queueAnswer(vbYes);   // "This will clear all changes made..."
            queueValidationWhileSavedElsewhere(Qt::blue);
            UiScript::queueAnswer(vbNo);    // keeps the other's drawing: nothing saved
            w->cmdClear->click();
            ASSERT_TRUE(w->IsReset && w->IsDirty);
            ASSERT_EQ(storedBy(conn()), QStringLiteral("CL002"));

            const int before = UiScript::shown().size();
            UiScript::queueAnswer(vbYes);   // save the changes
            UiScript::queueAnswer(c.answer);
            if (c.answer == vbYes && c.escape) {
                UiScript::queueDialog(QStringLiteral("frmTransaction_UserValidation"),
                                      [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
            } else if (c.answer == vbYes) {
                queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
                conn().setStatementObserver([](const QString& sql, const QVariantList&) {
                    if (sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) && sql.contains(QLatin1String("tbclimage"), Qt::CaseInsensitive))
                        throw DbError(QStringLiteral("The insert failed."));
                });
            }
            w->cmdExit->click();
            conn().setStatementObserver({});
            fromExit = UiScript::texts().mid(before);
            openAfterExit = w->isVisible();
            blankAfterExit = isWhite(w, 35, 15);
            UiScript::queueAnswer(vbNo);   // Exit again, letting the drawing go
            w->cmdExit->click();
        });
        EXPECT_EQ(fromExit, c.texts);
        EXPECT_TRUE(openAfterExit);
        EXPECT_TRUE(blankAfterExit);
        EXPECT_EQ(stored(), 1);
        EXPECT_EQ(storedBy(conn()), QStringLiteral("CL002"));
        EXPECT_FALSE(conn().inTransaction());
        closeAll();
    }
}

// Another program, or CL002 on a workstation of an older build, writes the diagram with a plain
// UPDATE that names neither its revision nor another user: the database moves the revision all the
// same, so this window's Save asks before it replaces that drawing.
TEST_F(HeartDiagram, ADiagramWrittenWithoutItsRevisionIsSeenAsChanged)
{
    conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
    saveElsewhere(conn(), Qt::green);
    UiScript::reset();
    throughTheEntry([&](frmHeartDiagram* w) {
        dragMouse(w->Picture1, {10, 15}, {60, 15});
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        TestDatabase::openAnother()->execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCLImage SET PatImage = ? "
                                                            "WHERE IDNum = '2026000006' AND RequestNum = 'CL0000052'"),
                                             {bytes});
        UiScript::queueAnswer(vbNo);
        w->cmdSave->click();
        UiScript::queueAnswer(vbNo);
        w->cmdExit->click();
    });
    ASSERT_FALSE(UiScript::texts().isEmpty());
    EXPECT_EQ(ItemAt(UiScript::texts(), 0), kDiagramChanged);
    const QImage kept = QImage::fromData(conn().query(QStringLiteral("SELECT PatImage FROM CLINICAL_AREA..tbCLImage")).value(QStringLiteral("PatImage")).toByteArray());
    EXPECT_EQ(kept.pixelColor(5, 5), QColor(Qt::blue));   // the other program's drawing stays
}

// A restore left the drawing's table without its revision trigger. Another workstation's save (by
// the same user, so that only the revision tells) still moves the revision, by one, and this
// window's Save asks; with the trigger there the same save moves it by one too, not two.
TEST_F(HeartDiagram, ASaveElsewhereMovesTheRevisionByOneWithOrWithoutItsTrigger)
{
    const auto revision = [this] { return count(QStringLiteral("SELECT COALESCE(Revision, 0) FROM CLINICAL_AREA..tbCLImage")); };
    for (const bool triggerLost : {false, true}) {
        SCOPED_TRACE(triggerLost ? "without the trigger" : "with the trigger");
        if (triggerLost) LoseRevisionTrigger(conn(), QStringLiteral("CLINICAL_AREA..tbCLImage"), QStringLiteral("Revision"));
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        saveElsewhere(conn(), Qt::green);
        auto* w = open();
        dragMouse(w->Picture1, {10, 15}, {60, 15});
        const int before = revision();
        {
            auto other = TestDatabase::openAnother();
            const QString id = QStringLiteral("2026000006"), request = QStringLiteral("CL0000052");
            HeartDiagramData::SaveDiagram(*other, id, request, QStringLiteral("CL002"), DiagramPictureOf(Qt::blue),
                                          HeartDiagramData::ReadStoredDiagram(*other, id, request));
        }
        EXPECT_EQ(revision(), before + 1);

        UiScript::reset();
        UiScript::queueAnswer(vbNo);
        w->cmdSave->click();
        ASSERT_EQ(UiScript::texts().size(), 1);
        EXPECT_TRUE(ItemAt(UiScript::texts(), 0).startsWith(QStringLiteral("This heart diagram was saved by CL002 on "))) << ItemAt(UiScript::texts(), 0).toStdString();
        const QImage kept = QImage::fromData(conn().query(QStringLiteral("SELECT PatImage FROM CLINICAL_AREA..tbCLImage")).value(QStringLiteral("PatImage")).toByteArray());
        EXPECT_EQ(kept.pixelColor(5, 5), QColor(Qt::blue)); // the other workstation's drawing stays
        closeAll();
    }
}

// The diagram opened from the angiogram entry, as the department opens it, and closed with drawing
// unsaved by its frame (or Alt+F4: the same close event) or Esc: asked as Exit asks. Cancel keeps
// the window and the drawing; No closes it with nothing stored; Yes saves first.
TEST_F(HeartDiagram, ClosingByTheFrameOrEscWithUnsavedDrawingAsksAsExitDoes)
{
    const QString question = QStringLiteral("Do you want to save the changes before closing the application?");
    const struct {
        const char* how;
        bool esc;
        QList<int> answers;   // the last one lets the window go
        int storedAfter;
    } cases[] = {
        {"frame, cancel then no", false, {vbCancel, vbNo}, 0},
        {"frame, yes", false, {vbYes}, 1},
        {"esc, no", true, {vbNo}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        auto* angiogram = frmAngiogram::instance();
        angiogram->setSetRequestNo(QStringLiteral("CL0000052"));
        angiogram->setSetIDNum(QStringLiteral("2026000006"));
        angiogram->setSetHospNum(text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = '2026000006'")));
        angiogram->show();
        UiScript::reset();
        QList<bool> shownAfterEachClose;
        QColor drawn;
        UiScript::queueDialog(QStringLiteral("frmHeartDiagram"), [&](QDialog* d) {
            auto* diagram = static_cast<frmHeartDiagram*>(d);
            dragMouse(diagram->Picture1, {10, 15}, {60, 15});
            for (const int answer : c.answers) {
                UiScript::queueAnswer(answer);
                if (answer == vbYes) queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
                if (c.esc) QTest::keyClick(diagram, Qt::Key_Escape);
                else diagram->close();
                shownAfterEachClose << diagram->isVisible();
                if (diagram->isVisible()) drawn = pixel(diagram, 35, 15);
            }
        });
        angiogram->cmdDiagram->click();
        QStringList asked;
        for (int i = 0; i < c.answers.size(); ++i) asked << question;
        if (c.storedAfter) asked << QStringLiteral("Trauma diagram updated.");
        EXPECT_EQ(UiScript::texts(), asked);
        QList<bool> expectedShown;
        for (int i = 0; i < c.answers.size(); ++i) expectedShown << (i + 1 < c.answers.size());
        EXPECT_EQ(shownAfterEachClose, expectedShown);
        if (c.answers.size() > 1) EXPECT_EQ(drawn, QColor(255, 0, 0));   // Cancel kept the drawing
        EXPECT_EQ(stored(), c.storedAfter);
        closeAll();
    }
}

} // namespace
