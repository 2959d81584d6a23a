#include "repository/exportengine/exportoptions.h"

#include "repository/model/project.h"

#include "com/safearray.h"

namespace repository {

namespace {

QStringList textsOf(const com::Variant& value) {
    QStringList texts;
    if (value.isArray()) {
        const com::SafeArray& array = value.toArray();
        for (int64_t i = 0; i < array.elementCount(); ++i)
            texts << array.get(int32_t(i) + array.lowerBound()).toString();
    } else if (value.isString()) {
        texts << value.toString();
    }
    return texts;
}

}  // namespace

ExportSettings ExportOptions::settings() const {
    ExportSettings s = values;
    s.projectSettings = textsOf(m_projectSettings);  // IniFile<i> keeps each text's position
    if (auto* model = dynamic_cast<Project*>(m_project.get()))
        s.project = com::Ptr<Project>(model);
    return s;
}

#define VL_OPTION(Name, Type, field)                                                   \
    .get(Name, +[](const ExportOptions& o) -> Type { return o.field; })                \
    .let(Name, +[](ExportOptions& o, Type v) { o.field = v; })

const com::DispatchTable& ExportOptions::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExportOptions>(QStringLiteral("ExportOptions"))
        .get("ProjectSettings", &ExportOptions::projectSettings)
        .let("ProjectSettings", &ExportOptions::setProjectSettings)
        .get("Project", &ExportOptions::project)
        .set("Project", &ExportOptions::setProject)
        .let("Project", &ExportOptions::setProject)
        VL_OPTION("TargetKind", QString, targetKind)
        VL_OPTION("ProjectKey", int32_t, values.projectKey)
        VL_OPTION("Mode", int32_t, mode)
        VL_OPTION("ElementGUID", QString, values.elementGuid)
        VL_OPTION("ElementKey", int32_t, values.elementKey)
        VL_OPTION("ExportType", int32_t, values.exportType)
        VL_OPTION("History", bool, values.history)
        VL_OPTION("Discussion", bool, values.discussion)
        VL_OPTION("CPT", bool, values.crossProjectTraces)
        VL_OPTION("Traceability", bool, values.traceability)
        VL_OPTION("Label", QString, values.label)
        VL_OPTION("BaselineDesc", QString, values.description)
        VL_OPTION("Location", QString, location)
        VL_OPTION("ExtraValue", int32_t, extraValue)
        VL_OPTION("ElementKind", int32_t, values.elementKind)
        VL_OPTION("CrossProjectTraces", bool, values.crossProjectTraces)
        VL_OPTION("Description", QString, values.description)
        VL_OPTION("IncludeDocuments", bool, values.includeDocuments)
        VL_OPTION("IncludeViews", bool, values.includeViews)
        VL_OPTION("IncludeRequirements", bool, values.includeRequirements)
        VL_OPTION("ExtraFlag", bool, extraFlag);
    return table;
}

#undef VL_OPTION

}  // namespace repository
