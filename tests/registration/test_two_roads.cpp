// The registration entry reached by two roads: the general list shows it modelessly for a person
// to register, the case list's edit and the master search run it modally. A road never runs the
// window shown for another person: it closes it first (asking when something was typed there),
// and the window it opens loads its own person and saves that one.
#include "support/CaseListRead.h"
#include "support/ListItems.h"
#include "patients/GridDriver.h"
#include "support/RegistrationEntry.h"
#include "support/RegistrationFixture.h"
#include "support/TwinCatalogues.h"

#include "patients/frmCathPatients.h"
#include "patients/frmSearch.h"
#include "platform/report/ReportLog.h"
#include "platform/ui/MessageBox.h"
#include "registration/frmMasterSearch.h"
#include "registration/frmRegistration.h"
#include "shared/clsParameters.h"
#include "shared/WindowOpener.h"
#include "shared/modGlobals.h"
#include "shared/patient/PatientContext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace GridDriver;

namespace {

class TwoRoads : public RegistrationTest {
protected:
    frmCathPatients* cases = nullptr;
    void SetUp() override
    {
        RegistrationTest::SetUp();
        setStationParameter(QStringLiteral("EnableCathLabRegistration"), QStringLiteral("1"));
        StationParameters().LoadParameters();
        // CABRERA (admission 2026900003) is on the general list without a case of the department
        conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..TBCLPATIENT WHERE HospNum = '900003'"));
        cases = frmCathPatients::instance();
        cases->show();
        cases->Command1_Click();
        EXPECT_TRUE(ReadWhole(cases));
        UiScript::reset();
        UiScript::setStrict(true);
    }
    void TearDown() override
    {
        delete frmSearch::existing();
        RegistrationTest::TearDown();
    }
    // The case list's "Cathlab Registration", then a double-click on the admission in the general list.
    frmRegistration* registerFromGeneralList(const QString& idNum)
    {
        cases->lblRegister_Click();
        frmSearch* list = frmSearch::existing();
        list->Command1_Click();
        const int row = rowOf(list->MSHFlexList, idNum);
        EXPECT_GT(row, 0) << idNum.toStdString();
        doubleClickRow(list->MSHFlexList, row);
        return frmRegistration::existing();
    }
    // The case list's "Edit Registration" on the case of this visit or admission.
    void editFromCaseList(const QString& idNum)
    {
        const int row = rowOf(cases->MSHFlexList, idNum);
        ASSERT_GT(row, 0) << idNum.toStdString();
        clickRow(cases->MSHFlexList, row);
        cases->lblEdit_Click();
    }
    int caseRows(const QString& hospNum)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA..tbCLPatient WHERE HospNum = ?"), {hospNum});
    }
    QString religion(const QString& hospNum)
    {
        return text(QStringLiteral("SELECT ReligionID FROM PATIENT_DATA..tbMaster2 WHERE HospNum = ?"), {hospNum});
    }
};

const QString kAsked = QStringLiteral("What was entered for CABRERA, DANILO was not yet saved.\n"
                                      "Do you want to discard it and open FAJARDO, AMPARO LIM?");

