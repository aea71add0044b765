#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

class Connection;

// What the patient search component gives the workspace's header about a stay, a visit and the
// master record. Kept apart from the list's own look-ups so that each grows on its own.
struct HeaderDoctor {
    QString Code, CompleteName;
};

struct HeaderPatient {
    QString LastName, FirstName, MiddleName, Sex, CivilStatusDescription, Age;
    QDateTime BirthDate; // invalid when not on file
};

struct HeaderMaster {
    QString CompleteAddress, AccountNumber, Company, BloodType, Nationality, CivilStatus;
};

struct HeaderAdmission {
    HeaderPatient Patient;
    QString AccountNumber;
    // The stay's two accounts (blank when none) and their companies, its patient's number as the
    // stay keeps it, and its diet (empty without a tbPatient2 row or a diet on the catalogue).
    QString StayHospNum, Account1, Company1, Account2, Company2, Diet, PackageID;
    double RoomRateValue = 0;
    // The stay's history row, its procedures beside the diagnoses above.
    bool HistoryFound = false;
    QString Procedures, Precautions;
    // The master record of the stay's patient (its address, blood type and the account of the
    // patient's latest stay), read with the stay.
    bool MasterFound = false;
    HeaderMaster Master;
    QString AdmittingDiagnosis, ChiefComplaint, AdmittingImpression, HowAdmittedDescription, FinalDiagnosis;
    QDateTime AdmissionDate, DischargeDate, BillingDate;
    QString RoomID, RoomClassID, RoomRate;
    QString Age;
    HeaderDoctor AttendingDoctor1, AttendingDoctor2, AdmittingDoctor;
    // The billing office's section flags of tbPatient2 (True: the section may charge the account;
    // a stay without a tbPatient2 row has every section open).
    bool OkeyLab = true, OkeyXray = true, OkeyUltra = true, OkeyPH = true, OkeyCS = true, OkeyCT = true, OkeyPT = true,
         OkeyHS = true, OkeyRTS = true, OkeyNU = true, OkeyAU = true;
    // The stay's PHIC membership row and, with it, the stay's admission type: what the membership
    // procedure gives for an admission (nothing without the row).
    bool MembershipFound = false;
    QString Membership, AdmType;
    // The package notes of the tbPatient2 row (FlagsFound): its transplant and dialysis codes ("0"
    // when blank), its VIP tag as stored, and its package's names in the executive and admission
    // catalogues (empty when not on them).
    bool FlagsFound = false;
    QString TransplantID, DialysisID, ExecutivePackage, AdmissionPackage;
    QVariant VIP;
    // 60 or older on the day of admission, as the senior citizen's procedure tells it.
    bool SeniorCitizen = false;
};

struct HeaderVisit {
    QDateTime AdmissionDate, DischargeDate, BillingDate;
    HeaderDoctor Doctor1, Doctor2, Doctor3;
    QString ChiefComplaint, HowAdmittedDescription, FinalDiagnosis;
};

namespace PatientHeaderRecords {
// True when the in-patient admission exists; out is then filled, in one statement: the stay, its
// room, history, admission details, section flags, diet, doctors, accounts and master record, its
// PHIC membership and its package notes.
bool ValidateAdmission(Connection& c, const QString& idNum, HeaderAdmission& out);
// True when the out-patient visit exists.
bool OpenOutPatient(Connection& c, const QString& idNum, const QString& hospNum, HeaderVisit& out);
// True when the patient's record exists (the visit's Patient.LoadPatient).
bool LoadVisitPatient(Connection& c, const QString& hospNum, HeaderPatient& out);
// True when the master record exists.
bool LoadPatientMaster(Connection& c, const QString& hospNum, HeaderMaster& out);
// SQL giving the complete name ("LAST, FIRST MIDDLE") of the doctor whose code `code` (SQL) holds, less
// its blanks, as one value (NULL when no doctor has the code), marked with the rows' count where two
// rows of the doctors' file hold it: every header and print names a doctor this one way. `alias`
// names the doctor's row in the subquery.
QString DoctorNameSql(const QString& alias, const QString& code);
// SQL giving the company of the account `account` (SQL) as one value, marked where two rows of the
// companies' file hold the account: every header and list names a company this one way.
QString CompanySql(const QString& alias, const QString& account);
// Age in whole years on the given day; empty without a birth date.
QString AgeOn(const QDateTime& birth, const QDate& day);
}
