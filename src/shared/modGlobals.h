#pragma once
// The state of one run, shared by every window, in two owned groups: the session (objects of the run,
// station, server, hospital) and the patient the lists selected. Each group has a reset() that its
// owner calls, so a selection of an earlier action never reaches the next one. Dialogs answer with a
// value; none leaves its answer here.
#include <QDateTime>
#include <QString>
#include <QVariant>

class clsCurrentuser;
class clsCodeSearch;
class KeyPress;
class clsPatientSearch;
class clsDrug;
class clsICDCodeSearch;
class NurseActivityComponent;
class clsListDrugs;
class Labresultviewer;
class clsChargeSlip;
class clsIssuedMedicines;
class Patient;
class clsCF4;
class clsParameters;
class Connection;
class QObject;

struct HospitalInfoFlags {
    bool Bygeneric = false;
    bool IsNursePrint = false;
    bool IsLBDirectCharging = false, IsXRDirectCharging = false, IsCTDirectCharging = false,
         IsUSDirectCharging = false, IsHSDirectCharging = false;
    bool IsShowAmount = false;
    bool IsPrintChargeSlip = false;
    bool IsAllowSupervisorCodeForCancellationOfCharges = false;
    bool IsAllowClinicalAssessmentWithoutValidation = false;
    bool IsAllowEntryOfReasonForCancellation = false;
    int PSIOxygenComputationType = 0;
    bool isstat = false;
    bool AllowZeroOnHand = false;
    bool IsCompanyPrice = false;
    bool HighAlert = false;
    bool IsAllowOPDShowLabSpecimen = false;
};

struct NursingSettingsFlags {
    bool ShowPrecautions = false;
    bool ValidateUnusedMedClearance = false;
    bool NoRequestingAfterFinalNotice = false;
    bool PrintPHCSRequest = false;
};

// The run itself: the objects the start-up creates (released at the end of the run), the station, the
// server and the hospital information. Filled at start-up and log-in; reset only with the whole run.
struct SessionState {
    clsCurrentuser* CurrentUser = nullptr;
    clsCodeSearch* CodeSearch = nullptr;
    KeyPress* KeyPressHelper = nullptr;
    KeyPress* KeyPressHelper2 = nullptr;
    clsPatientSearch* PatientSearch = nullptr;
    clsDrug* DrugCatalog = nullptr;
    clsICDCodeSearch* ICDCodeSearch = nullptr;
    NurseActivityComponent* RequestService = nullptr;
    NurseActivityComponent* ResultService = nullptr;
    NurseActivityComponent* ConfinementService = nullptr;
    NurseActivityComponent* ConfinementResultService = nullptr;
    clsListDrugs* DrugList = nullptr;
    clsListDrugs* DrugListCSR = nullptr;
    Labresultviewer* LabResultViewer = nullptr;
    clsChargeSlip* ChargeSlipList = nullptr;
    clsIssuedMedicines* IssuedMedicineList = nullptr;
    Patient* PatientRecord = nullptr;
    clsCF4* CF4Checker = nullptr;
    QObject* LabTabularFormatter = nullptr;

    QVariant CurrentStationID;
    QVariant CurrentStationName;
    QDateTime ServerDate;
    QString DcomServerName;
    // The station parameter as last read: whether a unit price may be typed on every entry row. Read,
    // never written, by the entry windows (the charging entry derives its own per-row flag from it).
    bool AllowEditAmount = false;

    // Hospital information and station settings (filled by LoadHospitalInfo).
    QString HospName, HospAddress, HospPhone, HospClientName;
    HospitalInfoFlags HospitalInfo;
    NursingSettingsFlags NursingSettings;

    QString PendingExamMessageHead, PendingExamMessageTail;
    bool AltGridLayout = false;

    void reset() { *this = SessionState(); }
};

// The patient the patient lists selected, written by the lists alone (src/patients). A list resets it
// before it selects; a window that acts on a patient keeps its own copy of what it needs, since another
// list may select meanwhile.
struct SelectionState {
    QString SelectedHospNum, SelectedIDNum, SelectedPatientType, SelectedPatientName, SelectedPatientAddress,
        SelectedCompany, SelectedAdmissionDate, SelectedDischargeDate, SelectedRoom, SelectedRoomRate,
        SelectedRoomClass, SelectedAccountNum;
    int SelectedListRow = 0, SelectedGridRow = 0;

    void reset() { *this = SelectionState(); }
    bool operator==(const SelectionState&) const = default;
};

extern SessionState Session;
extern SelectionState Selection;

// The one station-parameters object, created on first use.
clsParameters& StationParameters();
bool StationParametersCreated();

// The run's connection (CurrentUser's sqlConnection); throws DbError when there is none.
Connection& SharedConnection();

// Empties every group of the run and ends every patient lent to the main window's patient menus
// (tests start each case from a fresh run).
void ResetGlobals();
