#pragma once

// The completion record of one asynchronous request of the desktop application: it stores what
// the desktop reports (done, success, the value produced, an error text) and raises its events
// done and projectOpened synchronously to every advised sink before the setter returns.

#include "vlcallback/vlcallback.h"

#include "com/dispatch.h"
#include "com/eventsinks.h"
#include "com/variant.h"

#include <QString>

namespace vlcallback {

class Callback final : public com::AutomationObject<Callback> {
public:
    void setDone(bool done);
    void setProjectOpened(bool done);
    void setReturnInformation(bool success, const com::Variant& object, const QString& errorText);
    void setErrorInformation(const QString& errorText);
    bool isDone() const { return m_done; }
    bool hasSuccess() const { return m_success; }
    com::Variant getObject() const { return m_object; }
    QString getError() const { return m_error; }

    // The connection point of __Callback: sinks answer the events by name.
    int32_t advise(com::Ptr<com::Dispatchable> sink) { return static_cast<int32_t>(m_sinks.advise(std::move(sink))); }
    void unadvise(int32_t cookie) { m_sinks.unadvise(static_cast<uint32_t>(cookie)); }

    static const com::DispatchTable& dispatchTable();

private:
    bool m_done = false;
    bool m_success = false;
    com::Variant m_object;
    QString m_error;
    com::EventSinks m_sinks;
};

}  // namespace vlcallback
