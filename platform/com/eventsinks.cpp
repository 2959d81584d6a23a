/*
 * Keeps event sinks under numeric cookies and calls them by event name, working from a snapshot so
 * that the list may change during a raise.
 */
#include "com/eventsinks.h"

#include "com/error.h"
#include "com/hresult.h"

namespace com {

namespace {
// CONNECT_E_NOCONNECTION: the cookie names no connection.
constexpr int32_t kNoConnection = makeHresult(0x80040200);
}  // namespace

uint32_t EventSinks::advise(Ptr<Dispatchable> sink) {
    if (!sink)
        throw Error(kErrObjectNotSet);
    // Cookies count up from 1, and the map is ordered by cookie, which is what makes the calling
    // order the order of advising.
    const uint32_t cookie = m_next++;
    m_sinks.emplace(cookie, std::move(sink));
    return cookie;
}

void EventSinks::unadvise(uint32_t cookie) {
    if (m_sinks.erase(cookie) == 0)
        throw Error(kNoConnection, QStringLiteral("EventSinks"), QStringLiteral("No connection has that cookie."));
}

void EventSinks::raise(const char* event, std::vector<Variant> arguments, Failures failures) const {
    const auto sinks = m_sinks;  // a sink may unadvise while it is called
    for (const auto& [cookie, sink] : sinks) {
        // A fresh vector per sink, so replacing an argument in it does not reach the later sinks.
        std::vector<Variant> args = arguments;
        if (failures == Failures::Propagate) {
            sink->invoke(MemberName(event), InvokeKind::Method, args);
            continue;
        }
        try {
            sink->invoke(MemberName(event), InvokeKind::Method, args);
        } catch (const Error&) {
        } catch (const std::exception&) {
        }
    }
}

}  // namespace com
