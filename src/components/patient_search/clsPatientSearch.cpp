/*
 * Reads an in-patient stay, an out-patient visit and a patient's master record from the hospital
 * database into the objects the patient search component holds. Each query's result passes through
 * refuseTwins before fill copies the row and sets loaded, so a refused read never reaches the
 * fields. The fill methods go by column names, so a query must carry the column list written for
 * the fill it feeds. clsPatientSearch hands one connection to its three records and can read the
 * master record together with a stay or visit in one statement. Since fields may outlast a failed
 * read, loaded tells whether they may be used.
 */
#include "components/patient_search/clsPatientSearch.h"

#include "components/patient_search/PatientHeaderRecords.h"

#include "hospital/PersonTown.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/AdmissionNumber.h"

namespace {
// An SQL null becomes an empty QVariant, so a missing date stays distinct from a real one; a value
// goes through toDateTime, so the field holds a QDateTime whatever type the column came back as.
QVariant orNull(const Recordset& rs, const char* field)
{
    const QVariant v = rs.value(QString::fromLatin1(field));
    if (v.isNull()) return {};
    return QVariant(rs.toDateTime(QString::fromLatin1(field)));
}

clsAccount accountOf(const Recordset& rs)
{
    return {rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("Company"))};
}

// A stay's columns (alias P) with its room, company and history, and their joins: what
// clsAdmission::fill takes. The company is a catalogue's name: read as one value, marked where two
// rows hold its account number.
QString stayColumns()
{
    // HistoryRow is the history table's own key under another name: it is null when the left join
    // found no history, which blank diagnosis texts alone could not tell.
    return QStringLiteral("P.IDNum, P.HospNum, P.RoomID, R.RoomClass, R.RoomRate, P.AccountNum, %1 AS Company, P.PackageID, "
                          "P.AdmDate, P.DcrDate, P.BillingDate, H.IDNum AS HistoryRow, H.AdmittingDiagnosis, H.ChiefComplaint, "
                          "H.FinalDiagnosis, H.Procedures")
        .arg(PatientHeaderRecords::CompanySql(QStringLiteral("C"), QStringLiteral("P.AccountNum")));
}
// Left joins keep the stay in the result when its room or history is missing; inner joins would
// make such a stay look nonexistent.
const QString kStayJoins = QStringLiteral(
    "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
    "LEFT JOIN PATIENT_DATA..tbPatientHistory H ON H.IDNum = P.IDNum");

// A visit's columns (alias O) with its company (one value, as a stay's), and the visit's filter (its
// number, and its patient's unless blank): what clsOutPatient::OpenFrom takes.
QString visitColumns()
{
    return QStringLiteral("O.IDNum, O.HospNum, O.AccountNum, %1 AS Company, O.PackageID, O.OPDClass, O.AdmDate, O.DcrDate, O.BillingDate")
        .arg(PatientHeaderRecords::CompanySql(QStringLiteral("C"), QStringLiteral("O.AccountNum")));
}
// Takes three values in order: the visit number, then the patient's number twice. With a blank
// patient's number the test '' = '' holds and the visit number alone decides; with '123' the visit
// must also belong to patient 123.
const QString kVisitFilter = QStringLiteral("O.IDNum = ? AND (? = '' OR O.HospNum = ?)");

// The records of the patient a read of the component joins by their keys, as the workspace header's
// reads refuse them: where one of them gave the read a second row (another program's row of the key),
// it is told in words and neither row is taken. stay: the admission (with its history and its room,
// whose rate prices charges) or the visit of idNum; master: the master record of hospNum.
enum class StayRead { None, Admission, Visit };
void refuseTwins(Connection& c, const Recordset& rs, StayRead stay, const QString& idNum, const QString& hospNum, bool master)
{
    // The joins multiply rows: one stay with two history rows comes back as two rows, and so does
    // one stay whose room is on file twice. The count alone does not say which table is to blame,
    // so the candidates are listed with their keys below.
    if (rs.recordCount() < 2) return; // one row or none: nothing read twice
    QList<OneRowRead::Joined> records;
    const QString id = idNum.trimmed();
    // The room's key is taken from the row itself, since the caller knows only the admission
    // number; the columns read must therefore include RoomID. StayRead::None adds no stay table,
    // for a read of the master record alone.
    if (stay == StayRead::Admission)
        records << OneRowRead::Joined{StayTables::InPatient().stay, {id}} << OneRowRead::Joined{StayTables::InPatient().history, {id}}
                << OneRowRead::Joined{QStringLiteral("BUILD_FILE..tbCoRoom"), {rs.text(QStringLiteral("RoomID"))}};
    else if (stay == StayRead::Visit)
        records << OneRowRead::Joined{StayTables::OutPatient().stay, {id}};
    if (master) records << OneRowRead::Joined{QStringLiteral("PATIENT_DATA..tbMaster"), {hospNum.trimmed()}};
    OneRowRead::refuseJoinedTwins(c, rs, records);
}

