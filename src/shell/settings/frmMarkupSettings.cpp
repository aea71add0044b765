/*
 * Maintains the stored mark-ups in a dialog that is either browsing or holding one entry open. The
 * constructor sets up the grid and loads the list; a click or Edit reads the chosen row afresh
 * through ShowRow, which fills the boxes and keeps the values read in m_read. Add and Edit open
 * the boxes and lock the grid and themselves, and cmdSave_Click checks the entry and writes it
 * against m_read. EntrySaved then returns the dialog to browsing and reads the list again.
 */
#include "shell/settings/frmMarkupSettings.h"

#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shell/settings/MarkupData.h"
#include "shared/modGlobals.h"
#include "platform/ui/TextLimit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

frmMarkupSettings::frmMarkupSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMarkupSettings"));
    setWindowTitle(QStringLiteral("Mark Up Settings"));
    resize(900, 440);

    grdListing = new FlexGrid(this);
    grdListing->setObjectName(QStringLiteral("grdListing"));
    grdListing->setSelectionBehavior(QAbstractItemView::SelectRows);
    // cellClicked comes from the mouse, not from setCurrentCell, so filling the list does not load
    // a row into the boxes. Moving through the grid by keyboard does not either; cmdEdit_Click
    // reads the current row itself.
    connect(grdListing, &QTableWidget::cellClicked, this, [this] { grdListing_Click(); });

    Label3 = new QLabel(QStringLiteral("Search"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    UpperCaseKeys(txtSearch);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmMarkupSettings::tlbbtnSearch_Click);
    tlbbtnSearch = new QToolButton(this);
    tlbbtnSearch->setObjectName(QStringLiteral("tlbbtnSearch"));
    tlbbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tlbbtnSearch->setToolTip(QStringLiteral("Search Patient"));
    connect(tlbbtnSearch, &QToolButton::clicked, this, &frmMarkupSettings::tlbbtnSearch_Click);

    Label1 = new QLabel(QStringLiteral("Code"), this);
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    // Filled by code only: the stored code from ShowRow, or NEW from cmdAdd_Click. It decides what
    // a save writes to.
    txtCode->setReadOnly(true);
    Label2 = new QLabel(QStringLiteral("Description"), this);
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    SetMaxLength(txtDesc, 100);
    UpperCaseKeys(txtDesc);
    Label5 = new QLabel(QStringLiteral("Mark up"), this);
    txtMarkup = new QLineEdit(this);
    txtMarkup->setObjectName(QStringLiteral("txtMarkup"));
    SetMaxLength(txtMarkup, 14);
    const char* opCaptions[] = {"*", "+"};
    for (int i = 0; i < 2; ++i) {
        optMarkup[i] = new QRadioButton(QString::fromLatin1(opCaptions[i]), this);
        optMarkup[i]->setAutoExclusive(false); // both may be cleared
        optMarkup[i]->setObjectName(QStringLiteral("optMarkup%1").arg(i));
        // Keeps at most one operation on. The toggled(false) raised on the other button is
        // ignored, so the handlers do not loop.
        connect(optMarkup[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optMarkup[1 - i]->setChecked(false);
        });
    }
    chkActive = new QCheckBox(QStringLiteral("Active"), this);
    chkActive->setObjectName(QStringLiteral("chkActive"));
    chkActive->setChecked(true);

    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // In a QDialog, Enter in a line edit also presses the default button. Without this, Enter in
    // the search box could start an Add as well as the search.
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdSave, cmdExit}) b->setAutoDefault(false);
    connect(cmdAdd, &QPushButton::clicked, this, &frmMarkupSettings::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMarkupSettings::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMarkupSettings::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMarkupSettings::cmdExit_Click);

    auto* search = new QHBoxLayout;
    search->addWidget(Label3);
    search->addWidget(txtSearch, 1);
    search->addWidget(tlbbtnSearch);
    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(grdListing, 1);

    auto* entry = new QGroupBox(this);
    auto* form = new QGridLayout(entry);
    form->addWidget(Label1, 0, 0);
    form->addWidget(txtCode, 0, 1);
    form->addWidget(Label2, 1, 0);
    form->addWidget(txtDesc, 1, 1, 1, 2);
    form->addWidget(Label5, 2, 0);
    form->addWidget(txtMarkup, 2, 1);
    auto* opsRow = new QHBoxLayout;
    opsRow->addWidget(optMarkup[0]);
    opsRow->addWidget(optMarkup[1]);
    form->addLayout(opsRow, 2, 2);
    form->addWidget(chkActive, 3, 1);
    form->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdSave, cmdExit}) buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(entry);
    right->addStretch();
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    // loading
    EnableEntry(false);
    // The headings must be set before the load, which leaves the grid alone when it finds no
    // mark-ups.
    SetupGrid();
    // Only this first load is remembered for listRead(); later reloads do not change it.
    m_listRead = load_Normalvalues();
}

