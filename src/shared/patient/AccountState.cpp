#include "shared/patient/AccountState.h"

#include "components/patient_search/clsPatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"

namespace AccountState {

void RefreshPatientRecord(bool inPatient)
{
    if (!Session.PatientSearch) return;
    if (inPatient)
        Session.PatientSearch->Admission()->Refresh();
    else
        Session.PatientSearch->PatientClass()->clsOutPatient()->Refresh();
}

EntryGates RefreshWithEntryGates(const QString& idNum, const QString& patientType, const QString& section)
{
    const QString id = idNum.trimmed();
    const bool inPatient = patientType == QLatin1String("I");
    Connection& c = SharedConnection();
    if (inPatient) {
        // as sp_Nurse_Check_ClearedDepartment and GetOkeyCL read them; the account's billing date is
        // the stay's own (AccountClosed reads the same row for an in-patient). Each record's rows are
        // counted, so that one two rows hold is refused in words as GetOkeyCL refuses it.
        const QString gateColumns = QStringLiteral(
            "(SELECT K.ClearDate FROM STATION..tbNurseDeptClearance K WHERE K.IDNum = ? AND K.DepartmentID = ? LIMIT 1) AS GateClearDate, "
            "(SELECT COUNT(*) FROM STATION..tbNurseDeptClearance K WHERE K.IDNum = ? AND K.DepartmentID = ?) AS GateClearRows, "
            "(SELECT COALESCE(Q.OkeyCL, 0) FROM Patient_data..tbPatient2 Q WHERE Q.IDNum = ? LIMIT 1) AS GateOkeyCL, "
            "(SELECT COUNT(*) FROM Patient_data..tbPatient2 Q WHERE Q.IDNum = ?) AS GateOkeyRows");
        const QVariantList gateValues{id, section.trimmed(), id, section.trimmed(), id, id};
        Recordset row;
        if (Session.PatientSearch && Session.PatientSearch->Admission()->IDNumber == id) {
            row = Session.PatientSearch->Admission()->RefreshWith(gateColumns, gateValues);
        } else {
            RefreshPatientRecord(true); // the record the search holds, of another stay or none
            row = c.query(QStringLiteral("SELECT P.BillingDate, %1 FROM PATIENT_DATA..tbPatient P WHERE P.IDNum = ?").arg(gateColumns),
                          QVariantList(gateValues) << id);
        }
        if (!row.isEmpty()) {
            const struct {
                const char *table, *rows;
                QVariantList key;
            } records[] = {{"STATION..tbNurseDeptClearance", "GateClearRows", {id, section.trimmed()}},
                           {"PATIENT_DATA..tbPatient2", "GateOkeyRows", {id}}};
            for (const auto& r : records)
                if (const long long n = DbValue::toLong(row.value(QString::fromLatin1(r.rows))); n > 1)
                    throw OneRowRead::moreThanOne(QString::fromLatin1(r.table), r.key, n);
            return {ClearDateClears(row.value(QStringLiteral("GateClearDate"))), BillingDateCloses(row.value(QStringLiteral("BillingDate"))),
                    CashBasisOfOkeyCL(row.value(QStringLiteral("GateOkeyCL")))};
        }
    } else {
        RefreshPatientRecord(false);
    }
    // a visit, or a stay not found: each look-up as it reads its own
    EntryGates gates;
    gates.cleared = IsDepartmentCleared(c, id, section);
    if (!gates.cleared) gates.closed = AccountClosed(c, id, patientType);
    if (!gates.cleared && !gates.closed) gates.cashBasis = GetOkeyCL(c, id);
    return gates;
}

} // namespace AccountState
