/*
 * Creates objects by identifier and reports a failure as a single error with a composed text.
 * createHere answers null and a reason instead of raising, and startService turns that answer into
 * error kErrServiceStart.
 */
#include "shared/startservice.h"

#include "com/activation.h"
#include "com/error.h"

namespace web {

QString serviceStartText(const QString& progId, const QString& server, const QString& fileName, const QString& reason) {
    QString text = QStringLiteral("Unable to start service ") + (fileName.isEmpty() ? progId : fileName);
    if (!server.isEmpty())
        text += QStringLiteral(" on machine ") + server;
    text += QLatin1Char('.');
    // Without a reason the text ends at the full stop, as in "Unable to start service Id."
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    return text;
}

com::Ptr<com::Dispatchable> createHere(const QString& progId, bool remote, const QString& remoteReason, QString& reason) {
    // Decided before any creation, so naming another machine never activates an object here.
    if (remote) {
        reason = remoteReason;
        return {};
    }
    try {
        return com::createObject(progId);
    } catch (const com::Error& e) {
        reason = e.description();
        return {};
    }
}

com::Ptr<com::Dispatchable> startService(const QString& progId, const QString& server, const QString& fileName) {
    QString reason;
    if (com::Ptr<com::Dispatchable> object =
            createHere(progId, !server.isEmpty(), QStringLiteral("Objects are not created on other machines."), reason))
        return object;
    // Reached only with a null object; reason then holds what createHere wrote, if anything.
    throw com::Error(kErrServiceStart, QStringLiteral("VlWebServices.modMain.startService"),
                     serviceStartText(progId, server, fileName, reason));
}

}  // namespace web
