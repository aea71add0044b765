/*
 * Answers account and stay questions from the database, mostly as plain yes/no reads that leave
 * the message to the window. The rules a save must hold to come in a second form: a Refuse
 * function repeats the check inside the transaction and throws its own DbError type. The exception
 * rolls up to the window, where the matching Show function, for the closed and invoiced refusals,
 * recognises the type and shows the message. Call the Show functions before any general DbError
 * handling, which would also match these types.
 */
#include "shared/lookups/AccountChecks.h"

#include "hospital/StayTables.h"
#include "hospital/procedures/clinical_area/CathLabChargeProcedures.h"
#include "hospital/procedures/patient_data/AdmissionClassProcedures.h"
#include "hospital/procedures/station/SharedLookupProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/OneRowRead.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Key.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/lookups/LookupSupport.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

using Lookup::query;

// 01/01/1900 is the hospital's "no date", as the workspace reads it too.
bool BillingDateCloses(const QVariant& billingDate)
{
    if (!billingDate.isValid() || billingDate.isNull()) return false;
    const QDateTime at = DbValue::toDateTime(billingDate);
    // The comparison is by day and strict: 1900-01-01 at 23:59 is still open, 1900-01-02 closes. A
    // value that gives no valid date also counts as open.
    return at.isValid() && at.date() > QDate(1900, 1, 1);
}

namespace {

// Warns when billing has closed the account; gives whether it has.
bool accountClosedNotice(bool closed)
{
    // Hands its argument back, so a caller can check, warn and return in one expression.
    if (!closed) return false;
    MsgBox(QStringLiteral("The patient's account has already been closed. ") + QStringLiteral("\r\n\r\n")
               + QStringLiteral("If you have transactions to make, please notify the Billing staff")
               + QStringLiteral(" immediately for further instructions."),
           vbExclamation | vbOKOnly, QStringLiteral("Notification"));
    return true;
}
}

bool AccountClosed(Connection& c, const QString& idNum, const QString& patientType)
{
    // Only an exact "I" reads the in-patient table; a small "i" or a blank type goes to the
    // out-patient one.
    const StayTables& tables = patientType == QLatin1String("I") ? StayTables::InPatient() : StayTables::OutPatient();
    const Recordset rs = query(c, QStringLiteral("SELECT BillingDate FROM %1 WHERE IDNum = ?").arg(tables.stay), {idNum.trimmed()});
    // A number without a row answers "not closed", so this check does not prove that the stay
    // exists.
    return !rs.isEmpty() && BillingDateCloses(rs.value(QStringLiteral("BillingDate")));
}

bool IsAccountClosed(Connection& c, const QString& idNum, const QString& patientType)
{
    return accountClosedNotice(AccountClosed(c, idNum, patientType));
}

AccountClosedRefusal::AccountClosedRefusal() : DbError(QStringLiteral("The patient's account has already been closed.")) {}

void RefuseClosedAccount(Connection& c, const QString& idNum)
{
    // The patient type is derived from the number itself, as the caller passes none. The silent
    // AccountClosed is used instead of IsAccountClosed, so that no message box waits for the user
    // while the transaction holds its rows.
    if (AccountClosed(c, idNum, PatientTypeOfNumber(idNum))) throw AccountClosedRefusal();
}

bool ShowClosedAccountRefusal(const std::exception& e)
{
    // The cast gives null for any other exception, and the && then skips the message and answers
    // false, leaving the caller to handle that error.
    return dynamic_cast<const AccountClosedRefusal*>(&e) && accountClosedNotice(true);
}

DepartmentClearedRefusal::DepartmentClearedRefusal() : DbError(QStringLiteral("The patient is already cleared by the department.")) {}

void RefuseClearedDepartment(Connection& c, const QString& idNum, const QString& departmentID)
{
    // Throws only on a clearance found; an error of the look-up itself passes through as it is, so
    // the save stops in both cases.
    if (IsDepartmentCleared(c, idNum, departmentID)) throw DepartmentClearedRefusal();
}

