#pragma once

#include "builder/modmain.h"
#include "service/classinfo.h"
#include "outside/outside.h"

#include "vlipos/vlipos.h"

#include "com/dispatch.h"
#include "com/lateboundinterface.h"
#include "com/eventsinks.h"

#include <QString>

namespace vlipos {

class ViewBuilderData;

// VlIPOS.IPOS, the view-data service object: its switches and stored request settings,
// the enumeration texts, the view properties, and the internal services the builders call.
// Each instance loads the thread's common resource texts when it is created.
class IPOS final
    : public com::AutomationObject<IPOS, ClassInfo, com::LateBoundInterface<"{C67BF0DC-5E13-4C6F-84E9-89648CB2C0A1}">> {
public:
    IPOS();
    ~IPOS() override;

    // _IPOS, in the order of the interface.
    Outside startYLX();
    Outside getYLX() const { return m_application; }
    Outside getYLXApplication() const { return m_application; }
    void stopYLX() { m_application = Outside(); }
    void setEventRaiseEnabled(bool value) { m_eventRaise = value; }
    bool getEventRaiseEnabled() const { return m_eventRaise; }
    void setEventLogEnabled(bool value) { m_eventLog = value; }
    bool getEventLogEnabled() const { return m_eventLog; }
    void setDepthLevelForTraceView(const QString& depthLevel) { m_depthLevel = depthLevel; }
    void setTraceTreeThreshold(int32_t threshold) { m_threshold = threshold; }
    void setIsExportToCSVIPOS(bool value) { m_exportToCsv = value; }
    void setViewKey(int32_t key) { m_viewKey = key; }
    int32_t getViewKey() const { return m_viewKey; }

    QString getViewData(const com::Variant& keys, const QString& baseProjGUID, int32_t viewType, const QString& viewPropertyString,
                        com::Optional<QString> queryString, com::Optional<QString> extProjGUID, com::Optional<int32_t> flags);
    QString getMatrixViewData(const com::Variant& rowKeys, const com::Variant& colKeys, const QString& baseProjGUID,
                              const QString& viewPropertyString, com::Optional<QString> rowExtProjGUID,
                              com::Optional<QString> colExtProjGUID, com::Optional<int32_t> flags);
    QString resumeTraceTreeXMLGeneration();
    com::Variant getViewKeys(const QString& baseProjGUID, int32_t viewType, const QString& viewPropertyString, const QString& queryString,
                             QString& extProjGUID, com::Optional<int32_t> flags, com::Optional<int32_t> queryLocation);
    QString getViewPropertiesData(const QString& viewPropertyString);

    // Package tree, related data (ipospackages.cpp, iposrelated.cpp).
    QString getPackageData(const QString& baseProjGUID, int32_t key, int32_t elementType);
    QString getTolmexRelatedData(const QString& baseProjGUID, const QString& typeAndKey, int32_t elementType);
    QString getFullPackageData(const QString& baseProjGUID, int32_t key, int32_t elementType);
    QString getPackageExplorerDataForReports(const QString& baseProjGUID, int32_t key, int32_t elementType);

    // Report data (report/): the project file and key come from the project object; the
    // file, user and password arguments are accepted and not used.
    QString GetViewReqs(com::Ptr<com::Dispatchable>& project, const QString& vlsFile, const QString& viewKeys, bool traces, bool history,
                        const com::Variant& userId, const com::Variant& password);
    QString GetDocInfoForReports(com::Ptr<com::Dispatchable>& project, const QString& vlsFile, const QString& docKeys, bool history,
                                 bool includeReqs, const com::Variant& userId, const com::Variant& password);
    QString GetPkgInfoForReports(com::Ptr<com::Dispatchable>& project, const QString& vlsFile, const QString& pkgKeys, bool inclDocs,
                                 bool inclViews, bool inclReqs, bool traces, bool history, const com::Variant& userId,
                                 const com::Variant& password);
    QString GetDetailedProjInfo(com::Ptr<com::Dispatchable>& project, const QString& vlsFile, bool history, const com::Variant& userId,
                                const com::Variant& password);
    QString GetProjectStructure(com::Ptr<com::Dispatchable>& project, const QString& vlsFile, const com::Variant& userId,
                                const com::Variant& password);
    QString GetProjectSecurity(com::Ptr<com::Dispatchable>& project, const QString& vlsFile, const com::Variant& userId,
                               const com::Variant& password);

    QString searchPackageElements(const QString& baseProjGUID, int32_t elementType, const QString& name);

    // Creates a component of the web tier's list in this process and hands it the repository
    // application when it has a "setYLX" member.
    com::Ptr<com::Dispatchable> createObj(const QString& progId, com::Optional<QString> server, com::Optional<QString> serviceName);

    QString getNameOf_ReqRelDirectionEnum(int32_t value) const;
    QString getNameOf_ReqLocationEnum(int32_t value) const;
    QString getNameOf_ProjLocationEnum(int32_t value) const;
    QString getNameOf_ViewTypeEnum(int32_t value) const;
    QString getNameOf_FlagEnum(int32_t value) const;

    // Class information.
    QString IClassInfo_getName() const;
    QString IClassInfo_getDescription() const;
    QString IClassInfo_getVersion() const;
    QString IClassInfo_getPath() const;
    QString IClassInfo_getFilename() const;
    QString IClassInfo_getComment() const;
    QString IClassInfo_getMachineName() const;
    QString IClassInfo_getUserName() const;
    com::Date IClassInfo_getTime(com::Optional<bool> useGmt) const;
    double IClassInfo_getLongTime(com::Optional<bool> useGmt) const;
    int32_t IClassInfo_getTimeZoneBias() const;

    // _IClassInfo.
    QString getName() const override { return IClassInfo_getName(); }
    QString getDescription() const override { return IClassInfo_getDescription(); }
    QString getVersion() const override { return IClassInfo_getVersion(); }
    QString getPath() const override { return IClassInfo_getPath(); }
    QString getFilename() const override { return IClassInfo_getFilename(); }
    QString getComment() const override { return IClassInfo_getComment(); }
    QString getMachineName() const override { return IClassInfo_getMachineName(); }
    QString getUserName() const override { return IClassInfo_getUserName(); }
    com::Date getTime(com::Optional<bool> useGmt) const override { return IClassInfo_getTime(useGmt); }
    double getLongTime(com::Optional<bool> useGmt) const override { return IClassInfo_getLongTime(useGmt); }
    int32_t getTimeZoneBias() const override { return IClassInfo_getTimeZoneBias(); }

    // Plain text of an HTML text; a failure goes to the system log and gives the empty text.
    QString htmlToText(const QString& convertString);

    // The stored settings.
    const QString& depthLevelForTraceView() const { return m_depthLevel; }
    int32_t traceTreeThreshold() const { return m_threshold; }
    bool isExportToCSVIPOS() const { return m_exportToCsv; }

    // The source interface: sinks get Action(sFUNC, sMsg, bCancel).
    uint32_t advise(const com::Ptr<com::Dispatchable>& sink) { return m_sinks.advise(sink); }
    void unadvise(uint32_t cookie) { m_sinks.unadvise(cookie); }

    // Internal services.
    Outside getVeltraTools__();
    Outside loadResources__();
    Outside getProjectByGUID__(const QString& guid) const;
    // The related project of the build state's base project with that GUID (Nothing without
    // a base project or GUID; the key then unchanged); 26007 when unrelated, 26006 when not open.
    Outside validateExtProj__(const ViewBuilderData& data, const QString& guid, int32_t& externalKey);
    void reportEvent(const QString& function, const QString& message);
    // Logs and raises the Action event as switched on, then raises the error again.
    [[noreturn]] void reportError(const CapturedError& error);
    // Runs every request of an export collection (Process, ProcessItem 1..n, Process).
    bool RunScheduler(const Outside& requests);

    // The event log file: "VlIPOS.log" in the library's folder, or in VL_IPOS_LOG_DIR when set.
    static QString logFilePath();

    static const com::DispatchTable& dispatchTable();

private:
    void appendToLog(const QString& tag, const QString& message) const;

    Outside m_application;
    Outside m_veltraTools;
    Outside m_resources;
    bool m_eventLog = false;
    bool m_eventRaise = false;
    QString m_depthLevel;
    int32_t m_viewKey = 0;
    int32_t m_threshold = 0;
    bool m_exportToCsv = false;
    com::EventSinks m_sinks;
};

// Inside a catch block: captures the error under `procedure` and reports it through `ipos`
// (raised again without one).
[[noreturn]] void reportCaught(IPOS* ipos, const QString& procedure);

// A request's missing-object error (91) while the base project it asked for is Nothing: what was
// not found goes on a line of its own after the description; number and source stay.
void noteMissingBaseProject(CapturedError& error, const IPOS* ipos, const QString& guid);

// The component name and resource library that loadResources__ loads.
inline constexpr const char16_t* kComponentName = u"VlIPOS";
inline constexpr const char16_t* kResourceLibrary = u"vliposcomres.dll";

}  // namespace vlipos
