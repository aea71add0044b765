/*
 * Runs the dialog in which catheterization laboratory requests are entered, confirmed, revoked and
 * printed. The two grids are its working data: a load fills them by column number, formatting
 * rewrites dates and times in place, and the handlers read the chosen row back from the cells,
 * with the request's key in hidden column 11. A save, confirmation or revocation first asks for a
 * validated user, goes through ScheduleData and, once done, reads both lists again.
 * SelectedRequestKey and m_confirmingAdmission carry a pending request into the confirmation
 * panel, which keeps the lists and their buttons disabled while it is open.
 */
#include "registration/frmCathlabSched.h"

#include "shared/EntryWindowParts.h"

#include "access/ActionApproval.h"
#include "hospital/procedures/schedule/CathLabScheduleProcedures.h"
#include "patients/PatientListCommon.h"
#include "patients/frmSearchCurrent.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/ui/DotsButton.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "registration/Pickers.h"
#include "registration/ScheduleData.h"
#include "access/UserValidation.h"
#include "shared/text/ColumnFit.h"
#include "shared/modGlobals.h"
#include "shared/SaveOutcome.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/frmReport.h"
#include "shared/reports/modReports.h"
#include "platform/ui/TextLimit.h"

#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <utility>

namespace {

// The blanks are part of the layout, since widthsFromFormat measures them. The captions also fix
// what the handlers expect in each column: 3 the admission number, 4 the name, 5 the date, 6 the
// start, 7 the procedure, 8 the remarks.
const char* const kPendingFormat =
    "|Station   |Room   |Adm. No.   | Patient Name                      |Schedule Date|Start Time  |Procedure"
    "                                 |Remarks                  |Requested In            | Requested By             ";
// Told both when a confirmation changes nothing and when a revocation from the pending list finds
// the request in another state.
const QString kNoLongerPending =
    QStringLiteral("This request is no longer pending: it was confirmed or revoked at another station. Nothing was saved.");
const char* const kConfirmedFormat =
    "|Station   |Room   |Adm. No.   | Patient Name                      |Schedule Date|Start Time  |Procedure"
    "                                 |Remarks                  |Requested In            | Requested By             "
    "| Confirmed In          | Confirmed By            ";

// The blanks of a header caption give its column's width, as the lists were laid out.
void widthsFromFormat(FlexGrid* grid, const char* format)
{
    // The format begins with a bar, so captions[0] is empty and captions[c] belongs to column c;
    // column 0 gets a fixed width instead. Each character counts 105 units: "Station" with its
    // three blanks is 10 characters, giving 1050.
    const QStringList captions = QString::fromLatin1(format).split(QLatin1Char('|'));
    grid->setColWidth(0, 200);
    for (int c = 1; c < captions.size() && c < grid->Cols(); ++c) grid->setColWidth(c, int(captions[c].size()) * 105);
}

// A stored date-time, or a time kept as "HH:mm:ss" / "hh:mm AP" text.
QDateTime cellDateTime(const QString& text)
{
    // A format must match the whole text: "2024-05-06 08:30:00.000" fails the first one and is
    // taken by the one with milliseconds. The cut leaves four characters more than the format has,
    // so a date-only format sees "2024-05-06 08:" and refuses it instead of silently losing the
    // time.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd", "MM/dd/yyyy hh:mm:ss AP",
                          "MM/dd/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(text.left(QString::fromLatin1(f).size() + 4).trimmed(), QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    // Last try, for ISO text in a form not listed above. What fails here too comes back invalid,
    // so callers have to test isValid.
    const QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return dt;
}

// Reads the stored forms as well as the "hh:mm:ss AP" text that FormatScheduleGrids writes into
// the cells. That format has to stay in the list, because cmdEdit_Click and a second formatting
// pass read such cells again.
QTime cellTime(const QString& text)
{
    for (const char* f : {"HH:mm:ss", "hh:mm AP", "hh:mm:ss AP", "H:mm"}) {
        const QTime t = QTime::fromString(text.trimmed(), QString::fromLatin1(f));
        if (t.isValid()) return t;
    }
    // A value stored with a date ends up here and only its time is kept; a date alone counts as
    // midnight.
    const QDateTime dt = cellDateTime(text);
    return dt.isValid() ? dt.time() : QTime();
}

} // namespace