void frmMarkupSettings::SetupGrid()
{
    grdListing->clearContents();
    // One blank row stays under the heading. Its empty code is what cmdEdit_Click recognises as
    // nothing to edit.
    grdListing->setRows(2);
    grdListing->setCols(6);
    // Six columns, the first without a heading. The order must match the widths below and the
    // column numbers written by FillGrid.
    grdListing->setFormatString(QStringLiteral("|^Code|>MarkUp|<Description|^Status|^Operation"));
    const int widths[] = {200, 800, 1000, 3000, 900, 1200};
    for (int c = 0; c < 6; ++c) grdListing->setColWidth(c, widths[c]);
}

// Needs at least one record: with none the grid would have only its heading, and there would be no
// row 1 to make current. Both callers test isEmpty first. The recordset is read through to its end
// and cannot be walked again without being repositioned.
void frmMarkupSettings::FillGrid(Recordset& rows)
{
    SetupGrid();
    // Row 0 is the heading, so 3 records make 4 rows, with the data in rows 1 to 3.
    grdListing->setRows(1 + rows.recordCount());
    for (int r = 1; !rows.eof(); rows.moveNext(), ++r) {
        // Column 1 is the key of the row: ShowRow and cmdEdit_Click take the code from here, so
        // moving the column means changing them too.
        grdListing->setTextMatrix(r, 1, rows.text(QStringLiteral("MarkupID")));
        grdListing->setTextMatrix(r, 2, MarkupValueText(rows.value(QStringLiteral("MarkUp"))));
        grdListing->setTextMatrix(r, 3, rows.text(QStringLiteral("Description")));
        grdListing->setTextMatrix(r, 4, rows.text(QStringLiteral("Status")));
        grdListing->setTextMatrix(r, 5, rows.text(QStringLiteral("Operation")));
    }
    grdListing->setCurrentCell(1, 1);
}

// Success with no records also returns true and does not touch the grid. The boxes are never
// changed here, so the list can be reloaded while an entry is open.
bool frmMarkupSettings::load_Normalvalues()
{
    try {
        Recordset rows = LoadMarkups(SharedConnection());
        if (!rows.isEmpty()) FillGrid(rows);
        return true;
    } catch (const std::exception& e) {
        SetupGrid(); // the rows shown before may be stored no longer
        ShowErrorNotice(e);
        return false;
    }
}

