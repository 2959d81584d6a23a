/*
 * Decides whether a project is due by checking validity, the enabled state and then the trigger
 * type. The answer found so far lives outside the try block, so a com::Error ends in a log entry
 * and that answer.
 */
#include "notification/config/duetest.h"

#include "notification/config/configtexts.h"
#include "notification/shared/logentry.h"
#include "notification/shared/minutetime.h"
#include "notification/xmlreader/project.h"

#include "com/error.h"

namespace notification::config {

bool isProjectDue(reader::Project& project, int64_t now, const QString& logFile) {
    bool due = true;
    try {
        if (!project.isValid()) {
            writeLog(text(kMsgProjectInvalid, {project.vlsFilePath(), project.schedule().status()}), logFile);
            return false;
        }
        const Schedule& schedule = project.schedule();
        if (!project.enabled()) {
            // Set before the save, so that a failing save still answers "not due".
            due = false;
            project.schedule().setLastNotificationTime(storedMinutes(dateFromMinutes(now)));
            project.saveLastNotTime();
            return false;
        }
        // Two hours are 120 minutes: 119 elapsed are too few, 120 are enough.
        if (schedule.triggerType() == eTriggerTypes_Interval)
            due = now - schedule.lastNotificationTime() >= schedule.intervalMinutes(project.intervalCountsMinutes());
        else if (schedule.triggerType() == eTriggerTypes_TimeOfDay)
            due = now >= schedule.timeOfDay();
    } catch (const com::Error& e) {
        writeLog(text(kMsgProjectCheckFailed, {project.vlsFilePath(), e.description()}), logFile);
    }
    return due;
}

}  // namespace notification::config
