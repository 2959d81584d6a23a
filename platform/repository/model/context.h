#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;
class Project;

// Veltra40.Context: the project, user and group an object was read in. ProjectIdentifier is
// the project's GUID text, Key the project's key; nothing is stored for State ("").
class Context final : public ModelObject<Context, IContext> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Context";
    static constexpr int32_t kClassId = 24;

    explicit Context(com::Ptr<Project> project);

    com::Variant projectIdentifier() const;
    int32_t key() const;
    int32_t userKey() const;
    int32_t groupKey() const;
    QString state() const { return {}; }
    com::Ptr<Application> application() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
};

}  // namespace repository
