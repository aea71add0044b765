#pragma once
#include <QString>

// The doctor who requested what is being saved: a code of the doctor list, or "0" with a name
// typed by hand.
struct RequestingDoctor {
    QString id;
    QString name;
};
