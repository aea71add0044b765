// An entry window handed another patient while it holds a row typed for the first one asks first:
// staying keeps the first patient, its header and its row, and the save posts them to that patient
// at its own rate; going on empties the window and prices a new row at the new patient's rate.
// Each window gets its patients by its own road: the workspace opening it after the lists'
// hand-off, or the receivable update's own search.
#include "support/ListItems.h"
#include "EntryWindowsFixture.h"

#include "support/ScriptedValidation.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/text/Money.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

// What one window is, for the table: how it is handed a patient, its grid and header, its save,
// and where a save posts.
struct EntryWindowCase {
    const char* window;
    QString a, b;             // the first patient and the one handed over next
    QString rateOfA, rateOfB; // HS001 for each, as a fresh window prices it (they differ)
    std::function<void(const QString& id)> handOver;
    std::function<EntryGrid*()> grid;
    std::function<QString()> headerID;
    std::function<QPushButton*()> saveButton;
    QString postedSql; // IDNum, Amount of the HS001 lines posted to either patient
};

class EntryWindowsHandedAnother : public EntryWindowsTest {
protected:
    static QString rowAmount(EntryGrid* g) { return Money::fromText(g->TextMatrix(1, 6)).text(); }
    // The HS001 lines the case's table holds for either patient, as "IDNum amount".
    QStringList postedLines(const EntryWindowCase& c)
    {
        QVariantList params;
        for (int n = 0; n < c.postedSql.count(QLatin1Char('?')); n += 2) params << c.a << c.b;
        QStringList lines;
        const Recordset rs = conn().query(c.postedSql, params);
        for (int r = 0; r < rs.recordCount(); ++r)
            lines << rs.textAt(r, QStringLiteral("IDNum")).trimmed() + QLatin1Char(' ') + Money::fromStored(rs.valueAt(r, 1)).text();
        return lines;
    }
};

