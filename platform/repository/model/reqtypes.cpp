#include "repository/model/reqtypes.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/typecatalog.h"

namespace repository {

ReqTypes::ReqTypes(com::Ptr<Project> project) : m_project(std::move(project)) {}

int32_t ReqTypes::count() const {
    return int32_t(m_project->catalog()->reqTypes().size());
}

com::Ptr<ReqType> ReqTypes::item(const com::Variant& value, int32_t kind) {
    const auto catalog = m_project->catalog();
    const auto& types = catalog->reqTypes();
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (size_t i = 0; i < types.size(); ++i) {
        const ReqTypeDef& t = types[i];
        bool match = false;
        switch (kind) {
        case 1: match = t.key == value.toLong(); break;
        case 2: match = same(t.name, value.toString()); break;
        case 3: match = int32_t(i) + 1 == value.toLong(); break;
        case 4: match = same(t.prefix, value.toString()); break;
        case 5: match = same(t.guid, value.toString()); break;
        default: raiseBadLookupKind("ReqTypes", "Item", kind);
        }
        if (match)
            return com::makeObject<ReqType>(m_project, catalog, t.key);
    }
    return {};
}

com::SafeArray ReqTypes::newEnum() {
    const auto catalog = m_project->catalog();
    std::vector<com::Variant> entries;
    for (const ReqTypeDef& t : catalog->reqTypes())
        entries.emplace_back(com::makeObject<ReqType>(m_project, catalog, t.key));
    return enumerationArray(std::move(entries));
}

const com::DispatchTable& ReqTypes::dispatchTable() {
    static const auto table = modelTable<ReqTypes>()
        .get("Count", &ReqTypes::count)
        .get("Item", &ReqTypes::item, com::kDispIdValue)
        .method("_NewEnum", &ReqTypes::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
