#pragma once
#include <QString>
#include <QVariant>

class Connection;

// The tables that hold a stay, its clinical history and its daily charges: an in-patient
// admission's or an out-patient visit's (names in house SQL).
struct StayTables {
    QString stay;     // PATIENT_DATA..tbPatient or PATIENT_DATA..TBOUTPATIENT
    QString history;  // PATIENT_DATA..tbPatientHistory or PATIENT_DATA..tbOutPatientHistory
    QString charges;  // BILLING..tbBillDailyBill or BILLING..tbBillOPDailyOut

    static const StayTables& InPatient();
    static const StayTables& OutPatient();
    // The tables of the admission number's kind (IsOutPatientNumber).
    static const StayTables& Of(const QString& idNum);
};

// The hospital number of the admission or visit `idNum`, as a save reads it in its transaction (a
// null QVariant when neither table holds it): a number that two rows of its table hold is refused in
// words (OneRowRead), never read as whichever row comes first.
QVariant StayHospNum(Connection& c, const QString& idNum);
