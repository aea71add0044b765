/*
 * Answers, from lists fixed in the code, which columns hold keys and which tables keep one row per
 * key. At first use the arrays are turned into lower-case sets for the key questions and into a
 * list of OneRow records for the row rules; later calls only read them. A key question looks at
 * the table's own declarations first, then at the names that are keys everywhere, less the table's
 * exceptions. Lookups by table go through tableKey, so letter case and the .dbo. spelling make no
 * difference.
 */
#include "platform/db/KeyColumns.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Keys wherever the name stands: admission, hospital and visit numbers, item and catalogue codes,
// receipt, slip, request and account numbers, the doctor's code, the room, the nationality and
// religion codes, the nursing station's code.
const char* const everyTable[] = {
    "IDNum",     "HospNum",      "OPDIDNum",    "AdmIDNum",    "ItemID",       "ItemCode",          "NurseItemCode",
    "RevenueID", "OtherRevenueID", "StockCardRevenueID", "RefNum", "ORNumber",   "ChargeSlip",        "AccountNum",
    "PackageID", "PackageCode",  "ExamID",      "ExamCode",    "LabExamID",    "RadCode",           "LocationID",
    "DoctorID",  "SpecimenID",   "RVSCode",     "DepartmentID", "DeptCode",    "SectionID",         "LabSectionID",
    "RequestNum", "AssessNum",   "ReferenceNum", "AccountNumII", "DietID",      "RoomID",            "NationalityID",
    "ReligionID", "StationID",
};

// Tables that keep a number under a key's name: the counters.
const char* const numbersIn[][2] = {
    {"PATIENT_DATA..tbAdmLastNumber", "HospNum"},
    {"STATION..tbCLChargeSlip", "ChargeSlip"},
    {"STATION..tbCLChargeSlip", "AssessNum"},
};

// Keys their own table keeps under a name that is no key elsewhere (or a number there).
const char* const ownKeys[][2] = {
    {"INVENTORY..tbCSROxygen", "TankNum"},
    {"INVENTORY..tbInvStockCard", "CreditMemoNum"},
    {"INVENTORY..tbInvStockCard", "DosageID"},
    {"INVENTORY..tbInvStockCard", "RequestDocID"},
    {"CLINICAL_AREA..tbCLPatient", "CathLabNum"},
    {"CLINICAL_AREA..tbCathLabMaster", "RequestDocID"},
    {"CLINICAL_AREA..tbGenericResults", "ResultID"},
    {"CLINICAL_AREA..tbCLPanelUsedItems", "ChargeItemID"},
    {"CLINICAL_AREA..tbCLPanelUsedItems", "ChargeRevenueID"},
    {"CLINICAL_AREA..tbCLReplacedItems", "PackageItemID"},
    {"BUILD_FILE..TBCOOTHERREVENUE", "OtherSectionID"},
    {"BUILD_FILE..tbCoLabProfile", "ProfileID"},
    {"BUILD_FILE..tbCoUltraExam", "UltraExamID"},
    {"BUILD_FILE..tbCoXrayExam", "XrayExamID"},
    {"BUILD_FILE..tbCoDosage", "DosageID"},
    {"BUILD_FILE..tbCoICD10", "ICDCode"},
    {"PATIENT_DATA..tbPatient", "AttendingDr1"},
    {"PATIENT_DATA..tbPatientAdmInfo", "AttendingDr2"},
    {"PATIENT_DATA..tbPatientAdmInfo", "AdmittingDr"},
    {"PATIENT_DATA..TBOUTPATIENT", "DoctorID1"},
    {"PATIENT_DATA..tbPatientRoomTransfer", "OldRoomID"},
    {"PATIENT_DATA..tbPatientRoomTransfer", "NewRoomID"},
    {"PATIENT_DATA..TBOUTPATIENT", "RequestingDr"},
    {"STATION..TBNURSECOMMUNICATIONFILE", "RequestingDoctor"},
    {"STATION..tbCLAssessment", "RequestDocID"},
    {"BILLING..tbBillDailyBill", "RequestDocID"},
    {"BILLING..tbBillOPDailyOut", "RequestDocID"},
    {"BILLING..tbCashCMAdvise", "CMAdviseNum"},
    {"RADIOLOGY..tbCTResult", "RadiologistID"},
    {"RADIOLOGY..tbMRIResult", "RadiologistID"},
    {"RADIOLOGY..tbUlResult", "RadiologistID"},
    {"RADIOLOGY..tbXRResult", "RadiologistID"},
    {"RADIOLOGY..tbobulresult", "RadiologistID"},
    {"CLINICAL_AREA..tbCL_Angiogram", "ReferringID"},
    {"CLINICAL_AREA..tbCL_Angiogram", "InterventionistID"},
    {"CLINICAL_AREA..tbCL_Angiogram", "AnesID"},
    {"CLINICAL_AREA..tbCL_Angiogram", "ScrubID"},
    {"CLINICAL_AREA..tbCL_Angiogram", "CircID"},
    {"CLINICAL_AREA..tbCL_Angiogram", "RadTechID"},
    {"CLINICAL_AREA..tbCL_Angiogram", "PhysioID"},
    {"CLINICAL_AREA..tbCL_Angiogram_History", "ReferringID"},
    {"CLINICAL_AREA..tbCL_Angiogram_History", "InterventionistID"},
    {"CLINICAL_AREA..tbCL_Angiogram_History", "AnesID"},
    {"CLINICAL_AREA..tbCL_Angiogram_History", "ScrubID"},
    {"CLINICAL_AREA..tbCL_Angiogram_History", "CircID"},
    {"CLINICAL_AREA..tbCL_Angiogram_History", "RadTechID"},
    {"CLINICAL_AREA..tbCL_Angiogram_History", "PhysioID"},
    {"STATION..tbHSResult", "ResidentID"},
    {"STATION..tbNurseECGReport", "ResidentID"},
    {"SCHEDULE..tbORRequest", "ProcedureCode"},
    {"SCHEDULE..tbORRequest", "SurgeonCode"},
    {"SCHEDULE..tbORRequest", "AnesthesiologistCode"},
    {"MEDICARE..TBMEDRVS", "NODE_KEY"},
};

