#pragma once

// The TableFlag bits as the document code uses them: set with a bitwise or,
// cleared (after testing that they are set) by subtracting their value.

#include "latebound.h"

#include <cstdint>

namespace vlwebdoc::RequirementFlags {

enum Bit : int32_t {
    kPendingText = 1,
    kNonText = 2,
    kRefreshName = 4,
    kNameShown = 8,
    kPendingName = 16,
    kHtmlText = 32,
};

inline int32_t of(const ObjectPtr& requirement) { return get(requirement, "TableFlag").toLong(); }
inline bool has(const ObjectPtr& requirement, int32_t bits) { return (of(requirement) & bits) != 0; }
inline void set(const ObjectPtr& requirement, int32_t bit) {
    if (!has(requirement, bit))
        let(requirement, "TableFlag", of(requirement) | bit);
}
inline void clear(const ObjectPtr& requirement, int32_t bit) {
    if (has(requirement, bit))
        let(requirement, "TableFlag", of(requirement) - bit);
}

}  // namespace vlwebdoc::RequirementFlags
