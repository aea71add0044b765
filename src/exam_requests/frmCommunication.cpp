/*
 * Shows the open requests of the station's main revenue ID in a grid and lets the user process,
 * revoke or print the current one. Form_Activate reads, fills and paints the grid; the button
 * handlers then take their values from the current row through cell(). Once a handler has opened a
 * window or written something, it ends in Reactivate, which reads the list again and closes the
 * window when nothing is left. No request is held outside the grid, so the column numbers used
 * here must keep to the column order of the query.
 */
#include "exam_requests/frmCommunication.h"

#include "access/ActionApproval.h"
#include "access/UserValidation.h"
#include "exam_requests/RequestProcessingData.h"
#include "exam_requests/frmProcessRequests.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Connection.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/lookups/PatientLookups.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {
// The STAT and PRINTED legend labels repeat this red and the green below in their style sheets, so
// a change of colour has to be made in both places.
const QColor kStatText(238, 0, 0);
const QColor kPrintedBack(192, 255, 192);
// Columns 8 to 12 get no width but must stay in the grid: 10 holds the request number, 11 the
// printed mark and 12 the STAT mark, which the code below reads back.
const int kWidths[13] = {1000, 1500, 1500, 1500, 4000, 1500, 3000, 1000, 0, 0, 0, 0, 0};
}

frmCommunication::frmCommunication(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCommunication"));
    setWindowTitle(QStringLiteral("Communication File"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    mfgrdPatient = new FlexGrid(this);
    mfgrdPatient->setObjectName(QStringLiteral("mfgrdPatient"));
    mfgrdPatient->setSelectionBehavior(QAbstractItemView::SelectRows);
    mfgrdPatient->setSelectionMode(QAbstractItemView::SingleSelection);
    mfgrdPatient->setFixedCols(0);
    root->addWidget(mfgrdPatient, 1);

    auto* legend = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("Legend :"), this);
    Label4 = new QLabel(QStringLiteral("STAT"), this);
    Label4->setStyleSheet(QStringLiteral("color: rgb(238, 0, 0); background: white; padding: 2px 8px"));
    Label2 = new QLabel(QStringLiteral("PRINTED"), this);
    Label2->setStyleSheet(QStringLiteral("background: rgb(192, 255, 192); padding: 2px 8px"));
    Label1 = new QLabel(QStringLiteral("Double-click patient or click Process to choose."), this);
    legend->addWidget(Label3);
    legend->addWidget(Label4);
    legend->addWidget(Label2);
    legend->addSpacing(20);
    legend->addWidget(Label1);
    legend->addStretch(1);
    root->addLayout(legend);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdChoose = new QPushButton(QStringLiteral("&Process"), this);
    cmdRevoke = new QPushButton(QStringLiteral("&Revoke"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdPrint, cmdChoose, cmdRevoke, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    cmdPrint->setVisible(false); // nothing in the window shows it
    root->addLayout(buttons);

    connect(cmdChoose, &QPushButton::clicked, this, &frmCommunication::cmdChoose_Click);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmCommunication::cmdRevoke_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCommunication::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCommunication::cmdCancel_Click);
    // Row 0 holds the captions and -1 means no current cell, so requests start at row 1; the two
    // connections below test for the same reason.
    connect(mfgrdPatient, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 1) mfgrdPatient_EnterCell();
    });
    connect(mfgrdPatient, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 1) cmdChoose_Click();
    });
    // Enter on the row the arrows chose is its double-click; the row is marked while the list has the keys
    connect(mfgrdPatient, &FlexGrid::EnterPressed, this, [this] {
        if (mfgrdPatient->currentRow() >= 1) cmdChoose_Click();
    });
    mfgrdPatient->setRowFocusMark(true);
    // One caption row and one blank row until the first reading. With the blank row current,
    // Process and Revoke find an empty number and do nothing.
    mfgrdPatient->setRows(2);
    mfgrdPatient->setCols(13);
    resize(TwipsToPixels(15500), TwipsToPixels(6500));
}

