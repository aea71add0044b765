/*
 * Builds the copy of a patient that a window works with. Load stores the numbers, derives the
 * patient type from the admission number, and hands over to loadAdmission or loadVisit, which fill
 * the header fields. When the record is not found, both return early with Found still false.
 * Membership comes from the admission's own record for an in-patient and from a separate procedure
 * for a visit. The code-to-words functions and AdmissionDiet stand outside that path.
 */
#include "shared/patient/PatientContext.h"

#include "components/patient_search/PatientHeaderRecords.h"
#include "hospital/procedures/station/WorkspaceProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/text/Key.h"
#include "shared/lookups/AccountChecks.h"

std::array<QString, 16> PatientContext::headerTexts() const
{
    // Position is the only link between a text and its box, so a swap here shows a text in the
    // wrong box. Leaving one out still compiles and gives an empty last text.
    return {PatientName, AdmittingDoctor, AttendingDoctor, AttendingDoctor2, IDNum,     HospNum,     DateAdmitted, DateDischarged,
            BirthDate,   Room,            Age,             Sex,              BloodType, CivilStatus, Diet,         Diagnosis};
}

QString TransplantText(const QString& code)
{
    // After the trim the match is exact: " 1 " gives Transplant, but "01" gives an empty text.
    const QString c = code.trimmed();
    return c == QLatin1String("0")   ? QStringLiteral("Non_Transplant")
           : c == QLatin1String("1") ? QStringLiteral("Transplant")
                                     : QString();
}

QString DialysisText(const QString& code)
{
    const QString c = code.trimmed();
    return c == QLatin1String("0")   ? QStringLiteral("None")
           : c == QLatin1String("1") ? QStringLiteral("Pre-Dialysis")
           : c == QLatin1String("2") ? QStringLiteral("Post-Dialysis")
                                     : QString();
}

