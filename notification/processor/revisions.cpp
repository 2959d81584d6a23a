/*
 * Finds the part of a requirement's history that is newer than the last notification and judges
 * from the stored reasons whether it deserves a mail.
 */
#include "notification/processor/revisions.h"

#include "notification/shared/collectionitems.h"
#include "notification/shared/minutetime.h"

#include "vb/conversions.h"

namespace notification::processor {

int64_t revisionMinutes(com::Dispatchable& revision) {
    return minutesSince2004(vb::cDate(com::getProperty(revision, "VersionDateTime")));
}

std::vector<com::Ptr<com::Dispatchable>> revisionsSince(com::Dispatchable& requirement, int64_t lastNotification) {
    std::vector<com::Ptr<com::Dispatchable>> reported;
    const com::Ptr<com::Dispatchable> revisions = com::getProperty(requirement, "Revisions").toObject();
    if (!revisions)
        return reported;
    for (const com::Ptr<com::Dispatchable>& revision : collectionItems(*revisions)) {
        // Stopping here relies on the newest-first order. The minute of the notification itself
        // still counts: with 500 as the limit, stamps 510, 500 and 499 give two revisions.
        if (revisionMinutes(*revision) < lastNotification)
            break;
        reported.push_back(revision);
    }
    return reported;
}

bool hasNotifiableRevision(com::Dispatchable& requirement, const QString& subscriptionLabel, int64_t lastNotification) {
    for (const com::Ptr<com::Dispatchable>& revision : revisionsSince(requirement, lastNotification)) {
        QString reason = com::getProperty(*revision, "VersionReason").toString();
        // For the label "Subscribers", a reason "Subscribers\r\n" is cut to one line and skipped,
        // while "Subscribers\r\nEffort" keeps its inner break and counts.
        while (reason.endsWith(u'\n') || reason.endsWith(u'\r'))
            reason.chop(1);
        if (reason.contains(QStringLiteral("\r\n")) || !reason.contains(subscriptionLabel, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace notification::processor
