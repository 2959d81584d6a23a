#pragma once

// The headless office suite as the peer of the tests.

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

namespace vlwebdoc::testing {

// Converts `source` to `format` ("txt:Text", "fodt", ...) into <folder>/out
// with a profile of its own in <folder>/profile; the converted file's path.
inline QString convert(const QString& source, const QString& format, const QString& folder) {
    QProcess p;
    p.start(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString(),
                                        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
                                        QStringLiteral("--outdir"), folder + QStringLiteral("/out"), source});
    const bool finished = p.waitForFinished(180000);
    if (!finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    EXPECT_TRUE(finished && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    return folder + QStringLiteral("/out/") + QFileInfo(source).completeBaseName() + u'.' + format.section(u':', 0, 0);
}

}  // namespace vlwebdoc::testing
