#pragma once

#include "com/dispatch.h"
#include "com/error.h"
#include "com/variant.h"

#include <utility>

namespace dialogs {

// An object reached only by its members' names: the dialogs call the
// repository's automation objects and the outside services this way, so
// that the same code serves objects of this process and proxies of the
// caller's process. Calls on Nothing raise 91.
class LateBound {
public:
    LateBound() = default;
    LateBound(com::Ptr<com::Dispatchable> object) : m_object(std::move(object)) {}
    // The object a value holds; Nothing for Empty, Nothing or a non-object.
    static LateBound of(const com::Variant& value);

    bool isNothing() const { return !m_object; }
    explicit operator bool() const { return bool(m_object); }
    const com::Ptr<com::Dispatchable>& ptr() const { return m_object; }

    template <class... A>
    com::Variant get(const com::MemberName& name, A&&... args) const {
        return com::getProperty(require(), name, std::forward<A>(args)...);
    }
    // A property or method result that is an object (Nothing when it is not set).
    template <class... A>
    LateBound object(const com::MemberName& name, A&&... args) const {
        return of(get(name, std::forward<A>(args)...));
    }
    template <class... A>
    com::Variant call(const com::MemberName& name, A&&... args) const {
        return com::callMethod(require(), name, std::forward<A>(args)...);
    }
    void let(const com::MemberName& name, com::Variant value) const { com::letProperty(require(), name, std::move(value)); }
    void set(const com::MemberName& name, com::Ptr<com::Dispatchable> value) const {
        com::setProperty(require(), name, std::move(value));
    }

private:
    com::Dispatchable& require() const;

    com::Ptr<com::Dispatchable> m_object;
};

}  // namespace dialogs
