#pragma once
#include <QEvent>
#include <QObject>

// Counts the events of one type (paintings unless told) that the objects it is installed on
// receive as an event filter.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type = QEvent::Paint) : m_type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == m_type) ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};
