#pragma once

#include "com/latebound.h"

#include <utility>

namespace vlipos {

// An outside object (the repository's automation objects, the data, general and
// resource services, ADO), reached only by its members' names.
using Outside = com::LateBound;

// The object of this process that a value holds, as its class; nullptr for anything else.
template <class T>
com::Ptr<T> objectOf(const com::Variant& value) {
    if (!value.isObject())
        return {};
    const com::Ptr<com::Dispatchable> object = value.toObject();
    return com::Ptr<T>(dynamic_cast<T*>(object.get()));
}

}  // namespace vlipos
