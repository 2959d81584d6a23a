#pragma once

#include "com/dispatch.h"

#include <QString>

// The refresh of both copies of a link: the proxy from its requirement, the requirement's link
// attributes and proxy-key attribute from the proxy. With a log file, failures are written as
// log lines and the refresh goes on; without one they are raised.
namespace plexorlinkstorage::refresh {

// DVRefreshRequirement: the proxy named by `dbid` (empty: the requirement's proxy, `dbid`
// filled) rewritten from the requirement when its version changed; True when rewritten.
// `fromYL`: the proxy is opened, committed or reverted here; otherwise the caller holds its edit.
bool dvRefreshRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                          QString& dbid, const QString& logFile, bool cache, bool fromYL);

// DVGetProxyInfo: the proxy's identification for log lines, ending in a line break.
QString dvGetProxyInfo(const com::Ptr<com::Dispatchable>& proxy);

// YLRefreshRequirement: the link attributes the setups of the requirement's type name get the
// proxy's back-reference lists (empty without a proxy), the proxy-key attribute its dbid; the
// requirement is saved once when something changed. True when saved.
bool ylRefreshRequirement(const com::Ptr<com::Dispatchable>& session, const com::Ptr<com::Dispatchable>& requirement,
                          const com::Ptr<com::Dispatchable>& proxy, const QString& logFile, bool cache);

// GetYLAttributesToRefresh: the executed setup rows of the requirement's type (the list field
// and link attribute columns). No session: 5109.
com::Ptr<com::Dispatchable> getYLAttributesToRefresh(const com::Ptr<com::Dispatchable>& session,
                                                     const com::Ptr<com::Dispatchable>& requirement);

// RefreshYLRequirementAttribute: the link attribute with GUID `attrGuid` gets the proxy's list
// `listField` joined by ","; True when its text changed. Not saved; a failure ends it quietly.
bool refreshYLRequirementAttribute(const com::Ptr<com::Dispatchable>& requirement, const com::Ptr<com::Dispatchable>& proxy,
                                   const QString& attrGuid, const QString& listField, const QString& logFile);

}  // namespace plexorlinkstorage::refresh
