// A stored date and time becomes the lists' text only when it is one that exists; any other text
// is left to the general reading, whatever characters it comes in.
#include "hospital/procedures/ListDateText.h"
#include "support/TestDatabase.h"

#include "platform/db/Connection.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

TEST(ListDateText, AStoredDateIsWrittenOnlyWhenItExists)
{
    struct Case {
        const char* stored;
        const char* written; // nullptr: not written
    };
    const Case cases[] = {
        {"2026-12-10 09:15:00", "12/10/2026 09:15:00 AM"},
        {"2026-01-05 00:00:00", "01/05/2026 12:00:00 AM"},
        {"2026-02-28 12:30:05", "02/28/2026 12:30:05 PM"},
        {"2024-02-29 23:59:59", "02/29/2024 11:59:59 PM"},
        {"0001-01-01T13:00:00", "01/01/0001 01:00:00 PM"},
        {"2026-02-29 10:00:00", nullptr}, // no such day
        {"2026-13-01 10:00:00", nullptr},
        {"2026-12-10 24:00:00", nullptr},
        {"2026-12-10 09:60:00", nullptr},
        {"0000-12-10 09:15:00", nullptr}, // no year 0
        {"2026-12-10 09:15:00.5", nullptr},
        {"2026-12-10", nullptr},
        {" 2026-12-10 09:15:0", nullptr},
        {"2026/12/10 09:15:00", nullptr},
        {"2026-12-10_09:15:00", nullptr},
        {"2026-1a-10 09:15:00", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        const QByteArray latin1 = stored.toLatin1();
        for (const QAnyStringView view : {QAnyStringView(QLatin1StringView(latin1)), QAnyStringView(QStringView(stored))}) {
            char out[22];
            const bool written = ListDateText::writeStored(view, out);
            ASSERT_EQ(written, c.written != nullptr) << c.stored;
            if (written) EXPECT_EQ(QByteArray(out, 22), QByteArray(c.written)) << c.stored;
        }
    }
    // a digit of another script is no digit of a stored date
    char out[22];
    EXPECT_FALSE(ListDateText::writeStored(QStringView(u"2026-12-10 09:15:0\u0661"), out));
    const QByteArray accented = QStringLiteral("2026-12-10 09:15:0\u00E9").toLatin1();
    EXPECT_FALSE(ListDateText::writeStored(QLatin1StringView(accented), out));
}

// PostgreSQL: a list's date column comes as its stored text, the seconds cut, whatever the column's
// type and whatever date style the server or the role gives the session.
class ListDateTextOnServer : public DbTest {
protected:
    bool withDemo() const override { return false; }
};

TEST_F(ListDateTextOnServer, AColumnComesAsItsStoredText)
{
    if (conn().engine() != Engine::PostgreSQL) GTEST_SKIP() << "the server's text of a date";
    const TestDatabase::SessionOptions dayFirst("-c DateStyle=SQL,DMY -c TimeZone=Asia/Manila");
    const auto c = Connection::open(TestDatabase::lastSettings());
    // a time with its zone is written in the workstation's zone, which the program gives the session
    // whatever zone the server or the role gives it
    const QString instant = QDateTime(QDate(2026, 3, 4), QTime(5, 5, 6), Qt::UTC).toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    struct Case { const char* column; QString text; };
    const Case cases[] = {
        {"CAST('2026-03-04 13:05:06' AS TIMESTAMP(0))", QStringLiteral("2026-03-04 13:05:06")},
        {"CAST('2026-03-04 13:05:06.999' AS TIMESTAMP)", QStringLiteral("2026-03-04 13:05:06")}, // cut, not rounded
        {"CAST('2026-03-04' AS DATE)", QStringLiteral("2026-03-04 00:00:00")},
        {"CAST('2026-03-04 05:05:06+00' AS TIMESTAMPTZ)", instant},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        const QVariant v = c->scalar(QStringLiteral("SELECT ") + ListDateText::storedSql(Engine::PostgreSQL, QString::fromLatin1(k.column)));
        EXPECT_EQ(v, QVariant(k.text));
    }
    EXPECT_TRUE(c->scalar(QStringLiteral("SELECT ") + ListDateText::storedSql(Engine::PostgreSQL, QStringLiteral("CAST(NULL AS TIMESTAMP)"))).isNull());
}

} // namespace
