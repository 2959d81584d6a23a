#pragma once

#include "output.h"

#include <QStringList>

namespace plexorsetup {

// One run of the program over its argument vector (without the program name): start-up, one
// operation or the help, and the report of its error. The exit code is 0 when no error
// record was written and every text could be written, else 1.
int run(const QStringList& argv, Output::PasswordSource password = {});

}  // namespace plexorsetup
