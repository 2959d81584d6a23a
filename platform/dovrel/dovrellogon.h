#pragma once

#include "com/dispatch.h"

namespace dovrel {

class DovrelSession;

// A logon: its session until Logoff, the association dialog and the record form.
class DovrelLogon final : public com::AutomationObject<DovrelLogon> {
public:
    explicit DovrelLogon(com::Ptr<DovrelSession> session) : m_session(std::move(session)) {}

    com::Ptr<DovrelSession> session() const;
    void logoff();

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DovrelSession> m_session;
};

}  // namespace dovrel