// The searchable form of the three arrays above. Column names are held in lower case and table
// names in tableKey's form, so a lookup must bring its own names into the same form or it finds
// nothing.
struct Declaration {
    QSet<QString> names;                 // keys in every table
    QHash<QString, QSet<QString>> numbers; // table -> names kept as numbers there
    QHash<QString, QSet<QString>> own;     // table -> its own keys
    // The columns of all the sets in own, without their tables. isDeclared needs them to answer
    // for a column whose table is not known.
    QSet<QString> ownNames;
};

const Declaration& declaration()
{
    // Built by the first caller and constant afterwards. C++ runs the initialiser of a local
    // static once even when several threads arrive together, so readers need no lock. The
    // initialiser must not call anything that comes back to declaration(); tableKey does not.
    static const Declaration d = [] {
        Declaration out;
        for (const char* name : everyTable) out.names.insert(QString::fromLatin1(name).toLower());
        // operator[] creates the table's set at its first column, and later pairs of the same
        // table add to it: tbCLChargeSlip ends up with chargeslip and assessnum.
        for (const auto& n : numbersIn) out.numbers[KeyColumns::tableKey(QString::fromLatin1(n[0]))].insert(QString::fromLatin1(n[1]).toLower());
        for (const auto& k : ownKeys) {
            const QString column = QString::fromLatin1(k[1]).toLower();
            out.own[KeyColumns::tableKey(QString::fromLatin1(k[0]))].insert(column);
            out.ownNames.insert(column);
        }
        return out;
    }();
    return d;
}

} // namespace

// Brings the house spellings of a table to one form for comparing: " Station.dbo.tbHSResult" and
// "STATION..tbHSResult" both give "station..tbhsresult". It does not add a missing database, and
// an engine's own name such as station.tbhsresult keeps its single dot, so it does not match a
// declared table.
QString KeyColumns::tableKey(const QString& table)
{
    // Lower case has to come before the replacement, which is case-sensitive: otherwise ".DBO."
    // would stay as written.
    QString t = table.trimmed().toLower();
    t.replace(QLatin1String(".dbo."), QLatin1String(".."));
    t.remove(QLatin1Char(' '));
    return t;
}

