#pragma once
#include "hospital/procedures/clinical_area/ProcedureReportProcedures.h"
#include "platform/db/Recordset.h"
#include "shared/CheckedSave.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class Connection;

// The database work of the coronary angiogram result entry. Errors reach the caller as DbError.
namespace AngiogramData {

// The saved result of a request (Clinical_Area..GetAngiogramResult): no row when there is none.
Recordset LoadAngiogramResult(Connection& c, const QString& requestNo);
// Whether a result as LoadAngiogramResult reads it has been verified (and not saved again since).
bool IsVerified(const Recordset& result);
// The exam's interpretation template (RTF); "" when the exam has none.
QString LoadInterpretationTemplate(Connection& c, const QString& examID);
// The rooms in use, in the server's order.
QStringList LoadCathLabRooms(Connection& c);

// Height (centimetres), weight and race of the patient of a stay or visit (the visit of the patient
// hospNum), as stored. found is false, and nothing is read, when the stay or visit is not on file.
struct PatientMeasurements {
    bool found = false;
    QString height, weight, race;
};
PatientMeasurements LoadPatientMeasurements(Connection& c, const QString& idNum, const QString& hospNum);

// The result as it stands: whether one is saved and verified, and who saved or verified it last.
struct StoredResult {
    bool saved = false;
    bool verified = false;
    QString savedBy;   // the acting user of the last save, or the verifier of a verified result
};
StoredResult ReadStoredResult(Connection& c, const QString& requestNo);

// What a save or delete of a request's result rests on: the request's case not revoked (a case
// revoked meanwhile is refused in words, never asked about: the revocation's charges are gone),
// and the result itself, its revision (moved by the database with the request's result columns)
// and every value of its row, whoever wrote them (who: the user of its last save; its state,
// "saved", "verified" or "deleted", picks the question's words).
enum class ResultAction { Save, Delete };
SaveBasis ResultBasis(const QString& requestNo, ResultAction action);
// The result as the entry reads it (the same for both actions), for its saves and delete to check.
// The case is read as not revoked whatever it stands at: a revoked case takes no result and keeps
// the one it has (a save would put its status back to "D", a delete to "X"), whenever it was revoked.
BasisValues ReadResultBasis(Connection& c, const QString& requestNo);
// The request's case stands revoked (RevokeCathLabCase, or another program).
bool IsCaseRevoked(Connection& c, const QString& requestNo);

// One save of the result: the record in the save procedure's 32 positions, the generic result
// row unless the station keeps results out of it, and the height and weight of the stay's history.
struct ResultSave {
    AngiogramResult record;
    QString requestNo, refNo, hospNum, idNum, examID, userID;
    QString rtf, fixedRtf;          // the result text as the box gives it, and as stored
    QString mainRevenueID;
    bool toGenericTable = true;
    QString weight;                 // as typed
    QString heightCentimetres;      // two decimals
    // The history's as the entry read them (the same forms): one the user left as it was is not
    // written, so that a measurement taken at another workstation meanwhile stays.
    QString readWeight, readHeightCentimetres;
};
// One transaction, which holds the request's row first, so that a verification, a revocation or
// another save of the result at the same moment goes before or after it; over the result as
// `read` (else ChangedElsewhere, with nothing written). A failure leaves nothing written. The
// history keeps its height when no height was entered (0 cm) or the one read was left, and its
// weight when the weight is blank, not a number or the one read. Returns the result as saved.
BasisValues SaveAngiogramResult(Connection& c, const ResultSave& save, const BasisValues& read);

// Moves the result of a request to the history table and puts the request back to "no result",
// in one transaction over the result as `read` (else ChangedElsewhere, with nothing changed), then
// writes the station log line "DELETED CATHLAB RESULT" (station "CATHLAB").
void DeleteAngiogramResult(Connection& c, const QString& requestNo, const QString& idNum, bool fromGenericTable,
                           const QString& userID, const BasisValues& read);

// True when the RVS code is listed for the exam (Clinical_Area..tbCLRVS).
bool IsRVSValidForExam(Connection& c, const QString& code, const QString& examID);

} // namespace AngiogramData
