// The clinical summary page: the patient's confinements, the summary of one of them as rich text,
// and its report.
#include "workspace/frmFinal.h"

#include "components/NurseActivity.h"
#include "components/patient_search/PatientHeaderRecords.h"
#include "components/patient_search/clsPatientSearch.h"
#include "platform/db/Connection.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/reports/modReports.h"
#include "shared/text/TextUtilities.h"
#include "workspace/WorkspaceData.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>

namespace {

// Five columns parted by "|", with "<" for left alignment; the first has a blank heading. The
// count must agree with setCols(5) and the five widths in LoadConfinements.
const QString kClinFormat = QStringLiteral(" |<Admision No. |<Admision Date/Time     |<Discharged Date/Time |<Room No.");
// Blue stands in the high byte here, the reverse of the usual RRGGBB order, in which this number
// would be red. New colours must follow the same order.
constexpr qint64 kBlue = 0xFF0000, kBlack = 0;

// The styles below are filled by position: font, size, colour, bold. The font is a bare pointer,
// so it must point to text that lives as long as the style, such as a literal.
struct Style {
    const char* font;
    int size;
    qint64 colour;
    bool bold;
};
const Style spacer{"Arial", 14, kBlue, false}, sectionSpacer{"Arial", 14, kBlue, true}, rule{"Arial", 14, kBlack, false},
    hospitalLine{"Courier New", 10, kBlack, false}, title{"Monotype Corsiva", 14, kBlue, false},
    patientLabel{"Courier New", 10, kBlue, false}, patientValue{"Courier New", 10, kBlack, false},
    admissionLabel{"Courier New", 10, kBlue, true}, admissionValue{"Arial", 8, kBlack, false},
    sectionHeading{"Arial", 10, kBlue, true}, medicineLine{"Courier New", 8, kBlack, false},
    examinationLine{"Arial", 8, kBlue, false}, resultLine{"Arial", 8, kBlack, false};
const QString CRLF = QStringLiteral("\r\n");

// Appends one piece at the end of the summary in its own font, size, colour and weight.
void appendPiece(QTextEdit& summary, const QString& text, const Style& s)
{
    AppendClinicalText(summary, text, s.size, QString::fromLatin1(s.font), s.colour, s.bold, false, ClinicalEmphasis::Bold);
}

QString pad(const QString& text, int width) { return PadRight(text, width, 1); }
// A negative count gives an empty string, which lets callers pass the result of centreIndent
// unchecked.
QString spaces(int n) { return QString(qMax(0, n), QLatin1Char(' ')); }

// 40 less half the length, halves to the even number.
int centreIndent(const QString& text)
{
    // The 40 is the middle of an 80-character line. A text of 16 gives 32; 21 gives 10.5, rounded
    // to 10, so 30; 23 gives 11.5, rounded to 12, so 28. Beyond 80 characters the result can go
    // below zero, which spaces() turns into no indent.
    return 40 - int(std::nearbyint(text.trimmed().size() / 2.0));
}

// More lenient than reading the exact form: when the full date and time do not match, the first
// ten characters are tried as a date. "03/05/2024 14:20" thus gives "03/05/2024". Text that holds
// no such date is returned trimmed but otherwise unchanged, so the summary shows what the grid
// shows.
QString shortDateOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(t.left(10), QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    return dt.isValid() ? dt.toString(QStringLiteral("MM/dd/yyyy")) : t;
}

// Prefers the session's component and falls back to a static one when the session has none or it
// is of another type, since qobject_cast gives null in both cases. The caller gets a reference it
// must not delete.
clsConfinement& confinements()
{
    static clsConfinement local(QStringLiteral("Nurse_activity.clsConfinement"));
    auto* shared = qobject_cast<clsConfinement*>(Session.ConfinementService);
    clsConfinement& c = shared ? *shared : local;
    // Attached at every call, so the component works on the current shared connection even if that
    // changed since the last use.
    c.attach(&SharedConnection());
    return c;
}

// Same choice as confinements(), for the component that reads the medicines and examinations of
// one stay.
clsConfinementResults& confinementResults()
{
    static clsConfinementResults local(QStringLiteral("Nurse_activity.clsConfinementResults"));
    auto* shared = qobject_cast<clsConfinementResults*>(Session.ConfinementResultService);
    clsConfinementResults& c = shared ? *shared : local;
    c.attach(&SharedConnection());
    return c;
}

} // namespace

