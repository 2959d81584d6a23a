// VlReqEmailProcessor: one notification run for the project file named by the arguments
// (joined by one blank, so a path with blanks may come unquoted). The exit code is the
// run's result (processor.h): 0 done, 1 failed, 2 bad input, 3 another run holds the project.
#include "notification/processor/processor.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QString projectFile = QCoreApplication::arguments().mid(1).join(u' ');
    notification::processor::Processor processor;
    processor.setKillAfterDeliveries(qEnvironmentVariableIntValue("VL_NOTIFY_KILL_AFTER_DELIVERIES"));
    const notification::processor::RunResult result = processor.run(projectFile);
    if (result != notification::processor::RunResult::Done)
        std::fprintf(stderr, "VlReqEmailProcessor: the notification run of %s failed (exit code %d); the reason is %s %s\n",
                     qPrintable(projectFile), static_cast<int>(result), processor.logWritten() ? "in" : "above, not in",
                     qPrintable(processor.logPath()));
    return static_cast<int>(result);
}
