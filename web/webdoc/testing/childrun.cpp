/*
 * Starts the child program and polls it until it exits, has to be killed or runs out of time,
 * turning its standard output into a ChildOutcome line by line. The "processing" line starts the
 * clock that serves both the kill delay and the reported duration.
 */
#include "childrun.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>

namespace vlwebdoc::testing {

namespace {

constexpr int kWaitMs = 120000;

}  // namespace

ChildOutcome runChild(const QStringList& arguments, int killAfterMs) {
    QProcess child;
    child.start(QStringLiteral(VL_WEBDOC_CHILD), arguments);
    const QDeadlineTimer deadline(kWaitMs);
    QElapsedTimer processing;
    ChildOutcome outcome;
    const auto kill = [&] {
        child.kill();
        child.waitForFinished(kWaitMs);
        outcome.last = QStringLiteral("killed");
        return outcome;
    };
    for (;;) {
        // The result is kept until the lines have been read, so the last output of a child that
        // has just ended still reaches the outcome before the loop is left.
        const bool finished = child.waitForFinished(1);
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line == QLatin1String("processing"))
                processing.start();
            else if (line.startsWith(QLatin1String("at ")))
                return kill();
            outcome.last = line;
        }
        if (finished || child.state() == QProcess::NotRunning)
            break;
        if (killAfterMs > 0 && processing.isValid() && processing.elapsed() >= killAfterMs)
            return kill();
        if (deadline.hasExpired()) {
            // kill() leaves "killed" in outcome.last, so the time-out text has to be set after it.
            kill();
            outcome.last = QStringLiteral("timed out");
            return outcome;
        }
    }
    outcome.processingMs = processing.isValid() ? int(processing.elapsed()) : 0;
    if (!outcome.last.startsWith(QLatin1String("done")))
        outcome.last += QString::fromUtf8(child.readAllStandardError());
    return outcome;
}

}  // namespace vlwebdoc::testing