// Clears the page first, then reads in two separate try blocks, the personal details and the list
// of confinements, so that a failure of one still lets the other show.
void frmFinal::LoadConfinements()
{
    rtbClinical->clear();
    mshflexClin->clear();
    mshflexClin->setCols(5);
    // A heading row and one blank row. The filling loop below depends on that blank row to place
    // its first record.
    mshflexClin->setRows(2);
    mshflexClin->setFormatString(kClinFormat);
    const int widths[] = {1, 2500, 4000, 4000, 1000};
    for (int c = 0; c < 5; ++c) mshflexClin->setColWidth(c, widths[c]);
    // Grid and summary button stay off until at least one confinement is read. The print button
    // waits longer, for a click on a row.
    mshflexClin->setEnabled(false);
    cmdClinical[0]->setEnabled(false);
    cmdClinicalOption[1]->setEnabled(false);
    // A read that fails leaves its part showing nobody's details (what stood there may be the patient
    // before's) and says so; one notice for the load, the next read at Refresh or another patient.
    bool told = false;
    // Holds "told" by reference, so both catch blocks share it and the second failure stays
    // silent.
    const auto notRead = [&told](const std::exception& e) {
        if (!told) ShowErrorNotice(e);
        told = true;
    };
    // Label numbers matched by position with the values array below: 9 takes the address, 12 the
    // birth place, and so on to 18 for the mother. Both lists and the loop's 8 must change
    // together.
    const int personal[] = {9, 12, 13, 14, 15, 16, 17, 18};
    try {
        Connection& conn = SharedConnection();
        // The whole record is read before the first label is set, so a failed read cannot mix two
        // patients; the catch then clears all eight labels.
        const WorkspaceData::PersonalInfo p = WorkspaceData::ReadPersonalInfo(conn, Patient.HospNum.trimmed());
        const QString values[] = {p.address.trimmed(), p.birthPlace, p.nationality, p.religion, p.civilStatus, p.spouse, p.father, p.mother};
        for (int i = 0; i < 8; ++i) lblClinHEad[personal[i]]->setText(values[i]);
    } catch (const std::exception& e) {
        for (const int label : personal) lblClinHEad[label]->clear();
        lblClinHEad[9]->setText(QStringLiteral("The personal information could not be read"));
        notRead(e);
    }
    try {
        Connection& conn = SharedConnection();
        // The component finds the confinements by hospital number; the date is that of the
        // workspace patient's stay, read by its number.
        const QVariant admissionDate = StayAdmissionDate(conn, Patient.IDNum);
        // An empty result is no error: the grid keeps its blank row and stays disabled, and no
        // notice appears.
        Recordset rs = confinements().GetConfinementPeriod(conn.connectionString(), Patient.HospNum, admissionDate);
        if (!rs.isEmpty()) {
            mshflexClin->setEnabled(true);
            cmdClinical[0]->setEnabled(true);
            for (int r = 0; r < rs.recordCount(); ++r) {
                // The cast to float matters, as integer division would give 0 until the last
                // record. With 3 records the bar goes 33, 66, 100.
                ProgressBarMeter->setValue(int(float(r + 1) / rs.recordCount() * 100));
                // The first record finds row 1 blank and goes there. Later ones find it filled, so
                // a row is added and the last row is written: three records end in rows 1, 2 and
                // 3.
                if (!mshflexClin->TextMatrix(1, 1).isEmpty()) mshflexClin->AddItem(QString());
                const int row = mshflexClin->Rows() - 1;
                // Fields are looked up by these names, so the spelling "Admision" must stay as the
                // component delivers it.
                mshflexClin->setTextMatrix(row, 1, rs.textAt(r, QStringLiteral("Admision No.")));
                mshflexClin->setTextMatrix(row, 2, rs.textAt(r, QStringLiteral("Admision Date/Time")));
                mshflexClin->setTextMatrix(row, 3, rs.textAt(r, QStringLiteral("Discharged Date/Time")));
                mshflexClin->setTextMatrix(row, 4, rs.textAt(r, QStringLiteral("Room")));
            }
        }
    } catch (const std::exception& e) {
        // Cutting down to the heading row also drops what row 1 held; going back to two rows
        // restores the blank row of an empty grid.
        mshflexClin->setRows(1); // the rows added before the failure
        mshflexClin->setRows(2);
        mshflexClin->setEnabled(false);
        cmdClinical[0]->setEnabled(false);
        rtbClinical->setPlainText(QStringLiteral("The confinements could not be read."));
        notRead(e);
    }
}

