// What was issued to an admission and what came back: the drug catalogue's issued quantities,
// counters and posted lists, the issued-items pick lists and the patient component. Issues are
// stock-card lines with a negative quantity; returns and reversals bring it back under the same
// charge slip.
#include "components/Drugs.h"
#include "components/StationComponents.h"
#include "components/code_search/frmCodeSearchList.h"
#include "components/patient_search/PatientHeaderRecords.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MoneySum.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <algorithm>

namespace {
// What the item master says of a stock-card line `S` (`value` over "M"), one value however many rows
// another program stored for the item, marked when more than one does.
QString itemMaster(const QString& value)
{
    return OneRowRead::valueSql(QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("M"), value, QStringLiteral("M.ItemID = S.ItemID"));
}
const QString kMedicines = QStringLiteral("20");
const QString kSupplies = QStringLiteral("21");

QString nextOnCounter(Connection* c, const char* counter)
{
    if (!c) throw DbError(QStringLiteral("The drug catalogue is not connected."));
    const QVariant last = c->scalar(QStringLiteral("SELECT LastNumber FROM INVENTORY..tbInvSlipCounter WHERE CounterID = ?"),
                                    {QString::fromLatin1(counter)});
    if (last.isNull()) throw DbError(QStringLiteral("The counter %1 is missing from INVENTORY..tbInvSlipCounter.").arg(QLatin1String(counter)));
    return QString::number(DbValue::toLong(last) + 1);
}

Recordset postedLines(Connection* c, const QString& idNum, const QString& location)
{
    if (!c) throw DbError(QStringLiteral("The drug catalogue is not connected."));
    // An issue shows its charge slip; a return its credit memo, with the quantity and amount it brought back.
    return c->query(
        QStringLiteral("SELECT S.TransDate, "
                       "CASE WHEN S.Quantity < 0 THEN S.RefNum ELSE COALESCE(S.CreditMemoNum, S.RefNum) END AS RefNum, "
                       "COALESCE(U.LastName || ', ' || U.FirstName, S.UserID) AS IssuedBy, %1 AS ItemName, "
                       "S.ItemID, CASE WHEN S.Quantity < 0 THEN 'ISSUED' ELSE 'Returned' END AS TransactionKind, "
                       "ABS(S.Quantity) AS Quantity, ABS(S.Amount) AS Amount, S.UserID AS Encoder, "
                       "%2 AS GenericName, %3 AS UnitOfMeasure, S.LocationID, "
                       "S.SequenceNumber, COALESCE(S.Remarks, '') AS Remarks "
                       "FROM INVENTORY..tbInvStockCard S "
                       "LEFT OUTER JOIN PASSWORD..tbPasswordMain U ON U.EmployeeID = S.UserID "
                       "WHERE S.IDNum = ? AND S.LocationID = ? ORDER BY S.TransDate, S.SequenceNumber")
            .arg(itemMaster(QStringLiteral("M.ItemName")), itemMaster(QStringLiteral("M.GenericName")),
                 itemMaster(QStringLiteral("M.UnitOfMeasure"))),
        {idNum.trimmed(), location});
}
} // namespace

double IssuedOnSlip(Connection& c, const QString& idNum, const QString& chargeSlip, const QString& itemID, const QString& location)
{
    const QVariant v = c.scalar(QStringLiteral("SELECT -SUM(Quantity) FROM INVENTORY..tbInvStockCard "
                                               "WHERE IDNum = ? AND RefNum = ? AND ItemID = ? AND LocationID = ?"),
                                {idNum.trimmed(), chargeSlip.trimmed(), itemID.trimmed(), location.trimmed()});
    return qMax(0.0, DbValue::toDouble(v));
}

Money ReturnCredit(Connection& c, const QString& idNum, const QString& chargeSlip, const QString& itemID, const QString& location,
                   double returned)
{
    // an issue is kept as a negative quantity with its amount; what comes back, the other way round
    const Recordset rs = c.query(QStringLiteral("SELECT SUM(CASE WHEN Quantity < 0 THEN -Quantity ELSE 0 END) AS Issued, %1 AS IssuedCentavos, "
                                                "-SUM(Quantity) AS LeftQuantity, %2 AS LeftCentavos FROM INVENTORY..tbInvStockCard "
                                                "WHERE IDNum = ? AND RefNum = ? AND ItemID = ? AND LocationID = ?")
                                     .arg(SumOfCentavos(QStringLiteral("CASE WHEN Quantity < 0 THEN Amount ELSE 0 END")),
                                          SumOfCentavos(QStringLiteral("Amount"))),
                                 {idNum.trimmed(), chargeSlip.trimmed(), itemID.trimmed(), location.trimmed()});
    if (rs.isEmpty() || returned <= 0) return Money();
    const Money left = MoneyFromCentavos(rs.value(QStringLiteral("LeftCentavos")));
    if (returned >= rs.toDouble(QStringLiteral("LeftQuantity"))) return left;
    return std::min(left, MoneyFromCentavos(rs.value(QStringLiteral("IssuedCentavos"))).share(returned, rs.toDouble(QStringLiteral("Issued"))));
}

