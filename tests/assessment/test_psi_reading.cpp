// The PSI reading dialog as a nurse uses it: the tank looked up first (a partly used tank fixes the
// initial reading), the readings checked on Enter and on Save, what Save and Exit write into the
// caller's row, and a close that writes nothing.
#include "support/ListItems.h"
#include "support/TestDatabase.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/oxygen/OxygenTanks.h"
#include "shared/oxygen/frmPSIReading.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>

namespace {

class PSIReadingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        grid.setCols(20);
        grid.setRows(3);
        grid.setTextMatrix(2, 11, QStringLiteral("1"));
        conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES "
                                      "('OXT', '7', ?, 2000, 0), ('OXT', '8', ?, 2000, 1500), ('OXT', '8', ?, 1500, 1200)"),
                       {QDateTime(QDate(2026, 1, 1), QTime(8, 0)), QDateTime(QDate(2026, 1, 1), QTime(8, 0)),
                        QDateTime(QDate(2026, 1, 2), QTime(8, 0))});
    }
    // Opens the dialog for row 2 and lets the script act in it; its answer, written into the row as
    // an entry writes it. The consumed pressure when Save took the readings.
    std::optional<int> run(const std::function<void(frmPSIReading*)>& script)
    {
        UiScript::queueDialog(QStringLiteral("frmPSIReading"), [script](QDialog* dlg) { script(static_cast<frmPSIReading*>(dlg)); });
        const PSIReadingAnswer answer = frmPSIReading::Read(QStringLiteral("OXT"), QStringLiteral("OXYGEN TEST"));
        WritePSIReading(grid, 2, {11, 12, 13, 14}, answer);
        if (!answer.reading) return std::nullopt;
        EXPECT_FALSE(answer.exited);
        return answer.reading->consumed;
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QStringList row() { return {grid.TextMatrix(2, 11), grid.TextMatrix(2, 12), grid.TextMatrix(2, 13), grid.TextMatrix(2, 14)}; }
    FlexGrid grid;
};

