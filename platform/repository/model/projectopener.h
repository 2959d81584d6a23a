#pragma once

#include "com/object.h"
#include "repository/model/application.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace repository {

class Application;
class Project;
class SessionMarker;

// Opens a project file for an application: reads the project file, opens the database,
// logs the user on against the project's users and opens the related projects the option
// asks for.
//
// Refusals: 0x8004042B the file is missing or not a project (or its database cannot be
// reached); 0x8004088B unknown user, wrong password, or a group that is not a member of a
// secured project (description: the application's logon-refusal text), also an empty
// password for an account that has one; 0x80040401 the user is not active; 0x80040484 another
// session holds the project exclusively; 0x80040482 a tool of another process holds the
// project file's lock and the open is not read-only, also for an open for writing when a killed
// move's journal cannot be settled; any number the application's logon fault switch names.
class ProjectOpener {
public:
    struct Request {
        QString path;
        QString user;
        QString password;
        int32_t flags = 0;
        int32_t relatedOption = 2;
        // A trusted caller (Application::Command) acts as `user` without the user's password.
        bool trusted = false;
    };
    static constexpr int32_t kFlagNoInterface = 1;
    static constexpr int32_t kFlagExclusive = 2;
    static constexpr int32_t kFlagReadOnly = 4;

    // What a project file tells without a logon.
    struct FileProperties {
        QString name;
        bool securityEnabled = false;
    };
    // Nothing when the file opens no project.
    static std::optional<FileProperties> readProperties(const QString& path);

    explicit ProjectOpener(com::Ptr<Application> application) : m_application(std::move(application)) {}

    com::Ptr<Project> open(const Request& request);

private:
    // This session's marker in the project's folder; refuses (0x80040484) while another session
    // holds the project exclusively, claims exclusive access for flag 2 when nobody else is in.
    std::shared_ptr<SessionMarker> openSession(const Request& request, const QString& login);
    // Refuses (0x80040482) an open for writing while a tool of another process holds the
    // project file's lock (a move), naming the tool and its user.
    static void refuseWhileToolHolds(const QString& path);
    void openRelated(Project& project, const Request& request);
    // Settles what a killed project data transport left (its journal beside the project file)
    // for an open for writing (projectmovesettle.cpp); refuses (0x8004042B) naming the journal
    // and what to do when it cannot be settled.
    static void settleKilledMove(Project& project, const QString& path);

    com::Ptr<Application> m_application;
};

}  // namespace repository
