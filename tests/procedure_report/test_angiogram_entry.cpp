// The coronary angiogram result entry driven as the department uses it: loading a new, a saved
// and a verified result; saving, verifying, printing and deleting under the validated user's
// right; the measurements, RVS codes and staff look-ups of the window.
#include "support/ListItems.h"
#include "support/ProcedureReportFixture.h"

#include "procedure_report/AngiogramData.h"
#include "hospital/PostingRoutines.h"
#include "procedure_report/FormattingToolbar.h"
#include "procedure_report/frmAngiogram.h"
#include "procedure_report/frmStaff.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "support/RevisionTriggers.h"
#include "support/ScriptedValidation.h"
#include "support/ServerLink.h"
#include "support/OneRowRule.h"
#include "support/Workstations.h"
#include "support/TableOutOfReach.h"
#include "support/TypeKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

#include <functional>
#include <utility>

namespace {

class AngiogramEntry : public ProcedureReportTest {
protected:
    // Opens the entry for a request as the result inquiry does (for another stay or visit, and its
    // patient, where given).
    frmAngiogram* open(const QString& request, const QString& idNum = QString(), const QString& hospNum = QString())
    {
        const Recordset rs = conn().query(QStringLiteral("SELECT M.IDNum, P.HospNum, M.ItemID, M.RefNum FROM CLINICAL_AREA..tbCathLabMaster M "
                                                         "JOIN PATIENT_DATA..tbPatient P ON P.IDNum = M.IDNum WHERE M.RequestNum = ?"),
                                          {request});
        EXPECT_FALSE(rs.isEmpty()) << request.toStdString();
        auto* w = frmAngiogram::instance();
        w->setSetRequestNo(request);
        w->setSetIDNum(idNum.isEmpty() ? rs.text(QStringLiteral("IDNum")) : idNum);
        w->setSetHospNum(idNum.isEmpty() ? rs.text(QStringLiteral("HospNum")) : hospNum);
        w->setSetExamID(rs.text(QStringLiteral("ItemID")));
        w->setSetRefNo(rs.text(QStringLiteral("RefNum")));
        w->setSetPName(QStringLiteral("SANTOS, JUAN"));
        w->setSetProcedure(QStringLiteral("LEFT HEART CATHETERIZATION"));
        w->setSetAge(QStringLiteral("61"));
        w->setSetSex(QStringLiteral("M"));
        w->show();
        return w;
    }
    static void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    QString status(const QString& request)
    {
        return text(QStringLiteral("SELECT RequestStatus FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ?"), {request});
    }
    // The request back to "no result", for the next case of a table.
    void forgetResult(const QString& request)
    {
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request});
        conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'X', DateVerified = NULL, VerifiedBy = NULL "
                                      "WHERE RequestNum = ?"),
                       {request});
    }
    int results(const QString& request)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request});
    }
};

TEST_F(AngiogramEntry, ANewRequestOpensWithItsExamTemplateAndThePatientsMeasurements)
{
    auto* w = open(QStringLiteral("CL0000052"));   // 182 cm, 81 kg on file
    EXPECT_TRUE(w->txtInterpretation->toPlainText().contains(QStringLiteral("CORONARY ANGIOGRAPHY")));
    EXPECT_TRUE(w->cmdDelete->isHidden());
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
    EXPECT_EQ(w->txtHtFt->text(), QStringLiteral("6"));
    EXPECT_EQ(w->txtHtIn->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtWeight->text(), QStringLiteral("81"));
    EXPECT_EQ(w->txtBSA->text(), QStringLiteral("2.02"));
    QStringList rooms;
    for (int i = 0; i < w->cboCathlabRoom->count(); ++i) rooms << w->cboCathlabRoom->itemText(i);
    EXPECT_EQ(rooms, (QStringList{QStringLiteral("CATHLAB 1"), QStringLiteral("CATHLAB 2"), QStringLiteral("HYBRID OR")}));
    EXPECT_EQ(w->dtpDatePerformed->maximumDate(), conn().serverDateTime().date());
    EXPECT_TRUE(w->pctMoreRVS->isHidden());
    EXPECT_EQ(w->cmdMoreRVS->text(), QStringLiteral("+"));
}

// Another program's second history row of the admission (another height and weight; the rule of one
// row per admission lost): the entry tells which table holds the number twice and shows no height,
// weight or body surface area, neither row's nor what the boxes held before, where it showed the
// first row's, which the printed result then carried.
TEST_F(AngiogramEntry, MeasurementsTwoHistoryRowsHoldAreToldAndNotShown)
{
    auto* w = open(QStringLiteral("CL0000052")); // 182 cm, 81 kg on file
    ASSERT_EQ(w->txtWeight->text(), QStringLiteral("81"));
    closeAll();
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatientHistory_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Height, Weight) VALUES ('2026000006 ', '150', '50')"));
    UiScript::reset();
    w = open(QStringLiteral("CL0000052"));
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for 2026000006 in PATIENT_DATA..tbPatientHistory"))) << texts.toStdString();
    for (QLineEdit* box : {w->txtHeight, w->txtHtFt, w->txtHtIn, w->txtWeight, w->txtBSA})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString() << ": " << box->text().toStdString();
}

// A visit's measurements are its history's and its patient's nationality, read with the visit: the
// visit under another patient's number shows nothing, where its history's height and weight showed.
TEST_F(AngiogramEntry, AVisitsMeasurementsAreReadWithTheVisitOfItsPatient)
{
    const Recordset v = conn().query(QStringLiteral("SELECT IDNum, HospNum FROM PATIENT_DATA..TBOUTPATIENT ORDER BY IDNum LIMIT 1"));
    ASSERT_FALSE(v.isEmpty());
    const QString visit = v.text(QStringLiteral("IDNum")), hospNum = v.text(QStringLiteral("HospNum"));
    conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbOutPatientHistory WHERE IDNum = ?"), {visit});
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Height, Weight) VALUES (?, '182', '81')"), {visit});
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'JPN' WHERE HospNum = ?"), {hospNum});
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster2 SET NationalityID = NULL WHERE HospNum = ?"), {hospNum});
    const struct {
        QString hospNum;
        const char *height, *weight, *race;
    } cases[] = {{hospNum, "182", "81", "JAPANESE"}, {QStringLiteral("T9003"), "", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hospNum.toStdString());
        closeAll();
        auto* w = open(QStringLiteral("CL0000052"), visit, c.hospNum);
        EXPECT_EQ(w->txtHeight->text(), QString::fromLatin1(c.height));
        EXPECT_EQ(w->txtWeight->text(), QString::fromLatin1(c.weight));
        EXPECT_EQ(w->txtRace->text(), QString::fromLatin1(c.race));
    }
}

// Passing through the height and weight by Tab changes nothing: the body surface area stays the
// one of the stored centimetres (182 cm, 81 kg: 2.02, where 6 ft 0 in would give 2.03) and is
// saved so; a key that changes a box computes it again from the feet and inches.
// The race is the patient's nationality as the registration keeps it (its code however spelled),
// the master's own standing in where the registration holds none.
TEST_F(AngiogramEntry, TheRaceIsTheNationalityTheRegistrationKeeps)
{
    const QString hospNum = text(QStringLiteral("SELECT P.HospNum FROM CLINICAL_AREA..tbCathLabMaster M JOIN PATIENT_DATA..tbPatient P "
                                                "ON P.IDNum = M.IDNum WHERE M.RequestNum = 'CL0000052'"));
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'USA' WHERE HospNum = ?"), {hospNum});
    const QVariant none(QMetaType(QMetaType::QString));
    const struct {
        const char* name;
        QVariant registered;
        const char* race;
    } cases[] = {{"registered", "JPN", "JAPANESE"},
                 {"another program's spelling", "jpn ", "JAPANESE"},
                 {"none registered", none, "AMERICAN"},
                 // another program's second row of the code in the catalogue: its name marked, never as the only one
                 {"the nationality in two rows", "JPN", "JAPANESE (2 rows)"},
                 // another program's second row of the patient (its rule lost): no nationality, never the engine's
                 // error, nor one of the rows' codes taken (refused in words)
                 {"the patient in two rows", none, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (QLatin1String(c.name) == QLatin1String("the patient in two rows")) {
            LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbMaster_OneRow"));
            conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, NationalityID) "
                                          "SELECT HospNum || ' ', LastName, NationalityID FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                           {hospNum});
        }
        if (QLatin1String(c.name) == QLatin1String("the nationality in two rows")) {
            LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoNationality_OneRow"));
            conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, isInternational) "
                                          "VALUES ('jpn ', 'JAPANESE', 'Y')"));
        }
        conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?"), {hospNum});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, NationalityID, ReligionID) VALUES (?, ?, 'RC')"),
                       {hospNum, c.registered});
        closeAll();
        EXPECT_EQ(open(QStringLiteral("CL0000052"))->txtRace->text(), QString::fromLatin1(c.race));
    }
}

// Another program's second row of the patient's master record or of its further details, under the
// number padded with another nationality's code (the rule of one row per patient lost): the entry
// tells which table holds the number twice and shows no race, where it showed the nationality of the
// least of the two codes, unmarked, which the saved result then kept.
TEST_F(AngiogramEntry, TheRaceOfAPatientTwoRowsHoldIsToldAndNotShown)
{
    const QString hospNum = text(QStringLiteral("SELECT P.HospNum FROM CLINICAL_AREA..tbCathLabMaster M JOIN PATIENT_DATA..tbPatient P "
                                                "ON P.IDNum = M.IDNum WHERE M.RequestNum = 'CL0000052'")).trimmed();
    ASSERT_FALSE(hospNum.isEmpty());
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'USA' WHERE HospNum = ?"), {hospNum});
    const QVariant none(QMetaType(QMetaType::QString));
    const struct {
        const char* table;
        QVariant registered; // the registration's own code, where the master's stands in without one
        const char *index, *twin;
    } cases[] = {
        {"PATIENT_DATA..tbMaster", none, "ux_tbMaster_OneRow",
         "INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, NationalityID) VALUES (? || ' ', 'OTHER', 'JPN')"},
        {"PATIENT_DATA..tbMaster2", "USA", "ux_tbMaster2_OneRow",
         "INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, NationalityID, ReligionID) VALUES (? || ' ', 'JPN', 'RC')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        conn().execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?"), {hospNum});
        conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster2 (HospNum, NationalityID, ReligionID) VALUES (?, ?, 'RC')"),
                       {hospNum, c.registered});
        closeAll();
        ASSERT_EQ(open(QStringLiteral("CL0000052"))->txtRace->text(), QStringLiteral("AMERICAN"));
        LoseOneRowRule(conn(), QStringLiteral("patient_data"), QString::fromLatin1(c.index));
        conn().execute(QString::fromLatin1(c.twin), {hospNum});
        closeAll();
        UiScript::reset();
        auto* w = open(QStringLiteral("CL0000052"));
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for %1 in %2,").arg(hospNum, QLatin1String(c.table))))
            << texts.toStdString();
        EXPECT_TRUE(w->txtRace->text().isEmpty()) << w->txtRace->text().toStdString();
        // the other program's row gone: the next case starts from one row of each
        conn().execute(QStringLiteral("DELETE FROM %1 WHERE (HospNum) = ?").arg(QLatin1String(c.table)), {hospNum + QStringLiteral(" ")});
    }
}

