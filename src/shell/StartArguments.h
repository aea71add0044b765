#pragma once
// What the program was started with. Started from an icon, a word on the terminal is seen by no one:
// arguments it cannot follow are told in a box, and no database is opened.
#include <QString>
#include <QStringList>

struct StartArguments {
    QString settingsFile; // --settings FILE; empty for the user's own settings file
    QString refusal;      // why the arguments were refused, in words; empty when they were taken
};

// Reads the program's arguments (the program's name first). --help and --version are answered on
// the terminal and end the program, as usual.
StartArguments ReadStartArguments(const QStringList& arguments);
