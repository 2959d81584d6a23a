#pragma once

#include <QStringList>

namespace setupwizard {

// The program's start: the single-instance check, the global objects, the start-up checks,
// the wizard window shown modally, the administration interface shut down at the end.
namespace modWizard {

inline const QString kAnotherInstance = QStringLiteral("Another instance of the Veltra-Dovrel Integration Wizard is already running.");

enum ExitCode : int { Finished = 0, AnotherInstance = 1, StartUpFailed = 2, UnexpectedError = 3 };

// The program with its arguments (without the program's own name); its exit code.
int Main(const QStringList& arguments);

}  // namespace modWizard
}  // namespace setupwizard
