#pragma once

#include "com/dispatch.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace notification::processor {

// The time stamp of a revision: its VersionDateTime text as minutes since 2004.
int64_t revisionMinutes(com::Dispatchable& revision);

// The requirement's revisions, newest first, down to the last notification
// (revisions from an earlier minute are left out).
std::vector<com::Ptr<com::Dispatchable>> revisionsSince(com::Dispatchable& requirement, int64_t lastNotification);

// Whether the revisions since the last notification hold a change worth a
// mail: one whose reason has more than one line, or does not name the
// subscription attribute (a subscription-only change is no news). The line
// break that ends a reason does not count as a second line.
bool hasNotifiableRevision(com::Dispatchable& requirement, const QString& subscriptionLabel, int64_t lastNotification);

}  // namespace notification::processor
