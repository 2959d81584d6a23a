/*
 * Runs the service object that starts the outside services, resolves projects, and reports errors
 * to a log and to event sinks. Services are started on first use and kept in members; the
 * application is the exception, since startYLX must be called before projects can be looked up.
 * Failures in the public view-property call pass through reportCaught, which captures the error,
 * lets the instance log and announce it, and raises it again. The builder state calls back into
 * this object to validate external projects.
 */
#include "ipos.h"

#include "builder/viewbuilderdata.h"
#include "outside/services.h"
#include "xml/enumtexts.h"
#include "xml/viewpropertydatabuilder.h"

#include "com/error.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace vlipos {

namespace {
const QString kVeltraToolsProgId = QStringLiteral("VlGeneralServices.VeltraTools");
const QString kGeneralServicesFile = QStringLiteral("VlGeneralServices.dll");
const QString kResourceProgId = QStringLiteral("VlResourceServices.Resource");
const QString kResourceFile = QStringLiteral("VlResourceServices.dll");
// Passed with a key to say that the key is a GUID.
constexpr int32_t kLookupByGuid = 3;
}  // namespace

IPOS::IPOS() {
    // The members are already initialized when the constructor body runs, so the function receives
    // a usable object.
    InitCommonResourceStrings(this);
}

IPOS::~IPOS() = default;

// Repeated calls return the same application until stopYLX lets it go; the next call then starts a
// new one.
Outside IPOS::startYLX() {
    if (!m_application)
        m_application = startService(QStringLiteral("Veltra40.Application"), QString(), QStringLiteral("Veltra.dll"));
    return m_application;
}

QString IPOS::getViewPropertiesData(const QString& viewPropertyString) {
    try {
        ViewPropertyDataBuilder builder;
        return builder.getViewPropertiesData(this, viewPropertyString);
    } catch (...) {
        // Must be called inside the catch block, because it captures the exception being handled.
        // It never returns, so no return value is needed after it.
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getViewPropertiesData"));
    }
}

QString IPOS::getNameOf_ReqRelDirectionEnum(int32_t value) const {
    return getNameOfReqRelDirection(value);
}

QString IPOS::getNameOf_ReqLocationEnum(int32_t value) const {
    return getNameOfReqLocation(value, false);
}

QString IPOS::getNameOf_ProjLocationEnum(int32_t value) const {
    return getNameOfProjLocation(value);
}

QString IPOS::getNameOf_ViewTypeEnum(int32_t value) const {
    return getNameOfViewType(value);
}

QString IPOS::getNameOf_FlagEnum(int32_t value) const {
    return getNameOfFlags(value);
}

Outside IPOS::getVeltraTools__() {
    if (!m_veltraTools)
        m_veltraTools = startService(kVeltraToolsProgId, QString(), kGeneralServicesFile);
    return m_veltraTools;
}

Outside IPOS::loadResources__() {
    // A kept service that no longer reports itself as initialized is dropped, so the block below
    // starts a new one.
    if (m_resources && !m_resources.get("IsInitialized").toBool())
        m_resources = Outside();
    if (!m_resources) {
        m_resources = startService(kResourceProgId, QString(), kResourceFile);
        // The path is joined without a separator, so getAppPath has to end with one.
        const QString library = getAppPath() + QString::fromUtf16(kResourceLibrary);
        if (!ServiceFaults::current().resourceLibraryMissing) {
            try {
                // A load error is dropped here because the IsInitialized check below reports the
                // failure together with the file location.
                m_resources.call("LoadResources", library, QString::fromUtf16(kComponentName));
            } catch (const com::Error&) {
            }
        }
        // When this throws, the uninitialized service stays in the member. The next call drops it
        // at the top and tries the whole load again.
        if (!m_resources.get("IsInitialized").toBool())
            throw com::Error(com::objectError(1000), QStringLiteral("VlIPOS.IPOS.loadResources__"),
                             QStringLiteral("Resources not initialized for \"") + QString::fromUtf16(kComponentName) +
                                 QStringLiteral("\"\r\nResource file location = ") + library);
    }
    return m_resources;
}

// Gives Nothing until startYLX has run; it does not start the application itself.
Outside IPOS::getProjectByGUID__(const QString& guid) const {
    if (!m_application || guid.isEmpty())
        return Outside();
    return m_application.object("Project", guid, int32_t(kLookupByGuid));
}

// Goes from the base project to its relation with the GUID, and from there to the project itself.
// Each stage has its own message, so the caller can tell an unrelated project from one that is not
// available.
Outside IPOS::validateExtProj__(const ViewBuilderData& data, const QString& guid, int32_t& externalKey) {
    const Outside& base = data.getBaseProject();
    if (!base || guid.isEmpty())
        return Outside();
    const QString source = QStringLiteral("VlIPOS.IPOS.validateExtProj__");
    Outside context;
    try {
        // An error and a Nothing result are treated alike. The message is raised after the try
        // block, where the empty handler cannot swallow it.
        context = base.object("RelatedProjectContexts").object("Item", guid, int32_t(kLookupByGuid));
    } catch (const com::Error&) {
    }
    if (!context)
        raiseMessage(this, source, eMsg_ExternalProjectNotRelatedToBaseProject, {base.get("Name")});
    Outside project;
    try {
        project = context.object("ThisProject");
    } catch (const com::Error&) {
    }
    if (!project)
        raiseMessage(this, source, eMsg_ExternalProjectNotAvailable, {base.get("Name")});
    // The key is written last, so any failure before this leaves the caller's value unchanged.
    externalKey = context.get("ExternalKey").toLong();
    return project;
}