TEST_F(PSIReadingTest, ANewTankTakesBothReadingsAndSaveWritesTheRow)
{
    const std::optional<int> consumed = run([](frmPSIReading* d) {
        EXPECT_EQ(d->lblCode->text(), QStringLiteral("OXT "));
        EXPECT_TRUE(d->txtInitialReading->isReadOnly()); // nothing before the tank is looked up
        type(d->txtTank, QStringLiteral("12"));
        EXPECT_FALSE(d->txtInitialReading->isReadOnly());
        type(d->txtInitialReading, QStringLiteral("2000.5"));
        type(d->txtLastReading, QStringLiteral("1750"));
        EXPECT_EQ(d->lblConsumed->text(), QStringLiteral("250.5"));
        d->lblExit[1]->click();
    });
    EXPECT_EQ(row(), (QStringList{QStringLiteral("1"), QStringLiteral("2000.5"), QStringLiteral("1750"), QStringLiteral("12")}));
    EXPECT_EQ(consumed, 250); // a half to the even neighbour
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(PSIReadingTest, APartlyUsedTankStartsAtItsLastReading)
{
    const std::optional<int> consumed = run([](frmPSIReading* d) {
        type(d->txtTank, QStringLiteral("8"));
        EXPECT_EQ(d->txtInitialReading->text(), QStringLiteral("1200")); // the latest use, not the first
        EXPECT_FALSE(d->txtInitialReading->isEnabled());
        type(d->txtLastReading, QStringLiteral("900"));
        d->lblExit[1]->click();
    });
    EXPECT_EQ(row(), (QStringList{QStringLiteral("1"), QStringLiteral("1200"), QStringLiteral("900"), QStringLiteral("8")}));
    EXPECT_EQ(consumed, 300);
    // a tank used up starts afresh; the answer of the showing before does not carry over
    const std::optional<int> again = run([](frmPSIReading* d) {
        EXPECT_FALSE(d->answer().reading);
        type(d->txtTank, QStringLiteral("7"));
        EXPECT_TRUE(d->txtInitialReading->isEnabled());
        EXPECT_TRUE(d->txtInitialReading->text().isEmpty());
    });
    EXPECT_FALSE(again);
}

TEST_F(PSIReadingTest, RefusalsOfEnterAndSave)
{
    const struct { const char *tank, *initial, *last; bool save; const char* message; } cases[] = {
        {"", "", "", true, "Please enter the tank number."},
        {"12", "0", "", false, "INVALID Initial Reading! It should be > 0"},
        {"12", "100", "200", false, "INVALID Last Reading! It should be < Initial Reading"},
        {"12", "100", "100", true, "INVALID Last Reading! It should be less than the Initial Reading"},
        {"12", "100", "", true, "INVALID Last Reading! It should be zero(0) or greater than zero(0)."},
        {"12", "", "", true, "INVALID Initial Reading! It should be greater than zero(0)"},
        // the consumed pressure is the row's quantity: no reading above what it holds
        {"12", "32768", "", false, "INVALID Initial Reading! It should be <= 32767"},
        {"12", "999999999", "0", true, "INVALID Initial Reading! It should not be greater than 32767"},
    };
    for (const auto& c : cases) {
        UiScript::reset();
        UiScript::setActive(true);
        grid.setTextMatrix(2, 11, QStringLiteral("1"));
        const std::optional<int> consumed = run([&c](frmPSIReading* d) {
            d->txtTank->setText(QString::fromLatin1(c.tank));
            if (*c.tank) type(d->txtTank, QString::fromLatin1(c.tank));
            if (*c.initial) {
                d->txtInitialReading->setText(QString::fromLatin1(c.initial));
                if (!c.save) QTest::keyClick(d->txtInitialReading, Qt::Key_Return);
            }
            if (*c.last) {
                d->txtLastReading->setText(QString::fromLatin1(c.last));
                if (!c.save) QTest::keyClick(d->txtLastReading, Qt::Key_Return);
            }
            if (c.save) d->lblExit[1]->click();
            EXPECT_TRUE(d->isVisible()) << c.message; // a refusal keeps the dialog open
        });
        ASSERT_FALSE(UiScript::shown().isEmpty()) << c.message;
        EXPECT_EQ(UiScript::lastText(), QString::fromLatin1(c.message));
        EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
        EXPECT_EQ(row(), (QStringList{QStringLiteral("1"), QString(), QString(), QString()})) << c.message;
        EXPECT_FALSE(consumed) << c.message;
    }
}

TEST_F(PSIReadingTest, ExitUnmarksTheRowAndAClosedDialogWritesNothing)
{
    const std::optional<int> exited = run([](frmPSIReading* d) {
        type(d->txtTank, QStringLiteral("12"));
        QTest::keyClicks(d->txtInitialReading, QStringLiteral("a-1 x'5")); // only digits, "." and "/" go in
        EXPECT_EQ(d->txtInitialReading->text(), QStringLiteral("15"));
        d->lblExit[0]->click();
    });
    EXPECT_EQ(row(), (QStringList{QStringLiteral("0"), QString(), QString(), QString()}));
    EXPECT_FALSE(exited);
    grid.setTextMatrix(2, 11, QStringLiteral("1"));
    EXPECT_FALSE(run([](frmPSIReading* d) { d->imgLegend->click(); }));
    EXPECT_EQ(row(), (QStringList{QStringLiteral("1"), QString(), QString(), QString()}));
}

// Readings copied from a log with their thousands grouped are taken whole, never as their leading
// digits ("2,000" is no 2 PSI); any other pasted text is refused with the box's message, and the box
// keeps what it held.
TEST_F(PSIReadingTest, APastedReadingIsTakenWholeOrRefused)
{
    const auto paste = [](QLineEdit* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents(); // a refusal comes once the box has taken its text back
    };
    const std::optional<int> consumed = run([&paste](frmPSIReading* d) {
        type(d->txtTank, QStringLiteral("12"));
        paste(d->txtInitialReading, QStringLiteral("2,000"));
        EXPECT_EQ(d->txtInitialReading->text(), QStringLiteral("2000"));
        QTest::keyClick(d->txtInitialReading, Qt::Key_Return);
        paste(d->txtLastReading, QStringLiteral(" 1,845 "));
        EXPECT_EQ(d->txtLastReading->text(), QStringLiteral("1845"));
        QTest::keyClick(d->txtLastReading, Qt::Key_Return);
        EXPECT_EQ(d->lblConsumed->text(), QStringLiteral("155"));
        EXPECT_TRUE(UiScript::shown().isEmpty());
        d->lblExit[1]->click();
    });
    EXPECT_EQ(row(), (QStringList{QStringLiteral("1"), QStringLiteral("2000"), QStringLiteral("1845"), QStringLiteral("12")}));
    EXPECT_EQ(consumed, 155);

    // a negative number is told the box's Enter message; any other text, what a reading is
    const char* const initialIs = "INVALID Initial Reading! A reading is the gauge's pressure in PSI, a number such as 2000, 1,845 or 1845.5";
    const char* const lastIs = "INVALID Last Reading! A reading is the gauge's pressure in PSI, a number such as 2000, 1,845 or 1845.5";
    const struct { bool initial; const char* pasted; const char* message; } refused[] = {
        {true, "1.234,56", initialIs},
        {true, "2,00", initialIs},
        {true, "1e4", initialIs},
        {true, "-2,000", "INVALID Initial Reading! It should be > 0"},
        {false, "-5", "INVALID Last Reading! It should be >= 0"},
        {false, "1,845 PSI", lastIs},
        {false, "abc", lastIs},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.pasted);
        UiScript::reset();
        UiScript::setActive(true);
        run([&paste, &c](frmPSIReading* d) {
            type(d->txtTank, QStringLiteral("12"));
            QLineEdit* box = c.initial ? d->txtInitialReading : d->txtLastReading;
            QTest::keyClicks(box, QStringLiteral("15"));
            paste(box, QString::fromLatin1(c.pasted));
            EXPECT_EQ(box->text(), QStringLiteral("15"));
            EXPECT_EQ(QApplication::focusWidget(), box);
        });
        EXPECT_EQ(UiScript::texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(LastShown().title, QStringLiteral("Notification"));
    }
}

// By keys alone, from where the dialog puts the focus: the tank and its Enter, each reading and its
// Enter, which goes on to Save; Tab walks the boxes, then Save and Exit; Enter or Space on a
// button presses it, and Alt+S or Alt+E presses it from anywhere. Escape closes as the legend does.
TEST_F(PSIReadingTest, TheReadingIsSavedOrLeftByKeysAlone)
{
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        if (modifiers & Qt::AltModifier) QTest::qWait(200); // a button's Alt key presses it for a moment
    };
    const auto typeEnter = [&press](const char* text) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        press(Qt::Key_Return);
    };
    const struct {
        const char* way;
        std::function<void(frmPSIReading*)> leave;
        std::optional<int> consumed;
        const char* mark;
    } cases[] = {
        {"Enter on Save", [&](frmPSIReading* d) { ASSERT_EQ(QApplication::focusWidget(), d->lblExit[1]); press(Qt::Key_Return); }, 150, "1"},
        {"Space on Save", [&](frmPSIReading*) { press(Qt::Key_Space); }, 150, "1"},
        {"Alt+S in the tank box",
         [&](frmPSIReading* d) {
             for (int i = 0; i < 3; ++i) press(Qt::Key_Backtab, Qt::ShiftModifier);
             ASSERT_EQ(QApplication::focusWidget(), d->txtTank);
             press(Qt::Key_S, Qt::AltModifier);
         },
         150, "1"},
        {"Tab to Exit, Enter", [&](frmPSIReading* d) { press(Qt::Key_Tab); ASSERT_EQ(QApplication::focusWidget(), d->lblExit[0]); press(Qt::Key_Return); },
         std::nullopt, "0"},
        {"Alt+E", [&](frmPSIReading*) { press(Qt::Key_E, Qt::AltModifier); }, std::nullopt, "0"},
        {"Escape", [&](frmPSIReading*) { press(Qt::Key_Escape); }, std::nullopt, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        UiScript::reset();
        UiScript::setActive(true);
        grid.setTextMatrix(2, 11, QStringLiteral("1"));
        bool closed = false;
        const std::optional<int> consumed = run([&](frmPSIReading* d) {
            ASSERT_EQ(QApplication::focusWidget(), d->txtTank);
            typeEnter("31");
            ASSERT_EQ(QApplication::focusWidget(), d->txtInitialReading);
            typeEnter("2000");
            ASSERT_EQ(QApplication::focusWidget(), d->txtLastReading);
            typeEnter("1850");
            EXPECT_EQ(d->lblConsumed->text(), QStringLiteral("150"));
            c.leave(d);
            closed = !d->isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(grid.TextMatrix(2, 11), QString::fromLatin1(c.mark));
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    }
    // Tab from the last reading goes on to Save and Exit, and back to the tank
    run([](frmPSIReading* d) {
        QTest::keyClicks(d->txtTank, QStringLiteral("8"));
        QTest::keyClick(d->txtTank, Qt::Key_Return); // a partly used tank: only the last reading is open
        QList<QWidget*> passed;
        ASSERT_EQ(QApplication::focusWidget(), d->txtLastReading);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            passed << QApplication::focusWidget();
        }
        EXPECT_EQ(passed, (QList<QWidget*>{d->lblExit[1], d->lblExit[0], d->txtTank, d->txtLastReading}));
    });
}

// The readings open with the tank's look-up: reached before it (Tab, a click), Enter or a digit there
// asks for the tank and goes back to it, instead of judging a reading that cannot be typed yet.
TEST_F(PSIReadingTest, TheReadingsAskForTheTankBeforeItIsLookedUp)
{
    const struct { bool initial; Qt::Key key; } cases[] = {
        {true, Qt::Key_Return}, {true, Qt::Key_2}, {false, Qt::Key_Enter}, {false, Qt::Key_1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.initial ? " initial" : " last"));
        UiScript::reset();
        UiScript::setActive(true);
        run([&c](frmPSIReading* d) {
            QTest::keyClick(d->txtTank, Qt::Key_Tab);
            if (!c.initial) QTest::keyClick(d->txtInitialReading, Qt::Key_Tab);
            QLineEdit* box = c.initial ? d->txtInitialReading : d->txtLastReading;
            ASSERT_EQ(QApplication::focusWidget(), box);
            QTest::keyClick(box, c.key);
            EXPECT_EQ(QApplication::focusWidget(), d->txtTank);
            EXPECT_TRUE(box->text().isEmpty());
            // once the tank is looked up the reading is typed as usual
            type(d->txtTank, QStringLiteral("12"));
            QTest::keyClicks(box, QStringLiteral("2"));
            EXPECT_EQ(box->text(), QStringLiteral("2"));
        });
        EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Please enter the tank number.")});
    }
}