// Builds the form, sets up the tab order and the exclusions from Work, connects the buttons and
// calls Form_Load last, because the loading already needs both grids and the date boxes.
frmCathlabSched::frmCathlabSched(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Catheterization Laboratory - Schedule Entry"));
    auto* layout = new QGridLayout(this);

    auto* entry = new QGroupBox(QStringLiteral("Request for Operation Schedule"), this);
    auto* el = new QGridLayout(entry);
    txtPxName = new QLineEdit(entry);
    txtHosp = new QLineEdit(entry);
    txtID = new QLineEdit(entry);
    // The save takes the admission number straight from txtID, so these boxes are filled by the
    // picker or from the globals and not by typing.
    for (QLineEdit* b : {txtHosp, txtID}) b->setReadOnly(true);
    // A last name typed into the patient's name is what the patient picker searches for.
    FilterEntry(txtPxName, PatientListCommon::LastNameCharacter);
    txtPxName->installEventFilter(this);
    cmdSearchPatient = DotsButton(entry);
    cmdSearchPatient->setMaximumWidth(40);
    dtpSchedule0 = DatePicker(entry);
    dtpSchedule1 = TimePicker(entry);
    txtOperation1 = new QLineEdit(entry);
    // The procedure and remarks have the same limits here as in the confirmation panel, which
    // starts from this text and saves it again. Keep the two pairs in step.
    SetMaxLength(txtOperation1, 300);
    txtRemarks = new QPlainTextEdit(entry);
    txtRemarks->setMaximumHeight(60);
    FitToColumn(txtRemarks, QStringLiteral("SCHEDULE..TBCLSCHEDULE"), QStringLiteral("Remarks"));
    cmdSaveReq = new QPushButton(QStringLiteral("&Save"), entry);
    el->addWidget(new QLabel(QStringLiteral("Patient Name:")), 0, 0);
    el->addWidget(txtPxName, 0, 1, 1, 2);
    el->addWidget(cmdSearchPatient, 0, 3);
    el->addWidget(new QLabel(QStringLiteral("Hospital No.:")), 1, 0);
    el->addWidget(txtHosp, 1, 1);
    el->addWidget(new QLabel(QStringLiteral("Admission No.:")), 1, 2);
    el->addWidget(txtID, 1, 3);
    el->addWidget(new QLabel(QStringLiteral("Schedule Date:")), 2, 0);
    el->addWidget(dtpSchedule0, 2, 1);
    el->addWidget(new QLabel(QStringLiteral("Starting Time :")), 2, 2);
    el->addWidget(dtpSchedule1, 2, 3);
    el->addWidget(new QLabel(QStringLiteral("Procedure:")), 3, 0);
    el->addWidget(txtOperation1, 3, 1, 1, 3);
    el->addWidget(new QLabel(QStringLiteral("Remarks")), 4, 0);
    el->addWidget(txtRemarks, 4, 1, 1, 3);
    el->addWidget(cmdSaveReq, 5, 3);

    pctConfirm = new QFrame(this);
    pctConfirm->setFrameShape(QFrame::Box);
    auto* cl = new QGridLayout(pctConfirm);
    txtPNameConfirm = new QLineEdit(pctConfirm);
    txtPNameConfirm->setReadOnly(true);
    dtpScheduleConfirm = DatePicker(pctConfirm);
    dtpStartTimeConfirm = TimePicker(pctConfirm);
    txtProcedureConfirm = new QLineEdit(pctConfirm);
    SetMaxLength(txtProcedureConfirm, 300);
    txtRemarksConfirm = new QPlainTextEdit(pctConfirm);
    txtRemarksConfirm->setMaximumHeight(60);
    FitToColumn(txtRemarksConfirm, QStringLiteral("SCHEDULE..TBCLSCHEDULE"), QStringLiteral("Remarks"));
    cmdConfirmSave = new QPushButton(QStringLiteral("&Confirm"), pctConfirm);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), pctConfirm);
    cl->addWidget(new QLabel(QStringLiteral("Patient Name:")), 0, 0);
    cl->addWidget(txtPNameConfirm, 0, 1, 1, 3);
    cl->addWidget(new QLabel(QStringLiteral("Schedule Date:")), 1, 0);
    cl->addWidget(dtpScheduleConfirm, 1, 1);
    cl->addWidget(new QLabel(QStringLiteral("Starting Time :")), 1, 2);
    cl->addWidget(dtpStartTimeConfirm, 1, 3);
    cl->addWidget(new QLabel(QStringLiteral("Procedure:")), 2, 0);
    cl->addWidget(txtProcedureConfirm, 2, 1, 1, 3);
    cl->addWidget(new QLabel(QStringLiteral("Remarks")), 3, 0);
    cl->addWidget(txtRemarksConfirm, 3, 1, 1, 3);
    cl->addWidget(cmdConfirmSave, 4, 2);
    cl->addWidget(cmdCancel, 4, 3);
    // Whether the panel is visible also tells keyPressEvent what Escape should close, so show and
    // hide it through setConfirming.
    pctConfirm->hide();

    auto* pending = new QGroupBox(QStringLiteral("PENDING REQUESTS"), this);
    auto* pl = new QGridLayout(pending);
    grdPending = new FlexGrid(pending);
    cmdEdit = new QPushButton(QStringLiteral("&Confirm"), pending);
    cmdRevoke = new QPushButton(QStringLiteral("&Revoke"), pending);
    pl->addWidget(grdPending, 0, 0, 1, 3);
    pl->addWidget(cmdEdit, 1, 1);
    pl->addWidget(cmdRevoke, 1, 2);

    auto* confirmed = new QGroupBox(QStringLiteral("CONFIRMED SCHEDULES"), this);
    auto* ql = new QGridLayout(confirmed);
    optConfirmed[0] = new QRadioButton(QStringLiteral("Currently Confined"), confirmed);
    optConfirmed[1] = new QRadioButton(QStringLiteral("By Schedule Date"), confirmed);
    // The starting choice goes with a disabled date box and with the flag "0" that Form_Load
    // passes for the confirmed list.
    optConfirmed[0]->setChecked(true);
    dtpDateConfirmed = DatePicker(confirmed);
    dtpDateConfirmed->setEnabled(false);
    grdConfirmed = new FlexGrid(confirmed);
    cmdRevokeConfirmed = new QPushButton(QStringLiteral("Re&voke"), confirmed); // Alt+R is the pending list's
    cmdPrint = new QPushButton(QStringLiteral("&Print List"), confirmed);
    cmdPrintSchedDetails = new QPushButton(QStringLiteral("Print Schedule &Details"), confirmed); // Alt+P is the list's
    ql->addWidget(optConfirmed[0], 0, 0);
    ql->addWidget(optConfirmed[1], 0, 1);
    ql->addWidget(dtpDateConfirmed, 0, 2);
    ql->addWidget(grdConfirmed, 1, 0, 1, 4);
    ql->addWidget(cmdRevokeConfirmed, 2, 1);
    ql->addWidget(cmdPrint, 2, 2);
    ql->addWidget(cmdPrintSchedDetails, 2, 3);

    cmdSchedLogbook = new QPushButton(QStringLiteral("Schedule Log&book"), this);
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this); // Alt+C is Confirm's
    layout->addWidget(entry, 0, 0);
    layout->addWidget(pctConfirm, 0, 1);
    layout->addWidget(pending, 1, 0, 1, 2);
    layout->addWidget(confirmed, 2, 0, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdSchedLogbook);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom, 3, 0, 1, 2);
    resize(1100, 760);

    for (FlexGrid* g : {grdPending, grdConfirmed}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setTabKeyNavigation(false); // lists of rows: the arrows choose a row, Tab goes on
        // the chosen row marked while the list has the keys (back from a confirmation, the
        // pending list held them unseen)
        g->setRowFocusMark(true);
    }
    // Tab goes from the name to the patient picker and on to the date: the numbers the picker fills
    // are shown only, and come after Save
    for (auto [first, second] : {std::pair<QWidget*, QWidget*>{txtPxName, cmdSearchPatient}, {cmdSearchPatient, dtpSchedule0},
                                 {dtpSchedule0, dtpSchedule1}, {dtpSchedule1, txtOperation1}, {txtOperation1, txtRemarks},
                                 {txtRemarks, cmdSaveReq}, {cmdSaveReq, txtHosp}, {txtHosp, txtID}})
        setTabOrder(first, second);
    // Tab moves on from the remarks (a remark has no use for a tab character).
    for (QPlainTextEdit* remarks : {txtRemarks, txtRemarksConfirm}) remarks->setTabChangesFocus(true);
    grdPending->installEventFilter(this);
    // a search typed, the lists and the confirmation panel are no work of the entry's patient
    Work.exclude({txtPxName, grdPending, grdConfirmed, optConfirmed[0], optConfirmed[1], dtpDateConfirmed, pctConfirm});
    connect(cmdSearchPatient, &QPushButton::clicked, this, &frmCathlabSched::cmdSearchPatient_Click);
    connect(cmdSaveReq, &QPushButton::clicked, this, &frmCathlabSched::cmdSaveReq_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmCathlabSched::cmdEdit_Click);
    connect(cmdConfirmSave, &QPushButton::clicked, this, &frmCathlabSched::cmdConfirmSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCathlabSched::cmdCancel_Click);
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { Revoke(false); });
    connect(cmdRevokeConfirmed, &QPushButton::clicked, this, [this] { Revoke(true); });
    // The clicked signal comes from the button the user chose, where toggled would come from both,
    // so a switch reads the list once. Clicking the choice already made reads it again.
    connect(optConfirmed[0], &QRadioButton::clicked, this, [this] { optConfirmed_Click(0); });
    connect(optConfirmed[1], &QRadioButton::clicked, this, [this] { optConfirmed_Click(1); });
    connect(dtpDateConfirmed, &QDateEdit::dateChanged, this, &frmCathlabSched::dtpDateConfirmed_Change);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCathlabSched::cmdPrint_Click);
    connect(cmdSchedLogbook, &QPushButton::clicked, this, &frmCathlabSched::cmdSchedLogbook_Click);
    connect(cmdPrintSchedDetails, &QPushButton::clicked, this, &frmCathlabSched::cmdPrintSchedDetails_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCathlabSched::cmdClose_Click);
    Form_Load();
}

