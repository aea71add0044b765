// The control panel: the window, its "Feature Settings" tab and its "Package Code Link" tab.
#include "shell/settings/frmControlPanel.h"

#include "access/UserValidation.h"
#include "platform/db/Recordset.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/MessageBox.h"
#include "shared/MainWindowLinks.h"
#include "shared/KeptReads.h"
#include "shared/clsParameters.h"
#include "shared/clsRevenueCode.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shell/settings/ControlPanelData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The three tabs are built before Form_Load runs because it fills txtRev and grdPackage at once.
// The RVS grids get their rows later, in SSTab1_Click, when that tab is opened.
frmControlPanel::frmControlPanel()
{
    setObjectName(QStringLiteral("frmControlPanel"));
    setWindowTitle(QStringLiteral("Station - Control Panel"));
    resize(940, 560);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildFeatureTab(), QStringLiteral("Feature Settings"));
    SSTab1->addTab(buildPackageTab(), QStringLiteral("Package Code Link"));
    SSTab1->addTab(buildRvsTab(), QStringLiteral("RVS"));
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmControlPanel::SSTab1_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    Form_Load();
}

// Defined here, where clsRevenueCode is a complete type: the header only declares it, and
// m_revenueCode cannot delete an incomplete type.
frmControlPanel::~frmControlPanel() = default;

QWidget* frmControlPanel::buildFeatureTab()
{
    auto* page = new QWidget;
    Frame0 = new QGroupBox(QStringLiteral("Post Charges"), page);
    Frame0->setObjectName(QStringLiteral("Frame0"));
    // The index ties caption, box and value together: caption 3, the NHI supplies, labels
    // txtRev[3], which ShowRevenueParameters fills from values[3]. A caption moved here must move
    // there too.
    const char* captions[] = {"Cathlab Main Revenue",        "Cathlab Hospital Supplies", "Cathlab Hospital Medicines",
                              "Cathlab NHI Supplies",        "Cathlab NHI Medicines",     "Cathlab NHI Miscellaneous",
                              "Cathlab Consigned Supplies",  "Cathlab Consigned Medicines", "Cathlab Consigned Packages",
                              "Cathlab Equipment"};
    auto* grid = new QGridLayout(Frame0);
    for (int i = 0; i < 10; ++i) {
        lblRev[i] = new QLabel(QString::fromLatin1(captions[i]), Frame0);
        txtRev[i] = new QLineEdit(Frame0);
        txtRev[i]->setObjectName(QStringLiteral("txtRev%1").arg(i));
        txtRev[i]->setReadOnly(true);
        txtRev[i]->setAlignment(Qt::AlignCenter);
        txtRev[i]->setMaximumWidth(120);
        QFont f = txtRev[i]->font();
        f.setBold(true);
        txtRev[i]->setFont(f);
        grid->addWidget(lblRev[i], i, 0);
        grid->addWidget(txtRev[i], i, 1);
    }
    // The empty third column takes the spare width, so the boxes stay next to their captions.
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Frame0);
    layout->addStretch();
    return page;
}

QWidget* frmControlPanel::buildPackageTab()
{
    auto* page = new QWidget;
    grdPackage = new FlexGrid(page);
    grdPackage->setObjectName(QStringLiteral("grdPackage"));
    // hiding the focused entry box hands the focus on; the grid must not take that as a Tab
    grdPackage->setTabKeyNavigation(false);
    // A click on the cell that is already current does not raise currentCellChanged, so this is
    // what reopens a box hidden by a scroll.
    connect(grdPackage, &QTableWidget::cellClicked, this, [this] { grdPackage_Click(); });
    connect(grdPackage, &QTableWidget::currentCellChanged, this, [this](int r, int c, int pr, int pc) {
        if (r == pr && c == pc) return;
        // Leaving comes first: it hides and clears the one box that both cells share, and the
        // other way round it would hide the box just opened for the new cell.
        grdPackage_LeaveCell();
        grdPackage_EnterCell();
    });
    connect(grdPackage->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmControlPanel::grdPackage_Scroll);
    connect(grdPackage->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frmControlPanel::grdPackage_Scroll);
    // A child of the viewport, so that the cell rectangles from visualRect can serve as its
    // geometry without conversion.
    txtEntry = new QLineEdit(grdPackage->viewport());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
    txtEntry->installEventFilter(this);
    GridTab::BoxTakesTheGridsStop(grdPackage, txtEntry);
    cmdSave = new QPushButton(QStringLiteral("&Edit"), page);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), page);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in another widget
    // could then press one of them.
    for (QPushButton* b : {cmdSave, cmdExit}) b->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, &frmControlPanel::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmControlPanel::cmdExit_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grdPackage, 1);
    layout->addLayout(buttons);
    return page;
}

