#pragma once

#include "com/dispatch.h"

#include <QStringList>

#include <vector>

namespace plexorlinkstorage::refresh {

// For each requirement and the dbid of its proxy: whether YLRefreshRequirement or
// DVRefreshRequirement could change anything. False only where every value they compare is
// known to agree already (the proxy's version, each setup's back-reference list beside its
// link attribute, the proxy-key attribute beside the dbid); whatever cannot be told, an empty
// dbid or a failed read included, counts as due. The setups are read once per requirement
// type and the proxies in one query, so a batch learns in a few statements which of its
// requirements need the refresh.
std::vector<bool> refreshesDue(const com::Ptr<com::Dispatchable>& session,
                               const std::vector<com::Ptr<com::Dispatchable>>& requirements, const QStringList& dbids);

}  // namespace plexorlinkstorage::refresh
