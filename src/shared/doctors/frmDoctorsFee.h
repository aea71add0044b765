#pragma once
#include "platform/ui/WindowRegistry.h"

#include "platform/text/Money.h"

#include <QDialog>
#include <QString>
#include <optional>

class FlexGrid;
class QGroupBox;
class QLabel;

// Whose fees one showing of the picker lists.
struct DoctorFeeRequest {
    QString doctorCode, doctorName;
};

// The professional-fee picker: lists the fee items of one doctor (description and amount) and hands
// back the amount of the item picked. Shared by every window that charges a doctor's fee, through
// PickProfessionalFee. Each showing starts with no answer; a close by the frame (Esc included) is a
// cancel: ShowModal answers none.
class frmDoctorsFee : public QDialog, public KeptDialog<frmDoctorsFee> {
    Q_OBJECT
public:
    // Loads the request's list (an error reaches the caller, nothing shown) and shows the picker
    // modally. The amount of the item picked; none when closed without a pick.
    std::optional<Money> ShowModal(const DoctorFeeRequest& request);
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
    DoctorFeeRequest m_request;
    std::optional<Money> m_fee;
};
