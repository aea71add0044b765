// What the registration entry and the master patient search take in: the name boxes keep to the
// name filter whether a name is typed or pasted, the other boxes of the entry take what is typed,
// and the save stores both as they stand.
#include "support/RegistrationFixture.h"
#include "support/TypeKeys.h"

#include "platform/ui/MessageBox.h"
#include "registration/frmMasterSearch.h"
#include "platform/ui/TextLimit.h"
#include "registration/frmCathlabSched.h"
#include "registration/frmRegistration.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kEmoji = QStringLiteral("\U0001F600");

class EntryKeys : public RegistrationTest {};

TEST_F(EntryKeys, TheNameBoxesKeepToTheNameFilterTypedOrPasted)
{
    frmRegistration* reg = newPersonEntry();
    frmMasterSearch* search = frmMasterSearch::instance();
    search->show();
    search->activateWindow();
    const struct {
        const char* what;
        QLineEdit* box;
    } boxes[] = {
        {"last name", reg->txtLastName},         {"first name", reg->txtFirstName},
        {"middle name", reg->txtMiddleName},     {"admitting diagnosis", reg->txtChiefComplain},
        {"search: last name", search->txtName[0]}, {"search: first name", search->txtName[1]},
        {"search: middle name", search->txtName[2]},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        b.box->clear();
        typeKeys(b.box, QStringLiteral("O'Brien-\u00D1and\u00FA ") + kEmoji + QStringLiteral(" Smith"));
        EXPECT_EQ(b.box->text(), QStringLiteral("OBRIEN-\u00D1AND  SMITH"));
        b.box->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("d'Arc ") + kEmoji + QStringLiteral(", 2nd.\tn\u00F1"));
        b.box->paste();
        EXPECT_EQ(b.box->text(), QStringLiteral("DARC , NDN\u00D1"));
    }
    // what a load puts into a box stays as it was stored
    reg->txtChiefComplain->setText(QStringLiteral("S/P CABG 2019"));
    typeKeys(reg->txtChiefComplain, QStringLiteral("; angina"));
    EXPECT_EQ(reg->txtChiefComplain->text(), QStringLiteral("S/P CABG 2019 ANGINA"));
}

// The birth place and the address and occupation boxes take a paste as they take keys: letters in
// capitals, the rest as typed (an apostrophe too), but no emoji and no line break; the save stores
// that. A loaded text stays as stored.
TEST_F(EntryKeys, TheUpperCaseBoxesTakeAPasteAsTheyTakeKeys)
{
    frmRegistration* reg = newPersonEntry();
    const QString pasted = QStringLiteral("san jos\u00e9 d'ilog ") + kEmoji + QStringLiteral("\r\nbulacan\t#2");
    const QString kept = QStringLiteral("SAN JOS\u00c9 D'ILOG BULACAN#2");
    // the birth place takes no emoji; the address and occupation boxes keep one, typed or pasted
    const QString keptWithEmoji = QStringLiteral("SAN JOS\u00c9 D'ILOG ") + kEmoji + QStringLiteral("BULACAN#2");
    const struct {
        QLineEdit* box;
        QString pasted, typed;
    } cases[] = {
        {reg->txtBirthPlace, kept, QStringLiteral("D'ILOG X")},
        {reg->txtHouseStreet, keptWithEmoji, QStringLiteral("D'ILOG ") + kEmoji + QStringLiteral("X")},
        {reg->txtBarangay, keptWithEmoji, QStringLiteral("D'ILOG ") + kEmoji + QStringLiteral("X")},
        {reg->txtOccupation, keptWithEmoji, QStringLiteral("D'ILOG ") + kEmoji + QStringLiteral("X")},
    };
    for (const auto& c : cases) {
        QLineEdit* box = c.box;
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        QGuiApplication::clipboard()->setText(pasted);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), c.pasted.left(MaxLengthOf(box)));
        box->clear();
        typeKeys(box, QStringLiteral("d'ilog ") + kEmoji + QStringLiteral("x"));
        EXPECT_EQ(box->text(), c.typed);
    }
    reg->txtBirthPlace->clear();
    QGuiApplication::clipboard()->setText(pasted);
    reg->txtBirthPlace->paste();
    reg->cmdSave->click();
    ASSERT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});
    EXPECT_EQ(text(QStringLiteral("SELECT BirthPlace FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '910001'")), kept);
}

