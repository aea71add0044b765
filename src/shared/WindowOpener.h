#pragma once
#include "shared/orders/OrderRow.h"
#include "shared/orders/ProfileGrid.h"
#include "shared/orders/RequestChecks.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

struct PatientContext;

// Opens a window of a subsystem the caller may not link: the folder that owns the window (or the
// main window above all of them) installs an opener for it, and the caller asks for it with the
// patient it acts on and the window's own request, a struct of named fields. A window without a
// request type here does not compile; what a window gives back is its request's Answer.
namespace WindowOpener {
// The windows opened this way.
enum class Window { Workspace, RequestEntry, Registration, MasterSearch };
// The window's name in notices ("workspace", "frmRequest", "frmRegistration", "frmMasterSearch").
QString name(Window window);

// The procedures workspace, handed the patient of a list.
struct WorkspaceRequest {
    static constexpr Window window = Window::Workspace;
    using Answer = void;
    // The tab an action label chose; none on the double-click road (tab 0, the workspace shown
    // before and after it is chosen).
    std::optional<int> tab;
};

// What the exam request entry gives back when it closes.
struct RequestEntryAnswer {
    // The orders of the workspace that a profile entered in the entry includes: they leave its grid
    // (Exit keeps this too: they were taken off while the entry was open).
    QList<OrderLine> takenOff;
    // Accept: the new orders in row order (LIST, STRING and INDEX empty), the members of the
    // profiles among them, and the transplant and dialysis codes last answered in the remarks.
    bool accepted = false;
    QList<OrderLine> orders;
    QList<ProfileMember> profiles;
    QString transplantID, dialysisID;
    // What each "PROCCESSED TODAY" answer in the entry rested on: the workspace's save checks it again.
    QList<RepeatQuestionBasis> processedSeen;
};

// The exam request entry of one section, over what the workspace has on order.
struct RequestEntryRequest {
    static constexpr Window window = Window::RequestEntry;
    using Answer = RequestEntryAnswer;
    QString caption;               // "Laboratory Request Entry", ...
    QString section;               // "LB", "US", "XR", "MI", ...
    QList<OrderLine> orders;       // the workspace's orders grid
    QList<ProfileMember> profiles; // the members of the profiles on order there
};

// The registration window on a patient of the lists.
struct RegistrationRequest {
    static constexpr Window window = Window::Registration;
    using Answer = bool; // whether the window was opened (a person who could not be read opens none)
    enum class Mode {
        EditCase,    // a case of the case list: modal, every frame open
        RegisterCase // a patient of the general list registered as a new case: shown
    };
    Mode mode = Mode::EditCase;
};

// The master search of a new registration (no patient). It answers the hospital number of the
// person whose registration entry it opened (picked or carded); none for a new person or none opened.
struct MasterSearchRequest {
    static constexpr Window window = Window::MasterSearch;
    using Answer = std::optional<QString>;
};

// Opening a window whose opener is not installed (its folder is not part of this program).
class NotInstalled : public std::runtime_error {
public:
    explicit NotInstalled(Window window);
    Window window() const { return m_window; }

private:
    Window m_window;
};

template <class Request>
using Open = std::function<typename Request::Answer(const PatientContext& patient, const Request& request)>;
// Installs (or, with an empty function, removes) the opener of a window; answers the one before,
// so that a test can put its own in and give the old one back. Name the request:
// install<WorkspaceRequest>(...).
template <class Request>
Open<Request> install(Open<Request> open);
// Runs the window's opener and gives back its answer; throws NotInstalled when there is none. The
// caller shows the common error notice, so that a window missing from the program is never passed
// over in silence.
template <class Request>
typename Request::Answer open(const PatientContext& patient, const Request& request);
}
