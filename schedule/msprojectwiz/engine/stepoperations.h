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
// Arranges the task step's controls for the chosen action; action 2 on an empty schedule
// becomes action 1.
void PrepForSelectTaskStep();
// Builds the change report of the refresh in the report box and keeps its engine object (with
// its mapping and proxies) in the program state for ExecuteSyncAction.
void PrepForSyncReportStep();
// The refresh for real on the kept object: 31 when it ran through, 32 when the schedule may
// not be worked on or the run failed (reported).
int32_t ExecuteSyncAction(bool fromMSProject);

// The relative outline level a text of the outline-level box stands for (texts compared
// upper-cased; none matching gives the same level).
int32_t OutlineLevelOf(const QString& choice);

}  // namespace msprojectwiz::modReqMSPrj
