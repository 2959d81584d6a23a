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
    com::Ptr<com::Dispatchable> associationDialog() const;
    // The form of the record of `type` with that number (dbid); the other arguments are ignored.
    com::Ptr<com::Dispatchable> recordForm(const QString& type, int32_t number, const com::Variant& unused3,
                                           const com::Variant& unused4) const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<DovrelSession> m_session;
};

}  // namespace dovrel