// The entry is cleared first because that also sets dtpDateConfirmed, which the load of the
// confirmed list passes on. Each grid is prepared before its load, since a load that finds nothing
// leaves the grid as it is.
void frmCathlabSched::Form_Load()
{
    ClearScheduleRequestEntry();
    PreparePendingGrid();
    // a failure is told once for both lists
    const bool read = LoadScheduleRequests(QStringLiteral("P"), QDate(), QStringLiteral("0"));
    PrepareConfirmedGrid();
    LoadScheduleRequests(QStringLiteral("C"), dtpDateConfirmed->date(), QStringLiteral("0"), read);
    SelectedRequestKey.clear();
}

// Starts the entry afresh with the patient held in the globals PxName, HospNo and IDNo. A patient
// set there therefore stays in the entry after a save, while after a pick, which empties the
// globals, the boxes come back blank.
void frmCathlabSched::ClearScheduleRequestEntry()
{
    QDateTime now;
    try {
        now = GetServerDate();
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
        // Without the server's time the station's own clock gives the starting values, so the form
        // still opens after the notice.
        now = QDateTime::currentDateTime();
    }
    // Requests are entered for today or later. The minimum is set before the date, because a date
    // below the old minimum would be held to that minimum.
    dtpSchedule0->setMinimumDate(now.date());
    dtpSchedule0->setDate(now.date());
    // Offers the next full hour: at 14:25 the hour is cut to 14:00 and 3600 seconds are added,
    // giving 15:00. At exactly 14:00 it is 15:00 as well.
    dtpSchedule1->setTime(QTime(now.time().hour(), 0).addSecs(3600));
    // Without the blocker, setting the date would run dtpDateConfirmed_Change and read the
    // confirmed list at once when "By Schedule Date" is chosen. Form_Load and AfterRequestSaved
    // read that list themselves right afterwards.
    const QSignalBlocker block(dtpDateConfirmed);
    dtpDateConfirmed->setDate(now.date());
    txtOperation1->clear();
    txtRemarks->clear();
    txtPxName->setText(PxName);
    txtHosp->setText(HospNo);
    txtID->setText(IDNo);
    // The name as the program last set it. Comparing it with the box tells a patient's name from a
    // search typed over it, in the picker call and in the save.
    m_patientName = PxName;
    Work.settle();
}

