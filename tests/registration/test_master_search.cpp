// The master patient search: what its birth-date parts find, the name checks, the search's own
// checks, and the three roads into the registration entry.
#include "support/ListItems.h"
#include "support/RegistrationFixture.h"
#include "support/TwinCatalogues.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationKeys.h"
#include "registration/frmMasterSearch.h"
#include "registration/frmRegistration.h"
#include "shared/WindowOpener.h"
#include "shared/modGlobals.h"
#include "shared/patient/PatientContext.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <optional>

namespace {

// Fixture for the search's tests, which drive the window's own controls and then read the result
// grid and the messages and dialogs UiScript has recorded. That record grows until it is reset, so
// a test resets it just before the step it measures. A script for a modal dialog has to be queued
// before the click or call that opens the dialog.
class MasterSearch : public RegistrationTest {
protected:
    frmMasterSearch* open()
    {
        frmMasterSearch* s = frmMasterSearch::instance();
        s->show();
        return s;
    }
    // Reads the hospital numbers from column 3 of the result grid, top to bottom. Row 0 is skipped
    // as the heading, and rows with a blank number are left out, so a search without hits gives an
    // empty list. Duplicates are kept, which lets an exact comparison catch a person listed twice.
    QStringList foundHospNums(frmMasterSearch* s)
    {
        QStringList out;
        for (int r = 1; r < s->grdPatient->Rows(); ++r)
            if (!s->grdPatient->TextMatrix(r, 3).isEmpty()) out << s->grdPatient->TextMatrix(r, 3);
        return out;
    }
};

TEST_F(MasterSearch, TheBirthDatePartsNarrowTheSearchAsFarAsTheyAreValid)
{
    // ABELLERA was born on 1 January 1950 (the first of the cast).
    struct Case { const char *year, *month, *day; bool found; };
    // ABELLERA is found when each part that counts agrees with 1 January 1950. Day 15 without a
    // month still finds her, although she was born on the 1st, while day 2 together with month 1
    // loses her.
    const Case cases[] = {{"1950", "1", "1", true},   {"1950", "", "", true},  {"1950", "1", "", true},
                          {"1950", "2", "", false},   {"1951", "", "", false}, {"1950", "", "15", true}, // no month: the day is dropped
                          {"1950", "1", "2", false}};
    frmMasterSearch* s = open();
    s->txtName[0]->setText(QStringLiteral("ABELLERA"));
    s->Option1[0]->click(); // searches, and enables "Search"
    for (const Case& c : cases) {
        // One window serves all the cases, so each pass writes all three parts, blanks included.
        // Month 2 left over from the fourth case would turn the sixth, 1950 with day 15 alone,
        // into a miss.
        s->txtBirthYear->setText(QString::fromLatin1(c.year));
        s->cboBirthMonth->setCurrentText(QString::fromLatin1(c.month));
        s->cboBirthDay->setCurrentText(QString::fromLatin1(c.day));
        s->vkCommand1[0]->click();
        EXPECT_EQ(foundHospNums(s).contains(QStringLiteral("900001")), c.found) << c.year << "." << c.month << "." << c.day;
        // A miss has to undo what an earlier hit left behind: MatchesFound falls back to false and
        // the grid is disabled. The new patient button relies on the flag to decide whether it
        // asks first.
        EXPECT_EQ(s->MatchesFound, c.found);
        EXPECT_EQ(s->grdPatient->isEnabled(), c.found);
    }
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(MasterSearch, TheSearchAsksForALastNameThenAGender)
{
    frmMasterSearch* s = open();
    // Name and gender are both missing here. The last message being the one about the name shows
    // that the name is checked first and that the search stops there, since a gender check run
    // after it would have left its own text.
    s->SearchPatient();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please fill up the LastName!"));
    s->txtName[0]->setText(QStringLiteral("ABELLERA"));
    s->SearchPatient();
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Please fill up the Gender!"));
    EXPECT_EQ(LastShown().style, int(vbCritical));
    EXPECT_FALSE(s->Animation1->isVisible()); // a refused search plays nothing
    // a gender click searches, with the search animation playing; the same gender again does not
    s->Option1[0]->click();
    EXPECT_EQ(foundHospNums(s), QStringList{QStringLiteral("900001")});
    EXPECT_TRUE(s->Animation1->isVisible());
    ASSERT_TRUE(s->Animation1->movie());
    // Visibility alone would also hold for a still picture or a stopped film, so the frame count
    // and the running state are checked as well.
    EXPECT_GT(s->Animation1->movie()->frameCount(), 1);
    EXPECT_EQ(s->Animation1->movie()->state(), QMovie::Running);
    UiScript::reset();
    // The emptied last name is the probe: had the second click on the same gender searched, the
    // search would have asked for the last name. No message therefore means no search ran.
    s->txtName[0]->clear();
    s->Option1[0]->click();
    EXPECT_TRUE(UiScript::shown().isEmpty());
}

TEST_F(MasterSearch, TheNameChecks)
{
    frmMasterSearch* s = open();
    const QString labels = QStringLiteral("Please enter labels like Jr, Sr, II, VI or the like in the patient's firstname...");
    // An answer of 0 means that no question is expected and none is queued; otherwise it is the
    // button pressed in the spelling question. An empty message means that no box may appear at
    // all.
    struct Case { QString name; bool allowBlank, isLastName; int answer; bool result; QString message; };
    // A blank name passes or fails on allowBlank alone, without a word. The label check is not
    // limited to a separate word at the end: SR SANTOS is refused for its start, and IVANOV
    // although it is a single word. For XYZZY the user's answer becomes the result, and isLastName
    // only chooses between "last name" and "middle name" in the question.
    const Case cases[] = {
        {QStringLiteral(""), false, true, 0, false, QString()},
        {QStringLiteral(""), true, false, 0, true, QString()},
        {QStringLiteral("DELA CRUZ JR"), false, true, 0, false, labels},
        {QStringLiteral("IVANOV"), true, false, 0, false, labels},
        {QStringLiteral("SR SANTOS"), false, true, 0, false, labels},
        {QStringLiteral("ABELLERA"), false, true, 0, true, QString()},
        {QStringLiteral("XYZZY"), false, true, vbYes, true,
         QStringLiteral("The last name ' XYZZY ' may not be spelled correctly. Select the 'Yes' botton if correct or 'No' botton if not...")},
        {QStringLiteral("XYZZY"), true, false, vbNo, false,
         QStringLiteral("The middle name ' XYZZY ' may not be spelled correctly. Select the 'Yes' botton if correct or 'No' botton if not...")},
    };
    for (const Case& c : cases) {
        UiScript::reset();
        if (c.answer) UiScript::queueAnswer(c.answer);
        EXPECT_EQ(s->ChkSurname2(c.name, c.allowBlank, c.isLastName), c.result) << c.name.toStdString();
        EXPECT_EQ(UiScript::lastText(), c.message) << c.name.toStdString();
    }
}

TEST_F(MasterSearch, NamesAndYearAreFilteredAsTyped)
{
    frmMasterSearch* s = open();
    s->activateWindow();
    // The apostrophe, the digit 1 and the full stop are dropped, the hyphen stays and the letters
    // become capitals, so o'ne1l.-x leaves ONEL-X.
    QTest::keyClicks(s->txtName[0], QStringLiteral("o'ne1l.-x"));
    EXPECT_EQ(s->txtName[0]->text(), QStringLiteral("ONEL-X"));
    s->txtBirthYear->setText(QStringLiteral("2999"));
    // The check is called directly, without moving the focus. False means the year is refused; a
    // blank year passes, because a search may run without a birth date.
    EXPECT_FALSE(s->txtBirthYear_Validate());
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("Invalid year of birth..."));
    s->txtBirthYear->clear();
    EXPECT_TRUE(s->txtBirthYear_Validate());
}

TEST_F(MasterSearch, APickWantsAChosenPersonWhoseStaysAreClosed)
{
    frmMasterSearch* s = open();
    s->PickPatient();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("You must choose a name from the list")});
    // ABELLERA is in the hospital
    s->txtName[0]->setText(QStringLiteral("ABELLERA"));
    s->Option1[0]->click();
    UiScript::reset();
    // The search did find her, so the refusal comes from her open stay and not from a missing
    // choice. It must come before the entry opens, which the empty list of dialogs confirms.
    s->PickPatient();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("This patient is already registered. Please verify on the patient's list ")});
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Information"));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
}