QString PatientAccountText(const QString& hospNum, const QString& account1, const QString& company1, const QString& account2,
                           const QString& company2)
{
    // an account number spelled otherwise by another program is still the patient's own
    QString account = SameKey(account1, hospNum) ? QStringLiteral("PERSONAL") : company1;
    // For patient "100" with accounts "100" and "C7", the result is "PERSONAL/" followed by the
    // second company's name. With a blank second account it is just "PERSONAL", without a slash.
    if (SameKey(account2, hospNum)) account += QStringLiteral("/PERSONAL");
    else if (!account2.trimmed().isEmpty()) account += QStringLiteral("/") + company2;
    return account;
}

QString GetPatientAccount(Connection& c, const QString& idNum)
{
    try {
        // The outer joins keep the patient's row when an account has no company record, as with a
        // blank second account; inner joins would lose the whole text. COALESCE turns the missing
        // names into empty texts.
        const Recordset rs = query(c, QStringLiteral("SELECT COALESCE(P.HospNum, '') AS HospNum, COALESCE(P.AccountNum, '') AS Account1, "
                                                     "COALESCE(C1.Company, '') AS Company1, COALESCE(P.AccountNumII, '') AS Account2, "
                                                     "COALESCE(C2.Company, '') AS Company2 FROM PATIENT_DATA..tbpatient P "
                                                     "LEFT OUTER JOIN BUILD_FILE..TBCOCOMPANY C1 ON C1.AccountNum = P.AccountNum "
                                                     "LEFT OUTER JOIN BUILD_FILE..TBCOCOMPANY C2 ON C2.AccountNum = P.AccountNumII "
                                                     "WHERE P.IDNum = ?"),
                                   {idNum});
        if (rs.isEmpty()) return {};
        return PatientAccountText(rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("Account1")), rs.text(QStringLiteral("Company1")),
                                  rs.text(QStringLiteral("Account2")), rs.text(QStringLiteral("Company2")));
    } catch (const std::exception& e) {
        LogPassedOverError(QStringLiteral("GetPatientAccount"), e); // the header shows what could be found
        return {};
    }
}

bool NeedsReceivableUpdate(Connection& c, const QString& idNum)
{
    const Recordset rs = PatientDataDb::sp_Check_Patient_For_ReceivableUpdate(c, idNum.trimmed());
    // No row answers False, which RefuseInvoicedAccount treats as a refusal: an admission the
    // procedure does not return gets no late charges.
    return rs.isEmpty() ? false : Lookup::truthOf(rs.value(QStringLiteral("IsReceivableUpdate")));
}

AccountInvoicedRefusal::AccountInvoicedRefusal()
    : DbError(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! \r\n Please contact "
                             "Accounts Receivable Section......"))
{
}

void RefuseInvoicedAccount(Connection& c, const QString& idNum)
{
    // Mind the negation: a True from the check lets the posting go on.
    if (!NeedsReceivableUpdate(c, idNum)) throw AccountInvoicedRefusal();
}

bool ShowInvoicedAccountRefusal(const std::exception& e)
{
    const auto* refusal = dynamic_cast<const AccountInvoicedRefusal*>(&e);
    // The text is read from the exception, so its wording is kept only in the constructor.
    if (refusal) MsgBox(refusal->description(), vbOKOnly | vbInformation, QStringLiteral("Message"));
    return refusal;
}

bool IsDepartmentCleared(Connection& c, const QString& idNum, const QString& departmentID)
{
    const Recordset rs = StationDb::sp_Nurse_Check_ClearedDepartment(c, idNum.trimmed(), departmentID.trimmed());
    // a clearance two rows hold, one clearing and one not, is refused in words: never judged by either
    OneRowRead::refuseMore(rs, QStringLiteral("STATION..tbNurseDeptClearance"), {idNum.trimmed(), departmentID.trimmed()});
    // Runs after the check for extra rows, so at most one clearance is left to judge; none at all
    // means not cleared.
    return !rs.isEmpty() && ClearDateClears(rs.value(QStringLiteral("ClearDate")));
}

