#include "components/patient_search/clsPatientSearch.h"

#include "components/patient_search/PatientHeaderRecords.h"

#include "hospital/PersonTown.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"

namespace {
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
}

bool clsAdmission::load(Connection* conn, const QString& idNum)
{
    m_conn = conn;
    IDNumber = idNum.trimmed();
    Refresh();
    return loaded;
}

void clsAdmission::Refresh() { RefreshWith(QString(), {}); }

Recordset clsAdmission::RefreshWith(const QString& columns, const QVariantList& values)
{
    loaded = false;
    if (!m_conn || IDNumber.isEmpty()) return Recordset();
    // the stay with its history, in one reading
    Recordset rs = m_conn->query(QStringLiteral(
        "SELECT P.IDNum, P.HospNum, P.RoomID, R.RoomClass, R.RoomRate, P.AccountNum, C.Company, P.PackageID, "
        "P.AdmDate, P.DcrDate, P.BillingDate, H.IDNum AS HistoryRow, H.AdmittingDiagnosis, H.ChiefComplaint, "
        "H.FinalDiagnosis, H.Procedures%1 FROM PATIENT_DATA..tbPatient P "
        "LEFT JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
        "LEFT JOIN BUILD_FILE..TBCOCOMPANY C ON C.AccountNum = P.AccountNum "
        "LEFT JOIN PATIENT_DATA..tbPatientHistory H ON H.IDNum = P.IDNum WHERE P.IDNum = ?")
                                     .arg(columns.isEmpty() ? QString() : QStringLiteral(", ") + columns),
                                 QVariantList(values) << IDNumber);
    if (rs.isEmpty()) return rs;
    HospitalNumber = rs.text(QStringLiteral("HospNum"));
    Room.RoomID = rs.text(QStringLiteral("RoomID"));
    Room.RoomClassID = rs.text(QStringLiteral("RoomClass"));
    Room.RoomRate = rs.toDouble(QStringLiteral("RoomRate"));
    Account = accountOf(rs);
    PackageID = rs.text(QStringLiteral("PackageID"));
    AdmissionDate = orNull(rs, "AdmDate");
    DischargeDate = orNull(rs, "DcrDate");
    BillingDate = orNull(rs, "BillingDate");
    History = {};
    if (!rs.isNull(QStringLiteral("HistoryRow")))
        History = {rs.text(QStringLiteral("AdmittingDiagnosis")), rs.text(QStringLiteral("ChiefComplaint")),
                   rs.text(QStringLiteral("FinalDiagnosis")), rs.text(QStringLiteral("Procedures"))};
    loaded = true;
    return rs;
}

void clsAdmission::TakeStay(const QString& idNum, const HeaderAdmission& stay)
{
    IDNumber = idNum.trimmed();
    HospitalNumber = stay.StayHospNum;
    Room.RoomID = stay.RoomID;
    Room.RoomClassID = stay.RoomClassID;
    Room.RoomRate = stay.RoomRateValue;
    Account = {stay.AccountNumber, stay.Company1};
    PackageID = stay.PackageID;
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
    Recordset rs = m_conn->query(QStringLiteral(
        "SELECT O.IDNum, O.HospNum, O.AccountNum, C.Company, O.PackageID, O.OPDClass, O.AdmDate, O.DcrDate, "
        "O.BillingDate FROM PATIENT_DATA..TBOUTPATIENT O "
        "LEFT JOIN BUILD_FILE..TBCOCOMPANY C ON C.AccountNum = O.AccountNum "
        "WHERE O.IDNum = ? AND (? = '' OR O.HospNum = ?)"), {IDNumber, m_hospFilter, m_hospFilter});
    if (rs.isEmpty()) return;
    HospitalNumber = rs.text(QStringLiteral("HospNum"));
    Account = accountOf(rs);
    PackageID = rs.text(QStringLiteral("PackageID"));
    OPDClass = rs.text(QStringLiteral("OPDClass"));
    AdmissionDate = orNull(rs, "AdmDate");
    DischargeDate = orNull(rs, "DcrDate");
    BillingDate = orNull(rs, "BillingDate");
    loaded = true;
}

bool clsPatientMaster::LoadPatient(const QString& hospNum)
{
    return m_conn && load(m_conn, hospNum);
}

bool clsPatientMaster::load(Connection* conn, const QString& hospNum)
{
    m_conn = conn;
    loaded = false;
    HospNum = hospNum.trimmed();
    Recordset rs = conn->query(QStringLiteral("SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, M.HouseStreet, "
                                              "M.Barangay, %1 AS City, %2 AS Province FROM PATIENT_DATA..tbMaster M %3 WHERE M.HospNum = ?")
                                   .arg(PersonTownSql(QStringLiteral("M"), QStringLiteral("Z")),
                                        PersonProvinceSql(QStringLiteral("M"), QStringLiteral("Z")),
                                        PersonTownJoinSql(QStringLiteral("M"), QStringLiteral("Z"))),
                               {HospNum});
    if (rs.isEmpty()) return false;
    LastName = rs.text(QStringLiteral("LastName"));
    FirstName = rs.text(QStringLiteral("FirstName"));
    MiddleName = rs.text(QStringLiteral("MiddleName"));
    Sex = rs.text(QStringLiteral("Sex"));
    BirthDate = orNull(rs, "BirthDate");
    QStringList parts;
    for (const char* f : {"HouseStreet", "Barangay", "City", "Province"}) {
        const QString p = rs.text(QString::fromLatin1(f)).trimmed();
        if (!p.isEmpty()) parts << p;
    }
    Address.CompleteAddress = parts.join(QStringLiteral(", "));
    loaded = true;
    return true;
}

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

void clsPatientSearch::Clear()
{
    m_admission.IDNumber.clear();
    m_admission.loaded = false;
    m_master.loaded = false;
    m_class.clsOutPatient()->IDNumber.clear();
    m_class.clsOutPatient()->loaded = false;
}

CATHLAB_COMPONENT("MasterSearch.clsPatientSearch", clsPatientSearch);
