/*
 * Counts an object's references atomically and answers the two basic interface identifiers.
 */
#include "com/object.h"

#include "com/dispatchable.h"

namespace com {

Object::~Object() = default;

void Object::addRef() const noexcept { m_references.fetch_add(1, std::memory_order_relaxed); }

void Object::release() const noexcept {
    // fetch_sub returns the count before the decrement, so 1 means the last reference went.
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

Unknown* Object::queryInterface(const Guid& iid) noexcept {
    if (iid == kIidUnknown)
        return this;
    if (iid == kIidDispatch)
        if (auto* dispatchable = dynamic_cast<Dispatchable*>(this))
            return dispatchable;
    return nullptr;
}

}  // namespace com
