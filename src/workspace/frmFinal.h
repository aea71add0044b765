#pragma once
#include <functional>
#include <optional>
#include "platform/ui/WindowRegistry.h"
#include "results/WorkspacePageFlags.h"
#include "shared/CheckedSave.h"
#include "shared/UnsavedWork.h"
#include "shared/patient/PatientContext.h"

#include <QPointer>
#include <QListWidget>
#include <QWidget>

class FlexGrid;
class ListGrid;
class QCalendarWidget;
class QDateTime;
class QLabel;
class QTreeWidget;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class Recordset;
class ResultsPage;
struct RequestingDoctor;
struct ValidatedUser;

// The procedures workspace: one patient's header, the pages of ordering, request status, results,
// chart and clinical summary, and the action bar. It exists once; referring to it loads it. Every
// window opened from it is given a copy of the open patient (Patient), never its boxes.
class frmFinal : public QWidget, public SingleWindow<frmFinal> {
    Q_OBJECT
public:
    frmFinal();
    ~frmFinal() override;

    // Header boxes: they show Patient, which is what the workspace and its windows read (only
    // setPatient writes txtID and txtPno).
    QLineEdit *txtID = nullptr, *txtPno = nullptr, *txtPatient = nullptr, *txtSex = nullptr, *txtStatus = nullptr,
              *txtDob = nullptr, *txtAge = nullptr, *txtRoom = nullptr, *txtPxAccount = nullptr, *txtDoctor1 = nullptr,
              *txtDoctor2 = nullptr, *txtDoctor3 = nullptr, *txtDateAdmitted = nullptr, *txtDateDischarged = nullptr,
              *txtDiagnosis = nullptr, *txtAdiet = nullptr, *txtBloodType = nullptr;
    // Boxes of the profile page that the header load fills.
    QLineEdit *txtADMDiagnosis = nullptr, *txtChiefComplaints = nullptr, *txtImpression = nullptr,
              *txtMannerOfAdmission = nullptr;
    QLabel* lblPhilhealth[2] = {};
    class QFrame* pctMeter = nullptr; // "Loading Patient Records" while the request status loads
    QLabel* lblMeter = nullptr;
    // The open patient: the hand-off gives its numbers (setPatient), the header load the rest,
    // its membership and admission type included. The ordering, the gates and every window opened
    // from here act on this copy.
    PatientContext Patient;
    // Opens the patient: the header and pages of the previous one emptied, every page marked
    // stale, and the header loaded from the patient's numbers at once. Another patient than the
    // one shown while unsaved work is held asks first: false when the user stays on the one shown
    // (nothing changed); going on drops that work. The same admission again only reloads it.
    // whenStayRead runs once the stay is read and the request status's reads are on their way (not
    // when the load fails before): the hand-off brings the window forward there, while the server reads.
    bool setPatient(const PatientContext& patient, const std::function<void()>& whenStayRead = {});
    // What the pages hold for the patient: the orders to send, a new or edited note, vital signs,
    // the profile, an operating-room request; every box of the pages but those declared where
    // they are built to hold none (the dates and shift a page fills in, a booking looked at, the
    // built summary, the pick lists whose ticks are the orders). Settled as each page loads and saves.
    UnsavedWork Work{this};
    // The pages loaded on their next showing; setPatient and the window's load mark them all.
    WorkspacePageFlags Pages;

    QTabWidget* tabSSTab1 = nullptr;
    QTabWidget* tabSSTab2 = nullptr; // the results tab's section strip (Results->tabSSTab2)
    ResultsPage* Results = nullptr;   // the results tab
    QTimer* Timer1 = nullptr; // F5 and a room transfer: the open patient read again on the tick
    QCalendarWidget* MonthView1 = nullptr;

    // Operating-room schedule request.
    class DaySchedule* Schedule1 = nullptr;
    class QDateEdit* dtpSchedule = nullptr;
    class QComboBox* cboStartTime = nullptr;
    QLineEdit* txtOperation[2] = {};        // 0 code, 1 name
    QLineEdit* txtSurgeon[2] = {};
    QLineEdit* txtAnesthesiologist[2] = {};
    QLineEdit* txtScheduleRemarks = nullptr;
    QPushButton *cmdProcedure = nullptr, *Command1 = nullptr, *Command2 = nullptr;
    QPushButton* cmdSaveSchedule[3] = {};   // "Save", "Exit", panel "Exit"
    QWidget* pictSchedule = nullptr;
    QLineEdit* txtScheduleRoom2 = nullptr;
    QLineEdit* txtDuration[6] = {};         // 2 start, 3 length, 4 details, 5 date
    void LoadORRooms();
    // The request emptied and set to today, then the day's bookings read again.
    void ResetScheduleEntry();
    void ClearScheduleEntry();
    // The rooms, the day's layout and its bookings, read as the page is shown.
    void LoadSchedulePage();
    void LoadORSchedule();
    void MonthView1_DateClick(const QDate& day);
    void Schedule1_BookingEvent(int number);
    void cmdSaveSchedule_Click(int index);
    // True when a doctor was chosen.
    bool SearchDoctor(QLineEdit* const* pair);
    void cmdProcedure_Click();
    // Keys of the request's boxes: Enter searches, doctors' names in capitals. True: handled.
    bool ScheduleKey(QObject* watched, const class QKeyEvent* key);

