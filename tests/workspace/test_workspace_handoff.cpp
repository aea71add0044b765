// What was ordered or typed in the workspace for one patient stays with that patient when the
// lists hand the workspace another one: the user is asked, staying keeps the first patient and its
// work, going on empties the work and opens the second as a fresh opening would.
#include "support/ListItems.h"
#include "WorkspaceFixture.h"

#include "exam_requests/frmRequest.h"
#include "ordering/ExamOrderingData.h"
#include "ordering/OrdersGrid.h"
#include "ordering/PickList.h"
#include "ordering/SectionPickers.h"
#include "ordering/frmRemarks.h"
#include "patients/WorkspaceHandOff.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "workspace/DaySchedule.h"
#include "shared/orders/OrderRow.h"
#include "workspace/ChartData.h"
#include "workspace/frmPostDiet.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

const char* const kQuestion = "What was entered for %1 was not yet saved.\nDo you want to discard it and open %2?";

class WorkspaceHandOffTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        setRights("|1|2|6");
        for (const QString& id : {a, b}) {
            // both may order: no clearance, open account, every section on the account
            ASSERT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND BillingDate IS NULL", {id}), 1) << id.toStdString();
            conn().execute("DELETE FROM STATION..tbNurseDeptClearance WHERE IDNum = ?", {id});
            conn().execute("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?", {id});
            // no request of the demo: what a save stores is counted from none
            conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {id});
        }
    }
    void TearDown() override
    {
        delete frmRequest::existing();
        WorkspaceTest::TearDown();
    }
    // The case list's double-click on a row.
    frmFinal* handOff(const QString& id, const QString& name)
    {
        WorkspaceHandOff::OpenFromList(hospNumOf(id), id, name);
        return frmFinal::existing();
    }
    QString price(const QString& id, const QString& code)
    {
        return ExamOrderingData::ExamAmount(conn(), "LB", PatientContextData::Load(conn(), hospNumOf(id), id, QString()).RoomClass, code);
    }
    int requests(const QString& id) { return count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ?", {id}); }
    // Creatinine ticked in the laboratory list, serum picked, Enter.
    static void orderCreatinine(frmFinal* w)
    {
        UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog* d) {
            auto* r = static_cast<frmRemarks*>(d);
            r->cmdSpecimen_Click();
            for (int row = 1; row < r->mshflexSpecimen->Rows(); ++row)
                if (r->mshflexSpecimen->TextMatrix(row, 1) == "SER") {
                    r->mshflexSpecimen->setCurrentCell(row, 2);
                    r->mshflexSpecimen_Click();
                }
            QTest::mouseClick(r->Command1, Qt::LeftButton);
        });
        PickList::Find(w->lstListLaboratory, "LB", "CREA")->setCheckState(Qt::Checked);
    }
    // Save with the user's validation, the requesting doctor's dialog left by its frame.
    static void saveOrders(frmFinal* w)
    {
        queueValidationAs("CL001", "CATH1");
        UiScript::queueDialog(QStringLiteral("frmRequestingDoctor"), [](QDialog*) {});
        w->cmdSave->click();
    }
    static QStringList orderCodes(frmFinal* w)
    {
        QStringList codes;
        for (const OrderLine& o : OrdersGrid::Orders(*w->mshflexOrders)) codes << o.dept.trimmed() + " " + o.code.trimmed();
        return codes;
    }
    // SALAZAR, ANA FLORES and SALAZAR, ANA of the demo.
    const QString a = QStringLiteral("2026000001"), b = QStringLiteral("2026000030");
};

// A window of the workspace that holds work typed for a patient: what typing leaves, what the
// window shows of it, its save, and what a save stored for an admission.
struct HeldWork {
    const char* window;
    std::function<void(frmFinal*)> type;
    std::function<QString(frmFinal*)> shown;
    std::function<void(frmFinal*)> save;
    std::function<int(const QString&)> stored;
};

