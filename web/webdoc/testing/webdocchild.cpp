// A second process for the tests that kill the service part-way. It runs in
// the environment of the test that started it (its registry with the
// components registered, the service's settings) and opens the project file
// as "admin":
//   webdoc_child bring-online <project file> <document key> <returned file> <statement>
//     reports on the returned file and brings it online; with a statement
//     number above 0 it stops before that statement of the processing, says
//     "at <n>" and waits to be killed.
//   webdoc_child publish <project file> <document key> <source folder> <destination> <address> <call>
//     publishes the document; with a call number above 0 it stops before that
//     call to the word processor, says "at <n>" and waits to be killed.
// Each answers "ready" once its objects are made, "processing" when the work
// starts and "done <statements> <word-processor calls>" when it ended, or
// "failed <description>".
#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "office/wordenvironment.h"
#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "testing/childanswer.h"

#include <QCoreApplication>
#include <QStringList>

#include <atomic>

#include <unistd.h>

namespace {

using Object = com::Ptr<com::Dispatchable>;

using testing_env::answerLine;

constexpr int kBringOnlineArguments = 6;
constexpr int kPublishArguments = 8;

// Says where it stopped and waits for the test to kill it.
[[noreturn]] void stopAt(int n) {
    answerLine(QStringLiteral("at %1").arg(n));
    for (;;)
        ::pause();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString action = arguments.value(1);
    const bool publishing = action == QLatin1String("publish");
    if (arguments.size() != (publishing ? kPublishArguments : kBringOnlineArguments)) {
        answerLine(QStringLiteral("failed: bring-online and four arguments or publish and six expected"));
        return 2;
    }
    try {
        const auto repository = com::makeObject<repository::Application>();
        const com::Ptr<repository::Project> project = repository->openProject(arguments[2], 1, QStringLiteral("admin"), QString(), 0, 2);
        const Object documents = com::getProperty(*project, u"Documents").toObject();
        const Object doc = com::callMethod(*documents, u"Item", arguments[3].toInt(), 1).toObject();
        const Object service = com::createObject(QStringLiteral("VlWebDoc.Application"));
        answerLine(QStringLiteral("ready"));
        const int stop = arguments.last().toInt();
        std::atomic<int> statements{0}, calls{0};
        const auto observe = [&] {
            repository::Database::setProcessStatementObserver([&](const QString&) {
                if (++statements == stop && !publishing)
                    stopAt(stop);
            });
            office::wordEnvironment().observer = [&](const QString&) {
                if (++calls == stop && publishing)
                    stopAt(stop);
            };
        };
        if (action == QLatin1String("bring-online")) {
            com::callMethod(*service, u"getBringOnlineReport", doc, arguments[4]);
            com::letProperty(*service, u"BringOnlineDesc", com::Variant(QStringLiteral("Edited offline")));
            com::letProperty(*service, u"ChildReqsDelOption", com::Variant(0));
            observe();
            answerLine(QStringLiteral("processing"));
            com::callMethod(*service, u"processBringOnline", doc, arguments[4]);
        } else if (publishing) {
            observe();
            answerLine(QStringLiteral("processing"));
            com::callMethod(*service, u"GenerateHTMLDoc", doc, arguments[4], arguments[5], arguments[6]);
        } else {
            answerLine(QStringLiteral("failed: unknown action ") + action);
            return 2;
        }
        repository::Database::setProcessStatementObserver({});
        office::wordEnvironment().observer = {};
        answerLine(QStringLiteral("done %1 %2").arg(statements.load()).arg(calls.load()));
        return 0;
    } catch (const com::Error& e) {
        answerLine(QStringLiteral("failed ") + e.description());
        return 1;
    }
}
