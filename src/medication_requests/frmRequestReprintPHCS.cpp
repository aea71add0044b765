/*
 * Shows a patient's past request transactions in an upper grid, the items of the clicked one in a
 * lower grid, and prints that one again marked as a duplicate. The constructor builds both grids
 * and loads the upper one; a click on a row fills the lower one and records the transaction's key
 * in m_shownKey. Printing works from that recorded key, not from the row selected above, so the
 * form printed is the one whose items are on view. After a print the upper list is read again.
 */
#include "medication_requests/frmRequestReprintPHCS.h"

#include "access/UserValidation.h"
#include "medication_requests/MedicationRequestData.h"
#include "platform/db/Recordset.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/ReprintButtons.h"
#include "shared/reports/modReports.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The grid's data rows from the result's first columns (grid columns 1 on); nothing changes for
// an empty result.
void fillGrid(FlexGrid* grid, const Recordset& rs, int columns)
{
    if (rs.isEmpty()) return;
    // Row 0 holds the headings, so three records need four rows and record r lands on row r + 1.
    grid->setRows(1 + rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        grid->setTextMatrix(r + 1, 0, QString::number(r + 1));
        // Stops at the smaller of the wanted columns and the fields the result has; a narrower
        // result leaves the remaining cells as they were.
        for (int c = 0; c < columns && c < rs.fieldCount(); ++c) grid->setTextMatrix(r + 1, c + 1, DbValue::text(rs.valueAt(r, c)).trimmed());
    }
}
} // namespace

frmRequestReprintPHCS::frmRequestReprintPHCS(const QString& revenue, const RequestPatient& patient, QWidget* parent)
    : QDialog(parent), Patient(patient), m_revenue(revenue)
{
    setObjectName(QStringLiteral("frmRequestReprintPHCS"));
    setWindowTitle(QStringLiteral("REQUEST FORM REPRINTING"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* top = new QGroupBox(QStringLiteral("List of Requests (per transaction)"), this);
    auto* topLayout = new QVBoxLayout(top);
    mshPerTransaction = new FlexGrid(top);
    mshPerTransaction->setObjectName(QStringLiteral("mshPerTransaction"));
    topLayout->addWidget(mshPerTransaction);
    root->addWidget(top, 1);
    auto* bottom = new QGroupBox(QStringLiteral("Detailed list"), this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    mshDetailed = new FlexGrid(bottom);
    mshDetailed->setObjectName(QStringLiteral("mshDetailed"));
    bottomLayout->addWidget(mshDetailed);
    root->addWidget(bottom, 1);
    const ReprintButtons buttons = AddReprintButtons(*this, *root);
    cmdPrint = buttons.print;
    cmdClose = buttons.close;
    connect(cmdPrint, &QPushButton::clicked, this, &frmRequestReprintPHCS::cmdPrint_Click);
    connect(mshPerTransaction, &QTableWidget::cellClicked, this, [this] { LoadRequestItems(); });

    mshPerTransaction->setRows(2);
    mshPerTransaction->setFormatString(QStringLiteral("<# |<Date/Time Requested |<Requesting Nurse    |<No. of Items  "));
    // The headings name four columns; the fifth, column 4, has width 0 and carries the transaction
    // key that LoadRequestItems reads back. It is filled from the result's fourth field.
    mshPerTransaction->setCols(5);
    const int perWidths[] = {0, 4000, 4000, 1200, 0};
    for (int c = 0; c < 5; ++c) mshPerTransaction->setColWidth(c, perWidths[c]);
    mshDetailed->setRows(2);
    mshDetailed->setFormatString(QStringLiteral("<# |<Code |<Description    |<Frequency   |<Quantity  |<Remarks"));
    mshDetailed->setCols(6);
    // For "CS" the Frequency column gets width 0: its cells are still filled, so the column
    // numbers stay the same for both departments.
    const int detailWidths[] = {0, 1000, 5000, m_revenue == QLatin1String("CS") ? 0 : 1300, 1500, 2000};
    for (int c = 0; c < 6; ++c) mshDetailed->setColWidth(c, detailWidths[c]);
    resize(TwipsToPixels(11000), 460);
    LoadRequestTransactions();
}

void frmRequestReprintPHCS::LoadRequestTransactions()
{
    try {
        fillGrid(mshPerTransaction, MedicationRequestData::RequestTransactions(SharedConnection(), m_revenue, Patient.IDNum), 4);
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // the list keeps what it showed
    }
    // With no current cell, or the heading row current, the first data row is selected. This emits
    // no cellClicked, so the detail list waits for a real click.
    if (mshPerTransaction->currentRow() < 1) mshPerTransaction->setCurrentCell(1, 1);
}

void frmRequestReprintPHCS::LoadRequestItems()
{
    const int row = mshPerTransaction->currentRow();
    if (row < 1) return;
    const QString key = mshPerTransaction->TextMatrix(row, 4);
    try {
        const Recordset rs = MedicationRequestData::RequestItems(SharedConnection(), m_revenue, Patient.IDNum, key);
        if (rs.isEmpty()) return; // the detail list keeps the transaction it showed
        // Cutting back to one data row before growing drops the later rows of the transaction
        // shown before.
        mshDetailed->setRows(2);
        mshDetailed->setRows(1 + rs.recordCount());
        fillGrid(mshDetailed, rs, 5);
        // Recorded only after the rows are in place, so an empty result or a failed read keeps the
        // old key together with the old rows.
        m_shownKey = key;
    } catch (const std::exception& e) {
        LogPassedOverError(QStringLiteral("frmRequestReprintPHCS.LoadRequestItems"), e);
    }
}

void frmRequestReprintPHCS::cmdPrint_Click()
{
    // With no current row currentRow() is -1, and qMax turns that into row 1, the first item. An
    // empty code there, or no recorded key, means nothing has been loaded to print.
    if (mshDetailed->TextMatrix(qMax(1, mshDetailed->currentRow()), 1).isEmpty() || m_shownKey.isEmpty()) {
        MsgBox(QStringLiteral("Please select request transaction to reprint."), vbInformation, QStringLiteral("Notification"));
        return;
    }
    // The person is validated for each print, and it is this user's name and ID that go on the
    // form, not those of the session.
    const std::optional<ValidatedUser> user = ValidateUser();
    if (!user) return;
    ReprintRequestForm(*user);
    LoadRequestTransactions();
}

void frmRequestReprintPHCS::ReprintRequestForm(const ValidatedUser& user)
{
    try {
        ShowReport({.file = QStringLiteral("PHCSRequest.RPT"),
                    .params = {QStringLiteral("DUPLICATE COPY"), Patient.PatientName, Patient.HospNum, Patient.Age + QStringLiteral("/") + Patient.Sex,
                       QString(), Patient.Account, Patient.Room, user.userName, m_revenue, Patient.IDNum,
                       user.userID, true, m_shownKey},
                    .view = ReportView::ModalViewer,
                    .caption = m_revenue == QLatin1String("PH") ? QStringLiteral("PHARMACY REQUEST FORM")
                                                                : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