// Remembers the chosen stay for the printed report. BuildClinicalSummary does not use this value
// but reads the grid's current row itself.
void frmFinal::mshflexClin_Click()
{
    cmdClinicalOption[1]->setEnabled(false);
    // A current row of 0, the headings, or below counts as row 1, so a heading text is never taken
    // for an admission number.
    ConfinementIDNum = mshflexClin->TextMatrix(qMax(1, mshflexClin->currentRow()), 1);
    cmdClinicalOption[1]->setEnabled(true);
}

void frmFinal::cmdClinical_Click(int index)
{
    if (index == 0)
        BuildClinicalSummary();
    else
        cmdExit_Click();
}

// Index 0 reads the page again; any other index prints the stay remembered by mshflexClin_Click.
// After a successful print the button goes off until a row is clicked again.
void frmFinal::cmdClinicalOption_Click(int index)
{
    if (index == 0) {
        LoadConfinements();
    } else {
        try {
            ShowReport({.file = QStringLiteral("Clinical_Summary.RPT"), .params = {ConfinementIDNum.trimmed(), Session.HospAddress},
                        .view = ReportView::Viewer, .caption = QStringLiteral("Clinical Summary")});
        } catch (const std::exception& e) {
            ShowErrorNotice(e);
            return; // a failed print leaves "Print" enabled
        }
    }
    cmdClinicalOption[1]->setEnabled(false);
}

