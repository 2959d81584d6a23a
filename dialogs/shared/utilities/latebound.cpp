/*
 * Wraps a variant's object for calls by name; a non-object gives an empty reference that raises
 * when required.
 */
#include "utilities/latebound.h"

namespace dialogs {

LateBound LateBound::of(const com::Variant& value) {
    return value.isObject() ? LateBound(value.toObject()) : LateBound();
}

com::Dispatchable& LateBound::require() const {
    if (!m_object)
        throw com::Error(com::kErrObjectNotSet);
    return *m_object;
}

}  // namespace dialogs
