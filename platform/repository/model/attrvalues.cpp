#include "repository/model/attrvalues.h"

#include "repository/model/attrvalue.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/typecatalog.h"
#include "repository/model/valuecollectiontable.h"

namespace repository {

AttrValues::AttrValues(com::Ptr<Requirement> requirement) : m_requirement(std::move(requirement)) {
    const std::shared_ptr<const TypeCatalog> catalog = m_requirement->project()->catalog();
    if (const ReqTypeDef* type = catalog->reqType(m_requirement->reqTypeKey())) {
        m_attrKeys.reserve(type->attrKeys.size());
        for (const int32_t key : type->attrKeys)
            if (catalog->attr(key))
                m_attrKeys.push_back(key);
    }
}

com::Ptr<AttrValue> AttrValues::item(const com::Variant& value, int32_t kind) {
    // By position, the values are walked; by key or label, one is looked up alone.
    const auto make = [&](int32_t key, Requirement::ValueLookup lookup) { return com::makeObject<AttrValue>(m_requirement, key, lookup); };
    switch (kind) {
    case 1: {
        const int32_t key = value.toLong();
        for (int32_t k : m_attrKeys)
            if (k == key)
                return make(k, Requirement::ValueLookup::Alone);
        return {};
    }
    case 2: {
        const int32_t position = value.toLong();
        return position >= 1 && position <= count() ? make(m_attrKeys[size_t(position - 1)], Requirement::ValueLookup::Walk)
                                                    : com::Ptr<AttrValue>();
    }
    case 4: {
        const QString label = value.toString();
        for (int32_t k : m_attrKeys)
            if (const AttrDef* attr = m_requirement->attrDef(k); attr && attr->label.compare(label, Qt::CaseInsensitive) == 0)
                return make(k, Requirement::ValueLookup::Alone);
        return {};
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