TEST_F(MasterSearch, APickFillsTheEntryAndReportsAnUnpaidBill)
{
    // HIDALGO's visit is discharged and left 1,250.50 unpaid.
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET DcrDate = AdmDate WHERE HospNum = '900008'"));
    frmMasterSearch* s = open();
    s->txtName[0]->setText(QStringLiteral("HIDALGO"));
    s->Option1[1]->click();
    ASSERT_EQ(foundHospNums(s), QStringList{QStringLiteral("900008")});
    QString hosp, id, last, account;
    bool female = false, namesOpen = false;
    UiScript::reset();
    // The script runs inside PickPatient, while the entry is open. It copies the values into
    // locals so that they can be checked after the call has returned.
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) {
        auto* reg = static_cast<frmRegistration*>(d);
        hosp = reg->txtHospNum->text();
        id = reg->txtIDNum->text();
        last = reg->txtLastName->text();
        account = reg->txtAccount->text();
        female = reg->optFemale->isChecked();
        namesOpen = !reg->txtLastName->isReadOnly() && reg->Frame3->isEnabled();
    });
    s->PickPatient();
    // The sum is told as a plain number, so 1,250.50 reads 1250.5, with no thousands separator and
    // no closing zero. It is a notice only: the entry opens all the same.
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("The patient has unpaid bill of 1250.5")});
    EXPECT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmRegistration")});
    EXPECT_EQ(hosp, QStringLiteral("900008"));
    // The pick keeps the person's hospital number but starts a new stay, so the stay number must
    // be an automatic one and not that of the discharged visit.
    EXPECT_TRUE(RegistrationData::IsAuto(id));
    EXPECT_EQ(last, QStringLiteral("HIDALGO"));
    EXPECT_EQ(account, QStringLiteral("PERSONAL"));
    EXPECT_TRUE(female);
    EXPECT_TRUE(namesOpen);
}

