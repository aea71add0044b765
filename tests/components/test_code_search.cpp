// The code search's lists answer the row chosen as a value: an exact code without a list, a row
// chosen in it, none when the list was closed without a choice (cancelled) or nothing matched (no
// list). Each search answers for itself: nothing of an earlier one carries over.
#include "support/TestDatabase.h"

#include "components/Component.h"
#include "components/StationComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordRow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"
#include "support/OneRowRule.h"
#include "support/TableOutOfReach.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

class CodeSearchTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_search.reset(ComponentFactory::createAs<clsCodeSearch>(QStringLiteral("CodeSearchform.clsCodeSearch")));
        m_search->setConnection(&conn());
        const QString item = QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, "
                                            "RateA, RateC, FixRate, Status) VALUES ('ZQ', ?, ?, ?, ?, ?, ?)");
        conn().execute(item, {QStringLiteral("ZQ001"), QStringLiteral("ALPHA TEST"), 100, 300, QStringLiteral("Y"), QStringLiteral("A")});
        conn().execute(item, {QStringLiteral("ZQ002"), QStringLiteral("BETA TEST"), 150, 350, QStringLiteral("N"), QStringLiteral("A")});
        conn().execute(item, {QStringLiteral("ZQ003"), QStringLiteral("GAMMA TEST"), 1, 1, QStringLiteral("Y"), QStringLiteral("I")});
    }
    // What the next list does: choose the row of the code, or be closed without a choice ("").
    // Tells whether a list was shown.
    void nextList(const QString& code, bool* shown)
    {
        *shown = false;
        UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [code, shown](QDialog* d) {
            *shown = true;
            auto* list = static_cast<frmCodeSearchList*>(d);
            if (code.isEmpty()) return QTest::mouseClick(list->cmdCancel, Qt::LeftButton);
            list->grdList->setCurrentCell(list->FindRow(code), 0);
            QTest::mouseClick(list->cmdSelect, Qt::LeftButton);
        });
    }
    std::unique_ptr<clsCodeSearch> m_search;
};

TEST_F(CodeSearchTest, AnOtherRevenueListAnswersTheChosenItemOrWhyNone)
{
    const struct {
        const char *typed, *choose;
        bool listed;
        const char* answer; // "" for none
        bool cancelled;
    } cases[] = {
        {"ZQ002", "", false, "ZQ002", false}, // the exact code: taken without a list
        {"", "ZQ001", true, "ZQ001", false},  // everything, one chosen
        {"", "", true, "", true},             // closed without a choice
        {"be", "ZQ002", true, "ZQ002", false},  // by the start of the name, any case
        {"NOSUCH", "", false, "", false},     // nothing matches: no list
        {"ZQ003", "", false, "", false},      // an inactive item is not offered
        {"ZQ001", "", false, "ZQ001", false}, // after a cancelled search, a search answers for itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " / " + c.choose);
        UiScript::reset();
        bool shown = false;
        nextList(QString::fromLatin1(c.choose), &shown);
        const CodeSearchPick<CodeSearchOtherRevenue> pick = m_search->SearchOtherRevenue(QStringLiteral("ZQ"), QString::fromLatin1(c.typed));
        EXPECT_EQ(shown, c.listed);
        EXPECT_EQ(pick.has_value(), *c.answer != 0);
        EXPECT_EQ(pick.cancelled, c.cancelled);
        if (pick) EXPECT_EQ(pick->ResultCode, QString::fromLatin1(c.answer));
    }
    const auto beta = m_search->SearchOtherRevenue(QStringLiteral("ZQ"), QStringLiteral("zq002"));
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->OtherRevenue, QStringLiteral("BETA TEST"));
    EXPECT_EQ(beta->FixRate, QStringLiteral("N"));
    EXPECT_EQ(beta->rate(QStringLiteral("C")).toDouble(), 350);
    // another section's items are not this section's
    EXPECT_FALSE(m_search->SearchOtherRevenue(QStringLiteral("HS"), QStringLiteral("ZQ002")));
}

