#pragma once
#include "components/ConnectedComponent.h"

#include <QDateTime>
#include <QVariant>

class Recordset;
struct HeaderAdmission;

// The account a stay is charged to: the company's account number, or the patient's own hospital
// number for a self-paying patient (then the company is empty).
struct clsAccount {
    QString AccountNumber, Company;
};

struct clsAddress {
    QString CompleteAddress;
};

// The room of an in-patient stay. Read as text it is the room shown (its ID).
struct clsRoom {
    QString RoomID, RoomClassID;
    double RoomRate = 0;
    struct {
        QString Description;
    } Station; // the nurse station the room belongs to
    operator QString() const { return RoomID; }
};

// The clinical history of a stay (empty texts when it has none).
struct clsHistory {
    QString AdmittingDiagnosis, ChiefComplaint, FinalDiagnosis, Procedures;
};

// One in-patient admission as the patient search holds it.
class clsAdmission : public QObject {
    Q_OBJECT
public:
    QString IDNumber, HospitalNumber, PackageID;
    clsRoom Room;
    clsAccount Account;
    clsHistory History;
    QVariant AdmissionDate, DischargeDate, BillingDate; // null while not set
    bool loaded = false;
    // Re-reads the admission, so that a billing date set meanwhile is seen.
    void Refresh();
    // The same, with more columns read in the same statement (each "expression AS name", the
    // values they take before the admission number's): the row read, empty when the stay was not
    // found (or there is nothing to read).
    Recordset RefreshWith(const QString& columns, const QVariantList& values);
    // The admission as a read of its stay with its header has just given it: the same row, not
    // read again.
    void TakeStay(const QString& idNum, const HeaderAdmission& stay);
    bool load(Connection* conn, const QString& idNum);
    // Takes the stay from a row read with the stay's columns (clsPatientSearch's statements); False,
    // the record not loaded, when the row has no stay.
    bool fill(const Recordset& rs);
    // Discharges the stay of that admission number (an out-patient visit when it ends in "B") in
    // one transaction, which first checks again that no request of the stay is still pending.
    // False, with DischargeRefusal saying why, when the stay has pending requests or is not open;
    // a database error rolls back and reaches the caller.
    bool DischargePatient(const QString& idNum, const QDateTime& dischargeAt, const QString& resultCode,
                          const QString& dispositionCode, const QString& employeeCode, const QString& room,
                          const QString& doctorCode);
    QString DischargeRefusal;
    void setConnection(Connection* conn) { m_conn = conn; }

private:
    Connection* m_conn = nullptr;
};

// One out-patient visit as the patient search holds it.
class clsOutPatient : public QObject {
    Q_OBJECT
public:
    QString IDNumber, HospitalNumber, PackageID, OPDClass;
    clsAccount Account;
    QVariant AdmissionDate, DischargeDate, BillingDate;
    bool loaded = false;
    // Loads the visit of that admission number (and hospital number, when one is given); False
    // when there is none.
    bool OpenOutPatient(const QString& idNum, const QString& hospNum);
    void Refresh();
    // OpenOutPatient from a row read with the visit's columns (clsPatientSearch's statements) and
    // its filter, not read again.
    bool OpenFrom(const QString& idNum, const QString& hospNum, const Recordset& rs);
    bool load(Connection* conn, const QString& idNum);
    void setConnection(Connection* conn) { m_conn = conn; }

private:
    bool fill(const Recordset& rs);
    Connection* m_conn = nullptr;
    QString m_hospFilter;
};

// A person of the master patient file.
class clsPatientMaster : public QObject {
    Q_OBJECT
public:
    QString HospNum, LastName, FirstName, MiddleName, Sex;
    clsAddress Address;
    QVariant BirthDate;
    bool loaded = false;
    bool LoadPatient(const QString& hospNum);
    bool load(Connection* conn, const QString& hospNum);
    // Takes the record from a row read with the master's columns; False, not loaded, when the row
    // has none.
    bool fill(const Recordset& rs);
    void setConnection(Connection* conn) { m_conn = conn; }

private:
    Connection* m_conn = nullptr;
};

// The chosen person's class: holds the out-patient visit.
class clsPatientClass : public QObject {
    Q_OBJECT
public:
    ::clsOutPatient* clsOutPatient() { return &m_outPatient; }

private:
    ::clsOutPatient m_outPatient;
};

// The admission date of the stay of that admission number (a visit for a number ending in "B"), as
// stored now; null when it is not on file. A window handed a patient reads that patient's stay by
// its number (into a clsAdmission or clsOutPatient of its own), never the stay a patient list last
// had the component read. Errors reach the caller.
QVariant StayAdmissionDate(Connection& conn, const QString& idNum);

// The patient search component ("MasterSearch.clsPatientSearch"): holds the patient chosen in a
// patient list (master record) together with the in-patient admission or the out-patient visit.
// Each read of a record of the patient (the master record, the stay and its history and room, the
// visit) that another program stored twice is refused in words (RowsOfOneKey), as the workspace
// header's reads refuse it, and nothing of either row is taken; a company's name is read as one
// value, marked where two rows hold its account number.
class clsPatientSearch : public ConnectedComponent {
    Q_OBJECT
public:
    using ConnectedComponent::ConnectedComponent;
    // First call of start-up's connection chain: the run's connection and the server name.
    bool InitConnection(Connection* conn, const QString& serverName);

    clsAdmission* Admission() { return &m_admission; }
    clsPatientClass* PatientClass() { return &m_class; }
    clsPatientMaster* PatientMaster() { return &m_master; }

    // Loads the master record; False when the hospital number has none.
    bool ValidatePatient(const QString& hospNum);
    // Loads the in-patient admission; False when there is none.
    bool ValidateAdmission(const QString& idNum);
    // The two loads above in one statement, as ValidatePatient(hospNum) then ValidateAdmission(idNum)
    // make them; the admission is left as it was when the master record is missing, unless
    // admissionWithoutPatient. Errors reach the caller. (admission: the stay or visit was found.)
    struct Validated {
        bool patient = false, admission = false;
    };
    Validated ValidatePatientAndAdmission(const QString& hospNum, const QString& idNum, bool admissionWithoutPatient);
    // The same for a visit: ValidatePatient(hospNum), then PatientClass()->clsOutPatient()->OpenOutPatient(idNum, hospNum).
    Validated ValidatePatientAndVisit(const QString& hospNum, const QString& idNum, bool visitWithoutPatient);

    // Older names of the same loads.
    bool LoadPatient(const QString& hospNum) { return ValidatePatient(hospNum); }
    bool LoadAdmission(const QString& idNum) { return ValidateAdmission(idNum); }
    bool LoadOutPatient(const QString& idNum) { return m_conn && m_class.clsOutPatient()->load(m_conn, idNum); }
    void Clear();

    // True when the room exists and is in use; Room() then describes it (ID as the catalogue
    // spells it, rate, station). A room two rows hold is refused in words. Errors reach the caller.
    bool ValidateRoom(const QString& roomID);
    clsRoom* Room() { return &m_room; }

private:
    // The master record of hospNum beside the stay or visit idNum (its columns, the join that finds it
    // by its values, and the joins of what it names), in one row. A record of the patient that two
    // rows hold is refused in words (RowsOfOneKey); a read that fails or is refused leaves the
    // component cleared.
    Recordset readWithMaster(const QString& hospNum, const QString& idNum, bool visit, const QString& stayColumns,
                             const QString& stayJoins, const QVariantList& stayValues);
    clsRoom m_room;
    clsAdmission m_admission;
    clsPatientClass m_class;
    clsPatientMaster m_master;
};
