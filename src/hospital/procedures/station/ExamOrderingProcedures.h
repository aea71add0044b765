#pragma once
// The STATION routines the ward's exam ordering calls: the exam price, the room check, the request
// log book with its STAT rows and billing notes, the reference numbers of the laboratory request,
// the direct charging of the sections and the request revocation.
#include "platform/db/Routine.h"

#include <QDateTime>
#include <QString>

struct NurseLogBookRequest;
struct LabStatRequest;
struct BillAdjustment;

namespace StationDb {
// Section, room class, exam code. One row (Amount) with the exam's price for the room class: the
// laboratory, x-ray and ultrasound catalogues for their sections, the other sections' services for
// the rest. No row when the exam is not priced.
extern const Routine<const QString&, const QString&, const QString&> Nurse_GetExamAmount;
// Admission, room shown. A row (RoomID, StationID) when the stay now lies in
// another room than the one shown; out-patient visits have no room.
extern const Routine<const QString&, const QString&> Nurse_CheckPatientRoom;
// The ward's log book: one request to its section, numbered from the request counter, with its
// log-book line. Returns the request's number (RequestNum).
extern const Routine<const NurseLogBookRequest&> Nurse_AppendNurseLogBook;
// One STAT row of the order's laboratory exams, kept under the session.
extern const Routine<const LabStatRequest&> sp_Nurse_SaveStatRequest;
// A bill-adjustment note.
extern const Routine<const BillAdjustment&> sp_Nurse_Append_tbBillAdjustInfo;
// Admission, user, flag. With an empty flag: the latest open laboratory request of
// the admission made by the user (RequestNum). With "X": the open laboratory requests of the
// admission by that user that the direct charging has just charged and that have no reference
// number get the next one (REFERENCENUM); a request saved earlier and left for the laboratory to
// charge keeps none.
extern const Routine<const QString&, const QString&, const QString&> sp_Nurse_Get_RequestNum_ReferenceNum;
// Date, station. Marks the station's requests of that moment as sent to the ward printer; returns
// nothing the ward uses.
extern const Routine<const QDateTime&, const QString&> spNurse_PrintToWard;
// Admission. The section's open requests of the admission not yet charged are marked for
// charging: x-ray, ultrasound, CT scan, heart station.
extern const Routine<const QString&> sp_Nurse_Save_XRCharging;
extern const Routine<const QString&> sp_Nurse_Save_USCharging;
extern const Routine<const QString&> sp_Nurse_Save_CTCharging;
extern const Routine<const QString&> sp_Nurse_Save_HSCharging;
// Admission, session. The laboratory request lines of the session's
// last order (SectionID, Stat, ExamID, SpecimenID, RequestNum), in order.
extern const Routine<const QString&, const QString&> sp_Nurse__GetLabStatRequest_RequestNumber;
// Request number, revoking user, reason. Revokes the request only while it is open, the user and
// time kept on the request and its log-book line: returns Revoked, the number of requests revoked
// (0 or 1).
extern const Routine<const QString&, const QString&, const QString&> sp_Nurse_Revoke_Request;
}
