/*
 * Guards the one wrapped pointer: wrap checks the type before it stores, and read goes through
 * wrapped, which raises 91 when nothing is held.
 */
#include "basecomp/wrappedobject.h"

#include "com/error.h"

namespace basecomp {

void WrappedObject::wrap(const com::Ptr<com::Dispatchable>& object) {
    // Null passes this test, so wrapping null drops the old object whatever type is required.
    if (object && !m_requiredType.isEmpty() && object->typeName() != m_requiredType)
        throw com::Error(com::kErrTypeMismatch);
    m_wrapped = object;
}

com::Dispatchable& WrappedObject::wrapped() const {
    if (!m_wrapped)
        throw com::Error(com::kErrObjectNotSet);
    return *m_wrapped;
}

com::Ptr<com::Dispatchable> objectOf(const com::Variant& value) {
    com::Ptr<com::Dispatchable> object = value.isObject() ? value.toObject() : nullptr;
    if (!object)
        throw com::Error(com::kErrObjectNotSet);
    return object;
}

com::Variant WrappedObject::read(const char16_t* member) const {
    return com::getProperty(wrapped(), member);
}

}  // namespace basecomp
