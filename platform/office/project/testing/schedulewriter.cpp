// vl_schedule_writer <schedule file> <tasks>: reads the schedule file when there is one, adds
// tasks ("Task <n>") until it holds that many and saves it in place, as the schedule application
// saves; for the tests of interrupted saves (a second run changes nothing). Exit 0 saved, 1
// failed, 2 usage.
#include "office/project/mspdifile.h"
#include "office/project/schedule.h"

#include "com/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

enum ExitCode { kSaved = 0, kFailed = 1, kUsage = 2 };

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    bool counted = false;
    const int tasks = args.value(1).toInt(&counted);
    if (args.size() != 2 || !counted || tasks < 0) {
        std::fputs("usage: vl_schedule_writer <schedule file> <tasks>\n", stderr);
        return kUsage;
    }
    const QString path = QFileInfo(args[0]).absoluteFilePath();
    try {
        office::project::Schedule schedule(1);
        if (QFileInfo::exists(path))
            office::project::readMspdi(path, schedule);
        for (int n = schedule.rowCount() + 1; n <= tasks; ++n)
            schedule.addTask(QStringLiteral("Task %1").arg(n));
        office::project::writeMspdi(path, schedule);
    } catch (const com::Error& e) {
        std::fprintf(stderr, "vl_schedule_writer: %s\n", qPrintable(e.description()));
        return kFailed;
    }
    return kSaved;
}
