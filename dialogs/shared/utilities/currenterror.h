#pragma once

#include "com/error.h"

namespace dialogs {

// The failure being handled, inside a catch block, as the run time's error
// object would hold it: a com::Error as it is, a control failure with its
// number, anything else as an automation error (440) with its text.
com::Error currentError();

}  // namespace dialogs
