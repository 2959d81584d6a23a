#pragma once

#include "com/dispatch.h"

#include <QString>

namespace plexorsetup {

// The program's logon class `Setup` (not the link storage's setup): the change-request and
// repository logons of one operation run and the database set found through the
// administration project. Its destructor runs DVShutDown.
class Setup {
public:
    Setup() = default;
    ~Setup();
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    // Dovrel_Logon: a super user's session of the database (1002 without the tracker's
    // application; any other failure is False, its reason in logonFailure()). `askTracker`
    // lets the tracker ask for the logon in its own window (the list operation).
    bool dovrelLogon(const QString& database, const QString& databaseSet, const QString& user, const QString& password,
                     bool askTracker = false);
    // Why the last change-request logon failed: the tracker's reason, the cancelled logon
    // window or a user who is no super user.
    const QString& logonFailure() const { return m_logonFailure; }
    const com::Ptr<com::Dispatchable>& dovrelOleSession() const { return m_session; }
    const com::Ptr<com::Dispatchable>& veltraProject() const { return m_project; }
    const QString& dbPath() const { return m_dbPath; }
    void setDbPath(const QString& value) { m_dbPath = value; }
    // Veltra_Logon: opens the project file (1003 when nothing opens) and compares its name
    // without regard to case (1100); the repository's own errors are raised as they come.
    bool veltraLogon(const QString& projectName, const QString& path, const QString& user, const QString& password);
    // DVShutDown: ends the session and the logon, every error ignored.
    void dvShutDown();

private:
    com::Ptr<com::Dispatchable> m_veltraApplication;
    com::Ptr<com::Dispatchable> m_project;
    com::Ptr<com::Dispatchable> m_dovrelApplication;
    com::Ptr<com::Dispatchable> m_logon;
    com::Ptr<com::Dispatchable> m_session;
    QString m_dbPath;
    QString m_logonFailure;
};

}  // namespace plexorsetup
