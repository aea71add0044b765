/*
 * Exercises the operating room schedule page of frmFinal: the day grid with its rooms and
 * bookings, the calendar's limits and the entry that sends a schedule request. Most tests start
 * from openToday, which sets the server date and shows the page for that day. They then fill the
 * entry, press Save through cmdSaveSchedule_Click(0) and compare the message with the rows of the
 * request table. Doctor and procedure choices go through a code search object that a test lends to
 * the session and takes back before it ends. The last tests check the grid's arithmetic and when
 * it is drawn again.
 */
#include "support/ListItems.h"
#include "WorkspaceFixture.h"
#include "support/ServerLink.h"
#include "support/TableOutOfReach.h"

#include "shared/modGlobalsRoutines.h"
#include "components/StationComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "workspace/DaySchedule.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// Shared start for the schedule tests: a form opened on an admission, with the calendar on the
// server's day and the schedule page in front.
class WorkspaceSchedule : public WorkspaceTest {
protected:
    // The page is switched off at this station: switched on here, then chosen as the user would.
    static void showSchedulePage(frmFinal* w)
    {
        w->tabSSTab1->setTabEnabled(7, true);
        w->tabSSTab1->setCurrentIndex(7);
    }
    frmFinal* openToday()
    {
        // Must come first: the calendar below and the dates the tests compute are taken from
        // Session.ServerDate.
        GetServerDate();
        frmFinal* w = open(admission(0));
        // The day is chosen before the page is shown, so the page comes up with today's bookings.
        w->MonthView1->setSelectedDate(Session.ServerDate.date());
        showSchedulePage(w);
        return w;
    }
};

TEST_F(WorkspaceSchedule, RoomsLayoutAndTheDaysBookings)
{
    frmFinal* w = openToday();
    EXPECT_EQ(w->Schedule1->Rooms(), QStringList({"OR 1", "OR 2", "CATH LAB"}));
    EXPECT_EQ(w->Schedule1->TimeIncrement, 30);
    ASSERT_EQ(w->Schedule1->Bookings().size(), 1);
    EXPECT_EQ(ItemAt(w->Schedule1->Bookings(), 0).room, "OR 1");
    // Today plus six more days can be chosen, a week in all.
    EXPECT_EQ(w->dtpSchedule->maximumDate(), Session.ServerDate.date().addDays(6));
    // The start time is offered as the current hour with its minutes cut off: at 14:25 it reads
    // "2:00:00 PM".
    EXPECT_EQ(w->cboStartTime->currentText(), QTime(Session.ServerDate.time().hour(), 0).toString("h:00:00 AP"));
    // Selecting a booking opens the detail panel with its length in minutes; the button with index
    // 2 closes it again, and selecting -1, no booking, does not reopen it.
    w->Schedule1->SelectBooking(0);
    EXPECT_FALSE(w->pictSchedule->isHidden());
    EXPECT_EQ(w->txtDuration[3]->text(), "120");
    w->cmdSaveSchedule_Click(2);
    EXPECT_TRUE(w->pictSchedule->isHidden());
    w->Schedule1->SelectBooking(-1);
    EXPECT_TRUE(w->pictSchedule->isHidden());
    EXPECT_GT(w->Schedule1->ReleasedEvent(), 0);
}

// A click outside the current month is refused and the calendar goes back to the server date. The
// wording depends on the direction alone: even a date a year ahead is called next month.
TEST_F(WorkspaceSchedule, OtherMonthsAreNotShown)
{
    frmFinal* w = openToday();
    w->MonthView1_DateClick(Session.ServerDate.date().addMonths(-1));
    EXPECT_EQ(UiScript::lastText(), "Can't view last month's schedule.");
    EXPECT_EQ(w->MonthView1->selectedDate(), Session.ServerDate.date());
    w->MonthView1_DateClick(Session.ServerDate.date().addYears(1));
    EXPECT_EQ(UiScript::lastText(), "Can't view next month's schedule.");
}

