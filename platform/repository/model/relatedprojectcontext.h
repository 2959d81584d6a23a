#pragma once

#include "repository/model/application.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <QString>

namespace repository {

class Application;
class Project;

// One related project as this project knows it (VLPROJECTEXTERNALPROJECTS ⋈ VLEXTERNALPROJECTS).
struct RelatedContextRow {
    int32_t externalKey = 0;  // VLEXTERNALPROJECTS.ID: the project's key in derived keys
    QString name;
    QString prefix;
    QString guid;
    QString directory;
    QString fileName;  // without extension
    bool connectAtOpen = false;

    QString fileDirectory() const;  // the folder with a trailing separator
    QString fullPath() const;       // fileDirectory() + fileName + ".vls"
    bool operator==(const RelatedContextRow&) const = default;
};

// Veltra40.RelatedProjectContext.
class RelatedProjectContext final : public ModelObject<RelatedProjectContext, IRelatedProjectContext> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.RelatedProjectContext";
    static constexpr int32_t kClassId = 23;

    RelatedProjectContext(com::Ptr<Project> owner, RelatedContextRow row);

    int32_t key() const { return m_row.externalKey; }
    QString externalKey() const { return QString::number(m_row.externalKey); }
    QString guid() const { return m_row.guid; }
    QString name() const { return m_row.name; }
    QString prefix() const { return m_row.prefix; }
    QString fullPath() const { return m_row.fullPath(); }
    QString fileDirectory() const { return m_row.fileDirectory(); }
    bool autoConnect() const { return m_row.connectAtOpen; }
    // The related project when it is open in the owner's application, else Nothing.
    com::Ptr<Project> thisProject() const;
    bool isOpen() const { return bool(thisProject()); }
    com::Ptr<Application> application() const;
    void closeProject();

    // The members the bridges reach (relatedprojectcontextedits.cpp). Lets change this object
    // only (the context has no Save); Revert drops them and Delete marks it deleted.
    QString projectKey() const { return QString::number(projectKey2()); }
    int32_t projectKey2() const;
    int32_t externalKey2() const { return m_row.externalKey; }
    QString fileName() const { return m_row.fileName; }
    QString syncDateTime() const { return {}; }
    com::Ptr<Project> parentProject() const { return m_owner; }
    bool isPermitted(int32_t right) const;
    int32_t permissions() const { return 0; }
    bool isOwnerProject() const;
    QString state() const { return {}; }
    // The related project, opened in the owner's application as user unless it is open.
    com::Ptr<Project> openProject(const QString& user, const QString& password);
    void revert();
    void setFileName(const QString& fileName);
    void setPrefix(const QString& prefix);
    void remove();
    void setConnectAtOpen(bool connect);
    void setFileDirectory(const QString& directory);
    void setName(const QString& name);
    bool isModified() const;
    bool isDeleted() const { return m_deleted; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_owner;
    RelatedContextRow m_row;
    RelatedContextRow m_stored;
    bool m_deleted = false;
};

}  // namespace repository
