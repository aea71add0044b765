// The rules on admission numbers, typed keys and what else enters a box, that every window shares.
#include "support/TypeKeys.h"

#include "hospital/StayTables.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/UpperCaseKey.h"
#include "platform/ui/KeyFilters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

// The key rule: a visit's "B" counts whatever blanks pad the number and whatever its letter case,
// as another program may have stored it.
TEST(AdmissionNumber, AVisitEndsWithBWhateverBlanksPadItAndWhateverItsCase)
{
    struct Case {
        const char* idNum;
        bool outPatient;
    };
    const Case cases[] = {{"900101B", true}, {"TO1B ", true}, {" 900101B  ", true}, {"2026900001", false}, {"B12", false},
                          {"", false},       {"   ", false},  {"900101b", true},    {" 900101b   ", true}, {"2026900001 ", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsOutPatientNumber(QString::fromLatin1(c.idNum)), c.outPatient) << c.idNum;
        EXPECT_EQ(StayTables::Of(QString::fromLatin1(c.idNum)).stay,
                  c.outPatient ? QStringLiteral("PATIENT_DATA..TBOUTPATIENT") : QStringLiteral("PATIENT_DATA..tbPatient"))
            << c.idNum;
    }
    EXPECT_EQ(StayTables::Of(QStringLiteral("TO1B ")).history, QStringLiteral("PATIENT_DATA..tbOutPatientHistory"));
    EXPECT_EQ(StayTables::Of(QStringLiteral("TI1")).charges, QStringLiteral("BILLING..tbBillDailyBill"));
}

// One test of "the same admission" for the workspace, the entry windows and the ledger notices.
TEST(AdmissionNumber, TheSameAdmissionWhateverBlanksAndLetterCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {{"900101B", " 900101b ", true}, {"2026000001", "2026000001  ", true}, {"2026000001", "2026000030", false},
                          {"", "", false},                {"  ", "", false},                    {"900101B", "", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(SameAdmissionNumber(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same) << c.a << " | " << c.b;
        EXPECT_EQ(SameAdmissionNumber(QString::fromLatin1(c.b), QString::fromLatin1(c.a)), c.same) << c.b << " | " << c.a;
    }
}

TEST(UpperCaseKey, LettersAccentedOnesIncludedOthersAsTheyAre)
{
    struct Case {
        char16_t typed, given;
    };
    const Case cases[] = {{u'a', u'A'}, {u'z', u'Z'}, {u'\u00FA', u'\u00DA'} /* ú */, {u'\u00F1', u'\u00D1'} /* ñ */,
                          {u'\u00E9', u'\u00C9'},   {u'A', u'A'},             {u'5', u'5'},
                          {u'-', u'-'},             {u'\u00FF', u'\u00FF'} /* ÿ: its capital lies outside one byte */,
                          {u'\u00DF', u'\u00DF'} /* ß */};
    for (const Case& c : cases) EXPECT_EQ(UpperCaseKeyCode(c.typed), int(c.given)) << int(c.typed);
}

// The one upper-casing key filter, driven by real key events.

TEST(UpperCaseKeys, TypedLettersArriveAsCapitalsThroughTheBoxsOwnHandling)
{
    QLineEdit box;
    UpperCaseKeys(&box);
    typeKeys(&box, QStringLiteral("mu\u00F1oz-\u00FAbeda 2"));
    EXPECT_EQ(box.text(), QStringLiteral("MU\u00D1OZ-\u00DABEDA 2"));

    // the capital replaces a selection and keeps to the box's length, as a typed key does
    box.setMaxLength(12);   // "MUÑOZ-ÚBEDA "
    box.setSelection(0, 3);
    typeKeys(&box, QStringLiteral("p\u00E9xy"));
    EXPECT_EQ(box.text(), QStringLiteral("P\u00C9XOZ-\u00DABEDA "));
}

TEST(UpperCaseKeys, AWindowsOwnFilterSendsTheCapitalOnlyForLettersThatHaveOne)
{
    QLineEdit box;
    struct Seen : QObject {
        QStringList texts;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress) return false;
            texts << static_cast<QKeyEvent*>(e)->text();
            return SendKeyInUpperCase(watched, static_cast<QKeyEvent*>(e));
        }
    } seen;
    box.installEventFilter(&seen);
    typeKeys(&box, QStringLiteral("a1\u00FA"));
    EXPECT_EQ(box.text(), QStringLiteral("A1\u00DA"));
    // each lower-case key comes round again as its capital; the digit passes once
    EXPECT_EQ(seen.texts, QStringList({QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("\u00FA"),
                                       QStringLiteral("\u00DA")}));
}