    // Ordering page.
    FlexGrid* mshflexOrders = nullptr;      // 18 columns, exam code in column 2
    FlexGrid* mshflexProfileList = nullptr; // the hidden profile grid beside it
    QListWidget *lstListLaboratory = nullptr, *lstListXray = nullptr, *lstListUltra = nullptr, *lstListOthers = nullptr;
    QPushButton *cmdLabMore = nullptr, *cmdXrayMore = nullptr, *cmdUltraMore = nullptr, *cmdSave = nullptr,
                *cmdDelete = nullptr;

    void mshflexOrders_DblClick();
    void cmdDelete_Click();
    void lstListOthers_Click(QListWidgetItem* item);
    void cmdLabMore_Click();
    void cmdUltraMore_Click();
    void cmdXrayMore_Click();
    // Set by CheckPatientRoom: the patient lies in another room than the header shows.
    bool PatientTransferred = false;
    // False, after its notice, when the check could not run.
    bool CheckPatientRoom();
    // Sends the orders in one transaction; true when they were saved. A failure is shown and
    // leaves the orders on screen, the request lists read again (not when records another session
    // held past the lock wait stopped it: the lists read them too, and would wait once more).
    bool SaveOrders(const ValidatedUser& user, const RequestingDoctor& doctor);
    // After a save (or a validation given up): the request lists read again, the orders and the
    // pickers the save unloads emptied.
    void startOrdersAfresh();
    // The laboratory request form of the save that took refNum.
    void SaveLabRequestForm(const QDateTime& serverDate, const QString& refNum, const RequestingDoctor& doctor);
    void PrintLabRequestForm(const QString& stat, const QString& section, const QString& refNum, const RequestingDoctor& doctor);
    // The request number of the laboratory request of the last save (when it gave one).
    QString LastRequestNum;

    // Request status page: 0 processed, 1 pending, 2 exams with results; the assessments.
    ListGrid* mshflexProcessed[3] = {};
    ListGrid* MSHFlexList = nullptr;
    class QGroupBox* fraList = nullptr;
    QLineEdit* txtMessage = nullptr;
    QLabel* imgRequest[4] = {};
    QPushButton* cmdView0 = nullptr;
    void mshflexProcessed_DblClick(int index);
    void cmdView_Click(int index);

    // Request status page: the nurse reports and the pending-request images.
    FlexGrid* mshflexReports = nullptr;
    QPushButton* imgPendingRequest[2] = {};
    // A second way to some nurse reports; hidden and disabled, nothing shows them.
    QLabel* lblReports[7] = {};
    void lblReports_Click(int index);
    void lblReports_MouseMove(int index);
    QPushButton *cmdResultX2 = nullptr, *cmdResultU2 = nullptr, *cmdCtexit2 = nullptr;

    // Nurses' notes: "Notes Entry" and "Past Notes".
    QTabWidget* SSNotebookNotes = nullptr;
    class QDateTimeEdit* dtpNotes[4] = {}; // 0 date, 1 time of a new note; 2 date, 3 time of a past one
    class QComboBox* cboShift[2] = {};
    class QPlainTextEdit *txtNotesEntry = nullptr, *txtPrevNotes = nullptr;
    QPushButton* cmdSaveNotes[3] = {}; // "Save", "Edit", "Update"
    FlexGrid* mshflexPrevNotes = nullptr;
    QLabel* lblInfo13 = nullptr; // the nurse who entered the selected note
    void LoadNursesNotes();
    void cmdSaveNotes_Click(int index);
    void mshflexPrevNotes_Click();
    void txtNotesEntry_Change();
    // The nurse whom Edit validated: Update checks ownership with this ID, not with a later validation.
    QString NotesEditUserID;
    BasisValues NoteRead;    // the past note shown, as stored when it was read (ChartData::NoteAsRead)
    BasisValues ProfileRead; // the patient profile as stored when the page read it
    // The admission whose past note the "Past Notes" fields show.
    QString NotesShownIDNum;

