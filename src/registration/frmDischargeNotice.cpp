/*
 * Two dialogs handle discharge notices: one lists them, the other shows a single notice and
 * records its clearance. The list fills itself while it is constructed, and a chosen row leaves
 * its admission number in public fields that the caller reads once the dialog has ended. The
 * clearing window reads nothing until it is first shown, because its admission number is assigned
 * after construction. Saving there goes through DischargeData::ClearPatient, whose answer tells a
 * clearance made now from one that another workstation made first; both end the window.
 */
#include "registration/frmDischargeNotice.h"

#include "components/login/clsCurrentuser.h"
#include "hospital/procedures/station/DischargeOrderProcedures.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/MessageBox.h"
#include "registration/DischargeData.h"
#include "registration/RegistrationKeys.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The list's two pictures: an open envelope-coloured square for "open", a green tick for "clear".
QPixmap statusPicture(bool cleared)
{
    QPixmap pm(16, 16);
    // A new QPixmap holds undefined pixels, so it is filled before anything is painted; the
    // transparent ground lets the row's own colour show around the picture.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (cleared) {
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(3, 8, 7, 12);
        p.drawLine(7, 12, 13, 3);
    } else {
        p.setPen(QPen(QColor(160, 0, 0), 1));
        p.setBrush(QColor(255, 220, 120));
        p.drawRect(2, 3, 11, 10);
    }
    return pm;
}

// A null or unreadable date gives an empty string, so a missing date shows as a blank cell or box
// rather than as an error.
QString dateTimeText(const QVariant& v)
{
    const QDateTime dt = DbValue::toDateTime(v);
    return dt.isValid() ? Fmt::serverDateText(dt) : QString(); // MM/dd/yyyy, as every date the program shows
}

// Read-only instead of disabled: the text stays legible and can still be selected and copied. The
// box belongs to the parent passed in.
QLineEdit* locked(QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setReadOnly(true);
    return b;
}

} // namespace