// A box kept to a character rule, whatever way its text comes in: here letters A to Z (as
// capitals) and the blank.
namespace {
int LettersAndBlank(int code)
{
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    return (code >= 'A' && code <= 'Z') || code == ' ' ? code : 0;
}
const QString kEmoji = QStringLiteral("\U0001F600");
}

TEST(FilterEntry, TypedKeysTheRuleRefusesAreSwallowedAndTheOthersArriveAsItMakesThem)
{
    QLineEdit box;
    FilterEntry(&box, LettersAndBlank);
    typeKeys(&box, QStringLiteral("o'br1en ") + kEmoji + QStringLiteral(" \u00F1x"));
    EXPECT_EQ(box.text(), QStringLiteral("OBREN  X"));

    // a refused key leaves the selection as it was; a changed one replaces it, within the length
    box.setMaxLength(8);
    box.setSelection(1, 3);
    typeKeys(&box, QStringLiteral("7") + kEmoji);
    EXPECT_EQ(box.selectedText(), QStringLiteral("BRE"));
    typeKeys(&box, QStringLiteral("ab"));
    EXPECT_EQ(box.text(), QStringLiteral("OABN  X"));
    typeKeys(&box, QStringLiteral("cd"));
    EXPECT_EQ(box.text(), QStringLiteral("OABCN  X"));

    // a locked box takes nothing, changed or not
    box.setReadOnly(true);
    typeKeys(&box, QStringLiteral("eF"));
    EXPECT_EQ(box.text(), QStringLiteral("OABCN  X"));
}

TEST(FilterEntry, PastedAndComposedTextIsFilteredAsTypedTheCursorAfterIt)
{
    QLineEdit box;
    FilterEntry(&box, LettersAndBlank);
    struct Case {
        const char* what;
        QString before;
        int cursor;
        QString entered;
        QString after;
        int cursorAfter;
    };
    const Case cases[] = {
        {"pasted inside", QStringLiteral("SMITH"), 2, QStringLiteral("x1y") + kEmoji + QStringLiteral("z"), QStringLiteral("SMXYZITH"), 5},
        {"pasted at the end", QStringLiteral("AB"), 2, QStringLiteral("O'Neil-Cruz"), QStringLiteral("ABONEILCRUZ"), 11},
        {"nothing of it kept", QStringLiteral("AB"), 1, QStringLiteral("12.") + kEmoji, QStringLiteral("AB"), 1},
        {"the same letters as beside it", QStringLiteral("AAB"), 1, QStringLiteral("a-a"), QStringLiteral("AAAAB"), 3},
        {"over a loaded text the rule would refuse", QStringLiteral("S/P 2"), 5, QStringLiteral(", cabg"), QStringLiteral("S/P 2 CABG"), 10},
    };
    for (const Case& c : cases) {
        for (bool composed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (composed ? ", from an input method" : ", pasted"));
            box.setText(c.before); // what the program puts in stays as it is
            EXPECT_EQ(box.text(), c.before);
            box.setCursorPosition(c.cursor);
            if (composed) {
                QInputMethodEvent ime;
                ime.setCommitString(c.entered);
                QCoreApplication::sendEvent(&box, &ime);
            } else {
                QGuiApplication::clipboard()->setText(c.entered);
                box.paste();
            }
            EXPECT_EQ(box.text(), c.after);
            EXPECT_EQ(box.cursorPosition(), c.cursorAfter);
        }
    }
}

TEST(FilterEntry, FilteredTextTakesAnEmojiAsOneCharacterAndNoControlCharacters)
{
    EXPECT_EQ(FilteredText(QStringLiteral("a\tb\nc") + kEmoji + QStringLiteral("d"), LettersAndBlank), QStringLiteral("ABCD"));
    EXPECT_EQ(FilteredText(kEmoji.left(1) + QStringLiteral("e"), LettersAndBlank), QStringLiteral("E")); // half of one
    const CharacterRule anything = [](int code) { return code; };
    EXPECT_EQ(FilteredText(QStringLiteral("x") + kEmoji + QStringLiteral("\r"), anything), QStringLiteral("x") + kEmoji);
}
