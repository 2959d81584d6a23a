#pragma once

#include "seftonadminterface.h"
#include "tool.h"
#include "toolcontract.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace plexorintegration {

class YLLogonDlg;

// The requirement side of the link engine, for operations started at a change-request record:
// finds the record's administration project, opens its repository project (silently with the
// session's remembered logon, else through the repository logon dialog), runs the requirement
// picker and properties dialog and asks the link storage ("PlexorLinkStorage.YLLinkStorage") to
// write links into the requirements' link attributes. Record IDs are requirement GUIDs.
class VeltraToolImpl final : public ToolContract {
public:
    VeltraToolImpl();
    ~VeltraToolImpl() override;
    VeltraToolImpl(const VeltraToolImpl&) = delete;
    VeltraToolImpl& operator=(const VeltraToolImpl&) = delete;

    Tool& engine() { return m_engine; }
    const com::LateBound& project() const { return m_project; }
    bool isLoggedOn() const { return m_loggedOn; }

    // Opens the repository project (the one held before is closed): Nothing for an empty path,
    // 22011 without a repository application, 22207 when it does not open.
    com::LateBound getYLProject(const QString& projectPath, const QString& userName, const QString& password);
    // The repository logon for the session: remembered credentials tried silently, else the
    // dialog (with the remembered user); True when the project is open.
    bool veltraLogon2(const com::LateBound& session, const QString& projectPath);
    // The session's logon dialog object, made on first need and kept in the session.
    com::Ptr<YLLogonDlg> getYLLogonDlg(const com::LateBound& session);
    // The properties dialog of a requirement of the project at that path.
    PropertiesResult ylPropertiesDialog(const QString& projectPath, const QString& userName, const QString& password,
                                        const QString& requirementGuid);
    void toolUnload();

    // The contract.
    QString idFormat(const QString& prefix, const QString& value) override;
    bool testAssociationExistence(const com::Variant& value, const com::Ptr<Setup>& setup,
                                  const QString& recordId) override;
    bool recordExist(com::Variant& record, const com::Ptr<Setup>& setup, const QString& recordId,
                     QString& projectGuid) override;
    bool removeBadReferences(const com::Variant& value, const com::Ptr<Setup>& setup,
                             const com::Variant& table) override;
    QString getPrefix() override { return QString(); }
    bool createLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                    QString& repoName, QString& repoPath, QString& projectGuid) override;
    bool removeLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                    QString& projectGuid) override;
    void logoff() override;
    void removeLinkAtSource(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& idsToRemove,
                            QString& projectGuid) override;
    Returns dialogAssociate(const com::Variant& value, const com::Ptr<Setup>& setup, const com::Variant& tableBefore,
                            int32_t hwnd, int32_t top, int32_t left, QString& returnValue, QString& error) override;
    // The link storage's answer counts: a requirement not saved raises.
    void commit(const com::Variant& value) override;
    void rollback(const com::Variant& value) override;
    bool logon(const com::Variant& value, const QString& attributeName, const com::Ptr<Setup>& setup,
               QString& projectName, QString& path, QString& userName, QString& password) override;
    PropertiesResult dialogProperties(const com::Variant& value, const com::Ptr<Setup>& setup,
                                      const QString& recordId, QString& projectGuid, QString& error) override;
    bool doRefresh(const com::Variant& value, const QString& listDbIds, const QString& listId,
                   const com::Ptr<Setup>& setup, QString& listDbIdsToRemove, QString& error) override;

private:
    // The properties dialog of the requirement: Removed when it is gone, Empty when no dialog.
    PropertiesResult showProperties(const QString& requirementGuid);
    // The entry of the loaded setup that serves the requirement (0: none).
    int32_t entryOf(const com::Ptr<Setup>& setup, const QString& requirementGuid) const;

    Tool m_engine;
    SeftonAdmInterface m_admin;
    com::LateBound m_application;
    com::LateBound m_project;
    QString m_adminProject;
    com::LateBound m_linkStorage;
    bool m_loggedOn = false;
    bool m_unloaded = false;
};

}  // namespace plexorintegration
