#pragma once

#include "com/dispatch.h"
#include "com/error.h"
#include "com/variant.h"

#include <utility>

namespace com {

// An object reached only by its members' names, so that the same code serves
// objects of this process and proxies of another. Calls on Nothing raise 91.
class LateBound {
public:
    LateBound() = default;
    LateBound(Ptr<Dispatchable> object) : m_object(std::move(object)) {}
    // The object a value holds; Nothing for Empty, Nothing or a non-object.
    static LateBound of(const Variant& value);

    bool isNothing() const { return !m_object; }
    explicit operator bool() const { return bool(m_object); }
    const Ptr<Dispatchable>& ptr() const { return m_object; }
    Variant variant() const { return Variant(m_object); }
    friend bool operator==(const LateBound& a, const LateBound& b) { return a.m_object == b.m_object; }

    template <class... A>
    Variant get(const MemberName& name, A&&... args) const {
        return getProperty(require(), name, std::forward<A>(args)...);
    }
    // A member's result that is an object (Nothing when it is not one).
    template <class... A>
    LateBound object(const MemberName& name, A&&... args) const {
        return of(get(name, std::forward<A>(args)...));
    }
    template <class... A>
    Variant call(const MemberName& name, A&&... args) const {
        return callMethod(require(), name, std::forward<A>(args)...);
    }
    void let(const MemberName& name, Variant value) const { letProperty(require(), name, std::move(value)); }
    void set(const MemberName& name, Ptr<Dispatchable> value) const { setProperty(require(), name, std::move(value)); }
    void set(const MemberName& name, const LateBound& value) const { setProperty(require(), name, value.m_object); }

private:
    Dispatchable& require() const;

    Ptr<Dispatchable> m_object;
};

}  // namespace com
