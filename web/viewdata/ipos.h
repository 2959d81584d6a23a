#pragma once

#include "builder/modmain.h"
#include "outside/outside.h"

#include "vlipos/vlipos.h"

#include "com/dispatch.h"
#include "com/eventsinks.h"

#include <QString>

namespace vlipos {

class ViewBuilderData;

// VlIPOS.IPOS, the view-data service object: its switches and stored request settings,
// the enumeration texts, the view properties, and the internal services the builders call.
// Each instance loads the thread's common resource texts when it is created.
class IPOS final : public com::AutomationObject<IPOS> {
public:
    IPOS();
    ~IPOS() override;

    // The repository application.
    Outside startYLX();
    Outside getYLX() const { return m_application; }
    void stopYLX() { m_application = Outside(); }

    void setEventRaiseEnabled(bool value) { m_eventRaise = value; }
    bool getEventRaiseEnabled() const { return m_eventRaise; }
    void setEventLogEnabled(bool value) { m_eventLog = value; }
    bool getEventLogEnabled() const { return m_eventLog; }
    void setDepthLevelForTraceView(const QString& depthLevel) { m_depthLevel = depthLevel; }
    const QString& depthLevelForTraceView() const { return m_depthLevel; }
    void setTraceTreeThreshold(int32_t threshold) { m_threshold = threshold; }
    int32_t traceTreeThreshold() const { return m_threshold; }
    void setIsExportToCSVIPOS(bool value) { m_exportToCsv = value; }
    bool isExportToCSVIPOS() const { return m_exportToCsv; }
    void setViewKey(int32_t key) { m_viewKey = key; }
    int32_t getViewKey() const { return m_viewKey; }

    QString getViewPropertiesData(const QString& viewPropertyString);

    QString getNameOf_ReqRelDirectionEnum(int32_t value) const;
    QString getNameOf_ReqLocationEnum(int32_t value) const;
    QString getNameOf_ProjLocationEnum(int32_t value) const;
    QString getNameOf_ViewTypeEnum(int32_t value) const;
    QString getNameOf_FlagEnum(int32_t value) const;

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

// The component name and resource library that loadResources__ loads.
inline constexpr const char16_t* kComponentName = u"VlIPOS";
inline constexpr const char16_t* kResourceLibrary = u"vliposcomres.dll";

}  // namespace vlipos