TEST_F(MasterSearch, NewPatientAsksOnlyWhenTheSearchFoundSomeone)
{
    frmMasterSearch* s = open();
    s->txtName[0]->setText(QStringLiteral("ABELLERA"));
    s->Option1[0]->click();
    UiScript::reset();
    // Answering No has to end this road before the entry opens; the question comes because the
    // search just above found ABELLERA.
    UiScript::queueAnswer(vbNo);
    s->vkCommand1[3]->click();
    ASSERT_EQ(UiScript::shown().size(), 1);
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("Verification"));
    EXPECT_TRUE(UiScript::dialogsRun().isEmpty());

    s->txtName[0]->setText(QStringLiteral("NOBODYHERE"));
    s->vkCommand1[0]->click();
    EXPECT_FALSE(s->MatchesFound);
    UiScript::reset();
    QString hosp, last;
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) {
        auto* reg = static_cast<frmRegistration*>(d);
        hosp = reg->txtHospNum->text();
        last = reg->txtLastName->text();
    });
    s->vkCommand1[3]->click();
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // A new person gets an automatic hospital number, and the last name typed for the search is
    // carried over into the entry.
    EXPECT_TRUE(RegistrationData::IsAuto(hosp));
    EXPECT_EQ(last, QStringLiteral("NOBODYHERE"));
}

// A card is scanned without a name: the card box can be reached from an empty last name, while
// the other boxes still are not.
TEST_F(MasterSearch, TheCardBoxIsReachedFromAnEmptyLastName)
{
    frmMasterSearch* s = open();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    struct Case { const char* what; QLineEdit* target; bool reached; };
    // The card case has to stay last: the scan after the loop types into whichever box then holds
    // the focus.
    const Case cases[] = {{"first name", s->txtName[1], false}, {"birth year", s->txtBirthYear, false},
                          {"card", s->txtHospNum, true}};
    for (const Case& c : cases) {
        s->txtName[0]->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), s->txtName[0]) << c.what;
        QTest::mouseClick(c.target, Qt::LeftButton);
        QCoreApplication::processEvents(); // a refused leave puts the focus back
        EXPECT_EQ(QApplication::focusWidget() == c.target, c.reached) << c.what;
    }
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    // the scanner types into the box that has the focus, and ends with Enter
    QString last;
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) { last = static_cast<frmRegistration*>(d)->txtLastName->text(); });
    // The keys go to the focused widget and not to the card box by name, so the scan works only if
    // the click really moved the focus there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("900004"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(s->txtName[0]->text(), QString());
    EXPECT_EQ(last, QStringLiteral("DIMAGIBA"));
}

