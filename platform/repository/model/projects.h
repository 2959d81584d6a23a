#pragma once

#include "repository/model/application.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

namespace repository {

class Application;
class Project;

// Veltra40.Projects: the projects open in an application, in opening order.
class Projects final : public ModelObject<Projects, IProjects> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Projects";
    static constexpr int32_t kClassId = 2;

    explicit Projects(com::Ptr<Application> application);

    int32_t count() const;
    // Item(x[, k]): k omitted or 2 = position from 1, 3 = GUID, 5 = the object; Nothing when absent.
    com::Ptr<Project> item(const com::Variant& value, std::optional<int32_t> kind);
    void closeProject(const com::Variant& reference, int32_t kind);
    com::SafeArray newEnum();

    // The members the bridges reach (projectsedits.cpp). The list is the application's open
    // projects: nothing to save, refresh or revert, never modified.
    com::Ptr<Application> application() const { return m_application; }
    void save() {}
    void refresh() {}
    void revert(bool) {}
    bool isModified() const { return false; }
    com::Variant enumerator();

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries() const;

    com::Ptr<Application> m_application;
};

}  // namespace repository
