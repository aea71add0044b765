#pragma once
// The admitting office's routine that loads a person's details, as the master patient search reads
// them for a pick.
#include "platform/db/Routine.h"

#include <QString>

namespace HemodialysisDb {
// Hospital number. The person's birth date, birth place, town, zip code, civil status
// (as the registration's list item text and as kept), address, occupation, nationality and religion.
extern const Routine<const QString&> sp_Adm_LoadPatient;
}
