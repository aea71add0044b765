#pragma once
#include "access/KeptDialog.h"
#include "access/UserValidation.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// Identifies the person who performs a posting or a cancellation. Show it modally; afterwards
// answer() holds the user who passed the check (none: refused or cancelled). In cancelling mode
// (PostOrCancel = 1) it also takes the reason, which the answer carries. Actions go through
// ValidateUser (UserValidation.h) rather than showing it themselves.
class frmTransaction_UserValidation : public QDialog, public KeptDialog<frmTransaction_UserValidation> {
    Q_OBJECT
public:
    frmTransaction_UserValidation();

    // 0 posting, 1 cancelling; set by the caller before each showing, back to 0 when it closes.
    int PostOrCancel = 0;
    // The longest reason the action's column takes (0: no limit); set with PostOrCancel, back to 0
    // when the dialog closes.
    int ReasonMaxLength = 0;

    QLabel* lblHeading[4] = {};
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QGroupBox* fraRemarks = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QToolButton* Command1 = nullptr;
    QPushButton* cmdOK = nullptr;

    // The user who passed during the last showing; none until one does.
    const std::optional<ValidatedUser>& answer() const { return m_answer; }
    // The check itself could not be made (the database did not answer; told by the error notice):
    // nobody was refused, so no caller asks to try a user again as if one were.
    bool checkFailed() const { return m_checkFailed; }

    void cmdOK_Click();
    void Command1_Click();
    void reject() override;   // Escape or the frame: cancelled
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    std::optional<QString> ValidateUserAccess();
    std::optional<ValidatedUser> m_answer;
    bool m_checkFailed = false;
};