// Walks through the checks in the order the save makes them: first whether the entry is complete,
// then whether the time is still to come, then the write.
TEST_F(WorkspaceSchedule, SaveRefusalsAndTheRequestSent)
{
    const QString id = admission(0);
    frmFinal* w = openToday();
    // An anesthesiologist alone does not make a complete entry; adding a surgeon below gets past
    // this check.
    w->txtAnesthesiologist[0]->setText("D004");
    w->cmdSaveSchedule_Click(0);
    EXPECT_EQ(UiScript::lastText(), "Can't save incomplete data.");
    w->txtSurgeon[0]->setText("D003");
    w->txtSurgeon[1]->setText("DELA ROSA ,MARCO");
    w->cmdSaveSchedule_Click(0); // the current hour has begun
    EXPECT_EQ(UiScript::lastText(), "Invalid time of operation.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEDULE..tbORRequest"), 0);
    w->dtpSchedule->setDate(Session.ServerDate.date().addDays(1));
    // Typed without seconds, unlike the times in the list. It is accepted, and the request keeps
    // the text exactly as typed after the date.
    w->cboStartTime->setEditText("9:30 AM");
    w->cmdSaveSchedule_Click(0);
    EXPECT_EQ(UiScript::lastText(), "Schedule data successfully saved.");
    Recordset rs = conn().query("SELECT ScheduleText, Description, SurgeonCode, ProcedureCode, IDNum, StationID FROM SCHEDULE..tbORRequest");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("ScheduleText"), Session.ServerDate.date().addDays(1).toString("MM/dd/yyyy") + " 9:30 AM");
    // No procedure was chosen, so its label is followed directly by the surgeon's.
    EXPECT_TRUE(rs.text("Description").startsWith("Patient Name :" + w->txtPatient->text() + " Procedure : Surgeon:DELA ROSA ,MARCO"));
    EXPECT_EQ(rs.text("SurgeonCode"), "D003");
    EXPECT_EQ(rs.text("ProcedureCode"), "");
    EXPECT_EQ(rs.text("IDNum"), id);
    EXPECT_TRUE(w->txtSurgeon[0]->text().isEmpty());
}

TEST_F(WorkspaceSchedule, ProcedureAndSurgeonFromTheCodeSearch)
{
    // The search is a local object and the session holds only a pointer to it. The pointer is
    // cleared at the end of the test, before the object is destroyed.
    clsCodeSearch search(QStringLiteral("CodeSearchform.clsCodeSearch"));
    search.setConnection(&conn());
    Session.CodeSearch = &search;
    frmFinal* w = openToday();
    // Queues a choice for the next search dialog. The code is captured by value because the
    // function runs later, when the dialog opens.
    auto choose = [](const char* code) {
        const QString c = QString::fromLatin1(code);
        UiScript::queueDialog("frmCodeSearchList", [c](QDialog* d) {
            auto* l = static_cast<frmCodeSearchList*>(d);
            l->ChosenRow = l->FindRow(c);
            l->accept();
        });
    };
    choose("OR002");
    w->cmdProcedure_Click();
    EXPECT_EQ(w->txtOperation[0]->text(), "OR002");
    EXPECT_EQ(w->txtOperation[1]->text(), "VALVE REPLACEMENT");
    choose("D003");
    // SearchDoctor takes a pair of boxes: the chosen code goes to the first and the name to the
    // second.
    w->SearchDoctor(w->txtSurgeon);
    EXPECT_EQ(w->txtSurgeon[0]->text(), "D003");
    EXPECT_EQ(w->txtSurgeon[1]->text(), "DELA ROSA ,MARCO");
    Session.CodeSearch = nullptr;
}

// Letters typed in the surgeon's name box turn to capitals, and Return there opens the doctor
// search, whose choice fills the code box.
TEST_F(WorkspaceSchedule, EnterInTheSurgeonBoxSearchesWithItsText)
{
    clsCodeSearch search(QStringLiteral("CodeSearchform.clsCodeSearch"));
    search.setConnection(&conn());
    Session.CodeSearch = &search;
    frmFinal* w = openToday();
    w->show();
    QTest::keyClicks(w->txtSurgeon[1], "dela");
    EXPECT_EQ(w->txtSurgeon[1]->text(), "DELA");
    UiScript::queueDialog("frmCodeSearchList", [](QDialog* d) {
        auto* l = static_cast<frmCodeSearchList*>(d);
        l->ChosenRow = l->FindRow("D003");
        l->accept();
    });
    QTest::keyClick(w->txtSurgeon[1], Qt::Key_Return);
    EXPECT_EQ(w->txtSurgeon[0]->text(), "D003");
    Session.CodeSearch = nullptr;
}