double clsDrug::QuantityIssued(const QString& idNum, const QString& itemID)
{
    if (!m_conn || itemID.trimmed().isEmpty()) return 0;
    const QVariant v = m_conn->scalar(QStringLiteral("SELECT -SUM(Quantity) FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = ?"),
                                      {idNum.trimmed(), itemID.trimmed()});
    return qMax(0.0, DbValue::toDouble(v));
}

QString clsDrug::CurrentAdjustmentSlip() { return nextOnCounter(m_conn, "ADJUSTSLIP"); }
Recordset clsDrug::ListPostedDrugs(const QString& idNum, int) { return postedLines(m_conn, idNum, kMedicines); }
Recordset clsDrug::ListPostedCSR(const QString& idNum, int) { return postedLines(m_conn, idNum, kSupplies); }

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString& idNum, const QString& title)
{
    return pick(idNum, QString(), title);
}

QString clsIssuedMedicines::ShowList(const QString& idNum, const QString& chargeSlip, const QLabel* patientName)
{
    const QString who = patientName ? patientName->text().trimmed() : QString();
    return pick(idNum, chargeSlip, QStringLiteral("Charge Slip %1%2").arg(chargeSlip.trimmed(), who.isEmpty() ? QString() : QStringLiteral(" - ") + who));
}

QString clsIssuedMedicines::pick(const QString& idNum, const QString& chargeSlip, const QString& title)
{
    Chargeslip.clear();
    IssuedQuantity = 0;
    if (!m_conn) return QString();
    // one row a slip's item, whatever spelling each of its lines was written with (grouped by the
    // key rule's fold: UPPER leaves "ã" small, so "c1002ã" and "C1002Ã" stood apart), under the
    // catalogue's code of the item
    // (the sums made on the stock card alone, the catalogue read after: an item another program gave
    // a second row there is issued once, its name marked)
    QString sql = QStringLiteral("SELECT KEYTEXT(S.RefNum) AS RefNum, KEYTEXT(S.ItemID) AS ItemKey, -SUM(S.Quantity) AS Issued "
                                 "FROM INVENTORY..tbInvStockCard S "
                                 "WHERE S.IDNum = ? AND S.LocationID = ? AND COALESCE(S.RefNum, '') <> '' ");
    QVariantList params{idNum.trimmed(), DrugsORCSR ? kMedicines : kSupplies};
    if (!chargeSlip.trimmed().isEmpty()) {
        sql += QStringLiteral("AND S.RefNum = ? ");
        params << chargeSlip.trimmed();
    }
    sql += QStringLiteral("GROUP BY KEYTEXT(S.RefNum), KEYTEXT(S.ItemID) HAVING SUM(S.Quantity) < 0");
    const Recordset rs = m_conn->query(
        QStringLiteral("SELECT G.RefNum, COALESCE((SELECT MIN(M.ItemID) FROM INVENTORY..TBINVMASTER M WHERE M.ItemID = G.ItemKey), G.ItemKey) "
                       "AS ItemID, %1 AS ItemName, G.Issued FROM (%2) G ORDER BY 1, 2")
            .arg(OneRowRead::valueSql(QStringLiteral("INVENTORY..TBINVMASTER"), QStringLiteral("M"), QStringLiteral("M.ItemName"),
                                      QStringLiteral("M.ItemID = G.ItemKey")),
                 sql),
        params);
    QList<QStringList> rows;
    QList<double> issued;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const double q = DbValue::toDouble(rs.valueAt(r, 3));
        rows << QStringList{DbValue::text(rs.valueAt(r, 1)).trimmed(), DbValue::text(rs.valueAt(r, 2)).trimmed(),
                            DbValue::text(rs.valueAt(r, 0)).trimmed(), QString::number(q)};
        issued << q;
    }
    frmCodeSearchList list(title, {QStringLiteral("Code"), QStringLiteral("Item"), QStringLiteral("Charge Slip"), QStringLiteral("Issued")},
                           rows);
    list.setObjectName(QStringLiteral("frmIssuedItems"));
    runModal(&list);
    if (list.ChosenRow < 0 || list.ChosenRow >= rows.size()) return QString();
    Chargeslip = rows[list.ChosenRow][2];
    IssuedQuantity = issued[list.ChosenRow];
    return rows[list.ChosenRow][0];
}

