/*
 * Publishes a permission entry's members by name for late-bound callers and reaches the
 * application through the project the entry holds.
 */
#include "repository/model/permission.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

com::Ptr<Application> Permission::application() const { return m_project->application(); }

// In the order of the bridged interface's slots.
const com::DispatchTable& Permission::dispatchTable() {
    using C = Permission;
    // Built on the first call and shared afterwards. The "Permissions" setter fills only the
    // edited value, which the getter prefers, so Revert brings the original rights back.
    static const auto table = modelTable<C>()
        .get("Permissions", &C::permissions, com::kDispIdValue)
        .let("Permissions", &C::setPermissions)
        .get("PermissionTypeName", &C::permissionTypeName)
        .method("Revert", &C::revert)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .get("GroupKey", &C::groupKey)
        .method("IsModified", &C::isModified)
        .get("Key", &C::key);
    return table;
}

}  // namespace repository
