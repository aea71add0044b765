/*
 * Reprints an assessment slip or revokes a single assessment line, for the row chosen in a list.
 * The two sets of texts carry the wording and switches in which the cash and the clinical list
 * differ. Both actions refuse by the row's status first and then have a user validated; a revoke
 * goes on to check that user's right and writes in a transaction, whose answer and not the list
 * decides the outcome. Cells are read by fixed column numbers, so a change to the list's columns
 * must be made here too.
 */
#include "assessment/AssessmentRevokeReprint.h"

#include "assessment/AssessmentSave.h"
#include "access/ActionApproval.h"
#include "access/UserValidation.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "hospital/PostingRoutines.h"
#include "shared/UserRights.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QLocale>

namespace {

const QString kNotice = QStringLiteral("Notification");

QString listCell(const FlexGrid* list, int col)
{
    // Data rows start at 1. With no row chosen, or a column the list lacks, the result is an empty
    // text instead of a read outside the grid.
    const int row = list->currentRow();
    return row >= 1 && row < list->Rows() && col < list->Cols() ? list->TextMatrix(row, col) : QString();
}

// Validation until a user passes or the user gives up. With a reason for a cancellation.
std::optional<ValidatedUser> validate(bool withReason, const QString& retryQuestion)
{
    // The limit comes from the column that takes the reason. It is passed for a reprint too, where
    // no reason is asked.
    return ValidateUser({.postOrCancel = withReason ? 1 : 0,
                         .reasonMaxLength = ReasonRoom(QStringLiteral("STATION..tbCLAssessment"), QStringLiteral("RevokeReason"), false),
                         .retryQuestion = retryQuestion});
}

// The list's date as the slip prints it.
QString slipDate(const QString& listed)
{
    // The forms are tried in turn and the first that fits wins: "2024-03-05 14:30:00" fits the
    // third, and "03/05/2024" only the last, which gives midnight. The C locale keeps AM and PM
    // readable whatever the workstation's language. A text that fits none is returned trimmed.
    const QString t = listed.trimmed();
    for (const char* form : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy h:mm:ss AP", "yyyy-MM-dd HH:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime dt = QLocale::c().toDateTime(t, QString::fromLatin1(form));
        if (dt.isValid()) return Fmt::serverDateText(dt);
    }
    return t;
}

} // namespace

const AssessmentListTexts& CashAssessmentTexts()
{
    // The values are matched to the fields by position, so two texts, or the two switches, could
    // be swapped without a compile error. The static object is built once, which keeps the
    // returned reference valid.
    static const AssessmentListTexts t{
        QStringLiteral("You can't print this assessment. This assessment is already REVOKED."),
        QStringLiteral("Reprint Assessment Slip"),
        QStringLiteral("Can't revoke this assessment! It is already been PROCESSED by the CASHIER."),
        QStringLiteral("Can't revoke this assessment! It is already been REVOKED."),
        vbQuestion,
        false,
        QStringLiteral("Selected Assessment(s) will not be cancelled! \r\nAre you sure you want to revoke this assessment?"),
        QStringLiteral("Sorry, you don't have access right to revoke assessments!"),
        false};
    return t;
}

const AssessmentListTexts& ClinicalAssessmentTexts()
{
    // Both switches are on here, unlike in the cash set: answering No to a revoke reloads the
    // list, and a reprint carries a summary of the lines.
    static const AssessmentListTexts t{
        QStringLiteral("Can't reprint this asssessment! It is already been REVOKED."),
        QStringLiteral("RE-Print Assessment Slip"),
        QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER."),
        QStringLiteral("Can't revoke this asssessment! It is already been REVOKED."),
        vbInformation,
        true,
        QStringLiteral("Selected Assessment(s) were not revoked! \r\nAre you sure you want to revoke this Assessment(s)?"),
        QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)!"),
        true};
    return t;
}