// Leaves the header and one blank row, so an empty list still has a row to stand on; holdsRequest
// refuses that row because its key is blank. Going down to one row first drops the old lines.
void frmCathlabSched::PreparePendingGrid()
{
    grdPending->clearContents();
    grdPending->setRows(1);
    grdPending->setFormatString(QString::fromLatin1(kPendingFormat));
    // The format names columns 0 to 10 only, but a load writes up to column 19, so the grid is
    // widened before it is filled.
    grdPending->setCols(20);
    grdPending->setRows(2);
    widthsFromFormat(grdPending, kPendingFormat);
    // Hidden but filled: column 11 holds the key that confirming and revoking work with.
    for (int c = 11; c <= 19; ++c) grdPending->setColumnHidden(c, true);
}

void frmCathlabSched::PrepareConfirmedGrid()
{
    grdConfirmed->clearContents();
    grdConfirmed->setRows(1);
    grdConfirmed->setFormatString(QString::fromLatin1(kConfirmedFormat));
    grdConfirmed->setCols(20);
    grdConfirmed->setRows(2);
    widthsFromFormat(grdConfirmed, kConfirmedFormat);
    // The key in column 11 and the value in column 12, which the details report is given, are
    // loaded but not shown. Setting every column to shown or hidden makes the result independent
    // of the state before.
    for (int c = 0; c < 20; ++c) grdConfirmed->setColumnHidden(c, c == 11 || c == 12 || c >= 15);
}

// Fills one list: status "P" goes to the pending grid, any other to the confirmed one, which must
// have just been prepared. The flag is "0" for "Currently Confined" and "1" for "By Schedule
// Date". Answers false when reading or filling fails; with tell false that failure brings no
// notice of its own.
bool frmCathlabSched::LoadScheduleRequests(const QString& status, const QDate& date, const QString& flag, bool tell)
{
    FlexGrid* grid = status == QLatin1String("P") ? grdPending : grdConfirmed;
    try {
        const Recordset rs = ScheduleDb::LoadCLScheduleRequests(SharedConnection(), status, date, flag);
        if (!rs.isEmpty()) {
            // One row more than the records, for the header: three requests make four rows,
            // records 0 to 2 going to rows 1 to 3.
            grid->setRows(rs.recordCount() + 1);
            // A field goes to the column of the same number, and field 0 is left out. The field
            // order of the result therefore decides what each column number in this class means; a
            // field added in the middle would shift the key and everything after it.
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int c = 1; c < 20 && c < rs.fieldCount(); ++c) grid->setTextMatrix(r + 1, c, DbValue::text(rs.valueAt(r, c)));
        }
        // The choice starts on the first request, so Confirm or Revoke without a click acts on
        // that one. In an empty list it is the blank row, which is refused.
        grid->setCurrentCell(1, 1);
        FormatScheduleGrids();
        return true;
    } catch (const std::exception& e) {
        // no line of the list stays, and a "none" is not shown for it either
        if (grid == grdPending) PreparePendingGrid();
        else PrepareConfirmedGrid();
        // The words stand in the patient name column, the widest near the left. The row's key
        // stays blank, so it can't be confirmed, revoked or printed as a request.
        grid->setTextMatrix(1, 4, ListNotReadWords());
        if (tell) ShowErrorNotice(e);
        return false;
    }
}

