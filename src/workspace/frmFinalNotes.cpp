// The nurses' notes page of the workspace: new notes and the patient's past notes.
#include "workspace/frmFinal.h"

#include "access/UserValidation.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "workspace/ChartData.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

namespace {
// Both shift boxes offer these texts, and later code picks one by its text. Neither box is
// editable, so setCurrentText leaves the selection as it was when the text matches none of them; a
// changed caption must still match what ShiftOfHour and the stored notes give.
const char* const kShifts[] = {"6AM-2PM", "2PM-10PM", "10PM-6AM"};

// Takes only the date from the front of a header text: "03/15/2024 08:30" is cut to its first ten
// characters and gives 15 March 2024. Empty text or another layout gives an invalid date, which
// the caller has to test for.
QDate noteHeaderDate(const QString& text)
{
    return QDate::fromString(text.trimmed().left(10), QStringLiteral("MM/dd/yyyy"));
}
}

// Builds the two tabs and must run before the other notes methods, which use these controls
// unchecked. The index tells the tab: dtpNotes 0 and 1, cboShift 0 and cmdSaveNotes 0 belong to
// the new note, the higher ones to the past note. The past tab has to stay second, since widget(1)
// is how the other methods reach it.
void frmFinal::buildNotesPage(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    SSNotebookNotes = new QTabWidget(page);
    SSNotebookNotes->setObjectName(QStringLiteral("SSNotebookNotes"));
    outer->addWidget(SSNotebookNotes);
    QWidget* entry = new QWidget(SSNotebookNotes);
    QWidget* past = new QWidget(SSNotebookNotes);
    SSNotebookNotes->addTab(entry, QStringLiteral("Notes Entry"));
    SSNotebookNotes->addTab(past, QStringLiteral("Past Notes"));
    for (int i = 0; i < 4; ++i) {
        dtpNotes[i] = new QDateTimeEdit(i < 2 ? entry : past);
        dtpNotes[i]->setObjectName(QStringLiteral("dtpNotes%1").arg(i));
        // Even indexes show a date and odd ones a time, so 0 and 1 together make the moment of the
        // new note, 2 and 3 that of the past note.
        dtpNotes[i]->setDisplayFormat(i % 2 ? QStringLiteral("hh:mm:ss AP") : QStringLiteral("MM/dd/yyyy"));
    }
    for (int i = 0; i < 2; ++i) {
        cboShift[i] = new QComboBox(i ? past : entry);
        cboShift[i]->setObjectName(QStringLiteral("cboShift%1").arg(i));
        for (const char* s : kShifts) cboShift[i]->addItem(QString::fromLatin1(s));
        cboShift[i]->setCurrentIndex(0);
    }
    txtNotesEntry = new QPlainTextEdit(entry);
    txtNotesEntry->setObjectName(QStringLiteral("txtNotesEntry"));
    txtPrevNotes = new QPlainTextEdit(past);
    txtPrevNotes->setObjectName(QStringLiteral("txtPrevNotes"));
    txtPrevNotes->setReadOnly(true);
    txtPrevNotes->setEnabled(false);
    cboShift[1]->setEnabled(false);
    const char* captions[] = {"Save", "Edit", "Update"};
    for (int i = 0; i < 3; ++i) {
        cmdSaveNotes[i] = new QPushButton(QString::fromLatin1(captions[i]), i ? past : entry);
        cmdSaveNotes[i]->setObjectName(QStringLiteral("cmdSaveNotes%1").arg(i));
        // Each button waits for its own step: typing enables Save, clicking a past note enables
        // Edit, and an accepted Edit enables Update.
        cmdSaveNotes[i]->setEnabled(false);
        connect(cmdSaveNotes[i], &QPushButton::clicked, this, [this, i] { cmdSaveNotes_Click(i); });
    }
    mshflexPrevNotes = new FlexGrid(past);
    mshflexPrevNotes->setObjectName(QStringLiteral("mshflexPrevNotes"));
    connect(mshflexPrevNotes, &QTableWidget::cellClicked, this, [this] { mshflexPrevNotes_Click(); });
    connect(txtNotesEntry, &QPlainTextEdit::textChanged, this, &frmFinal::txtNotesEntry_Change);
    lblInfo13 = new QLabel(past);
    lblInfo13->setObjectName(QStringLiteral("lblInfo13"));
    // a new note is its text: its date, time and shift come from the clock when the page loads
    Work.exclude({dtpNotes[0], dtpNotes[1], cboShift[0]});

    auto* e = new QGridLayout(entry);
    e->addWidget(new QLabel(QStringLiteral("Date :"), entry), 0, 0);
    e->addWidget(dtpNotes[0], 0, 1);
    e->addWidget(new QLabel(QStringLiteral("Time :"), entry), 0, 2);
    e->addWidget(dtpNotes[1], 0, 3);
    e->addWidget(new QLabel(QStringLiteral("Shift :"), entry), 0, 4);
    e->addWidget(cboShift[0], 0, 5);
    e->addWidget(new QLabel(QStringLiteral("Notes...."), entry), 1, 0);
    e->addWidget(txtNotesEntry, 2, 0, 1, 6);
    e->addWidget(cmdSaveNotes[0], 3, 5);
    auto* p = new QGridLayout(past);
    p->addWidget(mshflexPrevNotes, 0, 0, 1, 6);
    p->addWidget(new QLabel(QStringLiteral("Entered By:"), past), 1, 0);
    p->addWidget(lblInfo13, 1, 1);
    p->addWidget(new QLabel(QStringLiteral("Date :"), past), 2, 0);
    p->addWidget(dtpNotes[2], 2, 1);
    p->addWidget(new QLabel(QStringLiteral("Time :"), past), 2, 2);
    p->addWidget(dtpNotes[3], 2, 3);
    p->addWidget(new QLabel(QStringLiteral("Shift :"), past), 2, 4);
    p->addWidget(cboShift[1], 2, 5);
    p->addWidget(new QLabel(QStringLiteral("Notes...."), past), 3, 0);
    p->addWidget(txtPrevNotes, 4, 0, 1, 6);
    p->addWidget(cmdSaveNotes[1], 5, 4);
    p->addWidget(cmdSaveNotes[2], 5, 5);
}

