/*
 * Reads a requirement type by laying the unsaved edits of this object over its definition in the
 * catalogue. Getters take the edit if there is one and otherwise go through def(), which looks the
 * key up on each call. Attributes take another path, through the project's current catalogue, and
 * the dispatch table offers all of this to automation clients.
 */
#include "repository/model/reqtype.h"

#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/project.h"
#include "repository/model/typecatalog.h"

namespace repository {

ReqType::ReqType(com::Ptr<Project> project, std::shared_ptr<const TypeCatalog> catalog, int32_t key)
    : m_project(std::move(project)), m_catalog(std::move(catalog)), m_key(key) {}

// A key that the catalogue does not hold gives one shared, default-built definition, so the
// getters return defaults instead of following a null pointer. Otherwise the reference points into
// m_catalog, which this object keeps alive.
const ReqTypeDef& ReqType::def() const {
    static const ReqTypeDef none;
    const ReqTypeDef* d = m_catalog->reqType(m_key);
    return d ? *d : none;
}

// An edit counts as soon as it is set, even to an empty string: after setName with empty text the
// name is empty and does not fall back to the catalogue.
QString ReqType::name() const { return m_edits.name.value_or(def().name); }
QString ReqType::guid() const { return def().guid; }
QString ReqType::reqPrefix() const { return m_edits.prefix.value_or(def().prefix); }
QString ReqType::description() const { return m_edits.description.value_or(def().description); }
QString ReqType::mustContain() const { return m_edits.mustContain.value_or(def().mustContain); }
bool ReqType::allowExternalReferences() const { return m_edits.allowExternalReferences.value_or(def().allowExternalReferences); }
int32_t ReqType::reqColor() const { return m_edits.color.value_or(def().color); }
int32_t ReqType::reqStyle() const { return m_edits.style.value_or(def().style); }

com::Ptr<Attrs> ReqType::attrs() {
    // the project's catalogue as it is now: it holds attributes added since this object was made
    return com::makeObject<Attrs>(m_project, m_project->catalog(), m_key);
}

// A new Attrs is built for each call, and its item decides which kinds are accepted and what
// happens when nothing matches.
com::Ptr<Attr> ReqType::attr(const com::Variant& value, int32_t kind) {
    return attrs()->item(value, kind);
}

// In the order of the bridged interface's slots.
const com::DispatchTable& ReqType::dispatchTable() {
    using C = ReqType;
    // The table is built on the first call and shared by all objects of the class.
    static const auto table = modelTable<C>()
        .get("Key", &C::key)
        .get("Name", &C::name, com::kDispIdValue)
        .let("Name", &C::setName)
        .get("Attr", &C::attr)
        .get("Project", &C::project)
        .method("Revert", &C::revert)
        .get("Application", &C::application)
        .get("AllowExternalReferences", &C::allowExternalReferences)
        .let("AllowExternalReferences", &C::setAllowExternalReferences)
        .get("Permissions", &C::permissions)
        .get("MustContain", &C::mustContain)
        .let("MustContain", &C::setMustContain)
        .get("ReqColor", &C::reqColor)
        .let("ReqColor", &C::setReqColor)
        .get("ReqStyle", &C::reqStyle)
        .let("ReqStyle", &C::setReqStyle)
        .get("ReqPrefix", &C::reqPrefix)
        .let("ReqPrefix", &C::setReqPrefix)
        .get("Description", &C::description)
        .let("Description", &C::setDescription)
        .get("GUID", &C::guid)
        .method("IsModified", &C::isModified)
        .get("Attrs", &C::attrs)
        .get("LastReqNumber", &C::lastReqNumber)
        .get("InitReqNumber", &C::initReqNumber)
        .let("InitReqNumber", &C::setInitReqNumber);
    return table;
}

}  // namespace repository
