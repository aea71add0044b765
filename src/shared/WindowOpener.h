#pragma once
#include <QStringList>
#include <functional>
#include <stdexcept>

struct PatientContext;

// Opens a window of a subsystem the caller may not link: the folder that owns the window (or the
// main window above all of them) installs an opener for it, and the caller asks for it with the
// patient it acts on. The arguments are the window's own (a tab, a caption).
namespace WindowOpener {
// The windows opened this way; a name that is not here does not compile.
enum class Window { Workspace, RequestEntry, Registration, MasterSearch };
// The window's name in notices ("workspace", "frmRequest", "frmRegistration", "frmMasterSearch").
QString name(Window window);

// Opening a window whose opener is not installed (its folder is not part of this program).
class NotInstalled : public std::runtime_error {
public:
    explicit NotInstalled(Window window);
    Window window() const { return m_window; }

private:
    Window m_window;
};

using Open = std::function<void(const PatientContext& patient, const QStringList& args)>;
// Installs (or, with an empty function, removes) the opener of a window; answers the one before,
// so that a test can put its own in and give the old one back.
Open install(Window window, Open open);
// Runs the window's opener; throws NotInstalled when there is none. The caller shows the common
// error notice, so that a window missing from the program is never passed over in silence.
void open(Window window, const PatientContext& patient, const QStringList& args = {});
}