TEST_F(WorkspaceSchedule, StartTimesThatAreNotLaterOrNotATimeAreRefused)
{
    frmFinal* w = openToday();
    // An operation code is enough to make the entry complete, so each refusal below is about the
    // time.
    w->txtOperation[0]->setText("OR002");
    const QString hour = QTime(Session.ServerDate.time().hour(), 0).toString("h:00:00 AP");
    struct Case { int days; const char* typed; };
    // Today with no time, tomorrow with a word, tomorrow with an hour that does not exist, and
    // today at midnight, which is never later than now. Tomorrow's two cases can fail on the text
    // alone.
    const Case cases[] = {{0, ""}, {1, "NOON"}, {1, "25:00:00 AM"}, {0, "12:00:00 AM"}};
    for (const Case& c : cases) {
        w->dtpSchedule->setDate(Session.ServerDate.date().addDays(c.days));
        w->cboStartTime->setEditText(QString::fromLatin1(c.typed));
        w->cmdSaveSchedule_Click(0);
        EXPECT_EQ(UiScript::lastText(), "Invalid time of operation.") << c.typed;
        EXPECT_EQ(LastShown().title, "Message");
        EXPECT_EQ(LastShown().style, int(vbCritical));
        // A refused time is replaced by the current hour, while the rest of the entry is kept.
        EXPECT_EQ(w->cboStartTime->currentText(), hour) << c.typed;
        EXPECT_EQ(w->txtOperation[0]->text(), "OR002"); // the entry stays
        EXPECT_FALSE(conn().inTransaction());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEDULE..tbORRequest"), 0);
}

// Checks every text of a request on the last day that can be chosen, with the time typed in full,
// and that the entry is emptied afterwards.
TEST_F(WorkspaceSchedule, TheLastDayOfTheWeekWithATypedTimeIsSentAsTyped)
{
    frmFinal* w = openToday();
    w->txtOperation[0]->setText("OR002");
    w->txtOperation[1]->setText("VALVE REPLACEMENT");
    w->txtScheduleRemarks->setText("NPO AFTER MIDNIGHT");
    w->dtpSchedule->setDate(Session.ServerDate.date().addDays(6)); // the last day offered
    w->cboStartTime->setEditText("9:30:00 AM");
    w->cmdSaveSchedule_Click(0);
    EXPECT_EQ(UiScript::lastText(), "Schedule data successfully saved.");
    Recordset rs = conn().query("SELECT ScheduleDate, ScheduleText, Description, UserID, HospNum, Remarks, SurgeonCode "
                                "FROM SCHEDULE..tbORRequest");
    ASSERT_EQ(rs.recordCount(), 1);
    const QString when = Session.ServerDate.date().addDays(6).toString("MM/dd/yyyy") + " 9:30:00 AM";
    EXPECT_EQ(rs.text("ScheduleText"), when);
    // The same moment is stored twice: as typed in ScheduleText and as a real date and time here.
    EXPECT_EQ(rs.toDateTime("ScheduleDate"), QDateTime(Session.ServerDate.date().addDays(6), QTime(9, 30)));
    // Surgeon and anesthesiologist were left empty, yet their labels stay in the description.
    EXPECT_EQ(rs.text("Description"), "Patient Name :" + w->txtPatient->text() +
                                          " Procedure :VALVE REPLACEMENT Surgeon: Anesthesiologist : ");
    EXPECT_EQ(rs.text("UserID"), Session.CurrentUser->EmployeeCode());
    EXPECT_EQ(rs.text("HospNum"), w->txtPno->text());
    EXPECT_EQ(rs.text("Remarks"), "NPO AFTER MIDNIGHT");
    EXPECT_EQ(rs.text("SurgeonCode"), "");
    // The entry is emptied and back on the server date.
    EXPECT_EQ(w->dtpSchedule->date(), Session.ServerDate.date());
    EXPECT_TRUE(w->txtOperation[1]->text().isEmpty());
    EXPECT_TRUE(w->txtScheduleRemarks->text().isEmpty());
    EXPECT_FALSE(conn().inTransaction());
}

// A database error must not cost the user the entry: surgeon, remarks and typed time all stay for
// another try.
TEST_F(WorkspaceSchedule, FailedSaveShowsTheNoticeAndKeepsTheEntry)
{
    frmFinal* w = openToday();
    w->txtSurgeon[0]->setText("D003");
    w->txtScheduleRemarks->setText("FIRST CASE");
    w->dtpSchedule->setDate(Session.ServerDate.date().addDays(1));
    w->cboStartTime->setEditText("8:00:00 AM");
    // Taken away after the entry is filled and just before the save, so the failure meets a
    // complete request with a valid time.
    TableOutOfReach away(conn(), "SCHEDULE..tbORRequest");
    w->cmdSaveSchedule_Click(0);
    EXPECT_TRUE(UiScript::lastText().endsWith("Please notify your IT department."));
    EXPECT_EQ(LastShown().title, "Notification");
    EXPECT_FALSE(UiScript::texts().contains("Schedule data successfully saved."));
    EXPECT_EQ(w->txtSurgeon[0]->text(), "D003");
    EXPECT_EQ(w->txtScheduleRemarks->text(), "FIRST CASE");
    EXPECT_EQ(w->cboStartTime->currentText(), "8:00:00 AM");
    EXPECT_FALSE(conn().inTransaction());
}

// The schedule request's commit is made and its answer lost (the server ends the session under the
// COMMIT): the program asks the database and says it was kept, the entry starts afresh; Save then
// sends nothing twice.
TEST_F(WorkspaceSchedule, ASaveWhoseCommitAnswerWasLostIsToldKeptAndTheEntryStartsAfresh)
{
    if (!TestDatabase::usingPostgres()) GTEST_SKIP() << "a server's session";
    frmFinal* w = openToday();
    w->txtSurgeon[0]->setText("D003");
    w->txtSurgeon[1]->setText("DELA ROSA ,MARCO");
    w->txtScheduleRemarks->setText("FIRST CASE");
    w->dtpSchedule->setDate(Session.ServerDate.date().addDays(1));
    w->cboStartTime->setEditText("9:30 AM");
    UiScript::reset();
    {
        // The block ends the disturbance before the checks below query the database.
        LostCommitAnswer lost(conn(), LostCommitAnswer::Outcome::Kept);
        lost.runWhileCommitting([&] { w->cmdSaveSchedule_Click(0); });
    }
    // told which request was kept, by its day and time as typed
    EXPECT_EQ(UiScript::lastText(), QStringLiteral("The last save was kept: operating room schedule request saved for %1 9:30 AM.")
                                        .arg(Session.ServerDate.date().addDays(1).toString(QStringLiteral("MM/dd/yyyy"))));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEDULE..tbORRequest"), 1);
    EXPECT_TRUE(w->txtSurgeon[0]->text().isEmpty());
    EXPECT_TRUE(w->txtScheduleRemarks->text().isEmpty());
    // The entry is empty by now, so a second press is refused as incomplete and the count stays at
    // one.
    w->cmdSaveSchedule_Click(0);
    EXPECT_EQ(UiScript::lastText(), "Can't save incomplete data.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCHEDULE..tbORRequest"), 1);
}

