#pragma once

class Connection;
// Yes/no questions the entry windows ask about a patient's account and stay before they add,
// price, post or revoke anything. A check that traps its own errors shows the common error notice
// and then answers so that the caller's action stops (never "passed").
#include "platform/db/DbError.h"

#include <QString>
#include <exception>

// True when billing has closed the account of the admission number: the billing date of the stay
// (patient type "I") or of the out-patient visit (any other type) is set. A null date, or the
// hospital's "no date" (1900-01-01 or earlier), is open. Errors reach the caller.
bool AccountClosed(Connection& c, const QString& idNum, const QString& patientType);
// Whether a stay's billing date as read closes its account (as AccountClosed judges it).
bool BillingDateCloses(const QVariant& billingDate);
// The same, with the warning when it is closed (the entry windows' saves and revocations).
bool IsAccountClosed(Connection& c, const QString& idNum, const QString& patientType);
// Billing closed the account after the window checked it: the save is refused, nothing written.
class AccountClosedRefusal : public DbError {
public:
    AccountClosedRefusal();
};
// Inside a save's transaction, the stay's row held first (hospital/RowLocks.h HoldStay): the
// window's check made again, throwing AccountClosedRefusal when billing has closed the account by then.
void RefuseClosedAccount(Connection& c, const QString& idNum);
// Shows the window's own warning when e is that refusal; whether it was.
bool ShowClosedAccountRefusal(const std::exception& e);
// The department cleared the patient for discharge after the window checked: the save is refused,
// nothing written; the window says so in its own words.
class DepartmentClearedRefusal : public DbError {
public:
    DepartmentClearedRefusal();
};
// Inside a save's transaction, the stay's row held first (as the department's clearance takes
// it): throws DepartmentClearedRefusal when the department has cleared the admission by then.
void RefuseClearedDepartment(Connection& c, const QString& idNum, const QString& departmentID);
// The account text of the header: company names or "PERSONAL", two joined by "/". An error gives
// an empty text.
QString GetPatientAccount(Connection& c, const QString& idNum);
// The same text from a stay's patient number, its two accounts (blank when none) and their companies.
QString PatientAccountText(const QString& hospNum, const QString& account1, const QString& company1, const QString& account2,
                           const QString& company2);
bool NeedsReceivableUpdate(Connection& c, const QString& idNum);                                   // errors reach the caller
// The receivable section invoiced the account after the receivable update picked it: late charges
// are refused, nothing written, in the search's own words.
class AccountInvoicedRefusal : public DbError {
public:
    AccountInvoicedRefusal();
};
// Inside a late-charge posting's transaction, the stay's row held first: throws
// AccountInvoicedRefusal when the account no longer takes a receivable update.
void RefuseInvoicedAccount(Connection& c, const QString& idNum);
// Shows the search's refusal when e is that refusal; whether it was.
bool ShowInvoicedAccountRefusal(const std::exception& e);
bool IsDepartmentCleared(Connection& c, const QString& idNum, const QString& departmentID);      // errors reach the caller
// Whether a clearance's date as read (null: no clearance row) clears the stay (as IsDepartmentCleared judges it).
bool ClearDateClears(const QVariant& clearDate);
// Errors of these reach the caller; the window shows the notice and answers as noted.
bool HasDischargeNotice(Connection& c, const QString& idNum);        // window after an error: True (requests refused)
bool HasCathLabCharges(Connection& c, const QString& hospNum, const QString& idNum); // window: True (revocation refused)
bool HasOpenCommunication(Connection& c, const QString& idNum);      // window: True (revocation refused)
bool IsCF4Required(Connection& c, const QString& idNum);             // window: True (the claim-form rules apply)
bool IsValidPHICPatient(Connection& c, const QString& idNum);        // asked only by IsCF4Required
bool IsInternationalPatient(Connection& c, const QString& idNum);    // window: False