// CABRERA's registration is open from the general list with an occupation typed; the case list's
// edit of FAJARDO's case asks first. Staying keeps CABRERA's window as it was and runs nothing;
// going on closes it, and the edit loads FAJARDO's case and saves FAJARDO's, never CABRERA.
TEST_F(TwoRoads, TheEditOfAnotherCaseAsksThenClosesTheRegistrationShownAndSavesItsOwnCase)
{
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "going on" : "staying");
        QPointer<frmRegistration> shown = registerFromGeneralList(QStringLiteral("2026900003"));
        ASSERT_TRUE(shown && shown->isVisible());
        EXPECT_FALSE(shown->isModal());
        EXPECT_EQ(shown->txtLastName->text(), QStringLiteral("CABRERA"));
        QTest::keyClicks(shown->txtOccupation, QStringLiteral("DRIVER"));
        UiScript::reset();
        UiScript::setStrict(true);
        UiScript::queueAnswer(answer);
        QStringList loaded;
        if (answer == vbYes) {
            UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) {
                auto* reg = static_cast<frmRegistration*>(d);
                loaded << reg->txtLastName->text() << reg->txtHospNum->text() << reg->txtIDNum->text() << reg->txtCLNum->text();
                EXPECT_NE(reg->txtOccupation->text(), QStringLiteral("DRIVER"));
                reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
                FillCaseDetails(reg); // religion RC among them
                reg->cmdSave->click();
            });
            UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [](QDialog* d) { d->close(); });
        }
        editFromCaseList(QStringLiteral("900101B"));
        ASSERT_FALSE(UiScript::shown().isEmpty());
        EXPECT_EQ(ShownBox(0).text, kAsked);
        EXPECT_EQ(ShownBox(0).title, QStringLiteral("IMPORTANT MESSAGE"));
        if (answer == vbNo) {
            EXPECT_EQ(UiScript::shown().size(), 1);
            EXPECT_EQ(UiScript::dialogsRun(), QStringList());
            ASSERT_TRUE(shown && shown->isVisible());
            EXPECT_EQ(shown->txtOccupation->text(), QStringLiteral("DRIVER"));
            EXPECT_FALSE(shown->EditCathLabPatient);
            shown->cmdClose->click();
            delete shown;
        } else {
            EXPECT_TRUE(shown.isNull()) << "the window shown for CABRERA is closed";
            EXPECT_EQ(UiScript::dialogsRun(), (QStringList{QStringLiteral("frmRegistration"), QStringLiteral("frmReportMedicationsheet")}));
            EXPECT_EQ(loaded, (QStringList{QStringLiteral("FAJARDO"), QStringLiteral("900006"), QStringLiteral("900101B"),
                                           QStringLiteral("CL-900006")}));
            EXPECT_EQ(UiScript::texts().value(1), QStringLiteral("Registration details updated."));
            ASSERT_EQ(ReportLog::calls().size(), 1);
            EXPECT_EQ(ReportCallAt(0).params, QVariantList{QStringLiteral("900101B")});
            EXPECT_EQ(religion(QStringLiteral("900006")), QStringLiteral("RC"));
        }
        // CABRERA is neither registered nor changed by either answer
        EXPECT_EQ(caseRows(QStringLiteral("900003")), 0);
        EXPECT_NE(religion(QStringLiteral("900003")), QStringLiteral("RC"));
        EXPECT_EQ(counters(), (QStringList{"910000", "910000", "0"}));
        delete frmSearch::existing();
    }
}

// Every road that opens the registration while the general list shows it for CABRERA, nothing
// typed there: the window shown is closed without a question and never run modally; the road's
// own window opens for the road's person (or, for the same person on the same road, the window
// shown comes forward as it is).
TEST_F(TwoRoads, EveryRoadClosesTheRegistrationShownForAnotherPerson)
{
    struct Case {
        const char* road;
        std::function<void()> take;
        QStringList dialogs;         // run modally, in order
        const char* shownFor;        // whom the window shown afterwards is for ("" none shown)
        bool sameWindow;
    };
    const Case cases_[] = {
        {"the case list's edit of another case", [this] { editFromCaseList(QStringLiteral("900101B")); },
         {QStringLiteral("frmRegistration")}, "", false},
        {"the general list's double-click on another patient",
         [this] { doubleClickRow(frmSearch::existing()->MSHFlexList, rowOf(frmSearch::existing()->MSHFlexList, QStringLiteral("2026900005"))); },
         {}, "ESGUERRA", false},
        {"the general list's double-click on the same patient",
         [this] { doubleClickRow(frmSearch::existing()->MSHFlexList, rowOf(frmSearch::existing()->MSHFlexList, QStringLiteral("2026900003"))); },
         {}, "CABRERA", true},
        {"the general list's new registration", [] { frmSearch::existing()->Command2_Click(); },
         {QStringLiteral("frmMasterSearch")}, "", false},
    };
    conn().execute(QStringLiteral("DELETE FROM CLINICAL_AREA..TBCLPATIENT WHERE HospNum = '900005'"));
    for (const Case& c : cases_) {
        SCOPED_TRACE(c.road);
        QPointer<frmRegistration> shown = registerFromGeneralList(QStringLiteral("2026900003"));
        ASSERT_TRUE(shown && shown->isVisible());
        UiScript::reset();
        UiScript::setStrict(true);
        for (const QString& d : c.dialogs) UiScript::queueDialog(d, [](QDialog* dlg) { dlg->reject(); });
        c.take();
        EXPECT_EQ(UiScript::texts(), QStringList()) << "nothing typed: no question";
        EXPECT_EQ(UiScript::dialogsRun(), c.dialogs);
        EXPECT_EQ(!shown.isNull(), c.sameWindow);
        frmRegistration* now = frmRegistration::existing();
        const bool visible = now && now->isVisible();
        EXPECT_EQ(visible, *c.shownFor != '\0');
        if (visible) {
            EXPECT_EQ(now->txtLastName->text(), QString::fromLatin1(c.shownFor));
            EXPECT_FALSE(now->isModal());
        }
        delete frmRegistration::existing();
        delete frmMasterSearch::existing();
        delete frmSearch::existing();
    }
    EXPECT_EQ(caseRows(QStringLiteral("900003")), 0);
}