    // Vital signs.
    QLineEdit* txtBloodPressure[2] = {};
    QLineEdit *txtTemperature = nullptr, *txtRespiratoryrate = nullptr, *txtPulserate = nullptr;
    QPushButton* cmdSaveVitalSign = nullptr;
    QPushButton* cmdPrintVitalSigns = nullptr;
    QPushButton* cmdVitalExit[2] = {}; // "&Exit", "&Refresh"
    FlexGrid* mshflexProcessed3 = nullptr;  // element 3 of the request status grids: the vital signs
    void Get_VitalSigns();
    void cmdSaveVitalSign_Click();
    void cmdPrintVitalSigns_Click();
    // Enter in a vital-signs box: range question and the move to the next field.
    void VitalSignEnter(QLineEdit* box);
    // Keys of the vital-signs boxes: Enter as above, only digits, "." and "/". True: handled.
    bool VitalSignKey(QObject* watched, const class QKeyEvent* key);

    // Clinical summary.
    QTextEdit* rtbClinical = nullptr;
    FlexGrid* mshflexClin = nullptr;
    QLabel* lblClinHEad[19] = {};
    QPushButton* cmdClinical[2] = {};       // "Vie&w", "Exit"
    QPushButton* cmdClinicalOption[2] = {}; // "Refresh", "Print"
    QPushButton* cmdViewSummary = nullptr;  // on the profile page
    // Patient profile.
    QTabWidget* tabPatientProfile = nullptr;
    class QCheckBox* chkAllergy[12] = {};
    class QCheckBox* chkPH[18] = {};
    class QCheckBox* chkFH[8] = {};
    class QCheckBox* chkPSH[3] = {};
    class QPlainTextEdit *txtAllergyOthers = nullptr, *txtFMOthers = nullptr, *txtBriefHistory = nullptr, *txtSkin = nullptr,
                         *txtHeadNeck = nullptr, *txtThorax = nullptr, *txtAbdomen = nullptr, *txtExtremeties = nullptr,
                         *txtLympNodes = nullptr, *txtGenitalia = nullptr, *txtRectal = nullptr, *txtNeurological = nullptr,
                         *txtOtherPE = nullptr;
    QPushButton *cmdUpdate = nullptr, *cmdSaveprofile = nullptr, *cmdProfileRefresh = nullptr, *cmdEXitProfile = nullptr;
    void LoadPatientProfile();
    // The profile's boxes opened for typing (Edit) or closed again, Save with them.
    void SetProfileEditing(bool on);
    void cmdUpdate_Click();
    void cmdSaveprofile_Click();
    void cmdEXitProfile_Click();
    void chkHistory_Click(class QCheckBox* const* group, int index);
    class QProgressBar* ProgressBarMeter = nullptr;
    // The confinement row last clicked: "Print" prints its summary.
    QString ConfinementIDNum;

    // Action bar: elements 0 to 9 (there is no element 8).
    QPushButton* cmdNextPatient[10] = {};
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdPrecautions = nullptr;
    QTimer* tmrPrecautions = nullptr;
    QTimer* tmrBlinkPrecautions = nullptr;
    int BlinkStep = 0; // 0 to 11, kept between blink runs
    void tmrBlinkPrecautions_Timer();
    void cmdPrecautions_Click();

    // Loading, the patient load and the header.
    void Form_Initialize();
    void Timer1_Timer();
    // The header load of the open patient (a failure is shown), then its precautions; whenStayRead
    // as setPatient's.
    void LoadPatient(const std::function<void()>& whenStayRead = {});
    void LoadPatientHeader(const std::function<void()>& whenStayRead = {});
    // Sends the reads of LoadRequestStatus to the server ahead of it (Connection::sendAhead).
    void SendRequestListsAhead();
    // False when a list could not be read (told; the lists not read say so).
    bool LoadRequestStatus();
    // True when the list was read; a failure was reported and leaves the page flag set.
    bool LoadXrayResults();
    void LoadConfinements();
    void BuildClinicalSummary();
    void mshflexClin_Click();
    void cmdClinical_Click(int index);
    void cmdClinicalOption_Click(int index);
    void cmdViewSummary_Click();
    void tabSSTab1_Click(int previousTab);
    void imgPendingRequest_Click(int index);
    void mshflexReports_DblClick();
    void cmdExit_Click();
    void cmdSave_Click();
    void tmrPrecautions_Timer();
    // The precautions button blinks while the patient has precautions on file.
    void ShowPrecautions(const QString& precautions);
    // True when the orders grid holds an order not yet sent.
    bool HasUnsentOrder() const;