void frmCommunication::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // An empty list closes the window once it is up (closing inside the showing would leave
    // the modal loop waiting).
    if (!Form_Activate()) QTimer::singleShot(0, this, [this] { reject(); });
}

// Here the window is already up, so it can be closed directly, without the timer that showEvent
// needs.
void frmCommunication::Reactivate()
{
    if (!Form_Activate()) reject();
}

// True keeps the window open, False lets the caller close it. A failed reading therefore returns
// True: an error must not look like an empty list. The grid is not touched before the result is
// known to hold rows.
bool frmCommunication::Form_Activate()
{
    Recordset rs;
    try {
        rs = RequestProcessingData::OpenRequests(SharedConnection(), StationParameters().MainRevenueID());
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // the list keeps what it showed
        return true;
    }
    if (rs.isEmpty()) return false;
    // Refilling and moving the current cell would otherwise fire currentCellChanged on
    // half-written rows. Since the signal is held back, mfgrdPatient_EnterCell is called by hand
    // at the end.
    const QSignalBlocker quiet(mfgrdPatient);
    // The result from the grid's first column, under its own captions, forced to 13 columns.
    mfgrdPatient->setRows(rs.recordCount() + 1);
    mfgrdPatient->setCols(13);
    // Grid row r shows record r - 1: three records give four rows, with the field names in row 0
    // and record 0 in row 1. Columns past the last field are blanked, so nothing of an earlier
    // reading stays in them.
    for (int r = 0; r < rs.recordCount() + 1; ++r)
        for (int col = 0; col < 13; ++col)
            mfgrdPatient->setTextMatrix(r, col, col < rs.fieldCount() ? (r == 0 ? rs.fieldName(col) : DbValue::text(rs.valueAt(r - 1, col))) : QString());
    for (int col = 0; col < 13; ++col) mfgrdPatient->setColWidth(col, kWidths[col]);
    for (int r = 0; r < mfgrdPatient->Rows(); ++r) {
        const bool stat = mfgrdPatient->TextMatrix(r, 12).trimmed() == QLatin1String("Y");
        for (int col = 0; col < 13; ++col)
            if (QTableWidgetItem* it = mfgrdPatient->item(r, col)) it->setForeground(stat ? QBrush(kStatText) : QBrush());
    }
    ChangeColorPrintedStatus();
    mfgrdPatient->setCurrentCell(1, 0);
    mfgrdPatient_EnterCell();
    return true;
}

void frmCommunication::ChangeColorPrintedStatus()
{
    // Every row is painted, not only the printed ones: a reload writes new rows into cells that
    // may still carry the colour of the row that stood there before.
    for (int r = 1; r < mfgrdPatient->Rows(); ++r) {
        const QBrush back = mfgrdPatient->TextMatrix(r, 11).trimmed() == QLatin1String("P") ? QBrush(kPrintedBack) : QBrush();
        for (int col = 0; col < mfgrdPatient->Cols(); ++col)
            if (QTableWidgetItem* it = mfgrdPatient->item(r, col)) it->setBackground(back);
    }
}

void frmCommunication::mfgrdPatient_EnterCell()
{
    const int row = mfgrdPatient->currentRow();
    if (row < 1) return;
    mfgrdPatient->selectRow(row);
    // A STAT row stays red while selected.
    QPalette p = mfgrdPatient->palette();
    const QTableWidgetItem* first = mfgrdPatient->item(row, 0);
    const QBrush fg = first ? first->foreground() : QBrush();
    // An empty brush means the row has no colour of its own. The normal colour then comes from the
    // window's palette, not the grid's, because the grid's may still carry the red set for the
    // STAT row selected before.
    p.setColor(QPalette::HighlightedText, fg.style() == Qt::NoBrush ? palette().color(QPalette::HighlightedText) : fg.color());
    mfgrdPatient->setPalette(p);
    cmdChoose->setEnabled(true);
}

// Without a current row (-1) this reads row 1, the first request, and never the captions in row 0.
QString frmCommunication::cell(int col) const
{
    return mfgrdPatient->TextMatrix(qMax(1, mfgrdPatient->currentRow()), col);
}

