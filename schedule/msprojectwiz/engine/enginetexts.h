/*
 * Numbers of resource texts; modreqmsprj.cpp looks them up with resourceText and joins the Before
 * and After pairs around a schedule path or an operation's name.
 */
#pragma once

#include <cstdint>

namespace msprojectwiz::texts {

constexpr int32_t kScheduleEmpty = 8001;
constexpr int32_t kErrorIn = 8033;
constexpr int32_t kErrorNumber = 8034;
constexpr int32_t kOpenScheduleBefore = 8057;
constexpr int32_t kOpenScheduleAfter = 8058;
constexpr int32_t kScheduleToolGone = 8071;
constexpr int32_t kScheduleToolBusy = 8072;
constexpr int32_t kGuardBefore = 8073;
constexpr int32_t kGuardAfter = 8074;
constexpr int32_t kConnectionLost = 8094;
constexpr int32_t kTitle = 8100;

}  // namespace msprojectwiz::texts
