#pragma once
#include "shared/patient/PatientContext.h"
#include "workspace/ChartRequestData.h"

#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;

// "Precautions Entry": the precautions of the admission it is given, read and, after a user
// validation, changed.
class frmPrecautions : public QDialog {
    Q_OBJECT
public:
    explicit frmPrecautions(const PatientContext& patient, QWidget* parent = nullptr);
    // Runs the dialog: the precautions saved, none when nothing was saved.
    std::optional<QString> ShowModal();
    QPlainTextEdit* txtPrecautions = nullptr;
    QPushButton* cmdBtn[2] = {}; // 0 "Close", 1 "Edit" / "Save"
    void Form_Load();
    void cmdBtn_Click(int index);

private:
    PatientContext m_patient;
    std::optional<QString> m_saved;
    ChartRequestData::PrecautionsRead m_read; // the precautions as stored when the window read them
};
