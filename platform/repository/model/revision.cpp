/*
 * Presents one stored version row as an automation object. The object owns its RevisionRow, so the
 * plain getters answer from memory, while the user and the application are reached through the
 * project at each call.
 */
#include "repository/model/revision.h"

#include "repository/model/project.h"
#include "repository/model/user.h"
#include "repository/model/versionnumber.h"

namespace repository {

Revision::Revision(com::Ptr<Project> project, RevisionRow row) : m_project(std::move(project)), m_row(std::move(row)) {}

com::Ptr<User> Revision::versionUser() const {
    return m_project->user(m_row.versionUserKey, 1);
}

// The row keeps the time as a value and it becomes text only here, which
// versionDateTimeLocalFormat also returns.
QString Revision::versionDateTime() const {
    return localeDateTimeText(m_row.versionDateTime);
}

const com::DispatchTable& Revision::dispatchTable() {
    // Flags alone has a let entry, so it is the one property this table lets a caller assign.
    static const auto table = modelTable<Revision>()
        .get("Key", &Revision::key)
        .get("VersionNumber", &Revision::versionNumber)
        .get("VersionLabel", &Revision::versionLabel)
        .get("VersionUser", &Revision::versionUser)
        .get("VersionUserKey", &Revision::versionUserKey)
        .get("VersionDateTime", &Revision::versionDateTime)
        .get("VersionReason", &Revision::versionReason)
        .get("Project", &Revision::project)
        .get("Application", &Revision::application)
        .get("Flags", &Revision::flags)
        .let("Flags", &Revision::setFlags)
        .get("VersionDateTimeLocalFormat", &Revision::versionDateTimeLocalFormat);
    return table;
}

}  // namespace repository
