#pragma once
#include "shared/CheckedSave.h"
#include "shared/patient/PatientContext.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Post New Diet": changes the diet of the patient it is given after a user validation.
class frmPostDiet : public QDialog {
    Q_OBJECT
public:
    explicit frmPostDiet(const PatientContext& patient, QWidget* parent = nullptr);
    // Runs the dialog: the name of the diet posted, none when nothing was posted.
    std::optional<QString> ShowModal();
    QLineEdit *txtOldDiet = nullptr, *txtNewDiet = nullptr, *txtDietCode = nullptr, *txtRemarks = nullptr;
    QPushButton* cmdSearchDiet = nullptr;
    QCheckBox* chkExtraMeal = nullptr;
    QPushButton* Command1[2] = {}; // "Save New diet", "Cancel"
    void Form_Load();
    void cmdSearchDiet_Click();
    void Command1_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LoadCurrentDiet();
    void searchDiet(const QString& text);
    PatientContext m_patient;
    QString m_loadedRemarks;
    BasisValues m_read; // the diet as stored when the window read it
    std::optional<QString> m_posted;
};
