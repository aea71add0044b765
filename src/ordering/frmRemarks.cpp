/*
 * Asks for the details of one exam being ordered and hands them back as an ExamOrderAnswer.
 * ShowModal stores the request, Form_Load fits the form to the section (specimen list for LB,
 * physiatrist panel for PT, portable box for XR), and the modal loop runs until the window closes.
 * Command1_Click alone fills m_answer, after its checks pass, so any other way out leaves it
 * empty. One event filter on the dialog and its children handles the apostrophe, the physiatrist
 * check and the hiding of the specimen list.
 */
#include "ordering/frmRemarks.h"

#include "components/StationComponents.h"
#include "platform/ui/FilteredTextEdit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Connection.h"
#include "platform/ui/TextLimit.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "shared/orders/ExamOrderChecks.h"
#include "shared/orders/SamplePanel.h"
#include "shared/patient/PatientContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {
// Longest text, in characters, that the remarks and the reason each take.
constexpr int kMaxText = 100;

// The remarks and the reason: letters in capitals, no apostrophe (the dialog drops the key), as
// the key filter leaves a typed character; the same for what is pasted.
int RemarksCharacter(int code) { return code == '\'' ? 0 : UpperCaseCharacter(code); }
}

frmRemarks::frmRemarks()
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    // The title bar comes without a close button. Escape still rejects the dialog, and ShowModal
    // then returns no answer.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* g = new QGridLayout(this);
    lblExam = new QLabel(QStringLiteral("Examination Type"), this);
    // Radio buttons exclude one another within the same parent. The priority pair belongs to the
    // dialog and the handedness pair to fraPT, so a choice in one leaves the other alone.
    Option1[0] = new QRadioButton(QStringLiteral("Routine"), this);
    Option1[1] = new QRadioButton(QStringLiteral("Stat"), this);
    Option1[0]->setChecked(true);
    chkAMPickUp = new QCheckBox(QStringLiteral("In AM Pick UP"), this);
    chkAMPickUp->setObjectName(QStringLiteral("chkAMPickUp"));
    g->addWidget(lblExam, 0, 0);
    g->addWidget(Option1[0], 0, 1);
    g->addWidget(Option1[1], 0, 2);
    g->addWidget(chkAMPickUp, 0, 3);

    fraSpecimen = new QFrame(this);
    auto* fs = new QHBoxLayout(fraSpecimen);
    fs->setContentsMargins(0, 0, 0, 0);
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setObjectName(QStringLiteral("lblSpecimen1"));
    lblSpecimen[1]->setFrameShape(QFrame::Box);
    lblSpecimen[1]->setAutoFillBackground(true);
    lblSpecimen[1]->setStyleSheet(QStringLiteral("background: white"));
    lblSpecimen[1]->setMinimumWidth(200);
    lblSpecimen[1]->setFixedHeight(lblSpecimen[1]->fontMetrics().height() + 8);
    cmdSpecimen = new QToolButton(fraSpecimen);
    cmdSpecimen->setText(QStringLiteral("..."));
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    fs->addWidget(lblSpecimen[0]);
    fs->addWidget(lblSpecimen[1], 1);
    fs->addWidget(cmdSpecimen);
    g->addWidget(fraSpecimen, 1, 0, 1, 4);

    fraPT = new QFrame(this);
    auto* fp = new QGridLayout(fraPT);
    fp->setContentsMargins(0, 0, 0, 0);
    txtPhysiatrist = new QLineEdit(fraPT);
    txtPhysiatrist->setObjectName(QStringLiteral("txtPhysiatrist"));
    // Read-only because the name only mirrors a doctor found by search; the code that counts is
    // kept in s_physiatristCode.
    txtPhysiatrist->setReadOnly(true);
    cmdPhysiatrist = new QToolButton(fraPT);
    cmdPhysiatrist->setText(QStringLiteral("..."));
    dtpReffered = new QDateTimeEdit(fraPT);
    dtpOrdered = new QDateTimeEdit(fraPT);
    for (QDateTimeEdit* d : {dtpReffered, dtpOrdered}) d->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    optHanded[0] = new QRadioButton(QStringLiteral("Left"), fraPT);
    optHanded[1] = new QRadioButton(QStringLiteral("Right"), fraPT);
    fp->addWidget(new QLabel(QStringLiteral("Physiatrist"), fraPT), 0, 0);
    fp->addWidget(txtPhysiatrist, 0, 1);
    fp->addWidget(cmdPhysiatrist, 0, 2);
    fp->addWidget(new QLabel(QStringLiteral("Date/Time Reffered"), fraPT), 1, 0);
    fp->addWidget(dtpReffered, 1, 1);
    fp->addWidget(new QLabel(QStringLiteral("Date/Time Ordered"), fraPT), 2, 0);
    fp->addWidget(dtpOrdered, 2, 1);
    fp->addWidget(new QLabel(QStringLiteral("Handedness"), fraPT), 3, 0);
    fp->addWidget(optHanded[0], 3, 1);
    fp->addWidget(optHanded[1], 3, 2);
    // Starts hidden and disabled; Form_Load turns it on for PT only.
    fraPT->hide();
    fraPT->setEnabled(false);
    g->addWidget(fraPT, 2, 0, 1, 4);

    chkPortable = new QCheckBox(QStringLiteral("Use Portable Machine"), this);
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    chkPortable->hide();
    g->addWidget(chkPortable, 3, 0, 1, 4);
    txtRemarks = new FilteredTextEdit(RemarksCharacter, this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtReason = new FilteredTextEdit(RemarksCharacter, this);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    for (QPlainTextEdit* t : {txtRemarks, txtReason}) {
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        SetMaxLength(t, kMaxText); // a paste too
        t->setFixedHeight(60);
        t->setTabChangesFocus(true); // Tab moves on, as in every other box of the dialog
    }
    g->addWidget(new QLabel(QStringLiteral("Remarks ( Excluding Additional Requests )"), this), 4, 0, 1, 4);
    g->addWidget(txtRemarks, 5, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this), 6, 0, 1, 4);
    g->addWidget(txtReason, 7, 0, 1, 4);
    Command1 = new QPushButton(QStringLiteral("Enter"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    g->addWidget(Command1, 8, 3);
    g->setRowStretch(9, 1);
    // Tab goes down the form as it reads, Enter last (from the remarks it went to the examination
    // type, and the reason came only after the specimen's "...")
    const QList<QWidget*> reading{Option1[0], Option1[1], chkAMPickUp, cmdSpecimen, txtPhysiatrist, cmdPhysiatrist, dtpReffered,
                                  dtpOrdered, optHanded[0], optHanded[1], chkPortable, txtRemarks, txtReason, Command1};
    for (qsizetype i = 1; i < reading.size(); ++i) setTabOrder(reading[i - 1], reading[i]);

    // shown, the specimen list follows Enter in the Tab order
    Picture1 = new SpecimenPanel(this, lblSpecimen[1], Command1);
    // These two point at widgets of Picture1, so Picture1 has to be built first.
    lblHeading = Picture1->lblHeading;
    mshflexSpecimen = Picture1->mshflexSpecimen;
    setMinimumWidth(560);
    // Picture1 is in no layout here, so it lies over the form at a fixed place and does not push
    // the other rows when it appears.
    Picture1->setGeometry(300, 40, 250, 150);
    // Enter has the focus at the opening and after a specimen is chosen: what is typed there is a remark
    TypingGoesTo(Command1, txtRemarks);

    cboTransplant = new QComboBox(this);
    cboTransplant->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    cboDialysis = new QComboBox(this);
    cboDialysis->addItems({QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")});
    // Editable so that setEditText in Form_Load can put in a text that is in neither list; on a
    // box that is not editable that call does nothing. Command1_Click reads the same text back.
    cboTransplant->setEditable(true);
    cboDialysis->setEditable(true);
    lblLBExamID = new QLabel(this);
    for (QWidget* w : std::initializer_list<QWidget*>{cboTransplant, cboDialysis, lblLBExamID}) {
        w->hide();
        w->setEnabled(false);
    }

    connect(Command1, &QPushButton::clicked, this, &frmRemarks::Command1_Click);
    // clicked, unlike toggled, is not emitted by setChecked, so only the user's own click rewrites
    // the remarks.
    connect(chkAMPickUp, &QCheckBox::clicked, this, &frmRemarks::chkAMPickUp_Click);
    connect(cmdSpecimen, &QToolButton::clicked, this, &frmRemarks::cmdSpecimen_Click);
    connect(mshflexSpecimen, &QTableWidget::cellClicked, this, &frmRemarks::mshflexSpecimen_Click);
    connect(cmdPhysiatrist, &QToolButton::clicked, this, &frmRemarks::cmdPhysiatrist_Click);
    // Done last, since findChildren sees only the widgets that exist by now; a widget created
    // later would miss the filter. The dialog is not among its own children and needs its own
    // call.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Leaves the row in view but takes away its button, the user's way to call the list up again.
void frmRemarks::DisableSpecimen()
{
    lblSpecimen[1]->setEnabled(false);
    cmdSpecimen->setEnabled(false);
}

// Filled by position, so the order must stay that of the fields of ExamRemarksRequest. They are
// all strings, and a swapped pair would compile.
ExamRemarksRequest RemarksRequest(const QString& deptID, const QString& examID, const PatientContext& patient)
{
    return {deptID, examID, patient.TransplantID, patient.DialysisID, patient.TransplantText, patient.DialysisText};
}

// The old answer is dropped before loading, so a cancelled opening cannot return an earlier one.
// Form_Load runs before the modal loop, so the form is already fitted to the section when it
// appears.
std::optional<ExamOrderAnswer> frmRemarks::ShowModal(const ExamRemarksRequest& request)
{
    m_request = request;
    m_answer.reset();
    Form_Load();
    // unloaded by the runner after this reads it; the next opening makes a fresh window
    runModal(this);
    return m_answer;
}

void frmRemarks::Form_Load()
{
    cboDialysis->setEditText(m_request.dialysisText);
    cboTransplant->setEditText(m_request.transplantText);
    Picture1->clear();
    if (m_request.deptID == QLatin1String("LB")) {
        // The hidden label keeps the exam for chkAMPickUp_Click, which reads it to set the Stat
        // choice again.
        lblLBExamID->setText(m_request.examID);
        Picture1->start(SharedConnection(), m_request.examID);
        SetStatOptions(SharedConnection(), m_request.examID.trimmed(), Option1);
    }
    const bool pt = m_request.deptID == QLatin1String("PT");
    fraPT->setVisible(pt);
    fraPT->setEnabled(pt);
    fraSpecimen->setVisible(!pt);
    if (pt) {
        // The server's date is fetched only if the session has none yet.
        if (!Session.ServerDate.isValid()) GetServerDate();
        for (QDateTimeEdit* d : {dtpOrdered, dtpReffered}) {
            // The range runs from three days back at the same time of day to the end of the
            // server's day. With a server date of March 10, 14:30 it allows March 7, 14:30 to
            // March 10, 23:59:59, and both boxes start at March 10, 14:30. The range is set first,
            // so the start value is checked against the new limits.
            d->setDateTimeRange(Session.ServerDate.addDays(-3), QDateTime(Session.ServerDate.date(), QTime(23, 59, 59)));
            d->setDateTime(QDateTime(Session.ServerDate.date(), Session.ServerDate.time()));
        }
    }
    // Called by hand, before the window is shown. It must follow Picture1->start above, as it
    // lists the specimens of the exam started there.
    Form_Activate();
    // as tall as what this opening shows: the physiatrist panel only for physical therapy
    adjustSize();
}

void frmRemarks::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Picture1->focusOnOpening(Command1);
}

void frmRemarks::Form_Activate()
{
    if (m_request.deptID == QLatin1String("LB")) ListSpecimens();
    chkPortable->setVisible(m_request.deptID == QLatin1String("XR"));
}

void frmRemarks::ListSpecimens() { Picture1->showList(SharedConnection(), m_request.examID); }

void frmRemarks::cmdSpecimen_Click()
{
    ListSpecimens();
}

void frmRemarks::mshflexSpecimen_Click() { Picture1->chooseClicked(); }

void frmRemarks::chkAMPickUp_Click()
{
    if (chkAMPickUp->isChecked()) {
        // Replaces whatever was typed in the remarks before the tick.
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
        Option1[1]->setEnabled(false);
        // Disabling a radio button does not uncheck it, so Routine is checked here to take away a
        // Stat chosen earlier.
        Option1[0]->setChecked(true);
    } else {
        txtRemarks->clear();
        Option1[1]->setEnabled(true);
        // Runs after Stat is enabled again, so the exam's own rule for the two options has the
        // last word.
        SetStatOptions(SharedConnection(), lblLBExamID->text().trimmed(), Option1);
    }
}

// Searches by what the box shows. Without a search service, or when no doctor comes back, the code
// and the name stay as they were.
void frmRemarks::cmdPhysiatrist_Click()
{
    if (!Session.CodeSearch) return;
    const auto doctor = OrSearchWarning([&] { return Session.CodeSearch->SearchDoctors(txtPhysiatrist->text().trimmed()); });
    if (!doctor) return;
    s_physiatristCode = doctor->ResultCode;
    txtPhysiatrist->setText(doctor->LastName.trimmed() + QStringLiteral(" ,") + doctor->FirstName.trimmed());
}

// Looks up the stored s_physiatristCode, not the text in the box. A doctor found refreshes both
// the code and the name. With no doctor, or no search service, the message appears, both stay
// unchanged and the result is false.
bool frmRemarks::txtPhysiatrist_Validate()
{
    if (Session.CodeSearch) {
        if (const auto doctor = OrSearchWarning([&] { return Session.CodeSearch->SearchDoctors(s_physiatristCode.trimmed()); })) {
            s_physiatristCode = doctor->ResultCode;
            txtPhysiatrist->setText(doctor->LastName.trimmed() + QStringLiteral(", ") + doctor->FirstName.trimmed());
            return true;
        }
    }
    MsgBox(QStringLiteral("Doctor code does not exist!"), vbInformation, QStringLiteral("Notification"));
    return false;
}

// Checks the reason first, then the specimen. Each refusal returns with the dialog still open and
// m_answer empty, so the user can complete the entry and press Enter again.
void frmRemarks::Command1_Click()
{
    static const QStringList reasonSections{QStringLiteral("MI"), QStringLiteral("CT"), QStringLiteral("US"), QStringLiteral("XR")};
    // The reason is required only under this client name and only for the four sections listed;
    // elsewhere it may be empty.
    if (Session.HospClientName == QLatin1String("ZUB") && reasonSections.contains(m_request.deptID) && txtReason->toPlainText().isEmpty()) {
        MsgBox(QStringLiteral("Please Enter Reason Of Procedure"), vbOKOnly | vbCritical);
        txtReason->setFocus();
        return;
    }
    const bool laboratory = m_request.deptID == QLatin1String("LB");
    if (laboratory && !Picture1->chosen()) {
        MsgBox(QStringLiteral("Please Select Specimen!"), vbExclamation, QStringLiteral("Message"));
        // Brings the list back up, since a click on the form may have hidden it.
        ListSpecimens();
        return;
    }
    ExamOrderAnswer answer;
    answer.stat = Option1[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    answer.remarks = txtRemarks->toPlainText();
    answer.reason = txtReason->toPlainText();
    answer.specimen = laboratory ? Picture1->code() : QStringLiteral("0");
    answer.amPickUp = chkAMPickUp->isChecked();
    answer.portable = chkPortable->isChecked();
    // The code of the box's text; a text of neither list keeps the code given.
    const auto choose = [](const QString& text, std::initializer_list<const char*> texts, const QString& given) {
        // The code is the text's place in the list, counted from 0: "Transplant" gives "1" and
        // "Post-Dialysis" gives "2". The comparison is exact after trimming, so the texts here
        // must match the items added in the constructor.
        int code = 0;
        for (const char* t : texts) {
            if (text == QLatin1String(t)) return QString::number(code);
            ++code;
        }
        return given;
    };
    answer.transplantID = choose(cboTransplant->currentText().trimmed(), {"Non-Transplant", "Transplant"}, m_request.transplantID);
    answer.dialysisID =
        choose(cboDialysis->currentText().trimmed(), {"None", "Pre-Dialysis", "Post-Dialysis"}, m_request.dialysisID);
    // Set before accept(), which ends the modal loop; ShowModal reads it straight after.
    m_answer = answer;
    accept();
}

bool frmRemarks::eventFilter(QObject* watched, QEvent* event)
{
    // Only a press that reaches the dialog itself hides the specimen list; one handled by a child,
    // such as a button, leaves it open.
    if (event->type() == QEvent::MouseButtonPress && watched == this) Picture1->hide();
    // Losing focus to a popup, such as the box's context menu, does not count as leaving. The
    // visibility test limits the check to a PT form on screen.
    if (event->type() == QEvent::FocusOut && watched == txtPhysiatrist && fraPT->isVisible() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !txtPhysiatrist_Validate()) {
        txtPhysiatrist->setFocus();
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true swallows the key for every filtered widget, not only the two text boxes.
    if (key->text() == QLatin1String("'")) return true;
    if (watched == txtPhysiatrist && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        txtPhysiatrist_Validate();
        // Swallowed so that Enter in this box only checks the doctor and does not go on to press
        // the dialog's default button. The result is not used here, as the focus has not moved.
        return true;
    }
    // the remarks and the reason filter what enters them themselves, typed or pasted
    return QDialog::eventFilter(watched, event);
}