// Each road opens the registration with the focus in the first box the person's details are typed
// in: the last name where the names are open, else the birth date (the gender's button took it
// there and showed no focus, and a key typed went nowhere). What is typed at once goes into it.
TEST_F(TwoRoads, EveryRoadOpensTheRegistrationWithTheFocusInItsFirstBoxToTypeIn)
{
    enum class Road { GeneralList, CaseList, MasterSearch };
    struct Case {
        Road road;
        const char* what;
        bool namesOpen;
        char typed;
    };
    const Case cases_[] = {{Road::GeneralList, "the general list's new case", false, '1'},
                           {Road::CaseList, "the case list's edit", false, '1'},
                           {Road::MasterSearch, "the master search's new person", true, 'Z'}};
    for (const Case& c : cases_) {
        SCOPED_TRACE(c.what);
        UiScript::reset();
        bool checked = false;
        const auto expectFirstBox = [&c, &checked](frmRegistration* reg) {
            checked = true;
            QLineEdit* first = c.namesOpen ? reg->txtLastName : reg->txtBirthDate;
            ASSERT_EQ(QApplication::focusWidget(), first);
            ASSERT_FALSE(first->isReadOnly());
            const QString before = first->text();
            QTest::keyClick(first, c.typed);
            EXPECT_NE(first->text(), before);
        };
        if (c.road == Road::GeneralList) {
            frmRegistration* reg = registerFromGeneralList(QStringLiteral("2026900003"));
            ASSERT_TRUE(reg && reg->isVisible());
            reg->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(reg));
            expectFirstBox(reg);
        } else if (c.road == Road::CaseList) {
            UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) { expectFirstBox(static_cast<frmRegistration*>(d)); });
            clickRow(cases->MSHFlexList, rowOf(cases->MSHFlexList, QStringLiteral("900101B")));
            QApplication::setActiveWindow(cases);
            QTest::keyClick(cases->MSHFlexList, Qt::Key_I, Qt::AltModifier);
        } else {
            UiScript::queueDialog(QStringLiteral("frmMasterSearch"), [](QDialog* d) {
                auto* search = static_cast<frmMasterSearch*>(d);
                search->txtName[0]->setText(QStringLiteral("NOBODYHERE"));
                search->Option1[0]->click(); // the gender searches: no one
                search->vkCommand1[3]->click(); // "New Patient"
            });
            UiScript::queueDialog(QStringLiteral("frmRegistration"), [&](QDialog* d) { expectFirstBox(static_cast<frmRegistration*>(d)); });
            WindowOpener::open(PatientContext(), WindowOpener::MasterSearchRequest());
        }
        EXPECT_TRUE(checked);
        delete frmRegistration::existing();
        delete frmMasterSearch::existing();
        delete frmSearch::existing();
    }
}