TEST_F(AngiogramEntry, TabbingThroughTheMeasurementsKeepsTheBodySurfaceArea)
{
    auto* w = open(QStringLiteral("CL0000052"));
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QApplication::focusWidget());
    ASSERT_TRUE(tabTo(w->txtHtFt));
    ASSERT_TRUE(tabTo(w->txtWeight));
    QTest::keyClick(w->txtWeight, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->txtWeight);
    EXPECT_EQ(w->txtBSA->text(), QStringLiteral("2.02"));
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    QTest::keyClick(w->txtWeight, Qt::Key_S, Qt::AltModifier);
    // the button's Alt key presses it, then clicks after its animation (longer under the sanitizers)
    EXPECT_TRUE(QTest::qWaitFor([] { return !UiScript::lastText().isEmpty(); }, 5000));
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
    EXPECT_EQ(text(QStringLiteral("SELECT BSA FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'CL0000052'")), QStringLiteral("2.02"));
    // a weight typed: computed again, with the stored centimetres (182 cm, 80 kg: 2.01)
    w->txtWeight->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->txtWeight, Qt::Key_End);
    QTest::keyClick(w->txtWeight, Qt::Key_Backspace);
    QTest::keyClick(w->txtWeight, Qt::Key_0);
    EXPECT_EQ(w->txtBSA->text(), QStringLiteral("2.01"));
    // the inches typed again, the same figure: computed from the feet and inches now (182.88 cm: 2.02)
    retype(w->txtHtIn, QStringLiteral("0"));
    EXPECT_EQ(w->txtBSA->text(), QStringLiteral("2.02"));
}

// A height the user did not change is neither written back nor rounded through the feet and
// inches (182 cm showed as 6 ft 0 in, and a plain Save wrote 182.88 to the history, 183 and 2.02 to
// the result; opened again the entry showed 2.03): the area shown when the entry is opened again is
// the one the result stored, whatever was typed.
TEST_F(AngiogramEntry, AHeightLeftAsReadIsNeitherWrittenNorRoundedAndTheAreaShownIsTheOneStored)
{
    const struct {
        const char* name;
        const char* weight;   // typed, or nullptr
        const char* inches;   // typed, or nullptr
        const char* historyHeight, *historyWeight, *resultHeight, *bsa;
    } cases[] = {{"nothing typed", nullptr, nullptr, "182", "81", "182", "2.02"},
                 {"a new weight", "80", nullptr, "182", "80", "182", "2.01"},
                 {"the height typed, the same feet and inches", nullptr, "0", "182.88", "81", "183", "2.03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closeAll();
        forgetResult(QStringLiteral("CL0000052"));
        conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Height = '182', Weight = '81' WHERE IDNum = '2026000006'"));
        auto* w = open(QStringLiteral("CL0000052"));
        ASSERT_EQ(w->txtHtFt->text(), QStringLiteral("6"));
        ASSERT_EQ(w->txtHtIn->text(), QStringLiteral("0"));
        if (c.weight) retype(w->txtWeight, QString::fromLatin1(c.weight));
        if (c.inches) retype(w->txtHtIn, QString::fromLatin1(c.inches));
        EXPECT_EQ(w->txtBSA->text(), QString::fromLatin1(c.bsa));
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        w->cmdSave->click();
        ASSERT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
        EXPECT_EQ(text(QStringLiteral("SELECT Height FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")),
                  QString::fromLatin1(c.historyHeight));
        EXPECT_EQ(text(QStringLiteral("SELECT Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")),
                  QString::fromLatin1(c.historyWeight));
        const Recordset r = conn().query(QStringLiteral("SELECT Height, BSA FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'CL0000052'"));
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_EQ(r.text(QStringLiteral("Height")), QString::fromLatin1(c.resultHeight));
        EXPECT_EQ(r.text(QStringLiteral("BSA")), QString::fromLatin1(c.bsa));
        closeAll();
        EXPECT_EQ(open(QStringLiteral("CL0000052"))->txtBSA->text(), QString::fromLatin1(c.bsa));
    }
}

// A nurse going through the entry by Tab passes the result by Tab too, and the result saved and
// printed stays as it was (Tab typed a tab into it, and the focus stayed there): Tab leaves it
// forwards, Shift+Tab backwards, and a whole round comes back to where it started.
TEST_F(AngiogramEntry, TabbingThroughTheEntryNeverChangesTheResult)
{
    auto* w = open(QStringLiteral("CL0000052"));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTextEdit* result = w->txtInterpretation;
    const QString loaded = result->toHtml();
    ASSERT_FALSE(result->toPlainText().isEmpty());
    QWidget* start = QApplication::focusWidget();
    ASSERT_TRUE(start);
    ASSERT_TRUE(tabTo(result, nullptr, false, 100));
    QTest::keyClick(result, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, result);
    EXPECT_TRUE(w->isAncestorOf(next));
    QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), result);
    QTest::keyClick(result, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), result);
    EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));
    QList<QWidget*> passed;
    ASSERT_TRUE(tabTo(start, &passed, false, 100)); // on to where it started
    QTest::keyClick(start, Qt::Key_Tab);
    ASSERT_TRUE(tabTo(start, &passed, false, 100)); // and a whole round more, the result on the way
    EXPECT_TRUE(passed.contains(result));
    EXPECT_EQ(result->toHtml(), loaded);
    EXPECT_FALSE(result->toPlainText().contains(QLatin1Char('\t')));
}

// Every Tab goes on to another control, both ways: a date or time box is left by one Tab, not one
// per part (the three time boxes took twelve, and 60 Tabs did not reach the result), and the buttons
// under the result are reached in the order they stand, "Heart Diagram" first.
TEST_F(AngiogramEntry, EachTabGoesOnToTheNextControlAndTheButtonsInTheOrderTheyStand)
{
    auto* w = open(QStringLiteral("CL0000052"));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->dtpDatePerformed->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> boxes = {w->dtpDatePerformed, w->dtpTimeStart, w->dtpTimeEnded, w->dtpOutCCL, w->dtpResultDate};
    for (qsizetype i = 1; i < boxes.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), boxes[i]) << "Tab " << i;
    }
    for (qsizetype i = boxes.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), boxes[i]) << "Shift+Tab " << i;
    }
    // a whole round from the first box: no Tab stays where it was, and the result comes on the way
    QList<QWidget*> round;
    for (int n = 0; n < 100 && (round.isEmpty() || QApplication::focusWidget() != round.first()); ++n) {
        QWidget* at = QApplication::focusWidget();
        round << at;
        QTest::keyClick(at, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), at) << "Tab stayed in " << at->objectName().toStdString();
    }
    ASSERT_EQ(QApplication::focusWidget(), round.first());
    const qsizetype result = round.indexOf(w->txtInterpretation);
    ASSERT_GE(result, 0);
    QList<QPushButton*> buttons;
    for (qsizetype i = result + 1; i < round.size(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(round[i]); b && b->parentWidget() == w) buttons << b;
    ASSERT_GE(buttons.size(), 3);
    EXPECT_EQ(buttons.first(), w->cmdDiagram);
    for (qsizetype i = 1; i < buttons.size(); ++i) EXPECT_LT(buttons[i - 1]->x(), buttons[i]->x()) << buttons[i]->text().toStdString();
}

// Another program's second row of the verified result CL0000051 (its request number in small letters,
// another height and weight; the rule of one result per request lost): the entry tells which table
// holds the request twice, shows neither row's result and prints none, where it showed the first
// row's result and printed its height and weight. (Its Save and Delete refuse the two rows: below.)
TEST_F(AngiogramEntry, AResultTwoRowsHoldIsToldAndNeitherShownNorPrinted)
{
    LoseOneRowRule(conn(), QStringLiteral("clinical_area"), QStringLiteral("ux_tbCL_Angiogram_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCL_Angiogram (RequestNum, UserID, Height, Weight, ResultRTF) "
                                  "VALUES ('cl0000051', 'RAD01', '150', '50', '{\\rtf1 FOREIGN RESULT}')"));
    UiScript::reset();
    auto* w = open(QStringLiteral("CL0000051"));
    const QString texts = UiScript::texts().join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("The database holds 2 rows for CL0000051 in CLINICAL_AREA..tbCL_Angiogram"))) << texts.toStdString();
    for (QLineEdit* box : {w->txtInterventionist, w->txtCaseNo, w->txtRVSCode})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString() << ": " << box->text().toStdString();
    EXPECT_TRUE(w->txtInterpretation->toPlainText().trimmed().isEmpty()) << w->txtInterpretation->toPlainText().toStdString();
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
    UiScript::reset();
    ReportLog::clear();
    w->cmdPrintSave_Click(); // the print reads the stored result again, as Print does
    EXPECT_TRUE(ReportLog::calls().isEmpty());
    EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("The database holds 2 rows for CL0000051 in CLINICAL_AREA..tbCL_Angiogram")))
        << UiScript::lastText().toStdString();
}

