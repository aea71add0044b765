#include "registration/RegistrationData.h"

#include "hospital/CivilStatusText.h"
#include "hospital/RowLocks.h"
#include "hospital/Schema.h"
#include "hospital/StayTables.h"
#include "hospital/procedures/clinical_area/RegistrationProcedures.h"
#include "hospital/procedures/patient_data/RegistrationProcedures.h"
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/KeySql.h"
#include "platform/ui/MessageBox.h"
#include "shared/CheckedSave.h"
#include "shared/lookups/PatientLookups.h"

namespace RegistrationData {

namespace {

bool exists(Connection& c, const QString& sql, const QVariantList& params) { return !c.query(sql, params).isEmpty(); }

// The next department case number. The counter row is made on first use; a number already on file
// (entered before the counter existed) is passed over.
QString takeCaseNumber(Connection& c)
{
    if (!exists(c, QStringLiteral("SELECT 1 AS Found FROM CLINICAL_AREA..tbCLCaseCounter WHERE CounterID = 1"), {}))
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLCaseCounter (CounterID, LastCathLabNum) VALUES (1, 0)"));
    return QString::number(takeUnusedNumber(c, QStringLiteral("CLINICAL_AREA..tbCLCaseCounter"), QStringLiteral("LastCathLabNum"),
                                            QStringLiteral("CounterID"), 1, [&](qint64 n) {
                                                // by the key rule, as the database's one case per case number reads it
                                                return exists(c, QStringLiteral("SELECT 1 AS Found FROM CLINICAL_AREA..tbCLPatient WHERE ") +
                                                                     KeySql::is(QStringLiteral("CathLabNum")),
                                                              {QString::number(n)});
                                            }));
}

QString takeHospNum(Connection& c)
{
    try {
        const Recordset rs = PatientDataDb::sp_adm_GetNewHospNum(c);
        const QString n = rs.isEmpty() ? QString() : rs.text(QStringLiteral("HospNum")).trimmed();
        if (n.isEmpty()) throw DbError(QStringLiteral("No hospital number was issued."));
        return n;
    } catch (const DbError&) {
        throw SaveStopped(QStringLiteral("Unable to assign a new hospnum"), vbCritical, QStringLiteral("Error"));
    }
}

// The next out-patient number; visits already on file under a number are passed over.
QString takeOPDNumber(Connection& c)
{
    if (!exists(c, QStringLiteral("SELECT 1 AS Found FROM Patient_data..tbAdmLastNumber WHERE CounterID = 1"), {}))
        throw SaveStopped(QStringLiteral("Unable to generate new OPD number."), vbInformation, QStringLiteral("Notification"));
    return QString::number(takeUnusedNumber(c, QStringLiteral("Patient_data..tbAdmLastNumber"), QStringLiteral("opdID"),
                                            QStringLiteral("CounterID"), 1, [&](qint64 n) {
                                                return exists(c, QStringLiteral("SELECT 1 AS Found FROM Patient_data..tbOutPatient "
                                                                                "WHERE IDNum = ?"),
                                                              {QString::number(n) + QLatin1Char('B')});
                                            }));
}

QVariant ageValue(const QString& age)
{
    bool ok = false;
    const int n = age.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int));
}

RecordColumns personColumns(const Entry& e, const QString& civilStatus)
{
    return {.names = {QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"), QStringLiteral("HouseStreet"),
                      QStringLiteral("Barangay"), QStringLiteral("ZipCode"), QStringLiteral("BirthDate"), QStringLiteral("Age"),
                      QStringLiteral("CivilStatus"), QStringLiteral("CellNum"), QStringLiteral("TelNum"), QStringLiteral("Email"),
                      QStringLiteral("Sex"), QStringLiteral("Occupation")},
            .values = {e.lastName.trimmed(), e.firstName.trimmed(), e.middleName.trimmed(), e.houseStreet, e.barangay, e.zipCode.trimmed(),
                       QDateTime(e.birthDate, QTime(0, 0)), ageValue(e.age), civilStatus, e.cellNum, e.telNum, e.email, e.sex,
                       e.occupation}};
}

