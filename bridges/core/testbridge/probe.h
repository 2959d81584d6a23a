#pragma once

#include "com/dispatch.h"
#include "com/safearray.h"

namespace bridgetest {

inline constexpr com::Guid kClsidBridge = com::Guid::literal("{5C1E7A20-61D4-4E0B-9B7B-0A4E2C0B1001}");
inline constexpr com::Guid kClsidProbe = com::Guid::literal("{5C1E7A20-61D4-4E0B-9B7B-0A4E2C0B1002}");
inline constexpr com::Guid kClsidOther = com::Guid::literal("{5C1E7A20-61D4-4E0B-9B7B-0A4E2C0B1003}");
inline constexpr com::Guid kClsidReorderedProbe = com::Guid::literal("{5C1E7A20-61D4-4E0B-9B7B-0A4E2C0B1005}");
// The Probe class served by vl_test_bridge_server, in a process of its own.
inline constexpr com::Guid kClsidRemoteProbe = com::Guid::literal("{5C1E7A20-61D4-4E0B-9B7B-0A4E2C0B1004}");

class IProbe : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{5C1E7A20-61D4-4E0B-9B7B-0A4E2C0B2001}");
};

class IOther : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{5C1E7A20-61D4-4E0B-9B7B-0A4E2C0B2002}");
};

// An object of another interface, for mistyped handles.
class Other final : public com::AutomationObject<Other, IOther> {
public:
    QString name() const { return QStringLiteral("other"); }
    static const com::DispatchTable& dispatchTable();
};

// Another class of the probe interface whose members have other dispatch ids
// (Key 1, Name 2), so that an id kept for one class must not serve the other.
class ReorderedProbe final : public com::AutomationObject<ReorderedProbe, IProbe> {
public:
    int32_t key() const { return 7; }
    QString name() const { return QStringLiteral("reordered"); }
    static const com::DispatchTable& dispatchTable();
};

// The members the bridge tests call, one per conversion kind.
class Probe final : public com::AutomationObject<Probe, IProbe> {
public:
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int32_t key() const { return 42; }
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }
    QString echo(const QString& text) const { return text; }
    bool isNullText(const QString& text) const { return text.isNull(); }
    void append(QString& text, const QString& suffix) const { text += suffix; }
    void increment(int32_t& value) const { ++value; }
    void twice(int16_t& value) const { value = int16_t(value * 2); }
    void toggle(bool& value) const { value = !value; }
    // Hands back a new Other unless keep.
    void replace(com::Ptr<com::Dispatchable>& object, bool keep) const;
    com::Ptr<com::Dispatchable> child() const { return m_child; }
    com::Variant value() const { return m_value; }
    void setValue(const com::Variant& value) { m_value = value; }
    void swapValue(com::Variant& value) { std::swap(value, m_value); }
    com::SafeArray bytes() const;
    com::SafeArray names() const;
    com::SafeArray keys() const;
    void appendByte(com::Variant& bytes) const;
    com::Variant newEnum() const;
    com::Variant badEnum() const;
    [[noreturn]] void fail(int32_t number, const QString& source, const QString& description) const;
    [[noreturn]] void failAfter(QString& text) const;
    [[noreturn]] void crash() const;

    static const com::DispatchTable& dispatchTable();

private:
    QString m_name;
    bool m_flag = false;
    com::Variant m_value;
    com::Ptr<com::Dispatchable> m_child = com::Ptr<com::Dispatchable>(com::makeObject<Other>());
};

}  // namespace bridgetest
