#pragma once

#include "repository/model/documents.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class DocType;
class Package;
class Project;
class User;

// Veltra40.Document: a requirement document of a project. A document taken offline
// (OFFLINESTATUS not 0) reports its file as the offline path.
class Document final : public ModelObject<Document> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Document";
    static constexpr int32_t kClassId = 15;

    Document(com::Ptr<Project> project, DocumentRow row) : m_project(std::move(project)), m_row(std::move(row)) {}

    int32_t key() const { return m_row.key; }
    QString name() const { return m_row.name; }
    QString guid() const { return m_row.guid; }
    QString filename() const { return m_row.fileName; }
    QString fileExtension() const { return m_row.fileExtension; }
    QString fullPath() const;
    QString fullOfflinePath() const { return isOffline() ? fullPath() : QString(); }
    bool isOffline() const { return m_row.offlineStatus != 0; }
    int32_t docTypeKey() const { return m_row.docTypeKey; }
    com::Ptr<DocType> docType() const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Package> package() const;
    QString versionNumber() const { return m_row.versionNumber; }
    QString versionDateTime() const;
    com::Ptr<User> versionUser() const;
    QString versionReason() const { return m_row.versionReason; }
    bool isPermitted(int32_t access) const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    DocumentRow m_row;
};

}  // namespace repository
