// A second process for the tests that kill the service part-way. It runs in
// the environment of the test that started it (its registry with the
// components registered, the service's settings) and opens the project file
// as "admin":
//   webdoc_child bring-online <project file> <document key> <returned file> <statement>
//     reports on the returned file and brings it online; with a statement
//     number above 0 it stops before that statement of the processing, says
//     "at <n>" and waits to be killed.
//   webdoc_child publish <project file> <document key> <source folder> <destination> <address>
// Each answers "ready" once its objects are made, "processing" when the work
// starts and "done <statements>" when it ended, or "failed <description>".
#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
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

constexpr int kArguments = 7;

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != kArguments) {
        answerLine(QStringLiteral("failed: an action and five arguments expected"));
        return 2;
    }
    try {
        const QString& action = arguments[1];
        const auto repository = com::makeObject<repository::Application>();
        const com::Ptr<repository::Project> project = repository->openProject(arguments[2], 1, QStringLiteral("admin"), QString(), 0, 2);
        const Object documents = com::getProperty(*project, u"Documents").toObject();
        const Object doc = com::callMethod(*documents, u"Item", arguments[3].toInt(), 1).toObject();
        const Object service = com::createObject(QStringLiteral("VlWebDoc.Application"));
        answerLine(QStringLiteral("ready"));
        const int stopAt = action == QLatin1String("bring-online") ? arguments[5].toInt() : 0;
        std::atomic<int> statements{0};
        const auto observe = [&] {
            repository::Database::setProcessStatementObserver([&](const QString&) {
                if (++statements == stopAt) {
                    answerLine(QStringLiteral("at %1").arg(stopAt));
                    for (;;)
                        ::pause();
                }
            });
        };
        if (action == QLatin1String("bring-online")) {
            com::callMethod(*service, u"getBringOnlineReport", doc, arguments[4]);
            com::letProperty(*service, u"BringOnlineDesc", com::Variant(QStringLiteral("Edited offline")));
            com::letProperty(*service, u"ChildReqsDelOption", com::Variant(0));
            observe();
            answerLine(QStringLiteral("processing"));
            com::callMethod(*service, u"processBringOnline", doc, arguments[4]);
        } else if (action == QLatin1String("publish")) {
            observe();
            answerLine(QStringLiteral("processing"));
            com::callMethod(*service, u"GenerateHTMLDoc", doc, arguments[4], arguments[5], arguments[6]);
        } else {
            answerLine(QStringLiteral("failed: unknown action ") + action);
            return 2;
        }
        repository::Database::setProcessStatementObserver({});
        answerLine(QStringLiteral("done %1").arg(statements.load()));
        return 0;
    } catch (const com::Error& e) {
        answerLine(QStringLiteral("failed ") + e.description());
        return 1;
    }
}