TEST_F(AngiogramEntry, SavedAndVerifiedResultsOpenWithTheirButtons)
{
    auto* verified = open(QStringLiteral("CL0000051"));
    EXPECT_FALSE(verified->cmdDelete->isHidden());
    EXPECT_TRUE(verified->cmdPrintSave->isEnabled());
    EXPECT_TRUE(verified->txtInterpretation->toPlainText().contains(QStringLiteral("70% proximal stenosis")));
    EXPECT_EQ(verified->txtInterventionist->text(), QStringLiteral("VILLAREAL, ANTONIO"));
    EXPECT_EQ(verified->cboCathlabRoom->currentText(), QStringLiteral("CATHLAB 1"));
    EXPECT_EQ(verified->dtpTimeStart->time(), QTime(9, 15));
    EXPECT_TRUE(verified->txtRVSDesc->text().startsWith(QStringLiteral("LEFT HEART CATHETERIZATION")));
    closeAll();
    auto* draft = open(QStringLiteral("CL0000055"));
    EXPECT_FALSE(draft->cmdDelete->isHidden());
    EXPECT_FALSE(draft->cmdPrintSave->isEnabled());
}

TEST_F(AngiogramEntry, AResultWrittenByAnotherProgramShowsWithItsFormatting)
{
    const char* foreign =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
        "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\qc\\cf1\\b\\f0\\fs28 Caf\\'e9 RESULT\\cf0\\b0\\fs22\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 \\i first\\i0\\par\r\n"
        "{\\pntext\\f1\\'B7\\tab}\\strike second\\strike0\\par\r\n"
        "\\pard\\qr\\ul right\\ulnone\\par\r\n}\r\n";
    conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCL_Angiogram SET ResultRTF = ? WHERE RequestNum = 'CL0000055'"),
                   {QString::fromLatin1(foreign)});
    auto* w = open(QStringLiteral("CL0000055"));
    const QTextDocument* doc = w->txtInterpretation->document();
    EXPECT_EQ(w->txtInterpretation->toPlainText(), QString::fromUtf8("Caf\xC3\xA9 RESULT\nfirst\nsecond\nright"));
    auto formatAt = [&](const QString& word) {
        QTextCursor c(const_cast<QTextDocument*>(doc));
        c.setPosition(doc->find(word).selectionStart() + 1);
        return c;
    };
    const QTextCursor title = formatAt(QStringLiteral("RESULT"));
    EXPECT_TRUE(title.charFormat().fontWeight() > QFont::Medium);
    EXPECT_EQ(title.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(title.charFormat().fontPointSize(), 14);
    EXPECT_TRUE(title.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(formatAt(QStringLiteral("first")).charFormat().fontItalic());
    ASSERT_NE(formatAt(QStringLiteral("first")).block().textList(), nullptr);
    EXPECT_NE(formatAt(QStringLiteral("second")).block().textList(), nullptr);
    EXPECT_TRUE(formatAt(QStringLiteral("second")).charFormat().fontStrikeOut());
    EXPECT_TRUE(formatAt(QStringLiteral("right")).charFormat().fontUnderline());
    EXPECT_TRUE(formatAt(QStringLiteral("right")).blockFormat().alignment() & Qt::AlignRight);
}

TEST_F(AngiogramEntry, SaveWritesTheResultTheGenericRowAndTheMeasuredHeightAsTheValidatedUser)
{
    auto* w = open(QStringLiteral("CL0000052"));
    retype(w->txtHtFt, QStringLiteral("5"));
    retype(w->txtHtIn, QStringLiteral("7"));
    retype(w->txtWeight, QStringLiteral("7a0"));   // letters never reach the box
    EXPECT_EQ(w->txtWeight->text(), QStringLiteral("70"));
    EXPECT_EQ(w->txtBSA->text(), QStringLiteral("1.82"));
    w->txtInterpretation->setPlainText(QStringLiteral("Patient's LAD: 70% stenosis"));
    w->txtInterpretation->selectAll();
    w->tbrFormatting->button(QStringLiteral("Underline"))->trigger();
    w->txtCaseNo->setText(QStringLiteral("C-2026-17"));
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
    EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));

    const Recordset r = conn().query(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'CL0000052'"));
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Height")), QStringLiteral("170"));
    EXPECT_EQ(r.text(QStringLiteral("Weight")), QStringLiteral("70"));
    EXPECT_EQ(r.text(QStringLiteral("BSA")), QStringLiteral("1.82"));
    EXPECT_EQ(r.text(QStringLiteral("UserID")), QStringLiteral("CL002"));
    EXPECT_EQ(r.text(QStringLiteral("CaseNo")), QStringLiteral("C-2026-17"));
    const QString stored = r.text(QStringLiteral("ResultRTF"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(stored.contains(QStringLiteral("Patient's LAD"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("\\ulnone")));
    EXPECT_EQ(status(QStringLiteral("CL0000052")), QStringLiteral("D"));
    EXPECT_EQ(text(QStringLiteral("SELECT FormatCode FROM CLINICAL_AREA..tbGenericResults WHERE ResultID = 'CL0000052'")),
              QStringLiteral("A"));
    EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbGenericResults WHERE ResultID = 'CL0000052'")),
              QStringLiteral("CL002"));
    EXPECT_EQ(text(QStringLiteral("SELECT Height FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")), QStringLiteral("170.18"));
    EXPECT_EQ(text(QStringLiteral("SELECT Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")), QStringLiteral("70"));
    // The entry stays as typed; a new result shows Delete only when opened again.
    EXPECT_TRUE(w->cmdDelete->isHidden());
    EXPECT_EQ(w->txtInterpretation->toPlainText(), QStringLiteral("Patient's LAD: 70% stenosis"));

    // Read back, the text keeps its underline.
    closeAll();
    auto* again = open(QStringLiteral("CL0000052"));
    QTextCursor c(again->txtInterpretation->document());
    c.setPosition(3);
    EXPECT_TRUE(c.charFormat().fontUnderline());
    EXPECT_EQ(again->txtInterpretation->toPlainText(), QStringLiteral("Patient's LAD: 70% stenosis"));
}

TEST_F(AngiogramEntry, TheRightIsThatOfTheUserWhoValidated)
{
    struct Case { const char* signedIn; const char* validator; const char* code; bool verify; const char* refusal; };
    const Case cases[] = {
        {"CL001", "CL003", "CATH3", false, "Sorry, you are not allowed to save Cathlab results."},
        {"CL001", "CL003", "CATH3", true, "Sorry, you are not allowed to verify Cathlab results."},
        {"CL003", "CL002", "CATH2", false, nullptr},
    };
    for (const Case& c : cases) {
        signIn(QString::fromLatin1(c.signedIn));
        UiScript::reset();
        auto* w = open(QStringLiteral("CL0000054"));
        if (c.verify) UiScript::queueAnswer(vbYes);
        queueValidationAs(QString::fromLatin1(c.validator), QString::fromLatin1(c.code));
        (c.verify ? w->cmdVerify : w->cmdSave)->click();
        if (c.refusal) {
            EXPECT_EQ(UiScript::lastText().toStdString(), c.refusal);
            EXPECT_EQ(results(QStringLiteral("CL0000054")), 0);
            EXPECT_EQ(status(QStringLiteral("CL0000054")), QStringLiteral("X"));
        } else {
            EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
            EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'CL0000054'")),
                      QStringLiteral("CL002"));
        }
        closeAll();
    }
}

TEST_F(AngiogramEntry, VerifyEnablesPrintAndPrintShowsTheStoredResultNotTheBoxes)
{
    auto* w = open(QStringLiteral("CL0000052"));
    retype(w->txtHtFt, QStringLiteral("5"));
    retype(w->txtHtIn, QStringLiteral("7"));
    retype(w->txtWeight, QStringLiteral("70"));
    UiScript::queueAnswer(vbNo);
    w->cmdVerify->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("You are about to verify the result. Would you like to proceed?"));
    EXPECT_EQ(results(QStringLiteral("CL0000052")), 0);

    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdVerify->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully verified."));
    EXPECT_TRUE(w->cmdPrintSave->isEnabled());
    EXPECT_FALSE(w->cmdDelete->isHidden());
    EXPECT_EQ(status(QStringLiteral("CL0000052")), QStringLiteral("W"));
    EXPECT_FALSE(text(QStringLiteral("SELECT DateVerified FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = 'CL0000052'")).isEmpty());

    retype(w->txtWeight, QStringLiteral("99"));   // typed after the verification, not saved
    w->cmdPrintSave->click();
    ASSERT_FALSE(ReportLog::calls().isEmpty());
    const ReportCall& call = LastReportCall();
    EXPECT_EQ(call.fileName(), QStringLiteral("CathLab_Result.RPT"));
    EXPECT_TRUE(call.error.isEmpty()) << call.error.toStdString();
    ASSERT_EQ(call.params.size(), 10);
    EXPECT_EQ(call.params[0].toString(), QStringLiteral("CL0000052"));
    EXPECT_EQ(call.params[5].toString(), QStringLiteral("5ft. 7in."));
    EXPECT_EQ(call.params[6].toString(), QStringLiteral("70 kgs."));
    EXPECT_EQ(call.params[7].toString(), QStringLiteral("1.82"));
    EXPECT_EQ(call.shown, ReportShown::MedicationSheet);
    EXPECT_EQ(call.caption, QStringLiteral("Result"));
    EXPECT_TRUE(call.text.contains(QStringLiteral("CORONARY ANGIOGRAPHY")));
}