// The grid gets its columns before the links are loaded, since the load writes to columns 0 to 3.
// The panel opens with the package grid locked until Edit is pressed.
void frmControlPanel::Form_Load()
{
    SSTab1->setCurrentIndex(0);
    ShowRevenueParameters();
    EnablePackageEditing(false);
    SetupPackageGrid();
    LoadPackageLinks();
}

void frmControlPanel::ShowRevenueParameters()
{
    try {
        StationParameters().LoadParameters();
    } catch (const std::exception& e) {
        LogPassedOverError(QStringLiteral("ShowRevenueParameters"), e); // the boxes show what the parameters held
    }
    const clsParameters& p = StationParameters();
    // The empty sixth entry holds a place, so that the entries after it keep their index: the
    // consigned supplies stay at 6. The loop below passes over 5.
    const QString values[] = {p.MainRevenueID(),     p.CLHospitalSuppliesRev(), p.CLHospitalMedsRev(),
                              p.CLNHISuppliesRev(),  p.CLNHIMedicinesRev(),     QString(),
                              p.CLConsignedSuppliesRev(), p.CLConsignedMedicinesRev()};
    for (int i = 0; i < 8; ++i)
        if (i != 5) txtRev[i]->setText(values[i]);
}

// Disabling the grid also disables the entry box inside it, and grdPackage_EnterCell tests the
// same state, so cell changes outside edit mode open no box.
void frmControlPanel::EnablePackageEditing(bool enabled) { grdPackage->setEnabled(enabled); }

// The button's caption is the record of the edit mode. cmdSave_Click and cmdExit_Click switch
// modes by setting it, so a new wording has to be changed in all three places.
bool frmControlPanel::packageEditing() const { return cmdSave->text() == QLatin1String("&Save"); }

void frmControlPanel::SetupPackageGrid()
{
    grdPackage->setFixedCols(0);
    grdPackage->setCols(4);
    grdPackage->setFormatString(QStringLiteral("<Code|<Nurse Code|<Package|<Status"));
    grdPackage->setColWidth(0, 1500);
    grdPackage->setColWidth(1, 1500);
    grdPackage->setColWidth(3, 1500);
    // The package name gets what the three fixed columns leave: 10500 twips give 10500 - 4500 -
    // 100 = 5900. The floor of 700 pixels counts when this runs from the constructor, before the
    // layout has given the grid its real width.
    const int gridTwips = PixelsToTwips(qMax(grdPackage->viewport()->width(), 700));
    grdPackage->setColWidth(2, qMax(1500, gridTwips - 1500 * 3 - 100));
}

