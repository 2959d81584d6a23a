#pragma once

#include "com/dispatch.h"

namespace metrics {

// A new general-utilities object ("VlUtilities.GeneralUtilities") for each call, made by its
// class factory, which is looked up once per process; Nothing when the class cannot be made.
com::Ptr<com::Dispatchable> newGeneralUtilities();

}  // namespace metrics