// Another program's second row of the result's stay (its admission number padded, another patient's
// hospital number; the rule of one row per admission lost): the printed result marks the hospital
// number as held by two rows and prints the result once, where it printed the first row's number as
// the patient's.
TEST_F(AngiogramEntry, ThePrintedResultMarksAStayTwoRowsHold)
{
    const QString id = text(QStringLiteral("SELECT IDNum FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = 'CL0000051'"));
    const QString hospNum = text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {id}).trimmed();
    ASSERT_FALSE(hospNum.isEmpty());
    auto* w = open(QStringLiteral("CL0000051"));
    ASSERT_TRUE(w->cmdPrintSave->isEnabled());
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES (?, 'T9003', GETDATE())"),
                   {id + QStringLiteral(" ")});
    ReportLog::clear();
    w->cmdPrintSave->click();
    ASSERT_EQ(ReportLog::calls().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    const QString printed = LastReportCall().text;
    EXPECT_TRUE(printed.contains(QStringLiteral(" (2 rows)"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Hospital #: %1 (2 rows)").arg(hospNum))) << printed.toStdString();
    EXPECT_EQ(printed.count(QStringLiteral("Hospital #:")), 1) << printed.toStdString();
}

TEST_F(AngiogramEntry, SavingAVerifiedResultAsksBeforeItGoesBackToDraft)
{
    const QString reopen = QStringLiteral("This result has already been verified. Saving it returns it to draft, and it must be "
                                          "verified again before it can be printed. Would you like to proceed?");
    // verified elsewhere since this window read it: the verification is a change of what it read,
    // asked about naming who (Yes replaces the verified result, and is not asked again)
    const QString verifiedThere = QStringLiteral("This result was verified by CL002 at another workstation since you opened it. "
                                                 "Saving now replaces the verified result with what is on your screen. Would you like "
                                                 "to proceed?");
    const QString request = QStringLiteral("CL0000052");
    const struct {
        const char* how;
        std::function<frmAngiogram*()> verified;
        QString question;
    } cases[] = {
        {"verified in this window",
         [&] {
             auto* w = open(request);
             UiScript::queueAnswer(vbYes);
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             w->cmdVerify->click();
             return w;
         },
         reopen},
        {"verified when opened",
         [&] {
             UiScript::queueAnswer(vbYes);
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             open(request)->cmdVerify->click();
             closeAll();
             return open(request);
         },
         reopen},
        {"verified by another workstation meanwhile",
         [&] {
             auto* w = open(request);
             queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
             w->cmdSave->click();
             conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'W', DateVerified = GETDATE(), "
                                           "VerifiedBy = 'CL002' WHERE RequestNum = ?"),
                            {request});
             return w;
         },
         verifiedThere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        frmAngiogram* w = c.verified();
        ASSERT_EQ(status(request), QStringLiteral("W"));
        UiScript::reset();
        UiScript::queueAnswer(vbNo);
        w->cmdSave->click();
        ASSERT_EQ(UiScript::shown().size(), 1);
        EXPECT_EQ(ShownBox(0).text, c.question);
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("Confirmation"));
        EXPECT_EQ(ShownBox(0).style & 7, vbYesNo);
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
        EXPECT_EQ(status(request), QStringLiteral("W"));

        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
        EXPECT_EQ(UiScript::texts(), (QStringList{c.question, QStringLiteral("Result successfully saved.")}));
        EXPECT_EQ(status(request), QStringLiteral("D"));
        EXPECT_FALSE(w->cmdPrintSave->isEnabled());   // a draft is not printed

        // a draft saved again is not asked about
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Result successfully saved.")});
        closeAll();
        forgetResult(request);
    }
}

// A draft saved at the moment another workstation verifies the result (written, not yet committed,
// after this window found it unverified): the save waits for the verification and then asks, naming
// who verified it; No keeps the other's verification, Yes saves the draft.
TEST_F(AngiogramEntry, ADraftSavedAtTheMomentOfAVerificationWaitsForItAndAsks)
{
    const QString verifiedThere = QStringLiteral("This result was verified by CL002 at another workstation since you opened it. "
                                                 "Saving now replaces the verified result with what is on your screen. Would you like "
                                                 "to proceed?");
    const QString request = QStringLiteral("CL0000052");
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        auto* w = open(request);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
        ASSERT_EQ(status(request), QStringLiteral("D"));
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        other->execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'W', DateVerified = GETDATE(), "
                                      "VerifiedBy = 'CL002' WHERE RequestNum = ?"),
                       {request});
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        UiScript::queueAnswer(answer);
        CommitOnceWaitedFor(*other, conn(), [&] { w->cmdSave->click(); });
        ASSERT_FALSE(HasFailure());
        if (answer == vbNo) {
            EXPECT_EQ(UiScript::texts(), QStringList{verifiedThere});
            EXPECT_EQ(status(request), QStringLiteral("W"));
        } else {
            EXPECT_EQ(UiScript::texts(), (QStringList{verifiedThere, QStringLiteral("Result successfully saved.")}));
            EXPECT_EQ(status(request), QStringLiteral("D"));
        }
        EXPECT_EQ(UiScript::dialogsRun().size(), 1); // validated once
        closeAll();
        forgetResult(request);
    }
}