RecordColumns detailColumns(const Entry& e)
{
    return {.names = {QStringLiteral("BirthPlace"), QStringLiteral("NationalityID"), QStringLiteral("ReligionID"), QStringLiteral("Spouse"),
                      QStringLiteral("SpouseEmpName"), QStringLiteral("ContactName"), QStringLiteral("ContactRelation"),
                      QStringLiteral("ContactAddress"), QStringLiteral("ContactTelNum"), QStringLiteral("Father"), QStringLiteral("Mother")},
            .values = {e.birthPlace, e.nationalityID.trimmed(), e.religionID.trimmed(), e.spouse, e.spouseEmployer, e.contactName,
                       e.contactRelation, e.contactAddress, e.contactTelNum, e.father, e.mother}};
}

// A civil status the row already has, in whichever coding it was kept ("MARRIED", "2"), is
// written back as kept: a save that leaves the list item alone changes nothing in the column.
QString civilStatusToWrite(Connection& c, const QString& hospNum, int position)
{
    const QString chosen = QString::number(position);
    const Recordset rs = c.query(QStringLiteral("SELECT CivilStatus, %1 AS Kept, %2 AS Chosen FROM Patient_data..tbMaster WHERE HospNum = ?")
                                     .arg(CivilStatusNameSql(QStringLiteral("CivilStatus")),
                                          CivilStatusNameSql(QStringLiteral("CAST(? AS VARCHAR(20))"))),
                                 {chosen, chosen, hospNum});
    if (rs.isEmpty()) return chosen;
    const QString kept = rs.text(QStringLiteral("Kept")).trimmed();
    return !kept.isEmpty() && kept.compare(rs.text(QStringLiteral("Chosen")).trimmed(), Qt::CaseInsensitive) == 0
               ? rs.text(QStringLiteral("CivilStatus"))
               : chosen;
}

void writePerson(const CheckedWrite& w, const Entry& e, const QString& hospNum, bool newPerson)
{
    const RecordColumns person =
        personColumns(e, newPerson ? QString::number(e.civilStatus) : civilStatusToWrite(w.connection(), hospNum, e.civilStatus));
    const RecordKey master{.table = QStringLiteral("Patient_data..tbMaster"), .values = {hospNum}};
    const RecordKey details{.table = QStringLiteral("Patient_data..tbMaster2"), .values = {hospNum}};
    if (newPerson) {
        AddRecordRow(w, master, person);
        AddRecordRow(w, details, detailColumns(e));
        return;
    }
    UpdateRecordRow(w, master, person);
    // The details row may be missing for a person of the master file: it is made then.
    UpdateRecordRow(w, details, detailColumns(e), MissingRow::Added);
}

void writeChiefComplaint(const CheckedWrite& w, const QString& idNum, const QString& complaint)
{
    // the stay's history row as its writer spelled the number: never a second one beside it
    UpdateRecordRow(w, {.table = StayTables::Of(idNum).history, .values = {idNum}},
                    {.names = {QStringLiteral("ChiefComplaint")}, .values = {complaint}}, MissingRow::Added);
}

