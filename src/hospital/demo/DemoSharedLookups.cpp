// Reference data and patient details behind the shared look-ups: doctors with their rates and
// licences, out-patient classes, packages, charging codes, drugs, and for some of the demo stays
// their further data, histories, department cases, clearances, notices, requests and charges.
#include "hospital/DemoData.h"

#include "platform/db/Connection.h"

#include <QDateTime>

namespace {

// Fills three tables that share the DoctorID: the doctors themselves, their fees by rate class,
// and their priced services. Some doctors are left without fees or services on purpose of variety,
// so a look-up must cope with an empty result.
void doctors(Connection& c, const DemoScale&)
{
    // An empty s2 means the doctor has no S2 number. It must not be a null pointer, because the
    // loop reads its first character.
    struct Doctor { const char *id, *last, *first, *middle, *specialty, *licence, *s2; };
    // Licence numbers are text, which keeps their leading zeros. The last name of D007 has a
    // letter outside ASCII, so the texts are read with fromUtf8; fromLatin1 would turn that letter
    // into two.
    const Doctor list[] = {
        {"D001", "VILLAREAL", "ANTONIO", "CRUZ", "INTERVENTIONAL CARDIOLOGY", "0081234", "S2-10452"},
        {"D002", "MAGSAYSAY", "ELENA", "REYES", "CARDIOLOGY", "0079911", "S2-09877"},
        {"D003", "DELA ROSA", "MARCO", "SANTOS", "CARDIOVASCULAR SURGERY", "0090012", ""},
        {"D004", "LACSON", "TERESITA", "GOMEZ", "ANESTHESIOLOGY", "0085520", "S2-11201"},
        {"D005", "QUIMPO", "RAFAEL", "LIM", "INTERNAL MEDICINE", "0102233", ""},
        {"D006", "VILLANUEVA", "CARMELA", "DIZON", "RADIOLOGY", "0097743", ""},
        {"D007", "PEÑAFLOR", "JOSE", "MARTINEZ", "CARDIOLOGY", "0088871", "S2-10003"},
    };
    // An empty S2 number becomes a null of string type, not an empty string; this applies to D003,
    // D005 and D006.
    for (const Doctor& d : list)
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, "
                                 "Specialization, LicenseNo, S2Number, Status) VALUES (?, ?, ?, ?, ?, ?, ?, 'A')"),
                  {QString::fromUtf8(d.id), QString::fromUtf8(d.last), QString::fromUtf8(d.first), QString::fromUtf8(d.middle),
                   QString::fromUtf8(d.specialty), QString::fromUtf8(d.licence),
                   *d.s2 ? QVariant(QString::fromUtf8(d.s2)) : QVariant(QMetaType(QMetaType::QString))});
    // The one doctor with status 'I' where the others have 'A'. The S2 number is an empty string
    // here and null above, so the table holds both forms.
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Specialization, "
                             "LicenseNo, S2Number, Status) VALUES ('D099', 'SALONGA', 'PEDRO', 'UY', 'CARDIOLOGY', "
                             "'0061100', '', 'I')"));
    // Fees by rate class: private rooms (A, B) cost most, the service ward (F to H) least.
    const double base[] = {12000, 9000, 7500, 8000, 5000};
    // Paired with base by position: D004 has 8000 and D007 has 5000. D005 and D006 get no fees. A
    // doctor added here needs an amount at the same place in base and a higher loop limit.
    const char* ids[] = {"D001", "D002", "D003", "D004", "D007"};
    // Each class costs 8% of the base less than the one before: D001 pays out as 12000 in class A,
    // 11040 in B and 5280 in H. Five doctors and eight classes make 40 rows.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 8; ++k)
            c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES (?, ?, ?)"),
                      {QString::fromLatin1(ids[i]), QString(QLatin1Char(char('A' + k))), base[i] * (1.0 - 0.08 * k)});
    // Covers the edge cases of the list: an entry with amount 0, and for D005 a single entry whose
    // status is 0 where the others have 1.
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoDoctorBill (DoctorID, Description, Amount, Status) VALUES "
                             "('D003', 'CORONARY ARTERY BYPASS - SURGEON', 150000, 1), "
                             "('D003', 'PERICARDIOCENTESIS', 25000, 1), "
                             "('D003', 'CONSULTATION', 0, 1), "
                             "('D005', 'CARDIAC CLEARANCE', 1500, 0)"));
}

