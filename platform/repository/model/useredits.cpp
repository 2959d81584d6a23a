/*
 * Implements the members of User that need the project, the database or the pending edits. Most
 * changes stay in the object's edits, but a password change is written to the database at once, so
 * Revert does not undo it.
 */
#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/discussion.h"
#include "repository/model/discussions.h"
#include "repository/model/group.h"
#include "repository/model/modelerrors.h"
#include "repository/model/passwordform.h"
#include "repository/model/project.h"
#include "repository/model/user.h"

namespace repository {

namespace {
constexpr const char* kClass = "User";
}

// Uses groupKey(), so an unsaved change of group already shows in the result.
int32_t User::permissions() const { return groupRights(*m_project, groupKey()).project(); }

int32_t User::newDiscussions(const QString& criteria) const {
    const com::Ptr<Discussions> discussions = Discussions::fetch(m_project, criteria);
    int32_t unread = 0;
    // Items are numbered from 1, so the loop runs up to and including count().
    for (int32_t i = 1; i <= discussions->count(); ++i)
        if (!discussions->item(i, 2)->hasUserRead(key(), 1))
            ++unread;
    return unread;
}

com::Ptr<Application> User::application() const { return m_project->application(); }

// The texts are passwords: no message names them.
com::Variant User::changePassword(const QString& oldPassword, const QString& newPassword, const QString& confirmation) {
    m_project->requireWritable(kClass, "ChangePassword");
    const auto refuse = [](const QString& why) { raiseModelError(modelerr::WriteRefused, kClass, "ChangePassword", why); };
    // Key 0 marks a user made by Users::add, which has no row to update.
    if (key() == 0)
        refuse(QStringLiteral("The user is not stored."));
    if (newPassword != confirmation)
        refuse(QStringLiteral("The new password and its confirmation differ."));
    Database& db = m_project->database();
    // The user's own password needs the old one, even for an administrator. For another user's
    // password the old one is not looked at, and the current user must be an administrator.
    const bool own = key() == m_project->userKey();
    if (own) {
        const QVariant stored = db.scalar(QStringLiteral("SELECT PASSWORD FROM VLUSERS WHERE ID = ?"), {key()});
        if (!verifyStoredPassword(stored.toString(), oldPassword))
            refuse(QStringLiteral("The old password is not right."));
    } else if (!m_project->isCurrentUserAdmin()) {
        refuse(QStringLiteral("Only an administrator may change another user's password."));
    }
    // Reached only when no check above has raised; what is stored is the result of
    // makeStoredPassword, not the text given.
    db.run(QStringLiteral("UPDATE VLUSERS SET PASSWORD = ? WHERE ID = ?"), {makeStoredPassword(newPassword), key()});
    return com::Variant(true);
}

bool User::isModified() const {
    const Edits& e = m_edits;
    // Tests whether a value was set, not whether it differs: setting the name to its present value
    // still counts as modified, until revert() empties the edits.
    return e.name || e.fullName || e.emailAddress || e.groupKey || e.authenticationMode || e.authenticationDomain;
}

void User::setAuthenticationMode(int32_t mode, const QString& domain) {
    m_edits.authenticationMode = mode;
    m_edits.authenticationDomain = domain;
}

bool User::isUserAdmin() const {
    const GroupRow* group = m_project->directory()->group(groupKey());
    // False when the directory lacks the group. The name must match exactly, case included, unlike
    // in UserDirectory::groupNamed.
    return group && group->name == QLatin1String("Administrators");
}

bool User::hasProjectSecurityPermission() const { return isUserAdmin(); }

bool User::setLdapAuthenticationModeForNativeClient(int32_t mode) {
    // Changes the mode but leaves a domain set earlier in place.
    m_edits.authenticationMode = mode;
    return true;
}

}  // namespace repository
