// VlReqRefreshProcessor <schema repository> <database>: the batch refresh of
// one tracker database's linked projects. The arguments are joined by one
// blank and split again at the first blank, so a database name with blanks
// arrives whole.
#include "refresh/processor/processor.h"

#include "notification/shared/programfolders.h"


#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    const QString commandLine = arguments.join(QLatin1Char(' '));
    refresh::processor::Processor processor(notification::settingsFolder(), notification::stateFolder(QStringLiteral("VlReqRefreshProcessor")));
    const int result = processor.run(commandLine);
    if (result != refresh::processor::kDone)
        std::fprintf(stderr, "VlReqRefreshProcessor: the refresh of \"%s\" failed (exit code %d); the reason is %s %s\n",
                     qPrintable(commandLine), result, processor.logWritten() ? "in" : "above, not in", qPrintable(processor.lastLogFile()));
    return result;
}