// Says whether the column is a key in that table. DosageID is a key in INVENTORY..tbInvStockCard
// because the table declares it, but not in a table that doesn't. ChargeSlip is a key by its name,
// yet a number in STATION..tbCLChargeSlip.
bool KeyColumns::isKey(const QString& table, const QString& column)
{
    const Declaration& d = declaration();
    const QString name = column.toLower();
    // Without a table only the names that are keys everywhere count. Neither a table's own keys
    // nor its number exceptions can apply, so HospNum gives true and TankNum gives false.
    if (table.isEmpty()) return d.names.contains(name);
    QString t = tableKey(table);
    // a table named without its database is looked up by its own name
    if (!t.contains(QLatin1String(".."))) {
        // QHash has no fixed order, so a table's bare name may be declared under one database
        // only; with two, the one found could differ between runs. "tbCSROxygen" becomes
        // "inventory..tbcsroxygen" here.
        for (auto it = d.own.cbegin(); it != d.own.cend(); ++it)
            if (it.key().section(QLatin1String(".."), 1) == t) { t = it.key(); break; }
        // Needed for tables that have exceptions but no keys of their own, such as
        // tbAdmLastNumber. Once the loop above has found a table, t holds "..", and nothing here
        // equals it.
        for (auto it = d.numbers.cbegin(); it != d.numbers.cend(); ++it)
            if (it.key().section(QLatin1String(".."), 1) == t) { t = it.key(); break; }
    }
    // A table's own keys are tested before its exceptions, so a column listed in both would be a
    // key. value() gives an empty set for a table that is not listed, which leaves the decision to
    // the general names.
    if (d.own.value(t).contains(name)) return true;
    return d.names.contains(name) && !d.numbers.value(t).contains(name);
}

// Goes by the name alone and so ignores the exceptions: HospNum gives true even though
// tbAdmLastNumber keeps a number under it. Where the table is known, isKey gives the exact answer.
bool KeyColumns::isKeyName(const QString& column) { return declaration().names.contains(column.toLower()); }

// True when the column is a key in at least one table. TankNum gives true here and false from
// isKeyName, while RateClass gives false from both, although some one-row rules use it.
bool KeyColumns::isDeclared(const QString& column)
{
    const QString name = column.toLower();
    return declaration().names.contains(name) || declaration().ownNames.contains(name);
}

// Gives the own keys grouped by table, in the order and spelling of ownKeys and not in tableKey's
// form. The keys of every table and the number exceptions are not part of it.
QList<QPair<QString, QStringList>> KeyColumns::tableKeys()
{
    QList<QPair<QString, QStringList>> out;
    for (const auto& k : ownKeys) {
        const QString table = QString::fromLatin1(k[0]);
        // Searches the whole list because a table's pairs need not stand together: TBOUTPATIENT
        // has DoctorID1 and, after another table's pairs, RequestingDr, and still gets one entry.
        // The comparison is exact, so a table must be spelled the same way in all its pairs.
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == table; });
        // insert may move the list's storage, which makes older iterators invalid, so it is set to
        // the one that insert returns before the column is added.
        if (it == out.end()) it = out.insert(out.end(), {table, {}});
        it->second.append(QString::fromLatin1(k[1]));
    }
    return out;
}

