/*
 * Turns a late-bound collection into a vector: an array answered by _NewEnum is copied whole, any
 * other answer is walked one member at a time until none comes; without an enumerator the result
 * is empty.
 */
#include "collectionwalk.h"

#include "com/enumerator.h"
#include "com/safearray.h"

namespace msprojectwiz {

std::vector<com::Variant> membersOf(const com::LateBound& collection) {
    const com::Variant items = collection.call("_NewEnum");
    if (items.isArray()) {
        const auto values = items.toArray().values();
        return {values.begin(), values.end()};
    }
    std::vector<com::Variant> members;
    const com::Ptr<com::EnumVariant> walk = com::enumeratorOf(items);
    while (walk) {
        std::vector<com::Variant> next;
        if (walk->next(1, next) != 1)
            break;
        members.push_back(std::move(next.back()));
    }
    return members;
}

}  // namespace msprojectwiz
