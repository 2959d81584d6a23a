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
//
// `known`, when given, holds the proxies' values already read (by column label, in the order of
// `dbids`); the proxies are then read again only when a setup names a field it lacks.
struct KnownProxyValues {
    QStringList labels;
    std::vector<QStringList> rows;  // one per dbid, a value per label
};
std::vector<bool> refreshesDue(const com::Ptr<com::Dispatchable>& session,
                               const std::vector<com::Ptr<com::Dispatchable>>& requirements, const QStringList& dbids,
                               const KnownProxyValues* known = nullptr);

// The proxy fields refreshesDue compares besides the dbid: the version and the list field of
// every setup row there is, each once.
QStringList fieldsDue(const com::Ptr<com::Dispatchable>& session);

}  // namespace plexorlinkstorage::refresh
