#pragma once
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <stdexcept>
#include <utility>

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

// Height (centimetres), weight and race of the patient of a stay or visit, as stored. found is
// false when the stay (or, for an out-patient, the visit) is not on file; an out-patient's
// history is read all the same.
struct PatientMeasurements {
    bool found = false;
    QString height, weight, race;
};
PatientMeasurements LoadPatientMeasurements(Connection& c, const QString& idNum, const QString& hospNum);

// What a save must know of the result as it stands: the request's revision, which every save and
// every delete of its result moves on, whether a result is saved and verified, and who saved it.
struct StoredResult {
    qint64 revision = 0;
    bool saved = false;
    bool verified = false;
    QString savedBy;   // the acting user of the last save or verification
};
StoredResult ReadStoredResult(Connection& c, const QString& requestNo);

// One save of the result: the record in the save procedure's 32 positions, the generic result
// row unless the station keeps results out of it, and the height and weight of the stay's history.
struct ResultSave {
    QVariantList record;            // the 32 values, mode second, acting user eleventh
    QString requestNo, refNo, hospNum, idNum, examID, userID;
    QString rtf, fixedRtf;          // the result text as the box gives it, and as stored
    QString mainRevenueID;
    bool toGenericTable = true;
    QString weight;                 // as typed
    QString heightCentimetres;      // two decimals
    bool reopenVerified = false;    // a draft may return a verified result to draft (the user agreed)
    qint64 readRevision = 0;        // the revision of the result the entry was read at (or last saved)
};
// The result was saved, verified or deleted at another workstation since the entry read it: nothing
// was written. stored: the result as it stands now.
struct ChangedMeanwhile : std::runtime_error {
    explicit ChangedMeanwhile(StoredResult now)
        : std::runtime_error("The result was changed at another workstation meanwhile."), stored(std::move(now)) {}
    StoredResult stored;
};
// A draft save found the result verified (at another workstation since the user was asked, or
// not asked): nothing was written.
struct VerifiedMeanwhile : std::runtime_error {
    VerifiedMeanwhile() : std::runtime_error("The result was verified meanwhile.") {}
};
// One transaction, which holds the request's row first: a verification or another save of the
// result at the same moment goes before or after it. A result whose revision is no longer
// readRevision throws ChangedMeanwhile, so that no save replaces one it has not seen; a draft save
// (mode "D") of a result verified by then throws VerifiedMeanwhile unless reopenVerified. A
// failure leaves nothing written. The history keeps its height when no height was entered (0 cm)
// and its weight when the weight is blank or not a number. Returns the revision of the result
// saved.
qint64 SaveAngiogramResult(Connection& c, const ResultSave& save);

// Moves the result of a request to the history table and puts the request back to "no result"
// (a new revision), in one transaction, then writes the station log line "DELETED CATHLAB RESULT" (station
// "CATHLAB"). The transaction holds the request's row first; a result whose revision is no longer
// readRevision, or that is no longer saved, throws ChangedMeanwhile with nothing changed, so that no
// delete removes a result it has not seen.
void DeleteAngiogramResult(Connection& c, const QString& requestNo, const QString& idNum, bool fromGenericTable,
                           const QString& userID, qint64 readRevision);

// True when the RVS code is listed for the exam (Clinical_Area..tbCLRVS).
bool IsRVSValidForExam(Connection& c, const QString& code, const QString& examID);

} // namespace AngiogramData
