#pragma once
#include <QList>
#include <QPoint>

#include <functional>
#include <optional>

class QAction;
class QMdiArea;
class QMenu;
class QProgressBar;
class QWidget;
struct SelectionState;

// The mark-up chosen for a charged item: operation 1 multiplies the price by (1 + value), 2 adds the
// value, 0 is no mark-up.
struct MarkupChoice {
    int operation = 0;
    double value = 0;
};

// What the patient windows do to the main window: its menu items and toolbar button, its progress
// bar, its Inquiry menu, and showing a window as its child. Each does nothing while the main
// window is not loaded (tests, tools).
namespace MainWindowLinks {
// The main window sits above the lists, so the shell installs what they reach of it.
struct MainWindow {
    QMdiArea* mdiArea = nullptr;
    QList<QAction*> patientMenus;    // mnuInfo, mnuLedger, mnuRS
    QAction* operationButton = nullptr; // the toolbar's button 4
    QProgressBar* progressBar = nullptr;
    QMenu* inquiryMenu = nullptr;
    QMenu* minorPackageMenu = nullptr;                              // mnuMinorPackage
    QAction *consignedItems = nullptr, *equipmentItems = nullptr; // mnuConsignedItems, mnuEquipment
};
struct Host {
    std::function<const MainWindow*()> mainWindow; // null while the main window is not loaded
    std::function<void()> showControlPanel;
    std::function<std::optional<MarkupChoice>()> showMarkUpChoice;
};
void setHost(Host host);
// The host installed now (a test that installs its own puts this one back).
Host currentHost();

// "Personal Info", "Patient's Ledger" and "Request Status" (mnuInfo, mnuLedger, mnuRS).
void EnablePatientMenus(bool enabled);
bool PatientMenusEnabled();
// One of the three alone.
enum class PatientMenu { Info = 0, Ledger = 1, RequestStatus = 2 };
void EnablePatientMenu(PatientMenu menu, bool enabled);
// The patient the patient menus act on: that of the newest loan still standing, a loan standing
// while the lists' selection is the one of its moment (a selection in the lists since is the newer
// choice); otherwise the patient the lists selected (Selection).
const SelectionState& MenuPatient();
// What a loan gives the menus, made from the lists' patient of the loan's moment.
using MenuPatientOf = std::function<SelectionState(SelectionState lists)>;
// A window lends the menus the patient it acts on, from now on; one loan per lender, a new one
// replacing the lender's earlier one. The receivable update lends the patient it picked, whoever the
// lists had; the workspace the lists' patient it was handed, with the stay its header load read.
void LendMenuPatient(const void* lender, const MenuPatientOf& patient);
// The lender read its patient again: its loan, if it has one, gives the menus that from now on, its
// moment unchanged (a reload is no new choice).
void RenewMenuPatient(const void* lender, const MenuPatientOf& patient);
// The lender kept its patient over the lists' newer choice (the user stayed on the patient it
// shows): its loan, if it has one, stands again from now, as the newest, printing what it printed.
void KeepMenuPatientLoan(const void* lender);
// The lender is done: an older loan or the lists' patient is the menus' patient again.
void EndMenuPatientLoan(const void* lender);
// Every loan (a fresh run).
void EndMenuPatientLoans();
// The toolbar's button 4.
void EnableToolbarButton4();
void HideProgressBar();
// The progress bar shown while a list is still being read: rows read so far of those expected
// (a maximum of 0: as many as are still to come, unknown).
void ShowProgressBar(int value, int maximum);
// The Inquiry menu (mnuInquiry) at a screen point.
void PopupInquiryMenu(const QPoint& globalPos);
// "Minor Packages" at a screen point with only one of its two "Package Items" shown.
enum class MinorPackageItem { ConsignedItems, Equipment };
void PopupMinorPackageMenu(const QPoint& globalPos, MinorPackageItem shown);
// The station's control panel, modal.
void ShowControlPanel();
// The mark-up choice of a charged item, modal: none when cancelled or closed by its frame (and
// without a main window).
std::optional<MarkupChoice> ShowMarkUpChoice();
// Shows a window as a child of the main window (maximised); on its own without one.
void ShowChild(QWidget* window, bool maximised = true);
}
