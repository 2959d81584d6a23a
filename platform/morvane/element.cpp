/*
 * Answers lookups on an element: the position of a child, a tagged value, and the unit that stores
 * it. All are linear walks that change nothing.
 */
#include "morvane/element.h"

#include <algorithm>

namespace morvane {

// Compares by address, not by id; an element that is not a direct child gives nothing.
std::optional<int> Element::indexOf(const Element& child) const {
    const auto found = std::find_if(m_owned.begin(), m_owned.end(),
                                    [&child](const std::unique_ptr<Element>& owned) { return owned.get() == &child; });
    if (found == m_owned.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - m_owned.begin());
}

std::optional<QString> Element::taggedValue(const QString& profile, const QString& tag) const {
    for (const TaggedValue& value : m_taggedValues) {
        if (value.profile == profile && value.tag == tag) {
            return value.value;
        }
    }
    return std::nullopt;
}

// Starts at the element itself, so a unit's root gives its own unit. Nothing is found when no
// element up to the top is a unit's root.
ControllableUnit* Element::controllableUnit() const {
    for (const Element* element = this; element != nullptr; element = element->m_owner) {
        if (element->m_unitOfRoot != nullptr) {
            return element->m_unitOfRoot;
        }
    }
    return nullptr;
}

}  // namespace morvane
