#pragma once
#include <QDialog>
#include <QString>

#include <optional>

class FlexGrid;
class SpecimenPanel;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// What "&Ok" accepted for a clinical assessment line: the remarks on one line, and the specimen code
// of a laboratory exam ("" for another section).
struct AssessmentLineRemarks {
    QString remarks, specimen;
};

// "Entry for Clinical Assessment Remarks and Lab Specimen": the remarks of one clinical assessment
// line and, for a laboratory exam, the specimen to take. Made afresh for each line: the caller
// sets ExamID and DeptID and runs ShowModal(). It writes nothing to the database.
class frmClinicalAssessmentRemarks : public QDialog {
    Q_OBJECT
public:
    explicit frmClinicalAssessmentRemarks(QWidget* parent = nullptr);

    QString ExamID, DeptID;

    // Loads the dialog from the two properties and shows it modally: what "&Ok" accepted; none when
    // closed any other way.
    std::optional<AssessmentLineRemarks> ShowModal();

    QPlainTextEdit* txtRemarks = nullptr;
    QLabel* lblSpecimen[3] = {};
    QToolButton* cmdSpecimen = nullptr;
    QFrame* fraSpecimen = nullptr;
    SpecimenPanel* Picture1 = nullptr;
    QLabel* lblHeading = nullptr;        // Picture1's
    FlexGrid* mshflexSpecimen = nullptr; // Picture1's
    QPushButton* cmdOption = nullptr;

    void Form_Load();
    void Form_Activate();
    void Form_Click();
    void cmdSpecimen_Click();
    void mshflexSpecimen_Click();
    void cmdOption_Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool isLaboratory() const;
    void limitRemarks();

    std::optional<AssessmentLineRemarks> m_answer;
};
