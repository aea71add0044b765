/*
 * Lets a user see a station's charge slip counter and move it to a free number. Each time the
 * dialog is shown, the session's station is filled in and its counter read; a user of station
 * "ALL" may then pick another one. Saving, choosing a station and pressing Enter or a non-digit
 * character in the number box all lead to the same verification, which works on the station code
 * in the label and the number in the box. Those two widgets are the state the methods share, so
 * the label must be set before the counter is read or moved.
 */
#include "charging/frmChargeSlipVerification.h"

#include "charging/ChargeSlipCounterRepair.h"
#include "components/StationComponents.h"
#include "components/login/clsCurrentuser.h"
#include "platform/db/Recordset.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "shared/modGlobals.h"
#include "shared/modGlobalsRoutines.h"
#include "platform/ui/TextLimit.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

frmChargeSlipVerification::frmChargeSlipVerification()
{
    setWindowTitle(QStringLiteral("Charge Slip Sequence Number"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    lblheading = new QLabel(QStringLiteral("Charge Slip Sequence Number"), this);
    QFont heading = lblheading->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    lblheading->setFont(heading);
    imgLegend = new QToolButton(this);
    imgLegend->setText(QStringLiteral("X"));
    imgLegend->setToolTip(QStringLiteral("Close"));
    imgLegend->setAutoRaise(true);
    grid->addWidget(lblheading, 0, 0, 1, 3);
    grid->addWidget(imgLegend, 0, 3, Qt::AlignRight);

    lblInfo[0] = new QLabel(QStringLiteral("Charge Slip #"), this);
    lblInfo[1] = new QLabel(QStringLiteral("Nurse Station"), this);
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    // digits only, typed or pasted
    txtChargeSlip->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtChargeSlip));
    // Nine digits reach at most 999999999, well inside the qint64 the number is converted to.
    SetMaxLength(txtChargeSlip, 9);
    // Sends the box's key presses through eventFilter first, which turns some of them into a
    // verification.
    txtChargeSlip->installEventFilter(this);
    lblStation[0] = new QLabel(this);
    lblStation[1] = new QLabel(this);
    for (QLabel* l : lblStation) l->setFrameShape(QFrame::StyledPanel);
    imgSearch = new QToolButton(this);
    imgSearch->setText(QStringLiteral("..."));
    imgSearch->setToolTip(QStringLiteral("Choose the station"));
    grid->addWidget(lblInfo[0], 1, 0);
    grid->addWidget(txtChargeSlip, 1, 1, 1, 3);
    grid->addWidget(lblInfo[1], 2, 0);
    grid->addWidget(lblStation[0], 2, 1);
    grid->addWidget(lblStation[1], 2, 2);
    grid->addWidget(imgSearch, 2, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    lblExit[1] = new QPushButton(QStringLiteral("Save"), this);
    lblExit[0] = new QPushButton(QStringLiteral("Exit"), this);
    // Save is added first and so stands left of Exit, while the indexes keep their meaning for
    // lblExit_Click.
    for (int i : {1, 0}) {
        // In a QDialog an auto-default button would be pressed by Enter; here Enter in the number
        // box is to verify and leave the dialog open.
        lblExit[i]->setAutoDefault(false);
        buttons->addWidget(lblExit[i]);
        connect(lblExit[i], &QPushButton::clicked, this, [this, i] { lblExit_Click(i); });
    }
    grid->addLayout(buttons, 3, 0, 1, 4);
    connect(imgSearch, &QToolButton::clicked, this, [this] { imgSearch_Click(); });
    connect(imgLegend, &QToolButton::clicked, this, [this] { close(); });
}

// Refreshes on every show, so a reopened dialog does not keep the station or number of its last
// use.
void frmChargeSlipVerification::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmChargeSlipVerification::showCounter()
{
    try {
        // The box is written only when the station has a counter; otherwise its text stays.
        if (const std::optional<qint64> counter = ReadChargeSlipCounter(SharedConnection(), lblStation[0]->text()))
            txtChargeSlip->setText(QString::number(*counter));
    } catch (const std::exception& e) {
        ShowErrorNotice(e);
    }
}

void frmChargeSlipVerification::Form_Activate()
{
    lblStation[0]->setText(DbValue::text(Session.CurrentStationID));
    lblStation[1]->setText(DbValue::text(Session.CurrentStationName));
    showCounter();
    // The user is tested first because the session may have none; the button is then disabled.
    imgSearch->setEnabled(Session.CurrentUser && Session.CurrentUser->Station() == QLatin1String("ALL"));
    txtChargeSlip->setFocus();
}

void frmChargeSlipVerification::imgSearch_Click()
{
    clsCodeSearch* search = Session.CodeSearch;
    if (!search) return;
    const auto station = OrSearchWarning([&] { return search->SearchStations(QString()); });
    // Without a chosen station the labels, the box and the counter all stay as they are.
    if (!station) return;
    lblStation[0]->setText(station->ResultCode);
    lblStation[1]->setText(station->Station);
    showCounter();
    // Choosing a station already verifies, so its counter can move without Save being pressed.
    VerifyChargeSlipNumber();
}

// Passes the typed number to the counter routine and shows the number it settled on. If 120 is
// typed and the counter lands on 123, the box and the message both show 123. An empty result means
// that the station has no counter, which is told apart from a failure, reported by exception.
bool frmChargeSlipVerification::VerifyChargeSlipNumber()
{
    std::optional<qint64> number;
    try {
        number = MoveChargeSlipCounterToFreeNumber(SharedConnection(), lblStation[0]->text(), qint64(Fmt::val(txtChargeSlip->text())));
    } catch (const std::exception& e) {
        ShowErrorNotice(e); // the counter stays as it was
        return false;
    }
    if (!number) {
        MsgBox(QStringLiteral("No chargeslip sequence number set for Station ") + lblStation[0]->text().trimmed() +
                   QStringLiteral("."),
               vbInformation, QStringLiteral("Notification"));
        return false;
    }
    txtChargeSlip->setText(QString::number(*number));
    MsgBox(QStringLiteral("Available Charge Slip Number : ") + txtChargeSlip->text().trimmed(), vbInformation, QStringLiteral("Message"));
    return true;
}

// Save closes the dialog whatever the verification returns, as the user has already been told the
// outcome in a message.
void frmChargeSlipVerification::lblExit_Click(int index)
{
    if (index == 1) VerifyChargeSlipNumber();
    close();
}

bool frmChargeSlipVerification::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtChargeSlip || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Qt reports the main Enter key and the one on the number pad as different keys. Their text is
    // not printable, so without this flag the next test would pass them on as ordinary keys.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const QString text = key->text();
    // keys that type no character (arrows, Delete, Tab) keep their ordinary meaning
    if (!enter && (text.isEmpty() || !text.at(0).isPrint())) return false;
    // False lets the box handle the key, true swallows it. Typing "7" enters the digit; typing "a"
    // verifies and enters nothing. Backspace and Ctrl+V carry control characters, so the test
    // above has already let them through to edit and paste.
    if (!enter && text.size() == 1 && text.at(0).isDigit()) return false;
    VerifyChargeSlipNumber(); // every other key is taken as "check now"
    return true;
}
