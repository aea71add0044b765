#pragma once
#include <QString>

// What a window typed for one patient belongs to that patient. A window that holds unsaved work
// (orders, ticks, remarks, entry rows, a package's rows, fees) and is handed another patient asks
// here first: True to drop the work and open the new patient as a fresh opening would, False to
// stay on the first one. The question defaults to staying, so a stray Enter loses nothing.
bool AskToDropUnsavedWork(const QString& heldFor, const QString& handedOver);

// How the question names a patient: "NAME (ADMISSION)", or whichever of the two is known.
QString UnsavedWorkPatient(const QString& name, const QString& idNum);
