#pragma once

#include "identity.h"

#include "com/dispatch.h"
#include "com/guid.h"
#include "vb/collection.h"

#include <QString>

#include <cstdint>

namespace plexorlinkstorage {

// "PlexorLinkStorage.Setup": an integration setup, the change-request side (database, record
// type, its fields and action, dialog title and help) and its entries (`YLSetup`), one per
// linked repository project, in a 1-based collection. A plain value: every property keeps
// what was written. On release the entries are removed from the collection, so a caller that
// still holds it holds an empty one.
class Setup final : public com::AutomationObject<Setup>, public common::IdentityProperties {
public:
    static constexpr common::ClassIdentity kIdentity{"PlexorLinkStorage", "PlexorLinkStorage.Setup.", 603};
    static constexpr com::Guid kClsid = com::Guid::literal("{93F2FE47-5AEE-4C3F-9F70-48FAE9ABE957}");
    static constexpr com::Guid kIid = com::Guid::literal("{BFC723F4-A929-47C8-9AF9-86F20DAB4D6E}");

    Setup();
    ~Setup() override;

    // The position of the entry that serves the requirement with key `requirementKey` of the
    // project (Veltra40.Project): 0 when there is no such requirement or entry.
    int32_t getYLIndex(const com::Ptr<com::Dispatchable>& project, int32_t requirementKey) const;
    // The same for a requirement in hand (none: 0): the first entry whose project name equals
    // the project's Name without regard to letter case and whose requirement type GUID equals
    // the requirement's type GUID exactly.
    int32_t ylIndexOf(com::Dispatchable& project, const com::Ptr<com::Dispatchable>& requirement) const;

    // The collection itself, not a copy.
    const com::Ptr<vb::Collection>& ylSetups() const { return m_ylSetups; }

    QString dvDatabase() const { return m_dvDatabase; }
    void setDVDatabase(const QString& value) { m_dvDatabase = value; }
    QString dvDatabasePath() const { return m_dvDatabasePath; }
    void setDVDatabasePath(const QString& value) { m_dvDatabasePath = value; }
    QString dvEntityDefName() const { return m_dvEntityDefName; }
    void setDVEntityDefName(const QString& value) { m_dvEntityDefName = value; }
    QString dvReqListAttName() const { return m_dvReqListAttName; }
    void setDVReqListAttName(const QString& value) { m_dvReqListAttName = value; }
    QString dvBackReqListAttName() const { return m_dvBackReqListAttName; }
    void setDVBackReqListAttName(const QString& value) { m_dvBackReqListAttName = value; }
    QString dvRepoProjectAttName() const { return m_dvRepoProjectAttName; }
    void setDVRepoProjectAttName(const QString& value) { m_dvRepoProjectAttName = value; }
    QString dvModifyAction() const { return m_dvModifyAction; }
    void setDVModifyAction(const QString& value) { m_dvModifyAction = value; }
    QString dvDialogTitle() const { return m_dvDialogTitle; }
    void setDVDialogTitle(const QString& value) { m_dvDialogTitle = value; }
    QString helpFileName() const { return m_helpFileName; }
    void setHelpFileName(const QString& value) { m_helpFileName = value; }
    int32_t dvHelpContextId() const { return m_dvHelpContextId; }
    void setDVHelpContextId(int32_t value) { m_dvHelpContextId = value; }
    int32_t ylHelpContextId() const { return m_ylHelpContextId; }
    void setYLHelpContextId(int32_t value) { m_ylHelpContextId = value; }

    static const com::DispatchTable& dispatchTable();

private:
    QString m_dvDatabase;
    QString m_dvDatabasePath;
    QString m_dvEntityDefName;
    QString m_dvReqListAttName;
    QString m_dvBackReqListAttName;
    QString m_dvRepoProjectAttName;
    QString m_dvModifyAction;
    QString m_dvDialogTitle;
    QString m_helpFileName;
    int32_t m_dvHelpContextId = 0;
    int32_t m_ylHelpContextId = 0;
    com::Ptr<vb::Collection> m_ylSetups;
};

}  // namespace plexorlinkstorage
