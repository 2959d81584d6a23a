/*
 * Builds the list of distinct custom types from the attributes in the project's catalog and offers
 * it by identifier, position or name. The list is a snapshot taken by the constructor and by
 * refresh(); later catalog changes show only after another refresh(). The plug-ins themselves are
 * not touched here.
 */
#include "repository/model/customtypes.h"

#include "repository/model/application.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

#include "com/enumerator.h"

#include <algorithm>

namespace repository {

CustomTypes::CustomTypes(com::Ptr<Project> project) : m_project(std::move(project)) { refresh(); }

void CustomTypes::refresh() {
    // Clearing drops only this list's references: a CustomType a caller still holds stays valid,
    // but refresh() builds new objects, so it is no longer the one in the list.
    m_types.clear();
    const auto catalog = m_project->catalog();
    for (const ReqTypeDef& type : catalog->reqTypes())
        for (const AttrDef* attr : catalog->attrsOf(type.key)) {
            if (!attr->isCustom())
                continue;
            const QString progId = attr->customProgId();
            // Several attributes can use one plug-in, but it is listed once. The first attribute
            // met supplies the name and data type; identifiers differing only in case count as the
            // same.
            if (std::none_of(m_types.begin(), m_types.end(),
                             [&](const com::Ptr<CustomType>& t) { return t->progId().compare(progId, Qt::CaseInsensitive) == 0; }))
                m_types.push_back(com::makeObject<CustomType>(m_project, progId, attr->customTypeName(), attr->dataType));
        }
}

// kind selects the lookup: 1 by programmatic identifier, 2 by position, 3 by name. Nothing found
// gives a null pointer, not an error.
com::Ptr<CustomType> CustomTypes::item(const com::Variant& value, int32_t kind) const {
    if (kind == 2) {
        const int32_t i = value.toLong();
        // Positions count from 1: with three types, 3 returns m_types[2], while 0 and 4 return
        // Nothing.
        return i >= 1 && i <= count() ? m_types[size_t(i - 1)] : com::Ptr<CustomType>();
    }
    if (kind != 1 && kind != 3)
        raiseBadLookupKind("CustomTypes", "Item", kind);
    const QString text = value.toString();
    // Names need not be unique, as only identifiers are filtered in refresh(); a lookup by name
    // returns the first match in catalog order.
    for (const com::Ptr<CustomType>& t : m_types)
        if ((kind == 1 ? t->progId() : t->name()).compare(text, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

// Copies the references into a new vector, so an enumeration under way keeps its entries when
// refresh() rebuilds the list.
std::vector<com::Variant> CustomTypes::entries() const {
    std::vector<com::Variant> entries;
    for (const com::Ptr<CustomType>& t : m_types)
        entries.emplace_back(t);
    return entries;
}

com::Variant CustomTypes::enumerator() const { return com::Variant(com::makeObject<com::VariantEnumerator>(entries())); }

com::SafeArray CustomTypes::newEnum() const { return enumerationArray(entries()); }

com::Ptr<Application> CustomTypes::application() const { return m_project->application(); }

// In the order of the bridged interface's slots; _NewEnum stays for late-bound For Each.
const com::DispatchTable& CustomTypes::dispatchTable() {
    using C = CustomTypes;
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .get("Count", &C::count)
        .get("Item", &C::item, com::kDispIdValue)
        .method("Refresh", &C::refresh)
        .method("NewEnum", &C::enumerator)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
