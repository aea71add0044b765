// A stored date and time becomes the lists' text only when it is one that exists; any other text
// is left to the general reading, whatever characters it comes in.
#include "hospital/procedures/ListDateText.h"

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

} // namespace
