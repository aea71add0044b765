// The result inquiry: patients found by one criterion and a date choice, their exams coloured by
// result state, and Select opening the exam's result form by its format code.
#include "support/FocusMark.h"
#include "support/OneRowRule.h"
#include "support/ProcedureReportFixture.h"
#include "support/ScriptedValidation.h"
#include "support/TableOutOfReach.h"

#include "procedure_report/frmAngiogram.h"
#include "procedure_report/frmPatientIndex.h"
#include "procedure_report/frmResultInquiry.h"

#include "platform/text/KeyRows.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <optional>

namespace {

class ResultInquiry : public ProcedureReportTest {
protected:
    frmPatientIndex* openIndex()
    {
        auto* w = frmPatientIndex::instance();
        w->setStatus(QStringLiteral("X"));
        w->setMode(QStringLiteral("RESULT"));
        w->show();
        return w;
    }
    QString hospNumOf(const QString& idNum)
    {
        return text(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"), {idNum});
    }
    static int rowOf(FlexGrid* g, int col, const QString& value)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, col) == value) return r;
        return -1;
    }
    static QColor colourOf(FlexGrid* g, int row, int col) { return g->item(row, col)->background().color(); }
    // The exams of the admission found by its number in the patient index, as the double-click on
    // its line opens them: `look` sees the exam list while it runs.
    void examsOf(const QString& idNum, const std::function<void(frmResultInquiry*)>& look)
    {
        auto* w = openIndex();
        QTest::keyClicks(w->txtSearch[2], idNum);
        QTest::keyClick(w->txtSearch[2], Qt::Key_Return);
        const int row = rowOf(w->MSHFlexList, 2, idNum);
        ASSERT_NE(row, -1);
        w->MSHFlexList->setCurrentCell(row, 1);
        UiScript::queueDialog(QStringLiteral("frmResultInquiry"), [&look](QDialog* d) { look(static_cast<frmResultInquiry*>(d)); });
        QMetaObject::invokeMethod(w->MSHFlexList, "cellDoubleClicked", Q_ARG(int, row), Q_ARG(int, 1));
    }
    // The user moves the grid's current row to this one with the arrows.
    static void arrowTo(FlexGrid* g, int row)
    {
        for (int i = 0; i < g->Rows() && g->currentRow() < row; ++i) QTest::keyClick(g, Qt::Key_Down);
        for (int i = 0; i < g->Rows() && g->currentRow() > row; ++i) QTest::keyClick(g, Qt::Key_Up);
        EXPECT_EQ(g->currentRow(), row);
    }
};

TEST_F(ResultInquiry, OpensOnAllDatesWithAnEmptyListAndFindsByOneCriterion)
{
    auto* w = openIndex();
    EXPECT_TRUE(w->optAllDates->isChecked());
    EXPECT_FALSE(w->dtpPicker->isEnabled());
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(0, 2), QStringLiteral("Admission #"));

    QTest::keyClicks(w->txtSearch[0], QStringLiteral("NOBODY"));
    QTest::keyClick(w->txtSearch[0], Qt::Key_Return);
    EXPECT_EQ(w->MSHFlexList->Rows(), 2);
    EXPECT_EQ(w->MSHFlexList->TextMatrix(0, 2), QStringLiteral("ADM. Num."));
    EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 1), QString());

    // A key in the hospital-number box empties the other two: one criterion at a time.
    w->txtSearch[2]->setText(QStringLiteral("2026000006"));
    const QString hosp = hospNumOf(QStringLiteral("2026000011"));
    QTest::keyClicks(w->txtSearch[1], hosp);
    EXPECT_TRUE(w->txtSearch[0]->text().isEmpty());
    EXPECT_TRUE(w->txtSearch[2]->text().isEmpty());
    QTest::keyClick(w->txtSearch[1], Qt::Key_Return);
    ASSERT_GE(w->MSHFlexList->Rows(), 2);
    EXPECT_NE(rowOf(w->MSHFlexList, 2, QStringLiteral("2026000011")), -1);
    for (int r = 1; r < w->MSHFlexList->Rows(); ++r) EXPECT_EQ(w->MSHFlexList->TextMatrix(r, 1), hosp);
    // The found rows stand under the list's own headings; the further fields are kept out of sight.
    const QStringList headings{QStringLiteral("Hospital #"), QStringLiteral("ADM. Num."), QStringLiteral(" Patient Name                    "),
                               QStringLiteral("Admission Date     ")};
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(w->MSHFlexList->TextMatrix(0, c), headings[c - 1]) << c;
        EXPECT_GT(w->MSHFlexList->columnWidth(c), 0) << c;
    }
    for (int c = 5; c < w->MSHFlexList->Cols(); ++c) EXPECT_EQ(w->MSHFlexList->columnWidth(c), 0) << c;

    // An apostrophe is a letter like any other.
    w->txtSearch[0]->setFocus();
    QTest::keyClicks(w->txtSearch[0], QStringLiteral("O'N"));
    QTest::keyClick(w->txtSearch[0], Qt::Key_Return);
    EXPECT_FALSE(UiScript::lastText().contains(QStringLiteral("IT department")));
}

