// common_logwriter <file> <tag> <count>: appends <count> log lines "<tag> <n>" through
// Entry::WriteLogLine, for the test of processes appending to one file.
#include "entry.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 1;
    const int count = args.at(3).toInt();
    for (int n = 1; n <= count; ++n)
        common::entry::writeLogLine(args.at(1), args.at(2) + QLatin1Char(' ') + QString::number(n));
    return 0;
}