// The case list's Edit Registration, by its key from the list, saved, closed, or not run after a No
// to the question about the registration shown for CABRERA: the list searches again and its current
// row stays on the case edited, so the next Edit Registration opens the same person.
TEST_F(TwoRoads, AfterAnEditTheListStaysOnTheCaseEdited)
{
    enum class End { Saved, Closed, Stayed };
    const QString edited = QStringLiteral("900101B"); // FAJARDO
    for (const End end : {End::Saved, End::Closed, End::Stayed}) {
        SCOPED_TRACE(int(end));
        QPointer<frmRegistration> shown;
        if (end == End::Stayed) {
            shown = registerFromGeneralList(QStringLiteral("2026900003"));
            ASSERT_TRUE(shown);
            QTest::keyClicks(shown->txtOccupation, QStringLiteral("DRIVER"));
        }
        const int row = rowOf(cases->MSHFlexList, edited);
        ASSERT_GT(row, 1) << "a row other than the first";
        clickRow(cases->MSHFlexList, row);
        UiScript::reset();
        UiScript::setStrict(true);
        if (end == End::Stayed) {
            UiScript::queueAnswer(vbNo);
        } else {
            UiScript::queueDialog(QStringLiteral("frmRegistration"), [end](QDialog* d) {
                auto* reg = static_cast<frmRegistration*>(d);
                if (end == End::Closed) return reg->cmdClose->click();
                reg->txtZipCodeName4->setText(QStringLiteral("CALAMBA, LAGUNA"));
                FillCaseDetails(reg);
                reg->cmdSave->click();
            });
            if (end == End::Saved) UiScript::queueDialog(QStringLiteral("frmReportMedicationsheet"), [](QDialog* d) { d->close(); });
        }
        QApplication::setActiveWindow(cases);
        QTest::keyClick(cases->MSHFlexList, Qt::Key_I, Qt::AltModifier);
        ASSERT_TRUE(ReadWhole(cases)); // its search again: on PostgreSQL the rows may come after the key
        EXPECT_EQ(UiScript::dialogsRun().size(), end == End::Saved ? 2 : end == End::Closed ? 1 : 0) << UiScript::texts().join(" | ").toStdString();
        EXPECT_EQ(cases->MSHFlexList->TextMatrix(cases->MSHFlexList->Row(), 2), edited);
        delete shown;

        QString opened;
        UiScript::reset();
        UiScript::setStrict(true);
        UiScript::queueDialog(QStringLiteral("frmRegistration"), [&opened](QDialog* d) {
            auto* reg = static_cast<frmRegistration*>(d);
            opened = reg->IDNo;
            reg->cmdClose->click();
        });
        QApplication::setActiveWindow(cases);
        QTest::keyClick(cases->MSHFlexList, Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(opened, edited);
        ASSERT_TRUE(ReadWhole(cases)); // searched again after the close
        delete frmSearch::existing();
    }
}

// The same, the list read two rows a turn and the case edited its last row: while the search made
// again has not yet come to it, no row is chosen, and Alt+I asks for a patient (it opened row 1's,
// a case the user never chose); once read, the case edited is the row. A case no longer listed when
// the list ends (revoked meanwhile) leaves the list on row 1, as any list.
TEST_F(TwoRoads, WhileTheCaseEditedIsStillToComeNoRowIsChosen)
{
    const FewRowsAPage fewRows;
    enum class Then { Waited, AskedMeanwhile, RevokedMeanwhile };
    for (const Then then : {Then::Waited, Then::AskedMeanwhile, Then::RevokedMeanwhile}) {
        SCOPED_TRACE(int(then));
        cases->Command1_Click();
        ASSERT_TRUE(ReadWhole(cases));
        const int last = cases->MSHFlexList->Rows() - 1;
        ASSERT_GT(last, 6) << "rows beyond the first pages";
        const QString edited = cases->MSHFlexList->TextMatrix(last, 2);
        clickRow(cases->MSHFlexList, last);
        UiScript::reset();
        UiScript::setStrict(true);
        UiScript::queueDialog(QStringLiteral("frmRegistration"), [](QDialog* d) { static_cast<frmRegistration*>(d)->cmdClose->click(); });
        QApplication::setActiveWindow(cases);
        QTest::keyClick(cases->MSHFlexList, Qt::Key_I, Qt::AltModifier);
        ASSERT_TRUE(cases->isLoading());
        EXPECT_LT(cases->MSHFlexList->Row(), 1);
        EXPECT_EQ(cases->lblRecNum->text(), QString());
        EXPECT_TRUE(Selection.SelectedIDNum.isEmpty());
        if (then == Then::AskedMeanwhile) {
            UiScript::reset();
            UiScript::queueAnswer(vbOK);
            QApplication::setActiveWindow(cases);
            QTest::keyClick(cases->MSHFlexList, Qt::Key_I, Qt::AltModifier);
            EXPECT_EQ(UiScript::texts(), QStringList{QStringLiteral("Please select patient to edit.")});
            EXPECT_TRUE(UiScript::dialogsRun().isEmpty());
            ASSERT_TRUE(ReadWhole(cases)); // read again after the notice, as after any Edit Registration
            continue;
        }
        if (then == Then::RevokedMeanwhile)
            conn().execute(QStringLiteral("UPDATE CLINICAL_AREA..TBCLPATIENT SET RecordStatus = 'R' WHERE IDNum = ?"), {edited});
        ASSERT_TRUE(ReadWhole(cases));
        if (then == Then::Waited) {
            EXPECT_EQ(cases->MSHFlexList->TextMatrix(cases->MSHFlexList->Row(), 2), edited);
            EXPECT_EQ(cases->lblRecNum->text(), QStringLiteral("%1  out of  %2").arg(last).arg(last));
        } else {
            EXPECT_EQ(cases->MSHFlexList->Row(), 1);
            EXPECT_NE(cases->MSHFlexList->TextMatrix(1, 2), edited);
        }
    }
}

// CABRERA registered from the general list while the catalogues his registration names (the address
// book, nationality, religion, his stay's company and doctor) hold each code twice, as another
// program's may: the entry shows each name marked as two rows give it (it showed whichever row came
// first); held once, each reads as it always did.
TEST_F(TwoRoads, TheRegistrationOfAPatientWhoseCataloguesHoldHisCodesTwiceShowsTheNamesMarked)
{
    conn().execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'C0001', AttendingDr1 = 'D002' WHERE IDNum = '2026900003'"));
    for (const bool twice : {false, true}) {
        SCOPED_TRACE(twice ? "held twice" : "held once");
        RegisterWithCatalogueCodes(conn(), QStringLiteral("900003"), twice);
        if (twice) {
            LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_TBCOCOMPANY_OneRow"));
            conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOCOMPANY (AccountNum, Company) "
                                          "SELECT 'c0001 ', Company FROM BUILD_FILE..TBCOCOMPANY WHERE AccountNum = 'C0001'"));
            LoseOneRowRule(conn(), QStringLiteral("build_file"), QStringLiteral("ux_tbCoDoctor_OneRow"));
            conn().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) "
                                          "SELECT 'd002 ', LastName, FirstName, MiddleName, Status FROM BUILD_FILE..tbCoDoctor "
                                          "WHERE DoctorID = 'D002'"));
        }
        const QString mark = twice ? QStringLiteral(" (2 rows)") : QString();
        frmRegistration* reg = registerFromGeneralList(QStringLiteral("2026900003"));
        ASSERT_TRUE(reg && reg->isVisible());
        EXPECT_EQ(reg->txtLastName->text(), QStringLiteral("CABRERA"));
        const QStringList shown{reg->txtZipCodeName4->text(), reg->txtNationality->text(), reg->txtReligion->text(),
                                reg->txtAccount->text(), reg->txtDoctorName->text()};
        // the doctor's box holds 30 characters: the name is cut before its mark, never the mark
        EXPECT_EQ(shown, (QStringList{QStringLiteral("CALAMBA, LAGUNA") + mark, QStringLiteral("FILIPINO") + mark,
                                      QStringLiteral("ROMAN CATHOLIC") + mark, QStringLiteral("PACIFIC HEALTH CARE INC.") + mark,
                                      twice ? QStringLiteral("DR. MAGSAYSAY, ELENA (2 rows)") : QStringLiteral("DR. MAGSAYSAY, ELENA REYES")}));
        EXPECT_TRUE(UiScript::texts().isEmpty()) << UiScript::texts().join(" | ").toStdString();
        delete frmRegistration::existing();
        delete frmSearch::existing();
    }
}

} // namespace
