#include "repository/model/attrs.h"

#include "repository/model/attr.h"
#include "repository/model/modelerrors.h"
#include "repository/model/typecatalog.h"

namespace repository {

Attrs::Attrs(com::Ptr<Project> project, std::shared_ptr<const TypeCatalog> catalog, int32_t reqTypeKey)
    : m_project(std::move(project)), m_catalog(std::move(catalog)), m_reqTypeKey(reqTypeKey) {}

int32_t Attrs::count() const {
    return int32_t(m_catalog->attrsOf(m_reqTypeKey).size());
}

com::Ptr<Attr> Attrs::item(const com::Variant& value, int32_t kind) {
    const std::vector<const AttrDef*> attrs = m_catalog->attrsOf(m_reqTypeKey);
    for (size_t i = 0; i < attrs.size(); ++i) {
        bool match = false;
        switch (kind) {
        case 1: match = attrs[i]->key == value.toLong(); break;
        case 3: match = int32_t(i) + 1 == value.toLong(); break;
        case 4: match = attrs[i]->label.compare(value.toString(), Qt::CaseInsensitive) == 0; break;
        default: raiseBadLookupKind("Attrs", "Item", kind);
        }
        if (match)
            return com::makeObject<Attr>(m_project, attrs[i]->key, m_catalog);
    }
    return {};
}

com::SafeArray Attrs::newEnum() {
    std::vector<com::Variant> entries;
    for (const AttrDef* a : m_catalog->attrsOf(m_reqTypeKey))
        entries.emplace_back(com::makeObject<Attr>(m_project, a->key, m_catalog));
    return enumerationArray(std::move(entries));
}

const com::DispatchTable& Attrs::dispatchTable() {
    static const auto table = modelTable<Attrs>()
        .get("Count", &Attrs::count)
        .get("Item", &Attrs::item, com::kDispIdValue)
        .method("_NewEnum", &Attrs::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