QString IPOS::logFilePath() {
    // Read on every call, so a changed setting applies from the next log line. A folder of
    // /tmp/logs gives /tmp/logs/VlIPOS.log; the slash is added only for this folder, since the
    // library path already ends with one.
    const QString folder = qEnvironmentVariable("VL_IPOS_LOG_DIR");
    return (folder.isEmpty() ? getAppPath() : QDir(folder).absolutePath() + QLatin1Char('/')) + QStringLiteral("VlIPOS.log");
}

void IPOS::appendToLog(const QString& tag, const QString& message) const {
    // Append only, never through a link planted in the folder; failures are ignored.
    const int fd = ::open(QFile::encodeName(logFilePath()).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0640);
    if (fd < 0)
        return;
    // The line is put together first and handed over in a single write, so that with O_APPEND it
    // goes to the current end of the file in one piece.
    const QByteArray line = (QLatin1Char('[') + tag + QStringLiteral("] ") + message + QStringLiteral("\r\n")).toUtf8();
    [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    ::close(fd);
}

// Writes the log before raising the event, so the entry exists whatever the sinks do.
void IPOS::reportEvent(const QString& function, const QString& message) {
    if (m_eventLog)
        appendToLog(getErrorSourceTag(function), message);
    if (m_eventRaise) {
        // Passed by reference so that a sink can set it. A sink that sets it to True switches
        // event raising off for this instance until setEventRaiseEnabled turns it on again; the
        // log is not affected.
        com::Variant cancel(false);
        m_sinks.raise("Action", {getErrorSourceTag(function), message, com::Variant::byRef(cancel)}, com::EventSinks::Failures::Drop);
        m_eventRaise = !cancel.toBool();
    }
}

void IPOS::reportError(const CapturedError& error) {
    // A com::Error while reporting must not take the place of the error being reported, which is
    // raised below in either case.
    try {
        reportEvent(error.source + QStringLiteral(" #") + QString::number(error.number), error.description);
    } catch (const com::Error&) {
    }
    raiseCapturedError(error);
}

void reportCaught(IPOS* ipos, const QString& procedure) {
    // Captured first, before any other call can throw and handle exceptions of its own.
    const CapturedError error = captureError(procedure);
    // With an instance, reportError raises the error itself, so the last line runs only when there
    // is none.
    if (ipos)
        ipos->reportError(error);
    raiseCapturedError(error);
}

const com::DispatchTable& IPOS::dispatchTable() {
    // Only the names listed here can be called through automation; the services ending in two
    // underscores and the report functions are left to C++ callers. The small lambdas adapt types:
    // Outside results become object pointers, and the unsigned event cookie travels as a signed
    // Long, with Unadvise casting it back to the same bits.
    static const auto table = com::DispatchTable::of<IPOS>(QStringLiteral("IPOS"))
        .method("startYLX", +[](IPOS& self) { return self.startYLX().ptr(); })
        .method("getYLX", +[](IPOS& self) { return self.getYLX().ptr(); })
        .method("getYLXApplication", +[](IPOS& self) { return self.getYLX().ptr(); })
        .method("stopYLX", &IPOS::stopYLX)
        .method("setEventRaiseEnabled", &IPOS::setEventRaiseEnabled)
        .method("getEventRaiseEnabled", &IPOS::getEventRaiseEnabled)
        .method("setEventLogEnabled", &IPOS::setEventLogEnabled)
        .method("getEventLogEnabled", &IPOS::getEventLogEnabled)
        .method("setDepthLevelForTraceView", &IPOS::setDepthLevelForTraceView)
        .method("setTraceTreeThreshold", &IPOS::setTraceTreeThreshold)
        .method("setIsExportToCSVIPOS", &IPOS::setIsExportToCSVIPOS)
        .method("setViewKey", &IPOS::setViewKey)
        .method("getViewKey", &IPOS::getViewKey)
        .method("getViewPropertiesData", &IPOS::getViewPropertiesData)
        .method("getNameOf_ReqRelDirectionEnum", &IPOS::getNameOf_ReqRelDirectionEnum)
        .method("getNameOf_ReqLocationEnum", &IPOS::getNameOf_ReqLocationEnum)
        .method("getNameOf_ProjLocationEnum", &IPOS::getNameOf_ProjLocationEnum)
        .method("getNameOf_ViewTypeEnum", &IPOS::getNameOf_ViewTypeEnum)
        .method("getNameOf_FlagEnum", &IPOS::getNameOf_FlagEnum)
        .method("Advise", +[](IPOS& self, const com::Ptr<com::Dispatchable>& sink) { return int32_t(self.advise(sink)); })
        .method("Unadvise", +[](IPOS& self, int32_t cookie) { self.unadvise(uint32_t(cookie)); });
    return table;
}

}  // namespace vlipos
