#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/revisions.h"

namespace repository {

class Application;
class Project;
class User;

// Veltra40.Revision: one version of a requirement. VersionReason holds the change description,
// then "REQTEXT: " and the text at that version when the text changed.
class Revision final : public ModelObject<Revision, IRevision> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Revision";
    static constexpr int32_t kClassId = 14;

    Revision(com::Ptr<Project> project, RevisionRow row);

    QString versionNumber() const { return m_row.versionNumber; }
    QString versionLabel() const { return m_row.versionLabel; }
    com::Ptr<User> versionUser() const;
    QString versionDateTime() const;
    QString versionReason() const { return m_row.versionReason; }

    // The members the bridges reach (revisionedits.cpp). A stored version has no key of its own
    // (Key 0); Flags are kept in the object; the local format is the user's locale's text.
    int32_t key() const { return 0; }
    int32_t versionUserKey() const { return m_row.versionUserKey; }
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Application> application() const;
    int32_t flags() const { return m_flags; }
    void setFlags(int32_t value) { m_flags = value; }
    QString versionDateTimeLocalFormat() const { return versionDateTime(); }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    RevisionRow m_row;
    int32_t m_flags = 0;
};

}  // namespace repository