// A master record's columns (alias M): what clsPatientMaster::fill takes. The town and province are
// one value each, marked where the address book holds the zip code twice: a catalogue's twin is no
// reason to refuse the patient.
QString masterColumns()
{
    // The key is renamed MasterRow because a joined read also carries the stay's or visit's own
    // HospNum; under one name the two could not be told apart.
    return QStringLiteral("M.HospNum AS MasterRow, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, M.HouseStreet, "
                          "M.Barangay, %1 AS City, %2 AS Province")
        .arg(PersonTownValueSql(QStringLiteral("M"), QStringLiteral("Z")), PersonProvinceValueSql(QStringLiteral("M"), QStringLiteral("Z")));
}
}

bool clsAdmission::load(Connection* conn, const QString& idNum)
{
    // The connection and number are kept so that Refresh can read the same stay again later.
    m_conn = conn;
    IDNumber = idNum.trimmed();
    Refresh();
    return loaded;
}

void clsAdmission::Refresh() { RefreshWith(QString(), {}); }

// Reads the stay afresh, with the caller's extra SQL columns added to the same statement, and
// returns the row so the caller can take those columns from it. Without a connection or a number
// it returns an empty Recordset and the stay counts as not loaded.
Recordset clsAdmission::RefreshWith(const QString& columns, const QVariantList& values)
{
    // Cleared before the query, so that an exception from it or from refuseTwins cannot leave the
    // former stay marked as loaded.
    loaded = false;
    if (!m_conn || IDNumber.isEmpty()) return Recordset();
    // the stay with its history, in one reading
    Recordset rs = m_conn->query(QStringLiteral("SELECT %1%2 FROM PATIENT_DATA..tbPatient P %3 WHERE P.IDNum = ?")
                                     .arg(stayColumns(), columns.isEmpty() ? QString() : QStringLiteral(", ") + columns, kStayJoins),
                                 QVariantList(values) << IDNumber);
    // The values for the extra columns were bound ahead of IDNumber because their placeholders
    // stand in the select list, before the WHERE clause.
    refuseTwins(*m_conn, rs, StayRead::Admission, IDNumber, QString(), false);
    fill(rs);
    return rs;
}

bool clsAdmission::fill(const Recordset& rs)
{
    loaded = false;
    // In a read joined with the master record a row comes back even when no stay matches; its null
    // IDNum is then the only sign that the stay is absent.
    if (rs.isEmpty() || rs.isNull(QStringLiteral("IDNum"))) return false;
    HospitalNumber = rs.text(QStringLiteral("HospNum"));
    Room.RoomID = rs.text(QStringLiteral("RoomID"));
    Room.RoomClassID = rs.text(QStringLiteral("RoomClass"));
    Room.RoomRate = rs.toDouble(QStringLiteral("RoomRate"));
    Account = accountOf(rs);
    PackageID = rs.text(QStringLiteral("PackageID"));
    AdmissionDate = orNull(rs, "AdmDate");
    DischargeDate = orNull(rs, "DcrDate");
    BillingDate = orNull(rs, "BillingDate");
    // Emptied first, so a stay without a history row does not keep the diagnoses of the one held
    // before.
    History = {};
    if (!rs.isNull(QStringLiteral("HistoryRow")))
        History = {rs.text(QStringLiteral("AdmittingDiagnosis")), rs.text(QStringLiteral("ChiefComplaint")),
                   rs.text(QStringLiteral("FinalDiagnosis")), rs.text(QStringLiteral("Procedures"))};
    loaded = true;
    return true;
}

// Fills the same fields as fill, but from a header record already read, without a query. It sets
// loaded unconditionally, so the caller must pass a stay that was found. The connection is left as
// it was, and a later Refresh depends on it.
void clsAdmission::TakeStay(const QString& idNum, const HeaderAdmission& stay)
{
    IDNumber = idNum.trimmed();
    HospitalNumber = stay.StayHospNum;
    Room.RoomID = stay.RoomID;
    Room.RoomClassID = stay.RoomClassID;
    Room.RoomRate = stay.RoomRateValue;
    Account = {stay.AccountNumber, stay.Company1};
    PackageID = stay.PackageID;
    // The header record marks a missing date by an invalid QDateTime; it is turned into an empty
    // QVariant, the form the other fill path gives.
    const auto orNull = [](const QDateTime& at) { return at.isValid() ? QVariant(at) : QVariant(); };
    AdmissionDate = orNull(stay.AdmissionDate);
    DischargeDate = orNull(stay.DischargeDate);
    BillingDate = orNull(stay.BillingDate);
    History = stay.HistoryFound ? clsHistory{stay.AdmittingDiagnosis, stay.ChiefComplaint, stay.FinalDiagnosis, stay.Procedures} : clsHistory{};
    loaded = true;
}