// A clearance row may exist without clearing: a null or empty date leaves the department open.
bool ClearDateClears(const QVariant& clearDate) { return clearDate.isValid() && !clearDate.isNull() && !DbValue::text(clearDate).isEmpty(); }

bool HasDischargeNotice(Connection& c, const QString& idNum)
{
    // Only the two statuses named here count; a notice with any other status, or with none,
    // answers False.
    return !query(c, QStringLiteral("SELECT 1 AS Found FROM STATION..TBNURSEDISCHARGENOTICE "
                                 "WHERE IDNum = ? AND (RecordStatus = 'F' OR RecordStatus = 'P') LIMIT 1"),
                  {idNum.trimmed()})
                .isEmpty();
}

bool HasCathLabCharges(Connection& c, const QString& hospNum, const QString& idNum)
{
    const Recordset rs = ClinicalAreaDb::CheckForCathLabCharges(c, hospNum, idNum, QString());
    // A row alone is not enough: an Amount of 0 or less answers False.
    return rs.recordCount() > 0 && Lookup::numberOf(rs.value(QStringLiteral("Amount"))) > 0;
}

bool HasOpenCommunication(Connection& c, const QString& idNum)
{
    // Looks only at the station's own main department, so the same admission can answer
    // differently at another station. A null status and an empty one both count as open.
    const QString revenueID = StationParameters().MainRevenueID();
    return !query(c, QStringLiteral("SELECT 1 AS Found FROM STATION..TBNURSECOMMUNICATIONFILE "
                                 "WHERE IDNum = ? AND RevenueID = ? AND COALESCE(RecordStatus, '') = '' LIMIT 1"),
                  {idNum, revenueID})
                .isEmpty();
}

bool IsCF4Required(Connection& c, const QString& idNum)
{
    const QString start = StationParameters().RequireCF4Start();
    // A blank start parameter skips the date test, so every admission is then judged by the PHIC
    // check alone.
    if (!start.trimmed().isEmpty()) {
        // Compared as texts: the admission day as yyyy-mm-dd against the parameter as written.
        const Recordset rs = query(c, QStringLiteral("SELECT 1 AS Found FROM %1 WHERE IDNum = ? "
                                                  "AND SUBSTR(CAST(AdmDate AS VARCHAR(30)), 1, 10) >= ?")
                                       .arg(StayTables::Of(idNum).stay),
                                   {idNum, start});
        // Also reached when the stay has no row or no admission date, since a null never passes
        // the comparison.
        if (rs.isEmpty()) return false;
    }
    return IsValidPHICPatient(c, idNum);
}

bool IsValidPHICPatient(Connection& c, const QString& idNum)
{
    return !StationDb::CheckIfValidPHICPatient(c, idNum).isEmpty();
}

bool IsInternationalPatient(Connection& c, const QString& idNum)
{
    const Recordset rs = StationDb::CheckIfInternational(c, idNum);
    // the line's rate hangs on it: a stay, patient or nationality another program stored twice is
    // refused in words, as a price read by key is, never one row's flag taken
    if (rs.recordCount() > 1)
        OneRowRead::refuseJoinedTwins(c, rs,
                                      {{StayTables::Of(idNum).stay, {idNum.trimmed()}},
                                       {QStringLiteral("PATIENT_DATA..tbMaster"), {rs.text(QStringLiteral("HospNum"))}},
                                       {QStringLiteral("PATIENT_DATA..tbMaster2"), {rs.text(QStringLiteral("HospNum"))}},
                                       {QStringLiteral("BUILD_FILE..tbCoNationality"), {rs.text(QStringLiteral("NationalityID"))}}});
    // No row, or any flag other than a capital "Y", answers False.
    return !rs.isEmpty() && rs.text(QStringLiteral("isInternational")) == QLatin1String("Y");
}
