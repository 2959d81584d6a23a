#pragma once

#include "identity.h"

#include "com/dispatch.h"
#include "vb/collection.h"

#include <QString>

#include <cstdint>

namespace plexorlinkstorage {
class Setup;
class SetupStorage;
class YLSetup;
}  // namespace plexorlinkstorage

namespace plexorintegration {

// "PlexorIntegration.Setup": the engine's view of the integration setup that applies to the
// object being worked on, loaded through the link storage's SetupStorage and narrowed to one
// repository project. Before a successful Load every member that reads the setup raises 91.
class Setup final : public com::AutomationObject<Setup>, public common::IdentityProperties {
public:
    static constexpr QStringView kIdSeparator = u",";

    Setup();
    ~Setup() override;

    // The entry (1-based) serving the requirement with that GUID of the project; 0 when there is
    // no such requirement or entry.
    int32_t getYLIndex(const com::Ptr<com::Dispatchable>& project, const QString& requirementGuid) const;
    void setDovrelOleServerSession(const com::Ptr<com::Dispatchable>& session);
    // The setup that applies to the object (eTool 1: a change-request record, 2: a link attribute
    // value); 22017 when none does.
    void load(int32_t tool, const com::Ptr<com::Dispatchable>& object, const QString& attributeName,
              const QString& projectName, const QString& projectPath);
    // Narrows the entries to the repository project; 22017 when the storage refuses.
    void clean(int32_t tool, const QString& projectName);
    // Whether an entry has that requirement type GUID.
    bool selectYLSetup(const QString& guid) const;
    int32_t count() const;
    com::Ptr<plexorlinkstorage::YLSetup> item(int32_t index) const;
    const com::Ptr<plexorlinkstorage::Setup>& storageSetup() const { return m_loaded; }
    const com::Ptr<plexorlinkstorage::SetupStorage>& storage() const { return m_storage; }
    QString idSeparator() const { return kIdSeparator.toString(); }

    QString dvDatabase() const;
    QString dvDatabasePath() const;
    QString dvEntityDefName() const;
    QString dvReqListAttName() const;
    QString dvBackReqListAttName() const;
    QString dvRepoProjectAttName() const;
    QString dvModifyAction() const;
    QString dvDialogTitle() const;
    QString helpFileName() const;
    int32_t dvHelpContextId() const;

    QString ylProjectName(int32_t index) const;
    QString ylProjectPath(int32_t index) const;
    QString ylReqTypeGuid(int32_t index) const;
    QString ylAttrGuid(int32_t index) const;
    // The entries have no dialog title of their own: the setup's.
    QString ylDialogTitle(int32_t index) const;
    int32_t ylHelpContextId() const;

    static const com::DispatchTable& dispatchTable();

private:
    const plexorlinkstorage::Setup& loaded() const;
    const vb::Collection& entries() const;

    com::Ptr<plexorlinkstorage::SetupStorage> m_storage;
    com::Ptr<plexorlinkstorage::Setup> m_loaded;
    com::Ptr<vb::Collection> m_entries;
};

}  // namespace plexorintegration