// Runs after the load of either list and goes over both, so cells already formatted are met again.
// That does no harm: the date and the start read back to the same text, and the columns with date
// and time are left alone the second time.
void frmCathlabSched::FormatScheduleGrids()
{
    for (FlexGrid* grid : {grdPending, grdConfirmed}) {
        // At start-up the pending list is loaded before the confirmed grid has its 20 columns, and
        // the cells read below would not exist there yet.
        if (grid->Cols() < 20) continue; // not prepared yet
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->TextMatrix(r, 11).trimmed().isEmpty()) continue;
            const QDateTime day = cellDateTime(grid->TextMatrix(r, 5));
            // A stored "2024-05-06 00:00:00" becomes "05/06/2024". cmdEdit_Click reads the cell
            // back with this very pattern, so change both together.
            if (day.isValid()) grid->setTextMatrix(r, 5, day.toString(QStringLiteral("MM/dd/yyyy")));
            const QTime start = cellTime(grid->TextMatrix(r, 6));
            if (start.isValid()) grid->setTextMatrix(r, 6, start.toString(QStringLiteral("hh:mm:ss AP")));
            for (int c : {9, 13}) {
                // In the pending list column 13 is hidden, so its text stays as loaded.
                if (c == 13 && grid == grdPending) continue;
                // The cut to 19 characters drops fractions of a second: "2024-05-06 14:30:00.123"
                // becomes "05/06/2024 02:30:00 PM". On a second pass the same cut takes off the "
                // PM", no format matches what remains, and the cell keeps its text.
                const QDateTime dt = cellDateTime(grid->TextMatrix(r, c).left(19));
                if (dt.isValid()) grid->setTextMatrix(r, c, dt.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
            }
        }
    }
}

// Reads both lists again with the confirmed list's present filter. The rows chosen before are
// lost, as each load goes back to the first row. When the pending list fails, a failure of the
// second is not told again.
void frmCathlabSched::ReloadLists()
{
    PreparePendingGrid();
    const bool read = LoadScheduleRequests(QStringLiteral("P"), QDate(), QStringLiteral("0"));
    PrepareConfirmedGrid();
    LoadScheduleRequests(QStringLiteral("C"), dtpDateConfirmed->date(),
                         optConfirmed[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"), read);
}

void frmCathlabSched::cmdSearchPatient_Click()
{
    // A name left as it was is no search, so the picker then opens with nothing typed; only a
    // changed name is passed on.
    const QString typed = txtPxName->text() == m_patientName ? QString() : txtPxName->text().trimmed();
    const std::optional<PickedPatient> picked = frmSearchCurrent::Pick(typed);
    // A picker closed without a pick changes nothing; the name typed as a search goes.
    txtPxName->setText(m_patientName);
    if (!picked) return;
    // What was entered for the patient shown is that patient's: another patient asks first, and
    // going on starts the entry afresh.
    const QString heldID = txtID->text();
    // Picking the same admission again keeps what was entered, and an entry without a patient has
    // nothing to ask about. If the user declines, the old patient is still complete in the boxes,
    // since only the name was touched and it has been put back.
    if (!heldID.trimmed().isEmpty() && !SameAdmissionNumber(heldID, picked->idNum)) {
        if (!Work.mayDrop(UnsavedWorkPatient(m_patientName, heldID), UnsavedWorkPatient(picked->name, picked->idNum))) return;
        ClearScheduleRequestEntry();
    }
    txtPxName->setText(picked->name);
    txtHosp->setText(picked->hospNum);
    txtID->setText(picked->idNum);
    m_patientName = picked->name;
    // Otherwise the next ClearScheduleRequestEntry would bring the patient of the globals back
    // into the boxes instead of leaving them blank.
    PxName.clear();
    HospNo.clear();
    IDNo.clear();
}

void frmCathlabSched::cmdSaveReq_Click()
{
    // a name typed over the patient's and not picked names nobody yet
    if (txtID->text().trimmed().isEmpty() || txtPxName->text() != m_patientName) {
        MsgBox(QStringLiteral("Please select patient to schedule."), vbInformation, QStringLiteral("Required Data"));
        return;
    }
    if (txtOperation1->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Please enter procedure to schedule."), vbInformation, QStringLiteral("Required Data"));
        return;
    }
    // Asked only after the required fields are there. When the validation is refused nothing is
    // saved and the entry stays as typed.
    const std::optional<ValidatedUser> validated = ValidateUser();
    if (!validated) return;
    try {
        // The day goes with the time 00:00 and the starting time travels in a field of its own, so
        // the two are never combined here.
        ScheduleData::SaveRequest(SharedConnection(), {.idNum = txtID->text(), .userID = validated->userID,
                                                       .day = QDateTime(dtpSchedule0->date(), QTime(0, 0)), .start = dtpSchedule1->time(),
                                                       .procedure = txtOperation1->text(), .remarks = txtRemarks->toPlainText()});
    } catch (const std::exception& e) {
        // its answer lost and found kept: as after a save, unless the entry holds another patient by
        // then (learnt at that patient's save): that entry stays, the lists are read again
        ReadAgainIfKept(this, [this, idNum = txtID->text()] {
            if (SameAdmissionNumber(txtID->text(), idNum)) AfterRequestSaved();
            else ReloadLists();
        });
        ShowErrorNotice(e);
        return;
    }
    MsgBox(QStringLiteral("Successfully saved schedule request."), vbInformation, QStringLiteral("Notification"));
    AfterRequestSaved();
}

// The order matters: clearing puts dtpDateConfirmed back to today, and the reload then reads the
// confirmed list for the date shown.
void frmCathlabSched::AfterRequestSaved()
{
    ClearScheduleRequestEntry();
    ReloadLists();
}

// The chosen row, or 0 when there is none (currentRow is -1) or it is the header. Pass the answer
// through holdsRequest before reading cells, as it may also be the blank row.
int frmCathlabSched::currentDataRow(FlexGrid* grid) const
{
    const int r = grid->currentRow();
    return r >= 1 ? r : 0;
}

// A row is a request only when its key column is filled. This one test refuses the header's 0, the
// blank row of an empty list and the row telling that the list was not read.
bool frmCathlabSched::holdsRequest(FlexGrid* grid, int row)
{
    return row >= 1 && row < grid->Rows() && !grid->TextMatrix(row, 11).trimmed().isEmpty();
}

// While the panel is open the lists and the buttons working on them are disabled, so no
// revocation, reload after a save or second confirmation can be started under it. The filter of
// the confirmed list stays usable.
void frmCathlabSched::setConfirming(bool on)
{
    pctConfirm->setVisible(on);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdRevoke, grdPending, cmdEdit, txtPxName, cmdSearchPatient, cmdSaveReq, cmdClose,
                                                      cmdSchedLogbook, cmdPrint, cmdRevokeConfirmed, cmdPrintSchedDetails, grdConfirmed})
        w->setEnabled(!on);
}

