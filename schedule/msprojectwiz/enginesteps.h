#pragma once

#include <cstdint>

// The engine operations the window calls that come from the engine's later parts, in one
// place: each forwards to the engine.
namespace msprojectwiz::enginesteps {

void PrepForSelectProjectStep();
void PrepForSelectReqStep();
void PopulateTListForReqView();
void PopulateTlistForTaskView();
void DisableWizardButtons(bool disable);
void EnableMSProjectWindow(bool enable);
void ShowMSProject();
int32_t ExecuteNewScheduleAction(bool hierarchical);
int32_t ExecuteAddTasksAction(bool hierarchical);
int32_t ExecuteCreateTraceAction();
int32_t ExecuteRemoveTraceAction();

}  // namespace msprojectwiz::enginesteps
