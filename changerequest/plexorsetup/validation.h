#pragma once

#include "commandline.h"
#include "logonsetup.h"

namespace plexorsetup {

// ValidateCreateSetupParams_: the repository project (its requirement type and link
// attribute, whose GUIDs go into the command line), the change-request database (a super
// user's logon, the record type with its fields and action) and the administration project
// (the same database; its database set into the logon setup), each raising at the first
// failure.
void validateCreateSetupParams(Setup& setup, CommandLine& line);

}  // namespace plexorsetup
