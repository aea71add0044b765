/*
 * Changes the rights stored for one employee. Form_Load fills the rights list and leaves it
 * locked; a search lays the users found over it, and choosing one reads that user's rights, ticks
 * them and unlocks the list and Save. m_storedRights keeps the text the ticks were drawn from,
 * which the save needs beside the ticks to tell this window's changes from those made elsewhere.
 * Editing the ID locks the rights again until a user is chosen.
 */
#include "access/frmUserRights.h"

#include "access/AccessCheck.h"
#include "access/AccessKeys.h"
#include "access/UserRightsData.h"
#include "access/UserValidation.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WholeColumns.h"
#include "shared/UserRights.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

frmUserRights::frmUserRights()
{
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("User Settings"));
    setModal(true);

    lblHeading = new QLabel(QStringLiteral("Add / Edit User Rights "), this);
    QFont heading = lblHeading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblHeading->setFont(heading);

    fraSearch = new QGroupBox(QStringLiteral("1. Search User"), this);
    txtEmployeeID = new QLineEdit(fraSearch);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployee = new QLineEdit(fraSearch);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    cmdSearch = new QToolButton(fraSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* searchLayout = new QHBoxLayout(fraSearch);
    searchLayout->addWidget(txtEmployeeID, 1);
    searchLayout->addWidget(cmdSearch);
    searchLayout->addWidget(txtEmployee, 3);

    fraRights = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), fraRights);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    lstRights = new QListWidget(fraRights);
    lstRights->setObjectName(QStringLiteral("lstRights"));
    auto* rightsLayout = new QVBoxLayout(fraRights);
    rightsLayout->addWidget(chkSelectAll);
    rightsLayout->addWidget(lstRights, 1);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(fraSearch);
    layout->addWidget(fraRights, 1);
    layout->addLayout(buttons);

    // The pop-up list of users lies over the rights frame while a search is shown.
    fmeUsers = new QFrame(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    fmeUsers->setFrameShape(QFrame::Box);
    fmeUsers->setAutoFillBackground(true);
    grdUsers = new QTableWidget(fmeUsers);
    KeepColumnsWhole(grdUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUsers->setSelectionMode(QAbstractItemView::SingleSelection);
    grdUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUsers->verticalHeader()->hide();
    (new QVBoxLayout(fmeUsers))->addWidget(grdUsers);
    // The frame belongs to no layout, so it stays hidden until placeUsersFrame gives it a
    // position.
    fmeUsers->hide();

    resize(TwipsToPixels(8400), TwipsToPixels(7800));

    connect(cmdSearch, &QToolButton::clicked, this, &frmUserRights::cmdSearch_Click);
    connect(grdUsers, &QTableWidget::cellDoubleClicked, this, [this] { grdUsers_DblClick(); });
    // clicked fires on the user's action only; the setChecked(false) calls in Form_Load and
    // grdUsers_DblClick therefore do not run the handler, which would clear the ticks.
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmUserRights::chkSelectAll_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUserRights::cmdClose_Click);
    // Another ID typed in the search box is not the user whose rights are ticked: no saving until
    // a user is chosen again.
    connect(txtEmployeeID, &QLineEdit::textEdited, this, [this] {
        txtEmployee->clear();
        setUserChosen(false);
    });
    // Comes last so that the children made above are all found, the ones inside the frames
    // included.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Must run before the window is shown. The fields and the lock are reset before the database is
// read, so a failed load leaves no former user open for saving.
bool frmUserRights::Form_Load()
{
    txtEmployeeID->clear();
    txtEmployee->clear();
    chkSelectAll->setChecked(false);
    fmeUsers->hide();
    grdUsers->clear();
    grdUsers->setRowCount(0);
    m_storedRights.clear();
    setUserChosen(false);
    try {
        fillRightsList();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    txtEmployeeID->setFocus();
    return true;
}

void frmUserRights::fillRightsList()
{
    // Emptied before the read: if that throws, no lines of an earlier load remain.
    lstRights->clear();
    Recordset rs = LoadRightsItems(SharedConnection());
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString description = rs.textAt(r, QStringLiteral("Description"));
        auto* item = new QListWidgetItem(description, lstRights);
        // The ID is trimmed because tickRights compares it as a whole with the rights held; a
        // padded ID would find no match and its line would stay unticked.
        item->setData(Qt::UserRole, rs.textAt(r, QStringLiteral("ItemID")).trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmUserRights::setUserChosen(bool chosen)
{
    // Disabling the frame also disables the list and "Select All" inside it. Save lies outside the
    // frame and needs its own call.
    fraRights->setEnabled(chosen);
    cmdSave->setEnabled(chosen);
}

void frmUserRights::placeUsersFrame()
{
    // Both frames are direct children of the dialog, so the geometry can be copied without
    // converting coordinates. raise() keeps the list above the rights frame it covers.
    fmeUsers->setGeometry(fraRights->geometry());
    fmeUsers->raise();
}

void frmUserRights::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The layout moves the rights frame on a resize but not the list of users, which has to follow
    // by hand.
    if (fmeUsers->isVisible()) placeUsersFrame();
}

bool frmUserRights::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Swallowed for all filtered children, not just the search box.
    if (AccessKeys::isApostrophe(key)) return true;
    if (watched == txtEmployeeID) {
        if (AccessKeys::isEnter(key)) {
            cmdSearch_Click();
            return true;
        }
        // Down goes from the search box to the first user found. A search without hits leaves one
        // row without items, so first is null and the focus stays where it is; the key is used up
        // either way.
        if (key->key() == Qt::Key_Down) {
            const QTableWidgetItem* first = grdUsers->rowCount() > 0 ? grdUsers->item(0, 1) : nullptr;
            if (first && !first->text().isEmpty() && grdUsers->isEnabled()) {
                grdUsers->setCurrentCell(0, 1);
                grdUsers->setFocus();
            }
            return true;
        }
    }
    if (watched == grdUsers && AccessKeys::isEnter(key)) {
        grdUsers_DblClick();
        return true;
    }
    if (AccessKeys::pressedButton(watched, key)) return true;
    // Enter anywhere else does nothing (it must not press Save).
    return AccessKeys::isEnter(key) || QDialog::eventFilter(watched, event);
}

// Shows the list locked with one blank row, and unlocks it only when users were found. After an
// empty result or an error the blank, disabled list stays on view.
void frmUserRights::cmdSearch_Click()
{
    placeUsersFrame();
    fmeUsers->show();
    grdUsers->clear();
    grdUsers->setColumnCount(4);
    grdUsers->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Employee Code"), QStringLiteral("Employee Name"), QStringLiteral("Position")});
    // captions and values show whole ("Employee Code" is wider than its column in the type used here)
    const int widths[4] = {80, 1200, 3000, 1900};
    // Called twice: for the captions alone, and again once the rows are in, as longer values may
    // need wider columns.
    auto fitColumns = [this, &widths] {
        for (int c = 0; c < 4; ++c) grdUsers->setColumnWidth(c, WholeColumnWidth(grdUsers, c, TwipsToPixels(widths[c])));
    };
    fitColumns();
    grdUsers->setRowCount(1);
    grdUsers->setEnabled(false);
    fmeUsers->setEnabled(false);
    try {
        Recordset rs = SearchNurseUsers(SharedConnection(), Session.CurrentStationID.toString().trimmed(), txtEmployeeID->text());
        if (rs.isEmpty()) return;
        grdUsers->setRowCount(rs.recordCount());
        // Fields 0, 1 and 2 go to columns 1, 2 and 3, while column 0 stays empty. A result of two
        // fields would fill columns 1 and 2 only.
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int c = 0; c < qMin(3, rs.fieldCount()); ++c)
                grdUsers->setItem(r, c + 1, new QTableWidgetItem(DbValue::text(rs.valueAt(r, c))));
        fitColumns();
        // Grid and frame were disabled separately, so both must be enabled, and before setFocus,
        // since a disabled widget cannot take the focus.
        grdUsers->setEnabled(true);
        fmeUsers->setEnabled(true);
        grdUsers->setCurrentCell(0, 1);
        grdUsers->setFocus();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmUserRights::grdUsers_DblClick()
{
    // Works from the current row, so that Enter in the grid and a double click can share it.
    const int row = grdUsers->currentRow();
    if (!grdUsers->isEnabled() || row < 0) return;
    const QTableWidgetItem* codeItem = grdUsers->item(row, 1);
    const QTableWidgetItem* nameItem = grdUsers->item(row, 2);
    const QString code = codeItem ? codeItem->text() : QString();
    // A row without a code is ignored.
    if (code.trimmed().isEmpty()) return;
    QString rights;
    try {
        rights = ReadUserRightsText(SharedConnection(), code.trimmed());
    } catch (const std::exception& e) {
        // the window stays as it was: no ticks of another user under this user's name
        ShowErrorNotice(e);
        return;
    }
    // setText does not emit textEdited, so the handler that clears the name and locks the rights
    // is not set off here.
    txtEmployeeID->setText(code);
    txtEmployee->setText(nameItem ? nameItem->text() : QString());
    // Only the chosen user's rights are ticked.
    chkSelectAll->setChecked(false);
    tickRights(rights);
    fmeUsers->hide();
    setUserChosen(true);
}

void frmUserRights::tickRights(const QString& rights)
{
    // Kept whole, with rights that have no line in the list. If 4 and 22 are held and the list
    // shows 22 and 30, only 22 gets a tick, but 4 remains in this text for the save.
    m_storedRights = rights;
    const QStringList held = RightsOfText(rights);
    for (int i = 0; i < lstRights->count(); ++i) {
        QListWidgetItem* item = lstRights->item(i);
        item->setCheckState(held.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    }
}

void frmUserRights::chkSelectAll_Click()
{
    // Works one way: the box sets all lines, but changing a single line does not alter the box.
    // Nothing is stored until Save.
    const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lstRights->count(); ++i) lstRights->item(i)->setCheckState(state);
}

QStringList frmUserRights::listedIds() const
{
    // The save gets these beside the ticked ones, so that a right taken away (listed, not ticked)
    // differs from one the list cannot show. With 22 and 30 listed and 22 ticked, 30 is unticked
    // while 4 is merely not listed.
    QStringList ids;
    for (int i = 0; i < lstRights->count(); ++i) ids << lstRights->item(i)->data(Qt::UserRole).toString();
    return ids;
}

QStringList frmUserRights::tickedIds() const
{
    QStringList ids;
    for (int i = 0; i < lstRights->count(); ++i)
        if (lstRights->item(i)->checkState() == Qt::Checked) ids << lstRights->item(i)->data(Qt::UserRole).toString();
    return ids;
}

void frmUserRights::cmdSave_Click()
{
    // The method is public and can be called without the button; a disabled button means that no
    // user is chosen.
    if (!cmdSave->isEnabled()) return;
    // Only a supervisor may change rights, anyone's own included; no question: a refusal stops the save.
    const std::optional<ValidatedUser> validated = ValidateUser({.right = kSupervisorRight, .rightRefusal = kNoSupervisoryRightsText});
    if (!validated) return;
    try {
        // what is stored now, with another workstation's changes made meanwhile, is what the list shows
        tickRights(SaveUserRights(SharedConnection(), txtEmployeeID->text().trimmed(), tickedIds(), listedIds(), m_storedRights,
                                  validated->userID));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    // Reached only when the save returned. Its text is by then the new m_storedRights, so a second
    // Save starts from what is stored rather than from the first read.
    MsgBox(QStringLiteral("User rights updated."), vbOKOnly | vbInformation, QStringLiteral("Message"));
}

void frmUserRights::cmdClose_Click()
{
    // Ticks not yet saved are dropped without a question; the next Form_Load builds the list
    // afresh.
    accept();
}