// The registration's writes, once its check found the person and the stay as the entry read them:
// the numbers it still lacks (each from its counter row), the person, the visit, the history and
// the case.
Numbers writeRegistration(const CheckedWrite& w, const Entry& e)
{
    Connection& c = w.connection();
    const bool newPerson = IsAuto(e.hospNum);
    const bool newVisit = IsAuto(e.idNum);
    Numbers n;
    n.caseNum = e.caseNum.trimmed();
    bool numbered = false; // the case number taken from the counter by this save
    if (IsAuto(e.caseNum)) {
        // The edit of an admission that had no active case keeps to the one another workstation
        // made for it meanwhile, if any: an admission has one active case.
        const QString active = e.editCase ? GetCathLabNum(c, e.idNum.trimmed()) : kAuto;
        numbered = IsAuto(active);
        n.caseNum = numbered ? takeCaseNumber(c) : active.trimmed();
    }
    n.hospNum = newPerson ? takeHospNum(c) : e.hospNum.trimmed();
    if (newVisit) {
        n.opdNum = takeOPDNumber(c);
        n.idNum = n.opdNum + QLatin1Char('B');
    } else {
        n.idNum = e.idNum.trimmed();
    }
    // The account the stay is charged to: the company, or the person's own hospital number.
    const QString account = IsAuto(e.accountID) || e.accountID.trimmed().isEmpty() ? n.hospNum : e.accountID.trimmed();
    const QString stay = StayTables::Of(n.idNum).stay;

    if (e.editCase)
        UpdateRecordRow(w, {.table = stay, .values = {n.idNum}},
                        {.names = {QStringLiteral("AccountNum"), QStringLiteral("UserID"), QStringLiteral("isCathLab")},
                         .values = {account, e.employeeCode, 1}});
    writePerson(w, e, n.hospNum, newPerson);
    if (newVisit)
        c.execute(QStringLiteral("INSERT INTO Patient_data..tbOutPatient (HospNum, IDNum, AdmDate, AccountNum, UserID, isCathLab, "
                                 "DoctorID1) VALUES (?, ?, GETDATE(), ?, ?, 1, ?)"),
                  {n.hospNum, n.idNum, account, e.employeeCode, e.doctorID.trimmed()});
    writeChiefComplaint(w, n.idNum, e.chiefComplaint);
    for (int passedOver = 0;; ++passedOver) {
        try {
            TransactionGuard one(c); // a savepoint: a number passed over leaves the save going on
            ClinicalAreaDb::CLSavetbCLPatient(c, {.hospNum = n.hospNum, .idNum = n.idNum, .caseNum = n.caseNum, .status = QStringLiteral("X"),
                                                  .accountNum = account, .doctorID = e.doctorID.trimmed(), .patientType = e.patientType,
                                                  .userID = e.employeeCode});
            one.commit();
            break;
        } catch (const DbError& failure) {
            // The database keeps one active case per admission: a case another program was adding for it
            // at the same moment was waited for, and this one is the check's own refusal.
            if (HospitalSchema::refusedByRule(failure, QStringLiteral("ux_tbCLPatient_ActiveCase"))) throw AlreadyRegistered();
            // and one case per case number: a number another program gave its case at the same moment
            // is passed over, as a number found on file is
            if (!numbered || passedOver >= 10 || !HospitalSchema::refusedByRule(failure, QStringLiteral("ux_tbCLPatient_OneCaseNumber")))
                throw;
            n.caseNum = takeCaseNumber(c);
        }
    }
    return n;
}

} // namespace

bool IsAuto(const QString& text) { return text.trimmed() == kAuto.trimmed(); }

SaveBasis RegistrationBasis(const QString& hospNum, const QString& idNum)
{
    const QString person = hospNum.trimmed();
    SaveBasis basis{{.select = QStringLiteral("SELECT LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode, BirthDate, Age, "
                                              "CivilStatus, CellNum, TelNum, Email, Sex, Occupation FROM Patient_data..tbMaster WHERE HospNum = ?"),
                     .params = {person}},
                    {.select = QStringLiteral("SELECT BirthPlace, NationalityID, ReligionID, Spouse, SpouseEmpName, ContactName, "
                                              "ContactRelation, ContactAddress, ContactTelNum, Father, Mother FROM Patient_data..tbMaster2 "
                                              "WHERE HospNum = ?"),
                     .params = {person}}};
    const QString id = idNum.trimmed();
    if (id.isEmpty() || IsAuto(id)) return basis;
    // A case revoked or discharged elsewhere since the read is refused, never asked about: the save
    // writes the case as active, which would undo that revocation or discharge. First, so that it
    // is the difference met even when the person was edited elsewhere too.
    const auto endedCase = [&id](const QString& status, const QString& by, const QString& when, const QString& words) {
        const QString select = QStringLiteral("SELECT CathLabNum, %1, %2 FROM CLINICAL_AREA..tbCLPatient WHERE IDNum = ? "
                                              "AND RecordStatus = '%3' ORDER BY %2 DESC, CathLabNum")
                                   .arg(by, when, status);
        return BasisPart{.select = select,
                         .params = {id},
                         .lastChange = LastChangeFrom(select, {id}, by, when),
                         .refusal = QStringLiteral("This patient's case was %1%2 at another workstation since you opened it. "
                                                   "The registration details were not saved.")
                                        .arg(words, QStringLiteral("%1"))};
    };
    basis.prepend(endedCase(QStringLiteral("D"), QStringLiteral("DischargedBy"), QStringLiteral("DateDischarged"), QStringLiteral("discharged")));
    basis.prepend(endedCase(QStringLiteral("R"), QStringLiteral("RevokedBy"), QStringLiteral("DateRevoked"), QStringLiteral("revoked")));
    const StayTables tables = StayTables::Of(id);
    // The edit of a registration saves the stay under its user (and nothing else writes that user):
    // an edit elsewhere shows there, and names who.
    basis.append({.select = QStringLiteral("SELECT AccountNum, UserID FROM %1 WHERE IDNum = ?").arg(tables.stay),
                  .params = {id},
                  .lastChange = LastChangeFrom(QStringLiteral("SELECT UserID FROM %1 WHERE IDNum = ?").arg(tables.stay), {id},
                                               QStringLiteral("UserID"))});
    basis.append({.select = QStringLiteral("SELECT ChiefComplaint FROM %1 WHERE IDNum = ?").arg(tables.history), .params = {id}});
    basis.append({.select = QStringLiteral("SELECT CathLabNum, AccountNum, DoctorID FROM CLINICAL_AREA..tbCLPatient "
                                           "WHERE IDNum = ? AND RecordStatus = 'X' ORDER BY CathLabNum"),
                  .params = {id}});
    return basis;
}

