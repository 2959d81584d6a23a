/*
 * Keeps deletions from the requirement type and attribute collections in memory only: removing an
 * entry records its key in m_deleted, reverting empties that set, and nothing here writes to the
 * database.
 */
#include "repository/model/application.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"

#include "com/enumerator.h"

namespace repository {

// A value that item() does not find changes nothing, so isModified() then keeps its answer.
void ReqTypes::remove(const com::Variant& value, int32_t kind) {
    if (const com::Ptr<ReqType> type = item(value, kind))
        m_deleted.insert(type->key());
}

void ReqTypes::revert(bool) { m_deleted.clear(); }

com::Variant ReqTypes::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> ReqTypes::application() const { return m_project->application(); }

void Attrs::remove(const com::Variant& value, int32_t kind) {
    if (const com::Ptr<Attr> attr = item(value, kind))
        m_deleted.insert(attr->key());
}

void Attrs::revert(bool) { m_deleted.clear(); }

com::Variant Attrs::enumerator() { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::Ptr<Application> Attrs::application() const { return m_project->application(); }

}  // namespace repository