TEST_F(EntryWindowsHandedAnother, StayingKeepsTheFirstPatientAndGoingOnOpensTheNextAfresh)
{
    const QString chargeLines = QStringLiteral(
        "SELECT IDNum, Amount FROM BILLING..tbBillDailyBill WHERE ItemID = 'HS001' AND IDNum IN (?, ?) "
        "UNION ALL SELECT IDNum, Amount FROM BILLING..tbBillOPDailyOut WHERE ItemID = 'HS001' AND IDNum IN (?, ?)");
    const QString assessLines = QStringLiteral("SELECT IDNum, Amount FROM STATION..tbCLAssessment WHERE ItemID = 'HS001' AND IDNum IN (?, ?)");
    const EntryWindowCase cases[] = {
        {"Charging Entry", "2026000030", "2026000006", "292.50", "382.50", throughWorkspace(5),
         [] { return frmCharge::existing()->mshflexEntry; }, [] { return frmCharge::existing()->txtID->text(); },
         [] { return frmCharge::existing()->Command1[0]; }, chargeLines},
        {"Cash Assessment Entry", "2026900003", "2026000010", "405.00", "337.50", throughWorkspace(7),
         [] { return frmCashAssessment::existing()->mshflexEntry; }, [] { return frmCashAssessment::existing()->txtID->text(); },
         [] { return frmCashAssessment::existing()->Command1[0]; }, assessLines},
        {"Assessment Entry For Clinical Department", "2026900003", "2026000002", "405.00", "427.50", throughWorkspace(9),
         [] { return frmAssessmentClinical::existing()->mshflexEntry; }, [] { return frmAssessmentClinical::existing()->txtID->text(); },
         [] { return frmAssessmentClinical::existing()->Command1[0]; }, assessLines},
        {"Receivable Update", "2026900004", "2026000016", "360.00", "450.00", pickInReceivableSearch,
         [] { return frmRecievable::existing()->mshflexEntry; }, [] { return frmRecievable::existing()->txtID->text(); },
         [] { return frmRecievable::existing()->Command1[0]; }, chargeLines},
    };
    for (const EntryWindowCase& c : cases) {
        {
            SCOPED_TRACE(std::string(c.window) + ": nothing typed");
            closeWindows();
            c.handOver(c.a);
            UiScript::reset();
            c.handOver(c.b);
            EXPECT_EQ(UiScript::texts(), QStringList());
            EXPECT_EQ(c.headerID().trimmed(), c.b);
        }
        for (const bool goOn : {false, true}) {
            SCOPED_TRACE(std::string(c.window) + (goOn ? ": going on" : ": staying"));
            closeWindows();
            UiScript::reset();
            const QStringList before = postedLines(c);

            c.handOver(c.a);
            ASSERT_EQ(c.headerID().trimmed(), c.a) << UiScript::texts().join(" | ").toStdString();
            typeHS001(c.grid());
            EXPECT_EQ(c.grid()->TextMatrix(1, 2), "HS001") << UiScript::texts().join(" | ").toStdString();
            const QString amountOfA = rowAmount(c.grid());
            EXPECT_EQ(amountOfA, c.rateOfA);

            UiScript::reset();
            UiScript::queueAnswer(goOn ? vbYes : vbNo);
            c.handOver(c.b);
            if (UiScript::shown().isEmpty()) {
                ADD_FAILURE() << "handed " << c.b.toStdString() << " without a question";
            } else {
                const ShownMessage& asked = ShownBox(0);
                EXPECT_EQ(asked.title, "IMPORTANT MESSAGE");
                EXPECT_TRUE(asked.text.contains(c.a) && asked.text.contains(c.b)) << asked.text.toStdString();
            }

            QString expected;
            if (!goOn) {
                EXPECT_EQ(c.headerID().trimmed(), c.a);
                EXPECT_EQ(c.grid()->TextMatrix(1, 2), "HS001");
                EXPECT_EQ(rowAmount(c.grid()), amountOfA);
                expected = c.a + QLatin1Char(' ') + amountOfA;
            } else {
                EXPECT_EQ(c.headerID().trimmed(), c.b);
                for (int r = 1; r < c.grid()->Rows(); ++r) EXPECT_FALSE(c.grid()->QualifiedRow(r)) << r;
                typeHS001(c.grid());
                const QString amountOfB = rowAmount(c.grid());
                EXPECT_EQ(amountOfB, c.rateOfB);
                expected = c.b + QLatin1Char(' ') + amountOfB;
            }
            UiScript::reset();
            scriptSave();
            c.saveButton()->click();
            QStringList added = postedLines(c);
            for (const QString& l : before) added.removeOne(l);
            EXPECT_EQ(added, QStringList{expected}) << UiScript::texts().join(" | ").toStdString();

            // saved: the window holds nothing, and the other patient comes without a question
            const QString other = goOn ? c.a : c.b;
            UiScript::reset();
            c.handOver(other);
            EXPECT_EQ(UiScript::texts(), QStringList());
            EXPECT_EQ(c.headerID().trimmed(), other);
        }
    }
}

// Going on leaves Charging Entry as a fresh window leaves it: the stat choice and the rate option,
// which only qualify the rows, start as they start there.
TEST_F(EntryWindowsHandedAnother, GoingOnStartsTheChargingChoicesAsAFreshWindow)
{
    const auto choices = [] {
        const frmCharge* w = frmCharge::existing();
        QStringList shown;
        for (const QRadioButton* o : {w->Option1[0], w->Option1[1], w->Option1[2], w->optStat[0], w->optStat[1]})
            shown << o->text() + (o->isChecked() ? "*" : "");
        return shown << (w->fraStat->isEnabled() ? "stat open" : "stat closed");
    };
    const auto charging = throughWorkspace(5);
    charging("2026000030");
    const QStringList fresh = choices();
    typeHS001(frmCharge::existing()->mshflexEntry);
    QTest::mouseClick(frmCharge::existing()->optStat[0], Qt::LeftButton); // YES
    QTest::mouseClick(frmCharge::existing()->Option1[1], Qt::LeftButton); // Over Time
    ASSERT_NE(choices(), fresh);
    UiScript::reset();
    UiScript::queueAnswer(vbYes);
    charging("2026000006");
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(frmCharge::existing()->txtID->text().trimmed(), "2026000006");
    EXPECT_EQ(choices(), fresh);
}

} // namespace