// Closing the search without a choice makes SearchDoctor return false, and both the code and the
// name already entered stay.
TEST_F(WorkspaceSchedule, LeavingTheDoctorListWithoutAChoiceChangesNothing)
{
    clsCodeSearch search(QStringLiteral("CodeSearchform.clsCodeSearch"));
    search.setConnection(&conn());
    Session.CodeSearch = &search;
    frmFinal* w = openToday();
    w->txtAnesthesiologist[0]->setText("D004");
    w->txtAnesthesiologist[1]->setText("REYES ,JOSE");
    UiScript::queueDialog("frmCodeSearchList", [](QDialog* d) { d->reject(); });
    EXPECT_FALSE(w->SearchDoctor(w->txtAnesthesiologist));
    EXPECT_EQ(w->txtAnesthesiologist[0]->text(), "D004");
    EXPECT_EQ(w->txtAnesthesiologist[1]->text(), "REYES ,JOSE");
    Session.CodeSearch = nullptr;
}

TEST_F(WorkspaceSchedule, DayLayoutDrawsTheRoomsAndBookings)
{
    frmFinal* w = openToday();
    DaySchedule* s = w->Schedule1;
    // From 8:00, 240 minutes in steps of 60 give four rows; the three columns are the rooms.
    s->SetDayLayout(QDateTime(Session.ServerDate.date(), QTime(8, 0)), 240, 60);
    EXPECT_EQ(s->rowCount(), 4);
    EXPECT_EQ(s->columnCount(), 3);
    EXPECT_EQ(s->verticalHeaderItem(0)->text(), "8:00 AM");
    s->ClearBookings();
    s->AddBooking({QString(), Session.ServerDate.date(), "OR 2", QDateTime(Session.ServerDate.date(), QTime(9, 0)), 120, "CABG", ""});
    // OR 2 is the second room, column 1. 9:00 is one step after 8:00, row 1, and 120 minutes cover
    // two rows of 60.
    ASSERT_NE(s->item(1, 1), nullptr);
    EXPECT_EQ(s->item(1, 1)->text(), "CABG");
    EXPECT_EQ(s->rowSpan(1, 1), 2);
    // Clearing has to undo the spans too, or an old booking's merged cells would stay in the empty
    // grid.
    s->ClearBookings();
    EXPECT_EQ(s->rowSpan(1, 1), 1);
}