// Fills the panel from the cells of the chosen row, not from the database. The request may have
// changed since the list was read; that is found out only when ConfirmRequest runs.
void frmCathlabSched::cmdEdit_Click()
{
    const int r = currentDataRow(grdPending);
    if (!holdsRequest(grdPending, r)) {
        MsgBox(QStringLiteral("Please select request to confirm."), vbInformation, QStringLiteral("Notification"));
        return;
    }
    SelectedRequestKey = grdPending->TextMatrix(r, 11);
    // Kept apart from the grid because the confirmed row is gone after the reload, when
    // ChoosePatientsNextRequest still needs its admission.
    m_confirmingAdmission = grdPending->TextMatrix(r, 3);
    txtPNameConfirm->setText(grdPending->TextMatrix(r, 4));
    const QDate day = QDate::fromString(grdPending->TextMatrix(r, 5), QStringLiteral("MM/dd/yyyy"));
    if (day.isValid()) dtpScheduleConfirm->setDate(day);
    const QTime start = cellTime(grdPending->TextMatrix(r, 6));
    if (start.isValid()) dtpStartTimeConfirm->setTime(start);
    txtProcedureConfirm->setText(grdPending->TextMatrix(r, 7));
    txtRemarksConfirm->setPlainText(grdPending->TextMatrix(r, 8));
    setConfirming(true);
    // into the panel, never onto a control of the form behind it
    dtpScheduleConfirm->setFocus(Qt::OtherFocusReason);
}

