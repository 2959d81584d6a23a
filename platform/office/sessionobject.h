#pragma once

// The base of the office stand-ins' automation classes: one dispatch table per class
// (T::dispatchTable()), and every late-bound call passed to the session first as
// "<TypeName>.<member>" (its call log, fault plan and closed-application check).

#include "com/dispatch.h"

#include <QStringView>

#include <memory>

namespace office {

template <class T, class Session>
class SessionObject : public com::AutomationObject<T> {
public:
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override {
        const com::DispatchTable::Member* member = T::dispatchTable().member(id);
        m_session->enter(this->typeName(), member ? QStringView(member->name) : QStringView(u"?"));
        return com::AutomationObject<T>::invoke(id, kind, args);
    }
    com::Variant invoke(const com::MemberName& name, com::InvokeKind kind, std::span<com::Variant> args) override {
        m_session->enter(this->typeName(), name.view());
        return com::AutomationObject<T>::invoke(name, kind, args);
    }
    const std::shared_ptr<Session>& session() const { return m_session; }

protected:
    explicit SessionObject(std::shared_ptr<Session> session) : m_session(std::move(session)) {}

private:
    std::shared_ptr<Session> m_session;
};

}  // namespace office
