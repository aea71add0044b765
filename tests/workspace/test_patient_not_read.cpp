// A patient whose header could not be read is acted on by nothing: the lists' hand-off does not
// hand it over (the workspace showed the two numbers alone, every action on, and the charging entry
// took a line on it), and after a reload that failed each action says so and opens nothing.
#include "EntryWindowsFixture.h"

#include "support/TableOutOfReach.h"

#include <QPointer>
#include <optional>

namespace {
const QString kVisit = QStringLiteral("900106B"); // LACSON's visit
const QString kStay = QStringLiteral("2026000006");
const QString kFirst = QStringLiteral("2026000030"); // the patient the workspace shows before
} // namespace

class PatientNotRead : public EntryWindowsTest {};

TEST_F(PatientNotRead, APatientWhoseHeaderCannotBeReadIsNotHandedOver)
{
    const struct {
        QString id;
        const char* table; // the table of its header's read
    } cases[] = {{kVisit, "PATIENT_DATA..tbOutPatientHistory"}, {kStay, "PATIENT_DATA..tbPatientHistory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        closeWindows();
        WorkspaceHandOff::OpenFromList(hospNumOf(kFirst), kFirst);
        QPointer<frmFinal> w = frmFinal::existing();
        ASSERT_TRUE(w && w->isVisible());
        ASSERT_TRUE(w->PatientRead);
        std::optional<TableOutOfReach> away;
        away.emplace(conn(), QString::fromLatin1(c.table));
        UiScript::reset();
        WorkspaceHandOff::OpenFromList(hospNumOf(c.id), c.id);
        EXPECT_EQ(UiScript::shown().size(), 1) << UiScript::texts().join(" | ").toStdString();
        // the workspace holds nobody: closed, the user on the list
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_EQ(frmCharge::existing(), nullptr);

        away.reset();
        UiScript::reset();
        throughWorkspace(ChargingEntry)(c.id);
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        frmFinal* again = frmFinal::existing();
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->PatientRead);
        EXPECT_FALSE(again->txtPatient->text().isEmpty());
        ASSERT_NE(frmCharge::existing(), nullptr);
        EXPECT_EQ(frmCharge::existing()->Patient.IDNum, c.id);
    }
}

// F5 while the visit's record is held: the header is emptied, and the charging entry, the orders'
// Save and the function keys say the record could not be read and open nothing, until F5 reads it.
TEST_F(PatientNotRead, AfterAReloadThatFailedNothingActsOnThePatient)
{
    WorkspaceHandOff::OpenFromList(hospNumOf(kVisit), kVisit);
    frmFinal* w = frmFinal::existing();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->PatientRead);
    const QString refusal = QStringLiteral("The record of patient %1 could not be read, so nothing is done for the patient. Press F5 to "
                                           "read it again.")
                                .arg(kVisit);
    {
        TableOutOfReach away(conn(), QStringLiteral("PATIENT_DATA..tbOutPatientHistory"));
        UiScript::reset();
        w->Timer1_Timer();
        EXPECT_EQ(UiScript::shown().size(), 1);
        EXPECT_FALSE(w->PatientRead);
        EXPECT_TRUE(w->txtPatient->text().isEmpty());
        for (const auto& act : std::initializer_list<std::function<void()>>{[w] { w->cmdNextPatient_Click(ChargingEntry); },
                                                                           [w] { w->Form_KeyDown(117); }, // F6
                                                                           [w] { w->cmdSave_Click(); }}) {
            UiScript::reset();
            act();
            EXPECT_EQ(UiScript::texts(), QStringList{refusal});
        }
        EXPECT_EQ(frmCharge::existing(), nullptr);
    }
    UiScript::reset();
    w->Timer1_Timer();
    EXPECT_TRUE(w->PatientRead);
    w->cmdNextPatient_Click(ChargingEntry);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::texts().join(" | ").toStdString();
    ASSERT_NE(frmCharge::existing(), nullptr);
}