// Sets the new note's date, time and shift from the server's clock and fills the list of past
// notes. It also runs after each successful save or update, so a past note of the same patient
// stays on the page through a reload.
void frmFinal::LoadNursesNotes()
{
    try {
        const QDateTime now = GetServerDate();
        const QDate admitted = noteHeaderDate(Patient.DateAdmitted);
        // The range goes first because the box keeps its date within it: with yesterday still the
        // latest day allowed, today's date would not be taken. Without a readable admission date
        // the range starts in 1900.
        dtpNotes[0]->setDateRange(admitted.isValid() ? admitted : QDate(1900, 1, 1), now.date());
        dtpNotes[0]->setDate(now.date());
        dtpNotes[1]->setTime(now.time());
        cmdSaveNotes[1]->setEnabled(false);
        if (!SameAdmissionNumber(NotesShownIDNum, Patient.IDNum)) {
            // Another patient: the past note still on the page is not this patient's.
            NotesShownIDNum = Patient.IDNum;
            lblInfo13->clear();
            txtPrevNotes->clear();
            cmdSaveNotes[2]->setEnabled(false);
            for (QWidget* w : std::initializer_list<QWidget*>{dtpNotes[2], dtpNotes[3], cboShift[1], txtPrevNotes}) w->setEnabled(false);
            txtPrevNotes->setReadOnly(true);
            Work.settle({SSNotebookNotes->widget(1)});
        }
        cboShift[0]->setCurrentText(ChartData::ShiftOfHour(now.time().hour()));
        mshflexPrevNotes->clear();
        mshflexPrevNotes->setCols(6);
        // One blank row stays under the header when the patient has no notes;
        // mshflexPrevNotes_Click recognises it by its empty first cell.
        mshflexPrevNotes->setRows(2);
        mshflexPrevNotes->setFixedRows(1);
        // Column 5 has no width and no heading. It carries the note's number, by which the click
        // and save handlers find the note, so it must be filled though the user never sees it.
        const int widths[] = {1, 1700, 1000, 2500, 1000, 0};
        for (int c = 0; c < 6; ++c) mshflexPrevNotes->setColWidth(c, widths[c]);
        const char* heads[] = {"Date / Time", "Day Shift", "Entered By", "User ID"};
        for (int c = 0; c < 4; ++c) mshflexPrevNotes->setTextMatrix(0, c + 1, QString::fromLatin1(heads[c]));
        Recordset rs = ChartData::GetNotes(SharedConnection(), Patient.IDNum);
        mshflexPrevNotes->setEnabled(!rs.isEmpty());
        if (!rs.isEmpty()) mshflexPrevNotes->setRows(1 + rs.recordCount());
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QDateTime when = DbValue::toDateTime(rs.valueAt(r, 0));
            mshflexPrevNotes->setTextMatrix(r + 1, 1, when.isValid() ? Fmt::serverDateText(when) : QString());
            // Each field lands one column to the right of its own index, as column 0 is only a
            // margin: field 1, the shift, goes to column 2 and field 4, the note's number, to the
            // hidden column 5.
            for (int c = 1; c < 5; ++c) mshflexPrevNotes->setTextMatrix(r + 1, c + 1, DbValue::text(rs.valueAt(r, c)));
        }
        txtNotesEntry->setFocus();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Typing makes a note savable only for an admission; under an out-patient number the button is
// left as it was. A failed save also calls this to give the button back.
void frmFinal::txtNotesEntry_Change()
{
    if (!IsOutPatientNumber(Patient.IDNum)) cmdSaveNotes[0]->setEnabled(true);
}

// Shows the clicked note on the past tab, still locked. Changing it takes Edit, which checks the
// user, and then Update.
void frmFinal::mshflexPrevNotes_Click()
{
    cmdSaveNotes[2]->setEnabled(false);
    if (mshflexPrevNotes->Rows() == 2 && mshflexPrevNotes->TextMatrix(1, 1).isEmpty()) return;
    // The grid gives -1 when no cell is current and 0 for the header; both become row 1, the first
    // note.
    const int row = qMax(1, mshflexPrevNotes->currentRow());
    lblInfo13->setText(QStringLiteral(" ") + mshflexPrevNotes->TextMatrix(row, 3).trimmed());
    try {
        // The values to compare at Update are read before the note that is shown. A change made
        // elsewhere between the two reads then differs from them and is noticed at the update; in
        // the reverse order it could be overwritten unasked.
        NoteRead = ChartData::NoteAsRead(SharedConnection(), mshflexPrevNotes->TextMatrix(row, 5));
        const ChartData::Note n = ChartData::ReadNote(SharedConnection(), mshflexPrevNotes->TextMatrix(row, 5));
        if (n.found) {
            NotesShownIDNum = Patient.IDNum;
            dtpNotes[2]->setDate(n.when.date());
            dtpNotes[3]->setTime(n.when.time());
            cboShift[1]->setCurrentText(n.shift);
            txtPrevNotes->setPlainText(n.text);
            Work.settle({SSNotebookNotes->widget(1)}); // the past note as read: Edit changes it
        }
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
    // A past note can be edited once it is shown.
    cmdSaveNotes[1]->setEnabled(true);
}

// Serves all three buttons: 0 saves a new note, 1 opens the past note for editing and writes
// nothing, 2 writes the edited note. The past note meant is that of the grid's current row at the
// time of the click.
void frmFinal::cmdSaveNotes_Click(int index)
{
    const int row = qMax(1, mshflexPrevNotes->currentRow());
    const QString transNum = mshflexPrevNotes->TextMatrix(row, 5).trimmed();
    const QString author = mshflexPrevNotes->TextMatrix(row, 3).trimmed();
    auto refuseEdit = [&] {
        MsgBox(QStringLiteral("You are not allowed to edit this notes entered by: ") + author, vbCritical, QStringLiteral("Message"));
        cmdSaveNotes[1]->setEnabled(false);
    };
    // Locks or unlocks the past note as a whole. The text box needs both settings, as it is built
    // disabled and read-only, and enabling it alone would not let the user type.
    auto setPastNoteEditing = [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{cmdSaveNotes[1], cmdSaveNotes[2], dtpNotes[2], dtpNotes[3], cboShift[1],
                                                          txtPrevNotes})
            w->setEnabled(on);
        txtPrevNotes->setReadOnly(!on);
    };
    std::function<void()> afterLostAnswer; // what follows the save being made, should its answer be lost
    try {
        if (index == 0) {
            // The button can be enabled over an empty box, because the change signal also comes
            // when the text is deleted or cleared after a save.
            if (txtNotesEntry->toPlainText().isEmpty()) {
                MsgBox(QStringLiteral("No Data to Save?"), vbOKOnly);
                cmdSaveNotes[0]->setEnabled(false);
                return;
            }
            const std::optional<ValidatedUser> user = ValidateUser(
                {.retryQuestion = QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to save this Nurses Notes?"),
                 .retryTitle = QStringLiteral("Message")});
            if (!user) return;
            GetServerDate();
            // Disabled before the write so that a second click cannot store the same note twice.
            cmdSaveNotes[0]->setEnabled(false);
            const auto saved = [this] {
                dtpNotes[0]->setDate(Session.ServerDate.date());
                txtNotesEntry->clear();
                LoadNursesNotes();
            };
            // Set before the write, because the outer handler needs it when SaveNote throws. Until
            // then it is empty, so an error during validation has nothing to follow up.
            afterLostAnswer = saved;
            try {
                ChartData::SaveNote(SharedConnection(), Patient.IDNum, dtpNotes[0]->date(), dtpNotes[1]->time(),
                                    txtNotesEntry->toPlainText(), cboShift[0]->currentText(), user->userID,
                                    Session.CurrentStationID.toString());
            } catch (...) {
                txtNotesEntry_Change(); // the note stays for another try
                throw;
            }
            saved();
        } else if (index == 1) {
            // Forgotten before the user is asked, so that a cancelled or refused edit leaves no
            // earlier user's ID for Update to work with.
            NotesEditUserID.clear();
            const std::optional<ValidatedUser> user = ValidateUser(
                {.retryQuestion = QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to Edit this Nurses Notes?"),
                 .retryTitle = QStringLiteral("Message")});
            if (!user) return;
            if (!ChartData::OwnsNote(SharedConnection(), transNum, user->userID)) return refuseEdit();
            NotesEditUserID = user->userID;
            setPastNoteEditing(true);
        } else {
            // Checked again because another row may have been clicked since Edit was accepted, and
            // the number now comes from that row.
            if (!ChartData::OwnsNote(SharedConnection(), transNum, NotesEditUserID)) return refuseEdit();
            // Locked before the write, so the note cannot change or be sent again meanwhile. Each
            // way out without a write has to unlock it again.
            setPastNoteEditing(false);
            afterLostAnswer = [this, setPastNoteEditing] {
                // Needed although the note was locked above: the inner handler has unlocked it by
                // the time a lost answer is dealt with.
                setPastNoteEditing(false);
                Work.settle({SSNotebookNotes->widget(1)});
                LoadNursesNotes();
            };
            bool saved = false;
            try {
                // The shift box is open for editing, so the shift sent is the one it shows. The note may
                // have been edited at another workstation since it was read: the user decides.
                saved = SaveOverChanges(NoteRead, ReplaceChangeQuestion(QStringLiteral("This note was changed")), [&](const BasisValues& read) {
                    ChartData::UpdateNote(SharedConnection(), cboShift[1]->currentText(), dtpNotes[2]->date(), dtpNotes[3]->time(),
                                          txtPrevNotes->toPlainText(), transNum, read);
                });
            } catch (...) {
                setPastNoteEditing(true); // the edited note stays open for another try
                throw;
            }
            if (!saved) return setPastNoteEditing(true); // nothing written; the edited note stays open
            // Done here because the reload settles the past tab only when the patient has changed.
            Work.settle({SSNotebookNotes->widget(1)});
            MsgBox(QStringLiteral("Nurses notes successfully updated."), vbInformation, QStringLiteral("Message"));
            LoadNursesNotes();
        }
    } catch (const std::exception& e) {
        // a save whose answer was lost and that proves kept: the notes read again as after it (where
        // the note left for another try would be saved twice), unless the workspace holds another
        // patient by then
        TellSaveFailed(
            this, e, [&e] { MsgBox(QStringLiteral("Error While Saving Nurses Notes  ") + QString::fromUtf8(e.what()), vbCritical); },
            forThisPatient(std::move(afterLostAnswer)));
    }
}
