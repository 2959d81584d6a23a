/*
 * Creates tools through the factory, binds each to this object and counts them, so that the
 * singleton can let go once the last is given back. The constructor runs runMain and fills in the
 * factories before a tool can be asked for. Calls must come on the main thread, and guarded adds
 * the member's name to the source of an error that passes through.
 */
#include "integration.h"

#include "dovreltool.h"
#include "identities.h"
#include "integrationmodule.h"
#include "main.h"
#include "refreshtool.h"
#include "singleton.h"
#include "veltratool.h"
#include "yllogondlg.h"

namespace plexorintegration {

namespace {
constexpr const char* kUnit = "Integration";
}  // namespace

Integration::Integration() : IdentityProperties(kIntegrationIdentity, IntegrationModule::folder()) {
    guarded(kUnit, "Class_Initialize", [&] {
        runMain();
        m_instance = IntegrationModule::nextInstanceNumber();
        // A factory installed earlier is kept, which lets the tests put in their own before the
        // first Integration is made.
        if (!toolfactory::installed(ToolKind::Dovrel))
            DovrelTool::install();
        if (!toolfactory::installed(ToolKind::Veltra))
            VeltraTool::install();
        if (!toolfactory::installed(ToolKind::Refresh))
            RefreshTool::install();
    });
}

Integration::~Integration() = default;

com::Ptr<com::Dispatchable> Integration::handOut(ToolKind kind, const char* member) {
    IntegrationModule::requireMainThread();
    return guarded(kUnit, member, [&] {
        com::Ptr<com::Dispatchable> tool = toolfactory::create(kind);
        if (tool) {
            ++m_toolCount;  // counted before binding: a failed binding keeps it
            com::setProperty(*tool, u"Integration", com::Ptr<com::Dispatchable>(this));
        }
        return tool;
    });
}

com::Ptr<com::Dispatchable> Integration::getRefreshTool() { return handOut(ToolKind::Refresh, "GetRefreshTool"); }
com::Ptr<com::Dispatchable> Integration::getDovrelTool() { return handOut(ToolKind::Dovrel, "GetDovrelTool"); }
com::Ptr<com::Dispatchable> Integration::getVeltraTool() { return handOut(ToolKind::Veltra, "GetVeltraTool"); }

com::Ptr<YLLogonDlg> Integration::getYLLogonDlg() {
    IntegrationModule::requireMainThread();
    return guarded(kUnit, "GetYLLogonDlg", [&] {
        // The member is assigned only after construction succeeds, so a failed attempt leaves it
        // empty and the next call tries again.
        if (!m_logonDlg)
            m_logonDlg = com::makeObject<YLLogonDlg>();
        return m_logonDlg;
    });
}

void Integration::unloadTool() {
    IntegrationModule::requireMainThread();
    guarded(kUnit, "UnloadTool", [&] {
        // With two tools out, the first call takes the count to 1 and keeps the holder, the second
        // reaches 0 and releases it. Each call must answer one counted tool.
        if (--m_toolCount == 0)
            singleton::releaseInstance();
    });
}

const com::DispatchTable& Integration::dispatchTable() {
    // Built once, at first use. unloadTool is left out, so it cannot be called by name through
    // dispatch.
    static auto table = [] {
        auto builder = com::DispatchTable::of<Integration>(QStringLiteral("Integration"))
                           .method("GetRefreshTool", &Integration::getRefreshTool)
                           .method("GetDovrelTool", &Integration::getDovrelTool)
                           .method("GetYLLogonDlg", &Integration::getYLLogonDlg)
                           .method("GetVeltraTool", &Integration::getVeltraTool);
        common::addIdentityProperties(builder);
        return builder;
    }();
    return table;
}

}  // namespace plexorintegration