// A tank number typed and left by Tab is not looked up (Enter looks it up): a reading typed then is
// answered with what to do, never with "Please enter the tank number." beside the number typed.
TEST_F(PSIReadingTest, AReadingTypedBeforeTheTankTypedIsLookedUpSaysToPressEnter)
{
    UiScript::setActive(true);
    run([](frmPSIReading* d) {
        ASSERT_EQ(QApplication::focusWidget(), d->txtTank);
        QTest::keyClicks(d->txtTank, QStringLiteral("12"));
        QTest::keyClick(d->txtTank, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        EXPECT_EQ(QApplication::focusWidget(), d->txtTank);
        EXPECT_EQ(d->txtTank->text(), QStringLiteral("12"));
        QTest::keyClick(d->txtTank, Qt::Key_Return); // looked up: the readings open
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1750"));
        EXPECT_EQ(d->txtInitialReading->text(), QStringLiteral("1750"));
    });
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Press Enter in Tank # to look up tank 12 before typing its readings.")});
}

// A tank number changed after a tank was looked up takes the readings of the tank now named: the
// initial reading the first tank's last use gave is not kept for the second, whether the change is
// looked up with Enter or by Save.
TEST_F(PSIReadingTest, AnotherTankNumberStartsFromThatTanksOwnReading)
{
    for (const bool bySave : {false, true}) {
        SCOPED_TRACE(bySave ? "looked up by Save" : "looked up by Enter");
        UiScript::reset();
        UiScript::setActive(true);
        const std::optional<int> consumed = run([bySave](frmPSIReading* d) {
            type(d->txtTank, QStringLiteral("8")); // partly used: starts at its last reading, 1200
            ASSERT_EQ(d->txtInitialReading->text(), QStringLiteral("1200"));
            QTest::keyClicks(d->txtLastReading, QStringLiteral("900"));
            d->txtTank->setFocus();
            d->txtTank->selectAll();
            QTest::keyClick(d->txtTank, Qt::Key_Backspace);
            QTest::keyClicks(d->txtTank, QStringLiteral("12")); // a new tank
            if (bySave) d->lblExit[1]->click();
            else QTest::keyClick(d->txtTank, Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(d->txtInitialReading->text().isEmpty());
            EXPECT_TRUE(d->txtLastReading->text().isEmpty());
            EXPECT_TRUE(d->txtInitialReading->isEnabled());
            EXPECT_FALSE(d->txtInitialReading->isReadOnly());
            // a Save now asks for the new tank's own reading
            d->lblExit[1]->click();
            EXPECT_EQ(UiScript::lastText(), QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)"));
            type(d->txtInitialReading, QStringLiteral("2000"));
            type(d->txtLastReading, QStringLiteral("1750"));
            d->lblExit[1]->click();
        });
        EXPECT_EQ(row(), (QStringList{QStringLiteral("1"), QStringLiteral("2000"), QStringLiteral("1750"), QStringLiteral("12")}));
        EXPECT_EQ(consumed, 250);
    }
}

TEST(ConsumedPressure, RoundsHalfToEvenAndHasNoSixteenBitLimit)
{
    EXPECT_EQ(ConsumedPressure(112.5, 100), 12);
    EXPECT_EQ(ConsumedPressure(113.5, 100), 14);
    EXPECT_EQ(ConsumedPressure(999999999, 0), 999999999);
}


// Readings another program stored under the tank number padded (or the item in small letters)
// are the same tank's: the next reading starts where the latest of them left it, so no gas is
// charged twice.
TEST_F(PSIReadingTest, ATankReadUnderAnotherSpellingStartsAtThatReading)
{
    conn().execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES "
                                  "('OXT', '105', ?, 2000, 1500), ('oxt ', '105 ', ?, 1500, 1300), ('OXT', '9  ', ?, 2000, 1600)"),
                   {QDateTime(QDate(2026, 1, 3), QTime(8, 0)), QDateTime(QDate(2026, 1, 4), QTime(8, 0)), QDateTime(QDate(2026, 1, 3), QTime(9, 0))});
    const struct { const char *tank, *initial; int consumed; } cases[] = {{"105", "1300", 200}, {"9", "1600", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tank);
        const std::optional<int> consumed = run([&c](frmPSIReading* d) {
            type(d->txtTank, QString::fromLatin1(c.tank));
            EXPECT_EQ(d->txtInitialReading->text(), QString::fromLatin1(c.initial));
            EXPECT_FALSE(d->txtInitialReading->isEnabled());
            type(d->txtLastReading, QStringLiteral("1100"));
            d->lblExit[1]->click();
        });
        EXPECT_EQ(consumed, c.consumed);
    }
}

} // namespace