bool clsOutPatient::load(Connection* conn, const QString& idNum)
{
    m_conn = conn;
    return OpenOutPatient(idNum, QString());
}

// Uses the connection set earlier by load or setConnection; without one nothing is read and the
// result is false. The patient's number is kept as a filter, so Refresh repeats the same
// restriction.
bool clsOutPatient::OpenOutPatient(const QString& idNum, const QString& hospNum)
{
    IDNumber = idNum.trimmed();
    m_hospFilter = hospNum.trimmed();
    Refresh();
    return loaded;
}

void clsOutPatient::Refresh()
{
    loaded = false;
    if (!m_conn || IDNumber.isEmpty()) return;
    const Recordset rs = m_conn->query(QStringLiteral("SELECT %1 FROM PATIENT_DATA..TBOUTPATIENT O WHERE %2").arg(visitColumns(), kVisitFilter),
                                       {IDNumber, m_hospFilter, m_hospFilter});
    refuseTwins(*m_conn, rs, StayRead::Visit, IDNumber, QString(), false);
    fill(rs);
}

// Takes the visit from a row the caller has already read with visitColumns and checked for twins.
// The number and filter are stored for a later Refresh; they are not compared with the row.
bool clsOutPatient::OpenFrom(const QString& idNum, const QString& hospNum, const Recordset& rs)
{
    IDNumber = idNum.trimmed();
    m_hospFilter = hospNum.trimmed();
    loaded = false;
    return !IDNumber.isEmpty() && fill(rs);
}

bool clsOutPatient::fill(const Recordset& rs)
{
    loaded = false;
    if (rs.isEmpty() || rs.isNull(QStringLiteral("IDNum"))) return false;
    HospitalNumber = rs.text(QStringLiteral("HospNum"));
    Account = accountOf(rs);
    PackageID = rs.text(QStringLiteral("PackageID"));
    OPDClass = rs.text(QStringLiteral("OPDClass"));
    AdmissionDate = orNull(rs, "AdmDate");
    DischargeDate = orNull(rs, "DcrDate");
    BillingDate = orNull(rs, "BillingDate");
    loaded = true;
    return true;
}

bool clsPatientMaster::LoadPatient(const QString& hospNum)
{
    return m_conn && load(m_conn, hospNum);
}

// conn must not be null here, unlike in clsAdmission::load; LoadPatient and ValidatePatient test
// their connection before calling.
bool clsPatientMaster::load(Connection* conn, const QString& hospNum)
{
    m_conn = conn;
    loaded = false;
    HospNum = hospNum.trimmed();
    const Recordset rs =
        conn->query(QStringLiteral("SELECT %1 FROM PATIENT_DATA..tbMaster M WHERE M.HospNum = ?").arg(masterColumns()), {HospNum});
    refuseTwins(*conn, rs, StayRead::None, QString(), HospNum, true);
    return fill(rs);
}

// Does not set HospNum: the caller stores the number it asked for beforehand.
bool clsPatientMaster::fill(const Recordset& rs)
{
    loaded = false;
    if (rs.isEmpty() || rs.isNull(QStringLiteral("MasterRow"))) return false;
    LastName = rs.text(QStringLiteral("LastName"));
    FirstName = rs.text(QStringLiteral("FirstName"));
    MiddleName = rs.text(QStringLiteral("MiddleName"));
    Sex = rs.text(QStringLiteral("Sex"));
    BirthDate = orNull(rs, "BirthDate");
    QStringList parts;
    // Blank parts are left out, so no stray commas appear: "12 Rizal St", "", "Pasig", "" gives
    // "12 Rizal St, Pasig".
    for (const char* f : {"HouseStreet", "Barangay", "City", "Province"}) {
        const QString p = rs.text(QString::fromLatin1(f)).trimmed();
        if (!p.isEmpty()) parts << p;
    }
    Address.CompleteAddress = parts.join(QStringLiteral(", "));
    loaded = true;
    return true;
}

// The number's form decides whether the visits or the admissions are read. An empty result means
// either that no record was found or that it has no admission date.
QVariant StayAdmissionDate(Connection& conn, const QString& idNum)
{
    if (IsOutPatientNumber(idNum)) {
        clsOutPatient visit;
        return visit.load(&conn, idNum) ? visit.AdmissionDate : QVariant();
    }
    clsAdmission stay;
    return stay.load(&conn, idNum) ? stay.AdmissionDate : QVariant();
}

