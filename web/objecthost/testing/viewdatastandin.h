#pragma once

// Stands in, in the tests' registry, for the view-data service object the
// host remembers: getYLX answers the application object it was given.

#include "com/dispatch.h"

namespace vlproxytest {

inline constexpr com::Guid kClsidViewDataStandIn = com::Guid::literal("{3E0C5D1A-61B4-4C27-9A0E-7F1B2D3C4E51}");

class ViewDataStandIn final : public com::AutomationObject<ViewDataStandIn> {
public:
    static const com::DispatchTable& dispatchTable();

    com::Ptr<com::Dispatchable> getYLX() const { return m_application; }
    void setYLX(const com::Ptr<com::Dispatchable>& application) { m_application = application; }
    int32_t processId() const;
    // Holds the host's thread for the given time, as a long call does.
    void busy(int32_t milliseconds) const;
    // Calls member of target (in the client, say) and waits for its answer.
    com::Variant callBack(const com::Ptr<com::Dispatchable>& target, const QString& member) const;

private:
    com::Ptr<com::Dispatchable> m_application;
};

}  // namespace vlproxytest
