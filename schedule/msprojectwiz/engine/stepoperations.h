#pragma once

#include <QString>

#include <cstdint>

namespace msprojectwiz::modReqMSPrj {

// Relative outline levels of new tasks.
constexpr int32_t kSameLevel = 0;
constexpr int32_t kBelow = 1;
constexpr int32_t kAbove = -1;

// Fills the requirement-type list with every type but the task proxy type.
void UpdateReqTypeList();
void PrepForSelectReqTypeStep();
// The requirement step: the tree refilled from the current query.
void PrepForSelectReqStep();
// Arranges the task step's controls for the chosen action; action 2 on an empty schedule
// becomes action 1.
void PrepForSelectTaskStep();
// Builds the change report of the refresh in the report box and keeps its engine object (with
// its mapping and proxies) in the program state for ExecuteSyncAction.
void PrepForSyncReportStep();
// The refresh for real on the kept object: 31 when it ran through, 32 when the schedule may
// not be worked on or the run failed (reported).
int32_t ExecuteSyncAction(bool fromMSProject);

// The finishing actions: each makes its engine object with its mapping loaded and runs under
// the progress window. 32 when the active schedule may not be worked on (8002 for another
// project's), else the engine operation's result (0 when none ran).
// Tasks for the selected requirements in an empty schedule (no schedule check).
int32_t ExecuteNewScheduleAction(bool outline);
// Tasks below the selected task, at the chosen outline level.
int32_t ExecuteAddTasksAction(bool outline);
// Traces by the current step: 6 the selected requirement with the tasks selected in the
// schedule, 5 the tree's requirements with the task picked in the trace list.
int32_t ExecuteCreateTraceAction();
// Traces removed by the kind of the trace row last clicked: 2 in the requirement view, 5 in
// the task view.
int32_t ExecuteRemoveTraceAction();

// The relative outline level a text of the outline-level box stands for (texts compared
// upper-cased; none matching gives the same level).
int32_t OutlineLevelOf(const QString& choice);

}  // namespace msprojectwiz::modReqMSPrj