bool clsPatientSearch::InitConnection(Connection* conn, const QString& serverName)
{
    Q_UNUSED(serverName);
    const bool ok = connectTo(QStringLiteral("clsPatientSearch.InitConnection"), conn);
    if (ok) {
        // All three records share the component's connection, so their own Refresh and load
        // methods work without being handed one again.
        m_admission.setConnection(conn);
        m_class.clsOutPatient()->setConnection(conn);
        m_master.setConnection(conn);
    }
    return ok;
}

bool clsPatientSearch::ValidatePatient(const QString& hospNum)
{
    return m_conn && m_master.load(m_conn, hospNum);
}

bool clsPatientSearch::ValidateAdmission(const QString& idNum)
{
    return m_conn && m_admission.load(m_conn, idNum);
}

// The caller's stayJoins must take its placeholders in the order of stayValues, and the select
// list must have none, since the master's number is bound first. The one-row base table Q keeps
// the stay when the master record is missing, and the other way round.
Recordset clsPatientSearch::readWithMaster(const QString& hospNum, const QString& idNum, bool visit, const QString& stayColumns,
                                           const QString& stayJoins, const QVariantList& stayValues)
{
    m_master.HospNum = hospNum.trimmed();
    m_master.loaded = false;
    try {
        // one row whatever is found: the master record and the stay each joined to it by its own number
        const Recordset rs =
            m_conn->query(QStringLiteral("SELECT %1, %2 FROM (SELECT 1 AS One) Q LEFT JOIN PATIENT_DATA..tbMaster M ON M.HospNum = ? %3")
                              .arg(masterColumns(), stayColumns, stayJoins),
                          QVariantList{m_master.HospNum} + stayValues);
        refuseTwins(*m_conn, rs, visit ? StayRead::Visit : StayRead::Admission, idNum, m_master.HospNum, true);
        return rs;
    } catch (...) {
        // a read that failed or was refused leaves the component holding nobody, never the patient
        // chosen before beside the new numbers
        Clear();
        throw;
    }
}

// One row feeds both fills. If the patient is missing and admissionWithoutPatient is false, it
// returns before touching m_admission, which keeps what it held; found.admission is then false
// even if the row carries a stay.
clsPatientSearch::Validated clsPatientSearch::ValidatePatientAndAdmission(const QString& hospNum, const QString& idNum,
                                                                          bool admissionWithoutPatient)
{
    if (!m_conn) return {};
    const Recordset rs = readWithMaster(hospNum, idNum, false, stayColumns(),
                                        QStringLiteral("LEFT JOIN PATIENT_DATA..tbPatient P ON P.IDNum = ? ") + kStayJoins, {idNum.trimmed()});
    Validated found;
    found.patient = m_master.fill(rs);
    if (!found.patient && !admissionWithoutPatient) return found;
    m_admission.IDNumber = idNum.trimmed();
    m_admission.loaded = false;
    // A blank number is never taken as found, even if the join matched a row whose IDNum is blank.
    found.admission = !m_admission.IDNumber.isEmpty() && m_admission.fill(rs);
    return found;
}

clsPatientSearch::Validated clsPatientSearch::ValidatePatientAndVisit(const QString& hospNum, const QString& idNum, bool visitWithoutPatient)
{
    if (!m_conn) return {};
    const QString filter = hospNum.trimmed();
    // The filter stands in the ON clause, not in a WHERE, so a visit that does not match leaves
    // the master record's row in place.
    const Recordset rs = readWithMaster(hospNum, idNum, true, visitColumns(), QStringLiteral("LEFT JOIN PATIENT_DATA..TBOUTPATIENT O ON %1").arg(kVisitFilter),
                                        {idNum.trimmed(), filter, filter});
    Validated found;
    found.patient = m_master.fill(rs);
    if (!found.patient && !visitWithoutPatient) return found;
    found.admission = m_class.clsOutPatient()->OpenFrom(idNum, hospNum, rs);
    return found;
}

// Drops the loaded marks and the stay's and visit's numbers, so a Refresh of either reads nothing.
// The other fields keep their old values, and so must not be read without testing loaded.
void clsPatientSearch::Clear()
{
    m_admission.IDNumber.clear();
    m_admission.loaded = false;
    m_master.loaded = false;
    m_class.clsOutPatient()->IDNumber.clear();
    m_class.clsOutPatient()->loaded = false;
}

CATHLAB_COMPONENT("MasterSearch.clsPatientSearch", clsPatientSearch);
