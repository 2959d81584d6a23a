#pragma once

#include "com/error.h"

namespace vldiscussiongui {

// The numbers of the object model's errors that the component handles by number.
namespace objectmodel {
inline constexpr int32_t kWriteRefused = com::objectError(1000);   // 0x800403E8: the change was refused
inline constexpr int32_t kAlreadyLinked = com::objectError(1170);  // 0x80040492
inline constexpr int32_t kMailNotSent = com::objectError(2038);    // 0x800407F6: stored, notification not sent
inline constexpr int32_t kLinkRefused = com::objectError(2113);    // 0x80040841: the requirement cannot be linked
}  // namespace objectmodel

}  // namespace vldiscussiongui
