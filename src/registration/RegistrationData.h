#pragma once
// The database work of the department's registration: the loads of the entry, the similar-person
// search and the save of a registration in one transaction, with the numbers it issues.
#include "shared/CheckedSave.h"

struct DischargeNotice;

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

class Connection;
class Recordset;

namespace RegistrationData {

// The placeholder of a number not issued yet.
inline const QString kAuto = QStringLiteral(" A U T O ");
// True when the box holds the placeholder (blanks around it do not count).
bool IsAuto(const QString& text);

// What the registration entry holds when it is saved.
struct Entry {
    bool editCase = false;
    QString hospNum, idNum, caseNum; // box texts: a number or the placeholder
    QString patientType;             // "I" or "O"
    QString lastName, firstName, middleName;
    QString sex;                     // "M", "F"
    QDate birthDate;
    QString age;                     // whole years as typed; blank: none
    int civilStatus = -1;            // position of the list item
    QString houseStreet, barangay, zipCode, occupation, cellNum, telNum, email;
    QString birthPlace, nationalityID, religionID, spouse, spouseEmployer, contactName, contactRelation, contactAddress,
        contactTelNum, father, mother;
    QString accountID;               // company account, or the hospital number / placeholder for a personal plan
    QString doctorID;
    QString chiefComplaint;
    QString employeeCode;
    // The person and the stay as the entry read them (RegistrationAsRead); none: a save that read
    // nothing before has nothing to compare.
    std::optional<BasisValues> read;
};

// The numbers a committed save worked with.
struct Numbers {
    QString hospNum, idNum, opdNum, caseNum;
};

// A save that stops before anything is written, with the message the user is shown.
struct SaveStopped : std::runtime_error {
    SaveStopped(const QString& text, int style, const QString& title)
        : std::runtime_error(text.toStdString()), text(text), style(style), title(title)
    {
    }
    QString text;
    int style;
    QString title;
};

// The person has an open department case (registered meanwhile at another workstation): the
// entry's own refusal, with nothing written.
struct AlreadyRegistered : SaveStopped {
    AlreadyRegistered();
};

// The person's registration details for an admission ("I" in-patient, else out-patient), or for a
// hospital number alone. Errors reach the caller.
Recordset LoadByIDNo(Connection& c, const QString& patientType, const QString& hospNum, const QString& idNum);
Recordset LoadByHospNum(Connection& c, const QString& hospNum);

// Whether the master file holds a person of those names and age (age 0 when blank).
bool HasSimilarPersons(Connection& c, const QString& lastName, const QString& firstName, int age);

// What a registration rests on: the stored values it replaces, the person and, when the stay is
// given, the stay's account (who: the stay's user), complaint and active case.
SaveBasis RegistrationBasis(const QString& hospNum, const QString& idNum);
// The same as the entry reads them with the person, for the save to check.
BasisValues RegistrationAsRead(Connection& c, const QString& hospNum, const QString& idNum);

// Saves the registration in one transaction: holds the person's row and, unless it is the edit of a
// case, refuses a person who has an open case by then (AlreadyRegistered); issues the case number,
// the hospital number and the out-patient number the entry still lacks (each from its counter row,
// inside the transaction), throws ChangedElsewhere with nothing written when the person or the stay
// of the entry is no longer what it read (e.read), writes the person, the visit, the history and the case, and commits. A
// missing counter or a refused hospital number throws SaveStopped; a database error throws
// DbError. Either way nothing is written and no number is used.
Numbers Save(Connection& c, const Entry& e);

// What a room transfer rests on: the stay's room as the dialog read it. Who moved the patient and
// when: the newest transfer into the room the stay has now (none when another program changed it
// without one).
SaveBasis RoomBasis(const QString& idNum);
struct RoomTransfer {
    QString idNum, room;
    QDateTime when;
    QString userID;
    double rate = 0;
};
// Moves the stay to the room (PATIENT_DATA..sp_Adm_RoomTransfer, its transfer row added) over the
// room the dialog read (`read`, of RoomBasis), the stay held: moved elsewhere since,
// ChangedElsewhere and nothing written. Answers the room as saved.
BasisValues SaveRoomTransfer(Connection& c, const RoomTransfer& t, const BasisValues& read);

// What a save of the discharge order rests on: the admission's order as stored (none yet:
// nothing); who and when: the newest notice's user and date.
SaveBasis DischargeOrderBasis(const QString& idNum);
// Saves the admission's discharge order as the order window sends it (STATION..Nurse_SendDcrNotice)
// over the one the window read (`read`, of DischargeOrderBasis), the stay and the order held: saved,
// sent or revoked elsewhere since, ChangedElsewhere and nothing written. Answers the order as saved.
BasisValues SaveDischargeOrder(Connection& c, const DischargeNotice& o, const BasisValues& read);

} // namespace RegistrationData
