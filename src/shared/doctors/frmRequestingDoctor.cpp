/*
 * Takes the code and name of a requesting doctor through one kept modal dialog. Showing it loads
 * the boxes, starting from the attending doctor's code left by forPatient. CheckDoctorCode is the
 * centre: it either fills the name through the code search or, for code "0", demands a typed name.
 * While m_checking is set, focus changes caused by a check start no second one. Only OK sets
 * m_answer, and loading clears it.
 */
#include "shared/doctors/frmRequestingDoctor.h"

#include "components/StationComponents.h"
#include "platform/db/Recordset.h"
#include "platform/ui/KeyFilters.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowRegistry.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QScopedValueRollback>

#include <utility>

frmRequestingDoctor* frmRequestingDoctor::instance()
{
    // The QPointer turns null if the dialog is ever deleted, so the next call builds and registers
    // a new one instead of returning a dangling pointer.
    static QPointer<frmRequestingDoctor> s_instance;
    if (!s_instance) {
        s_instance = new frmRequestingDoctor();
        WindowRegistry::add(s_instance);
    }
    return s_instance;
}

frmRequestingDoctor* frmRequestingDoctor::forPatient(const QString& attendingDoctorCode)
{
    frmRequestingDoctor* dialog = instance();
    dialog->m_attendingDoctorCode = attendingDoctorCode;
    return dialog;
}

std::optional<RequestingDoctor> frmRequestingDoctor::Ask(const QString& attendingDoctorCode)
{
    frmRequestingDoctor* dialog = forPatient(attendingDoctorCode);
    runModal(dialog);
    // Read from the member after the modal run: loading cleared it, so a dialog closed without OK
    // answers none.
    return dialog->answer();
}

frmRequestingDoctor::frmRequestingDoctor()
{
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Requesting Doctor :"), this);
    Label2 = new QLabel(QStringLiteral("-"), this);
    txtRequestingDoctor[1] = new QLineEdit(this);
    txtRequestingDoctor[0] = new QLineEdit(this);
    txtRequestingDoctor[1]->setObjectName(QStringLiteral("txtRequestingDoctor_1"));
    txtRequestingDoctor[0]->setObjectName(QStringLiteral("txtRequestingDoctor_0"));
    txtRequestingDoctor[0]->setMinimumWidth(260);
    txtRequestingDoctor[0]->setEnabled(false);
    fraReqDoc = new QFrame(this);
    fraReqDoc->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QHBoxLayout(fraReqDoc);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    cmdReqDoc = new QToolButton(fraReqDoc);
    cmdReqDoc->setText(QStringLiteral("..."));
    cmdReqDoc->setToolTip(QStringLiteral("Look up the doctor"));
    // Clicking the look-up button leaves the focus in the code box, so the box's leaving check
    // does not run ahead of the button's own search.
    cmdReqDoc->setFocusPolicy(Qt::NoFocus);
    frameLayout->addWidget(cmdReqDoc);
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    // Clicking OK leaves the focus where it is, so that the box's own check runs first (below).
    cmdOption->setFocusPolicy(Qt::TabFocus);
    // Enter on the focused button acts as a click does (Enter in the boxes is theirs: below).
    cmdOption->setAutoDefault(true);

    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtRequestingDoctor[1], 0, 1);
    grid->addWidget(fraReqDoc, 0, 2);
    grid->addWidget(Label2, 0, 3);
    grid->addWidget(txtRequestingDoctor[0], 0, 4);
    grid->addWidget(cmdOption, 1, 4, Qt::AlignRight);

    setTabOrder(cmdOption, txtRequestingDoctor[1]);
    setTabOrder(txtRequestingDoctor[1], txtRequestingDoctor[0]);
    for (QLineEdit* box : txtRequestingDoctor) box->installEventFilter(this);
    connect(cmdReqDoc, &QToolButton::clicked, this, [this] { cmdReqDoc_Click(); });
    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });
}

