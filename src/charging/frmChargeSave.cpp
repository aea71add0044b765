// The save and the reprint of the charging window: the checks and questions of a save, the posting
// (ChargeSave), the slip after the commit and the new grid.
#include "charging/frmCharge.h"

#include "access/UserValidation.h"
#include "charging/ChargeEntryRow.h"
#include "charging/ChargeSave.h"
#include "hospital/PostingRoutines.h"
#include "shared/CheckedSave.h"
#include "charging/ChargeSlipNumber.h"
#include "charging/ChargeSlipPrint.h"
#include "charging/PackageItemPanel.h"
#include "components/Drugs.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/EntrySaveFlow.h"
#include "shared/clsParameters.h"
#include "shared/doctors/DoctorChecks.h"
#include "shared/doctors/frmRequestingDoctor.h"
#include "shared/lookups/AccountChecks.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/packages/PackageLookups.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace ChargeEntryRow;

namespace {
const QString kNotice = QStringLiteral("Notification");

QString cellOf(const frmCharge& w, int row, int col) { return w.mshflexEntry->TextMatrix(row, col); }

// The first row holding a consigned package settles the answer: the panel's content is then the
// result, and later rows are not looked at. The panel serves the whole entry, so with such
// packages in rows 2 and 4 one filled panel satisfies both. Without such a row the panel may stay
// empty.
bool ConsignedItemsMissing(const frmCharge& w)
{
    const QString consigned = StationParameters().ConsignedPackagesRevenueID();
    for (int r = 1; r < w.mshflexEntry->Rows(); ++r)
        if (IsStationDepartment(cellOf(w, r, Dept), consigned) && !cellOf(w, r, ItemCode).isEmpty())
            return !w.pctConsigned->HasItems();
    return false;
}

// Works like ConsignedItemsMissing, but the department alone is not enough: the item must also be
// an equipment package. That test needs the connection, so it stands last in the condition and
// runs only for rows of that department with an item code.
bool IncludedItemsMissing(const frmCharge& w, Connection& c)
{
    const QString equipment = StationParameters().CLEquipmentRev();
    for (int r = 1; r < w.mshflexEntry->Rows(); ++r)
        if (IsStationDepartment(cellOf(w, r, Dept), equipment) && !cellOf(w, r, ItemCode).isEmpty()
            && IsEquipmentPackage(c, cellOf(w, r, ItemCode)))
            return !w.pctEquipment->HasItems();
    return false;
}

// The refusal of the first pharmacy row without a dosage, naming that row's own item; "" when
// every row may be posted. A failed look-up reaches the caller.
QString DosageRefusal(const frmCharge& w, Connection& c)
{
    // Not a recursion: the call inside passes the connection first and so picks the six-argument
    // overload, which judges a single row. The loop ends at the first refusal, so the user is told
    // of one item at a time.
    for (int r = 1; r < w.mshflexEntry->Rows(); ++r) {
        const QString refusal = DosageRefusal(c, cellOf(w, r, Dept), cellOf(w, r, ItemCode), cellOf(w, r, Location),
                                              cellOf(w, r, Description), cellOf(w, r, DosageID));
        if (!refusal.isEmpty()) return refusal;
    }
    return QString();
}

// The first regulated drug the requesting doctor may not order; -1 when none. A failed check is
// logged under the validated user.
int UnlicensedRegulatedRow(const frmCharge& w, Connection& c, const QString& doctorID, const QString& userID)
{
    // With the parameter off no row is examined, and any doctor, or none, passes.
    if (!StationParameters().CheckS2LicenseForRegulatedDrugs()) return -1;
    // Rows lacking a department or location are skipped. The doctor's license is looked up only
    // once a row has proved to be a regulated drug, so an entry without one never asks about the
    // doctor.
    for (int r = 1; r < w.mshflexEntry->Rows(); ++r)
        if (!cellOf(w, r, Dept).trimmed().isEmpty() && !cellOf(w, r, Location).trimmed().isEmpty()
            && IsRegulatedDrug(c, cellOf(w, r, ItemCode).trimmed(), userID) && !DoctorHasS2License(c, doctorID, userID))
            return r;
    return -1;
}

// Gives the letter for the checked rate button, testing them in index order; with none checked the
// rate option goes to the posting as an empty string.
QString rateOptionCode(const frmCharge& w)
{
    if (w.Option1[0]->isChecked()) return QStringLiteral("R");
    if (w.Option1[1]->isChecked()) return QStringLiteral("V");
    if (w.Option1[2]->isChecked()) return QStringLiteral("O");
    return QString();
}

// The slip's particulars of the window's own patient: the account it charged, as the save did.
ChargeSlipHeader slipHeader(const frmCharge& w, Connection& c)
{
    const QString& idNum = w.Patient.IDNum;
    ChargeSlipHeader h;
    h.patientName = w.Patient.PatientName;
    h.hospNum = w.Patient.HospNum;
    // An age of "45" and a sex of "M" give "45 / M".
    h.ageSex = w.Patient.Age.trimmed() + QStringLiteral(" / ") + w.Patient.Sex.trimmed();
    h.company = GetPatientAccount(c, idNum);
    // A patient without an account gets this word, so the company on the slip is not blank.
    if (h.company.isEmpty()) h.company = QStringLiteral("PERSONAL");
    h.room = w.Patient.Room;
    h.idNum = idNum;
    h.doctor = w.Patient.AttendingDoctor;
    h.membership = w.Patient.Membership;
    h.admType = w.Patient.AdmType;
    return h;
}

// A missing counter row is told in its own words; any other failure is the common notice.
void ShowClearedRefusal()
{
    // Shared by two moments of a save: the check of the rows beforehand, and the posting itself,
    // which can still throw DepartmentClearedRefusal if the clearance came in between.
    MsgBox(QStringLiteral("Patient is already cleared by (CathLab Department). ")
               + QStringLiteral("If you have charges to make, please notify the Billing staff")
               + QStringLiteral(" immediately for further instructions."),
           vbInformation, kNotice);
}

// Picks the message by the exception's dynamic type: each cast gives null for another type and the
// chain moves on. ShowClosedAccountRefusal reports whether it handled the error, and
// ShowErrorNotice is the last resort. A new refusal type needs its own branch above those two, or
// the user sees only the common notice.
void ShowSlipCounterOrError(const std::exception& e)
{
    // both refusals in the words the entry uses
    if (const auto* missing = dynamic_cast<const MissingSlipCounter*>(&e)) MsgBox(missing->description(), vbInformation, kNotice);
    else if (const auto* charged = dynamic_cast<const PackageChargedBefore*>(&e)) MsgBox(charged->description(), vbInformation, kNotice);
    else if (const auto* zero = dynamic_cast<const PackageWithoutAmount*>(&e)) MsgBox(zero->description(), vbInformation, kNotice);
    else if (const auto* posted = dynamic_cast<const ItemPostedMeanwhile*>(&e)) MsgBox(posted->description(), vbExclamation, kNotice);
    else if (const auto* stock = dynamic_cast<const StockNotEnough*>(&e)) MsgBox(stock->description(), vbInformation, kNotice);
    else if (dynamic_cast<const DepartmentClearedRefusal*>(&e)) ShowClearedRefusal();
    else if (!ShowClosedAccountRefusal(e)) ShowErrorNotice(e);
}
} // namespace

