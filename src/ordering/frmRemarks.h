#pragma once
#include "platform/ui/WindowRegistry.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class FlexGrid;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SpecimenPanel;
struct PatientContext;

// The exam the remarks are asked for: its section, the laboratory exam ("" elsewhere), and the
// transplant and dialysis codes (with their texts) of the patient the order is for.
struct ExamRemarksRequest {
    QString deptID, examID;
    QString transplantID, dialysisID, transplantText, dialysisText;
};
// The request for an exam of a section ordered for the patient.
ExamRemarksRequest RemarksRequest(const QString& deptID, const QString& examID, const PatientContext& patient);

// What Enter accepted for the exam: its priority ("Y" Stat, "N" Routine), the remarks and reason as
// typed, the AM pick-up and portable machine boxes, the specimen code ("0" outside the laboratory),
// and the order's transplant and dialysis codes: those of the texts in their hidden boxes, the
// patient's own where a text is of neither list.
struct ExamOrderAnswer {
    QString stat, remarks, reason, specimen;
    bool amPickUp = false, portable = false;
    QString transplantID, dialysisID;
};

// "Remarks Entry": the priority, remarks, reason of procedure and, for a laboratory exam, the
// specimen of the exam being ordered. One instance at a time, made afresh at each opening.
// Enter is the only way to accept it: closed any other way it counts as cancelled and the
// opener adds nothing. It writes nothing to the database; the patient's transplant and dialysis
// codes it answers go with the order's save.
class frmRemarks : public QDialog, public SingleWindow<frmRemarks> {
    Q_OBJECT
public:
    frmRemarks();

    // Runs the loading steps for the exam, shows the dialog modally and answers what Enter accepted;
    // none when closed any other way. The window is unloaded after it returns, and the next
    // instance() is a fresh one.
    std::optional<ExamOrderAnswer> ShowModal(const ExamRemarksRequest& request);
    // What this opening was asked.
    const ExamRemarksRequest& request() const { return m_request; }
    // Greys the specimen row (every non-laboratory opener does).
    void DisableSpecimen();

    QLabel* lblExam = nullptr;
    std::array<QRadioButton*, 2> Option1{}; // 0 "Routine", 1 "Stat"
    QCheckBox* chkAMPickUp = nullptr;
    QFrame* fraSpecimen = nullptr;
    QLabel* lblSpecimen[2] = {};
    QToolButton* cmdSpecimen = nullptr;
    QFrame* fraPT = nullptr;
    QLineEdit* txtPhysiatrist = nullptr;
    QToolButton* cmdPhysiatrist = nullptr;
    QDateTimeEdit *dtpReffered = nullptr, *dtpOrdered = nullptr;
    QRadioButton* optHanded[2] = {};
    QCheckBox* chkPortable = nullptr;
    QPlainTextEdit *txtRemarks = nullptr, *txtReason = nullptr;
    SpecimenPanel* Picture1 = nullptr;
    QLabel* lblHeading = nullptr;        // Picture1's
    FlexGrid* mshflexSpecimen = nullptr; // Picture1's
    QComboBox *cboTransplant = nullptr, *cboDialysis = nullptr;
    QLabel* lblLBExamID = nullptr;
    QPushButton* Command1 = nullptr;

    void Command1_Click();
    void chkAMPickUp_Click();
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void cmdPhysiatrist_Click();
    // Leaving the physiatrist box; false keeps the focus there.
    bool txtPhysiatrist_Validate();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void ListSpecimens();
    // The doctor last found in the physiatrist panel: it outlives the window, and the next opening's
    // panel checks against it.
    static inline QString s_physiatristCode;
    ExamRemarksRequest m_request;
    std::optional<ExamOrderAnswer> m_answer;
};