TEST_F(WorkspaceHandOffTest, AnotherPatientAsksAndStayingKeepsTheWorkGoingOnDropsIt)
{
    const auto noteRows = [this](const QString& id) {
        return count("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE IDNum = ? AND Notes = 'FOR A ONLY'", {id});
    };
    const auto vitalRows = [this](const QString& id) {
        return count("SELECT COUNT(*) FROM STATION..tbNurseVitalSigns WHERE IDNum = ? AND Temperature = '38.4'", {id});
    };
    const auto profileRows = [this](const QString& id) {
        return count("SELECT COUNT(*) FROM STATION..tbNurseProfile WHERE IDNum = ? AND PEskin = 'RASH FOR A'", {id});
    };
    const HeldWork cases[] = {
        {"orders: a pick list's tick", orderCreatinine, [](frmFinal* w) { return orderCodes(w).join(','); }, saveOrders,
         [this](const QString& id) { return requests(id); }},
        {"orders: a section picker's tick",
         [](frmFinal* w) {
             UiScript::queueDialog(QStringLiteral("frmCTfile"), [](QDialog* d) {
                 auto* ct = static_cast<SectionPicker*>(d);
                 UiScript::queueDialog(QStringLiteral("frmRemarks"), [](QDialog* r) { static_cast<frmRemarks*>(r)->Command1->click(); });
                 PickList::Find(ct->lstList, "CT", "CT01")->setCheckState(Qt::Checked);
                 QTest::mouseClick(ct->cmdExit, Qt::LeftButton);
             });
             PickList::Find(w->lstListOthers, "CT", "")->setCheckState(Qt::Checked);
         },
         [](frmFinal* w) {
             const bool ticked = frmCTfile::isLoaded() && PickList::IsTicked(PickList::Find(frmCTfile::existing()->lstList, "CT", "CT01"));
             return orderCodes(w).join(',') + (ticked ? "+ticked" : "");
         },
         saveOrders, [this](const QString& id) { return requests(id); }},
        {"nurses' notes",
         [](frmFinal* w) {
             w->LoadNursesNotes();
             w->txtNotesEntry->setPlainText("FOR A ONLY");
         },
         [](frmFinal* w) { return w->txtNotesEntry->toPlainText(); },
         [](frmFinal* w) {
             queueValidationAs("CL001", "CATH1");
             w->cmdSaveNotes_Click(0);
         },
         noteRows},
        {"a past note under edit",
         [this](frmFinal* w) {
             ChartData::SaveNote(conn(), w->Patient.IDNum, Session.ServerDate.date(), QTime(8, 0), "FIRST NOTE", "6AM-2PM", "CL001", "CL");
             w->LoadNursesNotes();
             w->mshflexPrevNotes->setCurrentCell(1, 1);
             w->mshflexPrevNotes_Click();
             queueValidationAs("CL001", "CATH1");
             w->cmdSaveNotes_Click(1); // Edit
             w->txtPrevNotes->setPlainText("EDITED FOR A");
         },
         [](frmFinal* w) { return w->txtPrevNotes->toPlainText(); },
         [](frmFinal* w) {
             if (on(w->cmdSaveNotes[2])) w->cmdSaveNotes_Click(2); // Update, while the note is under edit
         },
         [this](const QString& id) {
             return count("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE IDNum = ? AND Notes = 'EDITED FOR A'", {id});
         }},
        {"vital signs",
         [](frmFinal* w) {
             w->txtBloodPressure[0]->setText("120");
             w->txtTemperature->setText("38.4");
         },
         [](frmFinal* w) { return w->txtBloodPressure[0]->text() + w->txtTemperature->text(); },
         [](frmFinal* w) { w->cmdSaveVitalSign_Click(); }, vitalRows},
        {"patient profile under edit",
         [](frmFinal* w) {
             w->LoadPatientProfile();
             w->cmdUpdate_Click();
             w->txtSkin->setPlainText("RASH FOR A");
         },
         [](frmFinal* w) { return w->txtSkin->toPlainText() + (on(w->cmdSaveprofile) ? "+editing" : ""); },
         [](frmFinal* w) {
             if (!on(w->cmdSaveprofile)) return; // nothing under edit: Save is off
             queueValidationAs("CL001", "CATH1");
             w->cmdSaveprofile_Click();
         },
         profileRows},
        {"operating-room request",
         [](frmFinal* w) {
             w->txtSurgeon[0]->setText("D003");
             w->txtSurgeon[1]->setText("DELA ROSA ,MARCO");
             w->txtScheduleRemarks->setText("FOR A");
         },
         [](frmFinal* w) { return w->txtSurgeon[0]->text() + w->txtScheduleRemarks->text(); },
         [](frmFinal* w) {
             w->dtpSchedule->setDate(Session.ServerDate.date().addDays(1));
             w->cboStartTime->setEditText("9:30 AM");
             w->cmdSaveSchedule_Click(0);
         },
         [this](const QString& id) { return count("SELECT COUNT(*) FROM SCHEDULE..tbORRequest WHERE IDNum = ? AND SurgeonCode = 'D003'", {id}); }},
    };
    for (const HeldWork& c : cases) {
        for (const int answer : {vbNo, vbYes}) {
            SCOPED_TRACE(std::string(c.window) + (answer == vbYes ? ", going on" : ", staying"));
            delete frmFinal::existing();
            frmFinal* w = handOff(a, "SALAZAR, ANA FLORES");
            const QString nameA = w->txtPatient->text();
            ASSERT_TRUE(nameA.startsWith("SALAZAR"));
            const QString question = QString::fromLatin1(kQuestion).arg(nameA + " (" + a + ")", "SALAZAR, ANA (" + b + ")");
            c.type(w);
            const QString typed = c.shown(w);
            ASSERT_FALSE(typed.isEmpty());
            UiScript::reset();
            UiScript::queueAnswer(answer);
            EXPECT_EQ(handOff(b, "SALAZAR, ANA"), w);
            ASSERT_FALSE(UiScript::shown().isEmpty());
            EXPECT_EQ(ShownBox(0).text, question);
            EXPECT_EQ(ShownBox(0).title, "IMPORTANT MESSAGE");
            const QString held = answer == vbYes ? b : a;
            EXPECT_EQ(w->Patient.IDNum, held);
            EXPECT_EQ(w->txtID->text(), held);
            EXPECT_EQ(w->txtPatient->text() == nameA, answer == vbNo);
            EXPECT_EQ(c.shown(w), answer == vbYes ? QString() : typed);
            c.save(w);
            EXPECT_EQ(c.stored(b), 0);
            EXPECT_EQ(c.stored(a), answer == vbYes ? 0 : 1);
            // saved, or dropped: nothing is held, and the other patient comes without a question
            UiScript::reset();
            const QString next = held == a ? b : a;
            handOff(next, "SALAZAR");
            EXPECT_EQ(UiScript::texts(), QStringList()) << w->Work.held().join(',').toStdString();
            EXPECT_EQ(w->Patient.IDNum, next);
            conn().execute("DELETE FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum IN (?, ?)", {a, b});
            for (const char* table : {"STATION..tbNurseProfile", "STATION..tbNurseNotes", "STATION..tbNurseVitalSigns", "SCHEDULE..tbORRequest"})
                conn().execute(QStringLiteral("DELETE FROM %1 WHERE IDNum IN (?, ?)").arg(QString::fromLatin1(table)), {a, b});
        }
    }
}

