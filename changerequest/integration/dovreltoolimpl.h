/*
 * Puts the tracker side of the engine behind the ToolContract interface, in one object that owns
 * its Tool engine by value and keeps the late-bound tracker objects as members. Callers either go
 * through the contract's overrides or use the further members declared here for logons and
 * requirement records. The accessors for the engine, the session and the link storage return
 * references into the object, so what they give is valid only while the object lives and shows
 * later changes to the members.
 */
#pragma once

#include "seftonadminterface.h"
#include "tool.h"
#include "toolcontract.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace plexorintegration {

// The change-request side of the link engine: logs on to the tracker through the administration
// project, runs the tracker's association dialog and asks the link storage
// ("PlexorLinkStorage.DVLinkStorage") to create and remove links in the change-request records.
// The tracker session's "DVI_Integration" is "Running" while the tool holds the session.
class DovrelToolImpl final : public ToolContract {
public:
    DovrelToolImpl();
    ~DovrelToolImpl() override;
    // Copying is ruled out because the object owns an engine and a logged-on state. With the copy
    // operations declared, the compiler generates no move operations either, so the object keeps
    // its address and the references it gives out stay valid for its lifetime.
    DovrelToolImpl(const DovrelToolImpl&) = delete;
    DovrelToolImpl& operator=(const DovrelToolImpl&) = delete;

    // The reference is not const: what a caller changes here changes this object's own engine.
    Tool& engine() { return m_engine; }

    // Logons and session.
    bool logon2(const QString& projectName, const QString& projectPath, const QString& userName,
                const QString& password);
    // Takes the schema before the database, the reverse of dovrelLogon. The four parameters have
    // the same type, so the compiler does not notice a swap.
    bool logon2Silent(const QString& dvSchema, const QString& dvDatabase, const QString& userName,
                      const QString& password);
    // Database first, then schema; see logon2Silent for the opposite order.
    bool dovrelLogon(const QString& dvDatabase, const QString& dvSchema, const QString& userName,
                     const QString& password);
    void setSessionInfos(const com::Ptr<com::Dispatchable>& session);
    // Path before name, whereas logon2 takes the name first.
    bool isLoggedOn(const QString& projectPath, const QString& projectName) const;
    // The last two parameters are results, schema before database, which is the order logon2Silent
    // takes them in.
    bool getDVInfo(const QString& kaProjectName, const QString& kaProjectPath, QString& dvSchema, QString& dvDatabase);
    QString ylPackageVersion() const { return m_packageVersion; }
    bool isSilentlyLoggedOn() const { return m_silent; }
    const com::LateBound& session() const { return m_session; }
    const com::LateBound& linkStorage() const { return m_linkStorage; }

    // The engine's members as this side runs them; Validate reverts unless it ends OK.
    Returns toolValidate(const com::Variant& object, const QString& attributeName, int32_t hwnd, int32_t top,
                         int32_t left, const QString& projectName, const QString& projectPath, QString& userName,
                         QString& password, QString& returnValue, QString& listDbIds, QString& error,
                         com::Ptr<Setup>& setup);
    void toolUnload();

    // Records for requirements.
    com::Variant viewDVRequirement(int32_t dbId, const QString& projectName, const QString& projectPath,
                                   const QString& userName, const QString& password);
    bool createFromVeltra(com::Ptr<com::Dispatchable>& proxy, const com::Ptr<com::Dispatchable>& attrValue,
                          const QString& projectName, const QString& projectPath, const QString& userName,
                          const QString& password, bool web);
    // Takes a session in place of the path, user name and password of createFromVeltra, so the
    // caller must already have one. The proxy is a reference to the caller's pointer and can be
    // replaced by the call.
    bool createDVReqWithSession(com::Ptr<com::Dispatchable>& proxy, const com::Ptr<com::Dispatchable>& attrValue,
                                const QString& projectName, const com::Ptr<com::Dispatchable>& session);
    // Here dbId is read only; refreshRequirement takes it by non-const reference and can hand back
    // another value.
    RefreshReturn refreshRequirementFromYL(const com::Ptr<com::Dispatchable>& requirement, const QString& dbId,
                                           const QString& projectName, const QString& projectPath,
                                           const QString& userName, const QString& password, bool web);
    // The bit set: 1 the requirement was refreshed, 2 its proxy.
    int32_t refreshRequirement(const com::Ptr<com::Dispatchable>& session,
                               const com::Ptr<com::Dispatchable>& requirement, QString& dbId,
                               const QString& logFile, bool cache);

    // The contract.
    QString idFormat(const QString& prefix, const QString& value) override;
    bool testAssociationExistence(const com::Variant& value, const com::Ptr<Setup>& setup,
                                  const QString& recordId) override;
    bool recordExist(com::Variant& record, const com::Ptr<Setup>& setup, const QString& recordId,
                     QString& projectGuid) override;
    bool removeBadReferences(const com::Variant& value, const com::Ptr<Setup>& setup,
                             const com::Variant& table) override;
    QString getPrefix() override { return m_prefix; }
    bool createLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                    QString& repoName, QString& repoPath, QString& projectGuid) override;
    bool removeLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                    QString& projectGuid) override;
    void logoff() override;
    // Returns nothing, so a caller can learn of a failure only from an exception; projectGuid can
    // be changed by the call.
    void removeLinkAtSource(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& idsToRemove,
                            QString& projectGuid) override;
    Returns dialogAssociate(const com::Variant& value, const com::Ptr<Setup>& setup, const com::Variant& tableBefore,
                            int32_t hwnd, int32_t top, int32_t left, QString& returnValue, QString& error) override;
    // The link storage's answer counts: a record not stored raises.
    void commit(const com::Variant& value) override;
    void rollback(const com::Variant& value) override;
    // Project name, path, user name and password are passed by non-const reference: the caller
    // must supply variables and expect them to differ afterwards.
    bool logon(const com::Variant& value, const QString& attributeName, const com::Ptr<Setup>& setup,
               QString& projectName, QString& path, QString& userName, QString& password) override;
    PropertiesResult dialogProperties(const com::Variant& value, const com::Ptr<Setup>& setup,
                                      const QString& recordId, QString& projectGuid, QString& error) override;
    bool doRefresh(const com::Variant& value, const QString& listDbIds, const QString& listId,
                   const com::Ptr<Setup>& setup, QString& listDbIdsToRemove, QString& error) override;

private:
    // Steps 2 to 7 of Logon2: the administration project, the tracker, code pages, compliance.
    bool logOnThroughAdministration(const QString& projectName, const QString& projectPath, const QString& userName,
                                    const QString& password);
    // The logon of CreateFromVeltra and RefreshRequirementFromYL: the silent one for the web.
    bool logOnFor(const char* member, const QString& projectName, const QString& projectPath,
                  const QString& userName, const QString& password, bool web);
    // With no return value, the check can report a failure only by raising.
    void requireEngine(const char* member) const;
    com::LateBound requireLogon() const;

    // Declared first, so it is constructed before the tracker objects below and destroyed after
    // them.
    Tool m_engine;
    SeftonAdmInterface m_admin;
    // Members are destroyed in reverse order of declaration: the link storage goes first, then the
    // session, the logon and the application. Reordering these four changes the order in which
    // their references are dropped.
    com::LateBound m_application;
    com::LateBound m_logon;
    com::LateBound m_session;
    com::LateBound m_linkStorage;
    QString m_prefix;
    QString m_databaseSetName;
    QString m_databaseName;
    bool m_silent = false;
    bool m_unloaded = false;
    QString m_packageVersion;
};

}  // namespace plexorintegration
