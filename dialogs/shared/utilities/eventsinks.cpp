/*
 * Stores sinks under rising cookies, so walking the map by key calls them in the order of
 * advising.
 */
#include "utilities/eventsinks.h"

#include "com/error.h"
#include "com/hresult.h"

namespace dialogs {

namespace {
// CONNECT_E_NOCONNECTION: the cookie names no connection.
constexpr int32_t kNoConnection = com::makeHresult(0x80040200);
}  // namespace

uint32_t EventSinks::advise(com::Ptr<com::Dispatchable> sink) {
    // Refused here so that raise can call every stored sink unchecked.
    if (!sink)
        throw com::Error(com::kErrObjectNotSet);
    const uint32_t cookie = m_next++;
    m_sinks.emplace(cookie, std::move(sink));
    return cookie;
}

void EventSinks::unadvise(uint32_t cookie) {
    if (m_sinks.erase(cookie) == 0)
        throw com::Error(kNoConnection, QStringLiteral("EventSinks"), QStringLiteral("No connection has that cookie."));
}

void EventSinks::raise(const char* event, std::vector<com::Variant> arguments) const {
    // A sink removed during the round is still called in it.
    const auto sinks = m_sinks;  // a sink may unadvise while it is called
    for (const auto& [cookie, sink] : sinks) {
        // A fresh list per sink keeps one sink's changes from the next.
        std::vector<com::Variant> args = arguments;
        sink->invoke(com::MemberName(event), com::InvokeKind::Method, args);
    }
}

}  // namespace dialogs
