/*
 * Non-objects become an empty holder here, and the error waits until require() runs for a member
 * access.
 */
#include "com/latebound.h"

namespace com {

LateBound LateBound::of(const Variant& value) {
    return value.isObject() ? LateBound(value.toObject()) : LateBound();
}

Dispatchable& LateBound::require() const {
    if (!m_object)
        throw Error(kErrObjectNotSet);
    return *m_object;
}

}  // namespace com
