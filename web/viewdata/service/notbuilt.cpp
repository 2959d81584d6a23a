/*
 * Throws a com::Error built from a message number, a fixed source and the given text.
 */
#include "notbuilt.h"

#include "vlipos/vlipos.h"

#include "com/error.h"

namespace vlipos {

void raiseNotBuiltYet(const QString& what) {
    throw com::Error(com::objectError(eMsg_ViewTypeNotSupported), QStringLiteral("VlIPOS.IPOS"), what + QStringLiteral(" is not built yet."));
}

}  // namespace vlipos
