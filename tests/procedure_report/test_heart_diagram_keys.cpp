// A heart diagram that another program stored under the admission number padded with blanks is
// the request's diagram: the editor opened from the angiogram entry shows it, and a save replaces
// it instead of adding a second drawing for the same request.
#include "support/ListItems.h"
#include "support/TypeKeys.h"
#include "support/ProcedureReportFixture.h"
#include "support/OneRowRule.h"

#include "platform/ui/MessageBox.h"
#include "procedure_report/HeartDiagramWidgets.h"
#include "procedure_report/frmAngiogram.h"
#include "procedure_report/frmHeartDiagram.h"
#include "support/ScriptedValidation.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <string_view>

namespace {

const QString kRequest = QStringLiteral("CL0000052");
const QString kAdmission = QStringLiteral("2026000006");

class HeartDiagramKeys : public ProcedureReportTest {
protected:
    // The angiogram entry of the request, opened as the result inquiry opens it.
    frmAngiogram* openAngiogram()
    {
        const Recordset rs = conn().query(QStringLiteral("SELECT M.IDNum, P.HospNum, M.ItemID, M.RefNum FROM CLINICAL_AREA..tbCathLabMaster M "
                                                         "JOIN PATIENT_DATA..tbPatient P ON P.IDNum = M.IDNum WHERE M.RequestNum = ?"),
                                          {kRequest});
        EXPECT_EQ(rs.text(QStringLiteral("IDNum")), kAdmission);
        auto* w = frmAngiogram::instance();
        w->setSetRequestNo(kRequest);
        w->setSetIDNum(rs.text(QStringLiteral("IDNum")));
        w->setSetHospNum(rs.text(QStringLiteral("HospNum")));
        w->setSetExamID(rs.text(QStringLiteral("ItemID")));
        w->setSetRefNo(rs.text(QStringLiteral("RefNum")));
        w->setSetProcedure(QStringLiteral("LEFT HEART CATHETERIZATION"));
        w->show();
        return w;
    }
    // A drawing of one colour stored by another program under the number as it spells it.
    void storedElsewhere(const QString& storedIdNum, QColor colour)
    {
        QImage picture(frmHeartDiagram::instance()->Picture1->image().size(), QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        conn().execute(QStringLiteral("INSERT INTO Clinical_Area..tbCLImage (UserID, FileName, FileType, FileSize, PatImage, IDNum, "
                                      "RequestNum, TransDate) VALUES ('RAD01', 'Heart.bmp', 'image/bmp', ?, ?, ?, ?, GETDATE())"),
                       {bytes.size(), bytes, storedIdNum, kRequest});
    }
    int diagrams()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLImage WHERE UPPER(TRIM(IDNum)) = ? AND RequestNum = ?"),
                     {kAdmission, kRequest});
    }
};

TEST_F(HeartDiagramKeys, ADiagramStoredUnderAPaddedNumberIsShownAndReplacedNeverDoubled)
{
    const QString spellings[] = {kAdmission + QStringLiteral("    "), QStringLiteral("  ") + kAdmission + QStringLiteral(" ")};
    for (const QString& stored : spellings) {
        SCOPED_TRACE(stored.toStdString());
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        storedElsewhere(stored, Qt::green);
        frmAngiogram* angiogram = openAngiogram();
        QColor shown;
        UiScript::reset();
        UiScript::queueDialog(QStringLiteral("frmHeartDiagram"), [&](QDialog* d) {
            auto* w = static_cast<frmHeartDiagram*>(d);
            shown = w->Picture1->image().pixelColor(5, 5);
            dragMouse(w->Picture1, {10, 15}, {60, 15});
            queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
            w->cmdSave->click();
        });
        angiogram->cmdDiagram->click();
        EXPECT_EQ(shown, QColor(Qt::green)) << "the stored drawing is not the one shown";
        EXPECT_EQ(UiScript::lastText(), QStringLiteral("Trauma diagram updated."));
        EXPECT_EQ(diagrams(), 1);
        // the other program's row now holds this drawing: green with the red stroke
        QImage saved;
        saved.loadFromData(conn().scalar(QStringLiteral("SELECT PatImage FROM CLINICAL_AREA..tbCLImage WHERE RequestNum = ?"), {kRequest}).toByteArray());
        EXPECT_EQ(saved.pixelColor(5, 5), QColor(Qt::green));
        EXPECT_EQ(saved.pixelColor(35, 15), QColor(255, 0, 0));
        EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCLImage WHERE RequestNum = ?"), {kRequest}), QStringLiteral("CL002"));
        closeAll();
    }
}

