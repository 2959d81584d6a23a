#pragma once

// Short forms of late-bound calls on the objects the service drives (Word,
// the repository, the XML DOM). A call on Nothing raises 91.

#include "com/dispatch.h"
#include "com/error.h"

#include <utility>

namespace vlwebdoc {

using ObjectPtr = com::Ptr<com::Dispatchable>;

inline com::Dispatchable& deref(const ObjectPtr& o) {
    if (!o)
        throw com::Error(com::kErrObjectNotSet);
    return *o;
}

template <class... A>
com::Variant get(const ObjectPtr& o, const char* member, A&&... indices) {
    return com::getProperty(deref(o), member, std::forward<A>(indices)...);
}

template <class... A>
ObjectPtr object(const ObjectPtr& o, const char* member, A&&... indices) {
    return com::getProperty(deref(o), member, std::forward<A>(indices)...).toObject();
}

template <class... A>
com::Variant call(const ObjectPtr& o, const char* member, A&&... args) {
    return com::callMethod(deref(o), member, std::forward<A>(args)...);
}

inline void let(const ObjectPtr& o, const char* member, com::Variant value) {
    com::letProperty(deref(o), member, std::move(value));
}

}  // namespace vlwebdoc
