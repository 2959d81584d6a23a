#pragma once

// The base of every automation class of the spreadsheet: one dispatch table
// per class (T::dispatchTable()), and each late-bound call checked against
// the application first (462 after Quit or once the fault plan closed it).

#include "com/dispatch.h"
#include "office/excelmodel.h"

#include <memory>

namespace office {

template <class T>
class ExcelObject : public com::AutomationObject<T> {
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
    const std::shared_ptr<ExcelSession>& session() const { return m_session; }

protected:
    explicit ExcelObject(std::shared_ptr<ExcelSession> session) : m_session(std::move(session)) {}

private:
    std::shared_ptr<ExcelSession> m_session;
};

}  // namespace office
