/*
 * Shows one admission's exams, coloured by result state, and opens the result form that fits the
 * selected exam. The caller sets the numbers, the name and the remaining patient boxes before the
 * first show, which fills the list. Formatting, loading and colouring then run in that order, both
 * at the first show and after a selection. The read-only boxes are also the working data: the load
 * takes the admission number from its box, and cmdSelect_Click passes the boxes on to the
 * angiogram form. Three hidden columns carry the format code and the doctor's fields for that
 * step.
 */
#include "procedure_report/frmResultInquiry.h"

#include "shared/GridBinding.h"
#include "procedure_report/ResultInquiryData.h"
#include "procedure_report/frmAngiogram.h"
#include "procedure_report/frmCoronaryAngiographyVRNK.h"

#include "platform/text/Format.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "shared/EntryWindowParts.h"
#include "shared/clsParameters.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Read-only and not disabled, so the text can still be selected and copied.
QLineEdit* lockedBox(QWidget* parent)
{
    auto* b = new QLineEdit(parent);
    b->setReadOnly(true);
    return b;
}


// One width for each of the 13 columns. The zeros hide columns 10 to 12, which hold the format
// code and the two doctor fields that cmdSelect_Click reads.
const int kWidths[] = {50, 1400, 800, 5000, 1000, 1600, 2000, 1500, 1500, 1500, 0, 0, 0};
}

frmResultInquiry::frmResultInquiry()
{
    setObjectName(QStringLiteral("frmResultInquiry"));
    setWindowTitle(QStringLiteral("Result Inquiry"));
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* hosp = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto* hg = new QGridLayout(hosp);
    auto* pat = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* pg = new QGridLayout(pat);
    txtHospNum = lockedBox(hosp);
    txtIDNum = lockedBox(hosp);
    txtAdmDate = lockedBox(hosp);
    txtRoom = lockedBox(hosp);
    txtPname = lockedBox(pat);
    txtSex = lockedBox(pat);
    txtAge = lockedBox(pat);
    txtBdate = lockedBox(pat);
    txtCivilStatus = lockedBox(pat);
    const QList<QPair<QString, QLineEdit*>> h = {{QStringLiteral("Hospital No."), txtHospNum}, {QStringLiteral("Admission No."), txtIDNum},
                                                 {QStringLiteral("Admission Date"), txtAdmDate}, {QStringLiteral("Room No."), txtRoom}};
    for (int i = 0; i < h.size(); ++i) {
        hg->addWidget(new QLabel(h[i].first), i, 0);
        hg->addWidget(h[i].second, i, 1);
    }
    const QList<QPair<QString, QLineEdit*>> p = {{QStringLiteral("Patient Name"), txtPname}, {QStringLiteral("Sex"), txtSex},
                                                 {QStringLiteral("Age"), txtAge}, {QStringLiteral("Birth Date"), txtBdate},
                                                 {QStringLiteral("Civil Status"), txtCivilStatus}};
    for (int i = 0; i < p.size(); ++i) {
        pg->addWidget(new QLabel(p[i].first), i, 0);
        pg->addWidget(p[i].second, i, 1);
    }
    top->addWidget(hosp);
    top->addWidget(pat, 1);
    main->addLayout(top);
    mshFlexExams = new FlexGrid(this);
    mshFlexExams->setObjectName(QStringLiteral("mshFlexExams"));
    mshFlexExams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshFlexExams->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshFlexExams->setRowFocusMark(true); // the exam the arrows are on, seen while the list has the keys
    mshFlexExams->setMinimumSize(1000, 300);
    main->addWidget(mshFlexExams, 1);
    auto* bottom = new QHBoxLayout;
    // The legend takes its colours from StatusColor, so it cannot drift from the rows. The "x"
    // merely stands for a date that is present, as only emptiness is tested.
    const QList<QPair<QString, QColor>> legend = {{QStringLiteral("NO RESULT"), StatusColor(QString(), QString())},
                                                  {QStringLiteral("DRAFT"), StatusColor(QString(), QStringLiteral("x"))},
                                                  {QStringLiteral("VERIFIED"), StatusColor(QStringLiteral("x"), QString())}};
    for (const auto& [text, color] : legend) {
        auto* l = new QLabel(text, this);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(100);
        l->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
        bottom->addWidget(l);
    }
    bottom->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("Select"), this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    // Push buttons in a QDialog are auto-default, and Enter could press one of them; with this
    // off, Enter is left to the exam list.
    cmdSelect->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdClose);
    main->addLayout(bottom);
    resize(1200, 560);
    connect(cmdSelect, &QPushButton::clicked, this, &frmResultInquiry::cmdSelect_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(mshFlexExams, &QTableWidget::cellDoubleClicked, this, [this] { cmdSelect_Click(); });
    connect(mshFlexExams, &FlexGrid::EnterPressed, this, &frmResultInquiry::cmdSelect_Click);
}