namespace {

// The records the hospital keeps one of per key. Every table whose primary key or unique index holds
// a key column is here but for those listed after it: a log or line table (many rows per key, known
// by their own number) keeps no such rule. Columns are comma-separated as the schema spells them;
// the index, when given, is the one a step of the schema files made (the rule an older build kept).
struct OneRowEntry {
    const char* table;
    // The columns form the key together: "LocationID, ItemID" allows the same item in two stock
    // rooms but not twice in one. They need not be declared keys; RateClass and TransMode are not.
    const char* columns;
    const char* words;
    // Null means that the index name is derived from the table's name in oneRowTables.
    const char* stepIndex = nullptr;
};
// A table may have one entry only, since oneRowOf returns the first that matches. The part after
// ".." should also be unique across databases, because the derived index name is made from that
// part alone.
const OneRowEntry oneRowEntries[] = {
    // stock, prices and the item master
    {"INVENTORY..tbInvLocationStock", "LocationID, ItemID", "one on-hand row per stock room and item"},
    {"INVENTORY..tbInvSellingPrice", "ItemID", "one selling price per item"},
    {"INVENTORY..tbInvCompanyPrice", "ItemID, LocationID", "one company price per item and location"},
    {"INVENTORY..TBINVMASTER", "ItemID", "one item master record per item"},
    {"INVENTORY..tbInvPNFList", "ItemID", "one PNF listing per item"},
    {"INVENTORY..tbInvLocation", "LocationID", "one stock room per location code"},
    {"INVENTORY..tbInvPackage", "PackageID", "one inventory package per package code"},
    // catalogues and packages
    {"BUILD_FILE..tbCoRevenueCode", "RevenueID", "one revenue code record per revenue code"},
    {"BUILD_FILE..TBCOCOMPANY", "AccountNum", "one company per account number"},
    {"BUILD_FILE..TBCOOTHERREVENUE", "OtherSectionID, OtherRevenueID", "one other-revenue item per section and code"},
    {"BUILD_FILE..tbCoLabExam", "LabExamID", "one laboratory exam per exam code"},
    {"BUILD_FILE..tbCoLabProfile", "ProfileID, LabExamID", "one membership per laboratory profile and exam"},
    {"BUILD_FILE..tbCoLabSpecimen", "SpecimenID", "one specimen per specimen code"},
    {"BUILD_FILE..tbCoLabExamSpecimen", "LabExamID, SpecimenID", "one row per laboratory exam and specimen"},
    {"BUILD_FILE..tbCoLabExamPFByClass", "LabExamID, RateClass", "one professional fee per laboratory exam and rate class"},
    {"BUILD_FILE..tbCoXrayExam", "XrayExamID", "one X-ray exam per exam code"},
    {"BUILD_FILE..tbCoUltraExam", "UltraExamID", "one ultrasound exam per exam code"},
    {"BUILD_FILE..tbCoDoctor", "DoctorID", "one doctor per doctor code"},
    {"BUILD_FILE..tbCoDoctorRate", "DoctorID, RateClass", "one doctor's rate per doctor and rate class"},
    {"BUILD_FILE..tbExecPackageCode", "PackageID", "one executive package per package code"},
    {"BUILD_FILE..tbCoAdmPackage", "PackageID", "one admission package per package code"},
    {"BUILD_FILE..tbCoDiet", "DietID", "one diet per diet code"},
    {"BUILD_FILE..tbCoRoom", "RoomID", "one room per room code"},
    {"BUILD_FILE..tbCoNationality", "NationalityID", "one nationality per nationality code"},
    {"BUILD_FILE..tbCoReligion", "ReligionID", "one religion per religion code"},
    {"BUILD_FILE..tbCoICD10", "ICDCode", "one ICD-10 code record per code"},
    {"BUILD_FILE..tbCoDosage", "DosageID", "one dosage per dosage code"},
    {"CLINICAL_AREA..tbCLEquipmentPackage", "PackageCode", "one cath lab package per package code"},
    {"CLINICAL_AREA..tbCLRVS", "ItemID, RVSCode", "each RVS code once per procedure item"},
    {"LABORATORY..tbLabSection", "LabSectionID", "one laboratory section per section code"},
    {"MEDICARE..TBMED_PROCEDURES", "RVSCODE", "one PHIC procedure per RVS code"},
    {"MEDICARE..TBMEDRVS", "NODE_KEY", "one relative value per RVS code"},
    {"STATION..tbCLChargingCodes", "RevenueID", "one cath lab charging code per revenue code"},
    {"STATION..tbCLExamFormTypes", "ItemID", "one request form per item"},
    {"STATION..tbNurseARCodes", "RevenueID, SystemID, TransMode", "one AR code per revenue code, system and transaction mode"},
    {"STATION..tbNurseCommonExams", "RevenueID, ExamID", "each common exam once per revenue code"},
    {"STATION..OtherExams", "RevenueID", "one section per revenue code"},
    {"STATION..tbNurseUserSettings", "ItemID", "one station setting per setting code"},
    {"PASSWORD..tbPasswordDepartment", "EmployeeID, DeptCode", "one department right per employee and department"},
    // patients and admissions
    {"PATIENT_DATA..tbMaster", "HospNum", "one patient per hospital number"},
    {"PATIENT_DATA..tbMaster2", "HospNum", "one second patient record per hospital number"},
    {"PATIENT_DATA..tbMasterPersonal", "HospNum", "one personal record per hospital number"},
    {"PATIENT_DATA..tbMasterAllergies", "Hospnum", "one allergy record per hospital number"},
    {"PATIENT_DATA..tbPatient", "IDNum", "one admission per admission number"},
    {"PATIENT_DATA..tbPatient2", "IDNum", "one second admission record per admission number"},
    {"PATIENT_DATA..tbPatientAdmInfo", "IDNum", "one admission information record per admission number"},
    {"PATIENT_DATA..tbPatientHistory", "IDNum", "one admission history per admission number"},
    {"PATIENT_DATA..tbPatientHistoryExam", "IDNum", "one history examination per admission number"},
    {"PATIENT_DATA..TBOUTPATIENT", "IDNum", "one out-patient visit per visit number"},
    {"PATIENT_DATA..tbOutPatientHistory", "IDNum", "one out-patient history per visit number"},
    {"PATIENT_DATA..tbAdmOldAccounts", "IDNum", "one old account per admission number"},
    {"MEDICARE..tbPHICMembership", "IDNum", "one PHIC membership per admission number"},
    {"STATION..tbNurseProfile", "Hospnum, IDNum", "one nursing profile per patient and admission"},
    {"STATION..tbNurseStation", "StationID", "one nursing station per station code"},
    // the counters
    {"STATION..tbCLChargeSlip", "StationID", "one charge slip and assessment counter per station"},
    // requests, cases and results
    {"STATION..TBNURSECOMMUNICATIONFILE", "RequestNum", "one request per request number"},
    {"STATION..tbNurseClinicalAssessment", "AssessNum", "one clinical assessment per assessment number"},
    {"CLINICAL_AREA..tbCathLabMaster", "RequestNum", "one cath lab request per request number"},
    {"CLINICAL_AREA..tbCL_Angiogram", "RequestNum", "one angiogram result per request number"},
    {"CLINICAL_AREA..tbCLPatient", "CathLabNum", "one case per case number", "ux_tbCLPatient_OneCaseNumber"},
    {"CLINICAL_AREA..tbGenericResults", "ResultID, RevenueID", "one result per request and department", "ux_tbGenericResults_OneResult"},
    {"CLINICAL_AREA..tbCLImage", "IDNum, RequestNum", "one heart diagram per admission and request", "ux_tbCLImage_OneDiagram"},
    {"CLINICAL_AREA..TBCLINTERPRETATION", "ExamID", "one interpretation template per exam", "ux_TBCLINTERPRETATION_OneTemplate"},
    {"STATION..tbNurseDeptClearance", "IDNum, DepartmentID", "one clearance per admission and department",
     "ux_tbNurseDeptClearance_OneClearance"},
};

} // namespace

