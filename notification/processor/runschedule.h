#pragma once

#include <QString>

#include <cstdint>

namespace notification::processor {

// The repository query of the requirements whose current version is later
// than the last notification (minutes since 2004): the -17 criterion with the
// moment in ISO 8601 local time, whatever the user's locale.
QString changeCriteria(int64_t lastNotificationMinutes);

// The time of day of the next run after a run at `now` (minutes since 2004):
// one day after the scheduled time, and later by whole days until it lies
// after `now`, so a late run is not due again at once.
int64_t nextTimeOfDay(int64_t timeOfDay, int64_t now);

}  // namespace notification::processor