// A code another program stored a second time ('zq001 ' beside ZQ001, the rule of one row per code
// lost): the list shows both rows, each name marked with the count of rows, and the pick of either
// is refused in words.
TEST_F(CodeSearchTest, ACodeTwoRowsHoldIsMarkedOnTheListAlone)
{
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_TBCOOTHERREVENUE_OneRow"));
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, Status) "
                                  "VALUES ('ZQ', 'zq001 ', 'ALPHA TEST', 100, 'A')"));
    QStringList names;
    UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [&names](QDialog* d) {
        auto* list = static_cast<frmCodeSearchList*>(d);
        for (int r = 0; r < list->grdList->rowCount(); ++r)
            if (list->grdList->item(r, 0) && list->grdList->item(r, 1)) names << list->grdList->item(r, 0)->text() + " " + list->grdList->item(r, 1)->text();
        list->grdList->setCurrentCell(list->FindRow(QStringLiteral("ZQ001")), 0);
        QTest::mouseClick(list->cmdSelect, Qt::LeftButton);
    });
    // the item's rates read by its key refuse the two rows in words (OneRowRead)
    EXPECT_THROW(m_search->SearchOtherRevenue(QStringLiteral("ZQ"), QString()), RowsOfOneKey);
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("ZQ001 ALPHA TEST (2 rows)"), QStringLiteral("ZQ002 BETA TEST"),
                                  QStringLiteral("zq001 ALPHA TEST (2 rows)")}));
    // the code typed whole is refused so at once: no list offers a choice that could not be priced
    UiScript::reset();
    bool shown = false;
    nextList(QStringLiteral("ZQ001"), &shown);
    EXPECT_THROW(m_search->SearchOtherRevenue(QStringLiteral("ZQ"), QStringLiteral("zq001")), RowsOfOneKey);
    EXPECT_FALSE(shown);
}

// A doctor's code another program stored a second time ('d001 ', another name, beside D001): the
// code typed whole lists both rows marked for the user to choose, where it took whichever row's
// name sorted first without a word.
TEST_F(CodeSearchTest, ADoctorCodeTwoRowsHoldIsChosenFromTheMarkedRows)
{
    LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoDoctor_OneRow"));
    const Recordset own = conn().query(QStringLiteral("SELECT LastName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = 'D001'"));
    ASSERT_EQ(own.recordCount(), 1);
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, Status) "
                                  "VALUES ('d001 ', 'AAA TWIN', 'ANTONIO', 'A')"));
    QStringList names;
    const QString ownName = own.text(QStringLiteral("LastName")).trimmed();
    UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [&names, &ownName](QDialog* d) {
        auto* list = static_cast<frmCodeSearchList*>(d);
        for (int r = 0; r < list->grdList->rowCount(); ++r) {
            if (!list->grdList->item(r, 1)) continue;
            names << list->grdList->item(r, 1)->text();
            if (list->grdList->item(r, 1)->text().startsWith(ownName)) list->grdList->setCurrentCell(r, 0); // the hospital's own row
        }
        QTest::mouseClick(list->cmdSelect, Qt::LeftButton);
    });
    const auto doctor = m_search->SearchDoctors(QStringLiteral("D001"));
    ASSERT_TRUE(doctor);
    EXPECT_EQ(doctor->LastName, ownName);
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("AAA TWIN (2 rows)"), ownName + QStringLiteral(" (2 rows)")}));
}

