/*
 * Draws one day's bookings as a grid of rooms against time steps and announces which one was
 * picked. The setters store their input and rebuild the grid through redraw; a click or
 * SelectBooking sets CurrentBooking first and then emits BookingEvent with the next number. A
 * drawn cell finds its booking by list position, so list and grid have to change together.
 */
#include "workspace/DaySchedule.h"

#include "platform/ui/WholeColumns.h"

#include <QHeaderView>

DaySchedule::DaySchedule(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("Schedule1"));
    KeepColumnsWhole(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    redraw(); // the default day, before any room or layout is read
    // A click on an empty cell raises the event too, with CurrentBooking blank. Missing cell data
    // reads as 0, becomes -1 and selects nothing.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int col) {
        CurrentBooking = {};
        if (QTableWidgetItem* it = item(row, col)) {
            const int index = it->data(Qt::UserRole).toInt() - 1;
            if (index >= 0 && index < m_bookings.size()) CurrentBooking = m_bookings[index];
        }
        Q_EMIT BookingEvent(++m_events);
    });
}

void DaySchedule::SetRooms(const QStringList& rooms)
{
    if (rooms == m_rooms) return;
    m_rooms = rooms;
    redraw();
}

void DaySchedule::SetDayLayout(const QDateTime& start, int length, int increment)
{
    if (start == DayStart && length == DayLength && increment == TimeIncrement) return;
    DayStart = start;
    DayLength = length;
    TimeIncrement = increment;
    redraw();
}

void DaySchedule::SetBookings(const QList<Booking>& bookings)
{
    // Cleared before the comparison, so the selection is dropped even when the same list comes in
    // again.
    CurrentBooking = {};
    if (bookings == m_bookings) return;
    m_bookings = bookings;
    redraw();
}

void DaySchedule::AddBooking(const Booking& b)
{
    m_bookings << b;
    redraw();
}

void DaySchedule::SelectBooking(int index)
{
    CurrentBooking = (index >= 0 && index < m_bookings.size()) ? m_bookings[index] : Booking{};
    Q_EMIT BookingEvent(++m_events);
}

void DaySchedule::redraw()
{
    clear();
    clearSpans();
    const int increment = qMax(1, TimeIncrement);
    const int rows = qMax(1, DayLength / increment);
    const QTime first = DayStart.isValid() ? DayStart.time() : QTime(7, 0);
    setColumnCount(m_rooms.size());
    setRowCount(rows);
    setHorizontalHeaderLabels(m_rooms);
    QStringList times;
    for (int r = 0; r < rows; ++r) times << first.addSecs(r * increment * 60).toString(QStringLiteral("h:mm AP"));
    setVerticalHeaderLabels(times);
    for (int i = 0; i < m_bookings.size(); ++i) {
        const Booking& b = m_bookings[i];
        const int col = m_rooms.indexOf(b.room);
        if (col < 0) continue;
        // Whole increments from the first row, by time of day alone: from 7:00 in steps of 30,
        // 9:15 gives 135 / 30, row 4.
        const int row = first.secsTo(b.start.time()) / 60 / increment;
        if (row < 0 || row >= rows) continue;
        auto* it = new QTableWidgetItem(b.text);
        it->setData(Qt::UserRole, i + 1);
        it->setToolTip(b.category);
        setItem(row, col, it);
        // 90 minutes at 30 span three rows; a booking that would run past the last row keeps a
        // single one.
        const int span = qMax(1, b.length / increment);
        if (span > 1 && row + span <= rows) setSpan(row, col, span, 1);
    }
}
