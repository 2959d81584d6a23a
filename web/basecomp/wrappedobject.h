#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

namespace basecomp {

// What every object of the read-only model shares: the one repository object it wraps,
// read by member name. A plain property of an object that wraps nothing raises 91.
class WrappedObject {
public:
    // Takes the object to wrap. With a repository type name, an object of another type is
    // refused with 13 and the object keeps what it had.
    void wrap(const com::Ptr<com::Dispatchable>& object);
    const com::Ptr<com::Dispatchable>& wrappedObject() const { return m_wrapped; }

    // The wrapped object, or 91 when there is none; a property of it by name.
    com::Dispatchable& wrapped() const;
    com::Variant read(const char16_t* member) const;
    QString readText(const char16_t* member) const { return read(member).toString(); }
    int32_t readLong(const char16_t* member) const { return read(member).toLong(); }

protected:
    explicit WrappedObject(QString requiredType = QString()) : m_requiredType(std::move(requiredType)) {}
    ~WrappedObject() = default;

private:
    QString m_requiredType;
    com::Ptr<com::Dispatchable> m_wrapped;
};

// The object a value holds; 91 when it holds none.
com::Ptr<com::Dispatchable> objectOf(const com::Variant& value);
inline com::Dispatchable& requireObject(const com::Variant& value) { return *objectOf(value); }

// Name, GUID and Key of the wrapped object: the members shared by documents, views and
// packages.
template <class T>
struct NamedItemMembers {
    QString name() const { return self().readText(u"Name"); }
    QString guid() const { return self().readText(u"GUID"); }
    int32_t key() const { return self().readLong(u"Key"); }

    // The table of these three members, in this order.
    static auto table(const char* typeName) {
        return std::move(com::DispatchTable::of<T>(QString::fromLatin1(typeName))
                             .get("Name", &T::name)
                             .get("GUID", &T::guid)
                             .get("Key", &T::key));
    }

private:
    const T& self() const { return static_cast<const T&>(*this); }
};

}  // namespace basecomp
