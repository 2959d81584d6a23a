#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/revisions.h"

namespace repository {

class Project;
class User;

// Veltra40.Revision: one version of a requirement. VersionReason holds the change description,
// then "REQTEXT: " and the text at that version when the text changed.
class Revision final : public ModelObject<Revision> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Revision";
    static constexpr int32_t kClassId = 14;

    Revision(com::Ptr<Project> project, RevisionRow row);

    QString versionNumber() const { return m_row.versionNumber; }
    QString versionLabel() const { return m_row.versionLabel; }
    com::Ptr<User> versionUser() const;
    QString versionDateTime() const;
    QString versionReason() const { return m_row.versionReason; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    RevisionRow m_row;
};

}  // namespace repository
