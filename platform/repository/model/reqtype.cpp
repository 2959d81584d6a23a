#include "repository/model/reqtype.h"

#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

namespace repository {

ReqType::ReqType(com::Ptr<Project> project, std::shared_ptr<const TypeCatalog> catalog, int32_t key)
    : m_project(std::move(project)), m_catalog(std::move(catalog)), m_key(key) {}

const ReqTypeDef& ReqType::def() const {
    static const ReqTypeDef none;
    const ReqTypeDef* d = m_catalog->reqType(m_key);
    return d ? *d : none;
}

QString ReqType::name() const { return def().name; }
QString ReqType::guid() const { return def().guid; }
QString ReqType::reqPrefix() const { return def().prefix; }
QString ReqType::description() const { return def().description; }
QString ReqType::mustContain() const { return def().mustContain; }
bool ReqType::allowExternalReferences() const { return def().allowExternalReferences; }
int32_t ReqType::reqColor() const { return def().color; }
int32_t ReqType::reqStyle() const { return def().style; }

com::Ptr<Attrs> ReqType::attrs() {
    // the project's catalogue as it is now: it holds attributes added since this object was made
    return com::makeObject<Attrs>(m_project, m_project->catalog(), m_key);
}

com::Ptr<Attr> ReqType::attr(const com::Variant& value, int32_t kind) {
    return attrs()->item(value, kind);
}

const com::DispatchTable& ReqType::dispatchTable() {
    static const auto table = modelTable<ReqType>()
        .get("Key", &ReqType::key)
        .get("Name", &ReqType::name, com::kDispIdValue)
        .get("GUID", &ReqType::guid)
        .get("ReqPrefix", &ReqType::reqPrefix)
        .get("Description", &ReqType::description)
        .get("MustContain", &ReqType::mustContain)
        .get("AllowExternalReferences", &ReqType::allowExternalReferences)
        .get("ReqColor", &ReqType::reqColor)
        .get("ReqStyle", &ReqType::reqStyle)
        .get("Project", &ReqType::project)
        .get("Attrs", &ReqType::attrs)
        .get("Attr", &ReqType::attr);
    return table;
}

}  // namespace repository