// The day grid does not follow the patient: a change of patient reads none of it, and showing its
// page draws it again only when its rooms, its day or the day's bookings changed on file meanwhile
// (another workstation's booking).
TEST_F(WorkspaceSchedule, ShowingThePageDrawsTheDayOnlyWhenItChanged)
{
    // The changes stay on file from turn to turn, so the expected numbers build up: the fourth
    // column added in the second case remains in the later ones. The third case changes just the
    // day's length, with no new column or booking.
    const struct {
        const char* change; // made on file before the change of patient; empty: none
        bool drawn;
        int columns, bookings;
    } cases[] = {
        {"", false, 3, 1},
        {"INSERT INTO SCHEDULE..tbORRooms (RoomName, SortOrder) VALUES ('OR 3', 4)", true, 4, 1},
        {"UPDATE SCHEDULE..tbORApplication SET DayLength = 600", true, 4, 1},
        {"INSERT INTO SCHEDULE..tbORSchedule (RoomName, StartTime, Length, Description, CategoryName) "
         "SELECT 'OR 2', StartTime, 60, 'PACEMAKER - SANTOS', NULL FROM SCHEDULE..tbORSchedule WHERE RoomName = 'OR 1'",
         true, 4, 2},
    };
    frmFinal* w = openToday();
    DaySchedule* s = w->Schedule1;
    const QRegularExpression dayTables(QStringLiteral("tbORRooms|tbORApplication|tbORSchedule"), QRegularExpression::CaseInsensitiveOption);
    int turn = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const int columnsBefore = s->columnCount(), bookingsBefore = int(s->Bookings().size());
        // Leaves the schedule page first, so that showing it below is a real change of page.
        w->tabSSTab1->setCurrentIndex(0);
        if (*c.change) conn().execute(QString::fromLatin1(c.change));
        // A change of header data serves as the sign that the grid was drawn. The spy starts
        // before the change of patient and so watches that step too.
        QSignalSpy drawn(s->model(), &QAbstractItemModel::headerDataChanged);
        QStringList statements;
        conn().setStatementObserver([&](const QString& sql, const QVariantList&) { statements << sql; });
        // Alternates between admissions 1 and 0. The form was opened on admission 0, so each turn
        // brings a different patient.
        ASSERT_TRUE(w->setPatient(patientOf(admission(++turn % 2))));
        // The observer writes to a list local to this turn, so it has to be removed before that
        // list goes away; it also limits the record to the change of patient.
        conn().setStatementObserver({});
        EXPECT_TRUE(statements.filter(dayTables).isEmpty()) << statements.filter(dayTables).join('\n').toStdString();
        EXPECT_TRUE(drawn.isEmpty());
        EXPECT_EQ(s->columnCount(), columnsBefore);
        EXPECT_EQ(s->Bookings().size(), bookingsBefore);
        showSchedulePage(w);
        // Drawing without a change is as much a failure as missing one.
        EXPECT_EQ(!drawn.isEmpty(), c.drawn);
        EXPECT_EQ(s->columnCount(), c.columns);
        EXPECT_EQ(s->rowCount(), s->DayLength / s->TimeIncrement);
        EXPECT_EQ(s->Bookings().size(), c.bookings);
    }
    // The day length of 600 minutes set in the third case, in steps of 30, gives 20 rows.
    EXPECT_EQ(s->rowCount(), 20);
    ASSERT_NE(s->item(2, 1), nullptr); // 8:00 in OR 2, 07:00 the day's start
    EXPECT_EQ(s->item(2, 1)->text(), "PACEMAKER - SANTOS");
}
