/*
 * Runs a picture program as a child process and turns its outcome into one string, empty on
 * success. It checks in turn that the child ended in time, that it ended normally with code 0, and
 * that each expected picture is in the folder.
 */
#include "ui/testing/pictureprogram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace ui::testing {
namespace {
constexpr int kWaitMs = 60000;
}

QString runPictureProgram(const QString& program, const QString& folder, const QStringList& pictures) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces a platform set in the caller's session, so the child needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.start(program, {folder});
    if (!run.waitForFinished(kWaitMs)) {
        run.kill();
        // kill() does not wait, so this lets the child end before its QProcess is destroyed.
        run.waitForFinished();
        return QStringLiteral("%1 did not end within %2 ms").arg(program).arg(kWaitMs);
    }
    if (run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0) {
        // Exit code 0 alone is not enough; the missing pictures are gathered so that one message
        // names them all.
        QStringList missing;
        for (const QString& picture : pictures)
            if (!QFile::exists(QDir(folder).filePath(picture)))
                missing << picture;
        return missing.isEmpty() ? QString() : QStringLiteral("%1 wrote no %2").arg(program, missing.join(QStringLiteral(", ")));
    }
    return QStringLiteral("%1 ended with %2:\n%3")
        .arg(program)
        .arg(run.exitCode())
        .arg(QString::fromLocal8Bit(run.readAllStandardError()));
}

}  // namespace ui::testing