TEST_F(MasterSearch, TheCardRoadRunsOnEnterAndLoadsTheCardedPerson)
{
    frmMasterSearch* s = open();
    s->activateWindow();
    // typing key by key asks nothing
    QTest::keyClicks(s->txtHospNum, QStringLiteral("90000"));
    EXPECT_TRUE(UiScript::shown().isEmpty());
    // 90000 is one digit short of a card number, so Enter looks it up and finds none.
    QTest::keyClick(s->txtHospNum, Qt::Key_Return);
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Patient card does not exist.")});
    EXPECT_EQ(ShownBox(0).title, QStringLiteral("MESSAGE"));
    // DIMAGIBA carries a card and is no longer in the hospital
    s->txtHospNum->setText(QStringLiteral("900004"));
    QString last, hosp;
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) {
        auto* reg = static_cast<frmRegistration*>(d);
        last = reg->txtLastName->text();
        hosp = reg->txtHospNum->text();
    });
    QTest::keyClick(s->txtHospNum, Qt::Key_Return);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
    EXPECT_EQ(last, QStringLiteral("DIMAGIBA"));
    EXPECT_EQ(hosp, QStringLiteral("900004"));
}

// The search answers its caller the person whose registration entry it opened, picked or carded;
// a new person, a refused pick or a search closed answer none. The patient lists' selection is
// theirs: no road of the search writes it.
TEST_F(MasterSearch, TheSearchAnswersThePersonFoundAndLeavesTheListsSelection)
{
    // HIDALGO's visit is discharged; ABELLERA is in the hospital; DIMAGIBA carries a card
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET DcrDate = AdmDate WHERE HospNum = '900008'"));
    // The name is captured by value because the returned function runs later, when the reference
    // passed in may no longer be valid.
    const auto search = [](const QString& last, int gender) {
        return [last, gender](frmMasterSearch* s) {
            s->txtName[0]->setText(last);
            s->Option1[gender]->click();
        };
    };
    const auto pick = [](frmMasterSearch* s) { QTest::keyClick(s->grdPatient, Qt::Key_Return); };
    // The answer alone cannot tell a new person from a refused pick, since both give none. The
    // registers field separates them by whether the entry was opened.
    struct Case {
        const char* road;
        std::function<void(frmMasterSearch*)> steps;
        std::optional<QString> answer;
        bool registers;
    };
    const Case cases[] = {
        {"pick", [&](frmMasterSearch* s) { search(QStringLiteral("HIDALGO"), 1)(s); pick(s); }, QStringLiteral("900008"), true},
        {"card",
         [](frmMasterSearch* s) {
             s->txtHospNum->setText(QStringLiteral("900004"));
             QTest::keyClick(s->txtHospNum, Qt::Key_Return);
         },
         QStringLiteral("900004"), true},
        {"new person", [&](frmMasterSearch* s) { search(QStringLiteral("NOBODYHERE"), 0)(s); s->vkCommand1[3]->click(); }, std::nullopt, true},
        {"refused pick", [&](frmMasterSearch* s) { search(QStringLiteral("ABELLERA"), 0)(s); pick(s); }, std::nullopt, false},
        {"closed", [](frmMasterSearch* s) { s->cmdClose->click(); }, std::nullopt, false},
    };
    // The lists' selection is set to someone other than the two persons answered, 900008 and
    // 900004, so a road that wrote its person there would show.
    Selection.SelectedHospNum = QStringLiteral("900001");
    Selection.SelectedIDNum = QStringLiteral("2026900001");
    const SelectionState lists = Selection;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        UiScript::reset();
        UiScript::queueDialog(QStringLiteral("frmMasterSearch"), [&c](QDialog* d) { c.steps(static_cast<frmMasterSearch*>(d)); });
        const std::optional<QString> answer = WindowOpener::open(PatientContext(), WindowOpener::MasterSearchRequest());
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(UiScript::dialogsRun().contains(QStringLiteral("frmRegistration")), c.registers);
        EXPECT_TRUE(Selection == lists);
        // Each road needs a fresh window. In a kept one the gender would already be chosen, and
        // clicking the same gender again does not search.
        delete frmMasterSearch::existing();
        delete frmRegistration::existing();
    }
}