// Prints the same report as the page's print button, but for the workspace patient's own stay,
// whatever row is chosen in the grid.
void frmFinal::cmdViewSummary_Click()
{
    try {
        ShowReport({.file = QStringLiteral("Clinical_Summary.RPT"), .params = {Patient.IDNum.trimmed(), Session.HospAddress},
                    .view = ReportView::Viewer, .caption = QStringLiteral("Clinical Summary")});
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Writes the text strictly from top to bottom, each piece added at the end: hospital heading,
// patient and stay, medicines, then examinations. A throw anywhere replaces the whole text with
// one message, and the search component is set back afterwards in either case.
void frmFinal::BuildClinicalSummary()
{
    try {
        Connection& conn = SharedConnection();
        const int row = qMax(1, mshflexClin->currentRow());
        // The chosen row's admission number drives all the reads below. It may belong to an older
        // stay than the one open in the workspace.
        const QString key = mshflexClin->TextMatrix(row, 1);
        rtbClinical->clear();
        const auto append = [this](const QString& text, const Style& s) { appendPiece(*rtbClinical, text, s); };
        append(CRLF, spacer);
        // The indent is worked out on the trimmed name, the same text that is printed, so stray
        // blanks do not move it off centre.
        append(spaces(centreIndent(Session.HospName)) + Session.HospName.trimmed() + CRLF, hospitalLine);
        append(spaces(centreIndent(Session.HospAddress)) + Session.HospAddress.trimmed() + CRLF, hospitalLine);
        append(spaces(62) + QStringLiteral("Clinical Summary") + CRLF, title);
        append(CRLF, spacer);

        // The comparison is exact: a lower-case "b" is an in-patient admission number.
        const bool outPatient = IsOutPatientNumber(key);
        HeaderAdmission a;
        HeaderVisit v;
        HeaderPatient p;
        bool found;
        QString idNumber, hospitalNumber, age, room;
        if (outPatient) {
            // The patient is read only when the visit was found. If either is missing, the block
            // of patient and stay lines is left out, but medicines and examinations are still read
            // and shown.
            found = PatientHeaderRecords::OpenOutPatient(conn, key.trimmed(), Patient.HospNum.trimmed(), v) &&
                    PatientHeaderRecords::LoadVisitPatient(conn, Patient.HospNum.trimmed(), p);
            idNumber = key.trimmed();
            hospitalNumber = Patient.HospNum.trimmed();
            age = p.Age;
            // A fixed text, as no room is read for an out-patient visit.
            room = QStringLiteral("ER/OPD");
        } else {
            found = PatientHeaderRecords::ValidateAdmission(conn, key, a);
            // Copied into the variable the out-patient branch fills too, so the lines below print
            // from one source for both kinds of stay.
            p = a.Patient;
            idNumber = key.trimmed();
            hospitalNumber = WorkspaceData::HospNumOfAdmission(conn, key);
            age = a.Age;
            room = a.RoomID;
        }
        if (found) {
            // Prints three labels with their values on one line. The first two values are padded
            // to 15 and 10 characters, which in the fixed-width font keeps the next labels under
            // each other; the last is not padded and ends the line.
            auto line = [&](const char* l1, const QString& v1, const char* l2, const QString& v2, const char* l3, const QString& v3) {
                append(QString::fromLatin1(l1), patientLabel);
                append(QStringLiteral(" ") + pad(v1, 15), patientValue);
                append(QStringLiteral(" ") + QString::fromLatin1(l2), patientLabel);
                append(QStringLiteral(" ") + pad(v2, 10), patientValue);
                append(QStringLiteral(" ") + QString::fromLatin1(l3), patientLabel);
                append(QStringLiteral(" ") + v3 + CRLF, patientValue);
            };
            line("Lastname   :", p.LastName, "Age         :", age, "Admission Number :", idNumber);
            line("Firstname  :", p.FirstName, "Sex         :", p.Sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"),
                 "Hospital Number  :", hospitalNumber);
            line("Middlename :", p.MiddleName, "Civil Status:", p.CivilStatusDescription, "Room/Ward Number :", room);
            append(QStringLiteral("Birthdate  :"), patientLabel);
            // Written without leading zeros, as in 3/5/1980, and left blank when no valid date is
            // stored.
            QString birth = p.BirthDate.isValid() ? p.BirthDate.date().toString(QStringLiteral("M/d/yyyy")) : QString();
            while (birth.endsWith(QLatin1Char(' '))) birth.chop(1);
            append(QStringLiteral(" ") + birth + CRLF, patientValue);
            append(QString(57, QLatin1Char('_')) + CRLF, rule);
            append(CRLF, spacer);

            // Both dates come from the grid row, not from the record just read. For an out-patient
            // the admitting doctor and admitting diagnosis are empty, yet their labels are
            // printed, so the block has the same seven lines for either kind.
            const QString pairs[7][2] = {
                {QStringLiteral("Date Admitted        :"), shortDateOf(mshflexClin->TextMatrix(row, 2))},
                {QStringLiteral("Date Discharged      :"), shortDateOf(mshflexClin->TextMatrix(row, 3))},
                {QStringLiteral("Attending Physician  :"), outPatient ? v.Doctor1.CompleteName : a.AttendingDoctor1.CompleteName},
                {QStringLiteral("Admitting Doctor     :"), outPatient ? QString() : a.AdmittingDoctor.CompleteName},
                {QStringLiteral("Admitting Diagnosis  :"), outPatient ? QString() : a.AdmittingDiagnosis},
                {QStringLiteral("Chief Complaints     :"), outPatient ? v.ChiefComplaint : a.ChiefComplaint},
                {QStringLiteral("Final Diagnosis      :"), outPatient ? v.FinalDiagnosis : a.FinalDiagnosis}};
            for (const auto& pair : pairs) {
                append(pair[0], admissionLabel);
                append(spaces(5) + pair[1] + CRLF, admissionValue);
            }
            append(CRLF, sectionSpacer);
        }

        const QString cs = conn.connectionString();
        // Read outside the "found" block on purpose of the flow: the medicines depend on the
        // admission number alone, not on the patient lines above.
        Recordset meds = confinementResults().GetConfinementResults(cs, key, QStringLiteral("1"));
        if (!meds.isEmpty()) {
            append(QStringLiteral("Medications :") + CRLF, sectionHeading);
            append(spaces(7) + pad(QStringLiteral("Rx Date"), 14) + spaces(3) + pad(QStringLiteral("Brand Name"), 45) + spaces(5) +
                       pad(QStringLiteral("Dosage"), 25) + spaces(5) + pad(QStringLiteral("Qty"), 5),
                   medicineLine);
        }
        // Ends the column heading line above, which carries no line break of its own. Without
        // medicines it just leaves an empty line.
        append(CRLF, sectionHeading);
        for (int r = 0; r < meds.recordCount(); ++r) {
            ProgressBarMeter->setValue(int(float(r + 1) / meds.recordCount() * 100));
            // A row without a transaction date is not printed. The progress bar has already been
            // moved, so it still reaches 100 when the last row is skipped.
            if (meds.valueAt(r, QStringLiteral("Transdate")).isNull()) continue;
            // Going through a double drops needless decimals, so 2.00 prints as "2" and 2.5 as
            // "2.5". A null quantity prints as blanks, which keeps it apart from a stored zero.
            const QVariant qty = meds.valueAt(r, QStringLiteral("Quantity"));
            append(pad(meds.textAt(r, QStringLiteral("Transdate")), 14) + spaces(3) + pad(meds.textAt(r, QStringLiteral("Drug Name")), 45) +
                       spaces(5) + pad(meds.textAt(r, QStringLiteral("Dosage")), 25) + spaces(5) +
                       pad(qty.isNull() ? QString() : QString::number(qty.toDouble()), 5) + spaces(2) + CRLF,
                   medicineLine);
        }
        append(CRLF, sectionSpacer);

        // One entry for each kind of examination, printed in this order. The last has no spacer
        // after it because nothing follows; a new entry placed behind it would need that flag
        // changed.
        const struct { const char* kind; const char* heading; bool spacerAfter; } sections[] = {
            {"2", "Xray Examinations :", true},
            {"3", "Ultrasound Examinations :", true},
            {clsConfinementResults::kCTScanKind, "CT-Scan Examinations :", false}};
        for (const auto& s : sections) {
            Recordset ex = confinementResults().GetConfinementResults(cs, key, QString::fromLatin1(s.kind));
            // No rows, no heading. The spacer after the section is still added, so an absent
            // section leaves an empty line.
            if (!ex.isEmpty()) append(QString::fromLatin1(s.heading) + CRLF, sectionHeading);
            for (int r = 0; r < ex.recordCount(); ++r) {
                ProgressBarMeter->setValue(int(float(r + 1) / ex.recordCount() * 100));
                append(spaces(10) + ex.textAt(r, QStringLiteral("Examination")) + QStringLiteral(" ") +
                           ex.textAt(r, QStringLiteral("Exam. Date")) + CRLF,
                       examinationLine);
                append(ex.textAt(r, QStringLiteral("Interpretation")) + CRLF, resultLine);
                append(CRLF, resultLine);
            }
            if (s.spacerAfter) append(CRLF, sectionSpacer);
        }
    } catch (const std::exception& e) {
        // part of a summary would show "none" for what was not read
        rtbClinical->setPlainText(QStringLiteral("The summary could not be read."));
        ShowErrorNotice(e);
    }
    // The patient search component is left on the open patient's records, also after a failed
    // build; no window takes its patient's stay from it (each reads its own by number).
    if (!Session.PatientSearch) return;
    // A try of its own, because this step must run after a failed build too and its failure must
    // not wipe a finished summary.
    try {
        // Decided by the workspace patient's number, not by the chosen row, since the confinement
        // just shown may be of the other kind.
        if (IsOutPatientNumber(Patient.IDNum))
            Session.PatientSearch->PatientClass()->clsOutPatient()->OpenOutPatient(Patient.IDNum.trimmed(), Patient.HospNum.trimmed());
        else
            Session.PatientSearch->ValidateAdmission(Patient.IDNum.trimmed());
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}
