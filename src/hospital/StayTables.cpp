/*
 * Maps an admission number to the house tables of its kind, and finds the hospital number behind
 * it by asking the in-patient table and then the out-patient one.
 */
#include "hospital/StayTables.h"

#include "platform/db/OneRowRead.h"
#include "platform/text/AdmissionNumber.h"

const StayTables& StayTables::InPatient()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference.
    static const StayTables t{QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("PATIENT_DATA..tbPatientHistory"),
                              QStringLiteral("BILLING..tbBillDailyBill")};
    return t;
}

const StayTables& StayTables::OutPatient()
{
    static const StayTables t{QStringLiteral("PATIENT_DATA..TBOUTPATIENT"), QStringLiteral("PATIENT_DATA..tbOutPatientHistory"),
                              QStringLiteral("BILLING..tbBillOPDailyOut")};
    return t;
}

const StayTables& StayTables::Of(const QString& idNum)
{
    return IsOutPatientNumber(idNum) ? OutPatient() : InPatient();
}

QVariant StayHospNum(Connection& c, const QString& idNum)
{
    // either table, as the number's kind is not trusted to say which one holds it
    const QString id = idNum.trimmed();
    const QVariant inPatient = OneRowRead::valueOf(c, StayTables::InPatient().stay, QStringLiteral("HospNum"), {id});
    // The out-patient table is asked only when the first answer is null.
    return inPatient.isNull() ? OneRowRead::valueOf(c, StayTables::OutPatient().stay, QStringLiteral("HospNum"), {id}) : inPatient;
}