// A "..." beside a box is never its dialog's default button: none is drawn as one once a box holds
// the keys (Enter there is the box's own), in the registration entry and in the schedule entry.
TEST_F(EntryKeys, NoLookUpButtonIsDrawnAsTheDefault)
{
    const auto expectNoDefaultDots = [](QWidget* window, QLineEdit* box) {
        QList<QPushButton*> dots;
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("...")) dots << b;
        ASSERT_FALSE(dots.isEmpty());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        for (qsizetype i = 0; i < dots.size(); ++i) EXPECT_FALSE(dots[i]->isDefault()) << "the \"...\" number " << i;
    };
    frmRegistration* reg = newPersonEntry();
    {
        SCOPED_TRACE("registration");
        expectNoDefaultDots(reg, reg->txtZipCode);
    }
    frmCathlabSched schedule;
    UiScript::queueDialog(QStringLiteral("frmCathlabSched"), [&](QDialog*) {
        SCOPED_TRACE("schedule");
        expectNoDefaultDots(&schedule, schedule.txtOperation1);
    });
    runModal(&schedule);
}

TEST_F(EntryKeys, ALockedNameBoxTakesNoKey)
{
    frmRegistration* reg = frmRegistration::instance();
    reg->show();
    ASSERT_TRUE(reg->txtLastName->isReadOnly());
    typeKeys(reg->txtLastName, QStringLiteral("aB"));
    EXPECT_TRUE(reg->txtLastName->text().isEmpty());
}

TEST_F(EntryKeys, TheSaveStoresTheFilteredNamesAndTheOtherBoxesAsTyped)
{
    frmRegistration* reg = newPersonEntry();
    const struct {
        QLineEdit* box;
        QString typed;
    } typing[] = {
        {reg->txtLastName, QStringLiteral("O'Brien-\u00D1and\u00FA ") + kEmoji + QStringLiteral(" Smith")},
        {reg->txtOccupation, QStringLiteral("'; drop table x;--")},
        {reg->txtEmail, QStringLiteral("o'brien+\u00F1@example.com")},
        {reg->txtContactName, QStringLiteral("Ma. Ni\u00F1a O'Hara")},
    };
    for (const auto& t : typing) {
        t.box->clear();
        typeKeys(t.box, t.typed);
    }
    reg->cmdSave->click();
    ASSERT_EQ(UiScript::texts(), QStringList{QStringLiteral("Successfully registered as Cathlab patient.")});
    EXPECT_EQ(text(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE HospNum = '910001'")),
              QStringLiteral("OBRIEN-\u00D1AND  SMITH"));
    EXPECT_EQ(text(QStringLiteral("SELECT Occupation FROM PATIENT_DATA..tbMaster WHERE HospNum = '910001'")),
              QStringLiteral("'; DROP TABLE X;--"));
    EXPECT_EQ(text(QStringLiteral("SELECT Email FROM PATIENT_DATA..tbMaster WHERE HospNum = '910001'")),
              QStringLiteral("o'brien+\u00F1@example.com"));
    EXPECT_EQ(text(QStringLiteral("SELECT ContactName FROM PATIENT_DATA..tbMaster2 WHERE HospNum = '910001'")),
              QStringLiteral("Ma. Ni\u00F1a O'Hara"));
}

// After the mobile number's message the focus waits in the religion box; a click back into the
// mobile box stays there (the religion's look-up on leaving takes the focus nowhere) and the number
// can be typed.
TEST_F(EntryKeys, AfterTheMobileMessageAClickIntoTheBoxLetsTheNumberBeTyped)
{
    frmRegistration* reg = newPersonEntry();
    reg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(reg));
    const auto click = [](QWidget* box) {
        box->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    click(reg->txtMobile);
    reg->txtMobile->clear();
    QTest::keyClicks(reg->txtMobile, QStringLiteral("0917"));
    UiScript::reset();
    click(reg->txtTelNum);
    ASSERT_EQ(UiScript::texts(), QStringList{QStringLiteral("Invalid mobile number. Format should look like this '09191234567'")});
    EXPECT_EQ(QApplication::focusWidget(), reg->txtReligionID);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        UiScript::reset();
        click(reg->txtMobile);
        EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), reg->txtMobile);
        EXPECT_EQ(reg->txtReligionID->text(), QStringLiteral("RC")); // the look-up still ran
    }
    QTest::keyClicks(reg->txtMobile, QStringLiteral("1234567"));
    EXPECT_EQ(reg->txtMobile->text(), QStringLiteral("09171234567"));
    click(reg->txtTelNum);
    EXPECT_TRUE(UiScript::shown().isEmpty()) << UiScript::lastText().toStdString();
}

} // namespace
