#pragma once
#include "access/KeptDialog.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// A supervisor's approval of a cancellation, after the user validation. Show it modally;
// afterwards approvedBy() holds the approving supervisor (none: refused or cancelled). Actions go
// through ApproveBySupervisor (ActionApproval.h), which also words the approved reason.
class frmSupervisorAccessCode : public QDialog, public KeptDialog<frmSupervisorAccessCode> {
    Q_OBJECT
public:
    frmSupervisorAccessCode();

    QLabel* lblHeading[4] = {};
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QPushButton* cmdOption[2] = {};   // 0 "OK", 1 "Close"

    // The supervisor's user ID when one approved during the last showing.
    const std::optional<QString>& approvedBy() const { return m_approvedBy; }
    // The check itself could not be made (told by the error notice): nobody was refused.
    bool checkFailed() const { return m_checkFailed; }

    void cmdOption_Click(int index);
    void reject() override;   // Escape, "Close" or the frame: cancelled

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool ValidateUserAccess();
    void approve();
    std::optional<QString> m_approvedBy;
    bool m_checkFailed = false;
};

// What an approval puts in front of the reason typed at the validation ("Allowed ").
QString SupervisorApprovalWord();