namespace PatientContextData {

namespace {
// Cuts only trailing white space; leading spaces stay, unlike with trimmed(). It works on its own
// copy of the text.
QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// Last name "DOE  ", first name "JANE " and no middle name give "DOE ,JANE " with a space at the
// end, since the separators are added whether or not a part is empty.
QString headerName(const HeaderPatient& p)
{
    return rightTrimmed(p.LastName) + QStringLiteral(" ,") + rightTrimmed(p.FirstName) + QLatin1Char(' ') + rightTrimmed(p.MiddleName);
}

QString dateTimeText(const QDateTime& dt) { return dt.isValid() ? Fmt::serverDateText(dt) : QString(); }
// Gives the date alone, so 5 March 2024 at 14:30 becomes 03/05/2024; an invalid date gives an
// empty text.
QString dateText(const QDateTime& dt) { return dt.isValid() ? dt.date().toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

// Fills p from the stay. The hospital number is compared before the first field is written, so a
// refused stay leaves nothing of itself in p. A blank p.HospNum skips that comparison and is not
// filled in from the stay.
void loadAdmission(Connection& c, PatientContext& p, HeaderAdmission& a)
{
    if (!PatientHeaderRecords::ValidateAdmission(c, p.IDNum, a)) return;
    // The stay names its patient: handed another's number (another program moved the admission, or
    // wrote the department's case under another person), the header would show one patient's name
    // beside another's number, and what is saved would go under either.
    if (!p.HospNum.trimmed().isEmpty() && Key(a.StayHospNum) != Key(p.HospNum))
        throw DbError(QStringLiteral("Admission %1 is kept under hospital number %2 (%3), not under %4 as it was chosen: another program "
                                     "changed the admission or the department's case. Nothing of the admission is shown.")
                          .arg(p.IDNum.trimmed(), a.StayHospNum.trimmed(), headerName(a.Patient).trimmed(), p.HospNum.trimmed()));
    p.Found = true;
    p.PatientName = headerName(a.Patient);
    p.Sex = a.Patient.Sex;
    p.CivilStatus = a.Patient.CivilStatusDescription;
    p.BirthDate = a.Patient.BirthDate.isValid() ? dateText(a.Patient.BirthDate) : QString();
    p.Diagnosis = p.AdmittingDiagnosis = a.AdmittingDiagnosis;
    p.ChiefComplaint = a.ChiefComplaint;
    p.Impression = a.AdmittingImpression;
    p.AdmissionDate = p.DateAdmitted = dateTimeText(a.AdmissionDate);
    p.DischargeDate = p.DateDischarged = dateTimeText(a.DischargeDate);
    p.AccountNumber = a.AccountNumber;
    // Uses the stay's own hospital number, because p.HospNum may be blank at this point.
    p.Company = PatientAccountText(a.StayHospNum, a.Account1, a.Company1, a.Account2, a.Company2);
    p.Age = a.Age;
    p.Room = a.RoomID;
    p.RoomClass = a.RoomClassID;
    p.RoomRate = a.RoomRate;
    p.MannerOfAdmission = a.HowAdmittedDescription;
    p.AttendingDoctorCode = a.AttendingDoctor1.Code;
    p.AttendingDoctor = a.AttendingDoctor1.CompleteName;
    p.AttendingDoctor2 = a.AttendingDoctor2.CompleteName;
    p.AdmittingDoctor = a.AdmittingDoctor.CompleteName;
    if (a.MasterFound) {
        p.Address = a.Master.CompleteAddress;
        // Replaces the stay's account number set above, even when the master's is blank. Without a
        // master record the stay's number stands, and address and blood type remain empty.
        p.AccountNumber = a.Master.AccountNumber;
        p.BloodType = a.Master.BloodType;
    }
    p.Diet = a.Diet;
}

// Fills p from an out-patient visit in three reads: the visit, its patient, then the patient's
// master record. Room rate, blood type, diet and diagnosis are not set for a visit.
void loadVisit(Connection& c, PatientContext& p, const QString& company)
{
    HeaderVisit v;
    if (!PatientHeaderRecords::OpenOutPatient(c, p.IDNum, p.HospNum, v)) return;
    // Found depends on the visit alone. If the patient read below fails, the name, room, account,
    // company and doctors stay empty although Found is true.
    p.Found = true;
    p.RoomClass = QStringLiteral("A");
    p.AdmissionDate = dateTimeText(v.AdmissionDate);
    p.DischargeDate = dateTimeText(v.DischargeDate);
    HeaderPatient hp;
    if (PatientHeaderRecords::LoadVisitPatient(c, p.HospNum, hp)) {
        p.PatientName = headerName(hp);
        p.Sex = hp.Sex;
        p.CivilStatus = hp.CivilStatusDescription;
        p.BirthDate = dateText(hp.BirthDate);
        p.Age = hp.Age;
        p.Room = QStringLiteral("ER/OPD");
        p.AccountNumber = QStringLiteral("ER/OPD");
        p.Company = company;
        p.AttendingDoctorCode = v.Doctor1.Code;
        p.AttendingDoctor = v.Doctor2.CompleteName;
        p.AttendingDoctor2 = v.Doctor3.CompleteName;
        p.AdmittingDoctor = v.Doctor1.CompleteName;
    }
    HeaderMaster m; // the address the visit's printed results carry
    if (PatientHeaderRecords::LoadPatientMaster(c, p.HospNum, m)) p.Address = m.CompleteAddress;
    p.ChiefComplaint = v.ChiefComplaint;
    p.MannerOfAdmission = v.HowAdmittedDescription;
    // For a visit the header dates carry no time, while AdmissionDate and DischargeDate above keep
    // the full server text. For an admission both pairs hold the same text.
    p.DateAdmitted = dateText(v.AdmissionDate);
    p.DateDischarged = dateText(v.DischargeDate);
}
} // namespace

PatientContext Load(Connection& c, const QString& hospNum, const QString& idNum, const QString& company,
                    HeaderAdmission* admission)
{
    PatientContext p;
    p.HospNum = hospNum;
    p.IDNum = idNum;
    // Must be set before isInPatient() is asked below, since that compares this field.
    p.PatientType = PatientTypeOfNumber(idNum);
    HeaderAdmission read;
    // Both branches of the caller's choice share one code path: the record is read into the
    // caller's object when one is given, else into a local that ends with this call.
    HeaderAdmission& stay = admission ? *admission : read;
    if (p.isInPatient()) {
        // An admission's membership comes with its header's read (none for a stay not on file,
        // as the procedure gives none).
        loadAdmission(c, p, stay);
        p.Membership = stay.Membership;
        p.AdmType = stay.AdmType;
        return p;
    }
    loadVisit(c, p, company);
    // The procedure gets the trimmed number, while p.IDNum keeps it as the caller gave it.
    const Membership m = AdmTypeMembership(c, idNum.trimmed());
    p.Membership = m.membership;
    p.AdmType = m.admType;
    return p;
}

Membership AdmTypeMembership(Connection& c, const QString& idNum)
{
    Membership m;
    const Recordset rs = StationDb::sp_Get_Patient_ADMTypeMembership(c, idNum);
    // The defaults answer here: found is false and both texts are empty. A filed row with blank
    // texts differs from this only by found being true.
    if (rs.isEmpty()) return m;
    m.found = true;
    m.membership = rs.text(QStringLiteral("Membership"));
    m.admType = rs.text(QStringLiteral("ADMType"));
    return m;
}

// The number is bound as given, so any trimming is up to the caller.
QString AdmissionDiet(Connection& c, const QString& idNum)
{
    // The stay's diet code is in its tbPatient2 row; no row, or a code the catalogue lacks (the
    // empty code included), gives no diet.
    const Recordset rs = c.query(QStringLiteral("SELECT tbCoDiet.Diet, tbpatient2.DietID FROM PATIENT_DATA..tbPatient2 AS tbpatient2 "
                                                "LEFT OUTER JOIN BUILD_FILE..tbCoDiet AS tbCoDiet ON tbpatient2.DietID = tbCoDiet.DietID "
                                                "WHERE tbpatient2.IDNum = ?"),
                                 {idNum});
    if (rs.isEmpty()) return {};
    return rs.text(QStringLiteral("Diet"));
}

} // namespace PatientContextData
