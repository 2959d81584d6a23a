#pragma once

#include "com/dispatch.h"

namespace repository {

// VlExportEngine.ExportRequest: one export, its project source (Source, also ProjectSource),
// its target (Target, also ElementSource) and its options. The ends are handed over through
// ExportEndpoint; any object is kept and checked when the request runs.
class ExportRequest final : public com::AutomationObject<ExportRequest> {
public:
    static constexpr const char16_t* kProgId = u"VlExportEngine.ExportRequest";

    com::Ptr<com::Dispatchable> source() const { return m_source; }
    void setSource(const com::Ptr<com::Dispatchable>& source) { m_source = source; }
    com::Ptr<com::Dispatchable> target() const { return m_target; }
    void setTarget(const com::Ptr<com::Dispatchable>& target) { m_target = target; }
    com::Ptr<com::Dispatchable> options() const { return m_options; }
    void setOptions(const com::Ptr<com::Dispatchable>& options) { m_options = options; }

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_source;
    com::Ptr<com::Dispatchable> m_target;
    com::Ptr<com::Dispatchable> m_options;
};

}  // namespace repository
