/*
 * Edits the interpretation templates, which are kept one per exam and picked from a searchable
 * list. A row of the list, or an exam looked up for a new entry, supplies the exam ID. With it the
 * stored state is read into m_read, and m_readExam records which exam that state belongs to. Save
 * and delete compare this pair with the database twice, before the user signs in and again with
 * the write, so that another workstation's work is not replaced unasked. Afterwards the entry is
 * emptied and the list read again. The text in txtCode tells which state the entry is in, so the
 * order in which it is cleared and filled matters.
 */
#include "procedure_report/frmInterpretBuild.h"

#include "procedure_report/FormattingToolbar.h"
#include "shared/GridBinding.h"
#include "procedure_report/RichText.h"
#include "procedure_report/TemplateData.h"

#include "access/UserValidation.h"
#include "components/StationComponents.h"
#include "platform/db/DbError.h"
#include "platform/ui/DotsButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridTab.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Appended to both tab captions, which makes the tabs wider than their words.
const QString kTabSpaces = QStringLiteral("     ");

void notify(const QString& text, const QString& title = QStringLiteral("Notification"))
{
    MsgBox(text, vbOKOnly | vbInformation, title);
}
}

// Builds the widgets and wires them but reads nothing from the database; the first show event does
// that. The connections come last because they need the widgets to exist.
frmInterpretBuild::frmInterpretBuild()
{
    setObjectName(QStringLiteral("frmInterpretBuild"));
    auto* main = new QVBoxLayout(this);
    auto* band = new QLabel(QStringLiteral("CATHLAB INTERPRETATION TEMPLATES"), this);
    band->setStyleSheet(QStringLiteral("background-color: #808080; color: white; font-weight: bold; padding: 6px;"));
    main->addWidget(band);
    auto* body = new QHBoxLayout;
    auto* commands = new QGroupBox(QStringLiteral("Commands"), this);
    auto* cl = new QVBoxLayout(commands);
    cmdNew = new QPushButton(QStringLiteral("&New"), commands);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), commands);
    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), commands);
    cmdClose = new QPushButton(QStringLiteral("&Close"), commands);
    for (QPushButton* b : {cmdNew, cmdEdit, cmdRefresh, cmdClose}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line
        // edit such as the search box would then click one of them.
        b->setAutoDefault(false);
        cl->addWidget(b);
    }
    cl->addStretch(1);
    body->addWidget(commands);

    tabBuild = new QTabWidget(this);
    auto* listing = new QWidget(tabBuild);
    auto* ll = new QVBoxLayout(listing);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), listing));
    txtSearch = new QLineEdit(listing);
    search->addWidget(txtSearch, 1);
    ll->addLayout(search);
    grdTable = new FlexGrid(listing);
    // Cells cannot be typed into, which leaves the double click free to open the row in the entry
    // tab.
    grdTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTable->setMinimumSize(560, 360);
    ll->addWidget(grdTable, 1);
    tabBuild->addTab(listing, QStringLiteral("Listing") + kTabSpaces);

    auto* entry = new QWidget(tabBuild);
    auto* el = new QVBoxLayout(entry);
    auto* upper = new QGroupBox(entry);
    auto* ug = new QGridLayout(upper);
    txtCode = new QLineEdit(upper);
    // The user never types here, because the text doubles as the state of the entry: empty means
    // no entry is open, "NEW" means a template not yet stored, and anything else is the code of a
    // stored one. Save and Cancel both test it.
    txtCode->setReadOnly(true);
    txtDescription = new QLineEdit(upper);
    txtExamID = new QLineEdit(upper);
    cmdExam = DotsButton(upper);
    txtExamName = new QLineEdit(upper);
    // Filled by the exam lookup alone, so the name shown comes from the search and not from
    // typing.
    txtExamName->setReadOnly(true);
    ug->addWidget(new QLabel(QStringLiteral(" Code : ")), 0, 0);
    ug->addWidget(txtCode, 0, 1);
    ug->addWidget(new QLabel(QStringLiteral("Description : ")), 1, 0);
    ug->addWidget(txtDescription, 1, 1, 1, 3);
    ug->addWidget(new QLabel(QStringLiteral("Exam: ")), 2, 0);
    ug->addWidget(txtExamID, 2, 1);
    ug->addWidget(cmdExam, 2, 2);
    ug->addWidget(txtExamName, 2, 3);
    el->addWidget(upper);
    txtInterpretation = new QTextEdit(entry);
    UseReportFont(txtInterpretation);
    GridTab::LeaveByControlTab(txtInterpretation); // Tab types a tab into the template: Ctrl+Tab moves on
    // The toolbar is given the editor it works on, so txtInterpretation must be created before it.
    tbrFormatting = new FormattingToolbar(txtInterpretation, entry);
    el->addWidget(tbrFormatting);
    el->addWidget(txtInterpretation, 1);
    auto* lower = new QHBoxLayout;
    cmdPrint = new QPushButton(QStringLiteral("&Print"), entry);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), entry);
    cmdSave = new QPushButton(QStringLiteral("&Save"), entry);
    cmdCancel = new QPushButton(QStringLiteral("Ca&ncel"), entry);
    lower->addWidget(cmdPrint);
    lower->addWidget(cmdDelete);
    lower->addStretch(1);
    lower->addWidget(cmdSave);
    lower->addWidget(cmdCancel);
    for (QPushButton* b : {cmdPrint, cmdDelete, cmdSave, cmdCancel}) b->setAutoDefault(false);
    el->addLayout(lower);
    tabBuild->addTab(entry, QStringLiteral("Add / Edit") + kTabSpaces);
    body->addWidget(tabBuild, 1);
    main->addLayout(body, 1);

    connect(cmdNew, &QPushButton::clicked, this, &frmInterpretBuild::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmInterpretBuild::cmdEdit_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmInterpretBuild::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    // The clicked row is not passed on: the double click has already made it the current row, and
    // cmdEdit_Click reads that.
    connect(grdTable, &QTableWidget::cellDoubleClicked, this, [this] { cmdEdit_Click(); });
    // Each change of the search text runs the query again, so the list narrows while the user
    // types.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { LoadTemplateList(); });
    connect(cmdExam, &QPushButton::clicked, this, &frmInterpretBuild::cmdExam_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmInterpretBuild::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInterpretBuild::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmInterpretBuild::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmInterpretBuild::cmdPrint_Click);
    // Save follows whether the editor holds any text, so emptying the entry also disables it. Text
    // made of blanks alone still enables the button and is turned away later by the trimmed check
    // in cmdSave_Click.
    connect(txtInterpretation, &QTextEdit::textChanged, this,
            [this] { cmdSave->setEnabled(!txtInterpretation->toPlainText().isEmpty()); });
    UpperCaseKeys(txtSearch);
    // Without these two registrations eventFilter would not see the Enter key of the exam box or
    // the focus of the code box.
    txtExamID->installEventFilter(this);
    txtCode->installEventFilter(this);
}

