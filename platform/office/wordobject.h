#pragma once

// The base of every automation class of the word processor: one dispatch
// table per class (T::dispatchTable()), and each late-bound call checked
// against the session (462 after Quit) and the fault switches first.

#include "com/dispatch.h"
#include "office/wordsession.h"

#include <memory>

namespace office {

template <class T>
class WordObject : public com::AutomationObject<T> {
public:
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override {
        const com::DispatchTable::Member* member = T::dispatchTable().member(id);
        m_session->enter(this->typeName(), member ? member->name : QString::number(id));
        return com::AutomationObject<T>::invoke(id, kind, args);
    }
    com::Variant invoke(const com::MemberName& name, com::InvokeKind kind, std::span<com::Variant> args) override {
        const com::DispatchTable::Member* member = T::dispatchTable().find(name.view());
        m_session->enter(this->typeName(), member ? member->name : name.view().toString());
        return com::AutomationObject<T>::invoke(name, kind, args);
    }
    const std::shared_ptr<WordSession>& session() const { return m_session; }

protected:
    explicit WordObject(std::shared_ptr<WordSession> session) : m_session(std::move(session)) {}

private:
    std::shared_ptr<WordSession> m_session;
};

}  // namespace office
