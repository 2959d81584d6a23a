/*
 * Binds the member names that clients call to the methods of User, in one table that dispatch by
 * name works from.
 */
#include "repository/model/user.h"

#include "repository/model/application.h"
#include "repository/model/project.h"

namespace repository {

// In the order of the bridged interface's slots.
const com::DispatchTable& User::dispatchTable() {
    using C = User;
    // Built on the first call and then shared by every User object. A name with a get but no let,
    // such as IsActive, can only be read. The let of AuthenticationMode stands apart from its get
    // because entries follow the slots, so keep the sequence when editing. Name carries the value
    // id, which makes it the default member.
    static const auto table = modelTable<C>()
        .get("EMailAddress", &C::emailAddress)
        .let("EMailAddress", &C::setEmailAddress)
        .get("GroupKey", &C::groupKey)
        .let("GroupKey", &C::setGroupKey)
        .get("IsActive", &C::isActive)
        .get("Name", &C::name, com::kDispIdValue)
        .let("Name", &C::setName)
        .get("Permissions", &C::permissions)
        .get("FullName", &C::fullName)
        .let("FullName", &C::setFullName)
        .get("NewDiscussions", &C::newDiscussions)
        .get("Project", &C::project)
        .method("Revert", &C::revert)
        .get("Application", &C::application)
        .method("ChangePassword", &C::changePassword)
        .method("IsModified", &C::isModified)
        .get("Key", &C::key)
        .get("GUID", &C::guid)
        .get("AuthenticationMode", &C::authenticationMode)
        .method("IsUserAdmin", &C::isUserAdmin)
        .let("AuthenticationMode", &C::setAuthenticationModeValue)
        .method("SetAuthenticationMode", &C::setAuthenticationMode)
        .get("HasProjectSecurityPermission", &C::hasProjectSecurityPermission)
        .method("SetLDAPAuthenticationModeForNativeClient", &C::setLdapAuthenticationModeForNativeClient);
    return table;
}

}  // namespace repository