void frmRequestingDoctor::setVisible(bool visible)
{
    // Each showing loads afresh, before the window appears.
    if (visible && !m_loaded) {
        m_loaded = true;
        Form_Load();
    } else if (!visible) {
        m_loaded = false;
    }
    QDialog::setVisible(visible);
    if (visible) {
        if (QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
        cmdOption->setFocus(Qt::OtherFocusReason);
    }
}

void frmRequestingDoctor::Form_Load()
{
    // A fresh form: nothing of an earlier showing stays in the boxes.
    name()->clear();
    name()->setEnabled(false);
    setTabOrder(cmdOption, code());
    code()->setText(std::exchange(m_attendingDoctorCode, QString()));
    m_answer.reset();
    // No box is being left here, hence the null: a failed check then has no box to send the focus
    // back to. The window is not visible yet, so the name box is not focused either.
    if (!code()->text().trimmed().isEmpty()) CheckDoctorCode(nullptr);
}

// Both boxes change only once a doctor was found. Without a search component, or after a failed or
// cancelled search, they keep their text and the caller tells the user.
bool frmRequestingDoctor::searchDoctor()
{
    if (!Session.CodeSearch) return false;
    const auto doctor = OrSearchWarning([&] { return Session.CodeSearch->SearchDoctors(code()->text().trimmed()); });
    if (!doctor) return false;
    code()->setText(doctor->ResultCode);
    name()->setText(doctor->LastName.trimmed() + QStringLiteral(", ") + doctor->FirstName.trimmed());
    return true;
}

void frmRequestingDoctor::keepFocusIn(QLineEdit* box)
{
    if (!box) return;
    // After the focus change in progress has ended.
    QTimer::singleShot(0, box, [this, box] {
        // The call is queued, so the dialog may have closed in the meantime.
        if (!box->isVisible()) return;
        // Moving the focus back takes it out of the other box, and that focus-out would start
        // another check if the flag were not set.
        m_checking = true;
        box->setFocus(Qt::OtherFocusReason);
        m_checking = false;
    });
}

bool frmRequestingDoctor::CheckDoctorCode(QLineEdit* leaving)
{
    // The search and the message boxes take the focus from this dialog while the check runs. The
    // rollback restores the earlier value on every return path.
    const QScopedValueRollback<bool> busy(m_checking, true);
    // Any code but "0" has to be found, and an empty one goes to the search as well. The name box
    // is closed in that case, since the search fills it.
    if (code()->text().trimmed() != QLatin1String("0")) {
        name()->setEnabled(false);
        if (searchDoctor()) return true;
        MsgBox(QStringLiteral("Doctor code not exist!"), vbInformation, QStringLiteral("Notification"));
        keepFocusIn(leaving);
        return false;
    }
    name()->setEnabled(true);
    const bool empty = name()->text().isEmpty();
    // With code "0" and name "CRUZ", leaving the code box moves the focus to the name box, while
    // leaving the name box lets it go on. With an empty name the focus goes to the name box in
    // both cases.
    if ((leaving == code() || empty) && name()->isVisible()) keepFocusIn(name());
    if (!empty) return true;
    MsgBox(QStringLiteral("Please enter the name of the requesting doctor!"), vbExclamation, QStringLiteral("Notification"));
    if (name()->isVisible()) keepFocusIn(name());
    return false;
}

void frmRequestingDoctor::cmdReqDoc_Click()
{
    if (!searchDoctor()) MsgBox(QStringLiteral("Doctor code does not exist!"), vbInformation, QStringLiteral("Notification"));
}

void frmRequestingDoctor::cmdOption_Click()
{
    // A click on OK takes no focus, so the box being edited still has it and has not been checked;
    // that check runs now. If OK was reached by Tab, the focus-out has already run it.
    QWidget* focus = focusWidget();
    if ((focus == code() || focus == name()) && !CheckDoctorCode(static_cast<QLineEdit*>(focus))) return;
    // A code that was not found on loading leaves the name empty, so OK gives no answer then.
    if (code()->text().isEmpty() || name()->text().isEmpty()) return;
    m_answer = RequestingDoctor{code()->text(), name()->text()};
    accept();
}

bool frmRequestingDoctor::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || (box != code() && box != name())) return QDialog::eventFilter(watched, event);

    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup menu is not in this list, so switching
        // applications does not start a check.
        const bool leftByUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                                || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason
                                || reason == Qt::OtherFocusReason;
        if (leftByUser && !m_checking && isVisible()) CheckDoctorCode(box);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == QLatin1String("'")) return true;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (box == code()) {
            // The old name must not outlive a new code. For "0" the check then finds the name
            // empty and asks for it; for another code the search fills it in.
            name()->clear();
            CheckDoctorCode(code());
        } else {
            // Enter in the name box acts as Tab does, and the focus-out it causes runs the check.
            focusNextChild();
        }
        return true;
    }
    return SendKeyInUpperCase(box, key);
}
