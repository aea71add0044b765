#pragma once
#include "platform/ui/WindowRegistry.h"
#include "shared/CheckedSave.h"
#include "shared/UnsavedWork.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class Recordset;

// "Cathlab Registration Entry": a person becomes a case of the department, or a case's
// registration is edited. The opener sets the properties (and, from the master patient search,
// the boxes) before the window loads at its first showing; "&Save/Print" checks, saves in one
// transaction, prints the registration form and closes.
class frmRegistration : public QDialog, public SingleWindow<frmRegistration> {
    Q_OBJECT
public:
    frmRegistration();

    // The window for a road that opens it: one already shown for a person (opened modelessly from
    // the general list) is closed first, and the user is asked first when it holds unsaved work
    // (handedOver names whom the new road opens it for). None when the user stays on the one shown,
    // which is brought forward. The window answered is unloaded, so it loads at its showing.
    static frmRegistration* Afresh(const QString& handedOver);
    // What was typed or chosen since the window loaded: every box and choice but the clock.
    UnsavedWork Work{this};
    // The person's name as the window shows it ("LAST, FIRST MIDDLE").
    QString PersonShown() const;

    // Stored; they take effect when the window loads (its first showing).
    QString Pno, IDNo;
    // "I" or "O": the type of the stay or visit the window loads and saves, set when it loads.
    QString PatientType;
    bool CurrentlyRegistered = false;
    bool EditCathLabPatient = false;
    // The master patient search's hospital-card road: the window loads the carded person (Pno).
    bool RegisterByHospNum = false;
    // The numbers of the last save.
    QString RegHospNum, RegIDNum, RegOPDNum;

    QGroupBox* Frame1;   // "Patient Name"
    QGroupBox* Frame2;   // "Hospital Information"
    QGroupBox* Frame3;   // "Personal Information"
    QGroupBox* Frame4;   // "Hospital Plan"
    QGroupBox* Frame5;   // "Admitting Diagnosis"
    QGroupBox* Frame7;   // "Gender"
    QGroupBox* Frame8;   // birth date and age
    QGroupBox* Frame9;   // attending physician

    QLineEdit *txtLastName, *txtFirstName, *txtMiddleName;
    QLineEdit *txtHospNum, *txtIDNum, *txtCLNum;
    QDateEdit* dtAdmDate;
    QLineEdit* txtTime;
    QRadioButton *optMale, *optFemale;
    QLineEdit *txtBirthDate, *txtAge;
    QComboBox* cboCivilStatus;
    QLineEdit *txtBirthPlace, *txtHouseStreet, *txtBarangay, *txtZipCode, *txtZipCodeName4, *txtOccupation;
    QLineEdit *txtNationalityID, *txtNationality, *txtEmail, *txtMobile, *txtTelNum, *txtReligionID, *txtReligion;
    QLineEdit *txtSpouse, *txtSpouseEmployer, *txtFather, *txtMother;
    QLineEdit *txtContactName, *txtContactRelation, *txtContactContact, *txtContactAddress;
    QRadioButton* optHospPlan[2];
    QLineEdit *txtAccountID, *txtAccount, *txtDoctorID, *txtDoctorName, *txtChiefComplain;
    QPushButton *cmdSearchAccount, *cmdSearchNationality, *cmdSearchReligion, *cmdSearchZip, *cmdDoctor;
    QPushButton *cmdSave, *cmdClose;
    QTimer* Timer1;

    // False when a read failed (told): the form does not hold the person whole.
    bool Form_Load();
    void cmdSave_Click();
    void cmdClose_Click();
    void optHospPlan_Click(int index);
    void Timer1_Timer();
    // The code look-ups (kinds of the code search: 3 company, 7 nationality, 2 religion, 0 zip
    // code, 1 doctor); True when a row was chosen.
    // leaving: run because the focus left the box, which then goes where the user went, not on to
    // the box after it
    bool LookUpCode(int kind, bool leaving = false);
    // The birth date check; False when it keeps the focus in the box.
    bool txtBirthDate_Validate();
    // The mobile number check; True when the number is valid.
    bool txtMobile_Validate();
    bool ValidateRegistration();
    bool SaveRegistration();
    // After a save (or one whose answer was lost, found kept): the window and the general list
    // close, and the case list shows a new case.
    void CloseAsSaved(bool edit);
    // The frames the openers enable and the name boxes they unlock.
    void OpenForEntry();
    // Selects the civil status list item that matches the text ("WIDOW/ER" is "Widow").
    void MatchCivilStatus(const QString& value);
    // The birth date box's text as shown ("  /  /    " when empty).
    QString birthDateText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadPatientByIDNo();
    void LoadPatientByHospNum(const QString& hospNum);
    void fillPerson(const Recordset& rs, bool matchCivilStatus);
    void keepFocus(QWidget* w);
    bool m_loaded = false;
    bool m_focusPlaced = false;
    // The road the window loaded for (an edit: the case's numbers): its save acts on these, never
    // on a road or person handed to it after it loaded.
    struct LoadedFor {
        QString hospNum, idNum, caseNum;
        bool editCase = false;
    } m_for;
    // The last save's failure was told in its own words (an open case, a change elsewhere kept, the
    // error that stopped it): no second notice follows.
    bool m_failureTold = false;
    // The person and stay as loaded (RegistrationAsRead), and the numbers they were read for.
    BasisValues m_read;
    QString m_readFor;
    void KeepRead(const QString& hospNum, const QString& idNum);
};
