/*
 * Serves view-data requests by giving each one a fresh builder and returning what the builder
 * produces. The depth, threshold and export settings stay on the object between calls, so a caller
 * sets them before the request they are meant for. A request with a try block passes its exception
 * to reportCaught, which captures it, logs it and raises the Action event as switched on, and then
 * raises it again to the caller. The outside services are started on first use and kept in
 * members, so later calls share them.
 */
#include "service/ipos.h"

#include "builder/viewbuilder.h"
#include "builder/viewbuilderdata.h"
#include "outside/services.h"
#include "xml/enumtexts.h"
#include "xml/tracetree.h"
#include "xml/viewpropertydatabuilder.h"

#include "com/error.h"

#include "win/codepage.h"
#include "win/safefile.h"

#include <QDir>
#include <QFile>

namespace vlipos {

namespace {
const QString kVeltraToolsProgId = QStringLiteral("VlGeneralServices.VeltraTools");
const QString kGeneralServicesFile = QStringLiteral("VlGeneralServices.dll");
const QString kResourceProgId = QStringLiteral("VlResourceServices.Resource");
const QString kResourceFile = QStringLiteral("VlResourceServices.dll");
constexpr int32_t kLookupByGuid = 3;
// Octal permission bits: read and write for the owner, read for the group, nothing for others.
constexpr mode_t kLogFileMode = 0640;
}  // namespace

// The in-class defaults are in place before this body runs, so the object passed on already has
// its switches off and its service members empty.
IPOS::IPOS() {
    InitCommonResourceStrings(this);
}

IPOS::~IPOS() = default;

// Starts the application on the first call and hands out the same one afterwards; once stopYLX has
// emptied the member, the next call starts another. If startService throws, the member stays empty
// and a later call tries again. getYLX only reads the member and so starts nothing.
Outside IPOS::startYLX() {
    if (!m_application)
        m_application = startService(QStringLiteral("Veltra40.Application"), QString(), QStringLiteral("Veltra.dll"));
    return m_application;
}

QString IPOS::getViewData(const com::Variant& keys, const QString& baseProjGUID, int32_t viewType, const QString& viewPropertyString,
                          com::Optional<QString> queryString, com::Optional<QString> extProjGUID, com::Optional<int32_t> flags) {
    try {
        ViewBuilder builder;
        builder.setDepthLevelForTraceView(m_depthLevel);
        builder.setTraceTreeThreshold(m_threshold);
        builder.setIsExportToCSV(m_exportToCsv);
        // An omitted optional argument becomes the empty text or 0, so the builder cannot tell it
        // from one passed with that value. The builder takes the property string before the view
        // type, the reverse of this method's own order.
        return builder.getViewData(com::Ptr<IPOS>(this), keys, baseProjGUID, viewPropertyString, viewType, queryString.value_or(QString()),
                                   extProjGUID.value_or(QString()), eReqLocs_All, eReqRelDir_Empty, QString(), flags.value_or(0));
    } catch (...) {
        // reportCaught does not return, which is why the method needs no return statement after
        // the catch block.
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getViewData"));
    }
}

QString IPOS::getMatrixViewData(const com::Variant& rowKeys, const com::Variant& colKeys, const QString& baseProjGUID,
                                const QString& viewPropertyString, com::Optional<QString> rowExtProjGUID,
                                com::Optional<QString> colExtProjGUID, com::Optional<int32_t> flags) {
    try {
        // Neither the stored depth text nor the export switch applies to a matrix.
        ViewBuilder builder;
        builder.setTraceTreeThreshold(m_threshold);
        // The view type is fixed to the trace matrix and the query text is empty. The relation
        // direction is eReqRelDir_All, where getViewData passes eReqRelDir_Empty. The rows take
        // the places of the ordinary keys and external project; the columns follow at the end.
        return builder.getViewData(com::Ptr<IPOS>(this), rowKeys, baseProjGUID, viewPropertyString, eViewType_ReqTraceMatrix, QString(),
                                   rowExtProjGUID.value_or(QString()), eReqLocs_All, eReqRelDir_All, QString(), flags.value_or(0),
                                   colKeys, colExtProjGUID.value_or(QString()));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getMatrixViewData"));
    }
}

QString IPOS::resumeTraceTreeXMLGeneration() {
    return resumeTraceTreeXML();
}

com::Variant IPOS::getViewKeys(const QString& baseProjGUID, int32_t viewType, const QString& viewPropertyString, const QString& queryString,
                               QString& extProjGUID, com::Optional<int32_t> flags, com::Optional<int32_t> queryLocation) {
    try {
        ViewBuilder builder;
        // The query string goes before the property string here, the other way round than in this
        // method's parameters. Both are QString, so swapping them would still compile. None of the
        // stored settings is handed to this builder. extProjGUID is the caller's own variable, so
        // anything the builder writes to it reaches the caller.
        return builder.getViewKeys(com::Ptr<IPOS>(this), baseProjGUID, viewType, queryString, viewPropertyString, extProjGUID,
                                   flags.value_or(0), queryLocation.value_or(0));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getViewKeys"));
    }
}

QString IPOS::getViewPropertiesData(const QString& viewPropertyString) {
    try {
        ViewPropertyDataBuilder builder;
        return builder.getViewPropertiesData(this, viewPropertyString);
    } catch (...) {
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

// Returns the kept resource service only while it still reports IsInitialized; otherwise that one
// is dropped and a new one is started and loaded. When loading fails, the uninitialised service
// stays in the member, so the next call drops it in the first test and makes a fresh attempt.
Outside IPOS::loadResources__() {
    if (m_resources && !m_resources.get("IsInitialized").toBool())
        m_resources = Outside();
    if (!m_resources) {
        m_resources = startService(kResourceProgId, QString(), kResourceFile);
        // The file name is appended without a separator, so getAppPath has to end with one;
        // logFilePath relies on the same.
        const QString library = getAppPath() + QString::fromUtf16(kResourceLibrary);
        if (!ServiceFaults::current().resourceLibraryMissing) {
            try {
                // An error from this call is swallowed because the IsInitialized test below
                // decides the outcome, and its message names the library path. With
                // resourceLibraryMissing set the call is skipped and the same test decides.
                m_resources.call("LoadResources", library, QString::fromUtf16(kComponentName));
            } catch (const com::Error&) {
            }
        }
        if (!m_resources.get("IsInitialized").toBool())
            throw com::Error(com::objectError(1000), QStringLiteral("VlIPOS.IPOS.loadResources__"),
                             QStringLiteral("Resources not initialized for \"") + QString::fromUtf16(kComponentName) +
                                 QStringLiteral("\"\r\nResource file location = ") + library);
    }
    return m_resources;
}

// Never starts the application: without one, or without a GUID, the result is empty and not an
// error. An error from the lookup itself goes through to the caller.
Outside IPOS::getProjectByGUID__(const QString& guid) const {
    if (!m_application || guid.isEmpty())
        return Outside();
    return m_application.object("Project", guid, int32_t(kLookupByGuid));
}

// Looks up the related-project context first and the project behind it second. Each lookup has its
// own try block, so that a failure or an empty result at either stage gets its own message.
Outside IPOS::validateExtProj__(const ViewBuilderData& data, const QString& guid, int32_t& externalKey) {
    const Outside& base = data.getBaseProject();
    if (!base || guid.isEmpty())
        return Outside();
    const QString source = QStringLiteral("VlIPOS.IPOS.validateExtProj__");
    Outside context;
    try {
        // An error from either call leaves the context empty, and the test below then reports the
        // project as unrelated in place of the lower-level error.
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
    // The key comes from the context, not from the project, and is written last, so the caller's
    // value is unchanged whenever an earlier step throws.
    externalKey = context.get("ExternalKey").toLong();
    return project;
}

QString IPOS::logFilePath() {
    const QString folder = qEnvironmentVariable("VL_IPOS_LOG_DIR");
    // The variable is read at each call, and an empty value counts as unset. A relative folder is
    // resolved against the working directory: "logs" under /srv/app gives
    // /srv/app/logs/VlIPOS.log.
    return (folder.isEmpty() ? getAppPath() : QDir(folder).absolutePath() + QLatin1Char('/')) + QStringLiteral("VlIPOS.log");
}

void IPOS::appendToLog(const QString& tag, const QString& message) const {
    // Append only, never through a link nor into another account's file of a shared folder; a
    // line the log does not take goes to standard error. The log is a text in the ANSI code page.
    const QString text = QLatin1Char('[') + tag + QStringLiteral("] ") + message;
    // The bytes for the file end in CR LF; the third argument is the same line without the line
    // end and before conversion.
    win::appendToLog(logFilePath(), win::toAnsi(text + QStringLiteral("\r\n")), text, kLogFileMode);
}

// The two switches are independent: either, both or neither may be on, and the log line is written
// before any sink runs.
void IPOS::reportEvent(const QString& function, const QString& message) {
    if (m_eventLog)
        appendToLog(getErrorSourceTag(function), message);
    if (m_eventRaise) {
        // Passed by reference so that a sink can set it. Setting it to true turns the event switch
        // off for later reports until setEventRaiseEnabled(true), while logging goes on. The
        // assignment after the event also overrides a setEventRaiseEnabled call made while the
        // event runs.
        com::Variant cancel(false);
        m_sinks.raise("Action", {getErrorSourceTag(function), message, com::Variant::byRef(cancel)}, com::EventSinks::Failures::Drop);
        m_eventRaise = !cancel.toBool();
    }
}

// Error 91 with source "X" is reported under the function text "X #91". A com::Error thrown by the
// reporting itself is swallowed, so that it cannot replace the error the caller is to receive.
void IPOS::reportError(const CapturedError& error) {
    try {
        reportEvent(error.source + QStringLiteral(" #") + QString::number(error.number), error.description);
    } catch (const com::Error&) {
    }
    raiseCapturedError(error);
}

// The capture comes first, before logging or an event sink can run other code. Neither path
// returns.
void reportCaught(IPOS* ipos, const QString& procedure) {
    const CapturedError error = captureError(procedure);
    if (ipos)
        ipos->reportError(error);
    raiseCapturedError(error);
}

// Does not look for the project itself: the caller must already know that the base project is
// Nothing. An error with any other number is left untouched.
void noteMissingBaseProject(CapturedError& error, const IPOS* ipos, const QString& guid) {
    if (error.number != com::kErrObjectNotSet)
        return;
    // The order of the tests matters: an empty GUID is named first, then a missing application,
    // and only then is the GUID itself called unknown. With an application held and GUID "{A}",
    // the added line is: No open project has the GUID "{A}".
    QString missing;
    if (guid.isEmpty())
        missing = QStringLiteral("No base project GUID was given.");
    else if (!ipos || !ipos->getYLX())
        missing = QStringLiteral("The repository application is not started: no project \"%1\" can be found.").arg(guid);
    else
        missing = QStringLiteral("No open project has the GUID \"%1\".").arg(guid);
    error.description += QStringLiteral("\r\n") + missing;
}

// _IPOS in the order of the interface (dispatch ids from 1), the event connection, then
// _IClassInfo's members, so that a caller holding the object as _IClassInfo reaches them by name.
const com::DispatchTable& IPOS::dispatchTable() {
    static const auto table = [] {
        // Position gives the id: startYLX is 1 and stopYLX is 4, so a method inserted in between
        // shifts the ids of those after it. The lambdas turn an Outside into its plain object
        // pointer and carry the unsigned cookie as a signed number; 4294967295 is seen as -1 and
        // converts back to the same cookie in Unadvise.
        auto builder = com::DispatchTable::of<IPOS>(QStringLiteral("IPOS"))
            .method("startYLX", +[](IPOS& self) { return self.startYLX().ptr(); })
            .method("getYLX", +[](IPOS& self) { return self.getYLX().ptr(); })
            .method("getYLXApplication", +[](IPOS& self) { return self.getYLXApplication().ptr(); })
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
            .method("getViewData", &IPOS::getViewData)
            .method("getMatrixViewData", &IPOS::getMatrixViewData)
            .method("resumeTraceTreeXMLGeneration", &IPOS::resumeTraceTreeXMLGeneration)
            .method("getViewKeys", &IPOS::getViewKeys)
            .method("getViewPropertiesData", &IPOS::getViewPropertiesData)
            .method("getPackageData", &IPOS::getPackageData)
            .method("getTolmexRelatedData", &IPOS::getTolmexRelatedData)
            .method("getFullPackageData", &IPOS::getFullPackageData)
            .method("getPackageExplorerDataForReports", &IPOS::getPackageExplorerDataForReports)
            .method("GetViewReqs", &IPOS::GetViewReqs)
            .method("GetDocInfoForReports", &IPOS::GetDocInfoForReports)
            .method("GetPkgInfoForReports", &IPOS::GetPkgInfoForReports)
            .method("GetDetailedProjInfo", &IPOS::GetDetailedProjInfo)
            .method("GetProjectStructure", &IPOS::GetProjectStructure)
            .method("GetProjectSecurity", &IPOS::GetProjectSecurity)
            .method("searchPackageElements", &IPOS::searchPackageElements)
            .method("createObj", &IPOS::createObj)
            .method("getNameOf_ReqRelDirectionEnum", &IPOS::getNameOf_ReqRelDirectionEnum)
            .method("getNameOf_ReqLocationEnum", &IPOS::getNameOf_ReqLocationEnum)
            .method("getNameOf_ProjLocationEnum", &IPOS::getNameOf_ProjLocationEnum)
            .method("getNameOf_ViewTypeEnum", &IPOS::getNameOf_ViewTypeEnum)
            .method("getNameOf_FlagEnum", &IPOS::getNameOf_FlagEnum)
            .method("IClassInfo_getName", &IPOS::IClassInfo_getName)
            .method("IClassInfo_getDescription", &IPOS::IClassInfo_getDescription)
            .method("IClassInfo_getVersion", &IPOS::IClassInfo_getVersion)
            .method("IClassInfo_getPath", &IPOS::IClassInfo_getPath)
            .method("IClassInfo_getFilename", &IPOS::IClassInfo_getFilename)
            .method("IClassInfo_getComment", &IPOS::IClassInfo_getComment)
            .method("IClassInfo_getMachineName", &IPOS::IClassInfo_getMachineName)
            .method("IClassInfo_getUserName", &IPOS::IClassInfo_getUserName)
            .method("IClassInfo_getTime", &IPOS::IClassInfo_getTime)
            .method("IClassInfo_getLongTime", &IPOS::IClassInfo_getLongTime)
            .method("IClassInfo_getTimeZoneBias", &IPOS::IClassInfo_getTimeZoneBias)
            .method("htmlToText", &IPOS::htmlToText)
            .method("Advise", +[](IPOS& self, const com::Ptr<com::Dispatchable>& sink) { return int32_t(self.advise(sink)); })
            .method("Unadvise", +[](IPOS& self, int32_t cookie) { self.unadvise(uint32_t(cookie)); });
        // addClassInfoMembers takes a non-const reference, so the chain above has to be held in a
        // named variable. Its getters forward to the IClassInfo_ methods, so both names give the
        // same answer.
        return addClassInfoMembers(builder);
    }();
    return table;
}

}  // namespace vlipos
