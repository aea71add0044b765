/*
 * Collects the remarks for one exam line and, when DeptID is "LB", a specimen, and hands both back
 * as an optional. ShowModal drops the previous answer, loads the form and runs it; only
 * cmdOption_Click fills m_answer, so closing in another way returns none. Listing and choosing
 * specimens is left to the panel in Picture1, to which the click handlers forward. ExamID and
 * DeptID must be set before each run, because accepting clears them.
 */
#include "assessment/frmClinicalAssessmentRemarks.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ExamOrderChecks.h"
#include "shared/orders/SamplePanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kMaxRemarks = 100;
}

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClinicalAssessmentRemarks"));
    setWindowTitle(QStringLiteral("Entry for Clinical Assessment Remarks and Lab Specimen"));
    auto* g = new QGridLayout(this);

    fraSpecimen = new QFrame(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    auto* fs = new QHBoxLayout(fraSpecimen);
    fs->setContentsMargins(0, 0, 0, 0);
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setObjectName(QStringLiteral("lblSpecimen1"));
    lblSpecimen[1]->setFrameShape(QFrame::Box);
    lblSpecimen[1]->setAutoFillBackground(true);
    lblSpecimen[1]->setStyleSheet(QStringLiteral("background: white"));
    lblSpecimen[1]->setMinimumWidth(220);
    cmdSpecimen = new QToolButton(fraSpecimen);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    cmdSpecimen->setText(QStringLiteral("..."));
    fs->addWidget(lblSpecimen[0]);
    fs->addWidget(lblSpecimen[1], 1);
    fs->addWidget(cmdSpecimen);
    g->addWidget(fraSpecimen, 0, 0, 1, 2);

    lblSpecimen[2] = new QLabel(QStringLiteral("Remarks"), this);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setFixedHeight(80);
    txtRemarks->setTabChangesFocus(true); // Tab moves on to Ok, as from every other box
    g->addWidget(lblSpecimen[2], 1, 0, 1, 2);
    g->addWidget(txtRemarks, 2, 0, 1, 2);

    cmdOption = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    g->addWidget(cmdOption, 3, 1, Qt::AlignRight);

    // The specimen panel floats over the dialog's lower part.
    Picture1 = new SpecimenPanel(this, lblSpecimen[1], cmdOption);
    lblHeading = Picture1->lblHeading;
    mshflexSpecimen = Picture1->mshflexSpecimen;
    // The panel is in no layout, so it is placed by hand. Its right edge is at 380 and its bottom
    // at 210, which this minimum size keeps inside the dialog.
    setMinimumSize(440, 260);
    Picture1->setGeometry(120, 40, 260, 170);
    // "&Ok" has the focus after a specimen is chosen: what is typed there is a remark
    TypingGoesTo(cmdOption, txtRemarks);

    connect(cmdSpecimen, &QToolButton::clicked, this, &frmClinicalAssessmentRemarks::cmdSpecimen_Click);
    connect(mshflexSpecimen, &QTableWidget::cellClicked, this, &frmClinicalAssessmentRemarks::mshflexSpecimen_Click);
    connect(cmdOption, &QPushButton::clicked, this, &frmClinicalAssessmentRemarks::cmdOption_Click);
    connect(txtRemarks, &QPlainTextEdit::textChanged, this, &frmClinicalAssessmentRemarks::limitRemarks);
}

// An exact match: "lb" or "LB " counts as another section, and no specimen is then asked for.
bool frmClinicalAssessmentRemarks::isLaboratory() const { return DeptID == QLatin1String("LB"); }

// At most 100 characters: what goes beyond is cut as it is typed or pasted.
void frmClinicalAssessmentRemarks::limitRemarks()
{
    const QString text = txtRemarks->toPlainText();
    if (text.size() <= kMaxRemarks) return;
    // setPlainText would emit textChanged and enter this slot again, so signals are held back
    // until the function returns.
    const QSignalBlocker block(txtRemarks);
    // The cut is made at the end of the whole text, wherever the typing happened: 30 characters
    // pasted into 90 give 120, and the last 20 go. Replacing the text also sends the cursor to the
    // start, hence the move to the end.
    txtRemarks->setPlainText(text.left(kMaxRemarks));
    txtRemarks->moveCursor(QTextCursor::End);
}

std::optional<AssessmentLineRemarks> frmClinicalAssessmentRemarks::ShowModal()
{
    m_answer.reset();
    Form_Load();
    runModal(this);
    return m_answer;
}

void frmClinicalAssessmentRemarks::Form_Load()
{
    // Clearing comes before the section test, so another section's exam starts with empty boxes
    // too.
    Picture1->clear();
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);
    lblSpecimen[1]->clear();
    txtRemarks->clear();
    // Disabling the frame disables the label and button inside it as well; both were enabled by
    // themselves above, so they follow the frame's state.
    if (!isLaboratory()) {
        fraSpecimen->setEnabled(false);
        return;
    }
    fraSpecimen->setEnabled(true);
    try {
        // The panel is started for this exam before its list is asked for. cmdSpecimen_Click
        // handles its own errors, so the catch below serves a failing start, after which the
        // dialog still opens.
        Picture1->start(SharedConnection(), ExamID);
        cmdSpecimen_Click();
    } catch (const std::exception& e) {
        // Nothing chosen: "&Ok" asks for a specimen until one is clicked.
        ShowErrorNotice(e);
    }
}

void frmClinicalAssessmentRemarks::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done here and not in Form_Load, which runs before the dialog is on screen.
    Picture1->focusOnOpening(txtRemarks);
}

void frmClinicalAssessmentRemarks::Form_Activate()
{
    if (isLaboratory()) cmdSpecimen_Click();
}

void frmClinicalAssessmentRemarks::cmdSpecimen_Click()
{
    // Also runs as a Qt slot, which an exception must not leave; a failed read ends as a notice
    // and the dialog stays open.
    try {
        Picture1->showList(SharedConnection(), ExamID);
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmClinicalAssessmentRemarks::mshflexSpecimen_Click() { Picture1->chooseClicked(); }

void frmClinicalAssessmentRemarks::Form_Click()
{
    if (Picture1->isVisible()) Picture1->hide();
}

// Gets presses on the dialog's own surface and those a child widget ignores, so a click beside the
// panel hides it without choosing anything.
void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent* event)
{
    Form_Click();
    QDialog::mousePressEvent(event);
}

void frmClinicalAssessmentRemarks::cmdOption_Click()
{
    // Returning before accept() keeps the dialog open with the remarks intact, and the list is
    // shown again to choose from.
    if (isLaboratory() && !Picture1->chosen()) {
        MsgBox(QStringLiteral("Please Select Specimen!"), vbExclamation, QStringLiteral("Notification"));
        cmdSpecimen_Click();
        return;
    }
    AssessmentLineRemarks answer;
    // Trimming comes first, so line breaks at the ends vanish and do not turn into spaces. The
    // replacements are one for one and cannot exceed the length limit: "pt's arm", a line break
    // and "fasting" become "pt`s arm fasting".
    answer.remarks = txtRemarks->toPlainText().trimmed();
    answer.remarks.replace(QLatin1Char('\''), QLatin1Char('`'));
    answer.remarks.replace(QLatin1Char('\r'), QLatin1Char(' '));
    answer.remarks.replace(QLatin1Char('\n'), QLatin1Char(' '));
    answer.specimen = Picture1->code();
    ExamID.clear();
    DeptID.clear();
    m_answer = answer;
    accept();
}
