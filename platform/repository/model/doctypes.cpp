/*
 * Looks up and lists the document types of a project from its type catalog, without keeping a list
 * here. Each lookup or enumeration makes new DocType objects, so an unsaved edit on one does not
 * show in another fetched later.
 */
#include "repository/model/doctypes.h"

#include "repository/model/doctype.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

namespace repository {

DocTypes::DocTypes(com::Ptr<Project> project) : m_project(std::move(project)) {}

int32_t DocTypes::count() const {
    return int32_t(m_project->catalog()->docTypes().size());
}

com::Ptr<DocType> DocTypes::item(const com::Variant& value, int32_t kind) {
    const auto catalog = m_project->catalog();
    // Refers into the catalog, so the local above has to live as long as the loop.
    const auto& types = catalog->docTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        bool match = false;
        switch (kind) {
        case 1: match = types[i].key == value.toLong(); break;
        case 2: match = types[i].name.compare(value.toString(), Qt::CaseInsensitive) == 0; break;
        // Index 0 answers to position 1; position 0 or one past the end matches nothing and ends
        // in null.
        case 3: match = int32_t(i) + 1 == value.toLong(); break;
        case 5: match = types[i].guid.compare(value.toString(), Qt::CaseInsensitive) == 0; break;
        default: raiseBadLookupKind("DocTypes", "Item", kind);
        }
        if (match)
            return com::makeObject<DocType>(m_project, types[i]);
    }
    return {};
}

std::vector<com::Variant> DocTypes::entries() {
    std::vector<com::Variant> items;
    for (const DocTypeDef& d : m_project->catalog()->docTypes())
        items.emplace_back(com::makeObject<DocType>(m_project, d));
    return items;
}

com::SafeArray DocTypes::newEnum() { return enumerationArray(entries()); }

// In the order of the bridged interface's slots; the members no slot names follow.
const com::DispatchTable& DocTypes::dispatchTable() {
    // Item is the default member, so a caller can leave its name out, and _NewEnum carries the id
    // that For Each asks for. NewEnum and _NewEnum lead to different methods: enumerator returns
    // an object, newEnum an array.
    static const auto table = modelTable<DocTypes>()
        .get("Application", &DocTypes::application)
        .get("Item", &DocTypes::item, com::kDispIdValue)
        .get("Project", &DocTypes::project)
        .method("Add", &DocTypes::add)
        .method("Delete", &DocTypes::remove)
        .method("Revert", &DocTypes::revert)
        .method("NewEnum", &DocTypes::enumerator)
        .method("IsModified", &DocTypes::isModified)
        .get("Count", &DocTypes::count)
        .get("Permissions", &DocTypes::permissions)
        .method("_NewEnum", &DocTypes::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
