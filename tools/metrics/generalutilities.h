#pragma once

#include "com/dispatch.h"

namespace metrics {

// A new general-utilities object ("VlUtilities.GeneralUtilities") for each call, made by its
// class factory, which is looked up once per process. Raises 429 naming the class when it is not
// registered, and the factory's own error when it fails.
com::Ptr<com::Dispatchable> newGeneralUtilities();

}  // namespace metrics
