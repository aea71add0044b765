#pragma once
#include "shared/UnsavedWork.h"

#include <QDialog>

class FlexGrid;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

// "Catheterization Laboratory - Schedule Entry": requests for procedure slots (pending), their
// confirmation with the final date, time and procedure, their revoke, and the schedule reports.
class frmCathlabSched : public QDialog {
    Q_OBJECT
public:
    explicit frmCathlabSched(QWidget* parent = nullptr);

    // Preset patient, copied into the entry at every reset until the user picks a patient.
    QString PxName, HospNo, IDNo;

    QLineEdit *txtPxName, *txtHosp, *txtID;
    QPushButton* cmdSearchPatient;
    QDateEdit* dtpSchedule0;  // schedule date
    QTimeEdit* dtpSchedule1;  // start time
    QLineEdit* txtOperation1; // procedure
    QPlainTextEdit* txtRemarks;
    QPushButton* cmdSaveReq;
    FlexGrid* grdPending;
    QPushButton *cmdEdit, *cmdRevoke;
    QRadioButton* optConfirmed[2];
    QDateEdit* dtpDateConfirmed;
    FlexGrid* grdConfirmed;
    QPushButton *cmdRevokeConfirmed, *cmdPrint, *cmdPrintSchedDetails, *cmdSchedLogbook, *cmdClose;
    QFrame* pctConfirm;
    QLineEdit* txtPNameConfirm;
    QDateEdit* dtpScheduleConfirm;
    QTimeEdit* dtpStartTimeConfirm;
    QLineEdit* txtProcedureConfirm;
    QPlainTextEdit* txtRemarksConfirm;
    QPushButton *cmdConfirmSave, *cmdCancel;

    // The request the confirmation panel shows: Edit sets it, Cancel clears it, never the entry's
    // emptying (a request save found kept while the panel is open).
    QString SelectedRequestKey;
    // What the entry holds for its patient: a procedure, remarks, a date or time set.
    UnsavedWork Work{this};

    void Form_Load();
    void ClearScheduleRequestEntry();
    void PreparePendingGrid();
    void PrepareConfirmedGrid();
    // False when the list could not be read: it is emptied and says so, the failure told unless tell is false.
    bool LoadScheduleRequests(const QString& status, const QDate& date, const QString& flag, bool tell = true);
    void FormatScheduleGrids();
    void ReloadLists();
    void cmdSearchPatient_Click();
    void cmdSaveReq_Click();
    void cmdEdit_Click();
    void cmdConfirmSave_Click();
    void cmdCancel_Click();
    void Revoke(bool confirmedList);
    void optConfirmed_Click(int index);
    void dtpDateConfirmed_Change();
    void cmdPrint_Click();
    void cmdSchedLogbook_Click();
    void cmdPrintSchedDetails_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setConfirming(bool on);
    // After a request saved: the entry emptied and the lists read again.
    void AfterRequestSaved();
    // After a confirmation: the lists read again, the patient's next request chosen, the panel closed.
    void AfterConfirmed();
    // After a confirmation the pending list is read again: the current row is another pending request
    // of the admission just confirmed, or none, so that Enter never opens another patient's request
    // the user did not choose (the first row, whoever's it was, became current).
    void ChoosePatientsNextRequest();
    QString m_patientName; // the name the patient boxes were last given; a name typed over it is a search
    QString m_confirmingAdmission; // the admission of the request the confirmation panel shows
    // The list's current row, 0 when none is chosen.
    int currentDataRow(FlexGrid* grid) const;
    // A row of the list that holds a request (not the blank row of an empty list).
    static bool holdsRequest(FlexGrid* grid, int row);
};
