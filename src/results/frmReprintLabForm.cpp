/*
 * Lists an admission's posted laboratory examinations and prints the request form of a chosen
 * charge slip again. The constructor builds the widgets and fills the list; clicking a row enables
 * the Reprint button. Reprinting queries the database again for the slip in that row, saves the
 * form's rows, and then sends the report to the printer. The list and the reprint share one query
 * helper, and the patient details come from the copy taken at construction.
 */
#include "results/frmReprintLabForm.h"

#include "hospital/procedures/station/ResultViewingProcedures.h"
#include "ordering/ExamOrderingData.h"
#include "platform/db/Connection.h"
#include "results/SignedInUser.h"
#include "platform/text/AdmissionNumber.h"
#include "platform/text/Twips.h"
#include "platform/ui/FlexGrid.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/patient/PatientContext.h"
#include "shared/reports/modReports.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Column names of the posted-examinations query in grid order: entry c fills grid column c + 1,
// since column 0 stays blank. Moving an entry also affects the date formatting of entry 3, the
// charge slip read from grid column 3, and the headings and widths set in Form_Load.
const char* const kFields[] = {"Code", "Description", "ChargeSlip", "CHARGE DATE", "Section", "Type", "Specimen",
                               "DIALYSIS", "TRANSPLANT", "RequestNum", "NURSE", "CNURSE"};


// The admission's posted laboratory examinations, those of one charge slip when one is given.
Recordset postedExams(const QString& idNum, const std::optional<QString>& slip)
{
    return StationDb::sp_Nurse_Get_LaboratoryExamPosted(SharedConnection(), idNum, Session.CurrentStationID.toString(), slip);
}
}

