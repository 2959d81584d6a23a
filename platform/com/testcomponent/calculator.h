#pragma once

#include "com/dispatch.h"
#include "com/guid.h"

namespace comtest {

inline constexpr com::Guid kClsidCalculator = com::Guid::literal("{6D2B1C6E-3F7A-4E47-9C1E-2A51B7D0C001}");

// A class reached only late-bound by the activation tests.
class Calculator final : public com::AutomationObject<Calculator> {
public:
    int32_t add(int32_t a, int32_t b) const;
    // Adds step (default 1) to value and returns whether step was omitted.
    bool increment(int32_t& value, com::Optional<int32_t> step);
    void swap(com::Variant& a, com::Variant& b);
    // "missing" when the argument was omitted, else its text.
    QString describe(const com::Variant& value) const;
    [[noreturn]] void fail(int32_t number, const QString& source, const QString& description);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    com::Ptr<com::Dispatchable> owner() const { return m_owner; }
    void setOwner(com::Ptr<com::Dispatchable> owner) { m_owner = std::move(owner); }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_caption;
    com::Ptr<com::Dispatchable> m_owner;
};

}  // namespace comtest