// Verification is tested first, so a verified exam is green whether or not it has a result date. A
// result date alone gives the draft colour, and neither gives white.
QColor frmResultInquiry::StatusColor(const QString& dateVerified, const QString& resultDate)
{
    if (!dateVerified.isEmpty()) return QColor(192, 255, 192);
    if (!resultDate.isEmpty()) return QColor(255, 192, 192);
    return QColor(255, 255, 255);
}

void frmResultInquiry::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // the keys start on the exams: the arrows choose one, Enter opens it
    mshFlexExams->setFocus();
    // The focus is set at every show, but the exams are loaded only at the first one.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmResultInquiry::Form_Load()
{
    txtHospNum->setText(m_hospNo);
    // Must be filled before LoadPatientExams, which reads the admission number from this box and
    // not from the member.
    txtIDNum->setText(m_idNum);
    txtPname->setText(m_pName);
    FormatExamGrid();
    LoadPatientExams();
    ColorExamRows();
}

// Leaves an empty list of one numbered blank row. The nine headings cover columns 0 to 8; column
// 9, the result date used for colouring, has none.
void frmResultInquiry::FormatExamGrid()
{
    mshFlexExams->clear();
    mshFlexExams->setFormatString(QStringLiteral("<# |<Chargeslip No.   |<Item Code|<Description    |<Request No. |<Process Date     "
                                                 "|<Processed By     |<Date Verified      |<Verified By"));
    mshFlexExams->setFixedRows(1);
    mshFlexExams->setCols(13);
    mshFlexExams->setRows(2);
    mshFlexExams->setTextMatrix(1, 0, QStringLiteral(" 1"));
    for (int i = 0; i < 13; ++i) mshFlexExams->setColWidth(i, kWidths[i]);
    // Puts the current cell on the first exam row, so the arrow keys have a place to start.
    mshFlexExams->setCurrentCell(1, 1);
}

void frmResultInquiry::LoadPatientExams()
{
    try {
        const Recordset rows = ResultInquiryData::LoadPatientExams(SharedConnection(), txtIDNum->text(), StationParameters().MainRevenueID());
        // With no exams the blank row from FormatExamGrid stays. This method does not clear the
        // grid itself, so FormatExamGrid has to run before it.
        if (rows.isEmpty()) return;
        BindRecordsetUnderLayout(mshFlexExams, rows);
        // The widths are set again after the rows are bound, since fitting needs the values in
        // place. The bound of 13 matches kWidths.
        for (int i = 0; i < 13 && i < mshFlexExams->Cols(); ++i) {
            mshFlexExams->setColWidth(i, kWidths[i]);
            // wide enough to read what the column holds; the hidden ones stay hidden
            if (kWidths[i] > 0) mshFlexExams->setColumnWidth(i, WholeColumnWidth(mshFlexExams, i, mshFlexExams->columnWidth(i)));
        }
    } catch (const std::exception& e) {
        // no exam stays, and the list says it was not read, where it read as no exams
        FormatExamGrid();
        // The words go under Description. The request number of this row stays blank, so
        // cmdSelect_Click will not open it.
        mshFlexExams->setTextMatrix(1, 3, ListNotReadWords());
        ShowErrorNotice(e);
    }
}

