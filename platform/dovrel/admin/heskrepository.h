#pragma once

#include "dovrel/admin/adminproject.h"

#include "com/dispatch.h"
#include "com/guid.h"

#include <QList>
#include <QPair>

#include <optional>
#include <vector>

namespace dovrel::admin {

inline constexpr com::Guid kClsidHeskRepository = com::Guid::literal("{6C1F04A2-93D5-4E0B-9A1E-5B7D2C4E8F31}");

// One repository project an administration project lists: Name, ProjectFilePath.
class HeskRepositoryProject final : public com::AutomationObject<HeskRepositoryProject> {
public:
    HeskRepositoryProject(QString name, QString path) : m_name(std::move(name)), m_path(std::move(path)) {}
    QString name() const { return m_name; }
    QString projectFilePath() const { return m_path; }
    static const com::DispatchTable& dispatchTable();

private:
    QString m_name;
    QString m_path;
};

// An administration project as the older repository opens it: the administration project
// file's [Project] and its [RepositoryProjects] (name = project file path, in file order).
class HeskProject final : public com::AutomationObject<HeskProject> {
public:
    using RepositoryProjects = QList<QPair<QString, QString>>;

    HeskProject(AdminProject::Data data, RepositoryProjects projects)
        : m_data(std::move(data)), m_projects(std::move(projects)) {}

    static RepositoryProjects readRepositoryProjects(const QString& path);
    static void writeRepositoryProjects(const QString& path, const RepositoryProjects& projects);

    const AdminProject::Data& data() const { return m_data; }
    bool hasChangeRequestDatabase() const { return !m_data.databaseName.isEmpty(); }
    // Count and Item from 1, each a HeskRepositoryProject.
    com::Ptr<com::Dispatchable> repositoryProjects() const;
    static const com::DispatchTable& dispatchTable();

private:
    AdminProject::Data m_data;
    RepositoryProjects m_projects;
};

// "HeskExtension.HeskRepository": the older administration repository. Opening a project is a
// lookup of the administration project file, never a logon (no credential is read); the
// change-request database name and path are those of the project opened last.
class HeskRepository final : public com::AutomationObject<HeskRepository> {
public:
    com::Ptr<com::Dispatchable> openProject(const com::Variant& unused1, const QString& path, const QString& projectName,
                                            const com::Variant& user, const com::Variant& password,
                                            const com::Variant& unused2, int32_t accessFlag, const com::Variant& unused3);
    void close();
    QString changeRequestDatabaseName() const;
    QString changeRequestPath() const;
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<HeskProject> m_project;
};

// Test switches shared by the component library and the test.
class HeskFaults {
public:
    static constexpr int32_t kRefused = int32_t(0x80040210);

    static HeskFaults& instance();
    // OpenProject's answer: nullopt normal, 0 Nothing, another number raised.
    void setOpenProjectAnswer(std::optional<int32_t> answer) { m_openProject = answer; }
    const std::optional<int32_t>& openProjectAnswer() const { return m_openProject; }
    // The access flags of the OpenProject calls, in order.
    std::vector<int32_t>& accessFlags() { return m_accessFlags; }
    void clear() {
        m_openProject.reset();
        m_accessFlags.clear();
    }

private:
    std::optional<int32_t> m_openProject;
    std::vector<int32_t> m_accessFlags;
};

}  // namespace dovrel::admin