void frmCathlabSched::cmdConfirmSave_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to confirm schedule request for patient ") + txtPNameConfirm->text() +
                   QStringLiteral("?"),
               vbYesNo | vbQuestion, QStringLiteral("Confirmation")) == vbNo)
        return;
    const std::optional<ValidatedUser> validated = ValidateUser();
    if (!validated) return;
    bool confirmed = false;
    try {
        // The request is found by its key alone, so idNum is left empty: a confirmation can change
        // the date, time, procedure and remarks, but not the patient.
        confirmed = ScheduleData::ConfirmRequest(SharedConnection(), SelectedRequestKey,
                                                 {.userID = validated->userID, .day = QDateTime(dtpScheduleConfirm->date(), QTime(0, 0)),
                                                  .start = dtpStartTimeConfirm->time(), .procedure = txtProcedureConfirm->text(),
                                                  .remarks = txtRemarksConfirm->toPlainText()});
    } catch (const std::exception& e) {
        // its answer lost and found kept: as after a confirmation while the panel still holds that
        // request; a panel closed since or holding another (learnt at its confirmation) stays as it
        // is, with the user's choice on the list and the focus where it is: the lists are read again
        ReadAgainIfKept(this, [this, key = SelectedRequestKey] {
            // Closing the panel empties SelectedRequestKey, and opening it on another request
            // replaces it, so the copied key matches only while the same request is still being
            // confirmed.
            if (SelectedRequestKey == key) AfterConfirmed();
            else ReloadLists();
        });
        ShowErrorNotice(e);
        return;
    }
    // Another station confirmed or revoked it meanwhile: nothing was changed.
    if (!confirmed)
        MsgBox(kNoLongerPending, vbInformation, QStringLiteral("Notification"));
    else
        MsgBox(QStringLiteral("Request successfully confirmed."), vbInformation, QStringLiteral("Notification"));
    // Runs in both cases: whether confirmed here or dealt with elsewhere, the request is no longer
    // pending, so the lists are out of date and the panel has nothing left to confirm.
    AfterConfirmed();
}

// The next request is looked for in the lists just read, and the panel closes last, because
// cmdCancel_Click enables the pending list and moves the focus to it with the choice already made.
void frmCathlabSched::AfterConfirmed()
{
    ReloadLists();
    ChoosePatientsNextRequest();
    cmdCancel_Click();
}

// A reload leaves the choice on the first row, which may be another patient's, and Enter there
// would open that request. So the first remaining request of the same admission is chosen instead,
// or no row when the patient has none left.
void frmCathlabSched::ChoosePatientsNextRequest()
{
    for (int r = 1; r < grdPending->Rows(); ++r)
        if (holdsRequest(grdPending, r) && SameAdmissionNumber(grdPending->TextMatrix(r, 3), m_confirmingAdmission)) {
            grdPending->setCurrentCell(r, 1);
            return;
        }
    // Clearing the selection alone would leave the current row in place, and that is what
    // currentDataRow reads. With no current index it answers 0, and Confirm asks for a choice.
    grdPending->setCurrentIndex(QModelIndex());
    grdPending->clearSelection();
}

// Ends the panel after Cancel, Escape and a finished confirmation alike. Nothing is written here.
void frmCathlabSched::cmdCancel_Click()
{
    txtPNameConfirm->clear();
    txtProcedureConfirm->clear();
    txtRemarksConfirm->clear();
    SelectedRequestKey.clear();
    // Comes before the focus call below, since a disabled list can't take the focus.
    setConfirming(false);
    grdPending->setFocus(Qt::OtherFocusReason); // back to the list the request was taken from
}

// Serves both Revoke buttons. The argument selects the grid and the wording, and is passed on to
// RevokeRequest, which checks that the request is still pending only for the pending list.
void frmCathlabSched::Revoke(bool confirmedList)
{
    FlexGrid* grid = confirmedList ? grdConfirmed : grdPending;
    const int r = currentDataRow(grid);
    if (!holdsRequest(grid, r)) {
        MsgBox(QStringLiteral("Please select request to revoke."), vbInformation, QStringLiteral("Notification"));
        return;
    }
    const QString key = grid->TextMatrix(r, 11).trimmed();
    const QString name = grid->TextMatrix(r, 4);
    const QString question = confirmedList ? QStringLiteral("Are you sure you want to revoke schedule for patient ")
                                           : QStringLiteral("Are you sure you want to revoke schedule request for patient ");
    if (MsgBox(question + name + QStringLiteral("?"), vbYesNo | vbQuestion, QStringLiteral("Confirmation")) == vbNo) return;
    // Mode 1 makes the validation ask for a reason as well, limited to what ReasonRoom gives for
    // the RevokeReason column.
    const std::optional<ValidatedUser> validated = ValidateUser(
        {.postOrCancel = 1, .reasonMaxLength = ReasonRoom(QStringLiteral("SCHEDULE..TBCLSCHEDULE"), QStringLiteral("RevokeReason"), false)});
    if (!validated) return;
    // The starting value equals Revoked but is never reported: either RevokeRequest replaces it or
    // the catch below returns.
    ScheduleData::Revocation revocation{};
    try {
        // The revocation carries the server's time, not the station's. It is read inside the try,
        // so when it can't be had nothing is revoked.
        const QDateTime now = GetServerDate();
        revocation = ScheduleData::RevokeRequest(SharedConnection(), key, confirmedList, now, validated->userID, validated->reason);
    } catch (const std::exception& e) {
        // its answer lost and found kept: the lists read again as after it, where they went on
        // showing the request and revoking it again was told as another station's revocation
        ReadAgainIfKept(this, [this] { ReloadLists(); });
        ShowErrorNotice(e);
        return;
    }
    if (revocation == ScheduleData::Revocation::NoLongerPending)
        MsgBox(kNoLongerPending, vbInformation, QStringLiteral("Notification"));
    else if (revocation == ScheduleData::Revocation::AlreadyRevoked)
        MsgBox(QStringLiteral("This request had already been revoked at another station. Nothing was saved."), vbInformation,
               QStringLiteral("Notification"));
    else
        MsgBox(confirmedList ? QStringLiteral("Schedule successfully revoked.") : QStringLiteral("Request successfully revoked."),
               vbInformation, QStringLiteral("Notification"));
    // Also after the two refusals, because they show that the list on the screen was out of date.
    ReloadLists();
}

