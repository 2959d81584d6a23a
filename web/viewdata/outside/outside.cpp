/*
 * Wraps a variant's object for late-bound calls and raises the object-not-set error when the
 * wrapper is empty.
 */
#include "outside/outside.h"

namespace vlipos {

Outside Outside::of(const com::Variant& value) {
    return value.isObject() ? Outside(value.toObject()) : Outside();
}

com::Dispatchable& Outside::require() const {
    if (!m_object)
        throw com::Error(com::kErrObjectNotSet);
    return *m_object;
}

}  // namespace vlipos
