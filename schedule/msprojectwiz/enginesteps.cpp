#include "enginesteps.h"

#include "stepoperations.h"

#include "com/error.h"

#include <QString>

namespace msprojectwiz::enginesteps {
namespace {

[[noreturn]] void missing(const char* name) {
    throw com::Error(com::kErrSubOrFunctionNotDefined, QStringLiteral("VlMSProjectWiz"),
                     QStringLiteral("%1 is not part of this build.").arg(QLatin1String(name)));
}

}  // namespace

// Until the engine fills the step, the catalogue and the schedule name stay as they are.
void PrepForSelectProjectStep() {}
void PrepForSelectReqStep() { modReqMSPrj::PrepForSelectReqStep(); }
void PopulateTListForReqView() { missing("PopulateTListForReqView"); }
void PopulateTlistForTaskView() { missing("PopulateTlistForTaskView"); }
// Until the engine has them, the window and the schedule application stay as they are.
void DisableWizardButtons(bool) {}
void EnableMSProjectWindow(bool) {}
void ShowMSProject() {}
int32_t ExecuteNewScheduleAction(bool hierarchical) { return modReqMSPrj::ExecuteNewScheduleAction(hierarchical); }
int32_t ExecuteAddTasksAction(bool hierarchical) { return modReqMSPrj::ExecuteAddTasksAction(hierarchical); }
int32_t ExecuteCreateTraceAction() { return modReqMSPrj::ExecuteCreateTraceAction(); }
int32_t ExecuteRemoveTraceAction() { return modReqMSPrj::ExecuteRemoveTraceAction(); }

}  // namespace msprojectwiz::enginesteps