// Two diagrams of the request, another program's under the number padded beside one stored as the
// lists spell it, in a database that could not make its rule of one diagram per request: the
// editor's save refuses in words naming the table and both spellings, and neither drawing changes.
TEST_F(HeartDiagramKeys, TwoDiagramsOfOneRequestAreRefusedInWordsNeverBothWritten)
{
    LoseOneRowRule(conn(), QStringLiteral("clinical_area"), QStringLiteral("ux_tbCLImage_OneDiagram"));
    conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
    storedElsewhere(kAdmission, Qt::green);
    storedElsewhere(kAdmission + QStringLiteral("  "), Qt::blue);
    const auto stored = [&] {
        const Recordset rs = conn().query(QStringLiteral("SELECT IDNum, UserID, PatImage FROM CLINICAL_AREA..tbCLImage ORDER BY ImageID"));
        QStringList rows;
        for (int r = 0; r < rs.recordCount(); ++r)
            rows << rs.textAt(r, QStringLiteral("IDNum")) + QLatin1Char('|') + rs.textAt(r, QStringLiteral("UserID")) + QLatin1Char('|') +
                        QString::number(qHash(rs.valueAt(r, QStringLiteral("PatImage")).toByteArray()));
        return rows;
    };
    const QStringList before = stored();
    ASSERT_EQ(before.size(), 2);
    frmAngiogram* angiogram = openAngiogram();
    UiScript::reset();
    QString refusal;
    UiScript::queueDialog(QStringLiteral("frmHeartDiagram"), [&](QDialog* d) {
        auto* w = static_cast<frmHeartDiagram*>(d);
        dragMouse(w->Picture1, {10, 15}, {60, 15});
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        w->cmdSave->click();
        refusal = UiScript::lastText();
        UiScript::queueAnswer(vbNo); // leaves without saving
        w->close();
    });
    angiogram->cmdDiagram->click();
    EXPECT_TRUE(refusal.contains(QStringLiteral("2 rows of Clinical_Area..tbCLImage"))) << refusal.toStdString();
    for (const char* row : {"IDNum '2026000006' / RequestNum 'CL0000052'", "IDNum '2026000006  ' / RequestNum 'CL0000052'"})
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(row))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Nothing was saved. Please ask the IT department to put the rows right"))) << refusal.toStdString();
    EXPECT_FALSE(UiScript::texts().contains(QStringLiteral("Trauma diagram updated.")));
    EXPECT_EQ(stored(), before);
    closeAll();
}