    // Account flags and entry gates. stay: the admission's record the header load read (its
    // section flags); a stay the load did not find is read again.
    void RefreshAccountFlags(const HeaderAdmission& stay);
    void CSR();
    // The sixteen header boxes whose texts the charging and assessment windows show, in the order
    // of PatientContext::headerTexts().
    QList<QLineEdit*> PatientHeaderBoxes() const;
    // Steps 3 to 6 of preparing an entry window: its department list gets the rows (RevenueID,
    // ItemName) appended, its department code label the station ID, the caption when one is given. The header
    // comes with the patient the window is given (setPatient).
    void FillEntryWindow(QWidget* target, QTreeWidget* list, QLabel* code, const QList<QPair<QString, QString>>& departments,
                         const QString& caption);

    // Action bar and function keys.
    void cmdNextPatient_Click(int index);
    // The window's key handler; returns the key code afterwards (0: handled).
    int Form_KeyDown(int keyCode);
    // The parameters of the statement of account, in report order.
    QVariantList StatementOfAccountParams() const;

    // What the last patient load read (in-patient flags), for the gates.
    bool InPatientLoaded = false;
    // The last load read the patient's header whole. A patient whose header could not be read is not
    // handed over, and after a reload that failed nothing acts on the patient (it says so) until a
    // load reads it: the boxes are empty and the actions would go on the numbers alone.
    bool PatientRead = false;
    // False, and the user told, while PatientRead is false.
    bool PatientReadOrRefused();
    // The admission's precautions as the last header load read them with the stay (none for a
    // visit or a stay not found: read by themselves then).
    std::optional<QString> StayPrecautions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A box of the patient header given the keys other than by a click hands them to the next control.
    void passKeysPastHeader(QObject* watched, Qt::FocusReason reason);
    // What follows a save of the open patient's, run later (once a lost commit answer proves kept)
    // only while the workspace still holds that patient: another's page is not touched.
    std::function<void()> forThisPatient(std::function<void()> then);
    bool isHeaderBox(const QObject* watched) const;
    QPointer<QLineEdit> m_headerClicked; // the header box the user last clicked, the keys left there
    void closeEvent(QCloseEvent* event) override;

private:
    // The reports the workspace offers (type, name), with their pictures.
    void ShowReportList(const QList<QPair<QString, QString>>& rows);
    void OpenPharmacyEntry();
    void OpenChargingEntry();
    void OpenCashAssessment();
    void OpenClinicalAssessment();
    // The action bar's steps for one element; cmdNextPatient_Click reports what they raise.
    void RunActionBarElement(int index);
    enum class EntryWindow { Charging, CashAssessment, ClinicalAssessment };
    // Steps 2 to 7 of preparing an entry window given the open patient; shows it after.
    void PrepareEntryWindow(EntryWindow which);
    void buildHeader(class QGridLayout* grid);
    void buildNotesPage(QWidget* page);
    void buildSchedulePage(QWidget* page);
    void buildProfilePage(QWidget* page, class QGridLayout* admitting);
    void buildVitalsPage(QWidget* page);
    void buildPages();
    void buildActionBar(class QVBoxLayout* bar);
    void buildOrdering();
    void buildRequestStatus(QWidget* page, class QGridLayout* status);
    // Lays a request status list out empty: its captions over a blank row.
    void PrepareStatusGrid(int index);
    // Shows a result in request status list index, or the list's empty layout for one without rows.
    void ShowRequestList(int index, const Recordset& rs);
    // The assessments list emptied: no captions, a blank row.
    void EmptyAssessmentList();
    // Reads the admission's assessments into their list; errors reach the caller.
    void ShowAssessmentList();
    // The fields of the results each status list shows rows of under the layout made for them
    // (0-2 the request lists, 3 the assessments); 0 while it shows none. A result of as many
    // fields is shown without the list being laid out again.
    int m_statusFields[4] = {};
    QList<QPair<QString, QString>> m_reportsShown; // the reports list as last shown (type, name)
    bool m_reportsListShown = false;
    // The request component of the run (start-up's, else the workspace's own), on the connection.
    static class clsRequest& RequestComponent();
    void setTabOn(QTabWidget* tabs, int index, bool on);
    void unloadPickers(bool withNeurology);
    void ReturnToPatientList();
    void PatientChanged();
    // What was ordered and typed for the patient shown goes, as a fresh opening leaves the pages.
    void DropUnsavedWork();
    void ClearPatientProfile();
    // The profile leaves its edit, emptied as a fresh opening leaves it: its page loads the next
    // patient's at its next showing.
    void DropProfileEdit();
    // Empties the header's texts and the caption's package notes.
    void ShowHeaderBoxes(const PatientContext* p);
    void EnableChartSaves();
    int m_lastTab = 0;
    bool m_inTabSwitch = false;
};
