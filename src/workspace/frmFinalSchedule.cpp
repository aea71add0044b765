// The operating-room schedule request page: the day's bookings by room and the request entry.
#include "workspace/frmFinal.h"

#include "components/StationComponents.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/ui/DotsButton.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/text/ColumnFit.h"
#include "workspace/ChartRequestData.h"
#include "workspace/DaySchedule.h"
#include "workspace/WorkspaceData.h"

#include <QKeyEvent>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Cuts the time down to the full hour in the form the start-time list uses: 14:37 gives "2:00:00
// PM". The zeros in the format are plain text, so minutes and seconds play no part.
QString hourText(const QDateTime& dt)
{
    return QTime(dt.time().hour(), 0).toString(QStringLiteral("h:00:00 AP"));
}
}

// Creates the widgets the other schedule methods use without a null check, so it has to run before
// them. Nothing is read from the database here; LoadSchedulePage does that later.
void frmFinal::buildSchedulePage(QWidget* page)
{
    auto* g = new QGridLayout(page);
    MonthView1 = new QCalendarWidget(page);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    g->addWidget(MonthView1, 0, 0);
    Schedule1 = new DaySchedule(page);
    g->addWidget(Schedule1, 0, 1, 2, 1);
    auto* fra = new QGroupBox(QStringLiteral("Request for Operation Schedule"), page);
    fra->setObjectName(QStringLiteral("fraSchedule"));
    auto* f = new QGridLayout(fra);
    dtpSchedule = new QDateEdit(fra);
    dtpSchedule->setObjectName(QStringLiteral("dtpSchedule"));
    dtpSchedule->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    cboStartTime = new QComboBox(fra);
    cboStartTime->setObjectName(QStringLiteral("cboStartTime"));
    cboStartTime->setEditable(true);
    // The list runs from "1:00:00 AM" to "11:00:00 PM". Midnight is not among the items, but the
    // box is editable, so hourText can still put "12:00:00 AM" in it.
    for (int h = 1; h <= 23; ++h) cboStartTime->addItem(QTime(h, 0).toString(QStringLiteral("h:00:00 AP")));
    // Makes the two boxes of a searched field: index 0 holds the code and is read-only, so that a
    // search and not the keyboard fills it; index 1 holds the name and can be typed in.
    auto pair = [&](QLineEdit** p, const char* name) {
        for (int i = 0; i < 2; ++i) {
            p[i] = new QLineEdit(fra);
            p[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
        }
        p[0]->setReadOnly(true);
    };
    pair(txtOperation, "txtOperation");
    pair(txtSurgeon, "txtSurgeon");
    pair(txtAnesthesiologist, "txtAnesthesiologist");
    txtScheduleRemarks = new QLineEdit(fra);
    txtScheduleRemarks->setObjectName(QStringLiteral("txtScheduleRemarks"));
    FitToColumn(txtScheduleRemarks, QStringLiteral("SCHEDULE..tbORRequest"), QStringLiteral("Remarks"));
    cmdProcedure = DotsButton(fra);
    Command1 = DotsButton(fra);
    Command2 = DotsButton(fra);
    // These four arrays run in parallel: entry i of each one describes grid row i, and nullptr
    // means that the row has no such widget. A row added or moved in one must be added or moved in
    // all, and the loop's 6 and the button row below must follow.
    const char* labels[] = {"Schedule Date:", "Starting Time :", "Procedure:", "Surgeon", "Anesthesiologist", "Remarks"};
    QWidget* fields[] = {dtpSchedule, cboStartTime, txtOperation[1], txtSurgeon[1], txtAnesthesiologist[1], txtScheduleRemarks};
    QWidget* codes[] = {nullptr, nullptr, txtOperation[0], txtSurgeon[0], txtAnesthesiologist[0], nullptr};
    QWidget* searches[] = {nullptr, nullptr, cmdProcedure, Command1, Command2, nullptr};
    for (int i = 0; i < 6; ++i) {
        f->addWidget(new QLabel(QString::fromLatin1(labels[i]), fra), i, 0);
        f->addWidget(fields[i], i, 1);
        if (searches[i]) f->addWidget(searches[i], i, 2);
        if (codes[i]) f->addWidget(codes[i], i, 3);
    }
    // The index is what cmdSaveSchedule_Click goes by: 0 saves, 1 leaves the page, 2 closes the
    // details panel. That is why two buttons carry the same caption.
    const char* saves[] = {"Save", "Exit", "Exit"};
    for (int i = 0; i < 3; ++i) {
        cmdSaveSchedule[i] = new QPushButton(QString::fromLatin1(saves[i]), fra);
        cmdSaveSchedule[i]->setObjectName(QStringLiteral("cmdSaveSchedule%1").arg(i));
        connect(cmdSaveSchedule[i], &QPushButton::clicked, this, [this, i] { cmdSaveSchedule_Click(i); });
    }
    f->addWidget(cmdSaveSchedule[0], 6, 1);
    f->addWidget(cmdSaveSchedule[1], 6, 2);
    g->addWidget(fra, 1, 0);
    pictSchedule = new QGroupBox(QStringLiteral("Scheduled Details"), page);
    pictSchedule->setObjectName(QStringLiteral("pictSchedule"));
    auto* p = new QGridLayout(pictSchedule);
    txtScheduleRoom2 = new QLineEdit(pictSchedule);
    p->addWidget(new QLabel(QStringLiteral("Room"), pictSchedule), 0, 0);
    p->addWidget(txtScheduleRoom2, 0, 1);
    // The numbers are places in txtDuration, not grid rows; the rows come from r.
    // Schedule1_BookingEvent writes to the same places, so 5 must stay the date, 2 the start, 3
    // the length and 4 the text.
    const QPair<int, const char*> details[] = {{5, "Schedule Date"}, {2, "Starting Time"}, {3, "Length/Duration"}, {4, "Details"}};
    int r = 1;
    for (const auto& d : details) {
        txtDuration[d.first] = new QLineEdit(pictSchedule);
        txtDuration[d.first]->setReadOnly(true);
        p->addWidget(new QLabel(QString::fromLatin1(d.second), pictSchedule), r, 0);
        p->addWidget(txtDuration[d.first], r++, 1);
    }
    // The button was created inside the request frame, and adding it to this layout moves it into
    // the details panel, so it hides and shows with the panel. After four details r is 5, the row
    // beneath them.
    p->addWidget(cmdSaveSchedule[2], r, 1);
    pictSchedule->hide();
    g->addWidget(pictSchedule, 2, 0, 1, 2);
    // the request is what is typed in its boxes; its date and time, and a booking looked at, are not
    Work.exclude({dtpSchedule, cboStartTime, pictSchedule});
    connect(MonthView1, &QCalendarWidget::clicked, this, &frmFinal::MonthView1_DateClick);
    connect(Schedule1, &DaySchedule::BookingEvent, this, &frmFinal::Schedule1_BookingEvent);
    connect(cmdProcedure, &QPushButton::clicked, this, &frmFinal::cmdProcedure_Click);
    // Both doctor buttons share SearchDoctor and differ in the pair of boxes they pass. The result
    // is ignored here; ScheduleKey uses it to move the focus.
    connect(Command1, &QPushButton::clicked, this, [this] { SearchDoctor(txtSurgeon); });
    connect(Command2, &QPushButton::clicked, this, [this] { SearchDoctor(txtAnesthesiologist); });
}

// Rooms are set before the layout is read, so an error in the second reading leaves the new rooms
// in place. With no layout found, the schedule keeps the day layout it already has.
void frmFinal::LoadORRooms()
{
    try {
        Connection& c = SharedConnection();
        Schedule1->SetRooms(WorkspaceData::OperatingRooms(c));
        const WorkspaceData::ScheduleLayout layout = WorkspaceData::ReadScheduleLayout(c);
        if (layout.found) Schedule1->SetDayLayout(layout.start, layout.dayLength, layout.increment);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmFinal::LoadSchedulePage()
{
    // Rooms come first, so that the bookings, which name their room, go to a schedule that already
    // knows its rooms. The request boxes are left alone here; ClearScheduleEntry sets them up.
    LoadORRooms();
    LoadORSchedule();
}

// Empties the request and reads the bookings again. The day read is the one selected in the
// calendar, not the date of the request: after a request for the 12th with the calendar on the
// 10th, the 10th is shown.
void frmFinal::ResetScheduleEntry()
{
    ClearScheduleEntry();
    LoadORSchedule();
}

void frmFinal::ClearScheduleEntry()
{
    // A request can be dated from the server's day to six days on, seven days in all: on the 10th,
    // the 10th to the 16th. The range is set before the date because a date outside the old range
    // would not be accepted.
    dtpSchedule->setDateRange(Session.ServerDate.date(), Session.ServerDate.date().addDays(6));
    dtpSchedule->setDate(Session.ServerDate.date());
    cboStartTime->setEditText(hourText(Session.ServerDate));
    txtScheduleRemarks->clear();
    for (QLineEdit* b : {txtOperation[1], txtSurgeon[1], txtAnesthesiologist[1], txtOperation[0], txtSurgeon[0], txtAnesthesiologist[0]})
        b->clear();
}

// Collects the selected day's bookings in a local list and hands them over in one call, so the
// schedule is not touched while the reading is under way.
void frmFinal::LoadORSchedule()
{
    QList<DaySchedule::Booking> bookings;
    try {
        const QDate day = MonthView1->selectedDate();
        const Recordset rs = WorkspaceData::ScheduleOfDay(SharedConnection(), day);
        // Booking is filled by position, so the order of these values has to follow its fields.
        // The date is the calendar's day, not a column of the record.
        for (int r = 0; r < rs.recordCount(); ++r)
            bookings.append({QString(), day, rs.textAt(r, QStringLiteral("RoomName")),
                             DbValue::toDateTime(rs.valueAt(r, QStringLiteral("StartTime"))),
                             rs.valueAt(r, QStringLiteral("Length")).toInt(), rs.textAt(r, QStringLiteral("Description")),
                             rs.textAt(r, QStringLiteral("CategoryName"))});
    } catch (const std::exception& e) {
        bookings.clear(); // a failed reading shows no day rather than part of one
        ShowErrorNotice(e);
    }
    // Reached after a failure too: the empty list then replaces the bookings of the day shown
    // before, which would otherwise stand under the wrong date.
    Schedule1->SetBookings(bookings);
}

void frmFinal::MonthView1_DateClick(const QDate& day)
{
    // Months are counted as one running number so that the comparison holds across a year's end:
    // December 2024 is 24300 and January 2025 is 24301. The server's date decides which month is
    // current, not the workstation's clock.
    const int clicked = day.year() * 12 + day.month(), server = Session.ServerDate.date().year() * 12 + Session.ServerDate.date().month();
    if (clicked != server) {
        MsgBox(clicked < server ? QStringLiteral("Can't view last month's schedule.") : QStringLiteral("Can't view next month's schedule."),
               vbInformation, QStringLiteral("Notification"));
        // The calendar's clicked signal comes from the mouse, so setting the date here does not
        // call this handler again.
        MonthView1->setSelectedDate(Session.ServerDate.date());
        return;
    }
    // Choosing another day also empties the request being typed, and its date goes back to the
    // server's day rather than to the day clicked.
    ResetScheduleEntry();
}

void frmFinal::Schedule1_BookingEvent(int number)
{
    const DaySchedule::Booking b = Schedule1->CurrentBooking;
    // An empty text marks an event with no booking to show. It is released by its number, and the
    // details panel stays as it was.
    if (b.text.isEmpty()) {
        Schedule1->ReleaseEvent(number);
        return;
    }
    txtScheduleRoom2->setText(b.room);
    txtDuration[5]->setText(b.date.toString(QStringLiteral("M/d/yyyy")));
    txtDuration[2]->setText(b.start.time().toString(QStringLiteral("h:mm:ss AP")));
    txtDuration[3]->setText(QString::number(b.length));
    txtDuration[4]->setText(b.text);
    pictSchedule->show();
}

// Takes the two-box array of either doctor field, code at 0 and name at 1, and searches by the
// typed name. Returns true once a doctor has been filled in; with no search service or no choice
// it returns false and leaves both boxes unchanged.
bool frmFinal::SearchDoctor(QLineEdit* const* pair)
{
    if (!Session.CodeSearch) return false;
    const auto doctor = OrSearchWarning([&] { return Session.CodeSearch->SearchDoctors(pair[1]->text()); });
    if (!doctor) return false;
    pair[0]->setText(doctor->ResultCode);
    // The name is put together as "LAST ,FIRST", with the space before the comma, and this text is
    // what the request later carries as the doctor's name.
    pair[1]->setText(doctor->LastName.trimmed() + QStringLiteral(" ,") + doctor->FirstName.trimmed());
    return true;
}

void frmFinal::cmdProcedure_Click()
{
    if (!Session.CodeSearch) return;
    // The search is narrowed by "OR" and by the text typed so far. Without a choice both boxes
    // keep what they had.
    const auto operation =
        OrSearchWarning([&] { return Session.CodeSearch->SearchOtherRevenue(QStringLiteral("OR"), txtOperation[1]->text()); });
    if (!operation) return;
    txtOperation[0]->setText(operation->ResultCode);
    txtOperation[1]->setText(operation->OtherRevenue);
}

void frmFinal::cmdSaveSchedule_Click(int index)
{
    // The two Exit buttons are dealt with before any check, so closing the details panel or the
    // page does not depend on the state of the request.
    if (index == 2) {
        pictSchedule->hide();
        return;
    }
    if (index == 1) {
        cmdExit_Click();
        return;
    }
    // The codes are tested, not the names, and codes come from a search: a name typed without
    // choosing from the search leaves its code empty. One of the two codes is enough to go on.
    if (txtOperation[0]->text().isEmpty() && txtSurgeon[0]->text().isEmpty()) {
        MsgBox(QStringLiteral("Can't save incomplete data."), vbInformation, QStringLiteral("Notification"));
        return;
    }
    ChartRequestData::ORRequest r;
    r.date = dtpSchedule->date();
    // Passed on as text because the box is editable and may hold something other than a listed
    // hour. The save judges it and answers TimeRefused if it will not do.
    r.startTime = cboStartTime->currentText();
    r.patientName = Patient.PatientName;
    r.procedureName = txtOperation[1]->text();
    r.surgeonName = txtSurgeon[1]->text();
    r.anesthesiologistName = txtAnesthesiologist[1]->text();
    r.idNum = Patient.IDNum;
    r.employeeCode = Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString();
    r.procedureCode = txtOperation[0]->text();
    r.surgeonCode = txtSurgeon[0]->text();
    r.anesthesiologistCode = txtAnesthesiologist[0]->text();
    r.hospNum = Patient.HospNum;
    r.stationID = Session.CurrentStationID.toString();
    r.remarks = txtScheduleRemarks->text();
    ChartRequestData::ORSaveResult result;
    try {
        result = ChartRequestData::SaveORRequest(SharedConnection(), r, Session.ServerDate);
    } catch (const std::exception& e) {
        // its answer lost and found kept: the entry starts afresh, as after a save
        ReadAgainIfKept(this, [this] {
            ResetScheduleEntry();
            txtScheduleRemarks->clear();
        });
        ShowErrorNotice(e); // rolled back; the entry stays as typed
        return;
    }
    if (result == ChartRequestData::ORSaveResult::TimeRefused) {
        MsgBox(QStringLiteral("Invalid time of operation."), vbCritical, QStringLiteral("Message"));
        // Just the time goes back to the current full hour; the procedure, doctors and remarks
        // stay, so the user can correct the time and save again.
        cboStartTime->setEditText(hourText(Session.ServerDate));
        return;
    }
    MsgBox(QStringLiteral("Schedule data successfully saved."), vbInformation, QStringLiteral("Notification"));
    ResetScheduleEntry();
    txtScheduleRemarks->clear();
}

// Handles keys for the procedure and the two doctor name boxes; true means the key has been dealt
// with, false leaves it to the caller.
bool frmFinal::ScheduleKey(QObject* watched, const QKeyEvent* key)
{
    const bool doctorBox = watched == txtSurgeon[1] || watched == txtAnesthesiologist[1];
    if (watched != txtOperation[1] && !doctorBox) return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter searches; a chosen doctor moves the focus on, the procedure box keeps it.
        if (watched == txtOperation[1]) cmdProcedure_Click();
        else if (SearchDoctor(watched == txtSurgeon[1] ? txtSurgeon : txtAnesthesiologist)) focusNextChild();
        // Enter counts as handled even when the search ended without a choice, so it has no second
        // effect elsewhere.
        return true;
    }
    // Upper case is for the doctor boxes; text in the procedure box keeps the case it was typed
    // in.
    return doctorBox && SendKeyInUpperCase(watched, key);
}