void ReprintAssessmentSlip(const AssessmentListWindow& w, const AssessmentListTexts& t)
{
    if (!w.list || w.list->currentRow() < 1) return;
    // Only a revoked line is refused; a pending or a processed one can be reprinted.
    if (listCell(w.list, 11).trimmed() == QLatin1String("REVOKED")) {
        MsgBox(t.reprintRefusal, vbExclamation, kNotice);
        return;
    }
    const QString number = listCell(w.list, 6).trimmed();
    const QString date = slipDate(listCell(w.list, 9));
    const std::optional<ValidatedUser> user =
        validate(false, QStringLiteral("Can't reprint this assessment! \r\nAre you sure you want to reprint this assessment?"));
    if (!user) return;
    if (!Session.HospitalInfo.IsPrintChargeSlip) return;
    // The slip prints the lines still standing (a revoked line drops from it), so the summary
    // names those only.
    QList<QPair<QString, QString>> lines;
    // A slip covers all rows with the same number, not just the chosen one. Of three rows under
    // one number with one REVOKED, two pairs reach the summary; without the switch it is built
    // from no lines.
    if (t.clinicalSummary)
        for (int r = 1; r < w.list->Rows(); ++r)
            if (w.list->TextMatrix(r, 6).trimmed() == number && w.list->TextMatrix(r, 11).trimmed() != QLatin1String("REVOKED"))
                lines.append({w.list->TextMatrix(r, 3), w.list->TextMatrix(r, 12)});
    const QString summary = ClinicalSlipSummary(lines);
    try {
        ShowAssessmentSlip(SharedConnection(), w.header, number, date, user->userID, user->userName,
                           QStringLiteral("REPRINTED COPY"), summary, t.reprintCaption);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Returns true only when the line was revoked and the commit went through; a refusal, a No or an
// error gives false.
bool RevokeAssessment(const AssessmentListWindow& w, const AssessmentListTexts& t)
{
    if (!w.list || w.list->currentRow() < 1) return false;
    // only the chosen line, and only while it is pending: a paid line never
    const QString status = listCell(w.list, 11).trimmed();
    if (status == QLatin1String("REVOKED")) {
        MsgBox(t.revokedRefusal, vbExclamation, kNotice);
        return false;
    }
    // Case does not matter here, so "Pending" passes. Any other status, an empty one included,
    // gets the text about the cashier.
    if (status.toUpper() != QLatin1String("PENDING")) {
        MsgBox(t.givenRefusal, vbExclamation, kNotice);
        return false;
    }
    // Copied before the dialogs open, so the line revoked is the one the question named, even if
    // the list changes meanwhile.
    const QString key = listCell(w.list, 1);
    const QString line = listCell(w.list, 8).trimmed(), number = listCell(w.list, 6).trimmed();
    if (MsgBox(QStringLiteral("Are you sure you want to revoke ") + line + QStringLiteral("?"),
               vbYesNo | t.confirmIcon, QStringLiteral("Confirmation"))
        != vbYes) {
        if (t.reloadOnNo && w.reload) w.reload();
        return false;
    }
    const std::optional<ValidatedUser> user = validate(true, t.retryQuestion);
    if (!user) return false;
    const QString userID = user->userID, reason = user->reason;
    Recordset answer;
    bool revoked = false;
    try {
        Connection& c = SharedConnection();
        // Checks the ID just validated, before the transaction is opened.
        if (!HasUserRight(c, QStringLiteral("22"), userID)) {
            MsgBox(t.rightRefusal, vbInformation, kNotice);
            return false;
        }
        TransactionGuard tx(c);
        answer = RevokeAssessmentLine(tx, w.header.idNum, key, userID, reason);
        // No row, or a value other than 1, means that nothing was revoked. The commit still
        // follows and just ends the transaction.
        revoked = !answer.isEmpty() && answer.toInt(QStringLiteral("Revoked")) == 1;
        // told so if its answer is lost and it was kept
        if (revoked) c.nameSave(QStringLiteral("%1 of assessment %2 revoked").arg(line, number));
        tx.commit();
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // rolled back: nothing revoked
        return false;
    }
    if (!revoked) {
        // the cashier or another workstation was quicker than the list
        const QString now = answer.isEmpty() ? QString() : answer.text(QStringLiteral("Status")).trimmed();
        // REVOKED means that someone else revoked it first, an empty status that the line is gone,
        // and anything else that it was processed.
        MsgBox(now == QLatin1String("REVOKED") ? t.revokedRefusal
               : now.isEmpty()                 ? QStringLiteral("This assessment is no longer on file. Nothing was revoked.")
                                               : t.givenRefusal,
               vbExclamation, kNotice);
    }
    // read again, the list waits for the next line to be chosen, the keys on it
    if (w.list) w.list->update();
    // Also done when the revoke came too late, as the list has then proved out of date.
    if (w.reload) w.reload();
    return revoked;
}
