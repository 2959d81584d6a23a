#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

// The requirement proxy records: records of type "Requirement" in the change-request database
// that mirror one requirement each and are found by its GUID. All calls are late-bound: the
// tracker session and the repository objects are the callers'.
namespace plexorlinkstorage::proxyrecords {

// What a proxy mirrors of a requirement: the older generation reads the key, text (254
// characters), tag, shortened name and project name (254 characters); the newer one also the
// type's name and GUID, the version and its time and the administration project
// (`kaProjectName` empty: the project's own).
struct RequirementData {
    int32_t key = 0;
    QString text, tag, name, projectName;
    QString typeName, typeGuid, version, versionDate, kaProjectName;
};
RequirementData readRequirement(const com::Ptr<com::Dispatchable>& requirement, const com::Ptr<com::Dispatchable>& project,
                                bool newer, QString kaProjectName = {});

// The fields a proxy is written with, in the order they are written, for a requirement's
// attribute value: the older generation key, text, tag, name, project; the newer one adds the
// type's name and GUID, the version, the administration project and the version time.
// `kaProjectName` empty: the project's administration project.
std::vector<std::pair<QString, com::Variant>> proxyValues(const com::Ptr<com::Dispatchable>& attrValue, bool newer,
                                                          QString kaProjectName = {});

// DVGetRequirementProxy2: the one proxy of `requirement` into `proxy` and its dbid into `dbid`;
// none and `create`: a proxy with only the GUID is made and committed. When another session
// made it meanwhile, that proxy is taken. False when there is none (and none is made) or it
// cannot be fetched; 5116 when several carry the GUID.
bool getRequirementProxy2(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                          com::Ptr<com::Dispatchable>& proxy, QString& dbid, bool create);
// DVGetRequirementProxy: the same for the attribute value's requirement.
bool getRequirementProxy(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                         com::Ptr<com::Dispatchable>& proxy, QString& dbid, bool create);

// DVCreateRequirementProxyHelper (older generation) and ...Helper2 (newer): the proxy found or
// made, its dbid appended to `proxyKeys` (after a ","), its fields written and committed.
bool createRequirementProxyHelper(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                                  QString& proxyKeys, com::Ptr<com::Dispatchable>& proxy);
bool createRequirementProxyHelper2(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                                   QString& proxyKeys, com::Ptr<com::Dispatchable>& proxy, const QString& kaProjectName);
// DVCreateRequirement: the newer generation when the package version passes IsV2Package.
bool createRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                       QString& proxyKeys, const QString& packageVersion);
// DVUpdateRequirementProxy: the older generation's rewrite of the proxy.
bool updateRequirementProxy(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& attrValue,
                            QString& proxyKeys);

}  // namespace plexorlinkstorage::proxyrecords
