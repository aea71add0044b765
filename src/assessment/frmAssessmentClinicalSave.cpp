// Saving, reprinting and revoking clinical assessments.
#include "assessment/AssessmentRevokeReprint.h"
#include "assessment/AssessmentSave.h"
#include "assessment/AssessmentSlip.h"
#include "assessment/ClinicalAssessmentData.h"
#include "access/UserValidation.h"
#include "assessment/frmAssessmentClinical.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/EntrySaveFlow.h"
#include "shared/clsParameters.h"
#include "shared/doctors/frmRequestingDoctor.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QLineEdit>
#include <QPushButton>

namespace CR = ClinicalRow;

namespace {
// Used by saving, revoking and reprinting alike, so their slips carry the same patient heading.
AssessmentSlipHeader clinicalSlipHeader(const frmAssessmentClinical& w)
{
    return AssessmentSlipHeaderOf(w.Patient);
}
} // namespace

// Fills the steps of one EntrySaveFlow and hands it to RunEntrySave. The steps pass their results
// on through the locals here: rowsPass fills rows, validate fills user, post fills saved, reload
// fills header, and print reads them all. Most are captured by reference, so the flow has to be
// finished before this method returns.
void frmAssessmentClinical::SaveClinicalAssessment()
{
    EntryGrid& g = *mshflexEntry;
    const clsParameters& p = StationParameters();
    QList<AssessmentRow> rows;
    std::optional<ValidatedUser> user;
    std::optional<RequestingDoctor> doctor;
    AssessmentSaveResult saved;
    AssessmentSlipHeader header;
    EntrySaveFlow f;
    // Rows() counts the heading, so 2 means a single entry row; with no department in it there is
    // nothing to charge.
    f.isBlank = [&] { return g.Rows() == 2 && dept(1).isEmpty(); };
    f.blank = {QStringLiteral("Can't save a blank charge! Please enter charges."), vbExclamation, QStringLiteral("Notification")};
    f.focusWhenBlank = &g;
    // Two passes, so that a refusal in the first leaves rows empty and a later attempt never
    // starts from half a collection.
    f.rowsPass = [&] {
        // An item without its quantity (an oxygen row whose PSI reading was closed unsaved, a
        // quantity refused) would be passed over unsaved: it is named instead, and nothing is posted.
        for (int r = 1; r < g.Rows(); ++r)
            if (!cell(r, CR::ItemCode).trimmed().isEmpty() && cell(r, CR::Qty).trimmed().isEmpty()) {
                MsgBox(QStringLiteral("Please enter the quantity of ") + cell(r, CR::Description).trimmed() + QStringLiteral("."), vbInformation,
                       QStringLiteral("Notification"));
                // Puts the entry on the missing quantity of the first such row; later ones are
                // named on the next attempt.
                g.MoveTo(r, CR::Qty);
                return false;
            }
        // The complete rows, as they stand; the others (the empty last row) are passed over.
        for (int r = 1; r < g.Rows(); ++r)
            if (CompleteRow(r)) rows << AssessmentRow::fromGrid(g, r);
        return true;
    };
    f.doctorFirst = true;
    f.askDoctor = [&] {
        if (p.ClinAssessRequireDx()) doctor = frmRequestingDoctor::Ask(Patient.AttendingDoctorCode); // a cancelled doctor still saves, with none
        return true;
    };
    // post and print dereference user without a check, so they may run only after this step has
    // returned true.
    f.validate = [&] {
        user = ValidateUser({.retryQuestion = QStringLiteral("You have entered invalid user information. Entered charges were not saved! ")
                                              + QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to save these charges?")});
        return user.has_value();
    };
    // disabled while posting; the window's read again after a lost answer hangs on it
    f.saveButton = Command1[0];
    // doctor is handed over as an optional: it stays empty when the station does not ask for one
    // or the question was cancelled.
    f.post = [&] {
        AssessmentSaveInput in = AssessmentSaveFor(Patient, user->userID, doctor);
        in.clinical = true;
        in.rows = rows;
        saved = SaveAssessmentRows(SharedConnection(), in);
        return true;
    };
    // The slip heading is copied before Form_Load lays the window out afresh. Print depends on
    // that copy and on rows, not on the grid, which no longer shows the saved charges.
    f.reload = [&] {
        LastAssessmentNumber = saved.assessmentNumber;
        header = clinicalSlipHeader(*this);
        Form_Load();
        txtEntry->setFocus();
    };
    f.print = [&] {
        // A save that posted nothing has no slip.
        if (!Session.HospitalInfo.IsPrintChargeSlip || saved.assessmentNumber.isEmpty()) return;
        QList<QPair<QString, QString>> lines;
        for (const AssessmentRow& row : rows) lines.append({row.dept, row.remarks});
        const QString summary = ClinicalSlipSummary(lines);
        ShowAssessmentSlip(SharedConnection(), header, saved.assessmentNumber, Fmt::serverDateText(saved.serverDate), user->userID,
                           user->userName, QStringLiteral("ORIGINAL COPY"), summary, QStringLiteral("Print Assessment Slip"));
    };
    f.finish = [this] { LoadAssessmentStatus(); };
    f.recordsHeld = [this] { m_listFailed = true; }; // read again on Refresh or another patient
    f.readAgain = [this] {
        Form_Load();
        txtEntry->setFocus();
        LoadAssessmentStatus();
    };
    RunEntrySave(f);
}

// One row is the heading alone, so fewer than 2 means there is no assessment to revoke. Errors are
// caught here because an exception must not travel out of a slot into Qt's event loop.
void frmAssessmentClinical::MSHFlexList_DblClick()
{
    if (MSHFlexList->Rows() < 2 || !MSHFlexList->isEnabled()) return;
    AssessmentListWindow w{MSHFlexList, clinicalSlipHeader(*this), [this] { LoadAssessmentStatus(); }};
    try {
        RevokeAssessment(w, ClinicalAssessmentTexts());
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Index 0 reprints; any other index takes the double-click's path and so also its check that the
// list is enabled. The reprint itself asks only that the list has a line.
void frmAssessmentClinical::cmdOption_Click(int index)
{
    if (index != 0) return MSHFlexList_DblClick();
    if (MSHFlexList->Rows() < 2) return;
    AssessmentListWindow w{MSHFlexList, clinicalSlipHeader(*this), [this] { LoadAssessmentStatus(); }};
    try {
        ReprintAssessmentSlip(w, ClinicalAssessmentTexts());
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
