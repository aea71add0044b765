/*
 * Reads the records behind a patient's header: an in-patient stay, an out-patient visit, the
 * visit's patient, and the master record with its account and company. Each reader clears its out
 * structure, queries, answers false when no row is found, and checks for doubled records before it
 * copies a field. Side tables are outer-joined, so a missing history or flags row leaves NULL
 * columns and does not hide the stay. Catalogue names come from scalar SQL expressions, which
 * cannot multiply the joined rows. The helpers at the top rely on the column aliases that the
 * SELECTs give.
 */
#include "components/patient_search/PatientHeaderRecords.h"

#include "hospital/CivilStatusText.h"
#include "hospital/PersonNationality.h"
#include "hospital/PersonTown.h"
#include "hospital/SeniorCitizen.h"
#include "hospital/StayTables.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"

#include <QStringList>
#include <iterator>

namespace {

QDate today()
{
    return QDate::currentDate();
}

// The row must carry the name parts, Sex, CivilStatus and BirthDate under exactly these names;
// ValidateAdmission and LoadVisitPatient both select them so. The age is counted to today, not to
// the admission, so an old stay opened again shows the patient's present age.
void fillPatient(const Recordset& rs, HeaderPatient& p)
{
    p.LastName = rs.text(QStringLiteral("LastName"));
    p.FirstName = rs.text(QStringLiteral("FirstName"));
    p.MiddleName = rs.text(QStringLiteral("MiddleName"));
    p.Sex = rs.text(QStringLiteral("Sex"));
    p.CivilStatusDescription = rs.text(QStringLiteral("CivilStatus"));
    p.BirthDate = rs.toDateTime(QStringLiteral("BirthDate"));
    p.Age = PatientHeaderRecords::AgeOn(p.BirthDate, today());
}

// A section flag of a tbPatient2 row: only a 1 opens the section; a NULL counts as 0 (cash basis),
// as the patient lists' cash-basis text reads it.
bool flag(const Recordset& rs, const char* f)
{
    return !rs.isNull(QString::fromLatin1(f)) && rs.toBool(QString::fromLatin1(f));
}

// A doctor read with the stay (columns <alias>ID, <alias>Last, ...): its code as the stay keeps it
// less its blanks, its name (column <alias>Name) when the code is on the doctors' file.
HeaderDoctor doctor(const Recordset& rs, const QString& codeColumn, const char* alias)
{
    HeaderDoctor d;
    d.Code = rs.text(codeColumn).trimmed();
    if (!d.Code.isEmpty()) d.CompleteName = rs.text(QString::fromLatin1(alias) + QStringLiteral("Name")).trimmed();
    return d;
}

// The master record's address: its filled parts, joined.
QString completeAddress(const Recordset& rs)
{
    QStringList parts;
    // The order here is the order in the address. Blank parts are dropped before joining, so no
    // doubled commas appear: street "12 Main St", no barangay, city "Naga" and no province give
    // "12 Main St, Naga". City and Province are aliases that the SELECT must supply.
    for (const char* f : {"HouseStreet", "Barangay", "City", "Province"}) {
        const QString p = rs.text(QString::fromLatin1(f)).trimmed();
        if (!p.isEmpty()) parts << p;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

namespace PatientHeaderRecords {

// Builds an expression for a SELECT list that gives the company's name for an account. Both
// arguments are pasted into the SQL as they stand, so they must be an alias and a column reference
// chosen by the program, not a value typed by a user. The account is compared as it is, without
// trimming.
QString CompanySql(const QString& alias, const QString& account)
{
    return OneRowRead::valueSql(QStringLiteral("BUILD_FILE..TBCOCOMPANY"), alias, alias + QStringLiteral(".Company"),
                                alias + QStringLiteral(".AccountNum = ") + account);
}

// Gives "Last, First Middle" as one expression. In SQL a NULL part would make the whole || chain
// NULL, hence a COALESCE around each part; the outer TRIM takes off the blank that a missing
// middle name leaves, so "Cruz", "Ana" and NULL give "Cruz, Ana". Only the given code is trimmed,
// DoctorID is compared as stored. The code may be a whole expression, as OpenOutPatient passes it.
QString DoctorNameSql(const QString& alias, const QString& code)
{
    return OneRowRead::valueSql(QStringLiteral("BUILD_FILE..tbCoDoctor"), alias,
                                QStringLiteral("TRIM(TRIM(COALESCE(%1.LastName, '')) || ', ' || TRIM(COALESCE(%1.FirstName, '')) || ' ' || "
                                               "TRIM(COALESCE(%1.MiddleName, '')))")
                                    .arg(alias),
                                QStringLiteral("%1.DoctorID = TRIM(%2)").arg(alias, code));
}

// Whole years on the given day: the difference of the years, less one while that year's birthday
// is still to come. Born on 15 June 1980, the answer is 39 on 14 June 2020 and 40 the day after. A
// person born on 29 February turns a year older on 1 March of a common year. A birth date later
// than the day gives 0, and an invalid one an empty text, so that an unknown age is not shown as
// 0.
QString AgeOn(const QDateTime& birth, const QDate& day)
{
    if (!birth.isValid()) return {};
    const QDate b = birth.date();
    int years = day.year() - b.year();
    if (day.month() < b.month() || (day.month() == b.month() && day.day() < b.day())) --years;
    return QString::number(qMax(0, years));
}

// Fills the header of one in-patient stay from a single SELECT. Because out is cleared first, a
// false answer leaves the structure's defaults and nothing of a patient read before.
bool ValidateAdmission(Connection& c, const QString& idNum, HeaderAdmission& out)
{
    out = HeaderAdmission{};
    // Column names of the section flags. They are paired by index with the members array further
    // down, so a flag is added to both arrays at the same place; otherwise a section would take
    // another one's flag.
    static const char* const flags[] = {"OkeyLab", "OkeyXray", "OkeyUltra", "OkeyPH", "OkeyCS", "OkeyCT",
                                        "OkeyPT",  "OkeyHS",   "OkeyRTS",   "OkeyNU", "OkeyAU"};
    // The catalogues' names (doctors, companies, diet, packages, the address book's town and province)
    // are read as one value each: a code another program stored twice gives its name marked with the
    // rows' count, never one row's as the only one. Each doctor by the code as the stay keeps it, less
    // its blanks.
    const auto named = [](const char* table, const char* alias, const QString& value, const QString& where) {
        return OneRowRead::valueSql(QString::fromLatin1(table), QString::fromLatin1(alias), value, where);
    };
    // The lambdas put together entries of the column list: as gives an expression its column name,
    // and orBlank also turns a NULL name into an empty text.
    const auto as = [](const QString& value, const char* name) { return value + QStringLiteral(" AS ") + QString::fromLatin1(name); };
    const auto orBlank = [&as](const QString& value, const char* name) { return as(QStringLiteral("COALESCE(%1, '')").arg(value), name); };
    // The alias serves twice: as the table's alias inside the expression and as the prefix of the
    // result column. doctor() puts the same column name together again, so "D1" here and "D1" in
    // the later call must agree.
    const auto doctorName = [](const char* alias, const char* code) {
        const QString a = QString::fromLatin1(alias);
        return DoctorNameSql(a, QString::fromLatin1(code)) + QStringLiteral(" AS %1Name").arg(a);
    };
    // HistoryRow, FlagsRow, MembershipRow and MasterHospNum are probes: each is the key of an
    // outer-joined row, so a NULL there tells that the row is missing, which a blank data column
    // could not. LatestAccount comes from the newest stay of the same hospital number, which need
    // not be the stay being read.
    QStringList columns{
        QStringLiteral("P.AdmDate, P.DcrDate, P.BillingDate, P.RoomID, P.AccountNum, P.AttendingDr1, R.RoomClass, R.RoomRate, "
                       "M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate"),
        as(CivilStatusNameSql(QStringLiteral("M.CivilStatus")), "CivilStatus"),
        QStringLiteral("H.AdmittingDiagnosis, H.ChiefComplaint, H.FinalDiagnosis, I.AdmittingDr, I.AttendingDr2, I.HowAdmitted, "
                       "I.AdmittingImpression, COALESCE(P.HospNum, '') AS StayHospNum, COALESCE(P.AccountNum, '') AS Account1, "
                       "COALESCE(P.AccountNumII, '') AS Account2, P.PackageID, H.IDNum AS HistoryRow, H.Procedures, H.Precautions, "
                       "F.IDNum AS FlagsRow"),
        orBlank(CompanySql(QStringLiteral("C1"), QStringLiteral("P.AccountNum")), "Company1"),
        orBlank(CompanySql(QStringLiteral("C2"), QStringLiteral("P.AccountNumII")), "Company2"),
        doctorName("D1", "P.AttendingDr1"),
        doctorName("D2", "I.AttendingDr2"),
        doctorName("D3", "I.AdmittingDr"),
        as(named("BUILD_FILE..tbCoDiet", "T", QStringLiteral("T.Diet"), QStringLiteral("T.DietID = F.DietID")), "Diet"),
        QStringLiteral("M.HospNum AS MasterHospNum, M.HouseStreet, M.Barangay, X.BloodType"),
        as(PersonTownValueSql(QStringLiteral("M"), QStringLiteral("Z")), "City"),
        as(PersonProvinceValueSql(QStringLiteral("M"), QStringLiteral("Z")), "Province"),
        QStringLiteral("(SELECT L.AccountNum FROM PATIENT_DATA..tbPatient L WHERE L.HospNum = P.HospNum "
                       "ORDER BY L.AdmDate DESC LIMIT 1) AS LatestAccount, "
                       "PH.IDNum AS MembershipRow, PH.MemberType, P.AdmType, COALESCE(F.transplantID, '0') AS transplantID, "
                       "COALESCE(F.dialysisID, '0') AS dialysisID, COALESCE(F.VIP, 0) AS VIP"),
        orBlank(named("BUILD_FILE..tbExecPackageCode", "EP", QStringLiteral("EP.Description"), QStringLiteral("EP.PackageID = F.PackageID")),
                "ExecutivePackage"),
        orBlank(named("BUILD_FILE..tbCoAdmPackage", "AP", QStringLiteral("AP.Package"), QStringLiteral("AP.PackageID = F.PackageID")),
                "AdmissionPackage")};
    for (const char* f : flags) columns << QStringLiteral("F.") + QString::fromLatin1(f);
    // Only tbPatient decides whether the stay is found. X is joined through M and not through P,
    // so without a tbMaster row the tbMaster2 columns are NULL as well. The stay's number is bound
    // at the placeholder and not written into the text.
    Recordset rs = c.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM PATIENT_DATA..tbPatient P "
                                              "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum "
                                              "LEFT OUTER JOIN PATIENT_DATA..tbMaster2 X ON X.HospNum = M.HospNum "
                                              "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID "
                                              "LEFT OUTER JOIN PATIENT_DATA..tbPatientHistory H ON H.IDNum = P.IDNum "
                                              "LEFT OUTER JOIN PATIENT_DATA..tbPatientAdmInfo I ON I.IDNum = P.IDNum "
                                              "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 F ON F.IDNum = P.IDNum "
                                              "LEFT OUTER JOIN MEDICARE..tbPHICMembership PH ON PH.IDNum = P.IDNum WHERE P.IDNum = ?"),
                           {idNum});
    if (rs.isEmpty()) return false;
    // one stay, one patient, one room (its rate prices the charges): a record another program stored
    // twice is told, never the first row taken
    const QString hospNum = rs.text(QStringLiteral("StayHospNum"));
    // Each entry names a joined table and the key its row was found by. Joins multiply, so the
    // number of result rows does not tell which table holds a double: two tbMaster rows and two
    // history rows give four. The check stands before the first field is copied, and a table
    // joined above needs its entry here. The catalogues read as single values need none.
    OneRowRead::refuseJoinedTwins(
        c, rs,
        {{StayTables::InPatient().stay, {idNum}},
         {QStringLiteral("PATIENT_DATA..tbMaster"), {hospNum}},
         {QStringLiteral("PATIENT_DATA..tbMaster2"), {hospNum}},
         {StayTables::InPatient().history, {idNum}},
         {QStringLiteral("PATIENT_DATA..tbPatientAdmInfo"), {idNum}},
         {QStringLiteral("PATIENT_DATA..tbPatient2"), {idNum}},
         {QStringLiteral("MEDICARE..tbPHICMembership"), {idNum}},
         {QStringLiteral("BUILD_FILE..tbCoRoom"), {rs.text(QStringLiteral("RoomID"))}}});
    fillPatient(rs, out.Patient);
    out.AccountNumber = rs.text(QStringLiteral("AccountNum"));
    out.AdmittingDiagnosis = rs.text(QStringLiteral("AdmittingDiagnosis"));
    out.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    out.AdmittingImpression = rs.text(QStringLiteral("AdmittingImpression"));
    out.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
    out.HowAdmittedDescription = rs.text(QStringLiteral("HowAdmitted"));
    out.AdmissionDate = rs.toDateTime(QStringLiteral("AdmDate"));
    out.DischargeDate = rs.toDateTime(QStringLiteral("DcrDate"));
    out.BillingDate = rs.toDateTime(QStringLiteral("BillingDate"));
    out.RoomID = rs.text(QStringLiteral("RoomID"));
    out.RoomClassID = rs.text(QStringLiteral("RoomClass"));
    out.RoomRateValue = rs.toDouble(QStringLiteral("RoomRate"));
    // The text keeps a missing rate apart from a rate of nothing: NULL gives an empty text, 0
    // gives "0". RoomRateValue alone does not carry that difference.
    out.RoomRate = rs.isNull(QStringLiteral("RoomRate")) ? QString() : QString::number(rs.value(QStringLiteral("RoomRate")).toDouble());
    out.Age = out.Patient.Age;
    out.AttendingDoctor1 = doctor(rs, QStringLiteral("AttendingDr1"), "D1");
    out.AttendingDoctor2 = doctor(rs, QStringLiteral("AttendingDr2"), "D2");
    out.AdmittingDoctor = doctor(rs, QStringLiteral("AdmittingDr"), "D3");
    out.StayHospNum = rs.text(QStringLiteral("StayHospNum"));
    out.Account1 = rs.text(QStringLiteral("Account1"));
    out.Company1 = rs.text(QStringLiteral("Company1"));
    out.Account2 = rs.text(QStringLiteral("Account2"));
    out.Company2 = rs.text(QStringLiteral("Company2"));
    out.PackageID = rs.text(QStringLiteral("PackageID"));
    // Tells a stay without a history row from one whose history is blank; the two texts below are
    // empty in both cases.
    out.HistoryFound = !rs.isNull(QStringLiteral("HistoryRow"));
    out.Procedures = rs.text(QStringLiteral("Procedures"));
    out.Precautions = rs.text(QStringLiteral("Precautions"));
    // No tbPatient2 row: every section open and no diet.
    const bool flagsRow = !rs.isNull(QStringLiteral("FlagsRow"));
    // Pointers to members let one loop fill all the flags. The order must be that of the flags
    // array, and the length too, since the loop runs by that array's size.
    bool HeaderAdmission::* const members[] = {&HeaderAdmission::OkeyLab, &HeaderAdmission::OkeyXray, &HeaderAdmission::OkeyUltra,
                                               &HeaderAdmission::OkeyPH,  &HeaderAdmission::OkeyCS,   &HeaderAdmission::OkeyCT,
                                               &HeaderAdmission::OkeyPT,  &HeaderAdmission::OkeyHS,   &HeaderAdmission::OkeyRTS,
                                               &HeaderAdmission::OkeyNU,  &HeaderAdmission::OkeyAU};
    // The missing row has to be tested first, because it also reads as NULL in every flag column.
    // A NULL OkeyLab in a row that exists closes the section, while the same NULL from a missing
    // row leaves it open.
    for (size_t i = 0; i < std::size(flags); ++i) out.*members[i] = !flagsRow || flag(rs, flags[i]);
    out.Diet = flagsRow ? rs.text(QStringLiteral("Diet")) : QString();
    out.FlagsFound = flagsRow;
    // The SELECT's COALESCE gives '0' for the two IDs and 0 for VIP even where no tbPatient2 row
    // was joined. Skipping them here keeps the cleared values, so a missing row is not taken for a
    // row of zeros.
    if (flagsRow) {
        out.TransplantID = rs.text(QStringLiteral("transplantID"));
        out.DialysisID = rs.text(QStringLiteral("dialysisID"));
        out.VIP = rs.value(QStringLiteral("VIP"));
        out.ExecutivePackage = rs.text(QStringLiteral("ExecutivePackage"));
        out.AdmissionPackage = rs.text(QStringLiteral("AdmissionPackage"));
    }
    // The membership procedure gives the admission type only beside a membership row.
    out.MembershipFound = !rs.isNull(QStringLiteral("MembershipRow"));
    if (out.MembershipFound) {
        out.Membership = rs.text(QStringLiteral("MemberType"));
        out.AdmType = rs.text(QStringLiteral("AdmType"));
    }
    // Given the day of admission, whereas Age above is counted to today; on a stay of long ago the
    // two need not agree.
    out.SeniorCitizen = SeniorOnAdmission(out.Patient.BirthDate.date(), out.AdmissionDate.date());
    out.MasterFound = !rs.isNull(QStringLiteral("MasterHospNum"));
    if (out.MasterFound) {
        out.Master.CompleteAddress = completeAddress(rs);
        out.Master.BloodType = rs.text(QStringLiteral("BloodType"));
        out.Master.CivilStatus = rs.text(QStringLiteral("CivilStatus"));
        // the master's account is that of the patient's latest stay
        out.Master.AccountNumber = rs.text(QStringLiteral("LatestAccount"));
        // A latest stay without an account falls back to the patient's hospital number, as
        // LoadPatientMaster does.
        if (out.Master.AccountNumber.trimmed().isEmpty()) out.Master.AccountNumber = out.StayHospNum.trimmed();
    }
    return true;
}

// Fills the header of one out-patient visit. The visit's number and the hospital number must both
// match, so a visit that belongs to another patient is answered with false.
bool OpenOutPatient(Connection& c, const QString& idNum, const QString& hospNum, HeaderVisit& out)
{
    out = HeaderVisit{};
    // The registration keeps the visit's doctor in DoctorID1; visits of the admitting office keep it as
    // the requesting doctor. Without a second doctor on file the visit's own doctor attends it. Their
    // names are read as the stay's are, one value each, marked where two rows hold a code.
    const QString doctor1 = QStringLiteral("COALESCE(NULLIF(TRIM(O.DoctorID1), ''), O.RequestingDr)");
    // NULLIF turns a blank code into NULL, so that COALESCE goes on to the next choice. With
    // DoctorID1 "120" and no AttendingDr2, both doctors are 120. With DoctorID1 blank and
    // RequestingDr "77", the first doctor is 77 and the second stays empty: the requesting doctor
    // is not repeated as the attending one.
    const QString doctor2 = QStringLiteral("COALESCE(NULLIF(TRIM(I.AttendingDr2), ''), NULLIF(TRIM(O.DoctorID1), ''))");
    // The doctor expressions are written out again inside the name lookups, because SQL does not
    // let one entry of a SELECT list use the alias of another. The code shown and the code looked
    // up must come from the same expression, or a name could stand beside another doctor's code.
    Recordset rs = c.query(QStringLiteral("SELECT O.AdmDate, O.DcrDate, O.BillingDate, %1 AS Doctor1, %2 AS D1Name, %3 AS Doctor2, "
                                          "%4 AS D2Name, H.ChiefComplaint, H.FinalDiagnosis, I.AdmittingDr, %5 AS D3Name, I.HowAdmitted "
                                          "FROM PATIENT_DATA..TBOUTPATIENT O "
                                          "LEFT OUTER JOIN PATIENT_DATA..tbOutPatientHistory H ON H.IDNum = O.IDNum "
                                          "LEFT OUTER JOIN PATIENT_DATA..tbPatientAdmInfo I ON I.IDNum = O.IDNum "
                                          "WHERE O.IDNum = ? AND O.HospNum = ?")
                               .arg(doctor1, DoctorNameSql(QStringLiteral("D1"), doctor1), doctor2, DoctorNameSql(QStringLiteral("D2"), doctor2),
                                    DoctorNameSql(QStringLiteral("D3"), QStringLiteral("I.AdmittingDr"))),
                           {idNum, hospNum});
    if (rs.isEmpty()) return false;
    OneRowRead::refuseJoinedTwins(c, rs,
                                  {{StayTables::OutPatient().stay, {idNum}},
                                   {StayTables::OutPatient().history, {idNum}},
                                   {QStringLiteral("PATIENT_DATA..tbPatientAdmInfo"), {idNum}}});
    out.AdmissionDate = rs.toDateTime(QStringLiteral("AdmDate"));
    out.DischargeDate = rs.toDateTime(QStringLiteral("DcrDate"));
    out.BillingDate = rs.toDateTime(QStringLiteral("BillingDate"));
    out.Doctor1 = doctor(rs, QStringLiteral("Doctor1"), "D1");
    out.Doctor2 = doctor(rs, QStringLiteral("Doctor2"), "D2");
    out.Doctor3 = doctor(rs, QStringLiteral("AdmittingDr"), "D3");
    out.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    out.HowAdmittedDescription = rs.text(QStringLiteral("HowAdmitted"));
    out.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
    return true;
}

// Reads the patient's own fields for a visit, since OpenOutPatient selects neither name nor birth
// date. The two are separate calls, and each clears and fills only its own structure.
bool LoadVisitPatient(Connection& c, const QString& hospNum, HeaderPatient& out)
{
    out = HeaderPatient{};
    Recordset rs = c.query(QStringLiteral("SELECT LastName, FirstName, MiddleName, Sex, %1 AS CivilStatus, BirthDate "
                                          "FROM PATIENT_DATA..tbMaster WHERE HospNum = ?")
                               .arg(CivilStatusNameSql(QStringLiteral("CivilStatus"))),
                           {hospNum});
    if (rs.isEmpty()) return false;
    // With one table read, a second row can only mean that tbMaster holds the number twice, so a
    // check of the rows themselves is enough. The joined reads have to name each table and its key
    // instead.
    OneRowRead::refuseMore(rs, QStringLiteral("PATIENT_DATA..tbMaster"), {hospNum.trimmed()});
    fillPatient(rs, out);
    return true;
}

// Works in two reads: the address, blood type, nationality and civil status first, then the
// account and company of the latest stay. Only a missing master record gives false; a patient
// without a stay is still answered with true.
bool LoadPatientMaster(Connection& c, const QString& hospNum, HeaderMaster& out)
{
    out = HeaderMaster{};
    // the town, province and nationality as one value each, marked where two rows of their catalogue
    // hold the code
    const QString nationality = NationalityNameSql(PersonNationalityIDSql(QStringLiteral("M"), QStringLiteral("X")));
    // The placeholders are filled by number and not by place: %1 is the civil status although it
    // stands after %2 and %3. A column added here needs its value at the matching position of the
    // arg call.
    Recordset rs = c.query(QStringLiteral("SELECT M.HouseStreet, M.Barangay, %2 AS City, %3 AS Province, %1 AS CivilStatus, %4 AS Nationality, "
                                          "X.BloodType "
                                          "FROM PATIENT_DATA..tbMaster M LEFT OUTER JOIN PATIENT_DATA..tbMaster2 X "
                                          "ON X.HospNum = M.HospNum WHERE M.HospNum = ?")
                               .arg(CivilStatusNameSql(QStringLiteral("M.CivilStatus")), PersonTownValueSql(QStringLiteral("M"), QStringLiteral("Z")),
                                    PersonProvinceValueSql(QStringLiteral("M"), QStringLiteral("Z")), nationality),
                           {hospNum});
    if (rs.isEmpty()) return false;
    OneRowRead::refuseJoinedTwins(c, rs,
                                  {{QStringLiteral("PATIENT_DATA..tbMaster"), {hospNum.trimmed()}},
                                   {QStringLiteral("PATIENT_DATA..tbMaster2"), {hospNum.trimmed()}}});
    out.CompleteAddress = completeAddress(rs);
    out.BloodType = rs.text(QStringLiteral("BloodType"));
    out.Nationality = rs.text(QStringLiteral("Nationality"));
    out.CivilStatus = rs.text(QStringLiteral("CivilStatus"));
    // The master's account is that of the patient's latest stay; a patient who never stayed pays himself.
    // Its company as the stay's header reads it: one value, marked where two rows hold the account.
    Recordset acc = c.query(QStringLiteral("SELECT P.AccountNum, %1 AS Company FROM PATIENT_DATA..tbPatient P "
                                           "WHERE P.HospNum = ? ORDER BY P.AdmDate DESC LIMIT 1")
                                .arg(CompanySql(QStringLiteral("C"), QStringLiteral("P.AccountNum"))),
                            {hospNum.trimmed()});
    // Without a stay the hospital number serves as the account, and the next line does the same
    // for a stay whose account is blank. For hospital number 5501, a latest stay on account "C20"
    // gives "C20" and one with a blank account gives "5501"; an earlier stay's account is not
    // looked for.
    out.AccountNumber = acc.isEmpty() ? hospNum.trimmed() : acc.text(QStringLiteral("AccountNum"));
    if (out.AccountNumber.trimmed().isEmpty()) out.AccountNumber = hospNum.trimmed();
    out.Company = acc.isEmpty() ? QString() : acc.text(QStringLiteral("Company"));
    return true;
}

} // namespace PatientHeaderRecords
