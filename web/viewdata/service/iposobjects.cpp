/*
 * Creates components for callers and answers the class-information calls. createObj checks the
 * request before it starts anything, then probes the new object for setYLX and hands over the
 * application only when the probe succeeds. Its failures go through reportCaught; the information
 * getters forward to namespace functions without that step.
 */
#include "service/ipos.h"

#include "shared/componentlist.h"

#include "com/callermistakes.h"
#include "com/error.h"

namespace vlipos {

namespace {
const QString kClassName = QStringLiteral("VlIPOS.IPOS.");

// Only components of the web tier's list, and only in this process.
void checkCreatable(const QString& progId, const QString& server, const QString& serviceName) {
    QString reason;
    // A server name is refused before the list is consulted, so that reason wins when both apply.
    if (!server.isEmpty())
        reason = QStringLiteral("Components are not created on another machine.");
    else if (!web::isOnComponentList(progId))
        reason = QStringLiteral("\"") + progId + QStringLiteral("\" is not a component the web tier may create.");
    else
        return;
    throw com::Error(kErrServiceStart, getErrorSourceTag(QStringLiteral("VlIPOS.IPOS.createObj")),
                     serviceStartText(progId, server, serviceName, reason));
}
}  // namespace

com::Ptr<com::Dispatchable> IPOS::createObj(const QString& progId, com::Optional<QString> server, com::Optional<QString> serviceName) {
    try {
        checkCreatable(progId, server.value_or(QString()), serviceName.value_or(QString()));
        // checkCreatable has thrown for a non-empty server, so the empty text here loses nothing.
        const Outside created = startService(progId, QString(), serviceName.value_or(QString()));
        // Starts the application if none is held yet, even when the component turns out not to
        // take it.
        const Outside application = startYLX();
        // A first call with Nothing tells whether the object takes an application at all.
        bool takesApplication = true;
        try {
            // Whether the object has the member is asked on purpose.
            com::ProbingScope probing(QStringLiteral("setYLX"));
            com::Variant nothing{com::Ptr<com::Dispatchable>()};
            created.call("setYLX", com::Variant::byRef(nothing));
        } catch (const com::Error&) {
            // Any com::Error from the probe counts as a refusal, and the component is then
            // returned without the application.
            takesApplication = false;
        }
        if (takesApplication) {
            com::Variant handedOver(application.ptr());
            // Outside the inner try block, so an error in the real handover fails the whole call.
            created.call("setYLX", com::Variant::byRef(handedOver));
        }
        return created.ptr();
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.createObj"));
    }
}

// The constant "VlIPOS.IPOS." becomes "VlIPOS.IPOS".
QString IPOS::IClassInfo_getName() const {
    return stripTrailingDot(kClassName);
}

QString IPOS::IClassInfo_getDescription() const {
    return getClassDescription(kClassName);
}

QString IPOS::IClassInfo_getVersion() const {
    return vlipos::getVersionString();
}

QString IPOS::IClassInfo_getPath() const {
    return vlipos::getAppPath();
}

QString IPOS::IClassInfo_getFilename() const {
    return vlipos::getFileName();
}

QString IPOS::IClassInfo_getComment() const {
    return vlipos::getComments();
}

QString IPOS::IClassInfo_getMachineName() const {
    // The qualifier is needed: a bare getMachineName would find the member of that name, which
    // calls this method again without end. The same holds for the user name, time, long time and
    // time zone bias.
    return vlipos::getMachineName();
}

QString IPOS::IClassInfo_getUserName() const {
    return vlipos::getUserName();
}

com::Date IPOS::IClassInfo_getTime(com::Optional<bool> useGmt) const {
    return vlipos::getTime(useGmt.value_or(false));
}

double IPOS::IClassInfo_getLongTime(com::Optional<bool> useGmt) const {
    return vlipos::getLongTime(useGmt.value_or(false));
}

int32_t IPOS::IClassInfo_getTimeZoneBias() const {
    return vlipos::getTimeZoneBias();
}

}  // namespace vlipos
