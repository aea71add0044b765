/*
 * Shows admission requests in a grid and revokes the one on the current row. The constructor
 * builds the window and reads the list; a click on a row then sets whether Revoke is enabled, from
 * the status the grid shows. Revoke does not rely on that text: it asks the database for the
 * request's present status, confirms with the user, writes, and reads the list again.
 */
#include "patients/frmListERAdmission.h"

#include "patients/AdmissionRequestData.h"
#include "patients/CaseChecks.h"
#include "platform/ui/ListGrid.h"
#include "platform/text/Format.h"
#include "platform/text/Twips.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Widths and captions are matched by index, so a new column needs an entry in both arrays and in
// each count of 13. Column 0 has no caption and holds no field: the record's fields start at
// column 1.
const int kWidths[13] = {1, 2500, 1000, 1000, 1000, 1000, 2000, 900, 2000, 900, 2000, 900, 1000};
const char* const kCaptions[13] = {"",          "Patient Name", "Hospital #", "OPD No.", "Visit Date",
                                   "Adm. No.",  "Requested By", "Req. Date",  "Diagnosis", "Sex",
                                   "Address",   "User ID",      "Status"};

void tell(const QString& text) { MsgBox(text, vbOKOnly | vbInformation, QStringLiteral("Notification")); }
}

frmListERAdmission::frmListERAdmission()
{
    setWindowTitle(QStringLiteral("CathLab Patients for Admission"));
    auto* layout = new QVBoxLayout(this);
    MSHFlexList = new ListGrid(this);
    layout->addWidget(MSHFlexList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOption[0] = new QPushButton(QStringLiteral("&Revoke"), this);
    cmdOption[1] = new QPushButton(QStringLiteral("&Close"), this);
    for (int i = 0; i < 2; ++i) {
        // In a dialog, Qt lets Enter press an auto-default button; with this off, Enter in the
        // grid cannot start a revocation.
        cmdOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    layout->addLayout(buttons);
    connect(MSHFlexList, &ListGrid::Click, this, &frmListERAdmission::MSHFlexList_Click);
    resize(TwipsToPixels(17100), TwipsToPixels(6000));
    Form_Load();
}

void frmListERAdmission::Form_Load()
{
    cmdOption[0]->setEnabled(true);
    LoadList();
}

void frmListERAdmission::LoadList()
{
    MSHFlexList->Clear();
    MSHFlexList->setRows(2);
    MSHFlexList->setCols(13);
    for (int c = 0; c < 13; ++c) {
        MSHFlexList->setColWidth(c, kWidths[c]);
        MSHFlexList->setTextMatrix(0, c, QString::fromLatin1(kCaptions[c]));
    }
    try {
        const Recordset rs = AdmissionRequestData::PatientsForAdmission(SharedConnection());
        MSHFlexList->bind(rs);
        // the visit and request dates, as dates
        for (int r = 1; r < MSHFlexList->Rows(); ++r)
            for (int c : {4, 7}) {
                // The grid is one row and one column ahead of the record, for its heading row and
                // its empty first column: grid row 1, column 4 is record row 0, field 3. A missing
                // or unreadable date gives an empty cell.
                const QDateTime dt = DbValue::toDateTime(rs.valueAt(r - 1, c - 1));
                MSHFlexList->setTextMatrix(r, c, dt.isValid() ? Fmt::shortDate(dt.date()) : QString());
            }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    if (MSHFlexList->Rows() > 1) {
        MSHFlexList->setEnabled(true);
    } else {
        // With the heading row alone left, a blank row is put back under it and the grid is
        // disabled, so that there is no empty row to click.
        MSHFlexList->setRows(2);
        MSHFlexList->setEnabled(false);
    }
}

void frmListERAdmission::MSHFlexList_Click()
{
    // Column 12 is the status in words, as the list was last read; the database's own codes are
    // tested in Revoke.
    cmdOption[0]->setEnabled(MSHFlexList->TextMatrix(MSHFlexList->Row(), 12).trimmed() == QLatin1String("Pending"));
}

void frmListERAdmission::cmdOption_Click(int index)
{
    if (index == 0) Revoke();
    else close();
}

void frmListERAdmission::Revoke()
{
    // The request is identified by column 3, the one headed "OPD No.".
    const QString requestNum = MSHFlexList->TextMatrix(MSHFlexList->Row(), 3).trimmed();
    try {
        // Asked again because the request may have been admitted or revoked elsewhere since the
        // list was read. No value means that no request was found for the number.
        const std::optional<QString> status = AdmissionRequestData::RequestStatus(SharedConnection(), requestNum);
        if (!status) {
            tell(QStringLiteral("Please select admission request to revoke."));
        } else if (*status == QLatin1String("A")) {
            // A blank status is the pending one. With any other status, or when the user answers
            // No, nothing is written and the list is just read again below.
            tell(QStringLiteral("Can't revoke this record! Patient is already admitted."));
        } else if (status->trimmed().isEmpty() &&
                   MsgBox(QStringLiteral("Are you sure you want to revoke this admission request?"), vbYesNo | vbQuestion,
                          QStringLiteral("Confirmation")) == vbYes) {
            // An empty answer means the user was not validated: nothing is written, and the list
            // stays as it was.
            if (CaseChecks::AskUserValidation().isEmpty()) return;
            // The count of rows changed decides the message: zero means the request stopped being
            // pending while the prompts were open.
            if (AdmissionRequestData::RevokePendingRequests(SharedConnection(), requestNum) > 0)
                tell(QStringLiteral("Admission request successfully revoked."));
            else
                tell(QStringLiteral("The admission request is no longer pending."));
        }
    } catch (const std::exception& e) {
        // a revocation whose answer was lost and that proves kept: the list read again as after it,
        // where it went on showing the request pending
        ReadAgainIfKept(this, [this] { LoadList(); });
        ShowErrorNotice(e);
        return;
    }
    LoadList();
}
