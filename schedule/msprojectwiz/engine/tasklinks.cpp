/*
 * Compares the project path stored in the schedule's tasks with the location chosen in the wizard,
 * ignoring case. One check walks every row and only reports whether all links agree; the other
 * looks at the first task alone and writes the location into it when its path is empty. Both need
 * the schedule application to be loaded and read its tasks afresh on each call.
 */
#include "tasklinks.h"

#include "enginetexts.h"
#include "modreqmsprj.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/latebound.h"
#include "ui/msgboxstyle.h"

namespace msprojectwiz::modReqMSPrj {

namespace {

com::LateBound activeTasks() { return wizardState().msProject.object("ActiveProject").object("Tasks"); }

// Whether a task's project path names another project than the chosen one; a path that cannot
// be read counts as another.
bool linkedElsewhere(const com::LateBound& task, const QString& location) {
    QString path;
    if (!checkStep([&] { path = task.get("GetField", taskfield::kProjectPath).toString(); }))
        return true;
    return !path.isEmpty() && path.toUpper() != location.toUpper();
}

}  // namespace

bool CheckScheduleProjectMatch() {
    const QString name = QStringLiteral("CheckScheduleProjectMatch");
    guard(name);
    if (!IsMSProjectLoaded())
        return false;
    bool match = true;
    com::LateBound tasks;
    int32_t count = 0;
    if (!checkStep([&] {
            tasks = activeTasks();
            count = tasks.get("Count").toLong();
        }))
        return false;
    if (count <= 0)
        return true;
    const QString location = wizardState().wizard().txtLocation();
    for (int32_t row = 1; row <= count; ++row) {
        com::LateBound task;
        // A row that cannot be fetched makes the result false, but the walk goes on to the last
        // row.
        if (!checkStep([&] { task = tasks.object("Item", row); })) {
            match = false;
            continue;
        }
        // A row without a task comes back as Nothing and does not affect the result.
        if (!task.isNothing() && linkedElsewhere(task, location))
            match = false;
    }
    return match;
}

int32_t CheckActiveSchedule() {
    const QString name = QStringLiteral("CheckActiveSchedule");
    guard(name);
    if (!IsMSProjectLoaded())
        return result::kNotDone;
    ScheduleWizardState& state = wizardState();
    com::LateBound tasks;
    int32_t count = 0;
    if (!checkStep([&] {
            tasks = activeTasks();
            count = tasks.get("Count").toLong();
        }))
        return result::kOtherProject;
    if (count <= 0) {
        state.wizard().messageBox(resourceText(texts::kScheduleEmpty), ui::msgbox::Exclamation, state.title);
        return result::kNotDone;
    }
    com::LateBound first;
    // Leading rows without a task are passed over: with rows 1 and 2 blank, the path of row 3
    // decides.
    for (int32_t row = 1; row <= count && first.isNothing(); ++row)
        if (!checkStep([&] { first = tasks.object("Item", row); }))
            return result::kOtherProject;
    if (first.isNothing())
        return result::kOtherProject;
    const QString location = state.wizard().txtLocation();
    QString path;
    if (!checkStep([&] { path = first.get("GetField", taskfield::kProjectPath).toString(); }))
        return result::kOtherProject;
    // A stamped path decides at once; only an empty one falls through to the stamping below.
    if (!path.isEmpty())
        return path.toUpper() != location.toUpper() ? result::kOtherProject : result::kDone;
    checkStep([&] { first.call("SetField", taskfield::kProjectPath, location); });
    return result::kDone;
}

}  // namespace msprojectwiz::modReqMSPrj
