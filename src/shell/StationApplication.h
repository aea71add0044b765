#pragma once
#include <QApplication>

// The program's application. Every window catches the failures of its own actions; one that escaped
// them all is told in words here, not left to end the program with the user's unsaved work.
class StationApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