void frmCathlabSched::optConfirmed_Click(int index)
{
    if (index == 0) {
        dtpDateConfirmed->setEnabled(false);
        PrepareConfirmedGrid();
        LoadScheduleRequests(QStringLiteral("C"), dtpDateConfirmed->date(), QStringLiteral("0"));
    } else {
        dtpDateConfirmed->setEnabled(true);
        // The button is already checked when its click arrives, so the test in
        // dtpDateConfirmed_Change passes and the list is read for the date shown.
        dtpDateConfirmed_Change();
    }
}

void frmCathlabSched::dtpDateConfirmed_Change()
{
    // With "Currently Confined" chosen, a change of the date must not replace the list with that
    // of a single day.
    if (!optConfirmed[1]->isChecked()) return;
    PrepareConfirmedGrid();
    LoadScheduleRequests(QStringLiteral("C"), dtpDateConfirmed->date(), QStringLiteral("1"));
}

void frmCathlabSched::cmdPrint_Click()
{
    const QDateTime day(dtpDateConfirmed->date(), QTime(0, 0));
    try {
        // The report gets the same status, day and flag as the confirmed list, so it follows the
        // filter chosen on the form and not the row chosen in the grid.
        ShowReport({.file = QStringLiteral("ConfirmedCathlabScheds.rpt"),
                    .params = {QStringLiteral("C"), QStringLiteral("CL"), day,
                               optConfirmed[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"), day},
                    .view = ReportView::ModalViewer, .caption = QStringLiteral("Confirmed Cathlab Schedules")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmCathlabSched::cmdSchedLogbook_Click()
{
    // the logbook may run into the days scheduled ahead
    const std::optional<DateRange> dates = frmReport::Ask(QStringLiteral("Enter Report Date for Income Report"), true);
    if (!dates) return;
    // Both ends of the range are passed as midnight of their day, the way cmdPrint_Click passes
    // its date.
    const auto asDate = [](const QDate& date) { return QVariant(QDateTime(date, QTime(0, 0))); };
    try {
        ShowReport({.file = QStringLiteral("CathlabSchedLogbook.rpt"),
                    .params = {QStringLiteral("A"), QString(), asDate(dates->from), QString(), asDate(dates->to)},
                    .view = ReportView::ModalViewer, .caption = QStringLiteral("Confirmed Cathlab Schedules")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmCathlabSched::cmdPrintSchedDetails_Click()
{
    const int r = currentDataRow(grdConfirmed);
    if (!holdsRequest(grdConfirmed, r)) {
        MsgBox(QStringLiteral("Please select confirmed schedule to print."), vbInformation, QStringLiteral("Notification"));
        return;
    }
    const std::optional<ValidatedUser> validated = ValidateUser();
    if (!validated) return;
    const QString user = validated->userID;
    QVariantList params;
    // The order is that of the report's parameters, not of the grid: name, column 12, admission
    // number, room and so on, ending with the date and start, then the validated user's name as
    // the thirteenth. The texts go as formatted in the cells.
    for (int c : {4, 12, 3, 2, 9, 10, 13, 14, 7, 8, 5, 6}) params << grdConfirmed->TextMatrix(r, c);
    params << validated->userName;
    try {
        ShowReport({.file = QStringLiteral("CathlabSchedDetails.rpt"), .params = params, .view = ReportView::ModalViewer,
                    .caption = QStringLiteral("Confirmed Cathlab Schedule Details")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

bool frmCathlabSched::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the patient's name opens the picker on the name typed there.
    if (watched == txtPxName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSearchPatient_Click();
            return true;
        }
    }
    // Enter on the pending list confirms its chosen row, as the Confirm button does.
    if (watched == grdPending && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Goes through the button rather than calling the handler, so that a disabled Confirm
            // also stops the key. Returning true keeps the key from the grid and the dialog.
            cmdEdit->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCathlabSched::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the confirmation panel first, as its Cancel does; then the dialog.
    if (event->key() == Qt::Key_Escape && pctConfirm->isVisible()) {
        cmdCancel->click();
        return;
    }
    // Enter left unused by a box or a list presses no button: the dialog's default would be its
    // first auto-default button after the keys (once the patient picker "..."). A focused button
    // takes Enter itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmCathlabSched::cmdClose_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to leave Cathlab schedule entry?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirmation")) == vbYes)
        accept();
}
