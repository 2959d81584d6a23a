#pragma once

// Registers a component library by running the regsvr program, for tests that
// create classes by programmatic identifier. The including test target
// defines VL_REGSVR_PATH as the program's path.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_env {

// regsvr's exit code (0 done), or -1 when it did not finish in 30 s or crashed.
inline int regsvr(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(VL_REGSVR_PATH), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

}  // namespace testing_env
