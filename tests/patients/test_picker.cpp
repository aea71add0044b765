// The patient picker: what it hands back to the window that showed it.
#include "patients/GridDriver.h"
#include "support/OneRowRule.h"
#include "support/PatientsFixture.h"
#include "support/TableOutOfReach.h"

#include "patients/frmSearchCurrent.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"

#include <optional>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QApplication>

using namespace GridDriver;

namespace {
struct Picked {
    bool answered = false;
    QString hosp, id, name;
};

// Shows the picker modally, as the schedule window does, and lets the handler use it.
Picked pick(const std::function<void(frmSearchCurrent*)>& use)
{
    UiScript::queueDialog(QStringLiteral("frmSearchCurrent"), [use](QDialog* d) { use(static_cast<frmSearchCurrent*>(d)); });
    const std::optional<PickedPatient> p = frmSearchCurrent::Pick();
    if (!p) return {};
    return {true, p->hospNum, p->idNum, p->name};
}

void search(frmSearchCurrent* p, int box, const QString& text)
{
    p->txtSearch[box]->setText(text);
    p->cmdSearch->click();
}
}

class Picker : public PatientsTest {};

TEST_F(Picker, DoubleClickHandsBackTheRowAndTheName)
{
    const Picked p = pick([](frmSearchCurrent* w) {
        search(w, 1, QStringLiteral("900003"));
        doubleClickRow(w->MSHFlexList, 1);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(p.answered);
    EXPECT_EQ(p.hosp, QStringLiteral("900003"));
    EXPECT_EQ(p.id, QStringLiteral("2026900003"));
    EXPECT_EQ(p.name, QStringLiteral("CABRERA, DANILO ")); // no middle name: the blank stays
}

// Another program's second master row of CABRERA's hospital number (small letters and padded, another
// name; the rule of one row per number lost): the stay is listed once per master row, each name
// marked as held by two rows, never one of them as if it were the patient's only record.
TEST_F(Picker, EachMasterRowOfAPatientTwoRowsHoldIsListedMarked)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbMaster_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('900003 ', 'OTHER', 'PERSON')"));
    QStringList names;
    pick([&names](frmSearchCurrent* w) {
        search(w, 1, QStringLiteral("900003"));
        for (int r = 1; r < w->MSHFlexList->Rows(); ++r) names << w->MSHFlexList->TextMatrix(r, 3);
        w->cmdClose->click();
    });
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("CABRERA, DANILO  (2 rows)"), QStringLiteral("OTHER, PERSON  (2 rows)")}));
}

// Schedule Entry's picker on a patient whose master record another program stored twice (small
// letters and padded): the click tells which table holds the number twice and takes neither row's
// name, and the double-click hands back nobody, the picker open on its list (it handed back the first
// row's name as the patient's).
TEST_F(Picker, APatientWhoseMasterTwoRowsHoldIsToldAndHandedBackToNobody)
{
    LoseOneRowRule(conn(), QStringLiteral("patient_data"), QStringLiteral("ux_tbMaster_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName, FirstName) VALUES ('900003 ', 'OTHER', 'PERSON')"));
    const Picked p = pick([](frmSearchCurrent* w) {
        search(w, 1, QStringLiteral("900003"));
        UiScript::reset();
        doubleClickRow(w->MSHFlexList, 1);
        EXPECT_FALSE(UiScript::shown().isEmpty());
        for (const QString& text : UiScript::texts())
            EXPECT_TRUE(text.contains(QStringLiteral("The database holds 2 rows for 900003 in PATIENT_DATA..tbMaster"))) << text.toStdString();
        EXPECT_TRUE(w->isVisible());
        w->cmdClose->click();
    });
    EXPECT_FALSE(p.answered);
}

TEST_F(Picker, CloseButtonHandsBackNothing)
{
    const Picked p = pick([](frmSearchCurrent* w) {
        search(w, 1, QStringLiteral("900001"));
        clickRow(w->MSHFlexList, 1);
        ASSERT_EQ(w->MSHFlexList->TextMatrix(w->MSHFlexList->Row(), 2), QStringLiteral("2026900001"));
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    });
    EXPECT_FALSE(p.answered);
    EXPECT_EQ(p.hosp, QString());
    EXPECT_EQ(p.id, QString());
    EXPECT_EQ(p.name, QString());
}

TEST_F(Picker, TheCloseBoxCancelsWhateverRowIsHighlighted)
{
    const Picked p = pick([](frmSearchCurrent* w) {
        search(w, 0, QStringLiteral("ABELLERA"));
        w->MSHFlexList->setFocus();
        QTest::keyClick(w->MSHFlexList, Qt::Key_Down); // a single row: stays on row 1
        w->MSHFlexList->setRow(1);
        w->MSHFlexList_RowColChange();
        w->reject(); // the close box
    });
    EXPECT_FALSE(p.answered);
    EXPECT_EQ(p.hosp, QString());
    EXPECT_EQ(p.id, QString());
    EXPECT_EQ(p.name, QString());
}