// Fills an EntrySaveFlow with one callback per step and hands it to RunEntrySave. The steps share
// the locals below by reference: validate sets the user that askDoctor, post and print
// dereference, askDoctor sets the doctor that post stores, and post sets the result that print
// reads. Changing the order of the steps, or running one after this method has returned, would
// break that.
void frmCharge::SaveCharges()
{
    EntryGrid& g = *mshflexEntry;
    const QString idNum = Patient.IDNum; // the account of the whole save: the window's patient, whatever its boxes show
    std::optional<ValidatedUser> user;
    QString doctorID, doctorName;
    ChargeSaveResult saved;
    EntrySaveFlow f;
    // Two rows mean row 0 and a single entry row. A longer grid whose rows are all empty is not
    // blank by this test; rowsPass catches it through the collected descriptions.
    f.isBlank = [&] { return g.Rows() == 2 && IsEntryGridEmpty(); };
    f.blank = {QStringLiteral("Can't save a blank data! Please enter charges first."), vbExclamation, kNotice};
    f.focusWhenBlank = &g;
    // Each refusal shows its reason and returns false, which ends the save before the user is
    // asked to confirm. The checks on the account come first, then the rows, and then the checks
    // that look at the entry as a whole.
    f.rowsPass = [&] {
        Connection& c = SharedConnection();
        if (IsAccountClosed(c, idNum, PatientTypeOfNumber(idNum))) return false;
        if (IsDepartmentCleared(c, idNum, QStringLiteral("CL"))) {
            ShowClearedRefusal();
            return false;
        }
        // Collects the trimmed descriptions of the rows. A grid of three rows with both entry rows
        // empty passes the two tests in the loop, since both look only at rows with a description,
        // and leaves this empty, so the save is refused below.
        QString described;
        for (int r = 1; r < g.Rows(); ++r) {
            if (!cellOf(*this, r, Description).isEmpty() && cellOf(*this, r, Qty).isEmpty()) {
                MsgBox(QStringLiteral("Please enter quantity to request for ") + cellOf(*this, r, Description) + QStringLiteral("."),
                       vbInformation, kNotice);
                g.HideBox();
                txtEntry->clear();
                return false;
            }
            // An item without an amount would be left out of the posting: it is refused here, by name.
            if (!cellOf(*this, r, Description).trimmed().isEmpty() && !CompleteRow(r)) {
                MsgBox(QStringLiteral("Please enter the amount to charge for ") + cellOf(*this, r, Description) + QStringLiteral("."),
                       vbInformation, kNotice);
                g.HideBox();
                txtEntry->clear();
                return false;
            }
            described += cellOf(*this, r, Description).trimmed();
        }
        if (described.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Can't save a blank data. Please enter charges first."), vbExclamation, kNotice);
            g.setFocus();
            return false;
        }
        if (HasDuplicateItems()) {
            MsgBox(QStringLiteral("Please double-check list for duplicate items."), vbInformation, kNotice);
            return false;
        }
        // Under the old way of charging packages neither panel has to be filled, so both checks
        // are skipped.
        if (!StationParameters().EnableOldPackageCharging()) {
            if (ConsignedItemsMissing(*this)) {
                MsgBox(QStringLiteral("Please enter consigned items used."), vbInformation, kNotice);
                return false;
            }
            if (IncludedItemsMissing(*this, c)) {
                MsgBox(QStringLiteral("Please enter items included in equipment usage."), vbInformation, kNotice);
                return false;
            }
        }
        // Every row is checked before anything is posted.
        QList<ChargeEntryLine> lines;
        // Takes rows by the same CompleteRow test as post, so the checks below see the lines that
        // would be posted.
        for (int r = 1; r < g.Rows(); ++r)
            if (CompleteRow(r)) lines << ChargeEntryLine::fromGrid(g, r);
        if (const QString zero = ZeroPackageRefusal(c, lines); !zero.isEmpty()) {
            MsgBox(zero, vbInformation, kNotice);
            return false;
        }
        // Only a revoked registration is answered here. Any other exception, such as a failed
        // query, leaves the callback and goes to the flow's caller.
        try {
            RefuseRevokedRegistration(c, idNum, lines);
        } catch (const ChangedElsewhere& e) {
            ShowChangeRefusal(e);
            return false;
        }
        // The last check, and the only place where rowsPass returns true; a check added after it
        // would never run.
        const QString dosage = DosageRefusal(*this, c);
        if (dosage.isEmpty()) return true;
        MsgBox(dosage, vbCritical, kNotice);
        return false;
    };
    f.confirm = {QStringLiteral("Please verify that the items entered are true and correct. ") + QStringLiteral("\n\r")
                     + QStringLiteral("Do you want to proceed in saving these charges?"),
                 vbInformation, QStringLiteral("Confirmation")};
    f.validate = [&] {
        user = ValidateUser({.retryQuestion = QStringLiteral("Selected charges will not be saved! ") + QStringLiteral("\r\n")
                                              + QStringLiteral("Are you sure you want to save these charges?")});
        // False without a validated user. The later steps dereference the user without testing it,
        // so they depend on this answer.
        return user.has_value();
    };
    f.askDoctor = [&] {
        // A dialog left without a doctor still saves, with no doctor.
        const RequestingDoctor doctor = frmRequestingDoctor::Ask(Patient.AttendingDoctorCode).value_or(RequestingDoctor{});
        doctorID = doctor.id;
        doctorName = doctor.name;
        const int regulated = UnlicensedRegulatedRow(*this, SharedConnection(), doctorID, user->userID);
        // Entry rows start at 1 and "none" is -1, so a positive number is the offending row. A
        // result of 3 refuses the save and names the description in row 3.
        if (regulated <= 0) return true;
        MsgBox(QStringLiteral("Sorry, can't save regulated drug ") + cellOf(*this, regulated, Description)
                   + QStringLiteral(" because S2 License Number of Dr. ") + doctorName + QStringLiteral(" was not found.")
                   + QStringLiteral("\r\n\r\n") + QStringLiteral("Please contact the concerned doctor."),
               vbInformation, kNotice);
        return false;
    };
    f.saveButton = Command1[0];
    // Builds the input from the window at the moment of posting, not from the lines gathered in
    // rowsPass. The account is the number captured at the start, so checks and posting concern the
    // same one.
    f.post = [&] {
        ChargeSaveInput in;
        in.hospNum = Patient.HospNum;
        in.idNum = idNum;
        in.room = Patient.Room;
        in.stationCode = lblDeptCode->text();
        in.patientType = PatientTypeOfNumber(idNum);
        in.userId = user->userID;
        in.doctorId = doctorID;
        in.doctorName = doctorName;
        in.rateOption = rateOptionCode(*this);
        in.counterStation = Session.CurrentStationID.toString();
        in.slipMask = StationParameters().NewCSlipFormat();
        in.ConsignedItems = pctConsigned->Lines();
        in.IncludedItems = pctEquipment->Lines();
        in.postedTodaySeen = m_postedTodaySeen;
        in.keepWithinStock = KeepsWithinStock(); // as the entry checks the quantity typed
        for (int r = 1; r < g.Rows(); ++r)
            if (CompleteRow(r)) in.lines << ChargeEntryLine::fromGrid(g, r); // a row without an item: nothing to post
        // If this throws, the lines after it are skipped: the result stays empty and both panels
        // keep their items for another try.
        saved = SaveChargeRows(SharedConnection(), in);
        // Each panel is emptied only if its own items were posted.
        if (saved.consignedPosted) SetupConsignedGrid();
        if (saved.includedPosted) SetupIncludedGrid();
        return true;
    };
    // rolled back: nothing posted, no number used, the rows stay on screen
    f.postFailed = ShowSlipCounterOrError;
    // The slip's header is read from the window's patient, so it is printed before Form_Load sets
    // the window up again.
    f.printBeforeReload = true;
    f.print = [&] {
        // Without a slip number there is nothing to print, and the session's date and current slip
        // number stay untouched.
        if (saved.slipNumber.isEmpty()) return;
        Session.ServerDate = saved.serverDate;
        CurrentSlipNumber = saved.slipNumber;
        g.HideBox();
        Connection& c = SharedConnection();
        PrintChargeSlip(c, slipHeader(*this, c), saved.slipNumber, saved.serverDate, user->userName);
    };
    f.reload = [this] {
        Form_Load();
        if (txtEntry->isVisible()) txtEntry->setFocus();
    };
    f.recordsHeld = [this] { m_postedListFailed = true; }; // read again on Refresh or another patient
    // Copies the callback, so it has to follow the assignment of reload.
    f.readAgain = f.reload;
    RunEntrySave(f);
}

// Prints the slip of the selected line in the list again, with a header built from the patient now
// in the window. The inner call needs its leading "::" because this member hides the free function
// of the same name.
void frmCharge::ReprintChargeSlip()
{
    if (!Session.HospitalInfo.IsPrintChargeSlip) return;
    const int row = MSHFlexList->Row();
    // Row 0 and "no row" both give an empty slip number, which ends the method below. Column 6
    // holds the slip number, and column 7 of the same row is handed to the print with it.
    const QString slip = row >= 1 ? MSHFlexList->TextMatrix(row, 6).trimmed() : QString();
    if (slip.isEmpty()) return; // the list shows no posted line
    try {
        Connection& c = SharedConnection();
        ::ReprintChargeSlip(c, slipHeader(*this, c), slip, MSHFlexList->TextMatrix(row, 7));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
