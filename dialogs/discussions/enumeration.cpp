/*
 * Copies the array that _NewEnum answers with into a vector of late-bound objects; an answer that
 * is no array gives an empty vector.
 */
#include "enumeration.h"

#include "com/safearray.h"

namespace vldiscussiongui {

std::vector<dialogs::LateBound> membersOf(const dialogs::LateBound& collection) {
    std::vector<dialogs::LateBound> members;
    const com::Variant all = collection.call("_NewEnum");
    if (!all.isArray())
        return members;
    for (const com::Variant& member : all.toArray().elements())
        members.push_back(dialogs::LateBound::of(member));
    return members;
}

}  // namespace vldiscussiongui
