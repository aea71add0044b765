#include "shared/WindowOpener.h"

#include "shared/patient/PatientContext.h"

#include <QHash>
#include <utility>

namespace WindowOpener {
namespace {
QHash<Window, Open>& openers()
{
    static QHash<Window, Open> all;
    return all;
}
}

QString name(Window window)
{
    switch (window) {
    case Window::Workspace: return QStringLiteral("workspace");
    case Window::RequestEntry: return QStringLiteral("frmRequest");
    case Window::Registration: return QStringLiteral("frmRegistration");
    case Window::MasterSearch: return QStringLiteral("frmMasterSearch");
    }
    return QStringLiteral("window %1").arg(int(window));
}

NotInstalled::NotInstalled(Window window)
    : std::runtime_error(QStringLiteral("The window \"%1\" is not part of this program.").arg(name(window)).toStdString()),
      m_window(window)
{
}

Open install(Window window, Open open)
{
    Open before = openers().value(window);
    if (open) openers().insert(window, std::move(open));
    else openers().remove(window);
    return before;
}

void open(Window window, const PatientContext& patient, const QStringList& args)
{
    const Open o = openers().value(window); // a copy: the opener may install others
    if (!o) throw NotInstalled(window);
    o(patient, args);
}
}
