#pragma once

#include "modelling/shared/desktopwait.h"

#include "com/dispatch.h"
#include "com/latebound.h"
#include "com/variant.h"

#include <QString>

#include <chrono>
#include <functional>
#include <vector>

namespace vlcallback {
class Callback;
}

namespace calderaddin {

struct AddinContext;

// How one request to the desktop application ended.
enum class RequestEnd {
    Refused,   // the call answered False
    Done,      // the callback is done
    Stopped,   // the callback's error text holds the request's stop marker
    TimedOut,  // neither within the time-out, or the desktop ended or stopped answering
};

// One asynchronous request to the desktop application and its wait. The request has its own
// callback, which the context's g_oCallback names as the latest; the member is called by name
// with every argument by reference and the callback last, and what the desktop leaves in them is
// taken back. The wait is the add-ins' desktop wait (modelling::DesktopWait) on this request's
// callback only (a request made during the wait has its own): a desktop that has ended, or stops
// answering, ends it as the time-out does.
class DesktopRequest {
public:
    static constexpr std::chrono::milliseconds kPause = modelling::DesktopWait::kPass;
    // Resource text of the error a time-out leaves.
    static constexpr qint32 kTimedOutText = 1200;

    DesktopRequest(AddinContext& context, std::chrono::milliseconds timeout) : m_context(context), m_timeout(timeout) {}

    // Hears the request's callback before the request goes out and again when the desktop replaced it.
    using CallbackListener = std::function<void(const com::LateBound& callback)>;

    // Sends the request and waits. `stopMarker` (not empty) ends the wait once the callback's error
    // text contains it (exact case); `sink` (not null) hears the callback's events while it waits.
    RequestEnd send(const com::LateBound& desktop, const char* member, std::vector<com::Variant>& arguments,
                    const QString& stopMarker = {}, const com::Ptr<com::Dispatchable>& sink = {},
                    const CallbackListener& listener = {});
    // Sends the request and answers the call's result without waiting.
    bool ask(const com::LateBound& desktop, const char* member, std::vector<com::Variant>& arguments);

    // The request's outcome: the callback's success flag; False after a time-out.
    bool hasSuccess() const;
    // The callback's error text; after a time-out the add-in's text for it when the callback has none.
    QString error() const;
    com::Variant object() const;
    const com::LateBound& callback() const { return m_callback; }
    RequestEnd end() const { return m_end; }

private:
    bool call(const com::LateBound& desktop, const char* member, std::vector<com::Variant>& arguments,
              const com::Ptr<vlcallback::Callback>& fresh, const CallbackListener& listener);
    RequestEnd wait(const com::LateBound& desktop, const QString& stopMarker);

    AddinContext& m_context;
    std::chrono::milliseconds m_timeout;
    com::LateBound m_callback;
    RequestEnd m_end = RequestEnd::Refused;
};

}  // namespace calderaddin
