#pragma once

#include "identity.h"
#include "toolfactory.h"

#include "com/dispatch.h"

#include <cstdint>

namespace plexorintegration {

class YLLogonDlg;

// The factory of the tool objects, handed out by Connector::GetUniqueInstance. It counts the
// DovrelTool, VeltraTool and RefreshTool objects it hands out less the tools unloaded; when
// the count returns to 0 the holder lets it go, so that the next caller starts anew. It keeps
// one YLLogonDlg for all its callers.
class Integration final : public com::AutomationObject<Integration>, public common::IdentityProperties {
public:
    Integration();
    ~Integration() override;

    com::Ptr<com::Dispatchable> getRefreshTool();
    com::Ptr<com::Dispatchable> getDovrelTool();
    com::Ptr<YLLogonDlg> getYLLogonDlg();
    com::Ptr<com::Dispatchable> getVeltraTool();

    // Library-internal: a tool's engine gives its count back (once, at its first Unload).
    void unloadTool();
    int32_t toolCount() const { return m_toolCount; }
    int32_t instanceNumber() const { return m_instance; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> handOut(ToolKind kind, const char* member);

    int32_t m_instance = 0;
    int32_t m_toolCount = 0;
    com::Ptr<YLLogonDlg> m_logonDlg;
};

}  // namespace plexorintegration
