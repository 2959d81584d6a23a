#pragma once

#include "repository/exportengine/exportsettings.h"

#include "com/dispatch.h"
#include "com/variant.h"

namespace repository {

// VlExportEngine.ExportOptions: what a request exports. Two sets of names reach the same
// values: the baselines' (ExportType, CPT, BaselineDesc, Mode, TargetKind, ProjectSettings) and
// the reports' (ElementKind, CrossProjectTraces, Description, ExtraValue, ExtraFlag, Location,
// IncludeDocuments, IncludeViews, IncludeRequirements). ExportType and ElementKind stay two
// settings with codes of their own (exportsettings.h). Mode, TargetKind, ExtraValue, ExtraFlag
// and Location are kept and read back; the export does not depend on them.
class ExportOptions final : public com::AutomationObject<ExportOptions> {
public:
    static constexpr const char16_t* kProgId = u"VlExportEngine.ExportOptions";

    com::Variant projectSettings() const { return m_projectSettings; }
    void setProjectSettings(const com::Variant& value) { m_projectSettings = value.value(); }
    com::Ptr<com::Dispatchable> project() const { return m_project; }
    void setProject(const com::Ptr<com::Dispatchable>& project) { m_project = project; }

    // The settings a request runs with (the project object resolved when it is a model project).
    ExportSettings settings() const;

    static const com::DispatchTable& dispatchTable();

    // The stored values: those a request runs with, and those only kept.
    ExportSettings values;
    int32_t mode = 0;
    int32_t extraValue = 0;
    QString targetKind;
    QString location;
    bool extraFlag = false;

private:
    com::Variant m_projectSettings;
    com::Ptr<com::Dispatchable> m_project;
};

}  // namespace repository
