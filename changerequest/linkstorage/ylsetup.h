#pragma once

#include "identity.h"

#include "com/dispatch.h"
#include "com/guid.h"

#include <QString>

#include <cstdint>

namespace plexorlinkstorage {

// "PlexorLinkStorage.YLSetup": one entry of an integration setup, the repository project and
// the requirement type and link attribute of it that take part. A plain value: every property
// keeps what was written.
class YLSetup final : public com::AutomationObject<YLSetup>, public common::IdentityProperties {
public:
    static constexpr common::ClassIdentity kIdentity{"PlexorLinkStorage", "PlexorLinkStorage.YLSetup.", 603};
    static constexpr com::Guid kClsid = com::Guid::literal("{7B390D18-44F0-4655-8B4A-943E26850099}");
    static constexpr com::Guid kIid = com::Guid::literal("{0B991FA2-8858-4CEF-9797-56984DC5E17B}");

    YLSetup();

    // The record number of the setup record the entry was read from; 0 when not read.
    int32_t dbId() const { return m_dbId; }
    // Library-internal: set by the setup storage's readers.
    void setDbId(int32_t value) { m_dbId = value; }

    QString ylProjectName() const { return m_ylProjectName; }
    void setYLProjectName(const QString& value) { m_ylProjectName = value; }
    QString ylProjectPath() const { return m_ylProjectPath; }
    void setYLProjectPath(const QString& value) { m_ylProjectPath = value; }
    QString ylReqTypeGuid() const { return m_ylReqTypeGuid; }
    void setYLReqTypeGuid(const QString& value) { m_ylReqTypeGuid = value; }
    QString ylAttrGuid() const { return m_ylAttrGuid; }
    void setYLAttrGuid(const QString& value) { m_ylAttrGuid = value; }

    static const com::DispatchTable& dispatchTable();

private:
    int32_t m_dbId = 0;
    QString m_ylProjectName;
    QString m_ylProjectPath;
    QString m_ylReqTypeGuid;
    QString m_ylAttrGuid;
};

}  // namespace plexorlinkstorage
