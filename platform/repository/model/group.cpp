/*
 * Maps the names Automation callers use to member functions of Group, so that a call by name ends
 * in the same C++ code as a direct one. A get entry reads a property, a let entry assigns it, and
 * a method entry is called. The simple accessors it points at are inline in the class, while the
 * lookups that read stored rights are in groupedits.cpp. A property with no let entry, such as
 * Key, GUID or GroupUsers, is read-only to these callers.
 */
#include "repository/model/group.h"

#include "repository/model/application.h"
#include "repository/model/permission.h"
#include "repository/model/permissions.h"
#include "repository/model/project.h"
#include "repository/model/users.h"

namespace repository {

// In the order of the bridged interface's slots.
const com::DispatchTable& Group::dispatchTable() {
    using C = Group;
    // Built on the first call and shared by every Group afterwards. Name carries the default
    // member's dispatch id, so an expression that uses the object as a value reads its name. The
    // let of ProjPermissions stands well before its get; moving the two together would change the
    // slot order.
    static const auto table = modelTable<C>()
        .get("DefAttrPermissions", &C::defAttrPermissions)
        .let("DefAttrPermissions", &C::setDefAttrPermissions)
        .get("DefProjPermissions", &C::defProjPermissions)
        .let("DefProjPermissions", &C::setDefProjPermissions)
        .get("Name", &C::name, com::kDispIdValue)
        .let("Name", &C::setName)
        .method("IsActive", &C::isActive)
        .get("Description", &C::description)
        .let("Description", &C::setDescription)
        .get("ReqTypePermission", &C::reqTypePermission)
        .get("AttrPermission", &C::attrPermission)
        .get("ReqTraceabilityPermission", &C::reqTraceabilityPermission)
        .get("ReqTraceabilityPermissions", &C::reqTraceabilityPermissions)
        .get("ReqTypePropertyPermission", &C::reqTypePropertyPermission)
        .get("ReqTypePropertyPermissions", &C::reqTypePropertyPermissions)
        .get("GroupUsers", &C::groupUsers)
        .get("AttrPermissions", &C::attrPermissions)
        .get("DocTypePermission", &C::docTypePermission)
        .get("ListItemPermission", &C::listItemPermission)
        .get("ListItemPermissions", &C::listItemPermissions)
        .method("Revert", &C::revert)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .let("ProjPermissions", &C::setProjPermissions)
        .get("DefReqTypePermissions", &C::defReqTypePermissions)
        .let("DefReqTypePermissions", &C::setDefReqTypePermissions)
        .get("DefListItemPermissions", &C::defListItemPermissions)
        .let("DefListItemPermissions", &C::setDefListItemPermissions)
        .get("DefDocTypePermissions", &C::defDocTypePermissions)
        .let("DefDocTypePermissions", &C::setDefDocTypePermissions)
        .get("Key", &C::key)
        .get("ProjPermissions", &C::projPermissions)
        .method("IsModified", &C::isModified)
        .get("DocTypePermissions", &C::docTypePermissions)
        .get("ReqTypePermissions", &C::reqTypePermissions)
        .get("GUID", &C::guid);
    // The reference stays valid after the return because the table has static storage.
    return table;
}

}  // namespace repository