frmDischargeNotice::frmDischargeNotice(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Discharge Notice"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Discharge Notice"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    heading->setFont(f);
    layout->addWidget(heading);
    lvwRequest = new QTreeWidget(this);
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(lvwRequest, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    imgOpen = new QLabel(this);
    imgClear = new QLabel(this);
    bottom->addWidget(imgOpen);
    bottom->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    bottom->addWidget(imgClear);
    bottom->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    bottom->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    resize(760, 420);
    connect(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDischargeNotice::cmdClose_Click);
    // A double-click takes the same path as the button, including its check that a row is really
    // selected.
    connect(lvwRequest, &QTreeWidget::itemDoubleClicked, this, &frmDischargeNotice::cmdSelect_Click);
    // The list is read before the constructor returns, so an error message from the read can
    // appear before the dialog itself does.
    Form_Load();
}

// Starts from no choice made: IDNum is empty and Valid is False until cmdSelect_Click sets them.
// The rows are dropped first, so calling this again reloads the list without doubling it.
void frmDischargeNotice::Form_Load()
{
    IDNum.clear();
    Valid = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvwRequest->clear();
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    lvwRequest->setColumnWidth(0, 200);
    lvwRequest->setColumnWidth(4, 140);
    try {
        const Recordset rs = StationDb::spCL_LoadDischargeNotice(SharedConnection());
        for (int r = 0; r < rs.recordCount(); ++r) {
            // Constructing the item with the tree as its parent appends it as a row and gives the
            // tree ownership; clear() deletes it later.
            auto* item = new QTreeWidgetItem(lvwRequest);
            item->setText(0, rs.textAt(r, QStringLiteral("PatientName")));
            item->setText(1, rs.textAt(r, QStringLiteral("RoomID")));
            // cmdSelect_Click takes the admission number from this column, so moving it means
            // changing the index there as well.
            item->setText(2, rs.textAt(r, QStringLiteral("IDNum")));
            item->setText(3, rs.textAt(r, QStringLiteral("DischargeNurse")));
            item->setText(4, dateTimeText(rs.valueAt(r, QStringLiteral("Noticedate"))));
            // Only the clear date decides between the two pictures: null is not cleared, any value
            // is cleared.
            const bool cleared = !rs.valueAt(r, QStringLiteral("ClearDate")).isNull();
            item->setIcon(0, QIcon(statusPicture(cleared)));
            item->setData(0, Qt::UserRole, cleared ? QStringLiteral("clear") : QStringLiteral("open"));
        }
    } catch (const std::exception& e) {
        // Override cursors stack. The hourglass is taken off while the error message is up, then
        // put back so that the restore after the try block has one to remove on both paths.
        QApplication::restoreOverrideCursor();
        ShowErrorNotice(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    // The legend is drawn by the same function as the rows, so the two cannot drift apart.
    imgClear->setPixmap(statusPicture(true));
    imgOpen->setPixmap(statusPicture(false));
}

void frmDischargeNotice::cmdSelect_Click()
{
    QTreeWidgetItem* item = lvwRequest->currentItem();
    // A row can be current, holding the keyboard focus, without being selected, and an empty list
    // has no current row. Both cases leave the dialog open with nothing chosen.
    if (!item || !item->isSelected()) return;
    // The result is set before accept(), since the caller reads it as soon as the dialog ends.
    // Escape calls reject() without passing here and leaves the empty values of Form_Load.
    IDNum = item->text(2);
    Valid = true;
    accept();
}

void frmDischargeNotice::cmdClose_Click()
{
    IDNum.clear();
    Valid = false;
    reject();
}

// Only builds the window. IDNum is still empty at this point, so the notice is read from
// showEvent.
frmClearPatient::frmClearPatient(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Clear Patient"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    heading->setFont(f);
    layout->addWidget(heading);
    // Builds one titled group. Each row carries the address of a member pointer, and the lambda
    // stores the new read-only box through it, so the members are unset until their group is
    // built. The grid is returned for callers that add further rows.
    const auto frame = [this, layout](const QString& title, const QList<QPair<QString, QLineEdit**>>& rows) {
        auto* g = new QGroupBox(title, this);
        auto* gl = new QGridLayout(g);
        int r = 0;
        for (const auto& [label, box] : rows) {
            *box = locked(g);
            gl->addWidget(new QLabel(label, g), r, 0);
            gl->addWidget(*box, r++, 1);
        }
        layout->addWidget(g);
        return gl;
    };
    frame(QStringLiteral("Patient's Name"), {{QStringLiteral("Last Name "), &txtSname},
                                             {QStringLiteral("First Name  "), &txtFname},
                                             {QStringLiteral("Middle Name "), &txtMname}});
    frame(QStringLiteral("Hospital Information"), {{QStringLiteral("Hospital No."), &txtHospNo},
                                                   {QStringLiteral("Admission No."), &txtAdmNo},
                                                   {QStringLiteral("Admission Date"), &txtAdmDate},
                                                   {QStringLiteral("Room No."), &txtRoomNo},
                                                   {QStringLiteral("Attending Doctor"), &txtDoctor}});
    frame(QStringLiteral("Notice Information"), {{QStringLiteral("Notice Date/Time "), &txtNoticeDate},
                                                 {QStringLiteral("Order Date/Time "), &txtOrderDate},
                                                 {QStringLiteral("Discharge Nurse"), &txtDischargeNurse},
                                                 {QStringLiteral("Remarks"), &txtRemarks}});
    QGridLayout* clearing = frame(QStringLiteral("Clearing Information"), {{QStringLiteral("Cleared Date:"), &txtClearDate},
                                                                           {QStringLiteral("Cleared by:"), &txtClearedBy}});
    txtClearRemarks = new QPlainTextEdit(this);
    txtClearRemarks->setMaximumHeight(60);
    GridTab::LeaveByControlTab(txtClearRemarks); // Tab types a tab: Ctrl+Tab moves on
    // The group above filled rows 0 and 1, so the remarks take row 2. A third entry in that list
    // would need this index moved to 3.
    clearing->addWidget(new QLabel(QStringLiteral("Remarks")), 2, 0);
    clearing->addWidget(txtClearRemarks, 2, 1);
    // At most 30 characters, as the box always held.
    connect(txtClearRemarks, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txtClearRemarks->toPlainText();
        // QPlainTextEdit has no length limit of its own. With 31 characters, setPlainText writes
        // back the first 30 and fires this handler again; that second pass finds 30 and stops.
        // Setting the text also sends the cursor to the start, hence the move to the end.
        if (t.size() > 30) {
            txtClearRemarks->setPlainText(t.left(30));
            txtClearRemarks->moveCursor(QTextCursor::End);
        }
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    layout->addLayout(buttons);
    RegistrationKeys::DropApostrophes(this);
    connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::cmdSave_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::reject);
}

// A window gets further show events, for example when it is restored after being minimized; the
// flag keeps the notice from being read again then.
void frmClearPatient::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) Form_Load();
}

void frmClearPatient::Form_Load()
{
    // Set before the read, so a failed read is not repeated at the next show.
    m_loaded = true;
    // A failed read leaves this empty, and the window then behaves as it does when no notice is
    // found: blank boxes and no saving.
    Recordset rs;
    try {
        rs = StationDb::spCL_LoadDischargeNoticePatient(SharedConnection(), IDNum);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // Only a notice on file can be cleared.
    cmdSave->setEnabled(!rs.isEmpty());
    if (rs.isEmpty()) return;
    txtSname->setText(rs.text(QStringLiteral("LastName")));
    txtFname->setText(rs.text(QStringLiteral("FirstName")));
    txtMname->setText(rs.text(QStringLiteral("MiddleName")));
    txtHospNo->setText(rs.text(QStringLiteral("HospNum")));
    // Taken from the row found, not from IDNum; cmdSave_Click clears the number shown in this box.
    txtAdmNo->setText(rs.text(QStringLiteral("IDNum")));
    txtAdmDate->setText(dateTimeText(rs.value(QStringLiteral("AdmDate"))));
    txtRoomNo->setText(rs.text(QStringLiteral("RoomID")));
    txtDoctor->setText(rs.text(QStringLiteral("Doctor")));
    txtNoticeDate->setText(dateTimeText(rs.value(QStringLiteral("Noticedate"))));
    txtOrderDate->setText(dateTimeText(rs.value(QStringLiteral("OrderedDate"))));
    txtDischargeNurse->setText(rs.text(QStringLiteral("DischargeNurse")));
    txtRemarks->setText(rs.text(QStringLiteral("Remarks")));
    // With no user stored on the notice, the box names the signed-on user, as "(code) name", the
    // one whose code a save would send. Otherwise the stored user ID is shown alone.
    if (rs.isNull(QStringLiteral("UserID")) && Session.CurrentUser)
        txtClearedBy->setText(QStringLiteral("(") + Session.CurrentUser->EmployeeCode() + QStringLiteral(") ") +
                              Session.CurrentUser->EmployeeName());
    else
        txtClearedBy->setText(rs.text(QStringLiteral("UserID")));
    // A null clear date leaves the remarks open for typing. A notice already cleared turns the
    // window into a viewer: the stored remarks are locked, Save is disabled again after being
    // enabled above, and the other button reads Close.
    if (rs.isNull(QStringLiteral("ClearDate"))) {
        txtClearDate->setText(QStringLiteral("For clearing"));
    } else {
        txtClearDate->setText(dateTimeText(rs.value(QStringLiteral("ClearDate"))));
        txtClearRemarks->setPlainText(rs.text(QStringLiteral("ClearRemarks")));
        txtClearRemarks->setReadOnly(true);
        cmdSave->setEnabled(false);
        cmdIgnore->setText(QStringLiteral("&Close"));
    }
}

void frmClearPatient::cmdSave_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Recordset answer;
    try {
        // Apostrophes go out as backquotes, so "patient's" is stored as "patient`s". The
        // replacement works on a copy and the box keeps what was typed. Without a signed-on user
        // the code sent is empty.
        answer = DischargeData::ClearPatient(SharedConnection(), txtAdmNo->text(),
                                             Session.CurrentUser ? Session.CurrentUser->EmployeeCode() : QString(),
                                             txtClearRemarks->toPlainText().replace(QLatin1Char('\''), QLatin1Char('`')));
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        // its answer lost and found kept: the window ends as after the clearance, where saving again
        // named the user's own clearance another workstation's
        ReadAgainIfKept(this, [this] { accept(); });
        ShowErrorNotice(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    // Only a row with Cleared at 0 means that this save changed nothing; an answer without rows
    // takes the success message below.
    if (!answer.isEmpty() && answer.toInt(QStringLiteral("Cleared")) == 0) {
        // cleared at another workstation since this window read the notice: its clearance and remarks stand
        QString who;
        // Each part brings its own leading space and is added only when known. With neither, the
        // message still reads "cleared for discharge at another workstation".
        if (const QString by = answer.text(QStringLiteral("ClearedBy")).trimmed(); !by.isEmpty()) who += QStringLiteral(" by ") + by;
        if (const QDateTime when = answer.toDateTime(QStringLiteral("ClearDate")); when.isValid())
            who += QStringLiteral(" on ") + when.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
        MsgBox(QStringLiteral("This patient was cleared for discharge%1 at another workstation after this window read it. Your "
                              "remarks were not saved.")
                   .arg(who),
               vbInformation);
    } else {
        MsgBox(QStringLiteral("Patient has been cleared for discharge."), vbInformation);
    }
    // The patient is cleared in both cases, so there is nothing left to do in this window.
    accept();
}
