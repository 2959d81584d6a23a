// A second process that writes one baseline, for the tests that kill it part-way. Arguments:
// project file, location, label, element type, element key. It runs in the environment of
// the test that started it (its registry with the components registered, its settings),
// answers "ready" once its objects are made and "done" when the baseline is written, or
// "failed <description>".
#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "testing/childanswer.h"

#include <QCoreApplication>
#include <QStringList>

using testing_env::answerLine;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    constexpr int kArguments = 6;
    if (arguments.size() != kArguments) {
        answerLine(QStringLiteral("failed: project, location, label, element type and key expected"));
        return 2;
    }
    try {
        const com::Ptr<com::Dispatchable> application = com::createObject(QStringLiteral("VlBaseComp.BaseCompApplication"));
        const com::Ptr<com::Dispatchable> request = com::createObject(QStringLiteral("VlBaseComp.DataDescriptor"));
        com::letProperty(*request, u"VLSFilePath", com::Variant(arguments[1]));
        com::letProperty(*request, u"UserName", com::Variant(QStringLiteral("admin")));
        com::letProperty(*request, u"Location", com::Variant(arguments[2]));
        com::letProperty(*request, u"Label", com::Variant(arguments[3]));
        com::letProperty(*request, u"ElementType", com::Variant(arguments[4].toInt()));
        com::letProperty(*request, u"ElementKey", com::Variant(arguments[5].toInt()));
        answerLine(QStringLiteral("ready"));
        com::callMethod(*application, u"CreateBaseLine", request);
        answerLine(QStringLiteral("done"));
        return 0;
    } catch (const com::Error& e) {
        answerLine(QStringLiteral("failed ") + e.description());
        return 1;
    }
}
