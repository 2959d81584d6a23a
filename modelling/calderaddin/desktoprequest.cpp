#include "desktoprequest.h"

#include "addincontext.h"
#include "callback.h"

#include <QScopeGuard>

namespace calderaddin {

bool DesktopRequest::call(const com::LateBound& desktop, const char* member, std::vector<com::Variant>& arguments,
                          const com::Ptr<vlcallback::Callback>& fresh, const CallbackListener& listener) {
    m_callback = com::LateBound(fresh);
    if (listener)
        listener(m_callback);
    m_context.g_oCallback = {};
    m_context.g_oCallback = fresh;
    com::Variant callback{com::Ptr<com::Dispatchable>(fresh)};
    std::vector<com::Variant> references;
    references.reserve(arguments.size() + 1);
    for (com::Variant& argument : arguments)
        references.push_back(com::Variant::byRef(argument));
    references.push_back(com::Variant::byRef(callback));
    if (!desktop)
        throw com::Error(com::kErrObjectNotSet);
    const bool accepted =
        desktop.ptr()->invoke(com::MemberName(member), com::InvokeKind::Method, references).toBool();
    // The desktop may hand back another completion object in the callback's place.
    if (const com::LateBound replaced = com::LateBound::of(callback); replaced && !(replaced == m_callback)) {
        if (m_context.g_oCallback == fresh)
            m_context.g_oCallback = replaced.ptr();
        m_callback = replaced;
        if (listener)
            listener(m_callback);
    }
    return accepted;
}

RequestEnd DesktopRequest::wait(const com::LateBound& desktop, const QString& stopMarker) {
    using modelling::DesktopWait;
    DesktopWait::Checks checks;
    checks.done = [this] { return m_callback.get("IsDone").toBool(); };
    if (!stopMarker.isEmpty())
        checks.stopped = [&] { return m_callback.get("GetError").toString().contains(stopMarker); };
    checks.desktop = [&desktop] { return DesktopWait::probe(desktop); };
    switch (DesktopWait::run(m_timeout, checks)) {
    case DesktopWait::End::Done: return RequestEnd::Done;
    case DesktopWait::End::Stopped: return RequestEnd::Stopped;
    case DesktopWait::End::TimedOut:
    case DesktopWait::End::DesktopEnded: break;
    }
    return RequestEnd::TimedOut;
}

RequestEnd DesktopRequest::send(const com::LateBound& desktop, const char* member, std::vector<com::Variant>& arguments,
                                const QString& stopMarker, const com::Ptr<com::Dispatchable>& sink,
                                const CallbackListener& listener) {
    m_end = RequestEnd::Refused;
    const com::Ptr<vlcallback::Callback> fresh = com::makeObject<vlcallback::Callback>();
    const int32_t cookie = sink ? fresh->advise(sink) : 0;
    // The sink hears this request's events only while it waits.
    const auto unadvise = qScopeGuard([&] {
        if (sink)
            fresh->unadvise(cookie);
    });
    if (call(desktop, member, arguments, fresh, listener))
        m_end = wait(desktop, stopMarker);
    return m_end;
}

bool DesktopRequest::ask(const com::LateBound& desktop, const char* member, std::vector<com::Variant>& arguments) {
    m_end = RequestEnd::Refused;
    return call(desktop, member, arguments, com::makeObject<vlcallback::Callback>(), {});
}

bool DesktopRequest::hasSuccess() const {
    return m_end != RequestEnd::TimedOut && m_callback && m_callback.get("HasSuccess").toBool();
}

QString DesktopRequest::error() const {
    const QString text = m_callback ? m_callback.get("GetError").toString() : QString();
    if (text.isEmpty() && m_end == RequestEnd::TimedOut)
        return m_context.text(kTimedOutText);
    return text;
}

com::Variant DesktopRequest::object() const { return m_callback ? m_callback.get("GetObject") : com::Variant(); }

}  // namespace calderaddin
