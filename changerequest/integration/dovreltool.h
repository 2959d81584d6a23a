#pragma once

#include "identity.h"
#include "typelib.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace plexorintegration {

class DovrelToolImpl;

// "PlexorIntegration.DovrelTool": the engine's entry for callers that start at a requirement's
// link attribute. It checks the value, reads the administration project and user from the
// requirement's project and hands the work to its DovrelToolImpl, which keeps the tracker
// session between calls. Obtained only from Integration::GetDovrelTool.
class DovrelTool final : public com::AutomationObject<DovrelTool>, public common::IdentityProperties {
public:
    DovrelTool();
    ~DovrelTool() override;

    // Installs this class as the Integration's change-request tool.
    static void install();

    Returns associateFromVeltra(const com::Variant& attrValue, int32_t hwnd, int32_t top, int32_t left,
                                QString& returnValue, QString& error);
    com::Variant viewDVRequirement(const com::Variant& attrValue, int32_t dbId, QString& error);
    Returns createFromVeltra(const com::Variant& attrValue, QString& returnValue, QString& error,
                             std::optional<bool> web);
    Returns createDVReqWithSession(const com::Variant& attrValue, QString& returnValue, QString& error,
                                   const com::Ptr<com::Dispatchable>& session);
    RefreshReturn refreshRequirementFromYL(const com::Variant& requirement, QString& error, std::optional<bool> web);
    bool getDVInfo(com::Variant& project, QString& dvSchema, QString& dvDatabase, QString& error);
    bool dvLogon(QString& dvSchema, QString& dvDatabase, QString& userName, QString& password, com::Variant& error);
    Returns validate(const com::Variant& attrValue, int32_t hwnd, int32_t top, int32_t left,
                     const QString& repositoryProjectName, const QString& repositoryPath, const QString& userName,
                     const QString& password, QString& returnValue, QString& error);
    void commit(com::Variant& value);
    void rollback(com::Variant& value);
    void unload();
    void setIntegration(const com::Ptr<com::Dispatchable>& integration);
    // Library-internal, for the batch refresh: whether anything was refreshed.
    bool refreshRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                            QString& dbId, const QString& logFile);

    DovrelToolImpl& implementation() { return *m_impl; }

    static const com::DispatchTable& dispatchTable();

private:
    int32_t m_instance = 0;
    std::unique_ptr<DovrelToolImpl> m_impl;
};

}  // namespace plexorintegration