// Inserts the codes that the details of the stays refer to later: item CL001, the package codes,
// the out-patient classes and the nationalities. Changing a code here means changing it in stays()
// too.
void references(Connection& c, const DemoScale&)
{
    // RateType links a class to a rate letter that can differ from its own: S is charged at F. X
    // has no rate type at all.
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoOPDClass (OPDClassID, Description, RateType) VALUES "
                             "('A', 'REGULAR', 'A'), ('B', 'HMO / CORPORATE', 'B'), ('E', 'EMPLOYEE', 'E'), "
                             "('S', 'SERVICE', 'F'), ('X', 'UNCLASSIFIED', NULL)"));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbExecPackageCode (PackageID, Description) VALUES "
                             "('EX01', 'EXECUTIVE CHECK-UP A'), ('EX02', 'EXECUTIVE CARDIAC CHECK-UP')"));
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoNationality (NationalityID, Nationality, isInternational) VALUES "
                             "('FIL', 'FILIPINO', 'N'), ('USA', 'AMERICAN', 'Y'), ('JPN', 'JAPANESE', 'Y'), "
                             "('KOR', 'KOREAN', 'Y')"));
    // A package already in the table keeps its row, since a conflict is skipped. PKG-MAT is the
    // only one with CLActive 'N'.
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoAdmPackage (PackageID, Package, CLActive) VALUES "
                             "('PKG-CAG', 'CORONARY ANGIOGRAM PACKAGE', 'Y'), ('PKG-PCI', 'PTCA WITH ONE STENT PACKAGE', 'Y'), "
                             "('PKG-PPM', 'PERMANENT PACEMAKER PACKAGE', 'Y'), ('PKG-MAT', 'MATERNITY PACKAGE', 'N') "
                             "ON CONFLICT DO NOTHING"));
    // rate is the class A price; the other prices of the service are worked out from it in the
    // loop.
    struct Service { const char *id, *name; double rate; };
    const Service services[] = {{"CL001", "CORONARY ANGIOGRAPHY", 45000}, {"CL002", "PTCA - SINGLE VESSEL", 120000},
                                {"CL003", "PERMANENT PACEMAKER INSERTION", 95000}, {"CL004", "RIGHT HEART CATHETERIZATION", 38000},
                                {"CL005", "INTRA-AORTIC BALLOON PUMP INSERTION", 52000}};
    for (const Service& s : services) {
        // The list is filled in the order of the placeholders in the insert below: code, name,
        // eight class rates, overtime, on call. An entry added or moved here has to be matched
        // there.
        QVariantList v{QString::fromLatin1(s.id), QString::fromLatin1(s.name)};
        // Each class is 5% of the class A price lower: CL001 costs 45000 in A, 42750 in B and
        // 29250 in H.
        for (int k = 0; k < 8; ++k) v << s.rate * (1.0 - 0.05 * k);
        // Overtime is 30% and on call 50% of the class A price, so 13500 and 22500 for CL001.
        v << s.rate * 0.3 << s.rate * 0.5;
        c.execute(QStringLiteral("INSERT INTO BUILD_FILE..TBCOOTHERREVENUE (OtherSectionID, OtherRevenueID, OtherRevenue, "
                                 "RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, FixRate, CathOverTimeRate, "
                                 "CathOnCallRate, Status) VALUES ('CL', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, 'A') "
                                 "ON CONFLICT DO NOTHING"),
                  v);
    }
    // Ties a package to the service it stands for. The link of PKG-PPM is inactive, although the
    // package itself is active in the tables above and below.
    c.execute(QStringLiteral("INSERT INTO STATION..tbCLPackage_CodeLink (PackageCode, NurseItemCode, Status) VALUES "
                             "('PKG-CAG', 'CL001', 'A'), ('PKG-PCI', 'CL002', 'A'), ('PKG-PPM', 'CL003', 'I')"));
    c.execute(QStringLiteral("INSERT INTO STATION..tbCLChargingCodes (RevenueID, Description, Status) VALUES "
                             "('CL', 'CATH LAB PROCEDURES', 'A'), ('MD', 'PROFESSIONAL FEES', 'A'), "
                             "('PH', 'PHARMACY', 'A'), ('CS', 'CENTRAL SUPPLY', 'A'), ('OX', 'OXYGEN', 'A'), "
                             "('CM', 'CONSIGNED MEDICINES', 'A'), ('CU', 'CONSIGNED SUPPLIES', 'A'), "
                             "('EQ', 'EQUIPMENT', 'A'), ('XR', 'X-RAY', 'I')"));
    // PKG-PPM has no RateE, so a reader of the rates has to handle a missing price.
    c.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvPackage (PackageID, Description, RateA, RateB, RateC, RateD, RateE, "
                             "Status) VALUES ('PKG-CAG', 'CORONARY ANGIOGRAM PACKAGE', 85000, 80000, 76000, 72000, 68000, 'A'), "
                             "('PKG-PCI', 'PTCA WITH ONE STENT PACKAGE', 250000, 240000, 232000, 225000, 218000, 'A'), "
                             "('PKG-PPM', 'PERMANENT PACEMAKER PACKAGE', 310000, 300000, 292000, 285000, NULL, 'A')"));
    // The three items of class DD are the ones the setup row below marks as regulated. Lidocaine
    // has no class, which makes any comparison with its class yield NULL in SQL.
    c.execute(QStringLiteral("INSERT INTO INVENTORY..TBINVMASTER (ItemID, ItemName, GenericName, ItemClassificationID, "
                             "UnitOfMeasure, Status) VALUES "
                             "('MED0101', 'MORPHINE SULFATE 10MG/ML', 'MORPHINE', 'DD', 'AMP', 'A'), "
                             "('MED0102', 'FENTANYL 50MCG/ML', 'FENTANYL', 'DD', 'AMP', 'A'), "
                             "('MED0103', 'MIDAZOLAM 5MG/ML', 'MIDAZOLAM', 'DD', 'AMP', 'A'), "
                             "('MED0201', 'HEPARIN 5000IU/ML', 'HEPARIN', 'ANTICOAG', 'VIAL', 'A'), "
                             "('MED0301', 'IOHEXOL 350 100ML', 'IOHEXOL', 'CONTRAST', 'BOT', 'A'), "
                             "('MED0401', 'LIDOCAINE 2% 5ML', 'LIDOCAINE', NULL, 'AMP', 'A')"));
    // The value must equal the ItemClassificationID used for the three DD items above.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('RegulatedDrugsClassID', 'DD', '1')"));
}

