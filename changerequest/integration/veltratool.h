#pragma once

#include "identity.h"
#include "typelib.h"

#include "com/dispatch.h"
#include "com/latebound.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace plexorintegration {

class VeltraToolImpl;

// "PlexorIntegration.VeltraTool": the engine's entry for the tracker's hooks, which start at a
// change-request record. It takes the record's session and tracker user, turns proxy record IDs
// into requirement GUIDs and hands the work to its VeltraToolImpl; failures are answered in the
// error argument. Obtained only from Integration::GetVeltraTool.
class VeltraTool final : public com::AutomationObject<VeltraTool>, public common::IdentityProperties {
public:
    VeltraTool();
    ~VeltraTool() override;

    // Installs this class as the Integration's requirement tool.
    static void install();

    bool getGUIDFromDBID(com::Variant& session, const QString& dbId, QString& guid);
    bool getListGUIDsFromDBIDs(com::Variant& session, const QString& listDbIds, QString& listGuids);
    Returns associateFromDovrel(const com::Variant& record, const QString& attributeName, com::Variant& listDbIds,
                                com::Variant& error);
    bool refreshRequirementFromDV(com::Variant& record, const QString& projectPath, const QString& userName,
                                  const QString& password, const QString& requirementGuid, com::Variant& error);
    bool refreshReqFromPlaceholder(com::Variant& session, QString& dbId, const QString& projectPath,
                                   const QString& userName, const QString& password, com::Variant& error);
    PropertiesResult getProperties(com::Variant& record, const QString& attributeName, const QString& dbId,
                                   com::Variant& error);
    PropertiesResult getProperties2(const QString& projectPath, const QString& userName, const QString& password,
                                    const QString& requirementGuid, const QString& dbId, com::Variant& error);
    bool refresh(com::Variant& record, const QString& listDbIds, const QString& attributeName,
                 com::Variant& listDbIdsToRemove, com::Variant& error);
    bool removeRequirement(com::Variant& record, const QString& attributeName, const QString& dbId,
                           com::Variant& error);
    Returns validate(const com::Variant& record, const QString& attributeName, com::Variant& listDbIds,
                     com::Variant& error);
    Returns upgrade(const com::Variant& record, const QString& attributeName, com::Variant& listGuids,
                    com::Variant& error);
    bool commit(com::Variant& value, com::Variant& error);
    bool rollback(com::Variant& value, com::Variant& error);
    bool unload(com::Variant& error);
    void setIntegration(const com::Ptr<com::Dispatchable>& integration);

    VeltraToolImpl& implementation() { return *m_impl; }

    static const com::DispatchTable& dispatchTable();

private:
    // The requirement of the project at that path (22207 no project, 22061 no requirement).
    com::LateBound openRequirement(const char* member, const QString& projectPath, const QString& userName,
                                   const QString& password, const QString& requirementGuid);
    // Validate and Upgrade: the engine's Validate over `list` (proxy IDs turned into GUIDs first
    // when `convert`).
    Returns validateList(const char* member, const com::Variant& record, const QString& attributeName, QString& list,
                         QString& listDbIds, com::Variant& error, bool convert);
    // The refresh of a requirement and its proxy through the change-request link storage.
    void refreshBothSides(const com::LateBound& session, const com::LateBound& requirement, const QString& dbId,
                          bool fromYL);

    int32_t m_instance = 0;
    std::unique_ptr<VeltraToolImpl> m_impl;
    com::LateBound m_linkStorage;
};

}  // namespace plexorintegration