// A cell without an item has nothing to colour, so its own text is written back to create one. The
// current cell moves along with the painting, which leaves it in the last column of the row.
void frmResultInquiry::PaintExamRow(int row, const QColor& color)
{
    for (int col = 0; col < mshFlexExams->Cols(); ++col) {
        QTableWidgetItem* it = mshFlexExams->item(row, col);
        if (!it) {
            mshFlexExams->setTextMatrix(row, col, mshFlexExams->TextMatrix(row, col));
            it = mshFlexExams->item(row, col);
        }
        if (it) it->setBackground(color);
        mshFlexExams->setCurrentCell(row, col);
    }
}

void frmResultInquiry::ColorExamRows()
{
    // Column 9 is read below, so at least ten columns must be there.
    if (mshFlexExams->Cols() < 10) return;
    // Column 7 is the verification date and column 9 the result date. Row 0 is the heading and
    // keeps its look.
    for (int row = 1; row < mshFlexExams->Rows(); ++row)
        PaintExamRow(row, StatusColor(mshFlexExams->TextMatrix(row, 7), mshFlexExams->TextMatrix(row, 9)));
    // PaintExamRow ends in the last column, which can scroll the list to the right; this brings
    // the first columns back into view.
    mshFlexExams->horizontalScrollBar()->setValue(0);
}

void frmResultInquiry::cmdSelect_Click()
{
    try {
        const int row = mshFlexExams->currentRow();
        // The blank or not-read row has no request number and is passed over. Thirteen columns are
        // required because column 12 is read below.
        if (row > 0 && mshFlexExams->Cols() >= 13 && !mshFlexExams->TextMatrix(row, 4).trimmed().isEmpty()) {
            auto cell = [&](int col) { return mshFlexExams->TextMatrix(row, col); };
            // An empty code gives a notice, "A" and "4" open their forms, and any other code opens
            // nothing.
            const QString format = cell(10).trimmed();
            if (format.isEmpty()) {
                MsgBox(QStringLiteral("Exam is not yet formatted."), vbOKOnly | vbInformation, QStringLiteral("Notification"));
            } else if (format == QLatin1String("A")) {
                frmAngiogram* entry = frmAngiogram::instance();
                // The form is handed everything before runModal, from the boxes above and from the
                // exam's row.
                entry->setSetHospNum(txtHospNum->text());
                entry->setSetIDNum(txtIDNum->text());
                entry->setSetRequestNo(cell(4));
                entry->setSetTransdate(ResultInquiryData::ShortDateOf(cell(5)));
                entry->setSetPName(txtPname->text());
                entry->setSetBdate(txtBdate->text());
                entry->setSetAge(txtAge->text());
                entry->setSetSex(txtSex->text());
                entry->setSetCStatus(txtCivilStatus->text());
                entry->setSetAdmDate(txtAdmDate->text());
                entry->setSetRoom(txtRoom->text());
                entry->setSetProcedure(cell(3));
                entry->setSetDoctorID(cell(11));
                entry->setSetDoctor(cell(12));
                entry->setSetExamID(cell(2));
                entry->setSetRefNo(cell(1));
                runModal(entry);
            } else if (format == QLatin1String("4")) {
                frmCoronaryAngiographyVRNK* generator = frmCoronaryAngiographyVRNK::instance();
                if (generator->isVisible()) {
                    // open from the main menu: it cannot be shown modally as well, and it is the
                    // user's to close, not a fault to report to IT
                    MsgBox(QStringLiteral("The report generator is already open."), vbOKOnly | vbInformation, QStringLiteral("Message"));
                    generator->raise();
                    return;
                }
                runModal(generator);
            }
        }
    } catch (const std::exception& e) {
        // The list stays as it was after an error, as the return skips the reload.
        ShowErrorNotice(e);
        return;
    }
    // Reached once the result form has closed, so a changed state shows in the row's colour, and
    // also when no form was opened. FormatExamGrid comes first because a load that finds nothing
    // would otherwise leave the old exams standing.
    FormatExamGrid();
    LoadPatientExams();
    ColorExamRows();
}
