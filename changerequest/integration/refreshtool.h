#pragma once

#include "com/dispatch.h"
#include "com/latebound.h"

#include <QString>

#include <optional>

namespace plexorintegration {

class DovrelTool;
class Integration;

// "RefreshTool": brings proxy records and requirement attributes up to date outside an
// interactive session. The batch refresh reports through lines of its log file (and raises
// nothing); the two single refreshes raise their failures.
class RefreshTool final : public com::AutomationObject<RefreshTool> {
public:
    RefreshTool();
    ~RefreshTool() override;

    static void install();

    // Keeps the Integration and takes a VeltraTool and a DovrelTool from it.
    void setIntegration(const com::Ptr<com::Dispatchable>& integration);
    bool refreshFromDV(com::Variant& entity, const QString& projectPath, const QString& userName,
                       const QString& password, const QString& requirementGuid, com::Variant& error);
    // The change-request tool's refresh of the requirement (never the web's): False when nothing
    // was refreshed or it failed.
    bool refreshRequirementFromYL(const com::Variant& requirement, QString& error, std::optional<QString> logFile);
    com::Variant refreshAllYLRequirements(const com::Variant& session, const QString& projectPath,
                                          const QString& userName, const QString& password, const QString& logFile);
    // The project, or Nothing when it does not open.
    com::LateBound getYLProject(const QString& projectPath, const QString& userName, const QString& password);
    com::Ptr<com::Dispatchable> getYLProjectObject(const QString& projectPath, const QString& userName,
                                                   const QString& password);

    static const com::DispatchTable& dispatchTable();

private:
    // A stored password that does not decipher is used as it stands, with a warning naming only
    // the project in `logFile`.
    com::LateBound openProject(const QString& projectPath, const QString& userName, const QString& password,
                               const QString& logFile);
    // Pass 1: every proxy record of the project; a proxy whose requirement is gone is deleted.
    void refreshProxies(const com::LateBound& session, const com::LateBound& project, const QString& kaProjectName,
                        const QString& logFile);
    // Pass 2: requirements of the project whose proxy reference names no proxy record.
    void clearStaleProxyReferences(const com::LateBound& project, const QString& logFile);
    // Pass 3: requirements of the project with links but without a proxy reference.
    void repairProxyReferences(const com::LateBound& project, const com::LateBound& session, const QString& logFile);
    void clearProxyAttributes(const com::LateBound& project, int32_t requirementKey, const QString& logFile);
    // Deletes the proxy record; False with the tracker's message.
    bool removeProxyRecord(const com::LateBound& session, const QString& dbId, QString& message);

    com::Ptr<Integration> m_integration;
    com::Ptr<com::Dispatchable> m_veltraTool;
    com::Ptr<DovrelTool> m_dovrelTool;
    com::LateBound m_linkStorage;
    com::LateBound m_application;
};

}  // namespace plexorintegration