// A second stay's balance that another program stored under the hospital number padded is the
// same person's: the notice tells the sum of both, on either engine.
TEST_F(MasterSearch, AnUnpaidBillSumsTheStaysWhateverSpellingTheirHospitalNumberHas)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET DcrDate = AdmDate WHERE HospNum = '900008'"));
    // The second balance belongs to another stay and its hospital number ends in two blanks.
    // 1250.5 and 100 make 1350.5; a comparison that counted the blanks would tell only 1250.5.
    conn().execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmOldAccounts (IDNum, HospNum, Amount) VALUES ('900104B', '900008  ', 100)"));
    frmMasterSearch* s = open();
    s->txtName[0]->setText(QStringLiteral("HIDALGO"));
    s->Option1[1]->click();
    ASSERT_EQ(foundHospNums(s), QStringList{QStringLiteral("900008")});
    UiScript::reset();
    UiScript::queueDialog(QStringLiteral("frmRegistration"), [](QDialog*) {});
    s->PickPatient();
    EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("The patient has unpaid bill of 1350.5")});
}

// Catalogues another program keeps without their keys, holding HIDALGO's zip code, nationality and
// religion twice: the search lists her once, her town and province marked, and her pick fills the
// entry with each name marked as two rows give it; held once, each reads as it always did.
TEST_F(MasterSearch, APersonWhoseCataloguesHoldHerCodesTwiceIsListedOnceAndPickedWithTheNamesMarked)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET DcrDate = AdmDate WHERE HospNum = '900008'"));
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "held twice" : "held once");
        RegisterWithCatalogueCodes(conn(), QStringLiteral("900008"), twice);
        const QString mark = twice ? QStringLiteral(" (2 rows)") : QString();
        frmMasterSearch* s = open();
        s->txtName[0]->setText(QStringLiteral("HIDALGO"));
        s->Option1[1]->click();
        // The exact list matters in the second pass: joining her to doubled catalogue rows without
        // care would list her more than once.
        ASSERT_EQ(foundHospNums(s), QStringList{QStringLiteral("900008")});
        const QString address = s->grdPatient->TextMatrix(1, 6);
        // The one arg call fills both places. Held twice, the address must end in CALAMBA (2 rows)
        // LAGUNA (2 rows), whereas the entry shows town and province as one text with a single
        // mark at its end.
        EXPECT_TRUE(address.endsWith(QStringLiteral(" CALAMBA%1 LAGUNA%1").arg(mark))) << address.toStdString();
        QStringList shown;
        UiScript::reset();
        UiScript::queueDialog(QStringLiteral("frmRegistration"), [&shown](QDialog* d) {
            auto* reg = static_cast<frmRegistration*>(d);
            shown = QStringList{reg->txtZipCodeName4->text(), reg->txtNationality->text(), reg->txtReligion->text()};
        });
        s->PickPatient();
        ASSERT_EQ(UiScript::dialogsRun(), QStringList{QStringLiteral("frmRegistration")});
        EXPECT_EQ(shown, (QStringList{QStringLiteral("CALAMBA, LAGUNA") + mark, QStringLiteral("FILIPINO") + mark,
                                      QStringLiteral("ROMAN CATHOLIC") + mark}));
        // Without this the second pass would meet a window with her gender already chosen, its
        // click would not search, and the grid would still show the unmarked address.
        delete frmMasterSearch::existing();
        delete frmRegistration::existing();
    }
}

} // namespace
