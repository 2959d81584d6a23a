// VlReqRefreshProcessor <schema repository> <database>: the batch refresh of
// one tracker database's linked projects. The arguments are joined by one
// blank and split again at the first blank, so a database name with blanks
// arrives whole.
#include "refresh/processor/processor.h"

#include "win/process.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    return refresh::processor::Processor(win::applicationFolder()).run(arguments.join(QLatin1Char(' ')));
}
