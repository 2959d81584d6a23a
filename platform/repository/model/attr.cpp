/*
 * Presents one attribute definition by laying this object's unsaved edits over what the type
 * catalog holds for its key. Getters such as label and dataType take the edit if there is one and
 * otherwise read def(). setHidden is different: it writes to the database and then takes the
 * catalog from the project again.
 */
#include "repository/model/attr.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/customtype.h"
#include "repository/model/listitem.h"
#include "repository/model/listitems.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

namespace repository {

// m_project is declared before m_catalog and so is set first; the fallback reads it because the
// project argument has been moved from by then.
Attr::Attr(com::Ptr<Project> project, int32_t key, std::shared_ptr<const TypeCatalog> catalog)
    : m_project(std::move(project)), m_key(key), m_catalog(catalog ? std::move(catalog) : m_project->catalog()) {}

// An unknown key gives a shared empty definition, so callers need no null test. The reference may
// point into m_catalog, so do not hold it across setHidden, which replaces that catalog.
const AttrDef& Attr::def() const {
    static const AttrDef none;
    const AttrDef* d = m_catalog->attr(m_key);
    return d ? *d : none;
}

QString Attr::guid() const { return def().guid; }
QString Attr::label() const { return m_edits.label.value_or(def().label); }
bool Attr::hidden() const { return def().hidden(); }
bool Attr::isCustom() const { return !customProgId().isEmpty(); }
int32_t Attr::dataType() const { return m_edits.dataType.value_or(def().dataType); }
QString Attr::dataTypeName() const { return datatype::name(dataType()); }

void Attr::setHidden(bool on) {
    m_project->requireWritable("Attr", "Hidden");
    if (!right::grants(m_project->permissions(), 3))
        raiseModelError(modelerr::WriteRefused, "Attr", "Hidden", QStringLiteral("You may not change the project's structure."));
    // Changes the lowest bit and keeps the others: flags 6 become 7 when hidden, and 7 go back to
    // 6.
    const int32_t flags = on ? (def().flags | 1) : (def().flags & ~1);
    m_project->database().run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET FLAGS = ? WHERE ID = ?"), {flags, m_key});
    com::Variant kinds(int32_t(2));
    m_project->dropObjects(kinds);
    // Without this the object would go on reading the catalog it held before the update.
    m_catalog = m_project->catalog();
}

com::Ptr<CustomType> Attr::getCustomType() const {
    if (!isCustom())
        return {};
    // A pending identifier stands in for the name too, since the stored name belongs to the stored
    // type.
    const QString name = m_edits.customProgId ? *m_edits.customProgId : def().customTypeName();
    return com::makeObject<CustomType>(m_project, customProgId(), name, dataType());
}

com::Ptr<ListItems> Attr::listItems() const {
    // Uses the stored definition, so a pending change of data type does not show here.
    return com::makeObject<ListItems>(m_project, def());
}

// In the order of the bridged interface's slots.
const com::DispatchTable& Attr::dispatchTable() {
    using C = Attr;
    static const auto table = modelTable<C>()
        .get("DataType", &C::dataType)
        .get("DataTypeName", &C::dataTypeName)
        .method("GetCustomType", &C::getCustomType)
        .method("IsEdit", &C::isEdit)
        .method("IsRequired", &C::isRequired)
        .get("ListItem", &C::listItem)
        .get("Project", &C::project)
        .get("Rank", &C::rank)
        .get("Hidden", &C::hidden)
        .get("IsCustom", &C::isCustom)
        .let("Hidden", &C::setHidden)
        .method("Revert", &C::revert)
        .method("ClearCustomType", &C::clearCustomType)
        .method("SetCustomType", &C::setCustomType)
        .get("Application", &C::application)
        .let("Rank", &C::setRank)
        .get("Permissions", &C::permissions)
        .let("DefText", &C::setDefText)
        .let("AutoSuspect", &C::setAutoSuspect)
        .let("Label", &C::setLabel, com::kDispIdValue)
        .get("ReqTypeKey", &C::reqTypeKey)
        .get("ListItems", &C::listItems)
        .method("IsModified", &C::isModified)
        .get("DefText", &C::defText)
        .get("AutoSuspect", &C::autoSuspect)
        .get("Label", &C::label, com::kDispIdValue)
        .get("Key", &C::key)
        .get("GUID", &C::guid)
        .method("ChangeAttrListType", &C::changeAttrListType);
    return table;
}

}  // namespace repository
