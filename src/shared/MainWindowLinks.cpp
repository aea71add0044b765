#include "shared/MainWindowLinks.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/ScreenFit.h"
#include "shared/modGlobals.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <memory>
#include <algorithm>
#include <optional>
#include <vector>

namespace {
// What the lists asked last: the main window's "Personal Info" is hidden for good, and a hidden
// action always reads as disabled.
bool g_menusEnabled = false;

// A patient lent to the patient menus: the lists' selection it was made from, the selection it
// stands while (the one of its moment: of the loan, or of the lender's keeping it since), and what
// the menus print.
struct MenuPatientLoan {
    const void* lender;
    SelectionState madeFrom, standsWhile, patient;
};
std::vector<MenuPatientLoan> g_loans; // oldest first

MainWindowLinks::Host& host()
{
    static MainWindowLinks::Host h;
    return h;
}

const MainWindowLinks::MainWindow* mainWindow() { return host().mainWindow ? host().mainWindow() : nullptr; }

// Notes whether a child's frame is maximised when the child closes. A child shown over a maximised
// one is maximised by the area itself, which its frame's state signals do not tell.
class MaximisedAtClose : public QObject {
public:
    MaximisedAtClose(QMdiSubWindow* sub, std::shared_ptr<bool> maximised) : QObject(sub), m_sub(sub), m_maximised(std::move(maximised)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close) *m_maximised = m_sub->isMaximized();
        return false;
    }

private:
    QMdiSubWindow* m_sub;
    std::shared_ptr<bool> m_maximised;
};
}

namespace MainWindowLinks {

void setHost(Host h) { host() = std::move(h); }

Host currentHost() { return host(); }

void EnablePatientMenus(bool enabled)
{
    g_menusEnabled = enabled;
    if (auto* w = mainWindow())
        for (QAction* a : w->patientMenus)
            if (a) a->setEnabled(enabled);
}

bool PatientMenusEnabled() { return g_menusEnabled; }

const SelectionState& MenuPatient()
{
    for (auto loan = g_loans.rbegin(); loan != g_loans.rend(); ++loan)
        if (Selection == loan->standsWhile) return loan->patient;
    return Selection;
}

void LendMenuPatient(const void* lender, const MenuPatientOf& patient)
{
    EndMenuPatientLoan(lender);
    g_loans.push_back({lender, Selection, Selection, patient(Selection)});
}

void RenewMenuPatient(const void* lender, const MenuPatientOf& patient)
{
    for (MenuPatientLoan& loan : g_loans)
        if (loan.lender == lender) loan.patient = patient(loan.madeFrom);
}

void KeepMenuPatientLoan(const void* lender)
{
    const auto loan = std::find_if(g_loans.begin(), g_loans.end(), [lender](const MenuPatientLoan& l) { return l.lender == lender; });
    if (loan == g_loans.end()) return;
    MenuPatientLoan kept = *loan;
    kept.standsWhile = Selection;
    g_loans.erase(loan);
    g_loans.push_back(kept);
}

void EndMenuPatientLoan(const void* lender)
{
    std::erase_if(g_loans, [lender](const MenuPatientLoan& loan) { return loan.lender == lender; });
}

void EndMenuPatientLoans() { g_loans.clear(); }

void EnablePatientMenu(PatientMenu menu, bool enabled)
{
    if (auto* w = mainWindow())
        if (int(menu) < w->patientMenus.size() && w->patientMenus[int(menu)]) w->patientMenus[int(menu)]->setEnabled(enabled);
}

void EnableToolbarButton4()
{
    if (auto* w = mainWindow())
        if (w->operationButton) w->operationButton->setEnabled(true);
}

void HideProgressBar()
{
    auto* w = mainWindow();
    if (!w) return;
    if (w->progressBar) w->progressBar->hide();
}

void ShowProgressBar(int value, int maximum)
{
    auto* w = mainWindow();
    if (!w || !w->progressBar) return;
    w->progressBar->setRange(0, maximum);
    if (maximum > 0) w->progressBar->setValue(qMin(value, maximum));
    w->progressBar->show();
}

void PopupInquiryMenu(const QPoint& globalPos)
{
    if (auto* w = mainWindow())
        if (w->inquiryMenu) w->inquiryMenu->popup(globalPos);
}

void PopupMinorPackageMenu(const QPoint& globalPos, MinorPackageItem shown)
{
    auto* w = mainWindow();
    if (!w || !w->minorPackageMenu) return;
    if (w->consignedItems) w->consignedItems->setVisible(shown == MinorPackageItem::ConsignedItems);
    if (w->equipmentItems) w->equipmentItems->setVisible(shown == MinorPackageItem::Equipment);
    w->minorPackageMenu->popup(globalPos);
}

void ShowControlPanel()
{
    if (host().showControlPanel) host().showControlPanel();
}

std::optional<MarkupChoice> ShowMarkUpChoice()
{
    if (!host().showMarkUpChoice) return std::nullopt;
    return host().showMarkUpChoice();
}

void ShowChild(QWidget* window, bool maximised)
{
    auto* w = mainWindow();
    if (!w) {
        maximised ? window->showMaximized() : window->show();
        return;
    }
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* s : w->mdiArea->subWindowList())
        if (s->widget() == window) sub = s;
    if (!sub) {
        sub = w->mdiArea->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose, true);
        // A child that closes itself (the workspace going back to the list) takes its frame along:
        // an empty frame would stay among the children that Ctrl+Tab cycles through.
        QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        // A maximised child that closes leaves the one that comes to the front maximised too.
        auto maximisedNow = std::make_shared<bool>(false);
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [maximisedNow](Qt::WindowStates, Qt::WindowStates now) {
            *maximisedNow = now.testFlag(Qt::WindowMaximized);
        });
        window->installEventFilter(new MaximisedAtClose(sub, maximisedNow));
        QMdiArea* area = w->mdiArea;
        QObject::connect(window, &QObject::destroyed, area, [area, maximisedNow] {
            if (!*maximisedNow) return;
            QTimer::singleShot(0, area, [area] {
                if (QMdiSubWindow* next = area->currentSubWindow()) next->showMaximized();
            });
        });
    }
    // A child shown as it is over a maximised one in front is maximised too, as the area would
    // maximise it on its activation (the main window's area keeps every child maximised instead).
    if (!maximised) {
        const QMdiSubWindow* front = w->mdiArea->activeSubWindow();
        maximised = front && front != sub && front->isMaximized() && front->isVisible();
    }
    maximised ? sub->showMaximized() : sub->show();
    KeepOnScreen(sub); // a child larger than the area or placed past its edge is brought inside
    w->mdiArea->setActiveSubWindow(sub);
    window->raise();
    ActivateMainWindow(w->mdiArea);
}

} // namespace MainWindowLinks