// Every page loaded and looked at, nothing typed: what the loads filled in (a past note shown,
// the profile, the clinical summary, a booking, the day's date and shift, the results) is no work,
// and the next patient comes without a question; also after the patient is read again (F5).
TEST_F(WorkspaceHandOffTest, PagesLoadedAndLookedAtHoldNothing)
{
    ChartData::SaveNote(conn(), a, QDate::currentDate(), QTime(8, 0), "FIRST NOTE", "6AM-2PM", "CL001", "CL");
    frmFinal* w = handOff(a, "SALAZAR, ANA FLORES");
    for (int t = 0; t < w->tabSSTab1->count(); ++t) w->tabSSTab1->setCurrentIndex(t);
    w->LoadNursesNotes();
    w->mshflexPrevNotes->setCurrentCell(1, 1);
    w->mshflexPrevNotes_Click();
    ASSERT_EQ(w->txtPrevNotes->toPlainText(), "FIRST NOTE");
    w->LoadPatientProfile();
    w->LoadConfinements();
    w->mshflexClin->setCurrentCell(1, 1);
    w->cmdClinical_Click(0);
    ASSERT_FALSE(w->rtbClinical->toPlainText().isEmpty());
    w->MonthView1->setSelectedDate(Session.ServerDate.date());
    w->ResetScheduleEntry();
    w->MonthView1_DateClick(Session.ServerDate.date().addDays(1));
    w->MonthView1_DateClick(Session.ServerDate.date());
    if (!w->Schedule1->Bookings().isEmpty()) w->Schedule1->SelectBooking(0);
    w->Timer1_Timer(); // F5: the same patient read again
    EXPECT_EQ(w->Work.held(), QStringList());
    UiScript::reset();
    handOff(b, "SALAZAR, ANA");
    EXPECT_EQ(UiScript::texts(), QStringList());
    EXPECT_EQ(w->Patient.IDNum, b);
}

