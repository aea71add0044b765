// Stand-ins of the admitting office's procedures that the department's registration and master
// patient search call: the search of the master file, similar persons, new hospital numbers,
// old accounts, the last-name check, and the room transfer of a stay.
#include "hospital/procedures/patient_data/RegistrationProcedures.h"
#include "hospital/RowLocks.h"
#include "hospital/PersonTown.h"
#include "platform/db/Connection.h"
#include "platform/db/MoneySum.h"
#include "platform/db/DbError.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Procedures.h"
#include "platform/db/RecordRow.h"

#include <QDate>

namespace {

// Whole years from the birth date to the day (0 without a birth date).
int registrationYearsBetween(const QDate& birth, const QDate& day)
{
    // An invalid QDate has year 0, so without this check the age would come out as some two
    // thousand years.
    if (!birth.isValid()) return 0;
    int years = day.year() - birth.year();
    // The year counts only once the birthday is reached: born 2000-06-15, the person is 23 on
    // 2024-06-14 and 24 the day after.
    if (day.month() < birth.month() || (day.month() == birth.month() && day.day() < birth.day())) --years;
    // A birth date after the day gives 0, not a negative age.
    return qMax(0, years);
}

// The age kept with the person, else the one the birth date gives today.
int registrationAgeOf(const Recordset& rs, int row, const QDate& today)
{
    // The kept age wins even when a birth date is there too, and it does not grow with time. A
    // null or blank one counts as not kept, and with no birth date either the age is 0.
    const QVariant kept = rs.valueAt(row, QStringLiteral("Age"));
    if (!kept.isNull() && !DbValue::text(kept).trimmed().isEmpty()) return int(DbValue::toLong(kept));
    return registrationYearsBetween(DbValue::toDateTime(rs.valueAt(row, QStringLiteral("BirthDate"))).date(), today);
}

// The day comes from the database connection, not from the workstation's clock, so ages agree
// between workstations.
QDate registrationServerDay(Connection& c) { return c.serverDateTime().date(); }

// Works in two steps: the SQL narrows by hospital number, or by names and sex, then the loop drops
// rows by birth date and age. The age has to be tested in code because it may come from the Age
// column or be worked out from the birth date. Rows found by hospital number pass through the same
// birth date and age tests.
Recordset masterPatientSearch(Connection& c, const MasterPatientSearch& k)
{
    const QString hospNum = k.hospNum.trimmed();
    // the town and province one value each, never the address book joined: a zip code another
    // program's book holds twice lists the person once, the names marked
    QString sql = QStringLiteral("SELECT M.LastName, M.FirstName, M.MiddleName, M.HospNum, M.BirthDate, M.Age, "
                                 "TRIM(COALESCE(M.HouseStreet, '') || ' ' || COALESCE(M.Barangay, '') || ' ' || "
                                 "COALESCE(%1, '') || ' ' || COALESCE(%2, '')) AS Address "
                                 "FROM PATIENT_DATA..tbMaster M WHERE ")
                      .arg(PersonTownValueSql(QStringLiteral("M"), QStringLiteral("Z")),
                           PersonProvinceValueSql(QStringLiteral("M"), QStringLiteral("Z")));
    // Filled in step with the conditions added to the text: each question mark needs its value
    // appended in the same order.
    QVariantList params;
    // With a hospital number the names and the sex are not looked at.
    if (!hospNum.isEmpty()) {
        sql += QStringLiteral("M.HospNum = ?");
        params << hospNum;
    } else {
        // This condition is there for every name search, which lets the optional ones below start
        // with AND. The escape character must stay the one Like::startsWith puts before wildcards
        // in the typed text.
        sql += QStringLiteral("UPPER(M.LastName) LIKE UPPER(?) ESCAPE '!'");
        params << Like::startsWith(k.lastName.trimmed());
        if (!k.firstName.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND UPPER(M.FirstName) LIKE UPPER(?) ESCAPE '!'");
            params << Like::startsWith(k.firstName.trimmed());
        }
        if (!k.middleName.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND UPPER(M.MiddleName) LIKE UPPER(?) ESCAPE '!'");
            params << Like::startsWith(k.middleName.trimmed());
        }
        if (!k.sex.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND M.Sex = ?");
            params << k.sex.trimmed();
        }
    }
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, M.HospNum");
    const Recordset found = c.query(sql, params);
    // "1980.05" becomes the parts 1980 and 05, compared as numbers, so 05 equals month 5. Empty
    // parts are skipped, so the first part given is taken as the year whatever stands before it.
    const QStringList birthParts = k.birthDate.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    const int lowerAge = k.lowerAge, upperAge = k.upperAge;
    // Read once before the loop, so the whole list is aged against the same day.
    const QDate today = registrationServerDay(c);
    QVector<QVector<QVariant>> rows;
    for (int r = 0; r < found.recordCount(); ++r) {
        const QDate birth = DbValue::toDateTime(found.valueAt(r, QStringLiteral("BirthDate"))).date();
        const int parts[3] = {birth.year(), birth.month(), birth.day()};
        bool keep = true;
        // Only the parts given are compared, in the order year, month, day, and a fourth or later
        // one is ignored. A person without a valid birth date drops out as soon as one part is
        // given.
        for (int i = 0; i < birthParts.size() && i < 3; ++i)
            if (!birth.isValid() || birthParts[i].toInt() != parts[i]) keep = false;
        const int age = registrationAgeOf(found, r, today);
        // Both bounds are inclusive: 20 to 30 keeps ages 20 and 30. An upper age of 0 switches off
        // the lower one as well. A person with neither age nor birth date counts as 0 and so stays
        // in a range that starts at 0.
        if (upperAge > 0 && (age < lowerAge || age > upperAge)) keep = false;
        if (!keep) continue;
        // Columns are read by their position in the SELECT above (0 to 3 the names and number, 6
        // the address), so a column added or moved there must be followed here and in the headings
        // below.
        rows.append({found.valueAt(r, 0), found.valueAt(r, 1), found.valueAt(r, 2), found.valueAt(r, 3),
                     birth.isValid() ? QVariant(birth.toString(QStringLiteral("MM/dd/yyyy"))) : QVariant(QString()), age,
                     found.valueAt(r, 6)});
    }
    return Recordset({QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                      QStringLiteral("HospNum"), QStringLiteral("BirthDate"), QStringLiteral("Age"), QStringLiteral("Address")},
                     rows);
}

// The names must match whole, though in any case, unlike the beginnings the master search takes.
// The age is compared in code since it may have to be worked out from the birth date; persons with
// neither age nor birth date match age 0.
Recordset similarRecords(Connection& c, const QString& lastName, const QString& firstName, int age)
{
    const Recordset found = c.query(QStringLiteral("SELECT HospNum, BirthDate, Age FROM PATIENT_DATA..tbMaster "
                                                   "WHERE UPPER(LastName) = UPPER(?) AND UPPER(FirstName) = UPPER(?)"),
                                    {lastName.trimmed(), firstName.trimmed()});
    const QDate today = registrationServerDay(c);
    QVector<QVector<QVariant>> rows;
    for (int r = 0; r < found.recordCount(); ++r)
        if (registrationAgeOf(found, r, today) == age) rows.append({found.valueAt(r, 0)});
    return Recordset({QStringLiteral("HospNum")}, rows);
}

Recordset newHospNum(Connection& c)
{
    // The callback answers whether a candidate is already taken: true when a person of the master
    // file holds it.
    const qint64 n = takeUnusedNumber(c, QStringLiteral("PATIENT_DATA..tbAdmLastNumber"), QStringLiteral("HospNum"),
                                      QStringLiteral("CounterID"), 1, [&](qint64 candidate) {
                                          const QString number = QString::number(candidate);
                                          // Eight digits are the limit: 99999999 still passes,
                                          // 100000000 raises the error, which ends the search for
                                          // a free number.
                                          if (number.size() > 8) throw DbError(QStringLiteral("The hospital numbers are used up."));
                                          return !c.query(QStringLiteral("SELECT 1 AS Found FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                                                          {number})
                                                      .isEmpty();
                                      });
    Recordset rs(QStringList{QStringLiteral("HospNum")}, {});
    rs.addRow({QString::number(n)});
    return rs;
}

Recordset oldAccounts(Connection& c, const QString& hospNum)
{
    // The GROUP BY is what gives no row for a person without old accounts; a bare sum would return
    // one row with a null amount.
    return c.query(QStringLiteral("SELECT %1 AS Amount FROM PATIENT_DATA..tbAdmOldAccounts WHERE HospNum = ? "
                                  "GROUP BY HospNum").arg(SumOfAmounts(QStringLiteral("Amount"))),
                   {hospNum.trimmed()});
}

Recordset validateLastName(Connection& c, const QString& lastName)
{
    // One match is enough, as callers need only know whether a row came back.
    return c.query(QStringLiteral("SELECT LastName FROM PATIENT_DATA..tbMaster WHERE UPPER(LastName) = UPPER(?) LIMIT 1"),
                   {lastName.trimmed()});
}

// Holds the stay, checks that it is open, records the move and then changes the room, all in one
// transaction, so the transfer record and the stay's room cannot disagree. The rate and the flag
// go into the transfer record only.
Recordset roomTransfer(Connection& c, const QString& idNum, const QString& room, const QDateTime& when, const QString& userID,
                       double rate, const QString& flag)
{
    const QString id = idNum.trimmed();
    // The stay's row first: a discharge or another transfer of the same stay at the same moment goes
    // before or after this one, never between its check and its write.
    TransactionGuard tx(c);
    HoldStay(c, id);
    const Recordset stay =
        c.query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND DcrDate IS NULL"), {id});
    // No row means either an unknown admission or one already discharged; both end here before
    // anything is written.
    if (stay.isEmpty()) throw DbError(QStringLiteral("Admission %1 is not an open in-patient stay; no room was changed.").arg(id));
    // The old room is the one read under the hold above, so the record names the room the stay is
    // leaving. A transfer to the room already held is recorded like any other.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientRoomTransfer (IDNum, OldRoomID, NewRoomID, TransferDate, "
                             "RoomRate, UserID, TransferFlag) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {id, stay.text(QStringLiteral("RoomID")), room.trimmed(), when, rate, userID, flag});
    // the stay's one row, by its identity
    UpdateRecordRow(tx, {.table = QStringLiteral("PATIENT_DATA..tbPatient"), .columns = {QStringLiteral("IDNum")}, .values = {id}},
                    {.names = {QStringLiteral("RoomID")}, .values = {room.trimmed()}});
    tx.commit();
    return {};
}

} // namespace

const Routine<const MasterPatientSearch&> PatientDataDb::sp_Adm_MasterPatientSearch{&masterPatientSearch};
const Routine<const QString&, const QString&, int> PatientDataDb::sp_AOPD_SearchSimilarRecords{&similarRecords};
const Routine<> PatientDataDb::sp_adm_GetNewHospNum{&newHospNum};
const Routine<const QString&> PatientDataDb::sp_Adm_ComputePatientsOldAccounts{&oldAccounts};
const Routine<const QString&> PatientDataDb::sp_Adm_ValidateLastName{&validateLastName};
const Routine<const QString&, const QString&, const QDateTime&, const QString&, double, const QString&> PatientDataDb::sp_Adm_RoomTransfer{
    &roomTransfer};

// By name: last name, first name, middle name, sex, hospital number, birth date, lower age, upper age.
CATHLAB_PROCEDURE("Patient_Data..sp_Adm_MasterPatientSearch", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_Adm_MasterPatientSearch.run(
        c, {.lastName = a.text(0), .firstName = a.text(1), .middleName = a.text(2), .sex = a.text(3), .hospNum = a.text(4),
            .birthDate = a.text(5), .lowerAge = int(DbValue::toLong(a.at(6))), .upperAge = int(DbValue::toLong(a.at(7)))});
});
// By name: last name, first name, age.
CATHLAB_PROCEDURE("PATIENT_DATA..sp_AOPD_SearchSimilarRecords", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_AOPD_SearchSimilarRecords.run(c, a.text(0), a.text(1), int(DbValue::toLong(a.at(2))));
});
// By name the number comes as the output parameter @HospNum.
CATHLAB_PROCEDURE("Patient_Data..sp_adm_GetNewHospNum",
                  [](Connection& c, const ProcedureArgs&) { return PatientDataDb::sp_adm_GetNewHospNum.run(c); });
CATHLAB_PROCEDURE("PATIENT_DATA..sp_Adm_ComputePatientsOldAccounts", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_Adm_ComputePatientsOldAccounts.run(c, a.text(0));
});
CATHLAB_PROCEDURE("Patient_Data..sp_Adm_ValidateLastName", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_Adm_ValidateLastName.run(c, a.text(0));
});
// By name: admission, new room, transfer date-time, user, room rate, flag.
CATHLAB_PROCEDURE("PATIENT_DATA..sp_Adm_RoomTransfer", [](Connection& c, const ProcedureArgs& a) {
    return PatientDataDb::sp_Adm_RoomTransfer.run(c, a.text(0), a.text(1), a.dateTime(2), a.text(3), a.number(4), a.text(5));
});