// Another station's program stores the request's result in the generic results (the request in
// small letters and padded, as it writes it) at the moment this entry saves the first result:
// written, not yet committed, when the save looks. The database keeps one result per request and
// department by the key rule: the save waits for the other's and asks, naming who; Yes saves this
// entry's result over it, and the request keeps one generic result.
TEST_F(AngiogramEntry, AResultAnotherProgramStoresAtTheSameMomentIsAskedAboutNotAddedBeside)
{
    const QString request = QStringLiteral("CL0000052");
    const auto generic = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbGenericResults WHERE UPPER(TRIM(ResultID)) = ?"), {request});
    };
    ASSERT_EQ(generic(), 0);
    auto* w = open(request);
    w->txtInterpretation->setPlainText(QStringLiteral("MINE"));
    auto other = TestDatabase::openAnother();
    other->beginTrans();
    other->execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbGenericResults (ResultID, RevenueID, IDNum, UserID, Interpretation, TransDate) "
                                  "VALUES ('cl0000052 ', 'CL', '2026000006', 'ER01', 'THEIRS', GETDATE())"));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    UiScript::queueAnswer(vbYes);
    CommitOnceWaitedFor(*other, conn(), [&] { w->cmdSave->click(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(UiScript::texts(),
              (QStringList{QStringLiteral("This result was saved by ER01 at another workstation since you opened it. Saving now replaces that "
                                          "draft with what is on your screen. Would you like to proceed?"),
                           QStringLiteral("Result successfully saved.")}));
    EXPECT_EQ(generic(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbGenericResults WHERE UPPER(TRIM(ResultID)) = ?"), {request}),
              QStringLiteral("CL001"));
    EXPECT_EQ(results(request), 1);
}

// The buttons keep their places whether Delete shows or not: the verification of a new result
// brings Delete into a place of its own, between Print and Close, and no other button moves.
TEST_F(AngiogramEntry, DeleteAppearsInItsPlaceWithoutMovingTheOtherButtons)
{
    auto* w = open(QStringLiteral("CL0000052"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto places = [w] {
        QList<QPoint> at;
        for (QPushButton* b : {w->cmdDiagram, w->cmdSave, w->cmdVerify, w->cmdPrintSave, w->cmdCancel}) at << b->mapTo(w, QPoint());
        return at;
    };
    const QList<QPoint> before = places();
    ASSERT_TRUE(w->cmdDelete->isHidden());
    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdVerify->click();
    ASSERT_EQ(UiScript::lastText(), QStringLiteral("Result successfully verified."));
    ASSERT_TRUE(w->cmdDelete->isVisible());
    QCoreApplication::processEvents(); // the layout's pending request, as the event loop runs it
    EXPECT_EQ(places(), before);
    const QRect print(w->cmdPrintSave->mapTo(w, QPoint()), w->cmdPrintSave->size());
    const QRect del(w->cmdDelete->mapTo(w, QPoint()), w->cmdDelete->size());
    EXPECT_FALSE(del.intersects(print));
    EXPECT_GT(del.left(), print.right());
    EXPECT_LT(del.right(), w->cmdCancel->mapTo(w, QPoint()).x());
}

TEST_F(AngiogramEntry, PrintOfAResultNoLongerVerifiedSaysToVerifyItFirst)
{
    auto* w = open(QStringLiteral("CL0000051"));
    ASSERT_TRUE(w->cmdPrintSave->isEnabled());
    // saved again as a draft by another workstation
    conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'D', DateVerified = NULL, VerifiedBy = NULL "
                                  "WHERE RequestNum = 'CL0000051'"));
    const qsizetype reports = ReportLog::calls().size();
    w->cmdPrintSave->click();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).text, QStringLiteral("Please verify the result before printing."));
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
    EXPECT_EQ(ShownBox(0).style, vbOKOnly | vbInformation);
    EXPECT_EQ(ReportLog::calls().size(), reports);
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
}

TEST_F(AngiogramEntry, AProcedureThatEndsBeforeItStartsIsAskedAbout)
{
    const QString question = QStringLiteral("Time Ended (12:24:00 AM) is earlier than Time Started (09:24:00 AM). "
                                            "Did the procedure end after midnight?");
    const QString request = QStringLiteral("CL0000052");
    const struct {
        QTime started, ended;
        bool verify;
        int answer;          // to the question about the times; 0: none may be asked
        const char* stored;  // the request's status afterwards
    } cases[] = {
        {QTime(9, 24), QTime(0, 24), false, vbNo, "X"},
        {QTime(9, 24), QTime(0, 24), true, vbNo, "X"},
        {QTime(9, 24), QTime(0, 24), true, vbYes, "W"},   // a night's procedure past midnight
        {QTime(9, 24), QTime(9, 24), false, 0, "D"},
        {QTime(9, 24), QTime(10, 5), true, 0, "W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ended.toString().toStdString() + (c.verify ? " verify" : " save"));
        auto* w = open(request);
        w->dtpTimeStart->setTime(c.started);
        w->dtpTimeEnded->setTime(c.ended);
        UiScript::reset();
        if (c.verify) UiScript::queueAnswer(vbYes);
        if (c.answer) UiScript::queueAnswer(c.answer);
        if (c.answer != vbNo) queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        (c.verify ? w->cmdVerify : w->cmdSave)->click();
        const QStringList texts = UiScript::texts();
        EXPECT_EQ(texts.contains(question), c.answer != 0) << texts.join(QLatin1Char('|')).toStdString();
        if (c.answer) {
            const ShownMessage& asked = ShownBox(texts.indexOf(question));
            EXPECT_EQ(asked.title, QStringLiteral("Confirmation"));
            EXPECT_EQ(asked.style & 7, vbYesNo);
        }
        EXPECT_EQ(UiScript::dialogsRun().isEmpty(), c.answer == vbNo);
        EXPECT_EQ(status(request), QString::fromLatin1(c.stored));
        if (c.answer != vbNo)
            EXPECT_EQ(conn().query(QStringLiteral("SELECT TimeEnded FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request})
                          .toDateTime(QStringLiteral("TimeEnded"))
                          .time(),
                      c.ended);
        closeAll();
        forgetResult(request);
    }
}

TEST_F(AngiogramEntry, AFailedSaveLeavesNothingWrittenAndTheEntryOnScreen)
{
    auto* w = open(QStringLiteral("CL0000052"));
    retype(w->txtWeight, QStringLiteral("75"));
    w->txtInterpretation->setPlainText(QStringLiteral("Typed before the failure"));
    {
        TableOutOfReach away(conn(), QStringLiteral("CLINICAL_AREA..tbGenericResults"));
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdSave->click();
    }
    EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_EQ(results(QStringLiteral("CL0000052")), 0);
    EXPECT_EQ(status(QStringLiteral("CL0000052")), QStringLiteral("X"));
    EXPECT_EQ(text(QStringLiteral("SELECT Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")), QStringLiteral("81"));
    EXPECT_EQ(w->txtInterpretation->toPlainText(), QStringLiteral("Typed before the failure"));
    EXPECT_EQ(w->txtWeight->text(), QStringLiteral("75"));
}

// A save whose commit's answer was lost and that the database kept: told so, and the entry reads the
// result as stored, so the next Save replaces it as this window's own (it asked about it as saved at
// another workstation) and Delete is offered; a delete so kept closes the entry as a delete does.
TEST_F(AngiogramEntry, ASaveOrDeleteWhoseCommitAnswerWasLostAndKeptIsReadAgain)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    auto* w = open(QStringLiteral("CL0000052"));
    w->txtInterpretation->setPlainText(QStringLiteral("Saved once, its answer lost"));
    UiScript::reset();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { w->cmdSave->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: result of request CL0000052 saved."))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(results(QStringLiteral("CL0000052")), 1);
    EXPECT_FALSE(w->cmdDelete->isHidden());
    EXPECT_EQ(w->txtInterpretation->toPlainText(), QStringLiteral("Saved once, its answer lost"));

    UiScript::reset();
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Result successfully saved.")});
    EXPECT_EQ(results(QStringLiteral("CL0000052")), 1);

    // a verification so kept is named as one
    UiScript::reset();
    UiScript::queueAnswer(vbYes); // "You are about to verify the result..."
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { w->cmdVerify->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: result of request CL0000052 verified."))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(status(QStringLiteral("CL0000052")), QStringLiteral("W"));

    UiScript::reset();
    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    {
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { w->cmdDelete->click(); });
    }
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: result of request CL0000052 deleted."))
        << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(results(QStringLiteral("CL0000052")), 0);
    EXPECT_FALSE(w->isVisible());
}

// A save whose answer was lost while the server went away, and found kept at the next Save or
// Verify once it is back: that action learns it before anything else, never asks about the window's
// own save as another workstation's, reads the result again and says to look at it; the next Save
// then replaces the result unasked.
TEST_F(AngiogramEntry, ALostSaveFoundKeptAtTheNextActionIsToldBeforeAnythingIsAsked)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    const struct {
        const char* action;
        QPushButton* frmAngiogram::*button;
    } cases[] = {{"Save", &frmAngiogram::cmdSave}, {"Verify", &frmAngiogram::cmdVerify}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        closeAll();
        forgetResult(QStringLiteral("CL0000052"));
        auto* w = open(QStringLiteral("CL0000052"));
        w->txtInterpretation->setPlainText(QStringLiteral("Saved once, its answer lost"));
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        {
            LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
            lost.runWhileCommitting([&] { w->cmdSave->click(); }, true);
            ASSERT_TRUE(conn().saveOutcomeUnknown()) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
            lost.reachableAgain();
        }
        w->txtInterpretation->setPlainText(QStringLiteral("Typed after the loss"));

        UiScript::reset();
        (w->*c.button)->click(); // nothing queued: nothing may be asked
        const QStringList told = UiScript::texts();
        EXPECT_EQ(told, QStringList{QStringLiteral("The last save was kept: result of request CL0000052 saved. Nothing else was saved: "
                                                   "look at what the window shows now before saving again.")});
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
        EXPECT_EQ(results(QStringLiteral("CL0000052")), 1);
        EXPECT_EQ(status(QStringLiteral("CL0000052")), QStringLiteral("D"));
        EXPECT_EQ(w->txtInterpretation->toPlainText(), QStringLiteral("Saved once, its answer lost"));
        EXPECT_FALSE(w->cmdDelete->isHidden());

        w->txtInterpretation->setPlainText(QStringLiteral("Saved after looking"));
        UiScript::reset();
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        w->cmdSave->click();
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Result successfully saved.")});
        EXPECT_TRUE(text(QStringLiteral("SELECT ResultRTF FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'CL0000052'"))
                        .contains(QStringLiteral("Saved after looking")));
    }
}

TEST_F(AngiogramEntry, MeasurementsThatAreNoPersonsAreRefusedBeforeAnythingIsAskedOrWritten)
{
    auto* w = open(QStringLiteral("CL0000052"));
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;    // what the box holds: no more than the longest text of its range
        const char* message;
    } cases[] = {
        {w->txtWeight, "1.2.3", "1.2.3", "Weight (kg) must be a number from 0.1 to 500."},
        {w->txtWeight, "99999999999", "999999", "Weight (kg) must be a number from 0.1 to 500."},
        {w->txtWeight, "0", "0", "Weight (kg) must be a number from 0.1 to 500."},
        {w->txtHtFt, "9", "9", "Height (ft) must be a whole number from 0 to 8."},
        {w->txtHtIn, "12", "12", "Height (in) must be a whole number from 0 to 11."},
        {w->txtHtFt, ".", ".", "Height (ft) must be a whole number from 0 to 8."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        retype(w->txtHtFt, QStringLiteral("5"));
        retype(w->txtHtIn, QStringLiteral("7"));
        retype(w->txtWeight, QStringLiteral("70"));
        retype(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.shown));
        UiScript::reset();
        w->cmdSave->click(); // no validation is queued: none may be asked
        EXPECT_EQ(UiScript::texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(results(QStringLiteral("CL0000052")), 0);
        EXPECT_EQ(text(QStringLiteral("SELECT Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")), QStringLiteral("81"));
    }
    // the largest a person can be is saved, the same in the result and the history
    retype(w->txtHtFt, QStringLiteral("8"));
    retype(w->txtHtIn, QStringLiteral("11"));
    retype(w->txtWeight, QStringLiteral("500"));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
    EXPECT_EQ(text(QStringLiteral("SELECT Weight FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'CL0000052'")), QStringLiteral("500"));
    EXPECT_EQ(text(QStringLiteral("SELECT Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")), QStringLiteral("500"));
}

TEST_F(AngiogramEntry, ASaveWithNothingMeasuredKeepsTheStoredHeightAndWeight)
{
    auto* w = open(QStringLiteral("CL0000052"));
    retype(w->txtHtFt, QString());
    retype(w->txtHtIn, QString());
    retype(w->txtWeight, QString());
    EXPECT_EQ(w->txtBSA->text(), QString());
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
    EXPECT_EQ(text(QStringLiteral("SELECT Height FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")), QStringLiteral("182"));
    EXPECT_EQ(text(QStringLiteral("SELECT Weight FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2026000006'")), QStringLiteral("81"));
}

// The generic copy of the result that another program stored under the request number padded is
// the request's copy: a save writes over it, never a second copy beside it.
TEST_F(AngiogramEntry, TheGenericCopyStoredUnderAPaddedRequestNumberIsReplaced)
{
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbGenericResults (ResultID, RevenueID, IDNum, FormatCode, UserID) "
                                  "VALUES ('CL0000052  ', 'cl', '2026000006', 'A', 'RAD01')"));
    auto* w = open(QStringLiteral("CL0000052"));
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbGenericResults")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT UserID FROM CLINICAL_AREA..tbGenericResults")), QStringLiteral("CL002"));
}

// Two rows of one record of the request 2026000011 / CL0000054, another program's beside this
// station's in another spelling (a database that could not make its rule of one copy, or that keeps
// no rule of one result per request): the entry's Save and Delete refuse in words naming the table
// and both spellings, and nothing is written: the other program's row keeps its text.
TEST_F(AngiogramEntry, TwoRowsOfOneResultAreRefusedInWordsNeverBothWritten)
{
    const QString request = QStringLiteral("CL0000054");
    struct Case {
        const char* what;
        bool deleting;
        const char* rule;     // the rule of one row lost first; nullptr: none keeps it
        const char* table;    // as the refusal names it
        const char* rows;     // the two rows, "?" the request
        const char* spelling; // the other program's row as the refusal names it
    };
    const Case cases[] = {
        {"save over two generic copies", false, "ux_tbGenericResults_OneResult", "CLINICAL_AREA..tbGenericResults",
         "INSERT INTO CLINICAL_AREA..tbGenericResults (ResultID, RevenueID, IDNum, FormatCode, UserID, Interpretation) "
         "VALUES (?, 'CL', '2026000011', 'A', 'CL001', 'OUR COPY'), (LOWER(?) || ' ', 'cl', '2026000011', 'A', 'RAD01', 'FOREIGN RESULT COPY')",
         "ResultID 'cl0000054 ' / RevenueID 'cl'"},
        {"save over two results", false, "ux_tbCL_Angiogram_OneRow", "CLINICAL_AREA..tbCL_Angiogram",
         "INSERT INTO CLINICAL_AREA..tbCL_Angiogram (RequestNum, UserID, ResultRTF) "
         "VALUES (?, 'CL001', '{\\rtf1 OUR RESULT}'), (LOWER(?), 'RAD01', '{\\rtf1 FOREIGN RESULT}')",
         "'cl0000054'"},
        {"delete of two results", true, "ux_tbCL_Angiogram_OneRow", "CLINICAL_AREA..tbCL_Angiogram",
         "INSERT INTO CLINICAL_AREA..tbCL_Angiogram (RequestNum, UserID, ResultRTF) "
         "VALUES (?, 'CL001', '{\\rtf1 OUR RESULT}'), (LOWER(?), 'RAD01', '{\\rtf1 FOREIGN RESULT}')",
         "'cl0000054'"},
    };
    const auto stored = [&] {
        QStringList rows;
        for (const char* select : {"SELECT ResultID, RevenueID, UserID, Interpretation FROM CLINICAL_AREA..tbGenericResults ORDER BY GenericID",
                                   "SELECT RequestNum, UserID, ResultRTF FROM CLINICAL_AREA..tbCL_Angiogram ORDER BY RequestNum",
                                   "SELECT RequestStatus, ResultRevision FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = 'CL0000054'"}) {
            const Recordset rs = conn().query(QString::fromLatin1(select));
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int f = 0; f < rs.fieldCount(); ++f) rows << DbValue::text(rs.valueAt(r, f));
        }
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbGenericResults"));
        forgetResult(request);
        if (c.rule) LoseOneRowRule(conn(), QStringLiteral("clinical_area"), QString::fromLatin1(c.rule));
        conn().execute(QString::fromLatin1(c.rows), {request, request});
        if (c.deleting) conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'D' WHERE RequestNum = ?"), {request});
        const QStringList before = stored();
        auto* w = open(request);
        UiScript::reset();
        if (c.deleting) UiScript::queueAnswer(vbYes); // "Are you sure to delete this result?"
        queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
        (c.deleting ? w->cmdDelete : w->cmdSave)->click();
        const QString texts = UiScript::texts().join(QStringLiteral(" | "));
        EXPECT_TRUE(texts.contains(QStringLiteral("This record is stored in 2 rows of %1").arg(QLatin1String(c.table)))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.spelling))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Nothing was saved. Please ask the IT department to put the rows right"))) << texts.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("successfully"))) << texts.toStdString();
        EXPECT_EQ(stored(), before);
        closeAll();
    }
}