TEST_F(ResultInquiry, TodayAndYesterdayAreTheServersDatesReadAtTheSearch)
{
    auto* w = openIndex();
    Session.ServerDate = QDateTime(QDate(2020, 1, 15), QTime(23, 59)); // read long ago
    const QDate today = conn().serverDateTime().date();
    w->optToday->click();
    EXPECT_EQ(w->SearchDate(), today);
    w->optYesterday->click();
    EXPECT_EQ(w->SearchDate(), today.addDays(-1));
    w->optByDate->click();
    EXPECT_TRUE(w->dtpPicker->isEnabled());
    w->dtpPicker->setDate(QDate(2026, 12, 4));
    EXPECT_EQ(w->SearchDate(), QDate(2026, 12, 4));
    w->optAllDates->click();
    EXPECT_FALSE(w->dtpPicker->isEnabled());
    EXPECT_EQ(w->SearchDate(), QDate());
}

TEST_F(ResultInquiry, TheExamListIsColouredByResultState)
{
    EXPECT_EQ(frmResultInquiry::StatusColor(QString(), QString()), QColor(255, 255, 255));
    EXPECT_EQ(frmResultInquiry::StatusColor(QString(), QStringLiteral("12/04/2026")), QColor(255, 192, 192));
    EXPECT_EQ(frmResultInquiry::StatusColor(QStringLiteral("12/04/2026"), QString()), QColor(192, 255, 192));
    EXPECT_EQ(frmResultInquiry::StatusColor(QStringLiteral("12/04/2026"), QStringLiteral("12/04/2026")), QColor(192, 255, 192));

    QList<QPair<QString, QColor>> seen;
    QString header;
    examsOf(QStringLiteral("2026000011"), [&](frmResultInquiry* list) {
        header = list->txtIDNum->text() + QLatin1Char('|') + list->txtHospNum->text();
        for (int r = 1; r < list->mshFlexExams->Rows(); ++r)
            seen.append({list->mshFlexExams->TextMatrix(r, 4), colourOf(list->mshFlexExams, r, 3)});
    });
    EXPECT_EQ(header, QStringLiteral("2026000011|") + hospNumOf(QStringLiteral("2026000011")));
    const QList<QPair<QString, QColor>> expected = {{QStringLiteral("CL0000054"), QColor(255, 255, 255)},
                                                    {QStringLiteral("CL0000055"), QColor(255, 192, 192)}};
    EXPECT_EQ(seen, expected);
}

// A doctor's code another program stored twice lists the exam once, its doctor marked: joined, the
// exam came once per doctor row, each line naming another doctor for the result to be saved under.
TEST_F(ResultInquiry, AnExamWhoseDoctorTwoRowsHoldIsListedOnceMarked)
{
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoDoctor_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('d001 ', 'ZAMORA', 'PEDRO')"));
    conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET DoctorID = 'D001' WHERE RequestNum = 'CL0000054'"));
    QStringList doctors;
    examsOf(QStringLiteral("2026000011"), [&](frmResultInquiry* list) {
        for (int r = 1; r < list->mshFlexExams->Rows(); ++r)
            if (list->mshFlexExams->TextMatrix(r, 4) == QLatin1String("CL0000054")) doctors << list->mshFlexExams->TextMatrix(r, 12);
    });
    ASSERT_EQ(doctors.size(), 1) << doctors.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(doctors[0].endsWith(QStringLiteral(" (2 rows)"))) << doctors[0].toStdString();
}

