#pragma once

// Late-bound calls of the add-in controller kept in the conduit-wide state: by member name,
// object arguments by reference. A missing controller raises 91.

#include "modproxy.h"

#include "com/dispatch.h"
#include "com/error.h"

#include <utility>

namespace vlmorvaneconduit {

template <class... A>
com::Variant callController(const char* member, A&&... args) {
    const Ptr<com::Dispatchable> controller = ModProxy::GetAddinController();
    if (!controller) {
        throw com::Error(com::kErrObjectNotSet);
    }
    return com::callMethod(*controller, member, std::forward<A>(args)...);
}

// An object as a Variant, for a by-reference argument.
template <class T>
com::Variant objectValue(const Ptr<T>& object) {
    return com::Variant(object.template query<com::Dispatchable>());
}

}  // namespace vlmorvaneconduit
