/*
 * Publishes a list entry to late-bound callers: the table maps member names to the accessors in
 * the header, and the application is reached through the entry's project, which must therefore be
 * set.
 */
#include "repository/model/listitem.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

com::Ptr<Application> ListItem::application() const { return m_project->application(); }

// In the order of the bridged interface's slots; AttrKey, late-bound only, last.
const com::DispatchTable& ListItem::dispatchTable() {
    using C = ListItem;
    // Built once, on the first call. Text carries the value identifier, which makes it the default
    // member; ReqTypeAttrKey and AttrKey both answer from attrKey.
    static const auto table = modelTable<C>()
        .get("DataType", &C::dataType)
        .get("Permissions", &C::permissions)
        .get("Rank", &C::rank)
        .let("Rank", &C::setRank)
        .method("Revert", &C::revert)
        .get("Application", &C::application)
        .get("ReqTypeKey", &C::reqTypeKey)
        .get("Text", &C::text, com::kDispIdValue)
        .let("Text", &C::setText)
        .get("Project", &C::project)
        .get("Default", &C::isDefault)
        .let("Default", &C::setDefault)
        .method("IsModified", &C::isModified)
        .get("Key", &C::key)
        .get("ReqTypeAttrKey", &C::attrKey)
        .get("GUID", &C::guid)
        .get("AttrKey", &C::attrKey);
    return table;
}

}  // namespace repository
