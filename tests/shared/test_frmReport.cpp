// The report-date prompt.
#include "support/ListItems.h"
#include "support/TestDatabase.h"

#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/reports/frmReport.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QLabel>
#include <optional>

namespace {
class ReportDateTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Session.ServerDate = QDateTime(QDate(2026, 12, 10), QTime(14, 30));
    }
    // Shows the prompt; the handler answers it. The dates as the reports take them, none without.
    static std::optional<QStringList> ask(std::function<void(frmReport*)> answer, const QString& caption = QStringLiteral("ENTER Report Date"),
                                          bool noMaxDate = false)
    {
        UiScript::queueDialog(QStringLiteral("frmReport"), [answer](QDialog* d) { answer(static_cast<frmReport*>(d)); });
        const std::optional<DateRange> dates = frmReport::Ask(caption, noMaxDate);
        if (!dates) return std::nullopt;
        return QStringList{dates->fromText(), dates->toText()};
    }
    static void pick(frmReport* f, QDate from, QDate to)
    {
        f->dtpFrom->setDate(from);
        f->dtpTo->setDate(to);
    }
};

TEST_F(ReportDateTest, OpensOnTheServersDateWithItAsTheUpperLimit)
{
    const auto answer = ask([](frmReport* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("ENTER Report Date"));
        EXPECT_EQ(f->lblFrom->text(), QStringLiteral("FROM"));
        EXPECT_EQ(f->lblTo->text(), QStringLiteral("TO"));
        EXPECT_EQ(f->cmdOption[0]->text(), QStringLiteral("&View"));
        EXPECT_EQ(f->cmdOption[1]->text(), QStringLiteral("&Close"));
        EXPECT_EQ(f->dtpFrom->date(), QDate(2026, 12, 10));
        EXPECT_EQ(f->dtpTo->date(), QDate(2026, 12, 10));
        EXPECT_EQ(f->dtpFrom->maximumDate(), QDate(2026, 12, 10));
        EXPECT_EQ(f->dtpTo->maximumDate(), QDate(2026, 12, 10));
        EXPECT_EQ(f->dtpFrom->minimumDate(), QDate(1998, 1, 1));
        f->dtpFrom->setDate(QDate(1997, 12, 31)); // refused: the first date starts in 1998
        EXPECT_EQ(f->dtpFrom->date(), QDate(1998, 1, 1));
        f->dtpTo->setDate(QDate(2026, 12, 11));   // refused: no date after the server's
        EXPECT_EQ(f->dtpTo->date(), QDate(2026, 12, 10));
        f->cmdOption[1]->click();
    });
    EXPECT_FALSE(answer);
}

TEST_F(ReportDateTest, AnswersByButtonAndFrame)
{
    struct Case { QDate from, to; int button; std::optional<QStringList> answer; bool refused; };
    const Case cases[] = {
        {QDate(2026, 12, 1), QDate(2026, 12, 10), 0, QStringList{QStringLiteral("12/01/2026"), QStringLiteral("12/10/2026")}, false},
        {QDate(2026, 12, 5), QDate(2026, 12, 5), 0, QStringList{QStringLiteral("12/05/2026"), QStringLiteral("12/05/2026")}, false},
        {QDate(2026, 12, 6), QDate(2026, 12, 5), 0, std::nullopt, true},
        {QDate(2026, 12, 1), QDate(2026, 12, 10), 1, std::nullopt, false},
        {QDate(2026, 12, 1), QDate(2026, 12, 10), -1, std::nullopt, false}, // closed by its frame
    };
    for (const Case& c : cases) {
        UiScript::reset();
        bool stayedOpen = false;
        const auto answer = ask([&](frmReport* f) {
            pick(f, c.from, c.to);
            if (c.button >= 0) QTest::mouseClick(f->cmdOption[c.button], Qt::LeftButton);
            stayedOpen = f->isVisible();
        });
        EXPECT_EQ(answer, c.answer) << c.from.toString().toStdString();
        if (c.refused) {
            ASSERT_EQ(UiScript::shown().size(), 1);
            EXPECT_EQ(ShownBox(0).text, QStringLiteral("Invalid dates!"));
            EXPECT_EQ(ShownBox(0).title, QStringLiteral("Notification"));
            EXPECT_EQ(ShownBox(0).style, vbOKOnly | vbInformation);
            EXPECT_TRUE(stayedOpen);
        } else {
            EXPECT_TRUE(UiScript::shown().isEmpty());
            EXPECT_EQ(stayedOpen, c.button < 0);
        }
    }
}

TEST_F(ReportDateTest, NoMaxDateLiftsTheLimitForThatShowingOnly)
{
    frmReport* f = frmReport::instance();
    const auto lifted = ask(
        [](frmReport* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Enter Logbook Date"));
            EXPECT_EQ(d->dtpTo->maximumDate(), QDate(9999, 12, 31));
            EXPECT_EQ(d->dtpFrom->maximumDate(), QDate(2026, 12, 10));
            d->dtpTo->setDate(QDate(2027, 1, 15));
            d->cmdOption[0]->click();
        },
        QStringLiteral("Enter Logbook Date"), true);
    EXPECT_EQ(lifted, (QStringList{QStringLiteral("12/10/2026"), QStringLiteral("01/15/2027")}));
    EXPECT_EQ(frmReport::instance(), f); // one window object for the run
    EXPECT_FALSE(f->isLoaded());

    // the next caller did not ask for it: the server's date is the limit again
    const auto limited = ask([](frmReport* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("ENTER Report Date"));
        EXPECT_EQ(d->dtpTo->maximumDate(), QDate(2026, 12, 10));
        d->cmdOption[0]->click();
    });
    EXPECT_EQ(limited, (QStringList{QStringLiteral("12/10/2026"), QStringLiteral("12/10/2026")}));
}

// An answer belongs to the showing that gave it: a later showing left without one answers none,
// even when its dates were refused on the way.
TEST_F(ReportDateTest, AnEarlierAnswerNeverCountsForALaterShowing)
{
    ASSERT_TRUE(ask([](frmReport* d) { d->cmdOption[0]->click(); }));
    const auto later = ask([](frmReport* d) {
        EXPECT_FALSE(d->answer()); // nothing of the showing before while this one is open
        pick(d, QDate(2026, 12, 9), QDate(2026, 12, 1));
        d->cmdOption[0]->click(); // "Invalid dates!": the prompt stays open, then is closed by its frame
    });
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Invalid dates!"));
    EXPECT_FALSE(later);
}

} // namespace
