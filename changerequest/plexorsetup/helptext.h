#pragma once

#include "commandline.h"

#include <QString>

namespace plexorsetup {

// HelpSetups_'s text: the list of operations (count 0 or 1) or the usage of "-c", "-r" or
// "-l" (count 2, the operation compared exactly); another second argument gives the empty
// text. More than two arguments raise 1006.
QString helpText(const Arguments& arguments);
// The usage of an operation (the list of operations for help).
QString usageText(Operation operation);

}  // namespace plexorsetup
