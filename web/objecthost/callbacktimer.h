#pragma once

// The keep-alive timer of a connector: a timer of the host's event loop that
// raises its event "ping" every interval. Not creatable by clients.

#include "com/dispatch.h"
#include "com/lateboundinterface.h"
#include "com/eventsinks.h"
#include "com/remote/looptimer.h"

namespace vlproxy {

class CallbackTimer final
    : public com::AutomationObject<CallbackTimer, com::LateBoundInterface<"{464BD1A4-47AA-4AB1-ACED-91ED747DA4FA}">> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{6BCDBC08-9A1F-4969-B396-ABAA9C65B1D1}");
    static constexpr com::Guid kIid = com::Guid::literal("{464BD1A4-47AA-4AB1-ACED-91ED747DA4FA}");
    static constexpr com::Guid kEventsIid = com::Guid::literal("{A56FA2EB-555E-4448-B7D1-C9372F4601C4}");
    static const com::DispatchTable& dispatchTable();

    ~CallbackTimer() override;

    com::Variant item() const { return m_item; }
    void setItem(const com::Variant& value) { m_item = value; }
    int32_t getInterval() const { return m_interval; }
    // 0 stops; the same interval keeps the running timer's phase. The
    // argument is by reference and left as it is.
    void setInterval(int32_t& interval);
    void pulseTimer() const;

    // Inside the host only.
    com::LoopTimerId timerId() const { return m_timerId; }
    void setTimerId(com::LoopTimerId id) { m_timerId = id; }
    [[noreturn]] void timerError(int32_t& number) const;
    com::EventSinks& events() { return m_events; }

private:
    com::Variant m_item;
    int32_t m_interval = 0;
    com::LoopTimerId m_timerId = 0;
    com::EventSinks m_events;
};

}  // namespace vlproxy
