#pragma once

#include "repoproject.h"
#include "seftonadminterface.h"
#include "upgradeconsole.h"

#include "com/dispatch.h"

#include <QSet>
#include <QString>

#include <memory>

namespace plexorupgrade {

// One upgrade run: the logons, the repository projects the change-request database names,
// every linked "EnhancementRequest" and "Defect" record of the opened projects turned into
// proxy records and stored links, and the old "Requirement" records of those records that no
// requirement was found for deleted. Each record is committed on its own (the tracker has no
// transactions); a record this run opened is never left open.
class Upgrade {
public:
    explicit Upgrade(UpgradeConsole console) : m_console(std::move(console)) {}
    ~Upgrade();
    Upgrade(const Upgrade&) = delete;
    Upgrade& operator=(const Upgrade&) = delete;

    bool logon(const QString& projectName, const QString& path, const QString& userName, const QString& password);
    void logoff();
    RepoProject* getRepoProject(const RepoProjects& projects, const QString& name) const;
    void loginVeltra(RepoProjects& projects);
    void upgrade(const QString& path);
    void sync(const com::Ptr<com::Dispatchable>& project, const com::Ptr<com::Dispatchable>& tool,
              const QString& entityDefName, const DVRecord& record);
    bool dvGetRequirementProxy(const com::Ptr<com::Dispatchable>& session, const QString& guid,
                               com::Ptr<com::Dispatchable>& proxy, QString& dbId);

private:
    bool dovrelLogon(const QString& database, const QString& path, const QString& userName, const QString& password);
    bool veltraLogon(RepoProject& project, QString& userName, QString& password);
    bool dvGetListProjects(RepoProjects& projects);
    void process(const RepoProjects& projects, const QString& entityDefName);
    com::Ptr<com::Dispatchable> getVeltraTool();
    void dvPurgeProxies();
    void print(const QString& text) const { m_console.print(text); }

    UpgradeConsole m_console;
    std::unique_ptr<SeftonAdmInterface> m_admin;
    com::Ptr<com::Dispatchable> m_dovrelApplication;
    com::Ptr<com::Dispatchable> m_logon;
    com::Ptr<com::Dispatchable> m_session;
    com::Ptr<com::Dispatchable> m_veltraApplication;
    QString m_userName;
    // The old list entries of the records upgraded: only these may be purged.
    QSet<QString> m_oldEntries;
};

}  // namespace plexorupgrade
