#pragma once

#include "com/object.h"
#include "repository/model/application.h"

#include <QString>

#include <cstdint>

namespace repository {

class Application;
class Project;

// Opens a project file for an application: reads the project file, opens the database,
// logs the user on against the project's users and opens the related projects the option
// asks for.
//
// Refusals: 0x8004042B the file is missing or not a project (or its database cannot be
// reached); 0x8004088B unknown user, wrong password, or a group that is not a member of a
// secured project (description: the application's logon-refusal text); 0x80040401 the
// user is not active.
class ProjectOpener {
public:
    struct Request {
        QString path;
        QString user;
        QString password;
        int32_t flags = 0;
        int32_t relatedOption = 2;
    };
    static constexpr int32_t kFlagNoInterface = 1;
    static constexpr int32_t kFlagExclusive = 2;
    static constexpr int32_t kFlagReadOnly = 4;

    explicit ProjectOpener(com::Ptr<Application> application) : m_application(std::move(application)) {}

    com::Ptr<Project> open(const Request& request);

private:
    void openRelated(Project& project, const Request& request);

    com::Ptr<Application> m_application;
};

}  // namespace repository
