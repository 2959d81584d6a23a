#pragma once

#include <cstdint>

namespace msprojectwiz {

// Custom task fields that link a task with its proxy requirement.
namespace taskfield {
constexpr int32_t kProxyKey = 63;
constexpr int32_t kProjectKey = 60;
constexpr int32_t kProjectPath = 66;
}  // namespace taskfield

// Result codes of the engine's checks and actions.
namespace result {
constexpr int32_t kNothingRan = 0;
constexpr int32_t kOtherProject = 30;
constexpr int32_t kDone = 31;
constexpr int32_t kNotDone = 32;
}  // namespace result

namespace modReqMSPrj {

// False when a task of the active schedule is linked with another repository project file
// (or its link cannot be read); writes nothing.
bool CheckScheduleProjectMatch();
// 31 when the active schedule may be worked on with the chosen project (its first task is
// stamped with the project's path when it carries none), 30 when its first task belongs to
// another project, 32 when it has no tasks or no schedule application is there.
int32_t CheckActiveSchedule();

}  // namespace modReqMSPrj

}  // namespace msprojectwiz