// So for the other lists typed whole (a dosage, a company): the rows that hold the code alone are
// listed, marked, never the first of them taken, nor a code that only starts so ('ZT011').
TEST_F(CodeSearchTest, ACodeTwoRowsHoldOfAnyListIsChosenFromTheMarkedRows)
{
    const struct {
        const char *schemaIndex, *insert;
        std::function<QString(clsCodeSearch&)> search; // the chosen row's name
    } kinds[] = {
        {"ux_tbCoDosage_OneRow", "INSERT INTO BUILD_FILE..tbCoDosage (DosageID, Dosage, Frequency, Status) VALUES (?, ?, 1, 'A')",
         [](clsCodeSearch& s) {
             const auto d = s.SearchDosages(QStringLiteral("zt01"));
             return d ? d->Dosage : QString();
         }},
        {"ux_TBCOCOMPANY_OneRow", "INSERT INTO BUILD_FILE..TBCOCOMPANY (AccountNum, Company) VALUES (?, ?)",
         [](clsCodeSearch& s) {
             const auto c = s.SearchCompanies(QStringLiteral("zt01"));
             return c ? c->CompanyName : QString();
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.schemaIndex);
        UiScript::reset();
        LoseOneRowRule(conn(), QStringLiteral("build_file"), QString::fromLatin1(k.schemaIndex));
        for (const auto& [code, name] : {std::pair{"ZT01", "FIRST TWIN"}, std::pair{"zt01 ", "SECOND TWIN"}, std::pair{"ZT011", "NEIGHBOUR"}})
            conn().execute(QString::fromLatin1(k.insert), {QString::fromLatin1(code), QString::fromLatin1(name)});
        QStringList names;
        UiScript::queueDialog(QStringLiteral("frmCodeSearchList"), [&names](QDialog* d) {
            auto* list = static_cast<frmCodeSearchList*>(d);
            for (int r = 0; r < list->grdList->rowCount(); ++r) {
                if (!list->grdList->item(r, 1)) continue;
                names << list->grdList->item(r, 1)->text();
                if (names.last().startsWith(QStringLiteral("SECOND"))) list->grdList->setCurrentCell(r, 0);
            }
            QTest::mouseClick(list->cmdSelect, Qt::LeftButton);
        });
        EXPECT_EQ(k.search(*m_search), QStringLiteral("SECOND TWIN"));
        names.sort();
        EXPECT_EQ(names, QStringList({QStringLiteral("FIRST TWIN (2 rows)"), QStringLiteral("SECOND TWIN (2 rows)")}));
    }
}

TEST_F(CodeSearchTest, ExamListsAnswerTheExamWithItsRatesAndLaboratorySection)
{
    const QString lab = conn().query(QStringLiteral("SELECT LabExamID FROM BUILD_FILE..tbCoLabExam WHERE COALESCE(Status, 'A') = 'A' "
                                                    "ORDER BY LabExamID LIMIT 1")).text(QStringLiteral("LabExamID"));
    ASSERT_FALSE(lab.isEmpty());
    const auto exam = m_search->SearchExams(lab, 18);
    ASSERT_TRUE(exam);
    EXPECT_EQ(exam->ResultCode, lab);
    const Recordset row = conn().query(QStringLiteral("SELECT LabExam, COALESCE(LabSectionID, '') AS Section, RateB FROM "
                                                      "BUILD_FILE..tbCoLabExam WHERE LabExamID = ?"),
                                       {lab});
    EXPECT_EQ(exam->Exam, row.text(QStringLiteral("LabExam")).trimmed());
    EXPECT_EQ(exam->LabSectionID, row.text(QStringLiteral("Section")).trimmed());
    EXPECT_EQ(exam->rate(QStringLiteral("B")), row.value(QStringLiteral("RateB")));
    // a section's services (pulmonary: kind 25) come from the section's own items
    conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, RateA, Status) "
                                  "VALUES ('PA', 'PAZ01', 'TEST SPIROMETRY', 500, 'A')"));
    const auto service = m_search->SearchExams(QStringLiteral("PAZ01"), 25);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->Exam, QStringLiteral("TEST SPIROMETRY"));
    EXPECT_EQ(service->rate(QStringLiteral("A")).toDouble(), 500);
    EXPECT_FALSE(m_search->SearchExams(QStringLiteral("PAZ01"), 14)); // not a CT service
    EXPECT_FALSE(m_search->SearchExams(QStringLiteral("PAZ01"), 99)); // no such list
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
}

TEST_F(CodeSearchTest, AListThatCannotBeReadReachesTheCaller)
{
    TableOutOfReach away(conn(), QStringLiteral("BUILD_FILE..tbCoDosage"));
    EXPECT_THROW(m_search->SearchDosages(QString()), DbError);
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
}

} // namespace
