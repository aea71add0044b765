#pragma once
#include "platform/ui/WindowRegistry.h"

#include "platform/text/Money.h"

#include <QDialog>
#include <QString>
#include <optional>

class FlexGrid;
class QGroupBox;
class QLabel;

// The professional-fee picker: lists the fee items of one doctor (description and amount) and hands
// back the amount of the item picked. Shared by every window that charges a doctor's fee. Callers
// set DoctorCode and DoctorName, ask SearchRecord, and only when it is True call ShowModal, which
// answers the fee picked. Each showing starts with no answer; a close by the frame (Esc included) is
// a cancel: ShowModal answers none.
class frmDoctorsFee : public QDialog, public KeptDialog<frmDoctorsFee> {
    Q_OBJECT
public:
    QString DoctorCode;
    QString DoctorName;

    // True when the doctor has fee items that count. A database error reaches the caller.
    bool SearchRecord();
    // Loads the list (an error reaches the caller, nothing shown) and shows the picker modally. The
    // amount of the item picked; none when closed without a pick.
    std::optional<Money> ShowModal();
    // The answer of the last showing.
    const std::optional<Money>& answer() const { return m_fee; }

    QLabel* lblDoctor;
    FlexGrid* mshFlexDoctorsFee;
    QGroupBox* fraMessage;
    QLabel* lblMsg;

    void LoadDoctorFees();
    void mshFlexDoctorsFee_DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class KeptDialog<frmDoctorsFee>;
    frmDoctorsFee();
    std::optional<Money> m_fee;
};
