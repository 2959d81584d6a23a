/*
 * Turns the last notification time into a query text and works out when a daily run is next due.
 */
#include "notification/processor/runschedule.h"

#include "notification/shared/minutetime.h"

#include <QDateTime>

namespace notification::processor {

namespace {
constexpr int64_t kMinutesPerDay = 1440;
}

QString changeCriteria(int64_t lastNotificationMinutes) {
    const QString since = dateFromMinutes(lastNotificationMinutes).toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return QStringLiteral("Requirement.Criteria(\"-17\" > \"%1\")").arg(since);
}

int64_t nextTimeOfDay(int64_t timeOfDay, int64_t now) {
    int64_t next = timeOfDay + kMinutesPerDay;
    // For a time of 1000 and a run at 6000, 2440 has passed, so two whole days and one more give
    // 6760.
    if (next <= now)
        next += (now - next) / kMinutesPerDay * kMinutesPerDay + kMinutesPerDay;
    return next;
}

}  // namespace notification::processor
