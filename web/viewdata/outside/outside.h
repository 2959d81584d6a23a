#pragma once

#include "com/dispatch.h"
#include "com/error.h"
#include "com/variant.h"

#include <utility>

namespace vlipos {

// An outside object (the repository's automation objects, the data, general and
// resource services, ADO) reached only by its members' names, so that objects of
// this process and proxies of another serve alike. Calls on Nothing raise 91.
class Outside {
public:
    Outside() = default;
    Outside(com::Ptr<com::Dispatchable> object) : m_object(std::move(object)) {}
    // The object a value holds; Nothing for Empty, Nothing or a non-object.
    static Outside of(const com::Variant& value);

    bool isNothing() const { return !m_object; }
    explicit operator bool() const { return bool(m_object); }
    const com::Ptr<com::Dispatchable>& ptr() const { return m_object; }
    com::Variant variant() const { return com::Variant(m_object); }
    friend bool operator==(const Outside& a, const Outside& b) { return a.m_object == b.m_object; }

    template <class... A>
    com::Variant get(const com::MemberName& name, A&&... args) const {
        return com::getProperty(require(), name, std::forward<A>(args)...);
    }
    // A member's result that is an object (Nothing when it is not one).
    template <class... A>
    Outside object(const com::MemberName& name, A&&... args) const {
        return of(get(name, std::forward<A>(args)...));
    }
    template <class... A>
    com::Variant call(const com::MemberName& name, A&&... args) const {
        return com::callMethod(require(), name, std::forward<A>(args)...);
    }
    void let(const com::MemberName& name, com::Variant value) const { com::letProperty(require(), name, std::move(value)); }
    void set(const com::MemberName& name, const Outside& value) const { com::setProperty(require(), name, value.m_object); }

private:
    com::Dispatchable& require() const;

    com::Ptr<com::Dispatchable> m_object;
};

// The object of this process that a value holds, as its class; nullptr for anything else.
template <class T>
com::Ptr<T> objectOf(const com::Variant& value) {
    if (!value.isObject())
        return {};
    const com::Ptr<com::Dispatchable> object = value.toObject();
    return com::Ptr<T>(dynamic_cast<T*>(object.get()));
}

}  // namespace vlipos
