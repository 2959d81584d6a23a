#pragma once

// Registers a local server's classes by running it with -RegServer, for tests that start it by
// programmatic identifier.

#include <QProcess>
#include <QString>

namespace testing_env {

inline constexpr int kRegistrationWaitMs = 60000;

// The program's exit code (0 done), or -1 when it did not finish in time or crashed.
inline int registerLocalServer(const QString& program) {
    QProcess registration;
    registration.start(program, {QStringLiteral("-RegServer")});
    if (!registration.waitForFinished(kRegistrationWaitMs) || registration.exitStatus() != QProcess::NormalExit)
        return -1;
    return registration.exitCode();
}

}  // namespace testing_env
