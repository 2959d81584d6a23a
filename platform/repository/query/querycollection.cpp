/*
 * Adds the given variants, in order, to a new run-time collection and returns it as a variant
 * holding the object.
 */
#include "repository/query/querycollection.h"

#include "vb/collection.h"

namespace repository {

com::Variant queryCollection(const std::vector<com::Variant>& items) {
    const com::Ptr<vb::Collection> collection = vb::Collection::create();
    for (const com::Variant& item : items)
        collection->add(item);
    return com::Variant(com::Ptr<com::Dispatchable>(collection));
}

}  // namespace repository