// Another program's second row of an admission (its number padded, another patient's, admitted on
// another day to another room; the rule of one row per admission lost): found by any of the three
// boxes, the admission is listed once, its name, date and room showing both rows' marked, and
// opening it is refused in words naming the admission, never a header made of one row's data.
TEST_F(ResultInquiry, AnAdmissionTwoRowsHoldIsListedOnceMarkedAndRefusedInWords)
{
    const QString id = QStringLiteral("2026000011");
    const QString own = hospNumOf(id), other = hospNumOf(QStringLiteral("2026000006"));
    ASSERT_FALSE(own.isEmpty());
    ASSERT_NE(Key(own), Key(other));
    const QString ownLast = text(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {own});
    const QString otherLast = text(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"), {other});
    ASSERT_FALSE(otherLast.isEmpty());
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AdmDate = ?, RoomID = '305' WHERE IDNum = ?"),
                   {QDateTime(QDate(2026, 11, 17), QTime(13, 8, 18)), id});
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbPatient_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate, RoomID) VALUES (?, ?, ?, '210')"),
                   {id + QStringLiteral(" "), other, QDateTime(QDate(2026, 11, 18), QTime(9, 0))});
    auto* w = openIndex();
    const struct {
        int box;
        QString typed;
    } searches[] = {{2, id}, {1, own}, {1, other}, {0, ownLast}, {0, otherLast}};
    for (const auto& s : searches) {
        SCOPED_TRACE(s.typed.toStdString());
        w->txtSearch[s.box]->clear();
        QTest::keyClicks(w->txtSearch[s.box], s.typed);
        QTest::keyClick(w->txtSearch[s.box], Qt::Key_Return);
        QStringList lines;
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r)
            if (Key(w->MSHFlexList->TextMatrix(r, 2)) == Key(id))
                lines << QStringList{w->MSHFlexList->TextMatrix(r, 1), w->MSHFlexList->TextMatrix(r, 3), w->MSHFlexList->TextMatrix(r, 4),
                                     w->MSHFlexList->TextMatrix(r, 9)}
                             .join(QStringLiteral(" | "));
        ASSERT_EQ(lines.size(), 1) << lines.join(QStringLiteral(" || ")).toStdString();
        const QStringList cells = lines.first().split(QStringLiteral(" | "));
        for (const QString& cell : cells) EXPECT_TRUE(cell.endsWith(TwinMark(2))) << cell.toStdString();
        EXPECT_TRUE(cells[0].contains(own) && cells[0].contains(other)) << cells[0].toStdString();
        EXPECT_TRUE(cells[1].contains(ownLast) && cells[1].contains(otherLast)) << cells[1].toStdString();
        EXPECT_EQ(cells[2], QStringLiteral("11/17/2026 01:08:18 PM / 11/18/2026 09:00:00 AM") + TwinMark(2));
        EXPECT_EQ(cells[3], QStringLiteral("210 / 305") + TwinMark(2));
    }
    const int row = rowOf(w->MSHFlexList, 2, id);
    ASSERT_NE(row, -1);
    w->MSHFlexList->setCurrentCell(row, 1);
    QMetaObject::invokeMethod(w->MSHFlexList, "cellDoubleClicked", Q_ARG(int, row), Q_ARG(int, 1));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty()) << UiScript::dialogsRun().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(UiScript::lastText().contains(QStringLiteral("2 rows for %1 in PATIENT_DATA..tbPatient").arg(id)))
        << UiScript::lastText().toStdString();
}

// The exam's doctor read marked (two rows of the doctors' file hold the code) reaches the angiogram
// entry as its referring doctor: its Save is refused in words while two rows hold the code, where
// it stored the mark as the doctor's name.
TEST_F(ResultInquiry, AReferringDoctorTwoRowsHoldIsNotStoredWithItsMark)
{
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoDoctor_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('d002 ', 'ZAMORA', 'PEDRO')"));
    auto* list = frmResultInquiry::instance();
    list->setIDNum(QStringLiteral("2026000011"));
    list->setHospNo(hospNumOf(QStringLiteral("2026000011")));
    list->setPName(QStringLiteral("REYES, ANA"));
    list->show();
    const int angio = rowOf(list->mshFlexExams, 4, QStringLiteral("CL0000054"));
    ASSERT_NE(angio, -1);
    list->mshFlexExams->setCurrentCell(angio, 1);
    QString shown, told, toldChosen;
    UiScript::queueDialog(QStringLiteral("frmAngiogram"), [&](QDialog* d) {
        auto* e = static_cast<frmAngiogram*>(d);
        shown = e->txtDoctor->text();
        const auto save = [e] {
            UiScript::reset();
            queueValidationAs(QStringLiteral("CL002"), QStringLiteral("CATH2"));
            e->cmdSave->click();
            return UiScript::texts().join(QStringLiteral(" | "));
        };
        told = save();
        // one of the rows as the doctors' list gives it when chosen there: its name unmarked
        e->txtDoctor->setText(shown.chopped(TwinMark(2).size()));
        toldChosen = save();
        d->reject();
    });
    list->cmdSelect->click();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" (2 rows)"))) << shown.toStdString();
    for (const QString& t : {told, toldChosen})
        EXPECT_TRUE(t.contains(QStringLiteral("The database holds 2 rows for D002 in BUILD_FILE..tbCoDoctor"))) << t.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCL_Angiogram WHERE RequestNum = 'CL0000054' AND Referring LIKE '%rows)%'")),
              0);
}

