/*
 * Adds the lookup with an explicit kind and the enumerator object, both built on item and entries.
 */
#include "repository/model/veltracollection.h"

#include "repository/model/modelerrors.h"

#include "com/enumerator.h"

namespace repository {

// Converting the index first steers find: the number 7 with kind 1 looks for key "7", and the text
// "3" with kind 2 means position 3.
com::Variant VeltraCollection::itemOf(const com::Variant& index, std::optional<int32_t> kind) const {
    if (!kind)
        return item(index);
    if (*kind == 1)
        return item(com::Variant(index.value().toString()));
    if (*kind == 2)
        return item(com::Variant(index.value().toLong()));
    raiseBadLookupKind("VeltraCollection", "Item", *kind);
}

com::Variant VeltraCollection::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

}  // namespace repository
