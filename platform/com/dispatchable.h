#pragma once

#include "com/object.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>

namespace com {

class Variant;

// How a member is reached late-bound (DISPATCH_METHOD, _PROPERTYGET,
// _PROPERTYPUT, _PROPERTYPUTREF). A Method call may reach a property getter
// and a PropertyGet may reach a method, as with the run time's "x = obj.Member".
enum class InvokeKind : uint16_t { Method = 1, PropertyGet = 2, PropertyLet = 4, PropertySet = 8 };

// Dispatch identifier of a member.
using DispId = int32_t;
inline constexpr DispId kDispIdValue = 0;      // the default member
inline constexpr DispId kDispIdUnknown = -1;   // no such member
inline constexpr DispId kDispIdNewEnum = -4;   // the enumerator (_NewEnum)

// A member name as callers write it: a QString, QStringView, u"..." or "..."
// (Latin-1; copied). Only for the duration of a call.
class MemberName {
public:
    MemberName(QStringView name) noexcept : m_view(name) {}
    MemberName(const QString& name) noexcept : m_view(name) {}
    MemberName(const char16_t* name) noexcept : m_view(name) {}
    MemberName(const char* name) : m_owned(QString::fromLatin1(name)), m_view(m_owned) {}
    MemberName(const MemberName&) = delete;
    MemberName& operator=(const MemberName&) = delete;
    QStringView view() const noexcept { return m_view; }

private:
    QString m_owned;
    QStringView m_view;
};

// Late binding (IDispatch). Arguments are in their natural order (first
// argument first); a property's new value (Let/Set) is the last argument.
// An argument that is a by-reference Variant (Variant::byRef) lets the callee
// write back into the caller's variable; a callee's by-reference parameter
// also writes back into the span element itself. An omitted argument in the
// middle is Variant::missing(); trailing omitted ones may be left off.
//
// Failures: unknown member 438, wrong argument count 450, an argument that
// cannot be converted 13, an omitted required argument 449; anything the
// member itself raises passes through unchanged.
class Dispatchable : public virtual Unknown {
public:
    // Case-insensitive member lookup; kDispIdUnknown when there is none.
    virtual DispId dispatchId(QStringView name) const = 0;
    virtual Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) = 0;
    // By name: dispatchId then invoke; 438 when the name is unknown.
    virtual Variant invoke(const MemberName& name, InvokeKind kind, std::span<Variant> args);
    // The class name as TypeName reports it.
    virtual QString typeName() const;
    // Objects answering the same non-null key give every name the same id
    // (the objects of one class), so callers may keep an id found once per
    // key; null when the ids are the object's own.
    virtual const void* dispatchIdKey() const noexcept { return nullptr; }

protected:
    ~Dispatchable() override = default;
};

}  // namespace com
