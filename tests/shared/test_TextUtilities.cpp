/*
 * Pins down the edge cases of small helpers for text, dates, ages and formatted clinical notes,
 * mostly through tables of input and expected result. The plain text helpers need no fixture; the
 * age tests use the shared one because age is measured against the server's date. The clinical
 * text tests append pieces to a QTextEdit and read back its fragments, each a run of characters
 * with one format, so a piece whose format leaked into its neighbour would show up.
 */
#include "SharedTestSupport.h"

#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/TextUtilities.h"

#include <QProgressBar>
#include <QTextBlock>
#include <QTextEdit>

TEST(TextUtilities, NullToStrGivesABlankForNullAndReplacesTheValue)
{
    struct Case { QVariant in; const char* out; };
    // Two kinds of null part ways here: an invalid QVariant and nullText() become one blank, while
    // a variant holding a null QString counts as text and stays empty.
    const Case cases[] = {{QVariant(), " "}, {nullText(), " "}, {QVariant(QString()), ""}, {QVariant(QStringLiteral("abc")), "abc"},
                          {QVariant(12), "12"}};
    for (const Case& c : cases) {
        // NullToStr writes its result back into its argument, so it gets a copy and the table
        // stays as it is.
        QVariant v = c.in;
        EXPECT_EQ(NullToStr(v), QString::fromLatin1(c.out));
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.out));
    }
}

