#pragma once

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plexorlinkstorage {

// QueryAllYLprojectRequirements: the executed result set of every proxy of the administration
// project `kaProjectName`, columns "Req_GUID" and "dbid", then the fields `more` names. No
// session: 5109.
com::Ptr<com::Dispatchable> queryAllYLprojectRequirements(const com::Ptr<com::Dispatchable>& session,
                                                          const QString& kaProjectName, const QStringList& more = {});

// QueryIsYLProjectAssociated: True when exactly one repository-project record has the path
// `projectPath`; `kaProjectName` becomes the name of the last record read (kept when none).
// No session: 5109.
bool queryIsYLProjectAssociated(const com::Ptr<com::Dispatchable>& session, const QString& projectPath,
                                QString& kaProjectName);

// GetYLReqTypeKey: the key of the project's requirement type with that GUID (`reqType` gets
// it), 0 when there is none.
int32_t getYLReqTypeKey(const com::Ptr<com::Dispatchable>& project, const QString& reqTypeGuid,
                        com::Ptr<com::Dispatchable>& reqType);

// GetYLAttrKey: the key of the first attribute of the type whose GUID is `attrGuid` (exactly),
// 0 when none.
int32_t getYLAttrKey(const com::Ptr<com::Dispatchable>& reqType, const QString& attrGuid);

}  // namespace plexorlinkstorage
