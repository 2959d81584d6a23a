#pragma once

#include "repository/model/project.h"

#include "com/object.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace repository {


// What one export request asks for: the options' values when the request runs.
struct ExportSettings {
    // Baseline files (ExportType) and report documents (ElementKind) have codes of their own.
    int32_t exportType = 0;
    int32_t elementKind = 0;
    int32_t projectKey = 0;
    int32_t elementKey = 0;
    QString elementGuid;
    bool history = false;
    bool discussion = false;
    bool crossProjectTraces = false;
    bool traceability = false;
    bool includeDocuments = false;
    bool includeViews = false;
    bool includeRequirements = false;
    QString label;
    QString description;
    QStringList projectSettings;
    // The project object of the options when it is one of this process's model projects.
    com::Ptr<Project> project;

    bool traces() const { return traceability || crossProjectTraces; }
};

// Export types of the baseline files.
namespace exporttype {
inline constexpr int32_t kProject = 0x1;
inline constexpr int32_t kProjectStructure = 0x2;
inline constexpr int32_t kUserGroups = 0x4;
inline constexpr int32_t kQueryDefs = 0x1000;
inline constexpr int32_t kPermissions = 0x8000;
inline constexpr int32_t kView = 0x20000;
inline constexpr int32_t kDocument = 0x40000;
inline constexpr int32_t kPackageList = 0x80000;
inline constexpr int32_t kExternalProjects = 0x100000;
inline constexpr int32_t kPackage = 0x200000;
inline constexpr int32_t kProjectPass = 0x400000;
inline constexpr int32_t kDiscussions = 0x800000;
inline constexpr int32_t kProjectHistory = 0x1000000;
}  // namespace exporttype

// Element kinds of the report documents.
namespace elementkind {
inline constexpr int32_t kProjectInformation = 1;
inline constexpr int32_t kProjectStructure = 2;
inline constexpr int32_t kProjectSecurity = 4;
inline constexpr int32_t kProjectHistory = 0x1000000;
inline constexpr int32_t kView = 0x2000000;
inline constexpr int32_t kPackage = 0x4000000;
inline constexpr int32_t kDocument = 0x8000000;
}  // namespace elementkind

}  // namespace repository
