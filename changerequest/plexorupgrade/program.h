#pragma once

#include "upgradeconsole.h"

#include <QStringList>

namespace plexorupgrade {

// Entry::Main over the argument vector (without the program name): the help, or one upgrade
// run with the administration project path; an error is shown in a message box ("<number>:
// <description>"), or written to the console's error output without a display (the upgrade
// itself needs one: 22017). The exit code is 0 after the help or a complete run, else 1.
int run(const QStringList& argv, const UpgradeConsole& console = UpgradeConsole::standard());

// Entry::PrintHelp's text.
QString helpText();

}  // namespace plexorupgrade
