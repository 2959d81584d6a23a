/*
 * Finds a requirement's attribute values by key, label or position and lists them for enumeration.
 * The requirement type's key list in the catalog sets membership and order, and AttrValue objects
 * are made anew on each request, so two lookups give two objects over the same requirement.
 */
#include "repository/model/attrvalues.h"

#include "repository/model/attrvalue.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/typecatalog.h"
#include "repository/model/valuecollectiontable.h"

#include <algorithm>

namespace repository {

// The key list is a span into the catalog, so m_catalog must be held as long as the span is used.
// An unknown type leaves it empty and the count 0.
AttrValues::AttrValues(com::Ptr<Requirement> requirement)
    : m_requirement(std::move(requirement)), m_catalog(m_requirement->project()->catalog()) {
    if (const ReqTypeDef* type = m_catalog->reqType(m_requirement->reqTypeKey()))
        m_attrKeys = type->attrKeys;
}

com::Ptr<AttrValue> AttrValues::lookUp(const com::Ptr<Requirement>& requirement, const com::Variant& value, int32_t kind) {
    // A value looked up by key or label is read alone (Requirement::ValueLookup).
    const auto make = [&](int32_t key) { return com::makeObject<AttrValue>(requirement, key, Requirement::ValueLookup::Alone); };
    const std::shared_ptr<const TypeCatalog> catalog = requirement->project()->catalog();
    const ReqTypeDef* type = catalog->reqType(requirement->reqTypeKey());
    if (kind == 1) {
        const int32_t key = value.toLong();
        // The key must belong to this requirement's type and have a definition; a key of another
        // type gives null.
        if (type && std::ranges::find(type->attrKeys, key) != type->attrKeys.end() && catalog->attr(key))
            return make(key);
        return {};
    }
    const QString label = value.toString();
    if (type)
        for (const int32_t k : type->attrKeys)
            if (const AttrDef* attr = catalog->attr(k); attr && attr->label.compare(label, Qt::CaseInsensitive) == 0)
                return make(k);
    return {};
}

com::Ptr<AttrValue> AttrValues::item(const com::Variant& value, int32_t kind) {
    switch (kind) {
    case 1:
    case 4:
        return lookUp(m_requirement, value, kind);
    case 2: {
        // By position, the values are walked.
        const int32_t position = value.toLong();
        // Position 1 maps to index 0. The range test comes before the conversion to size_t, so 0
        // or a negative position never indexes the span.
        return position >= 1 && position <= count() ? com::makeObject<AttrValue>(m_requirement, m_attrKeys[size_t(position - 1)])
                                                    : com::Ptr<AttrValue>();
    }
    default:
        raiseBadLookupKind("AttrValues", "Item", kind);
    }
}

std::vector<com::Variant> AttrValues::entries() {
    std::vector<com::Variant> entries;
    for (int32_t k : m_attrKeys)
        entries.emplace_back(com::makeObject<AttrValue>(m_requirement, k));
    return entries;
}

com::SafeArray AttrValues::newEnum() { return enumerationArray(entries()); }

const com::DispatchTable& AttrValues::dispatchTable() {
    static const auto table = valueCollectionTable<AttrValues>();
    return table;
}

}  // namespace repository
