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
// The patient the patient menus act on: the one a window lent them (the receivable update lends its
// picked patient) while the lists' selection stays as it was when it was lent; otherwise the patient
// the lists selected (Selection).
const SelectionState& MenuPatient();
void LendMenuPatient(const SelectionState& patient);
// The lender closes: the menus act on the lists' patient again.
void EndMenuPatientLoan();
// The toolbar's button 4.
void EnableToolbarButton4();
void HideProgressBar();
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
