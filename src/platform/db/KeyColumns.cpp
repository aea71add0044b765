#include "platform/db/KeyColumns.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Keys wherever the name stands: admission, hospital and visit numbers, item and catalogue codes,
// receipt, slip, request and account numbers, the doctor's code, the room.
const char* const everyTable[] = {
    "IDNum",     "HospNum",      "OPDIDNum",    "AdmIDNum",    "ItemID",       "ItemCode",          "NurseItemCode",
    "RevenueID", "OtherRevenueID", "StockCardRevenueID", "RefNum", "ORNumber",   "ChargeSlip",        "AccountNum",
    "PackageID", "PackageCode",  "ExamID",      "ExamCode",    "LabExamID",    "RadCode",           "LocationID",
    "DoctorID",  "SpecimenID",   "RVSCode",     "DepartmentID", "DeptCode",    "SectionID",         "LabSectionID",
    "RequestNum", "AssessNum",   "ReferenceNum", "AccountNumII", "DietID",      "RoomID",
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

struct Declaration {
    QSet<QString> names;                 // keys in every table
    QHash<QString, QSet<QString>> numbers; // table -> names kept as numbers there
    QHash<QString, QSet<QString>> own;     // table -> its own keys
    QSet<QString> ownNames;
};

const Declaration& declaration()
{
    static const Declaration d = [] {
        Declaration out;
        for (const char* name : everyTable) out.names.insert(QString::fromLatin1(name).toLower());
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

QString KeyColumns::tableKey(const QString& table)
{
    QString t = table.trimmed().toLower();
    t.replace(QLatin1String(".dbo."), QLatin1String(".."));
    t.remove(QLatin1Char(' '));
    return t;
}

bool KeyColumns::isKey(const QString& table, const QString& column)
{
    const Declaration& d = declaration();
    const QString name = column.toLower();
    if (table.isEmpty()) return d.names.contains(name);
    QString t = tableKey(table);
    // a table named without its database is looked up by its own name
    if (!t.contains(QLatin1String(".."))) {
        for (auto it = d.own.cbegin(); it != d.own.cend(); ++it)
            if (it.key().section(QLatin1String(".."), 1) == t) { t = it.key(); break; }
        for (auto it = d.numbers.cbegin(); it != d.numbers.cend(); ++it)
            if (it.key().section(QLatin1String(".."), 1) == t) { t = it.key(); break; }
    }
    if (d.own.value(t).contains(name)) return true;
    return d.names.contains(name) && !d.numbers.value(t).contains(name);
}

bool KeyColumns::isKeyName(const QString& column) { return declaration().names.contains(column.toLower()); }

bool KeyColumns::isDeclared(const QString& column)
{
    const QString name = column.toLower();
    return declaration().names.contains(name) || declaration().ownNames.contains(name);
}

QList<QPair<QString, QStringList>> KeyColumns::tableKeys()
{
    QList<QPair<QString, QStringList>> out;
    for (const auto& k : ownKeys) {
        const QString table = QString::fromLatin1(k[0]);
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == table; });
        if (it == out.end()) it = out.insert(out.end(), {table, {}});
        it->second.append(QString::fromLatin1(k[1]));
    }
    return out;
}
