#pragma once
#include <QDateTime>
#include <QTableWidget>

// A day's bookings by room: rooms as columns, the day in rows of one time increment. Clicking a
// booking makes it the current one and raises the booking event.
class DaySchedule : public QTableWidget {
    Q_OBJECT
public:
    struct Booking {
        QString key;
        QDate date;
        QString room;
        QDateTime start;
        int length = 0;
        QString text, category;
        bool operator==(const Booking&) const = default;
    };
    explicit DaySchedule(QWidget* parent = nullptr);
    // The rooms as columns; the day is drawn again only when they differ from those shown.
    void SetRooms(const QStringList& rooms);
    QStringList Rooms() const { return m_rooms; }
    QDateTime DayStart;
    int DayLength = 720;      // minutes
    int TimeIncrement = 30;   // minutes
    // The day's first time, length and increment (minutes); redraws the day when they change.
    void SetDayLayout(const QDateTime& start, int length, int increment);
    // The day's bookings at once: one drawing, none when they are those shown.
    void SetBookings(const QList<Booking>& bookings);
    void ClearBookings() { SetBookings({}); }
    void AddBooking(const Booking& b);
    const QList<Booking>& Bookings() const { return m_bookings; }
    // The booking last clicked (empty text when none).
    Booking CurrentBooking;
    // The event's number handed back when the event found no booking.
    void ReleaseEvent(int number) { m_released = number; }
    int ReleasedEvent() const { return m_released; }
    // Selects the booking at a position in the list and raises the booking event (tests, keyboard).
    void SelectBooking(int index);
Q_SIGNALS:
    void BookingEvent(int number);

private:
    void redraw();
    QStringList m_rooms;
    QList<Booking> m_bookings;
    int m_released = -1;
    int m_events = 0;
};
