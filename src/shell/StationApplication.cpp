/*
 * Wraps each event delivery in DeliverTellingFailures, with the base class's notify as the
 * callback.
 */
#include "shell/StationApplication.h"

#include "shared/modGlobalsRoutines.h"

bool StationApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverTellingFailures([&] { return QApplication::notify(receiver, event); });
}
