#pragma once

#include "com/eventsinks.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>

namespace repository::testing {

// The completion record of one asynchronous request of the desktop application, with the
// members and the two events (done, projectOpened) of VlCallback.Callback. It stores what it
// is told and raises its events synchronously to the sinks advised on it.
class TestCallback final : public com::AutomationObject<TestCallback> {
public:
    void setDone(bool done);
    void setProjectOpened(bool done);
    void setReturnInformation(bool success, const com::Variant& object, const QString& errorText);
    void setErrorInformation(const QString& errorText);
    bool isDone() const { return m_done; }
    bool hasSuccess() const { return m_success; }
    com::Variant getObject() const { return m_object; }
    QString getError() const { return m_error; }
    int32_t advise(com::Ptr<com::Dispatchable> sink) { return int32_t(m_sinks.advise(std::move(sink))); }
    void unadvise(int32_t cookie) { m_sinks.unadvise(uint32_t(cookie)); }

    static const com::DispatchTable& dispatchTable();

private:
    bool m_done = false;
    bool m_success = false;
    com::Variant m_object;
    QString m_error;
    com::EventSinks m_sinks;
};

// Pumps the thread's event loop the way the add-ins wait on a request (IsDone, then two
// passes), at most `maxPolls` times; whether the callback was done.
bool waitForCallback(const TestCallback& callback, int maxPolls);

}  // namespace repository::testing