// The picker is made once: what an earlier showing picked never answers a later one.
TEST_F(Picker, AnEarlierPickNeverAnswersALaterShowing)
{
    const Picked first = pick([](frmSearchCurrent* w) {
        search(w, 1, QStringLiteral("900003"));
        doubleClickRow(w->MSHFlexList, 1);
    });
    ASSERT_EQ(first.id, QStringLiteral("2026900003"));
    const Picked framed = pick([](frmSearchCurrent*) {}); // left open: closed by its frame
    EXPECT_FALSE(framed.answered);
    EXPECT_EQ(framed.id, QString());
    // a row of the new list only highlighted, then the list searched again: nothing of it is answered
    const Picked searched = pick([](frmSearchCurrent* w) {
        search(w, 1, QStringLiteral("900003"));
        w->MSHFlexList->setRow(1);
        w->MSHFlexList_RowColChange();
        search(w, 1, QStringLiteral("NOSUCH"));
        w->MSHFlexList_DblClick();
    });
    EXPECT_TRUE(searched.answered);
    EXPECT_EQ(searched.hosp, QString());
    EXPECT_EQ(searched.id, QString());
}

TEST_F(Picker, EmptyResultClosesWithEmptyNumbers)
{
    const Picked p = pick([](frmSearchCurrent* w) {
        search(w, 1, QStringLiteral("NOSUCH"));
        EXPECT_EQ(w->MSHFlexList->Rows(), 2);
        EXPECT_TRUE(w->MSHFlexList->isEnabled());
        w->MSHFlexList_Click();
        w->MSHFlexList_DblClick();
    });
    EXPECT_EQ(p.hosp, QString());
    EXPECT_EQ(p.id, QString());
    EXPECT_EQ(p.name, QString());
}

// The patient lists keep their choice whatever the picker searched, picked or was closed by.
TEST_F(Picker, UsingThePickerLeavesTheCurrentSelection)
{
    const std::function<void(frmSearchCurrent*)> ways[] = {
        [](frmSearchCurrent* w) {
            QTest::mouseClick(w->optPatientType[1], Qt::LeftButton);
            w->reject();
        },
        [](frmSearchCurrent* w) {
            search(w, 1, QStringLiteral("900003"));
            doubleClickRow(w->MSHFlexList, 1);
        },
        [](frmSearchCurrent* w) { QTest::mouseClick(w->cmdClose, Qt::LeftButton); },
    };
    for (const auto& use : ways) {
        Selection.SelectedHospNum = QStringLiteral("900001");
        Selection.SelectedIDNum = QStringLiteral("2026900001");
        Selection.SelectedPatientType = QStringLiteral("I");
        Selection.SelectedListRow = 4;
        pick(use);
        EXPECT_EQ(Selection.SelectedHospNum, QStringLiteral("900001"));
        EXPECT_EQ(Selection.SelectedIDNum, QStringLiteral("2026900001"));
        EXPECT_EQ(Selection.SelectedPatientType, QStringLiteral("I"));
        EXPECT_EQ(Selection.SelectedListRow, 4);
    }
}

TEST_F(Picker, OptionsRunTheSearchWithTheTextsKeptAndEveryShowingStartsAfresh)
{
    pick([](frmSearchCurrent* w) {
        w->txtSearch[1]->setText(QStringLiteral("900009"));
        QTest::mouseClick(w->optPatientType[1], Qt::LeftButton);
        EXPECT_EQ(w->txtSearch[1]->text(), QStringLiteral("900009"));
        EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QStringLiteral("900104B"));
        QTest::mouseClick(w->optPatientType[0], Qt::LeftButton);
        EXPECT_EQ(w->MSHFlexList->TextMatrix(1, 2), QStringLiteral("2026900009"));
        w->reject();
    });
    pick([](frmSearchCurrent* w) {
        EXPECT_TRUE(w->optPatientType[0]->isChecked());
        EXPECT_EQ(w->txtSearch[1]->text(), QString());
        EXPECT_FALSE(w->cmdSearch->isEnabled());
        w->reject();
    });
}

TEST_F(Picker, ListLooksLikeTheGeneralList)
{
    pick([](frmSearchCurrent* w) {
        ListGrid* g = w->MSHFlexList;
        const int cash = rowOf(g, QStringLiteral("2026900003"));
        ASSERT_GT(cash, 0);
        EXPECT_EQ(g->CellForeColor(cash, 2), 0xFF);
        EXPECT_EQ(g->ColWidth(2), 960);
        clickRow(g, cash);
        EXPECT_EQ(w->lblRecNum->text(), QStringLiteral("%1  out of  %2").arg(cash).arg(g->Rows() - 1));
        EXPECT_EQ(w->lblLegend[1]->text(), QStringLiteral("CASH BASIS: CATHLAB, PHARMACY"));
        w->reject();
    });
}

// A search that could not be read (the patients held, the session gone) says so over an empty list,
// once: the picker activated again as the notice closes searched again and showed the notice again,
// without end. The user's Search reads again.
TEST_F(Picker, ASearchNotReadSaysSoOnceUntilTheUserSearchesAgain)
{
    std::optional<TableOutOfReach> away;
    away.emplace(conn(), QStringLiteral("PATIENT_DATA..tbPatient"));
    int toldWhileShown = -1;
    pick([&](frmSearchCurrent* w) {
        EXPECT_EQ(w->lblRecNum->text(), QStringLiteral("The list could not be read"));
        EXPECT_FALSE(w->MSHFlexList->isEnabled());
        for (int n = 0; n < 3; ++n) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(w, &activate);
        }
        toldWhileShown = int(UiScript::shown().size());
        away.reset();
        search(w, 1, QStringLiteral("900003"));
        EXPECT_TRUE(w->MSHFlexList->isEnabled());
        EXPECT_NE(w->lblRecNum->text(), QStringLiteral("The list could not be read"));
        w->cmdClose->click();
    });
    EXPECT_EQ(toldWhileShown, 1) << UiScript::texts().join(" | ").toStdString();
}