// Going on opens the second patient as a fresh opening would: its orders are priced at its own
// rates, the lists and pickers hold no tick of the first; the same admission handed again (a
// reload) asks nothing and keeps the orders.
TEST_F(WorkspaceHandOffTest, GoingOnPricesTheNextOrdersAtTheNewPatientsRatesAndAReloadKeepsTheWork)
{
    frmFinal* w = handOff(a, "SALAZAR, ANA FLORES");
    orderCreatinine(w);
    ASSERT_EQ(orderCodes(w), QStringList{"LB CREA"});
    EXPECT_EQ(w->mshflexOrders->TextMatrix(1, OrderRow::Amount), price(a, "CREA"));
    UiScript::reset();
    handOff(a, "SALAZAR, ANA FLORES");
    EXPECT_TRUE(UiScript::shown().isEmpty());
    EXPECT_EQ(orderCodes(w), QStringList{"LB CREA"});

    UiScript::queueAnswer(vbYes);
    handOff(b, "SALAZAR, ANA");
    EXPECT_TRUE(OrdersGrid::IsEmpty(*w->mshflexOrders));
    EXPECT_FALSE(PickList::IsTicked(PickList::Find(w->lstListLaboratory, "LB", "CREA")));
    orderCreatinine(w);
    ASSERT_EQ(orderCodes(w), QStringList{"LB CREA"});
    EXPECT_EQ(w->mshflexOrders->TextMatrix(1, OrderRow::Amount), price(b, "CREA"));
    saveOrders(w);
    EXPECT_EQ(requests(a), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM STATION..TBNURSECOMMUNICATIONFILE WHERE IDNum = ? AND ItemID = 'CREA' AND Amount = ?",
                    {b, Fmt::val(price(b, "CREA"))}),
              1);
}

// The windows the workspace opens for its patient are modal and built for each showing: no hand-off
// can reach them while they are open, and what was typed in one for the first patient is not there
// when it opens for the second.
TEST_F(WorkspaceHandOffTest, ModalWindowsOpenEmptyForTheNextPatient)
{
    struct Case {
        const char* window;
        std::function<void(frmFinal*, bool first, QString* shown)> open; // types on the first opening, reads on the second
    };
    const Case cases[] = {
        {"laboratory request entry",
         [](frmFinal* w, bool first, QString* shown) {
             UiScript::queueDialog(QStringLiteral("frmRequest"), [first, shown](QDialog* d) {
                 auto* r = static_cast<frmRequest*>(d);
                 if (first) r->mshflexEntry->setTextMatrix(1, 1, "ABG");
                 *shown = r->mshflexEntry->TextMatrix(1, 1);
                 // left by its frame: nothing taken
             });
             w->cmdLabMore->click();
             // the user's next click comes after the event loop has unloaded the closed entry
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"diet",
         [](frmFinal* w, bool first, QString* shown) {
             UiScript::queueDialog(QStringLiteral("frmPostDiet"), [first, shown](QDialog* d) {
                 auto* remarks = static_cast<frmPostDiet*>(d)->txtRemarks;
                 if (first) remarks->setText("NO SALT FOR A");
                 *shown = remarks->text();
                 // left by its frame: nothing posted
             });
             w->cmdNextPatient_Click(3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        delete frmFinal::existing();
        frmFinal* w = handOff(a, "SALAZAR, ANA FLORES");
        QString shown;
        c.open(w, true, &shown);
        ASSERT_FALSE(shown.isEmpty());
        UiScript::reset();
        handOff(b, "SALAZAR, ANA");
        EXPECT_TRUE(UiScript::shown().isEmpty()); // nothing held: no question
        ASSERT_EQ(w->Patient.IDNum, b);
        c.open(w, false, &shown);
        EXPECT_EQ(shown, QString());
        EXPECT_TRUE(OrdersGrid::IsEmpty(*w->mshflexOrders));
    }
}

} // namespace