// Details of the first demo stays and visits, so that every look-up has something to find.
void stays(Connection& c, const DemoScale&)
{
    // Takes the lowest IDNums, so the row number r stands for the same stay as long as the stays
    // do not change. The conditions on r in the loop below depend on this order.
    const Recordset adm = c.query(QStringLiteral("SELECT IDNum, HospNum, AdmDate, DcrDate, BillingDate FROM PATIENT_DATA..tbPatient "
                                                 "ORDER BY IDNum LIMIT 12"));
    const Recordset opd = c.query(QStringLiteral("SELECT IDNum, HospNum, AdmDate FROM PATIENT_DATA..TBOUTPATIENT ORDER BY IDNum LIMIT 6"));
    const QStringList precautions = {QStringLiteral("ALLERGIC TO IODINE CONTRAST"), QStringLiteral("FALL RISK"),
                                     QStringLiteral("ON WARFARIN - CHECK INR"), QString()};
    // Chosen by r % 4, like the precautions: the third of every four stays has an empty package
    // code, and the fourth an executive package.
    const char* packages[] = {"PKG-CAG", "PKG-PCI", "", "EX02"};
    for (int r = 0; r < adm.recordCount(); ++r) {
        const QString id = adm.textAt(r, QStringLiteral("IDNum"));
        const QString hosp = adm.textAt(r, QStringLiteral("HospNum"));
        // The remainders spread the flags over the stays: OkeyCL is 0 for r = 0, 3, 6, 9 and
        // PatientsMed is 1 for r = 0, 5, 10. VIP, transplant and special are set for one stay
        // each, r = 1, 2 and 4.
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID, OkeyCL, PatientsMed, transplantID, "
                                 "dialysisID, VIP, IsSpecial) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, QString::fromLatin1(packages[r % 4]), r % 3 == 0 ? 0 : 1, r % 5 == 0 ? 1 : 0,
                   r == 2 ? QStringLiteral("1") : QStringLiteral("0"), QString::number(r % 3), r == 1 ? 1 : 0,
                   r == 4 ? QStringLiteral("1") : QStringLiteral("0")});
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, Precautions, AdmittingDiagnosis, "
                                 "ChiefComplaint) VALUES (?, ?, 'CORONARY ARTERY DISEASE', 'CHEST PAIN')"),
                  {id, precautions[r % 4]});
        // Only the first six stays get a department case and a charge; the rest remain patients
        // without one.
        if (r < 6) {
            const QVariant dcr = adm.valueAt(r, QStringLiteral("DcrDate"));
            // Numbers run from CL-26-0001. The case opens an hour after admission and takes over
            // the discharge date of the stay, null while the patient is still in. The sixth case
            // has status R, the others X.
            c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA..tbCLPatient (CathLabNum, IDNum, HospNum, RegistryDate, "
                                     "DateDischarged, RecordStatus, UserID) VALUES (?, ?, ?, ?, ?, ?, 'CL001')"),
                      {QStringLiteral("CL-26-%1").arg(r + 1, 4, 10, QLatin1Char('0')), id, hosp,
                       DbValue::toDateTime(adm.valueAt(r, QStringLiteral("AdmDate"))).addSecs(3600),
                       dcr.isNull() ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(DbValue::toDateTime(dcr)),
                       r == 5 ? QStringLiteral("R") : QStringLiteral("X")});
            // The amount repeats the class A price of CL001 set in references(); the two have to
            // be changed together. The slips run from CS700100 to CS700105.
            c.execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, DrCr, ItemID, Quantity, "
                                     "Refnum, Amount, UserID) VALUES (?, ?, 'CL', 'D', 'CL001', 1, ?, 45000, 'CL001')"),
                      {id, DbValue::toDateTime(adm.valueAt(r, QStringLiteral("AdmDate"))).addDays(1),
                       QStringLiteral("CS%1").arg(700100 + r)});
        }
        // Together with the notices below this gives three combinations: stay 3 has clearance and
        // notice, stay 7 only the clearance, stay 8 only the notice. Stay 7 has no department case
        // from this loop.
        if (r == 3 || r == 7)
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDeptClearance (IDNum, DepartmentID, ClearDate, ClearedBy) "
                                     "VALUES (?, 'CL', ?, 'CL001')"),
                      {id, DbValue::toDateTime(adm.valueAt(r, QStringLiteral("AdmDate"))).addDays(2)});
        if (r == 3 || r == 8)
            c.execute(QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNum, HospNum, RecordStatus, OrderedDate, "
                                     "Remarks, Noticedate, UserID) VALUES (?, ?, ?, ?, 'MAY GO HOME', ?, 'CL001')"),
                      {id, hosp, r == 3 ? QStringLiteral("F") : QStringLiteral("S"),
                       DbValue::toDateTime(adm.valueAt(r, QStringLiteral("AdmDate"))).addDays(2),
                       DbValue::toDateTime(adm.valueAt(r, QStringLiteral("AdmDate"))).addDays(2)});
        // Every second stay is a member, starting with the first, whose number is 19-250000000-5.
        if (r % 2 == 0)
            c.execute(QStringLiteral("INSERT INTO MEDICARE..tbPHICMembership (IDNum, PHICNumber, MemberType, Status) "
                                     "VALUES (?, ?, 'MEMBER', 'A')"),
                      {id, QStringLiteral("19-%1-5").arg(250000000 + r)});
    }
    // Visits get the same kinds of detail as stays but mostly plain values; only the first one has
    // a precaution.
    for (int r = 0; r < opd.recordCount(); ++r) {
        const QString id = opd.textAt(r, QStringLiteral("IDNum"));
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, PackageID, OkeyCL, PatientsMed, transplantID, "
                                 "dialysisID, VIP, IsSpecial) VALUES (?, NULL, 1, 0, '0', '0', 0, '0')"),
                  {id});
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutPatientHistory (IDNum, Precautions, ChiefComplaint) "
                                 "VALUES (?, ?, 'CHEST PAIN ON EXERTION')"),
                  {id, r == 0 ? QStringLiteral("LATEX ALLERGY") : QString()});
        // Gives the six visits the classes A, B, E, S, A, A, all of them defined in references().
        // The remainder keeps the index inside the text if the query is ever allowed more rows.
        c.execute(QStringLiteral("UPDATE PATIENT_DATA..TBOUTPATIENT SET OPDClass = ? WHERE IDNum = ?"),
                  {QString(QLatin1Char("ABESAA"[r % 6])), id});
        // Requests RQ880001 to RQ880006, dated at the visit's own admission time. The first two
        // have no status and so stay open, the others are X.
        c.execute(QStringLiteral("INSERT INTO STATION..TBNURSECOMMUNICATIONFILE (RequestNum, IDNum, HospNum, RevenueID, ItemID, "
                                 "Quantity, RequestDate, StationID, UserID, RecordStatus) VALUES (?, ?, ?, 'CL', 'CL001', 1, ?, "
                                 "'ER', 'ER001', ?)"),
                  {QStringLiteral("RQ%1").arg(880001 + r), id, opd.textAt(r, QStringLiteral("HospNum")),
                   DbValue::toDateTime(opd.valueAt(r, QStringLiteral("AdmDate"))),
                   r < 2 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QStringLiteral("X"))});
    }
    // Sets all patients first and then changes three of them; in the other order this statement
    // would overwrite the exceptions.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'FIL'"));
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'USA' WHERE HospNum IN ('100007', '100019')"));
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET NationalityID = 'JPN' WHERE HospNum = '100023'"));
}

} // namespace

// The table named last is one that the function itself fills; the same holds for the two sections
// below.
CATHLAB_DEMO_SECTION(200, "doctors, rates and licences", doctors, "BUILD_FILE..tbCoDoctor");
CATHLAB_DEMO_SECTION(210, "classes, packages, charging codes and drugs", references, "BUILD_FILE..tbCoOPDClass");
// Uses the codes inserted by the section above. The first stay already adds a row to
// tbPHICMembership, so a single stay is enough to fill that table.
CATHLAB_DEMO_SECTION(220, "details of the demo stays", stays, "MEDICARE..tbPHICMembership");
