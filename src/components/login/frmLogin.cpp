/*
 * Builds the modal sign-in dialog and turns its OK button into a log-in attempt. The dialog checks
 * nothing itself: both texts go to the owning clsCurrentuser, whose logIn opens the database when
 * none is open yet, checks the user and shows its own box on failure. The answer then decides
 * whether the dialog closes as accepted, closes as rejected or stays for another try. The owner is
 * kept as a plain pointer and must outlive the dialog.
 */
#include "components/login/frmLogin.h"

#include "components/login/clsCurrentuser.h"
#include "platform/ui/TextLimit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogin::frmLogin(clsCurrentuser* owner, QWidget* parent) : QDialog(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Talvero - Log In"));
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("<b>CATH LABORATORY</b><br>Please sign in."), this);
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    SetMaxLength(txtUserID, 20);
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    SetMaxLength(txtAccessCode, 50);
    lblDatabase = new QLabel(this);
    lblDatabase->setWordWrap(true);
    lblDatabase->setStyleSheet(QStringLiteral("color: #555;"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), txtUserID);
    form->addRow(QStringLiteral("Access Code"), txtAccessCode);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(lblDatabase);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    txtUserID->installEventFilter(this);

    // settings() can throw; its message then goes into the label and the dialog is still built.
    // When ShowMain opens the dialog the settings are already loaded, so the kept copy is answered
    // here.
    try {
        const LoginSettings& s = m_owner->settings();
        QString text = QStringLiteral("Database: %1").arg(s.connection.describe());
        if (s.wasCreated) text += QStringLiteral("\nA new settings file was written: %1").arg(s.file);
        lblDatabase->setText(text);
    } catch (const std::exception& e) {
        lblDatabase->setText(QString::fromStdString(e.what()));
    }
    resize(360, sizeHint().height());
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the user ID goes on to the access code.
    if (watched == txtUserID && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            txtAccessCode->setFocus();
            // True swallows the key; passed on, Enter would also press the default OK button
            // before the access code is typed.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::cmdOK_Click()
{
    // An empty text means success. A failure text was already shown in a box by logIn, so it is
    // not shown again here.
    const QString failure = m_owner->logIn(txtUserID->text(), txtAccessCode->text());
    if (failure.isEmpty()) {
        accept();
        return;
    }
    // After a wrong ID or code the connection is still held, so this is false and the dialog
    // stays. It is true only when opening failed for a reason another try would not cure.
    if (!m_owner->sqlConnection() && !m_owner->mayTryAgain()) {
        // the database could not be reached: the program ends
        reject();
        return;
    }
    // (a database kept busy by another session: the log-in is given back, to try again)
    // The ID stays; the code is typed again where it does not show.
    txtAccessCode->clear();
    txtAccessCode->setFocus();
}