// The checks run in order, and each can stop the processing: the hospital number must be read, the
// requests must not belong to another person, and the patient needs an open Cathlab case.
void frmCommunication::cmdChoose_Click()
{
    const QString idNum = cell(0);
    if (idNum.trimmed().isEmpty()) return;
    // a number not read (or held by two rows of the admission) is told, never judged as a patient without a case
    const std::optional<QString> hospNum =
        OrErrorNotice(std::optional<QString>(), [&] { return std::optional<QString>(GetHospNum(SharedConnection(), idNum)); });
    if (!hospNum) return;
    if (!OrErrorNotice(false, [&] {
            RequestProcessingData::RefuseRequestsOfAnotherPerson(SharedConnection(), idNum, *hospNum, StationParameters().MainRevenueID());
            return true;
        }))
        return;
    // The fallback is true so that a failed look-up is not reported as a missing case.
    // ProcessRequestRows still handles a case found closed when the requests are saved.
    if (!OrErrorNotice(true, [&] { return HasOpenCathCase(SharedConnection(), *hospNum); })) {
        MsgBox(QStringLiteral("Please register ") + cell(1) + QStringLiteral(" ") + cell(2) + QStringLiteral(" as Cathlab patient first."),
               vbOKOnly | vbInformation, QStringLiteral("Message"));
        return;
    }
    // The boxes are filled before the window runs because its showEvent loads the patient and the
    // requests by the number in txtIDNum.
    frmProcessRequests process(this);
    process.txtLname->setText(cell(1));
    process.txtFname->setText(cell(2));
    process.txtMname->setText(cell(3));
    process.txtIDNum->setText(idNum);
    runModal(&process);
    Reactivate();
}

void frmCommunication::cmdRevoke_Click()
{
    const QString requestNum = cell(10).trimmed();
    if (requestNum.isEmpty()) return;
    const QString crlf = QStringLiteral("\r\n");
    if (MsgBox(QStringLiteral("Do you want to revoke this request?") + crlf + crlf + QStringLiteral("Patient: ") + cell(1) +
                   QStringLiteral(", ") + cell(2) + cell(3) + crlf + QStringLiteral("Exam: ") + cell(4),
               vbYesNo | vbQuestion, QStringLiteral("Question")) != vbYes)
        return;
    // The user and the reason of this revocation only.
    const std::optional<ValidatedUser> validated = ValidateUser(
        {.postOrCancel = 1, .reasonMaxLength = ReasonRoom(QStringLiteral("STATION..TBNURSECOMMUNICATIONFILE"), QStringLiteral("RevokeReason"), false)});
    // Leaving the validation revokes nothing, and the list is not read again.
    if (!validated) return;
    const QString user = validated->userID, reason = validated->reason;
    try {
        // False means that the request was no longer open when the revocation reached it. The list
        // is read again in this case too, and after an error, so the row shows its present state.
        if (!RequestProcessingData::RevokeOpenRequest(SharedConnection(), requestNum, user, reason))
            MsgBox(QStringLiteral("This request was processed or revoked at another workstation meanwhile. Nothing was revoked."),
                   vbOKOnly | vbInformation, QStringLiteral("Notification"));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    Reactivate();
}

void frmCommunication::cmdPrint_Click()
{
    const QString requestNum = cell(10).trimmed();
    try {
        // The mark is written before the report opens, so an error here skips the report. The
        // reading at the end then colours the row by its new mark.
        RequestProcessingData::MarkPrinted(SharedConnection(), requestNum);
        ShowReport({.file = QStringLiteral("CathLabRequestForm.RPT"),
                    .params = {Session.HospName, Session.HospAddress, Session.CurrentUser ? Session.CurrentUser->EmployeeName() : QString(),
                               requestNum, QStringLiteral("0")},
                    .view = ReportView::ModalViewer, .caption = QStringLiteral("Print Request Form")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    Reactivate();
}

// Only this button asks first; an empty list closes the window through reject() without a
// question.
void frmCommunication::cmdCancel_Click()
{
    if (MsgBox(QStringLiteral("Are you sure to close this window?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation")) == vbYes)
        reject();
}
