#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace repository::testing {

// Runs the regsvr program (its path given by the test's build) with the arguments; true when
// it ended normally with exit code 0.
inline bool runRegsvr(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace repository::testing
