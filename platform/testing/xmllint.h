#pragma once

// Whether xmllint accepts a file as well-formed, reading nothing from the network. The including
// test target defines VL_XMLLINT as the program's path.

#include <QProcess>
#include <QString>

namespace testing_env {

inline bool xmllintAccepts(const QString& path) {
    constexpr int kWaitMs = 30000;
    QProcess lint;
    lint.start(QStringLiteral(VL_XMLLINT), {QStringLiteral("--noout"), QStringLiteral("--nonet"), path});
    return lint.waitForFinished(kWaitMs) && lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

}  // namespace testing_env