void frmInterpretBuild::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again. The flag limits the initial load to
    // the first one, so a later show keeps the entry and tab as they were.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmInterpretBuild::Form_Load()
{
    LoadTemplateList();
    tabBuild->setCurrentIndex(0);
}

void frmInterpretBuild::LoadTemplateList()
{
    // Row 0 holds the headings and stays. The other cells are blanked first because an empty
    // result is not bound: a search without hits, or a failed query, would otherwise leave the
    // previous templates on screen and open to Edit.
    for (int r = 1; r < grdTable->Rows(); ++r)
        for (int c = 0; c < grdTable->Cols(); ++c) grdTable->setTextMatrix(r, c, QString());
    try {
        const Recordset rows = TemplateData::ListTemplates(SharedConnection(), txtSearch->text());
        if (!rows.isEmpty()) BindRecordset(grdTable, rows);
        const int widths[] = {200, 1000, 5500, 0};
        // The check against Cols() keeps the loop inside the grid when it has fewer than four
        // columns.
        for (int c = 0; c < 4 && c < grdTable->Cols(); ++c) grdTable->setColWidth(c, widths[c]);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmInterpretBuild::ClearTemplateEntry()
{
    txtCode->clear();
    txtDescription->clear();
    txtInterpretation->clear();
    txtExamID->clear();
    txtExamName->clear();
    // Undoes the lock that cmdEdit_Click puts on the exam, so that the next new entry can choose
    // one.
    txtExamID->setReadOnly(false);
    cmdExam->setEnabled(true);
    // Both must be reset together. If m_readExam kept its value, looking up the same exam in the
    // next entry would skip the read and leave m_read empty, as if nothing were stored.
    m_read = {};
    m_readExam.clear();
}

void frmInterpretBuild::cmdNew_Click()
{
    ClearTemplateEntry();
    tabBuild->setCurrentIndex(1);
    // Set after the clearing, which would wipe it. cmdSave_Click recognises a new template by this
    // word and then refuses an exam that already has one.
    txtCode->setText(QStringLiteral("NEW"));
    txtDescription->setFocus();
}

void frmInterpretBuild::cmdEdit_Click()
{
    // With no current row (-1) or the heading row (0) the first data row is taken; a current row
    // of 4 stays 4. The next line stops when the grid has no such row.
    const int row = grdTable->currentRow() > 0 ? grdTable->currentRow() : 1;
    if (grdTable->Rows() <= 1 || grdTable->Cols() < 2 || row >= grdTable->Rows()) return;
    const QString exam = grdTable->TextMatrix(row, 1);
    // Rows blanked by LoadTemplateList have no exam ID, so a double click on one does nothing.
    if (exam.trimmed().isEmpty()) return;
    if (!LoadTemplate(exam)) return;
    tabBuild->setCurrentIndex(1);
    // Templates are stored by exam, so changing the exam during an edit would aim the save at
    // another template. The lock comes after a successful load; a failed one leaves the tab and
    // the exam box as they were.
    txtExamID->setReadOnly(true);
    cmdExam->setEnabled(false);
}

void frmInterpretBuild::cmdRefresh_Click() { LoadTemplateList(); }

bool frmInterpretBuild::LoadTemplate(const QString& examID)
{
    try {
        // What is stored first: a save between the two reads makes this entry ask before it saves.
        const BasisValues read = TemplateData::ReadStoredTemplate(SharedConnection(), examID);
        const Recordset rs = TemplateData::LoadTemplate(SharedConnection(), examID);
        if (rs.isEmpty()) {
            // listed when the list was read, deleted since: said, and the list read again
            notify(QStringLiteral("This interpretation template was deleted at another workstation since you opened it."));
            LoadTemplateList();
            return false;
        }
        // Taken over only once both reads have succeeded, and before cmdExam_Click runs below.
        // That method compares m_readExam with the exam found and, on a difference, would replace
        // this state by a later one, hiding a save made in between.
        m_read = read;
        m_readExam = examID.trimmed();
        txtCode->setText(rs.text(QStringLiteral("Code")));
        txtExamID->setText(rs.text(QStringLiteral("ExamID")));
        txtDescription->setText(rs.text(QStringLiteral("Description")));
        // The stored sequence `ba stands for the character U+00BA and is turned back before the
        // text is shown: "37`baC" appears as "37ºC".
        SetRichText(txtInterpretation, rs.text(QStringLiteral("Interpretation")).replace(QStringLiteral("`ba"), QStringLiteral("\u00BA")));
        // Looks the exam up again to fill its name. The stored description stays unless it is
        // blank.
        cmdExam_Click();
        return true;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return false;
    }
}

void frmInterpretBuild::cmdExam_Click()
{
    if (!Session.CodeSearch) return;
    const auto exam = OrSearchWarning(
        [&] { return Session.CodeSearch->SearchOtherRevenue(StationParameters().MainRevenueID(), txtExamID->text().trimmed()); });
    // When the search yields no exam, the ID, name and stored state of the entry stay untouched.
    if (!exam) return;
    txtExamID->setText(exam->ResultCode);
    txtExamName->setText(exam->OtherRevenue);
    // Looking up the same exam again keeps the state read earlier, so changes made elsewhere since
    // then are still noticed. Going from exam "12" to "15" reads the state of "15".
    if (m_readExam != exam->ResultCode.trimmed()) {
        // a new template's exam: what it already has is what a save keeps to
        m_readExam = exam->ResultCode.trimmed();
        try {
            m_read = TemplateData::ReadStoredTemplate(SharedConnection(), m_readExam);
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
            // m_read still belongs to the former exam here. An empty m_readExam matches no exam
            // ID, so a save reads the state itself instead of using the wrong one.
            m_readExam.clear();
        }
    }
    // The exam's name serves as a suggestion and does not replace a description already there.
    if (txtDescription->text().trimmed().isEmpty()) txtDescription->setText(exam->OtherRevenue);
}

bool frmInterpretBuild::eventFilter(QObject* watched, QEvent* event)
{
    // The selection is queued because the line edit handles the focus, and a mouse click that
    // caused it, after this filter; selecting at once could be undone by that.
    if (watched == txtCode && event->type() == QEvent::FocusIn) // txtCode_GotFocus
        QMetaObject::invokeMethod(txtCode, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (watched == txtExamID && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter looks the exam up, and returning true keeps the key from the line edit and the
        // dialog. During an edit the box is read-only and the key passes on as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !txtExamID->isReadOnly()) {
            cmdExam_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmInterpretBuild::cmdSave_Click()
{
    // An empty code means neither New nor Edit has opened an entry.
    if (txtCode->text().trimmed().isEmpty()) {
        notify(QStringLiteral("Nothing to save: click New or Edit first."));
        return;
    }
    if (txtExamID->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please select an exam first."), vbOKOnly | vbInformation);
        return;
    }
    if (txtDescription->text().trimmed().isEmpty()) {
        notify(QStringLiteral("Please provide description for the template."));
        return;
    }
    if (txtInterpretation->toPlainText().trimmed().isEmpty()) {
        notify(QStringLiteral("Please enter interpretation text."));
        return;
    }
    // The template the entry read, or, for an exam typed and not looked up, the one it has now.
    BasisValues read = m_read;
    const auto reply = [](const ChangedElsewhere& e) { return SavedElsewhereReply(e); };
    try {
        const QString exam = txtExamID->text().trimmed();
        // False when the ID was typed over after the lookup: with "12" looked up and "15" now in
        // the box, m_read describes "12" and must not be used for "15".
        const bool lookedUp = m_readExam == exam;
        if (!lookedUp) read = TemplateData::ReadStoredTemplate(SharedConnection(), exam);
        // one template per exam: a new entry for an exam that has one would replace it unseen
        if (txtCode->text().trimmed().compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0 && TemplateData::HeldATemplate(read)) {
            const Recordset theirs = TemplateData::LoadTemplate(SharedConnection(), exam);
            // Empty when the other template was deleted between the two reads; the new entry then
            // goes on to be saved.
            if (!theirs.isEmpty()) {
                notify(QStringLiteral("Exam %1 has an interpretation template already (%2). Please open it with Edit to change it; "
                                      "nothing was saved.")
                           .arg(exam, theirs.text(QStringLiteral("Description")).trimmed()));
                return;
            }
        }
        // This call only compares and writes nothing, so the user hears of a conflict before being
        // asked to sign in. A state read a moment ago in this method needs no such check.
        if (lookedUp && !SaveOverChanges(read, reply, [&](const BasisValues& asRead) {
                RequireUnchanged(SharedConnection(), TemplateData::TemplateBasis(exam), asRead);
            }))
            return;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    const std::optional<ValidatedUser> validated = ValidateUser();
    // Without a validated user nothing is written, and the entry stays open with its text.
    if (!validated) return;
    const QString user = validated->userID;
    // Taken once, so the text stored and the text logged are the same.
    const QString rtf = RichTextOf(txtInterpretation);
    try {
        // saved elsewhere since the question was (not) asked, or at the same moment: asked or refused now
        if (!SaveOverChanges(read, reply, [&](const BasisValues& asRead) {
                // A new template's box says "NEW" until the save gives it its code.
                txtCode->setText(TemplateData::SaveTemplate(SharedConnection(), txtExamID->text(), txtDescription->text(), rtf, user, asRead));
            }))
            return;
    } catch (const std::exception& e) {
        // its answer lost and found kept: back to the list as after a save, where saving the entry
        // again named the user's own template another workstation's
        ReadAgainIfKept(this, [this] { BackToTheList(); });
        ShowErrorNotice(e);
        return;
    }
    // Logged after the save, when txtCode holds the final code even for a new template, and before
    // BackToTheList empties the fields used here.
    WriteStationLog(QString(),
                    TemplateData::LogRemark(QStringLiteral("ADD INTERPRETATION TEMPLATE: ") + txtCode->text() + QStringLiteral(":") +
                                            txtDescription->text() + QStringLiteral(":") + rtf),
                    user, QStringLiteral("CL"));
    notify(QStringLiteral("Interpretation successfully saved."));
    BackToTheList();
}

void frmInterpretBuild::BackToTheList()
{
    ClearTemplateEntry();
    tabBuild->setCurrentIndex(0);
    // The search text is not cleared, so the list comes back filtered as before and a template
    // just saved appears only if it matches.
    LoadTemplateList();
}

ChangeReply frmInterpretBuild::SavedElsewhereReply(const ChangedElsewhere& e)
{
    // two new templates of one exam cannot both stand
    if (e.added)
        return {QStringLiteral("An interpretation template of this exam was saved%1 at another workstation meanwhile. Please open it "
                               "with Edit to change it."),
                true};
    // A template deleted elsewhere can be stored anew, so this case asks, while the one above
    // carries the flag that refuses. The %1 is left in the texts for whoever shows them.
    if (e.removed)
        return {QStringLiteral("This interpretation template was deleted at another workstation since you opened it. Saving now "
                               "stores what is on your screen as a new template. Would you like to proceed?")};
    return {QStringLiteral("This interpretation template was saved%1 at another workstation since you opened it. Saving now replaces "
                           "it with what is on your screen. Would you like to proceed?")};
}

void frmInterpretBuild::cmdCancel_Click()
{
    // The question depends on an entry being open, not on whether it was changed; with an empty
    // code the message box is skipped.
    if (!txtCode->text().isEmpty() &&
        MsgBox(QStringLiteral("Current entry will not be saved! Do you want to continue?"), vbYesNo | vbQuestion) != vbYes)
        return;
    ClearTemplateEntry();
    tabBuild->setCurrentIndex(0);
    LoadTemplateList();
}

void frmInterpretBuild::cmdDelete_Click()
{
    // What is deleted is the template the entry shows, or the one the user agreed to delete instead.
    const QString exam = txtExamID->text().trimmed();
    // A copy, so a delete that is broken off leaves the entry's own state as it was read.
    BasisValues read = m_read;
    const auto reply = [](const ChangedElsewhere& e) -> ChangeReply {
        // Unlike a save, a delete has nothing left to do once the template is gone, so this case
        // is refused and not asked.
        if (e.removed) return {QStringLiteral("There is no interpretation template of this exam to delete."), true};
        return {QStringLiteral("This interpretation template was saved%1 at another workstation since you opened it. Deleting it now "
                               "removes that template. Would you like to proceed?")};
    };
    try {
        // An exam ID that differs from the one read has no earlier state to compare with, so its
        // present state becomes the basis.
        if (m_readExam != exam) read = TemplateData::ReadStoredTemplate(SharedConnection(), exam);
        else if (!SaveOverChanges(read, reply, [&](const BasisValues& asRead) {
                     RequireUnchanged(SharedConnection(), TemplateData::TemplateBasis(exam), asRead);
                 }))
            return;
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        return;
    }
    // Asked after the check for changes, so the user confirms knowing whether the template was
    // saved elsewhere.
    if (MsgBox(QStringLiteral("Delete intepretation template of exam ") + txtExamName->text().toUpper() + QStringLiteral("?"),
               vbYesNo | vbQuestion, QStringLiteral("Confirmation")) != vbYes)
        return;
    const std::optional<ValidatedUser> validated = ValidateUser();
    if (!validated) return;
    const QString user = validated->userID;
    // Declared outside the try block because the log entry below needs the deleted text; it stays
    // empty when no template was there.
    std::optional<TemplateData::DeletedTemplate> deleted;
    try {
        if (!SaveOverChanges(read, reply, [&](const BasisValues& asRead) { deleted = TemplateData::DeleteTemplate(SharedConnection(), exam, asRead); }))
            return;
    } catch (const std::exception& e) {
        // its answer lost and found kept: back to the list as after a delete, where deleting again
        // said there was no template to delete
        ReadAgainIfKept(this, [this] { BackToTheList(); });
        ShowErrorNotice(e);
        return;
    }
    if (!deleted) {
        notify(QStringLiteral("There is no interpretation template of this exam to delete."));
        // Nothing was removed, so nothing is logged and the entry stays open.
        return;
    }
    // the log keeps the template as it was deleted, not as the entry shows it
    WriteStationLog(QString(),
                    TemplateData::LogRemark(QStringLiteral("DELETE CATHLAB TEMPLATE: ") + exam + QStringLiteral(":") + deleted->interpretation +
                                            QStringLiteral(":") + deleted->description),
                    user, QStringLiteral("CL"));
    notify(QStringLiteral("Interpretation template successfully deleted."));
    BackToTheList();
}

void frmInterpretBuild::cmdPrint_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The exam ID is all the report receives; text changed in the editor but not saved is not
        // passed to it.
        ShowReport({.file = QStringLiteral("CodedInterpretation.rpt"), .params = {txtExamID->text().trimmed()},
                    .view = ReportView::ModalViewer, .caption = QStringLiteral("Sample Interpretation Print-out")});
    } catch (const std::exception& e) {
        // Override cursors are stacked, so each path out must restore exactly once. Here it comes
        // before the notice, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        ShowErrorNotice(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

// These three pass the command to the toolbar, which already holds the editor.
void frmInterpretBuild::SelectAlignLeft() { tbrFormatting->SelectAlignLeft(); }
void frmInterpretBuild::SelectAlignCenter() { tbrFormatting->SelectAlignCenter(); }
void frmInterpretBuild::SelectAlignRight() { tbrFormatting->SelectAlignRight(); }