// The list is built at the first call and lives until the program ends, so references to it and
// pointers to its records stay valid. It keeps the order of oneRowEntries.
const QList<KeyColumns::OneRow>& KeyColumns::oneRowTables()
{
    static const QList<OneRow> all = [] {
        QList<OneRow> out;
        for (const OneRowEntry& e : oneRowEntries) {
            OneRow r;
            r.table = QString::fromLatin1(e.table);
            // The entries put a space after each comma, so each part is trimmed: "LocationID,
            // ItemID" gives LocationID and ItemID. Without that, the second name would start with
            // a space.
            for (const QString& column : QString::fromLatin1(e.columns).split(QLatin1Char(','))) r.columns << column.trimmed();
            r.words = QString::fromLatin1(e.words);
            r.byStep = e.stepIndex != nullptr;
            // INVENTORY..tbInvSellingPrice gives ux_tbInvSellingPrice_OneRow, with the table's
            // case kept. An entry with a step index keeps that name as it is, such as
            // ux_tbCLImage_OneDiagram, so that it still names the index the schema step made.
            r.index = r.byStep ? QString::fromLatin1(e.stepIndex) : QStringLiteral("ux_%1_OneRow").arg(r.table.section(QLatin1String(".."), 1));
            out << r;
        }
        return out;
    }();
    return all;
}

// Finds the one-row rule of a table, or returns null when the table has none, which a caller must
// check for. Unlike isKey it needs the database in the name: PATIENT_DATA.dbo.tbPatient is found,
// tbPatient alone is not.
const KeyColumns::OneRow* KeyColumns::oneRowOf(const QString& table)
{
    const QString key = tableKey(table);
    // r has to be a reference, because its address is handed out: it points into the lasting list,
    // where a copy would be gone after the loop. The caller does not own the record.
    for (const OneRow& r : oneRowTables())
        if (tableKey(r.table) == key) return &r;
    return nullptr;
}
