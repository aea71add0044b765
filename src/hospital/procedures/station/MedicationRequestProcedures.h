#pragma once
// The STATION routines behind the medicine and supply requests: the patient's medicine list, the
// request transactions of the reprint, and the pharmacy transcription notes with their status and
// revocation.
#include "platform/db/Routine.h"

#include <QString>
#include <optional>

struct TranscriptionNote;

namespace StationDb {
// Admission. Every medicine that pharmacy has issued on a request of the admission joins the
// patient's medicine list once, with the quantity issued and nothing administered yet.
extern const Routine<const QString&> sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines;
// Department, admission, transaction key. Without a key: one row per request transaction of the
// admission and department (date-time, requesting user, number of items, key), latest first. With
// one: the requests of that transaction (code, description, dosage, quantity, remarks).
extern const Routine<const QString&, const QString&, const std::optional<QString>&> GetRequestByRevenueID;
// One transcribed medicine, pending for the pharmacy.
extern const Routine<const TranscriptionNote&> sp_Nurse_SaveTranscriptionNote;
// Admission. Every transcription note of the admission: note number, patient, code, description,
// transcription number, amount and status ("PENDING", "REVOKED", or the order number pharmacy gave
// it, which starts with "OR").
extern const Routine<const QString&> sp_Nurse_TranscriptionStatus;
// Admission, code, transcription number. The pending notes of that medicine under that number are
// revoked; processed or revoked notes stay as they are.
extern const Routine<const QString&, const QString&, const QString&> sp_Nurse_RevokeTranscriptionNotes;
}