BasisValues RegistrationAsRead(Connection& c, const QString& hospNum, const QString& idNum)
{
    return ReadBasis(c, RegistrationBasis(hospNum, idNum));
}

AlreadyRegistered::AlreadyRegistered()
    : SaveStopped(QStringLiteral("This patient is currently registered as Cathlab patient."), vbInformation, QStringLiteral("Message"))
{
}

Recordset LoadByIDNo(Connection& c, const QString& patientType, const QString& hospNum, const QString& idNum)
{
    return ClinicalAreaDb::CLGetPatientInfo_ByIDNo(c, patientType, hospNum, idNum);
}

Recordset LoadByHospNum(Connection& c, const QString& hospNum)
{
    return ClinicalAreaDb::CLGetPatientInfo_by_HospitalNo(c, hospNum);
}

bool HasSimilarPersons(Connection& c, const QString& lastName, const QString& firstName, int age)
{
    return !PatientDataDb::sp_AOPD_SearchSimilarRecords(c, lastName, firstName, age).isEmpty();
}

Numbers Save(Connection& c, const Entry& e)
{
    const bool newPerson = IsAuto(e.hospNum);
    const bool newVisit = IsAuto(e.idNum);
    if (!IsAuto(e.caseNum) && e.caseNum.trimmed().isEmpty())
        throw SaveStopped(QStringLiteral("There's an error while saving. "), vbCritical, QStringLiteral("Message"));

    const SaveBasis basis = RegistrationBasis(e.hospNum, newVisit ? QString() : e.idNum);
    TransactionGuard tx(c);
    // The person's row first, before any check and number: two workstations registering one
    // person go one after the other, and the second finds the case the first one made.
    if (!newPerson) {
        // An edited stay first (the stay comes first wherever both are taken), then the person, then
        // every other row the check below reads: a program writing one of them alone is waited for.
        const QString id = e.idNum.trimmed();
        if (!newVisit) HoldStay(c, id);
        HoldPerson(c, e.hospNum);
        holdRows(c, QStringLiteral("Patient_data..tbMaster2"), {QStringLiteral("HospNum")}, {e.hospNum.trimmed()});
        if (!newVisit) {
            holdRows(c, StayTables::Of(id).history, {QStringLiteral("IDNum")}, {id});
            holdRows(c, QStringLiteral("CLINICAL_AREA..tbCLPatient"), {QStringLiteral("IDNum")}, {id});
        }
        if (!e.editCase && HasOpenCathCase(c, e.hospNum.trimmed())) throw AlreadyRegistered();
    }
    // Another workstation's edit of this person or stay since the entry read them is not replaced
    // unseen; the edit names the user it was saved by. A new person, or a save whose entry read
    // nothing, has nothing to compare: it checks the basis as it stands now.
    const BasisValues read = !newPerson && e.read ? *e.read : ReadBasis(c, basis);
    Numbers n;
    SaveChecked(c, basis, read, {}, [&](const CheckedWrite& w) {
        if (newVisit) {
            // the visit's own new rows, under the numbers this save takes; its case is saved under
            // a number no other case holds (the routine tries that number before it adds the case)
            w.appendsTo(QStringLiteral("Patient_data..tbOutPatient")).appendsTo(QStringLiteral("Patient_data..tbOutPatientHistory"));
            w.writesOnlyItsUsersChangesTo(QStringLiteral("CLINICAL_AREA..tbCLPatient"));
        }
        n = writeRegistration(w, e);
        // told so if the commit's answer is lost and it was kept
        const QString who = e.lastName.trimmed() + QStringLiteral(", ") + e.firstName.trimmed();
        w.connection().nameSave(e.editCase ? QStringLiteral("the registration of %1 saved (admission %2)").arg(who, n.idNum.trimmed())
                                           : QStringLiteral("%1 registered (admission %2)").arg(who, n.idNum.trimmed()));
    });
    tx.commit();
    return n;
}