TEST_F(ResultInquiry, SelectOpensTheFormOfTheExamsFormatAndReloadsTheColours)
{
    conn().execute(QStringLiteral("UPDATE BUILD_FILE..TBCOOTHERREVENUE SET ResultFormat = NULL WHERE OtherRevenueID = 'CL104'"));
    auto* list = frmResultInquiry::instance();
    list->setIDNum(QStringLiteral("2026000011"));
    list->setHospNo(hospNumOf(QStringLiteral("2026000011")));
    list->setPName(QStringLiteral("REYES, ANA"));
    list->txtBdate->setText(QStringLiteral("03/02/1961"));
    list->show();
    const int angio = rowOf(list->mshFlexExams, 4, QStringLiteral("CL0000054"));
    const int unformatted = rowOf(list->mshFlexExams, 4, QStringLiteral("CL0000055"));
    ASSERT_NE(angio, -1);
    ASSERT_NE(unformatted, -1);

    list->mshFlexExams->setCurrentCell(unformatted, 1);
    list->cmdSelect->click();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Exam is not yet formatted."));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());

    // The entry gets the header and the exam; a result verified there shows green at once.
    list->mshFlexExams->setCurrentCell(angio, 1);
    QStringList given;
    UiScript::queueDialog(QStringLiteral("frmAngiogram"), [&](QDialog* d) {
        auto* e = static_cast<frmAngiogram*>(d);
        given << e->txtRequestNum->text() << e->txtIDNum->text() << e->txtPname->text() << e->txtBdate->text()
              << e->txtProcedure->text() << e->txtDoctorID->text() << e->txtDoctor->text();
        conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..tbCathLabMaster SET RequestStatus = 'W', ResultDate = ?, DateVerified = ? "
                                      "WHERE RequestNum = 'CL0000054'"),
                       {QDateTime::currentDateTime(), QDateTime::currentDateTime()});
    });
    list->cmdSelect->click();
    EXPECT_EQ(given, (QStringList{QStringLiteral("CL0000054"), QStringLiteral("2026000011"), QStringLiteral("REYES, ANA"),
                                  QStringLiteral("03/02/1961"), QStringLiteral("PTCA - MULTIVESSEL"), QStringLiteral("D002"),
                                  QStringLiteral("MAGSAYSAY, ELENA")}));
    const int again = rowOf(list->mshFlexExams, 4, QStringLiteral("CL0000054"));
    ASSERT_NE(again, -1);
    EXPECT_EQ(colourOf(list->mshFlexExams, again, 0), QColor(192, 255, 192));
}

TEST_F(ResultInquiry, ReportFormatExamsOpenTheHtmlGenerator)
{
    auto* list = frmResultInquiry::instance();
    list->setIDNum(QStringLiteral("2026000011"));
    list->show();
    const int row = rowOf(list->mshFlexExams, 4, QStringLiteral("CL0000055")); // CL104: format "4"
    ASSERT_NE(row, -1);
    list->mshFlexExams->setCurrentCell(row, 2);
    list->cmdSelect->click();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmCoronaryAngiographyVRNK")});
}

