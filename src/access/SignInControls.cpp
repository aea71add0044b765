/*
 * Builds and runs what the sign-in dialogs have in common. BuildSignInControls comes first, since
 * it creates the boxes that the other two functions use; StartSignIn resets them for a showing,
 * and SignedInUser checks what was typed against the current station.
 */
#include "access/SignInControls.h"

#include "access/AccessCheck.h"
#include "access/KeptDialog.h"
#include "shared/modGlobals.h"

#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QVBoxLayout* BuildSignInControls(QDialog* dialog, const char* const captions[4], QLabel* headings[4], QLineEdit*& userId,
                                 QLineEdit*& accessCode)
{
    // All four captions must be given and are read as Latin-1. The dialog is the parent of each
    // label and deletes it.
    for (int i = 0; i < 4; ++i) headings[i] = new QLabel(QString::fromLatin1(captions[i]), dialog);
    QFont title = headings[0]->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    headings[0]->setFont(title);
    // The boxes are handed back through the reference parameters, so the caller's own pointers are
    // set here.
    userId = new QLineEdit(dialog);
    userId->setObjectName(QStringLiteral("txtUserID"));
    accessCode = new QLineEdit(dialog);
    accessCode->setObjectName(QStringLiteral("txtAccessCode"));
    accessCode->setEchoMode(QLineEdit::Password);

    // Constructing the layout on the dialog installs it, so the dialog must not have a layout yet.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(headings[0]);
    layout->addWidget(headings[1]);
    auto* grid = new QGridLayout;
    grid->addWidget(headings[2], 0, 0);
    grid->addWidget(userId, 0, 1);
    grid->addWidget(headings[3], 1, 0);
    grid->addWidget(accessCode, 1, 1);
    layout->addLayout(grid);
    return layout;
}

void StartSignIn(QDialog* dialog, QLineEdit* userId, QLineEdit* accessCode)
{
    userId->clear();
    accessCode->clear();
    userId->setFocus();
    CentreOnScreen(dialog);
}

std::optional<QString> SignedInUser(const QLineEdit* userId, const QLineEdit* accessCode)
{
    return CheckUserDepartmentAccess(SharedConnection(), userId->text(), accessCode->text(), Session.CurrentStationID.toString());
}