SaveBasis RoomBasis(const QString& idNum)
{
    const QString id = idNum.trimmed();
    return {{.select = QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
             .params = {id},
             .lastChange = LastChangeFrom(QStringLiteral("SELECT T.UserID, T.TransferDate FROM PATIENT_DATA..tbPatientRoomTransfer T "
                                                         "JOIN PATIENT_DATA..tbPatient P ON P.IDNum = T.IDNum "
                                                         "AND T.NewRoomID = P.RoomID "
                                                         "WHERE T.IDNum = ? ORDER BY T.TransferID DESC LIMIT 1"),
                                          {id}, QStringLiteral("UserID"), QStringLiteral("TransferDate"))}};
}

BasisValues SaveRoomTransfer(Connection& c, const RoomTransfer& t, const BasisValues& read)
{
    const QString id = t.idNum.trimmed();
    return SaveChecked(c, RoomBasis(id), read, [&] { HoldStay(c, id); }, [&](const CheckedWrite& w) {
        w.appendsTo(QStringLiteral("PATIENT_DATA..tbPatientRoomTransfer"));
        PatientDataDb::sp_Adm_RoomTransfer(c, id, t.room, t.when, t.userID, t.rate, QStringLiteral("0"));
        // told so if its answer is lost and it was kept
        c.nameSave(QStringLiteral("transfer of admission %1 to room %2 saved").arg(id, t.room.trimmed()));
    });
}

SaveBasis DischargeOrderBasis(const QString& idNum)
{
    const QString id = idNum.trimmed();
    return {{.select = QStringLiteral("SELECT * FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNum = ? ORDER BY NoticeID"),
             .params = {id},
             .lastChange = LastChangeFrom(QStringLiteral("SELECT UserID, Noticedate FROM STATION..TBNURSEDISCHARGENOTICE "
                                                         "WHERE IDNum = ? ORDER BY NoticeID DESC LIMIT 1"),
                                          {id}, QStringLiteral("UserID"), QStringLiteral("Noticedate"))}};
}

BasisValues SaveDischargeOrder(Connection& c, const DischargeNotice& o, const BasisValues& read)
{
    const QString id = o.idNum.trimmed();
    return SaveChecked(
        c, DischargeOrderBasis(id), read,
        [&] {
            // the stay, then the order itself: the billing office's program writes the order alone
            HoldStay(c, id);
            holdRows(c, QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"), {QStringLiteral("IDNum")}, {id});
        },
        [&](const CheckedWrite& w) {
            // An order without an operation keeps no operation date, so that it reads back as "No".
            StationDb::Nurse_SendDcrNotice(w.connection(), o);
            // told so if its answer is lost and it was kept
            const bool sent = o.status.trimmed() == QLatin1String("F");
            w.connection().nameSave((sent ? QStringLiteral("discharge order of admission %1 sent to the billing")
                                          : QStringLiteral("discharge order of admission %1 saved"))
                                        .arg(id));
        });
}

} // namespace RegistrationData