// Stays available while an entry is open. That does not redirect the save, which goes by txtCode
// and not by the grid's current row. If the query fails, the list stays, where load_Normalvalues
// would empty it.
void frmMarkupSettings::tlbbtnSearch_Click()
{
    try {
        Recordset rows = SearchMarkups(SharedConnection(), txtSearch->text());
        if (!rows.isEmpty()) FillGrid(rows); // nothing found: the list stays as it was
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Switches the entry boxes only. The callers must switch Add, Edit and the grid the opposite way
// themselves, or a click could replace an open entry.
void frmMarkupSettings::EnableEntry(bool enabled)
{
    // The casts give the braced list a single element type, without which it would not compile.
    for (QWidget* w : {static_cast<QWidget*>(txtDesc), static_cast<QWidget*>(txtMarkup), static_cast<QWidget*>(chkActive),
                       static_cast<QWidget*>(optMarkup[0]), static_cast<QWidget*>(optMarkup[1])})
        w->setEnabled(enabled);
}

bool frmMarkupSettings::ShowRow(int row)
{
    Recordset rs;
    try {
        MarkupRead shown = ReadMarkup(SharedConnection(), grdListing->TextMatrix(row, 1));
        rs = shown.row;
        // The row for the boxes and the basis for the save come from the same read, so a later
        // change is measured against what the user was shown.
        m_read = shown.read;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
    // The row was listed but is stored no longer. Returning false keeps cmdEdit_Click from opening
    // an entry for it.
    if (rs.isEmpty()) {
        MsgBox(QStringLiteral("No data found."), vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    txtCode->setText(rs.text(QStringLiteral("MarkupID")));
    txtMarkup->setText(MarkupValueText(rs.value(QStringLiteral("Markup"))));
    txtDesc->setText(rs.text(QStringLiteral("Description")));
    // Any status other than A shows as unticked, and a save then writes it as I.
    chkActive->setChecked(rs.text(QStringLiteral("Status")).trimmed() == QLatin1String("A"));
    const QString op = rs.text(QStringLiteral("Operation")).trimmed();
    // Turning one operation on clears the other through the toggled handler set in the
    // constructor.
    if (op == QLatin1String("*")) optMarkup[0]->setChecked(true);
    else if (op == QLatin1String("+")) optMarkup[1]->setChecked(true);
    return true;
}

void frmMarkupSettings::grdListing_Click()
{
    const int row = grdListing->currentRow();
    if (row < 1) return;
    ShowRow(row);
}

void frmMarkupSettings::cmdAdd_Click()
{
    // NEW is not blank, so it passes the code check in cmdSave_Click, and it reaches SaveMarkup as
    // the code of the entry.
    txtCode->setText(QStringLiteral("NEW"));
    EnableEntry(true);
    // Has to follow EnableEntry, as a disabled widget does not take the focus.
    txtMarkup->setFocus();
    txtDesc->clear();
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
    // A click in the grid would call ShowRow and overwrite what is being typed.
    grdListing->setEnabled(false);
}

void frmMarkupSettings::cmdEdit_Click()
{
    // With no current cell (-1) or the heading (0), the first data row is taken.
    const int row = qMax(grdListing->currentRow(), 1);
    if (row >= grdListing->Rows() || grdListing->TextMatrix(row, 1).isEmpty()) {
        MsgBox(QStringLiteral("Sorry, no code to edit."), vbOKOnly | vbCritical, QStringLiteral("Notification"));
        return;
    }
    // Read again from the database even if a click has already shown the row, so the edit starts
    // from the stored values. If that fails, the dialog stays in browsing.
    if (!ShowRow(row)) return;
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
    EnableEntry(true);
    grdListing->setEnabled(false);
}

// Save is enabled while browsing too, so everything it relies on is checked here. Each refusal
// returns before anything is written and leaves the boxes and their enabled state as they were.
void frmMarkupSettings::cmdSave_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to save this entry?"), vbYesNo | vbQuestion,
               QStringLiteral("Notification")) == vbNo) {
        // No only refreshes the list; the entry stays open as typed.
        load_Normalvalues();
        return;
    }
    if (txtDesc->text().isEmpty()) {
        MsgBox(QStringLiteral("Can't save blank description."), vbOKOnly | vbExclamation, QStringLiteral("Notification"));
        return;
    }
    if (txtCode->text().trimmed().isEmpty()) {
        // nothing chosen and nothing added: there is no row to save
        MsgBox(QStringLiteral("Sorry, no code to edit."), vbOKOnly | vbCritical, QStringLiteral("Notification"));
        return;
    }
    if (!IsMarkupValue(txtMarkup->text())) {
        MsgBox(QStringLiteral("Please enter the mark up as a number (for example 0.10 or 50)."), vbOKOnly | vbExclamation,
               QStringLiteral("Notification"));
        txtMarkup->setFocus();
        return;
    }
    MarkupEntry e;
    e.code = txtCode->text();
    e.value = txtMarkup->text().trimmed();
    e.description = txtDesc->text();
    e.status = chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    // With neither operation chosen, the entry is saved as "+".
    e.operation = optMarkup[0]->isChecked() ? QStringLiteral("*") : QStringLiteral("+");
    try {
        // Saved or deleted at another workstation since the row was shown: asked (or, deleted, told);
        // No and a refusal leave the entry on screen with nothing written.
        const auto reply = [](const ChangedElsewhere& changed) -> ChangeReply {
            if (changed.removed)
                return {QStringLiteral("This mark up was deleted at another workstation after this window read it. It was not saved."), true};
            return {ReplaceChangeQuestion(QStringLiteral("This mark up was changed"))};
        };
        // m_read takes the values SaveMarkup returns, and only when it does not throw. A false
        // result skips both the success message and EntrySaved, so the entry stays open.
        if (!SaveOverChanges(m_read, reply, [&](const BasisValues& read) { m_read = SaveMarkup(SharedConnection(), e, read); })) return;
    } catch (const std::exception& ex) {
        // its answer lost and found kept: back to browsing as after a save, where saving the entry
        // again added the new mark up twice, or asked about the user's own change as another's
        ReadAgainIfKept(this, [this] { EntrySaved(); });
        ShowErrorNotice(ex); // nothing saved; the entry stays on screen
        return;
    }
    MsgBox(QStringLiteral("Mark up successfully saved."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
    EntrySaved();
}

void frmMarkupSettings::EntrySaved()
{
    // The empty code makes cmdSave_Click refuse until a row is shown or an Add is started.
    txtCode->clear();
    txtDesc->clear();
    txtMarkup->clear();
    optMarkup[0]->setChecked(false);
    optMarkup[1]->setChecked(false);
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(true);
    EnableEntry(false);
    grdListing->setEnabled(true);
    // Reads the whole list, so the result of an earlier search is replaced when there are records.
    load_Normalvalues();
}

void frmMarkupSettings::cmdExit_Click() { close(); }