// By keys alone: SEARCH and CLOSE are Tab stops that Space or Enter press; Enter on the patient
// chosen opens its exams, which have the focus; Enter on the exam chosen opens its result form, as
// the double-clicks do.
TEST_F(ResultInquiry, KeysAloneFindThePatientAndOpenTheExamsForm)
{
    auto* w = openIndex();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto focus = [] { return QApplication::focusWidget(); };
    w->txtSearch[2]->setFocus();
    QTest::keyClicks(w->txtSearch[2], QStringLiteral("2026000011"));
    QTest::keyClick(w->txtSearch[2], Qt::Key_Tab);
    ASSERT_EQ(focus(), w->cmdSearch);
    QTest::keyClick(w->cmdSearch, Qt::Key_Space);
    const int row = rowOf(w->MSHFlexList, 2, QStringLiteral("2026000011"));
    ASSERT_NE(row, -1);
    QTest::keyClick(w->cmdSearch, Qt::Key_Tab);
    EXPECT_EQ(focus(), w->cmdClose);
    QTest::keyClick(w->cmdClose, Qt::Key_Tab);
    ASSERT_EQ(focus(), w->MSHFlexList);
    EXPECT_GE(w->MSHFlexList->currentRow(), 1); // a patient, not the heading
    arrowTo(w->MSHFlexList, row);

    QString listed;
    QStringList opened;
    UiScript::queueDialog(QStringLiteral("frmResultInquiry"), [&](QDialog* d) {
        auto* list = static_cast<frmResultInquiry*>(d);
        listed = list->txtIDNum->text();
        ASSERT_EQ(focus(), list->mshFlexExams);
        arrowTo(list->mshFlexExams, rowOf(list->mshFlexExams, 4, QStringLiteral("CL0000054")));
        UiScript::queueDialog(QStringLiteral("frmAngiogram"), [&](QDialog* e) {
            opened << static_cast<frmAngiogram*>(e)->txtRequestNum->text();
        });
        QTest::keyClick(list->mshFlexExams, Qt::Key_Return);
        list->activateWindow(); // in front again after the form (the test platform does not give it back)
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        QTest::keyClick(focus(), Qt::Key_Tab);
        EXPECT_EQ(focus(), list->cmdSelect);
        QTest::keyClick(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), list->cmdClose);
        QTest::keyClick(list->cmdClose, Qt::Key_Space);
        EXPECT_FALSE(list->isVisible());
    });
    QTest::keyClick(w->MSHFlexList, Qt::Key_Return);
    EXPECT_EQ(listed, QStringLiteral("2026000011"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("CL0000054")});
    EXPECT_EQ(UiScript::dialogsRun(), (QStringList{QStringLiteral("frmResultInquiry"), QStringLiteral("frmAngiogram")}));

    // Back from the list with Shift+Tab: Enter on CLOSE closes the window.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(focus(), w->MSHFlexList);
    QTest::keyClick(w->MSHFlexList, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focus(), w->cmdClose);
    QTest::keyClick(w->cmdClose, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
}

// The exams not read (their table out of reach when the patient is opened): told once, and the list
// says it was not read, where it read as a patient with no exam.
TEST_F(ResultInquiry, ExamsNotReadSaySoTold)
{
    auto* w = openIndex();
    QTest::keyClicks(w->txtSearch[2], QStringLiteral("2026000011"));
    QTest::keyClick(w->txtSearch[2], Qt::Key_Return);
    const int row = rowOf(w->MSHFlexList, 2, QStringLiteral("2026000011"));
    ASSERT_NE(row, -1);
    w->MSHFlexList->setCurrentCell(row, 1);
    std::optional<TableOutOfReach> away;
    away.emplace(conn(), QStringLiteral("CLINICAL_AREA..tbCathLabMaster"));
    UiScript::reset();
    QStringList shown;
    UiScript::queueDialog(QStringLiteral("frmResultInquiry"), [&](QDialog* d) {
        auto* list = static_cast<frmResultInquiry*>(d);
        shown << list->mshFlexExams->TextMatrix(1, 3) << QString::number(list->mshFlexExams->Rows());
        list->close();
    });
    QMetaObject::invokeMethod(w->MSHFlexList, "cellDoubleClicked", Q_ARG(int, row), Q_ARG(int, 1));
    away.reset();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("The list could not be read"), QStringLiteral("2")}));
    EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmResultInquiry")});
}

// Result Inquiry opens from the patient index by Enter with the keys on its exams, shown there: the
// exam the arrows start from is marked. (The list held the keys with no row to show them on.)
TEST_F(ResultInquiry, OpensWithTheKeysShownOnItsExams)
{
    auto* w = openIndex();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->txtSearch[2]->setFocus();
    QTest::keyClicks(w->txtSearch[2], QStringLiteral("2026000011"));
    QTest::keyClick(w->txtSearch[2], Qt::Key_Return);
    const int row = rowOf(w->MSHFlexList, 2, QStringLiteral("2026000011"));
    ASSERT_NE(row, -1);
    w->MSHFlexList->setFocus();
    arrowTo(w->MSHFlexList, row);
    bool seen = false;
    UiScript::queueDialog(QStringLiteral("frmResultInquiry"), [&](QDialog* d) {
        auto* list = static_cast<frmResultInquiry*>(d);
        ASSERT_EQ(QApplication::focusWidget(), list->mshFlexExams);
        ASSERT_GE(list->mshFlexExams->Rows(), 2);
        ExpectTheKeysShownAt(list->mshFlexExams);
        EXPECT_GE(list->mshFlexExams->currentRow(), 1); // an exam, not the heading
        seen = true;
    });
    QTest::keyClick(w->MSHFlexList, Qt::Key_Return);
    EXPECT_TRUE(seen);
}

} // namespace
