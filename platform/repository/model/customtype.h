#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;
class Project;

// Veltra40.CustomType: the plug-in behind a custom attribute type. The plug-in object is the
// project's (created on first use, released when the project closes): DropObjects leaves it.
class CustomType final : public ModelObject<CustomType, ICustomType> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.CustomType";
    static constexpr int32_t kClassId = 24;

    CustomType(com::Ptr<Project> project, QString progId, QString name, int32_t dataType)
        : m_project(std::move(project)), m_progId(std::move(progId)), m_name(std::move(name)), m_dataType(dataType) {}

    QString progId() const { return m_progId; }
    QString name() const { return m_name; }
    int32_t dataType() const { return m_dataType; }
    com::Ptr<Application> application() const;
    void dropObjects() {}
    bool isValidationRequired() const;
    com::Ptr<com::Dispatchable> getCustomObj() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    QString m_progId;
    QString m_name;
    int32_t m_dataType;
};

}  // namespace repository