// Another program's second row of what the editor reads as it opens (the patient's master record,
// the request's diagram; the rules of one row per key lost): the editor tells which table holds the
// key twice and shows neither row, no name and the blank drawing, where it showed the first row's.
TEST_F(HeartDiagramKeys, WhatTwoRowsHoldIsToldAsTheEditorOpensAndNeitherRowShown)
{
    const QString hospNum = text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {kAdmission});
    const QString lastName = text(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {hospNum}).trimmed();
    ASSERT_FALSE(lastName.isEmpty());
    const struct {
        const char* what;
        std::function<void()> store;
        QString words;
        const char* undo;
        bool nameShown;
    } cases[] = {
        {"the patient",
         [&] {
             LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbMaster_OneRow"));
             conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES (?, 'OTHER', 'PERSON')"),
                            {hospNum.toLower() + QStringLiteral(" ")});
         },
         QStringLiteral("The database holds 2 rows for %1 in PATIENT_DATA..tbMaster").arg(hospNum.trimmed().toUpper()),
         "DELETE FROM PATIENT_DATA..tbMaster WHERE LastName = 'OTHER'", false},
        {"the diagram",
         [&] {
             LoseOneRowRule(conn(), QStringLiteral("clinical_area"), QStringLiteral("ux_tbCLImage_OneDiagram"));
             storedElsewhere(kAdmission, Qt::green);
             storedElsewhere(kAdmission + QStringLiteral("  "), Qt::blue);
         },
         QStringLiteral("The database holds 2 rows for 2026000006 / CL0000052 in CLINICAL_AREA..tbCLImage"),
         "DELETE FROM CLINICAL_AREA..tbCLImage", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        frmAngiogram* angiogram = openAngiogram();
        UiScript::reset();
        QString name;
        QColor shown;
        UiScript::queueDialog(QStringLiteral("frmHeartDiagram"), [&](QDialog* d) {
            auto* w = static_cast<frmHeartDiagram*>(d);
            name = w->txtPname->text();
            shown = w->Picture1->image().pixelColor(5, 5);
            w->close();
        });
        angiogram->cmdDiagram->click();
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_EQ(UiScript::shown().size(), 1) << texts.toStdString();
        EXPECT_TRUE(texts.contains(c.words)) << texts.toStdString();
        if (std::string_view(c.what) == "the patient") {
            // the common notice of two rows, as every window words it
            EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
            EXPECT_EQ(LastShown().style, vbOKOnly | vbExclamation);
        }
        EXPECT_EQ(name.contains(lastName), c.nameShown) << name.toStdString();
        EXPECT_FALSE(name.contains(QStringLiteral("OTHER"))) << name.toStdString();
        EXPECT_NE(shown, QColor(Qt::green));
        EXPECT_NE(shown, QColor(Qt::blue));
        closeAll();
        conn().execute(QString::fromLatin1(c.undo));
    }
}

// Escape pressed where the hand left the focus, on the drawing right after a stroke or while a text
// is typed, does what Escape does elsewhere in the window: it asks about the unsaved drawing
// (Cancel keeps the window and the text as typed; No closes it with nothing stored).
TEST_F(HeartDiagramKeys, EscapeOnTheDrawingAfterAStrokeAsksAsEverywhereElse)
{
    const struct {
        const char* how;
        bool text; // a text being typed, else a pencil stroke
        int answer;
    } cases[] = {{"pencil stroke, No", false, vbNo}, {"text typed, Cancel", true, vbCancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCLImage"));
        frmAngiogram* angiogram = openAngiogram();
        UiScript::reset();
        bool onTheSurface = false;
        bool shownAfter = true;
        QString typed;
        UiScript::queueDialog(QStringLiteral("frmHeartDiagram"), [&](QDialog* d) {
            auto* w = static_cast<frmHeartDiagram*>(d);
            if (c.text) {
                w->btnText1->click();
                dragMouse(w->Picture1, {10, 10}, {10, 10});
                QTest::keyClicks(w->Picture1, QStringLiteral("LAD"));
            } else {
                dragMouse(w->Picture1, {10, 15}, {60, 15});
            }
            onTheSurface = w->focusWidget() == w->Picture1;
            UiScript::queueAnswer(c.answer);
            QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
            shownAfter = w->isVisible();
            if (w->activeTextLabel()) typed = w->activeTextLabel()->text().remove(QLatin1Char('|')); // the caret may blink meanwhile
            if (shownAfter) {
                UiScript::queueAnswer(vbNo);
                w->close();
            }
        });
        angiogram->cmdDiagram->click();
        EXPECT_TRUE(onTheSurface) << "the stroke left the focus elsewhere";
        ASSERT_FALSE(UiScript::texts().isEmpty()) << "Escape asked nothing";
        EXPECT_EQ(ItemAt(UiScript::texts(), 0), QStringLiteral("Do you want to save the changes before closing the application?"));
        EXPECT_EQ(shownAfter, c.answer == vbCancel);
        if (c.text) EXPECT_EQ(typed, QStringLiteral("LAD"));
        EXPECT_EQ(diagrams(), 0);
        closeAll();
    }
}

} // namespace