TEST(TextUtilities, PadRight)
{
    struct Case { const char* text; int width, mode; const char* out; };
    // Width is a minimum, not a limit: text whose trimmed length reaches it is returned untouched,
    // so " ABCDE " keeps all 7 characters at width 5. Shorter text is trimmed first, so "  AB  "
    // gives AB and three blanks. Modes 0 and 2 give an empty string.
    const Case cases[] = {
        {"  AB  ", 5, 1, "AB   "},   // trimmed, then filled
        {"ABCDEF", 5, 1, "ABCDEF"},  // long enough: as passed
        {" ABCDE ", 5, 1, " ABCDE "}, // trimmed length 5: as passed, blanks included
        {"", 3, 1, "   "},
        {"AB", 5, 2, ""},
        {"AB", 5, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadRight(QString::fromLatin1(c.text), c.width, c.mode), QString::fromLatin1(c.out)) << c.text << " " << c.mode;
}

TEST(TextUtilities, IsAllDigits)
{
    struct Case { const char* text; bool out; };
    // Empty text passes, so a caller that needs a number must check for emptiness itself. The last
    // case is not ASCII, which is why the loop reads the texts as UTF-8.
    const Case cases[] = {{"", true}, {"0", true}, {"1234567890", true}, {"-1", false}, {"1.5", false}, {"1 2", false},
                          {" 12", false}, {"12a", false}, {"\xd9\xa1\xd9\xa2", false}};
    for (const Case& c : cases) EXPECT_EQ(IsAllDigits(QString::fromUtf8(c.text)), c.out) << c.text;
}

TEST(TextUtilities, FilterNameKeyUpperCasesAndSwallowsWhatNamesDoNotHold)
{
    struct Case { int in, out; };
    // The key is changed in place, and 0 means swallowed. Lower case letters are raised, 0xF1 to
    // 0xD1 included, but the accented 0xE9 is dropped. The control keys 8, 13 and 27 must pass, or
    // Backspace, Enter and Escape would stop working in a filtered field.
    const Case cases[] = {{'a', 'A'}, {'Z', 'Z'}, {0xF1, 0xD1}, {0xD1, 0xD1}, {',', ','}, {'-', '-'}, {' ', ' '},
                          {'1', 0}, {'\'', 0}, {'.', 0}, {'@', 0}, {0xE9, 0}, {8, 8}, {13, 13}, {27, 27}};
    for (const Case& c : cases) {
        int key = c.in;
        FilterNameKey(key);
        EXPECT_EQ(key, c.out) << c.in;
    }
}

TEST(TextUtilities, JoinDatePartsAddsMonthAndDayWhileValid)
{
    struct Case { const char *year, *month, *day, *out; };
    // Parts are added from left to right, and an invalid month also drops the day: month 13 with
    // day 7 leaves 1980. A number below 10 gets a zero in front of the text as typed, so "05"
    // turns into 005.
    const Case cases[] = {
        {"1980", "5", "7", "1980.05.07"},
        {" 1980 ", " 12 ", " 31 ", "1980.12.31"},
        {"1980", "13", "7", "1980"},
        {"1980", "5", "", "1980.05"},
        {"1980", "5", "32", "1980.05"},
        {"1980", "abc", "1", "1980"},
        {"1980", "05", "07", "1980.005.007"}, // the zero goes by the number, not the length
        {"", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinDateParts(QString::fromLatin1(c.year), QString::fromLatin1(c.month), QString::fromLatin1(c.day)),
                  QString::fromLatin1(c.out))
            << c.month << "/" << c.day;
}

TEST(TextUtilities, HasText)
{
    EXPECT_FALSE(HasText(QVariant()));
    EXPECT_FALSE(HasText(nullText()));
    EXPECT_FALSE(HasText(QStringLiteral("   ")));
    EXPECT_TRUE(HasText(QStringLiteral(" x ")));
    // The number 0 counts as text, since it reads as "0"; only null and blank values do not.
    EXPECT_TRUE(HasText(0));
}

TEST(TextUtilities, SetRangeMaxLeavesTheBarAloneForZero)
{
    QProgressBar bar;
    // Starts from an unusual range so that both an untouched and a changed bar can be told apart.
    bar.setRange(5, 9);
    SetRangeMax(&bar, 1, 0);
    EXPECT_EQ(bar.minimum(), 5);
    EXPECT_EQ(bar.maximum(), 9);
    // The 1 passed here does not become the minimum: the range ends up as 0 to 25.
    SetRangeMax(&bar, 1, 25);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 25);
}

class AgeTest : public SharedTest {};

TEST_F(AgeTest, AgeInWholeYearsAtTheServerDate)
{
    const QDate today = GetServerDate().date();
    struct Case { qint64 daysBefore; int years; };
    // The ages agree with days divided by 365.25 and rounded down: 365 gives 0, 366 gives 1, 1461
    // gives exactly 4. Rounding goes down for future dates too, so -1 day is -1 and -400 days is
    // -2.
    const Case cases[] = {{365, 0}, {366, 1}, {1461, 4}, {0, 0}, {-1, -1}, {-400, -2}, {365 * 70 + 30, 70}};
    for (const Case& c : cases)
        EXPECT_EQ(GetAgeYears(today.addDays(-c.daysBefore).toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("ignored")),
                  c.years)
            << c.daysBefore;
    // An unfilled mask, an impossible date and plain words all give 0, the same as for a newborn,
    // so the result cannot tell a bad date from a real age of 0.
    EXPECT_EQ(GetAgeYears(QStringLiteral("  /  /    ")), 0);
    EXPECT_EQ(GetAgeYears(QStringLiteral("02/30/1980")), 0);
    EXPECT_EQ(GetAgeYears(QStringLiteral("not a date")), 0);
    EXPECT_EQ(Session.ServerDate.date(), today);
}

TEST(ClinicalText, AppendsPiecesWithTheirOwnFontColourAndItalic)
{
    QTextEdit rtbClinical;
    AppendClinicalText(rtbClinical, QStringLiteral("PATIENT : "), 10, QStringLiteral("Courier New"), 0xFF0000, false);
    AppendClinicalText(rtbClinical, QStringLiteral("SANTOS, JUAN"), 8, QStringLiteral("Arial"), 0, true);
    EXPECT_EQ(rtbClinical.toPlainText(), QStringLiteral("PATIENT : SANTOS, JUAN"));

    QList<QTextCharFormat> formats;
    // Walks the fragments of the first block only, which is enough because no piece starts a new
    // line. Neighbouring pieces with equal formats would merge into one fragment.
    for (auto it = rtbClinical.document()->begin().begin(); !it.atEnd(); ++it) formats << it.fragment().charFormat();
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[0].fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_EQ(formats[0].fontPointSize(), 10);
    EXPECT_EQ(formats[0].foreground().color(), QColor(0, 0, 255)); // &HFF0000 is blue
    EXPECT_FALSE(formats[0].fontItalic());
    EXPECT_EQ(formats[1].fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(formats[1].foreground().color(), QColor(0, 0, 0));
    EXPECT_TRUE(formats[1].fontItalic());
}

TEST(ClinicalText, TheBoldKindSetsTheWeightInsteadOfTheSlant)
{
    QTextEdit rtbClinical;
    // With the Bold kind, the flag after the colour switches weight instead of italic; the flag
    // behind it is the one that prepends.
    AppendClinicalText(rtbClinical, QStringLiteral("Medications :"), 10, QStringLiteral("Arial"), 0xFF0000, true, false,
                       ClinicalEmphasis::Bold);
    AppendClinicalText(rtbClinical, QStringLiteral(" none"), 8, QStringLiteral("Arial"), 0, false, false, ClinicalEmphasis::Bold);
    // No kind is given here, so the same flag means italic again.
    AppendClinicalText(rtbClinical, QStringLiteral(" (old)"), 8, QStringLiteral("Arial"), 0, true);
    EXPECT_EQ(rtbClinical.toPlainText(), QStringLiteral("Medications : none (old)"));
    QList<QTextCharFormat> formats;
    for (auto it = rtbClinical.document()->begin().begin(); !it.atEnd(); ++it) formats << it.fragment().charFormat();
    ASSERT_EQ(formats.size(), 3);
    EXPECT_EQ(formats[0].fontWeight(), QFont::Bold);
    EXPECT_FALSE(formats[0].fontItalic());
    EXPECT_EQ(formats[1].fontWeight(), QFont::Normal);
    EXPECT_FALSE(formats[1].fontItalic());
    EXPECT_TRUE(formats[2].fontItalic());
    EXPECT_NE(formats[2].fontWeight(), QFont::Bold);
}

TEST(ClinicalText, PrependPutsTheTextBeforeTheSelection)
{
    QTextEdit rtbClinical;
    AppendClinicalText(rtbClinical, QStringLiteral("BODY"), 10, QStringLiteral("Arial"), 0, false);
    rtbClinical.selectAll();
    // Inserting over a selection would normally replace it; the prepend flag must put HEAD in
    // front and keep BODY.
    AppendClinicalText(rtbClinical, QStringLiteral("HEAD "), 10, QStringLiteral("Arial"), 0, false, true);
    EXPECT_EQ(rtbClinical.toPlainText(), QStringLiteral("HEAD BODY"));
}