frmReprintLabForm::frmReprintLabForm(const ReprintPatient& patient, QWidget* parent) : QDialog(parent), m_patient(patient)
{
    setObjectName(QStringLiteral("frmReprintLabForm"));
    setWindowTitle(QStringLiteral("List of Posted Laboratory Exams"));
    auto* v = new QVBoxLayout(this);
    mshflexLabList = new FlexGrid(this);
    mshflexLabList->setObjectName(QStringLiteral("mshflexLabList"));
    mshflexLabList->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(mshflexLabList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const char* captions[] = {"Reprint", "Exit"};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption%1").arg(i));
        buttons->addWidget(cmdOption[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    cmdOption[0]->setEnabled(false);
    v->addLayout(buttons);
    connect(mshflexLabList, &QTableWidget::cellClicked, this, [this] { mshflexLabList_Click(); });
    resize(TwipsToPixels(15000), TwipsToPixels(5000));
    // Comes last because it writes to the grid, which must exist by then.
    Form_Load();
}

void frmReprintLabForm::Form_Load()
{
    mshflexLabList->setRows(2);
    mshflexLabList->setFormatString(QStringLiteral(" |<CODE |<DESCRIPTION                 |<CHARGE SLIP|<CHARGE DATE/TIME    |<SECTION|<TYPE   "
                                                   "|<SPECIMEN|<DIALYSIS|<TRANSPLANT|<REQUESTNUM|<NURSE                    |<CNURSE"));
    // Thirteen widths, one for each column of the format string; the leading 0 hides the blank
    // first column.
    const int widths[] = {0, 800, 3000, 800, 2500, 800, 800, 800, 800, 800, 800, 2500, 800};
    for (int c = 0; c < 13; ++c) mshflexLabList->setColWidth(c, widths[c]);
    try {
        const Recordset rs = postedExams(m_patient.idNum, std::nullopt);
        // Row 0 holds the headings and at least one row is kept below it: no examinations give 2
        // rows, one gives 2, five give 6.
        mshflexLabList->setRows(qMax(2, rs.recordCount() + 1));
        for (int r = 0; r < rs.recordCount(); ++r) {
            for (int c = 0; c < 12; ++c) {
                const QVariant v = rs.valueAt(r, QString::fromLatin1(kFields[c]));
                const QString text = c == 3 ? DbValue::toDateTime(v).toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : DbValue::text(v);
                mshflexLabList->setTextMatrix(r + 1, c + 1, text);
            }
        }
        // With nothing listed the grid is disabled, so no row can be clicked and Reprint stays
        // disabled after opening.
        mshflexLabList->setEnabled(!rs.isEmpty());
    } catch (const std::exception& e) {
        mshflexLabList->setEnabled(false);
        ShowErrorNotice(e);
    }
}

void frmReprintLabForm::mshflexLabList_Click()
{
    cmdOption[0]->setEnabled(true);
}

void frmReprintLabForm::cmdOption_Click(int index)
{
    if (index == 0) ReprintRequestForm();
    else close();
}

// Reprints the whole charge slip of the current row, not just the examination clicked. An error at
// any step ends in a notice, and the steps after it are skipped; a failure while saving therefore
// prints nothing.
void frmReprintLabForm::ReprintRequestForm()
{
    const int row = mshflexLabList->currentRow();
    // Covers both no current row (-1) and the heading row (0).
    if (row < 1) return;
    const QString slip = mshflexLabList->TextMatrix(row, 3).trimmed();
    QString type, lastSection;
    try {
        Connection& c = SharedConnection();
        // The slip is asked for afresh, so the form shows the examinations as posted now, not as
        // they were when the list was loaded. If none come back, the method ends before anything
        // is written or printed.
        const Recordset rs = postedExams(m_patient.idNum, slip);
        if (rs.isEmpty()) return;
        type = rs.textAt(0, QStringLiteral("Type"));
        // The first examination's codes; a code the form does not know prints empty.
        const QString transplant = TransplantText(rs.textAt(0, QStringLiteral("TRANSPLANT")));
        const QString dialysis = DialysisText(rs.textAt(0, QStringLiteral("DIALYSIS")));
        // The rows are written with the signed-in employee's code and the workstation session;
        // PrintLabRequestForm passes both to the report as well, so the two calls must keep using
        // the same sources.
        ExamOrderingData::WritePostedLabRequestForm(c, rs, SignedInEmployeeCode(), m_patient.accountNumber, m_patient.doctorCode,
                                                    ExamOrderingData::WorkstationSession());
        // The section comes from the last row while the type, transplant and dialysis come from
        // the first, so on a slip with several sections the query's order decides which one is
        // named.
        lastSection = rs.textAt(rs.recordCount() - 1, QStringLiteral("Section"));
        // Printed after the rows are saved.
        PrintLabRequestForm(type, lastSection, slip, transplant, dialysis);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

// Runs inside the caller's try block: an error in the accommodation lookup or the report is shown
// there, after the form's rows have been written.
void frmReprintLabForm::PrintLabRequestForm(const QString& requestType, const QString& section, const QString& chargeSlip,
                                            const QString& transplant, const QString& dialysis)
{
    const bool outPatient = IsOutPatientNumber(m_patient.idNum);
    // An out-patient gets fixed wording, and the room lookup is not run.
    const QString accommodation = outPatient ? QStringLiteral("OPD/HEMODIALYSIS")
                                             : ExamOrderingData::RoomAccommodation(SharedConnection(), m_patient.idNum);
    // The parameters are passed by position, so their order must match the report's; the empty
    // string after the charge slip holds a place. A type of " Y " is trimmed and prints STAT,
    // while "N", a lower-case "y" or an empty type prints ROUTINE.
    ShowReport({.file = QStringLiteral("LabRequestForm_Reprint.RPT"),
                .params = {Session.HospAddress, Session.HospPhone, m_patient.hospNum, m_patient.idNum, m_patient.patientName, m_patient.age,
                   m_patient.sex, m_patient.room, accommodation, chargeSlip, QString(),
                   requestType.trimmed() == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
                   transplant, dialysis, m_patient.attendingDoctor,
                   outPatient ? QStringLiteral("Out-Patient") : QStringLiteral("In-Patient"), SignedInEmployeeCode(), section,
                   ExamOrderingData::WorkstationSession()},
                .view = ReportView::DirectPrint, .caption = QStringLiteral("RE-PRINT LABORATORY REQUEST FORM")});
}