void frmControlPanel::LoadPackageLinks()
{
    m_linkIDs.clear();
    m_linksLoaded.clear();
    m_linksRead = {};
    try {
        grdPackage->clearContents();
        // the links, and what a save of a line changes from: each link as read with them
        PackageLinksRead links = ReadPackageLinks(SharedConnection());
        Recordset& rows = links.rows;
        for (int r = 0; r < rows.recordCount(); ++r)
            m_linksLoaded << PackageLink{rows.textAt(r, QStringLiteral("Code")), rows.textAt(r, QStringLiteral("NurseCode")),
                                         rows.textAt(r, QStringLiteral("Status"))};
        m_linkIDs = links.linkIDs;
        m_linksRead = links.read;
        if (rows.isEmpty()) return; // the cleared lines stay
        // Sized to the links exactly, which also drops an empty entry line left from editing:
        // three links make four rows.
        grdPackage->setRows(1 + rows.recordCount());
        const QStringList headers{QStringLiteral("Code"), QStringLiteral("Nurse Code"), QStringLiteral("Package"),
                                  QStringLiteral("Status")};
        for (int c = 0; c < 4; ++c) grdPackage->setTextMatrix(0, c, headers[c]);
        for (int r = 1; !rows.eof(); rows.moveNext(), ++r) {
            grdPackage->setTextMatrix(r, 0, rows.text(QStringLiteral("Code")));
            grdPackage->setTextMatrix(r, 1, rows.text(QStringLiteral("NurseCode")));
            grdPackage->setTextMatrix(r, 2, rows.text(QStringLiteral("Package")));
            grdPackage->setTextMatrix(r, 3, rows.text(QStringLiteral("Status")));
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// The first press opens the grid for editing, the second saves. Edit mode ends after the second
// press whichever way ConfirmAndLogSettings returned.
void frmControlPanel::cmdSave_Click()
{
    if (!packageEditing()) {
        cmdSave->setText(QStringLiteral("&Save"));
        cmdExit->setText(QStringLiteral("&Cancel"));
        EnablePackageEditing(true);
        EnterNewLink();
        return;
    }
    // Text still in the box is dropped here: the save reads the grid's cells, and a cell gets its
    // text when Enter is pressed in the box.
    grdPackage_LeaveCell();
    // disabled while it saves, the button hands its keys on to Close, where the next Enter closed
    // the panel: they come back
    const bool keys = focusWidget() == cmdSave;
    cmdSave->setEnabled(false);
    ConfirmAndLogSettings();
    KeptReads::forget(); // the station's settings read again at their next use
    cmdSave->setEnabled(true);
    // This has to follow setEnabled(true), because Qt gives no focus to a disabled widget.
    if (keys) cmdSave->setFocus(Qt::OtherFocusReason);
    cmdSave->setText(QStringLiteral("&Edit"));
    EnablePackageEditing(false);
    cmdExit->setText(QStringLiteral("&Close"));
}

void frmControlPanel::EnterNewLink()
{
    // The keys go to a new line, open for typing: left on Edit become Save, a typed code went
    // nowhere and Enter saved the list unchanged.
    const int last = grdPackage->Rows() - 1;
    bool lastEmpty = last >= 1;
    for (int c = 0; c < grdPackage->Cols() && lastEmpty; ++c) lastEmpty = grdPackage->TextMatrix(last, c).trimmed().isEmpty();
    if (!lastEmpty) grdPackage->setRows(grdPackage->Rows() + 1);
    const int row = grdPackage->Rows() - 1;
    grdPackage->scrollTo(grdPackage->model()->index(row, 0)); // first: a scroll hides the box
    grdPackage->setCurrentCell(row, 0);
    // Called directly because setCurrentCell signals nothing when that cell was already the
    // current one.
    grdPackage_EnterCell();
}

void frmControlPanel::ConfirmAndLogSettings()
{
    // Only the lines the user changed or added are written (the lines with both codes are the
    // links), each loaded link over the row as the grid read it.
    QList<PackageLinkChange> changes;
    BasisValues read;
    for (int r = 1; r < grdPackage->Rows(); ++r) {
        // The package name in column 2 is left out, as it is looked up from the code. Lines are
        // matched to loaded links by position, so the grid must not be sorted or have lines
        // inserted among them while editing.
        const PackageLink l{grdPackage->TextMatrix(r, 0), grdPackage->TextMatrix(r, 1), grdPackage->TextMatrix(r, 3)};
        const qsizetype i = r - 1;
        if (i < m_linksLoaded.size()) {
            const PackageLink& was = m_linksLoaded[i];
            if (l.code.trimmed() == was.code.trimmed() && l.nurseCode.trimmed() == was.nurseCode.trimmed() &&
                l.status.trimmed() == was.status.trimmed())
                continue;
            changes << PackageLinkChange{m_linkIDs[i], l};
            // Grows in step with the loaded links in changes, so part 0 is the basis of the first
            // changed link. New lines have no part.
            read.parts << m_linksRead.parts.value(i);
        } else if (!l.code.trimmed().isEmpty() && !l.nurseCode.trimmed().isEmpty()) {
            changes << PackageLinkChange{0, l};
        }
    }
    if (changes.isEmpty()) {
        LoadPackageLinks(); // nothing to validate or log: the lines as stored
        return;
    }
    // Asked before anything is written. Without a validated user the typed lines stay in the grid,
    // and since m_linksLoaded is unchanged they still count as changes at the next save.
    const std::optional<ValidatedUser> validated = ValidateUser();
    if (!validated) return;
    // a link changed or deleted elsewhere since the grid read it: asked, naming the link
    const auto reply = [&changes](const ChangedElsewhere& e) -> ChangeReply {
        // Counts just the changed links that were loaded, to find the one a part stands for. With
        // IDs 12, 40 and 0 in changes, part 1 is reached at 40. If no link matches, the general
        // question below is asked.
        qsizetype n = -1;
        for (const PackageLinkChange& ch : changes)
            if (ch.linkID != 0 && ++n == e.part)
                return {ReplaceChangeQuestion(QStringLiteral("The link of package ") + ch.link.code.trimmed() + QStringLiteral(" to ") +
                                              ch.link.nurseCode.trimmed() + (e.removed ? QStringLiteral(" was deleted") : QStringLiteral(" was changed")))};
        return {ReplaceChangeQuestion(QStringLiteral("A package code link was changed"))};
    };
    try {
        if (!SaveOverChanges(read, reply, [&](const BasisValues& asRead) {
                SavePackageLinks(SharedConnection(), changes, asRead, validated->userID, Session.CurrentStationID.toString());
            }))
            return; // No: nothing written, the lines stay as typed
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // nothing was written
        // Closing does not end cmdSave_Click, which goes on after this return and puts the buttons
        // back to Edit and Close.
        close();
        return;
    }
    ShowRevenueParameters();
    // The reload also brings in the IDs of the links just added. Without it they would lie beyond
    // m_linksLoaded and be sent as new again at the next save.
    LoadPackageLinks(); // the grid shows what is now stored
    MsgBox(QStringLiteral("Some changes may take in effect only after restarting the program."), vbOKOnly | vbInformation,
           QStringLiteral("Notification"));
}

// Closes the panel outside edit mode and cancels the edit within it. Any answer but Yes keeps the
// typed lines and the edit mode.
void frmControlPanel::cmdExit_Click()
{
    if (!packageEditing()) {
        close();
        return;
    }
    if (MsgBox(QStringLiteral("Changes made will not be saved.\r\n\r\nAre you sure to cancel changes?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirmation")) != vbYes)
        return;
    grdPackage_LeaveCell();
    cmdExit->setText(QStringLiteral("&Close"));
    cmdSave->setText(QStringLiteral("&Edit"));
    // Locked before the reload, so that a current cell moved by the shrinking grid does not open
    // the entry box.
    EnablePackageEditing(false);
    ShowRevenueParameters();
    LoadPackageLinks();
}

void frmControlPanel::SSTab1_Click(int tab)
{
    // Index 2 is the RVS tab, by the order of the addTab calls in the constructor. Each switch to
    // it reads the procedures again and starts with no procedure chosen.
    if (tab != 2) return;
    LoadProcedures();
    LoadProcedureRVS(QString());
}

void frmControlPanel::grdPackage_Click() { grdPackage_EnterCell(); }

// Opens the entry box over the current cell in edit mode. The header line and a missing current
// cell, which Qt gives as -1, are turned away.
void frmControlPanel::grdPackage_EnterCell()
{
    if (!grdPackage->isEnabled()) return;
    const int row = grdPackage->currentRow();
    const int col = grdPackage->currentColumn();
    if (row < 1 || col < 0) return;
    // a line is filled from left to right
    if (col != 0 && grdPackage->TextMatrix(row, col - 1).trimmed().isEmpty()) return;
    txtEntry->setText(grdPackage->TextMatrix(row, col));
    txtEntry->selectAll();
    PlaceEntryBox(col, row);
    // On the package name column PlaceEntryBox returns without showing the box, and the focus then
    // stays where it is.
    if (txtEntry->isVisible()) txtEntry->setFocus();
}

void frmControlPanel::PlaceEntryBox(int col, int row)
{
    // The package name is looked up, not typed, so its column gets no box.
    if (col == 2) return;
    const QRect cell = grdPackage->visualRect(grdPackage->model()->index(row, col));
    // One pixel in on each side leaves the cell's edges in view: a cell of 100 by 20 gets a box of
    // 98 by 18.
    txtEntry->setGeometry(cell.adjusted(1, 1, -1, -1));
    if (!txtEntry->isVisible()) txtEntry->show();
    txtEntry->setText(grdPackage->TextMatrix(row, col));
    txtEntry->selectAll();
}

// Discards the box's text without storing it; txtEntry_KeyDown is what writes to the grid.
void frmControlPanel::grdPackage_LeaveCell()
{
    txtEntry->hide();
    txtEntry->clear();
}

// Hides the box without clearing it or moving the current cell. A click on the cell or a move to
// another one opens it again.
void frmControlPanel::grdPackage_Scroll() { txtEntry->hide(); }

// Serves the entry boxes of both grids. Returning true keeps the key from the line edit and from
// the dialog, which could take Enter as a press of its default button. Up and Down are caught for
// the package box alone.
bool frmControlPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtEntry || watched == txtRVSEntry)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtEntry && (enter || key == Qt::Key_Up || key == Qt::Key_Down)) {
            txtEntry_KeyDown(key);
            return true;
        }
        if (watched == txtRVSEntry && enter) {
            txtRVSEntry_KeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter checks the box's text, stores it and moves on along the line: package code, nurse code,
// status, then the code of the next line. Column 2 is passed over because the first step fills it.
// A refused entry returns early, so the current cell stays.
void frmControlPanel::txtEntry_KeyDown(int key)
{
    try {
        const int row = grdPackage->currentRow();
        const int col = grdPackage->currentColumn();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            grdPackage_EnterCell(); // the cell's stored text comes back
            return;
        }
        // Created at the first Enter and kept for later ones, so the hospital number is set again
        // each time.
        if (!m_revenueCode) m_revenueCode = std::make_unique<clsRevenueCode>();
        m_revenueCode->HospNum = MainWindowLinks::MenuPatient().SelectedHospNum; // the patient the main window acts on
        int nextRow = row, nextCol = col;
        if (col == 0) {
            // The grid gets the code that the validation returns, not the text as typed. An empty
            // result leaves the line unchanged.
            const QString code = m_revenueCode->ValidatePackageCode(txtEntry->text()).trimmed();
            if (code.isEmpty()) return;
            grdPackage->setTextMatrix(row, 0, code);
            // the package's name, so that the line can be completed
            grdPackage->setTextMatrix(row, 2, AdmissionPackageName(SharedConnection(), code));
            nextCol = 1;
        } else if (col == 1) {
            const QString code = m_revenueCode->ValidateNursePackageCode(txtEntry->text()).trimmed();
            if (code.isEmpty()) return;
            grdPackage->setTextMatrix(row, 1, code);
            nextCol = 3;
        } else if (col == 3) {
            const QString status = txtEntry->text().trimmed();
            // Capitals are required: "a" is refused, while spaces around "A" do not matter to this
            // test.
            if (status != QLatin1String("A") && status != QLatin1String("I")) {
                MsgBox(QStringLiteral("Enter 'A' to set it active and 'I' to inactive."), vbOKOnly | vbInformation,
                       QStringLiteral("Notification"));
                return;
            }
            grdPackage->setTextMatrix(row, 3, txtEntry->text());
            if (row == grdPackage->Rows() - 1) grdPackage->setRows(grdPackage->Rows() + 1);
            nextRow = row + 1;
            nextCol = 0;
        } else {
            return;
        }
        grdPackage->setCurrentCell(nextRow, nextCol); // enters the new cell
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
