#include "repository/model/attr.h"

#include "repository/database/database.h"
#include "repository/model/customtype.h"
#include "repository/model/listitems.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

namespace repository {

Attr::Attr(com::Ptr<Project> project, int32_t key, std::shared_ptr<const TypeCatalog> catalog)
    : m_project(std::move(project)), m_key(key), m_catalog(catalog ? std::move(catalog) : m_project->catalog()) {}

const AttrDef& Attr::def() const {
    static const AttrDef none;
    const AttrDef* d = m_catalog->attr(m_key);
    return d ? *d : none;
}

QString Attr::guid() const { return def().guid; }
QString Attr::label() const { return def().label; }
bool Attr::hidden() const { return def().hidden(); }
bool Attr::isCustom() const { return def().isCustom(); }
int32_t Attr::dataType() const { return def().dataType; }
QString Attr::dataTypeName() const { return datatype::name(def().dataType); }

void Attr::setHidden(bool on) {
    m_project->requireWritable("Attr", "Hidden");
    if (!right::grants(m_project->permissions(), 3))
        raiseModelError(modelerr::WriteRefused, "Attr", "Hidden", QStringLiteral("You may not change the project's structure."));
    const int32_t flags = on ? (def().flags | 1) : (def().flags & ~1);
    m_project->database().run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET FLAGS = ? WHERE ID = ?"), {flags, m_key});
    com::Variant kinds(int32_t(2));
    m_project->dropObjects(kinds);
    m_catalog = m_project->catalog();
}

com::Ptr<CustomType> Attr::getCustomType() const {
    return isCustom() ? com::makeObject<CustomType>(m_project, def().customProgId(), def().customTypeName(), def().dataType) : com::Ptr<CustomType>();
}

com::Ptr<ListItems> Attr::listItems() const {
    return com::makeObject<ListItems>(m_project, def());
}

const com::DispatchTable& Attr::dispatchTable() {
    static const auto table = modelTable<Attr>()
        .get("Key", &Attr::key)
        .get("GUID", &Attr::guid)
        .get("Label", &Attr::label, com::kDispIdValue)
        .get("Hidden", &Attr::hidden)
        .let("Hidden", &Attr::setHidden)
        .get("IsCustom", &Attr::isCustom)
        .get("DataType", &Attr::dataType)
        .get("DataTypeName", &Attr::dataTypeName)
        .method("GetCustomType", &Attr::getCustomType)
        .get("ListItems", &Attr::listItems);
    return table;
}

}  // namespace repository
