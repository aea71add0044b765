#pragma once
// What both sign-in dialogs (the user validation and the supervisor's approval) are made of and
// do alike: four captions (the first a bold title), the user ID and the masked access code.
#include <QString>

#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// Makes the captions and the two boxes and lays them out: the title, the line below it, then each
// box right of its caption. The dialog's layout is returned for what follows them.
QVBoxLayout* BuildSignInControls(QDialog* dialog, const char* const captions[4], QLabel* headings[4], QLineEdit*& userId,
                                 QLineEdit*& accessCode);
// Each showing starts with both boxes empty, in the user ID, the dialog in the screen's centre.
void StartSignIn(QDialog* dialog, QLineEdit* userId, QLineEdit* accessCode);
// The user's name when the typed ID and code may act in this station's department. Errors reach
// the caller.
std::optional<QString> SignedInUser(const QLineEdit* userId, const QLineEdit* accessCode);