bool Patient::LoadInfo(const QString& idNum)
{
    if (!m_conn || idNum.trimmed().isEmpty()) return false;
    const QString id = idNum.trimmed();
    const bool outPatient = IsOutPatientNumber(id);
    const StayTables& stay = outPatient ? StayTables::OutPatient() : StayTables::InPatient();
    // the doctor's and the station's names read by their codes as one value each, marked where two
    // rows of their catalogue hold the code
    const QString doctorName = PatientHeaderRecords::DoctorNameSql(QStringLiteral("D"), outPatient ? QStringLiteral("O.RequestingDr")
                                                                                                    : QStringLiteral("P.AttendingDr1"));
    const Recordset rs = outPatient
        ? m_conn->query(QStringLiteral("SELECT O.IDNum, O.HospNum, 'OPD' AS RoomID, '' AS RoomClass, '' AS StationID, '' AS Station, "
                                       "O.RequestingDr AS Doctor, %1 AS DoctorName, M.LastName, M.FirstName, M.MiddleName, M.Sex, "
                                       "M.BirthDate FROM PATIENT_DATA..TBOUTPATIENT O "
                                       "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = O.HospNum WHERE O.IDNum = ?")
                            .arg(doctorName),
                        {id})
        : m_conn->query(QStringLiteral("SELECT P.IDNum, P.HospNum, P.RoomID, R.RoomClass, R.StationID, %2 AS Station, P.AttendingDr1 AS Doctor, "
                                       "%1 AS DoctorName, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate "
                                       "FROM PATIENT_DATA..tbPatient P "
                                       "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
                                       "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID WHERE P.IDNum = ?")
                            .arg(doctorName, OneRowRead::valueSql(QStringLiteral("STATION..tbNurseStation"), QStringLiteral("S"),
                                                                  QStringLiteral("S.Station"),
                                                                  QStringLiteral("S.StationID = R.StationID"))),
                        {id});
    if (rs.isEmpty()) return false;
    // an admission, patient or room another program stored twice is refused in words, nothing of
    // either row taken (the returns post under this patient)
    QList<OneRowRead::Joined> records{{stay.stay, {id}}, {QStringLiteral("PATIENT_DATA..tbMaster"), {rs.text(QStringLiteral("HospNum")).trimmed()}}};
    if (!outPatient) records << OneRowRead::Joined{QStringLiteral("BUILD_FILE..tbCoRoom"), {rs.text(QStringLiteral("RoomID")).trimmed()}};
    OneRowRead::refuseJoinedTwins(*m_conn, rs, records);
    AdmissionNumber = rs.text(QStringLiteral("IDNum")).trimmed();
    HospitalNumber = rs.text(QStringLiteral("HospNum")).trimmed();
    StationID = rs.text(QStringLiteral("StationID")).trimmed();
    Station = rs.text(QStringLiteral("Station")).trimmed();
    PatientName = QStringLiteral("%1, %2 %3")
                      .arg(rs.text(QStringLiteral("LastName")).trimmed(), rs.text(QStringLiteral("FirstName")).trimmed(),
                           rs.text(QStringLiteral("MiddleName")).trimmed())
                      .trimmed();
    RoomNumber = rs.text(QStringLiteral("RoomID")).trimmed();
    const QString roomClass = rs.text(QStringLiteral("RoomClass")).trimmed();
    Room = roomClass.isEmpty() ? QString() : QStringLiteral("CLASS ") + roomClass;
    Sex = rs.text(QStringLiteral("Sex")).trimmed();
    Age = PatientHeaderRecords::AgeOn(rs.toDateTime(QStringLiteral("BirthDate")), QDate::currentDate());
    // a code no doctor holds is shown as it is
    const QString name = rs.text(QStringLiteral("DoctorName")).trimmed();
    Doctor = name.isEmpty() ? rs.text(QStringLiteral("Doctor")).trimmed() : name;
    return true;
}
