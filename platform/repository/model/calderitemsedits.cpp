/*
 * Wraps the collection's entries in an enumerator object and hands it back as a Variant.
 */
#include "repository/model/calderitems.h"
#include "repository/model/project.h"

#include "com/enumerator.h"

namespace repository {

com::Variant CalderItems::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

}  // namespace repository
