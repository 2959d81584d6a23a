#pragma once

// Runs a program's run script as a user runs it, for the process tests of the programs.

#include "testing/scopedenvironment.h"
#include "win/process.h"

#include <QDir>
#include <QString>

namespace testing_env {

// scripts/run/<program>.sh of the source tree `sourceDir` with the build `buildDir`, without a
// display, into `runFolder` (made fresh and empty first).
inline win::ProcessResult runScript(const QString& sourceDir, const QString& buildDir, const QString& program,
                                    const QString& runFolder) {
    ScopedEnvironment session;
    session.withoutDisplay();
    QDir(runFolder).removeRecursively();
    QDir().mkpath(runFolder);
    return win::runProcess(QStringLiteral("bash"),
                           {sourceDir + QStringLiteral("/scripts/run/") + program + QStringLiteral(".sh"), buildDir, runFolder});
}

}  // namespace testing_env
