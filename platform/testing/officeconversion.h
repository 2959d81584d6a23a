#pragma once

// The headless office suite as the peer of tests: converts a file with a
// profile folder of its own, so parallel tests never share one.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

namespace testing_env {

inline constexpr int kOfficeSuiteTimeoutMs = 180000;

// Converts `source` to `format` ("fods", "xlsx", "txt:Text", ...) into <folder>/out with the
// profile <folder>/profile; the converted file's path.
inline QString convertWithOfficeSuite(const QString& source, const QString& format, const QString& folder) {
    const QDir dir(folder);
    QProcess p;
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
             QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), source});
    const bool finished = p.waitForFinished(kOfficeSuiteTimeoutMs);
    if (!finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    EXPECT_TRUE(finished && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    return QDir(dir.filePath(QStringLiteral("out")))
        .filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + format.section(QLatin1Char(':'), 0, 0));
}

}  // namespace testing_env