TEST_F(AngiogramEntry, WithoutTheGenericTableSettingNoGenericRowIsWritten)
{
    setStationParameter(QStringLiteral("CLDontSaveResultToGenericTB"), QStringLiteral("1"));
    auto* w = open(QStringLiteral("CL0000052"));
    queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
    EXPECT_EQ(results(QStringLiteral("CL0000052")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbGenericResults")), 0);
}

TEST_F(AngiogramEntry, DeleteMovesTheResultToTheHistoryAndTheRequestBackToNoResult)
{
    conn().execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbGenericResults (ResultID, RevenueID, IDNum, FormatCode) "
                                  "VALUES ('CL0000051', 'CL', '2026000003', 'A')"));
    auto* w = open(QStringLiteral("CL0000051"));
    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->cmdDelete->click();
    EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("Are you sure to delete this result?")));
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully deleted."));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(results(QStringLiteral("CL0000051")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCL_Angiogram_History WHERE RequestNum = 'CL0000051' "
                                   "AND Height = '170' AND CathLabRoom = 'CATHLAB 1'")),
              1);
    EXPECT_EQ(status(QStringLiteral("CL0000051")), QStringLiteral("X"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = 'CL0000051' "
                                   "AND ResultDate IS NULL AND DateVerified IS NULL AND VerifiedBy IS NULL")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbGenericResults")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2026000003' "
                                   "AND Remarks = 'DELETED CATHLAB RESULT' AND UserID = 'CL002' AND StationID = 'CATHLAB'")),
              1);
}

// The connection lost right after the delete's commit: the delete is kept with its station-log
// line, never without it.
TEST_F(AngiogramEntry, ADeleteIsNeverKeptWithoutItsLogLine)
{
    auto* w = open(QStringLiteral("CL0000051"));
    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    static const QRegularExpression deleting(QStringLiteral("DELETE FROM \\S*tbcl_angiogram\\b"), QRegularExpression::CaseInsensitiveOption);
    bool deleted = false, committed = false;
    conn().setStatementObserver([&](const QString& sql, const QVariantList&) {
        if (committed) throw DbLinkLost(QStringLiteral("The connection to the database server was lost."), false);
        deleted = deleted || deleting.match(sql).hasMatch();
        committed = deleted && sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0;
    });
    w->cmdDelete->click();
    conn().setStatementObserver({});
    ASSERT_TRUE(committed) << UiScript::texts().join(" | ").toStdString();
    EXPECT_EQ(results(QStringLiteral("CL0000051")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = '2026000003' "
                                   "AND Remarks = 'DELETED CATHLAB RESULT' AND UserID = 'CL002'")),
              1);
}

TEST_F(AngiogramEntry, ADeleteThatFailsHalfWayLeavesTheResultWhole)
{
    auto* w = open(QStringLiteral("CL0000051"));
    {
        TableOutOfReach away(conn(), QStringLiteral("CLINICAL_AREA..tbGenericResults"));
        UiScript::queueAnswer(vbYes);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdDelete->click();
    }
    EXPECT_TRUE(UiScript::lastText().endsWith(QStringLiteral("Please notify your IT department.")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(results(QStringLiteral("CL0000051")), 1);
    EXPECT_EQ(status(QStringLiteral("CL0000051")), QStringLiteral("W"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCL_Angiogram_History")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = 'DELETED CATHLAB RESULT'")), 0);
}

TEST_F(AngiogramEntry, ADeleteRefusedByRightOrAnswerChangesNothing)
{
    auto* w = open(QStringLiteral("CL0000051"));
    UiScript::queueAnswer(vbNo);
    w->cmdDelete->click();
    UiScript::queueAnswer(vbYes);
    queueValidationAs(QStringLiteral("CL003"), QStringLiteral("CATH3"));
    w->cmdDelete->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Sorry, you are not allowed to delete Cathlab results."));
    EXPECT_EQ(results(QStringLiteral("CL0000051")), 1);
    EXPECT_EQ(status(QStringLiteral("CL0000051")), QStringLiteral("W"));
}

TEST_F(AngiogramEntry, DoctorsComeFromTheCodeSearchAndNursesFromTheStaffPicker)
{
    auto* w = open(QStringLiteral("CL0000052"));
    w->txtInterventionistID->setFocus();
    QTest::keyClicks(w->txtInterventionistID, QStringLiteral("d001"));
    EXPECT_EQ(w->txtInterventionistID->text(), QStringLiteral("D001"));
    QTest::keyClick(w->txtInterventionistID, Qt::Key_Return);
    EXPECT_EQ(w->txtInterventionist->text(), QStringLiteral("VILLAREAL, ANTONIO"));

    QStringList listed;
    UiScript::queueDialog(QStringLiteral("frmStaff"), [&](QDialog* d) {
        auto* picker = static_cast<frmStaff*>(d);
        EXPECT_EQ(picker->lblHead->text(), QStringLiteral("SAN ISIDRO MEDICAL CENTER"));
        EXPECT_EQ(picker->lblTitle->text(), QStringLiteral("Nurse"));
        for (int r = 1; r < picker->MSHFlexGrid1->Rows(); ++r) listed << picker->MSHFlexGrid1->TextMatrix(r, 1);
        picker->MSHFlexGrid1->setCurrentCell(2, 1);
        QTest::keyClick(picker->MSHFlexGrid1, Qt::Key_Return);
    });
    w->txtCircID->setFocus();
    QTest::keyClicks(w->txtCircID, QStringLiteral("CRU"));
    QTest::keyClick(w->txtCircID, Qt::Key_Return);
    // Last names starting with CRU, and the employee whose code is CRU, by display name.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("N0101"), QStringLiteral("N0102"), QStringLiteral("CRU")}));
    EXPECT_EQ(w->txtCircID->text(), QStringLiteral("N0102"));
    EXPECT_EQ(w->txtCirc->text(), QStringLiteral("CRUZADO ,LEAH "));

    // Left without a choice: both boxes of the row empty; a key in the code box empties the name.
    UiScript::queueDialog(QStringLiteral("frmStaff"), [](QDialog* d) { static_cast<frmStaff*>(d)->cmdExit->click(); });
    w->txtRadTechID->setFocus();
    QTest::keyClick(w->txtRadTechID, Qt::Key_Return);
    EXPECT_EQ(w->txtRadTechID->text(), QString());
    EXPECT_EQ(w->txtRadTech->text(), QString());
    w->txtCircID->setFocus();
    QTest::keyClick(w->txtCircID, Qt::Key_End);
    QTest::keyClick(w->txtCircID, Qt::Key_2);
    EXPECT_EQ(w->txtCirc->text(), QString());
}

// A person's name (an RVS code's description) belongs to its code: Tab and Shift+Tab through the
// window from where it puts the focus, the arrows, Home, End and Ctrl+C in a code box leave it; a
// key that changes the code empties it. The result saved keeps the names its codes have.
TEST_F(AngiogramEntry, OnlyAKeyThatChangesACodeEmptiesItsName)
{
    auto* w = open(QStringLiteral("CL0000055")); // a draft naming everyone, with RVS code 93452
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const std::pair<QLineEdit*, QLineEdit*> named[] = {
        {w->txtDoctorID, w->txtDoctor}, {w->txtInterventionistID, w->txtInterventionist}, {w->txtAnesID, w->txtAnes},
        {w->txtRadTechID, w->txtRadTech}, {w->txtScrubID, w->txtScrub}, {w->txtCircID, w->txtCirc},
        {w->txtPhysioID, w->txtPhysio}, {w->txtRVSCode, w->txtRVSDesc}};
    const auto names = [&named] {
        QStringList n;
        for (const auto& [code, name] : named) n << code->objectName() + QLatin1Char('=') + name->text();
        return n;
    };
    const QStringList loaded = names();
    for (const auto& [code, name] : named) ASSERT_FALSE(name->text().isEmpty()) << code->objectName().toStdString();

    QList<QWidget*> passed;
    ASSERT_TRUE(tabTo(w->txtPhysioID, &passed, false, 80));
    for (const auto& [code, name] : named)
        if (code != w->txtPhysioID) EXPECT_TRUE(passed.contains(code)) << code->objectName().toStdString();
    ASSERT_TRUE(tabTo(w->txtDoctorID, nullptr, true, 80));
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Home, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(w->txtDoctorID, key);
    QTest::keyClick(w->txtDoctorID, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(w->txtDoctorID, Qt::Key_Home);
    QTest::keyClick(w->txtDoctorID, Qt::Key_Backspace); // nothing before the cursor to take out
    EXPECT_EQ(names(), loaded);

    // typed, cut or pasted: the code changed, its name goes
    QTest::keyClick(w->txtDoctorID, Qt::Key_End);
    QTest::keyClick(w->txtDoctorID, Qt::Key_Backspace);
    EXPECT_EQ(w->txtDoctorID->text(), QStringLiteral("D00"));
    EXPECT_EQ(w->txtDoctor->text(), QString());
    w->txtScrubID->setFocus();
    w->txtScrubID->selectAll();
    QTest::keyClick(w->txtScrubID, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w->txtScrub->text(), QString());
    ASSERT_TRUE(tabTo(w->txtRVSCode, nullptr, true, 80));
    QTest::keyClick(w->txtRVSCode, Qt::Key_End);
    QTest::keyClick(w->txtRVSCode, Qt::Key_2);
    EXPECT_EQ(w->txtRVSDesc->text(), QString());

    // the referring doctor looked up again, the rest saved as loaded
    w->txtDoctorID->setFocus();
    QTest::keyClick(w->txtDoctorID, Qt::Key_2);
    QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
    EXPECT_EQ(w->txtDoctor->text(), QStringLiteral("MAGSAYSAY, ELENA"));
    queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
    w->cmdSave->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Result successfully saved."));
    const Recordset r = conn().query(QStringLiteral("SELECT * FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'CL0000055'"));
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("ReferringID")), QStringLiteral("D002"));
    EXPECT_EQ(r.text(QStringLiteral("Referring")), QStringLiteral("MAGSAYSAY, ELENA"));
    EXPECT_EQ(r.text(QStringLiteral("InterventionistID")) + QLatin1Char('=') + r.text(QStringLiteral("Interventionist")),
              QStringLiteral("D001=VILLAREAL, ANTONIO"));
    EXPECT_EQ(r.text(QStringLiteral("Physio")), QStringLiteral("CRUZADO ,LEAH "));
}

