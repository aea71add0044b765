/*
 * Keeps one function per request type and runs it when a caller asks for that window. install
 * swaps a function in and hands back the one before, and open finds it by the request's type, so
 * the two sides share just the request struct. The template bodies live here, so a new request
 * type needs its own line in the list of instantiations at the end, or its callers do not link.
 */
#include "shared/WindowOpener.h"

#include "shared/patient/PatientContext.h"

#include <utility>

namespace WindowOpener {
namespace {
// One opener per request type, kept in this library alone.
template <class Request>
Open<Request>& opener()
{
    // Built on first use, so an install made during static initialisation elsewhere finds it
    // ready.
    static Open<Request> o;
    return o;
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
    // Reached by a value outside the enum: 7 cast to Window gives "window 7".
    return QStringLiteral("window %1").arg(int(window));
}

NotInstalled::NotInstalled(Window window)
    : std::runtime_error(QStringLiteral("The window \"%1\" is not part of this program.").arg(name(window)).toStdString()),
      m_window(window)
{
}

template <class Request>
Open<Request> install(Open<Request> open)
{
    return std::exchange(opener<Request>(), std::move(open));
}

template <class Request>
typename Request::Answer open(const PatientContext& patient, const Request& request)
{
    const Open<Request> o = opener<Request>(); // a copy: the opener may install others
    if (!o) throw NotInstalled(Request::window);
    return o(patient, request);
}

#define CATHLAB_WINDOW_REQUEST(Request)                                                                            \
    template Open<Request> install<Request>(Open<Request>);                                                        \
    template Request::Answer open<Request>(const PatientContext&, const Request&);
CATHLAB_WINDOW_REQUEST(WorkspaceRequest)
CATHLAB_WINDOW_REQUEST(RequestEntryRequest)
CATHLAB_WINDOW_REQUEST(RegistrationRequest)
CATHLAB_WINDOW_REQUEST(MasterSearchRequest)
#undef CATHLAB_WINDOW_REQUEST
}
