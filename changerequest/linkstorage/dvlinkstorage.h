#pragma once

#include "dvlinkstorageimpl.h"

#include "identity.h"

#include "com/dispatch.h"
#include "com/guid.h"

#include <QString>

#include <optional>

namespace plexorlinkstorage {

// "PlexorLinkStorage.DVLinkStorage": the change-request side of the link storage and the
// proxy services, forwarded to its DVLinkStorageImpl.
class DVLinkStorage final : public com::AutomationObject<DVLinkStorage>, public common::IdentityProperties {
public:
    static constexpr common::ClassIdentity kIdentity{"PlexorLinkStorage", "PlexorLinkStorage.DVLinkStorage.", 601};
    static constexpr com::Guid kClsid = com::Guid::literal("{8B1A5F91-B869-4B68-AC20-47DF2A16B4BD}");
    static constexpr com::Guid kIid = com::Guid::literal("{0F4D3760-C546-4206-9A7B-6EBFE29B9A2C}");

    DVLinkStorage();

    bool updateLink(const com::Ptr<com::Dispatchable>& record, const QString& recordId, const QString& recordType,
                    const QString& listField, const QString& projectGuid);
    void removeLinkAtSource(com::Ptr<com::Dispatchable> value, const com::Ptr<com::Dispatchable>& setup,
                            QString idsToRemove, const QString& projectGuid);
    void unload();
    void setDovrelOleServerSession(const com::Ptr<com::Dispatchable>& session) { m_impl.setSession(session); }
    bool createLink(com::Ptr<com::Dispatchable>& attrValue, const QString& dvId, const QString& recordType,
                    const QString& reqListField, const QString& repoField, const QString& modifyAction,
                    const QString& repoName, const QString& repoPath);
    bool addFromVeltra(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                       com::Ptr<com::Dispatchable>& proxy);
    bool createFromVeltra(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                          com::Ptr<com::Dispatchable>& proxy, const QString& kaProjectName);
    bool isYLProjectAssociated(const com::Ptr<com::Dispatchable>& session, QString projectPath, QString& kaProjectName);
    // `withFieldsDue` (library-internal, for the batch refresh): the rows carry, after "Req_GUID"
    // and "dbid", the fields DVRefreshesDue compares (refresh::fieldsDue); where those cannot
    // be read, the two columns alone.
    com::Ptr<com::Dispatchable> dvGetAllYLProjectRequirements(const com::Ptr<com::Dispatchable>& session,
                                                              QString kaProjectName,
                                                              std::optional<bool> withFieldsDue = {});
    bool refreshDVRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                              QString& dbid, std::optional<QString> logFile, std::optional<bool> fromYL,
                              std::optional<bool> cache);
    bool refreshYLRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                              QString& dbid, std::optional<QString> logFile, std::optional<bool> cache);
    // Library-internal, for the batch refresh: an array of Booleans, for each requirement of
    // `requirements` and the proxy dbid at the same index of `dbids`, whether RefreshYLRequirement
    // or RefreshDVRequirement could change anything (refreshdue.h).
    // `fieldLabels` and `fieldValues` (an array for each dbid, a text per label), when given,
    // are the proxies' values read with their rows, read again only where they fall short.
    com::Variant dvRefreshesDue(const com::Ptr<com::Dispatchable>& session, const com::Variant& requirements,
                                const com::Variant& dbids, std::optional<com::Variant> fieldLabels = {},
                                std::optional<com::Variant> fieldValues = {});
    bool removeLink(com::Ptr<com::Dispatchable>& attrValue, const QString& dvId, const QString& recordType,
                    const QString& reqListField, const QString& modifyAction);
    bool removeBadReferences(com::Ptr<com::Dispatchable>& attrValue, const com::Variant& table,
                             const com::Ptr<com::Dispatchable>& setup);
    bool testLink(com::Ptr<com::Dispatchable>& attrValue, const QString& recordId, const QString& recordType,
                  const QString& listField);
    bool recordExist(com::Ptr<com::Dispatchable>& record, QString recordType, QString recordId);
    bool commit(const com::Ptr<com::Dispatchable>& value) { return m_impl.commit(value); }
    bool rollback(const com::Ptr<com::Dispatchable>& value) { return m_impl.rollback(value); }

    DVLinkStorageImpl& implementation() { return m_impl; }

    static const com::DispatchTable& dispatchTable();

private:
    DVLinkStorageImpl m_impl;
};

}  // namespace plexorlinkstorage