TEST_F(AngiogramEntry, TheFirstRvsCodeMustBelongToTheExam)
{
    auto* w = open(QStringLiteral("CL0000052"));   // exam CL101: RVS 93452
    w->txtRVSCode->setFocus();
    QTest::keyClicks(w->txtRVSCode, QStringLiteral("93452"));
    QTest::keyClick(w->txtRVSCode, Qt::Key_Return);
    EXPECT_TRUE(w->txtRVSDesc->text().startsWith(QStringLiteral("LEFT HEART CATHETERIZATION")));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());

    // A code of the scale that is not the exam's: refused in box 1, then the picker (left without a choice).
    w->txtRVSCode->selectAll();
    QTest::keyClicks(w->txtRVSCode, QStringLiteral("92920"));
    EXPECT_TRUE(w->txtRVSDesc->text().isEmpty());
    UiScript::queueDialog(QStringLiteral("frmPHICRVS"), [](QDialog*) {});
    QTest::keyClick(w->txtRVSCode, Qt::Key_Return);
    EXPECT_TRUE(UiScript::texts().contains(QStringLiteral("Invalid RVS code for the exam.")));
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmPHICRVS")});
    EXPECT_EQ(w->txtRVSCode->text(), QString());
    EXPECT_EQ(w->txtRVSDesc->text(), QString());

    // The same code is accepted in box 2.
    w->cmdMoreRVS->click();
    EXPECT_EQ(w->cmdMoreRVS->text(), QStringLiteral("-"));
    w->txtRVSCode2->setFocus();
    QTest::keyClicks(w->txtRVSCode2, QStringLiteral("92920"));
    QTest::keyClick(w->txtRVSCode2, Qt::Key_Return);
    EXPECT_TRUE(w->txtRVSDesc2->text().startsWith(QStringLiteral("PERCUTANEOUS TRANSLUMINAL")));
}

} // namespace

namespace {

// What another workstation's program sends when it saves ("D") or verifies ("W") the result of the
// request with its own text: the save procedure, on its own connection.
QVariantList anotherStationsResult(const QString& request, const QString& mode, const QString& text)
{
    QVariantList record;
    for (int i = 0; i < 32; ++i) record << QString();
    const QDateTime performed(QDate(2026, 1, 5), QTime(9, 0));
    record[0] = request;
    record[1] = mode;
    for (const int i : {2, 3, 4, 5, 11}) record[i] = performed;
    record[10] = QStringLiteral("CL002");
    record[21] = QStringLiteral("{\\rtf1\\ansi ") + text + QStringLiteral("\\par}");
    return record;
}

// The result revision moves by one at each save and verification of the result, and at its delete,
// whether or not the database still has its trigger (a restore may drop it): never by two, never
// left where it was.
TEST_F(AngiogramEntry, EachWriteOfTheResultMovesItsRevisionByOneWithOrWithoutItsTrigger)
{
    const QString request = QStringLiteral("CL0000052");
    const auto revision = [&] {
        return count(QStringLiteral("SELECT COALESCE(ResultRevision, 0) FROM CLINICAL_AREA..tbCathLabMaster WHERE RequestNum = ?"), {request});
    };
    for (const bool triggerLost : {false, true}) {
        SCOPED_TRACE(triggerLost ? "without the trigger" : "with the trigger");
        if (triggerLost) LoseRevisionTrigger(conn(), QStringLiteral("CLINICAL_AREA..tbCathLabMaster"), QStringLiteral("ResultRevision"));
        for (const char* mode : {"D", "W", "D"}) {
            const int before = revision();
            TransactionGuard tx(conn());
            conn().call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsResult(request, QString::fromLatin1(mode), QStringLiteral("TEXT")));
            tx.commit();
            EXPECT_EQ(revision(), before + 1) << mode;
        }
        const int before = revision();
        AngiogramData::DeleteAngiogramResult(conn(), request, QStringLiteral("2026000006"), false, QStringLiteral("CL001"),
                                             AngiogramData::ReadResultBasis(conn(), request));
        EXPECT_EQ(revision(), before + 1) << "delete";
    }
}

const QString kVerifyQuestion = QStringLiteral("You are about to verify the result. Would you like to proceed?");
const QString kDraftChanged = QStringLiteral("This result was saved by CL002 at another workstation since you opened it. Saving "
                                             "now replaces that draft with what is on your screen. Would you like to proceed?");

// Another workstation saves a draft while this window is open (no race: it is done before this
// window's Save or Verify starts). This window's Save or Verify asks before it replaces that
// draft; No writes nothing and keeps both texts, Yes replaces it; what this window then saved is its
// own, and a save after it is not asked about.
TEST_F(AngiogramEntry, ASaveOrVerifyOverADraftSavedElsewhereSinceItWasReadAsks)
{
    const QString request = QStringLiteral("CL0000052");
    const struct {
        const char* how;
        QPushButton* (*button)(frmAngiogram*);
        QStringList before;   // the questions asked before the one about the other's draft
        QString done, status;
    } cases[] = {
        {"save", [](frmAngiogram* w) { return w->cmdSave; }, {}, QStringLiteral("Result successfully saved."), QStringLiteral("D")},
        {"verify", [](frmAngiogram* w) { return w->cmdVerify; }, {kVerifyQuestion}, QStringLiteral("Result successfully verified."),
         QStringLiteral("W")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto* w = open(request);
        w->txtInterpretation->setPlainText(QStringLiteral("MY FINDINGS"));
        {
            auto other = TestDatabase::openAnother();
            other->beginTrans();
            other->call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsResult(request, QStringLiteral("D"), QStringLiteral("OTHER DRAFT")));
            other->commitTrans();
        }
        const auto stored = [&] {
            return text(QStringLiteral("SELECT ResultRTF FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request});
        };

        UiScript::reset();
        for (int i = 0; i < c.before.size(); ++i) UiScript::queueAnswer(vbYes);
        UiScript::queueAnswer(vbNo);
        c.button(w)->click();
        EXPECT_EQ(UiScript::texts(), c.before + QStringList{kDraftChanged});
        ASSERT_FALSE(UiScript::shown().isEmpty());
        EXPECT_EQ(LastShown().title, QStringLiteral("Confirmation"));
        EXPECT_EQ(LastShown().style & 7, vbYesNo);
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());   // nothing validated, nothing written
        EXPECT_TRUE(stored().contains(QStringLiteral("OTHER DRAFT")));
        EXPECT_EQ(status(request), QStringLiteral("D"));
        EXPECT_TRUE(w->txtInterpretation->toPlainText().contains(QStringLiteral("MY FINDINGS")));

        UiScript::reset();
        for (int i = 0; i < c.before.size(); ++i) UiScript::queueAnswer(vbYes);
        UiScript::queueAnswer(vbYes);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        c.button(w)->click();
        EXPECT_EQ(UiScript::texts(), c.before + (QStringList{kDraftChanged, c.done}));
        EXPECT_TRUE(stored().contains(QStringLiteral("MY FINDINGS")));
        EXPECT_EQ(status(request), c.status);

        // this window's own save is what it read now
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdVerify->click();
        EXPECT_EQ(UiScript::texts(), (QStringList{kVerifyQuestion, QStringLiteral("Result successfully verified.")}));
        closeAll();
        forgetResult(request);
    }
}

// A verification at the moment another workstation saves its draft (written, not yet committed,
// when this window began): the verification waits for the draft and then asks before replacing
// it, instead of both workstations being told of success. No keeps the other's draft.
TEST_F(AngiogramEntry, AVerifyAtTheMomentOfADraftElsewhereWaitsForItAndAsks)
{
    const QString request = QStringLiteral("CL0000052");
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "yes" : "no");
        auto* w = open(request);
        w->txtInterpretation->setPlainText(QStringLiteral("MY FINDINGS"));
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        other->call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsResult(request, QStringLiteral("D"), QStringLiteral("OTHER DRAFT")));
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        UiScript::queueAnswer(answer);
        CommitOnceWaitedFor(*other, conn(), [&] { w->cmdVerify->click(); });
        ASSERT_FALSE(HasFailure());
        const QString stored =
            text(QStringLiteral("SELECT ResultRTF FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request});
        if (answer == vbNo) {
            EXPECT_EQ(UiScript::texts(), (QStringList{kVerifyQuestion, kDraftChanged}));
            EXPECT_TRUE(stored.contains(QStringLiteral("OTHER DRAFT")));
            EXPECT_EQ(status(request), QStringLiteral("D"));
        } else {
            EXPECT_EQ(UiScript::texts(), (QStringList{kVerifyQuestion, kDraftChanged, QStringLiteral("Result successfully verified.")}));
            EXPECT_TRUE(stored.contains(QStringLiteral("MY FINDINGS")));
            EXPECT_EQ(status(request), QStringLiteral("W"));
        }
        EXPECT_EQ(UiScript::dialogsRun().size(), 1); // validated once
        closeAll();
        forgetResult(request);
    }
}

