#include "platform/db/SharedTables.h"

#include "platform/db/KeyColumns.h"

#include <QSet>

namespace {

// The hospital's databases (src/hospital/schema): every table of them is shared unless named below.
const char* const hospitalDatabases[] = {"patient_data", "build_file", "station",  "clinical_area", "inventory", "billing",
                                         "schedule",     "radiology",  "laboratory", "medicare",    "password",  "hemodialysis"};

const char* const stationsOwnTables[] = {
    // the program's logs: each action appends its own line
    "STATION..tbStationLogs",
    "STATION..tbNurseErrLog",
    // print and staging rows, each keyed by its own slip, number, session or user (docs/decisions.md, "No conflict")
    "STATION..tbCLChargePrint",
    "STATION..tbCLAssessPrint",
    "INVENTORY..tbInvCMPrint",
    "RADIOLOGY..tbRadioResult",
    "LABORATORY..tbLabRequestForm",
    "STATION..tbNurse_StatRequest",
    "STATION..tbNurse_DepartmentCharging",
    // counters: a number is taken atomically inside its save's transaction (takeNextNumber)
    "STATION..tbCLChargeSlip",
    "STATION..tbNurseRequestCounter",
    "BILLING..tbAssessmentNum",
    "PATIENT_DATA..tbAdmLastNumber",
    "CLINICAL_AREA..tbCLCaseCounter",
    "INVENTORY..tbInvSlipCounter",
};

const QSet<QString>& ownKeys()
{
    static const QSet<QString> keys = [] {
        QSet<QString> out;
        for (const char* table : stationsOwnTables) out.insert(KeyColumns::tableKey(QString::fromLatin1(table)));
        return out;
    }();
    return keys;
}

} // namespace

bool SharedTables::isShared(const QString& table)
{
    const QString key = KeyColumns::tableKey(table);
    const qsizetype dots = key.indexOf(QLatin1String(".."));
    if (dots <= 0) return false;
    bool hospital = false;
    for (const char* database : hospitalDatabases) hospital = hospital || key.left(dots) == QLatin1String(database);
    return hospital && !ownKeys().contains(key);
}

QStringList SharedTables::stationsOwn()
{
    QStringList out;
    for (const char* table : stationsOwnTables) out << QString::fromLatin1(table);
    return out;
}
