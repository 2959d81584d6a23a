#pragma once

#include <QString>

namespace vlipos {

// Raises 0x80040000 + 26004 for a member whose body is not built yet.
[[noreturn]] void raiseNotBuiltYet(const QString& what);

}  // namespace vlipos
