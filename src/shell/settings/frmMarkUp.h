#pragma once
#include "shared/MainWindowLinks.h"

#include <QDialog>

#include <optional>

class FlexGrid;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The mark-up choice while charging: the caller shows it modally and then takes answer(). Every
// showing starts without an answer; closing it any other way than OK answers none.
class frmMarkUp : public QDialog {
    Q_OBJECT
public:
    explicit frmMarkUp(QWidget* parent = nullptr);

    QLabel* lblHeading;
    QCheckBox* chkHoliday;
    QRadioButton* opt30[2]; // "30% for Scheduled", "60% for STAT"
    QCheckBox* chkMarkup;
    QLabel* Label1;
    FlexGrid* mshFlexMarkUp;
    QPushButton* cmdOption; // OK
    QPushButton* cmdCancel;

    void Form_Load();
    void chkHoliday_Click();
    void chkMarkup_Click();
    void cmdOption_Click();
    void cmdCancel_Click();

    // OK's choice (no mark-up for a row without a known operation); none when not accepted.
    std::optional<MarkupChoice> answer() const { return m_answer; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearRateOptions();
    bool m_loaded = false;
    std::optional<MarkupChoice> m_answer;
};