// The draft of OCAMPO's request as it stands when each case begins, saved by CATH2.
void storeFirstDraft(Connection& c, const QString& request)
{
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request});
    TransactionGuard tx(c);
    c.call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsResult(request, QStringLiteral("D"), QStringLiteral("FIRST DRAFT")));
    tx.commit();
}

const QString kDeleteDraftChanged = QStringLiteral("This result was saved by CL002 at another workstation since you opened it. "
                                                   "Deleting it now removes that draft. Would you like to proceed?");
const QString kDeleteVerifiedChanged = QStringLiteral("This result was verified by CL002 at another workstation since you opened "
                                                      "it. Deleting it now removes the verified result. Would you like to proceed?");
const QString kDeletedElsewhere = QStringLiteral("This result was deleted at another workstation since you opened it.");
const QString kSureToDelete = QStringLiteral("Are you sure to delete this result?");

// Another workstation saves, verifies or deletes the result while this window shows it. Delete
// asks before it removes what the other saved (No keeps it), and a result deleted there is told in
// words: no question, no validation, no error notice, and the button goes.
TEST_F(AngiogramEntry, ADeleteOfAResultChangedElsewhereSinceItWasReadAsksOrSaysItIsGone)
{
    const QString request = QStringLiteral("CL0000055");
    const QString draftText = QStringLiteral("OTHER DRAFT");
    const struct {
        const char* how;
        std::function<void(Connection&)> other;
        QList<int> answers;
        QStringList texts;
        bool deleted;
    } cases[] = {
        {"a draft saved there, kept", [&](Connection& c) {
             TransactionGuard tx(c);
             c.call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsResult(request, QStringLiteral("D"), draftText));
             tx.commit();
         }, {vbNo}, {kDeleteDraftChanged}, false},
        {"verified there, then deleted here", [&](Connection& c) {
             TransactionGuard tx(c);
             c.call(QStringLiteral("Clinical_Area..CLSaveAngiogram"), anotherStationsResult(request, QStringLiteral("W"), draftText));
             tx.commit();
         }, {vbYes, vbYes}, {kDeleteVerifiedChanged, kSureToDelete, QStringLiteral("Result successfully deleted.")}, true},
        {"deleted there", [&](Connection& c) {
             AngiogramData::DeleteAngiogramResult(c, request, QStringLiteral("2026000011"), true, QStringLiteral("CL002"),
                                                  AngiogramData::ReadResultBasis(c, request));
         }, {}, {kDeletedElsewhere}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        storeFirstDraft(conn(), request);
        auto* w = open(request);
        ASSERT_FALSE(w->cmdDelete->isHidden());
        c.other(*TestDatabase::openAnother());
        UiScript::reset();
        for (const int a : c.answers) UiScript::queueAnswer(a);
        if (c.deleted && !c.answers.isEmpty()) queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        w->cmdDelete->click();
        EXPECT_EQ(UiScript::texts(), c.texts);
        const QString stored = text(QStringLiteral("SELECT ResultRTF FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request});
        if (c.deleted) {
            EXPECT_EQ(results(request), 0);
        } else {
            EXPECT_TRUE(stored.contains(draftText));   // the other's text stays
            EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
        }
        if (c.answers.isEmpty()) {   // told, not asked
            EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
            EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->cmdDelete->isHidden());
        }
        closeAll();
    }
}

// A delete at the moment another workstation saves its draft (written, not yet committed, when this
// window's delete began): the delete waits for it, then asks before removing it; No keeps it.
// Deleted there at that moment: told in words, not in the error notice.
TEST_F(AngiogramEntry, ADeleteAtTheMomentOfAChangeElsewhereWaitsForItAndAsksOrSaysItIsGone)
{
    const QString request = QStringLiteral("CL0000055");
    const struct {
        const char* how;
        bool otherDeletes;
        int answer;
        QStringList texts;
        bool deleted;
    } cases[] = {
        {"draft, kept", false, vbNo, {kSureToDelete, kDeleteDraftChanged}, false},
        {"draft, deleted", false, vbYes, {kSureToDelete, kDeleteDraftChanged, QStringLiteral("Result successfully deleted.")}, true},
        {"deleted there", true, vbOK, {kSureToDelete, kDeletedElsewhere}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        storeFirstDraft(conn(), request);
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCL_Angiogram_History"));
        auto* w = open(request);
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        if (c.otherDeletes) {
            // the delete's own statements, as another workstation's program sends them
            other->execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'X', "
                                          "ResultRevision = COALESCE(ResultRevision, 0) + 1 WHERE RequestNum = ?"),
                           {request});
            other->execute(QStringLiteral("DELETE FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request});
        } else {
            other->call(QStringLiteral("Clinical_Area..CLSaveAngiogram"),
                        anotherStationsResult(request, QStringLiteral("D"), QStringLiteral("OTHER DRAFT")));
        }
        UiScript::reset();
        UiScript::queueAnswer(vbYes);
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        UiScript::queueAnswer(c.answer);
        CommitOnceWaitedFor(*other, conn(), [&] { w->cmdDelete->click(); });
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(UiScript::texts(), c.texts);
        if (c.deleted) EXPECT_EQ(results(request), 0);
        else EXPECT_TRUE(text(QStringLiteral("SELECT ResultRTF FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = ?"), {request})
                             .contains(QStringLiteral("OTHER DRAFT")));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCL_Angiogram_History WHERE RequestNum = ? "
                                       "AND ResultRTF LIKE '%OTHER DRAFT%'"),
                        {request}),
                  c.deleted && !c.otherDeletes ? 1 : 0);
        closeAll();
    }
}

// Charging Entry at another workstation revokes the CL package line of the request's case
// (RevokeCathLabCase marks the case "R") while this entry is open. Its Save or Verify is refused
// in words, never asked about: found before the validation when the revocation came first, and
// inside the save's transaction when it came at the same moment (the save waits for it). The case
// stays revoked, with no result.
TEST_F(AngiogramEntry, AResultForACaseRevokedMeanwhileIsRefusedInWords)
{
    const QString request = QStringLiteral("CL0000052");
    const QString refused = QStringLiteral("The case of this request was revoked at another workstation since you opened it. The "
                                           "result was not saved.");
    const struct {
        const char* how;
        bool verify, atTheSameMoment;
    } cases[] = {{"save", false, false}, {"verify", true, false}, {"save at the same moment", false, true},
                 {"verify at the same moment", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'X' WHERE RequestNum = ?"), {request});
        auto* w = open(request);
        w->txtInterpretation->setPlainText(QStringLiteral("MY FINDINGS"));
        auto other = TestDatabase::openAnother();
        other->beginTrans();
        RevokeCathLabCase(OpenTransaction::of(*other, "the other workstation's revocation"), QStringLiteral("2026000006"),
                          QStringLiteral("CS000104"), QStringLiteral("CL101"));
        UiScript::reset();
        if (c.verify) UiScript::queueAnswer(vbYes);   // "You are about to verify the result..."
        QPushButton* button = c.verify ? w->cmdVerify : w->cmdSave;
        if (c.atTheSameMoment) {
            queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
            CommitOnceWaitedFor(*other, conn(), [&] { button->click(); });
            ASSERT_FALSE(HasFailure());
            EXPECT_EQ(UiScript::dialogsRun().size(), 1);
        } else {
            other->commitTrans();
            button->click();
            EXPECT_TRUE(UiScript::dialogsRun().isEmpty());   // refused before the validation
        }
        QStringList expected{refused};
        if (c.verify) expected.prepend(kVerifyQuestion);
        EXPECT_EQ(UiScript::texts(), expected);
        EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
        EXPECT_EQ(status(request), QStringLiteral("R"));
        EXPECT_EQ(results(request), 0);
        EXPECT_TRUE(w->isVisible());   // the entry stays on screen
        closeAll();
    }
}

// A case that already stood revoked when its entry was opened (Charging Entry's revocation of its
// package, or another program) takes no result and loses none: Save, Verify and Delete are
// refused in words before any question or the validation, and the case stays revoked with what
// it had. Before, its save said "Result successfully saved." and put the case back to "D".
TEST_F(AngiogramEntry, ACaseRevokedBeforeTheEntryOpenedTakesNoResult)
{
    const struct {
        const char* how;
        const char* request;
        const char* button;
        QString refusal;
        int results;   // stored before and after
    } cases[] = {
        {"save", "CL0000052", "save", QStringLiteral("The case of this request was revoked. The result was not saved."), 0},
        {"verify", "CL0000052", "verify", QStringLiteral("The case of this request was revoked. The result was not saved."), 0},
        {"delete of a draft stored before another program revoked the case", "CL0000055", "delete",
         QStringLiteral("The case of this request was revoked. The result was not deleted."), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const QString request = QString::fromLatin1(c.request);
        if (request == QLatin1String("CL0000052")) {
            TransactionGuard tx(conn());
            RevokeCathLabCase(tx, QStringLiteral("2026000006"), QStringLiteral("CS000104"), QStringLiteral("CL101"));
            tx.commit();
        } else {
            conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'R' WHERE RequestNum = ?"), {request});
        }
        auto* w = open(request);
        w->txtInterpretation->setPlainText(QStringLiteral("MY FINDINGS"));
        UiScript::reset();
        UiScript::queueAnswer(vbYes);   // a question asked anyway is agreed to, as a hurried user would
        queueValidationAs(QStringLiteral("CL001"), QStringLiteral("CATH1"));
        const QString button = QString::fromLatin1(c.button);
        (button == QLatin1String("save") ? w->cmdSave : button == QLatin1String("verify") ? w->cmdVerify : w->cmdDelete)->click();
        QStringList expected{c.refusal};
        if (button == QLatin1String("verify")) expected.prepend(kVerifyQuestion);
        EXPECT_EQ(UiScript::texts(), expected);
        EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
        EXPECT_TRUE(UiScript::dialogsRun().isEmpty());   // refused before the validation
        EXPECT_EQ(status(request), QStringLiteral("R"));
        EXPECT_EQ(results(request), c.results);
        EXPECT_TRUE(w->isVisible());
        closeAll();
    }
}

} // namespace
