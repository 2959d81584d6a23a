#pragma once

// Models for tests, built in memory without a session (so without transactions).

#include "morvane/model.h"

#include <QString>

#include <memory>

namespace morvane::testing {

inline constexpr char kProfileName[] = "Veltra";
inline constexpr char kTagSetName[] = "VeltraUseCase";

// "Sample": the profile "Veltra" with one tag set, the model associated with the sample project; package "Requirements" stored as the unit
// "Requirements.mdu" holding the use case "Log on" (documentation with a tab and CR LF, a
// tagged value, an external document) and the actor "User"; subsystem "Billing" holding the
// class "Invoice"; diagram "Overview" showing the use case.
std::unique_ptr<Model> sampleModel();

// The project path, GUID and name of the sample model's association.
inline constexpr char kSampleProjectPath[] = "\\\\server\\projects\\Sample\\Sample.rqs";
inline constexpr char kSampleProjectGuid[] = "{5A3E0000-0000-4000-8000-0000000000C1}";
inline constexpr char kSampleProjectName[] = "Sample";

// Writes on element the association with a repository project as the add-in writes it:
// "VeltraProjectPath", "VeltraProjectGuid" and "ProjectName" of the profile "Veltra".
void associateWithProject(Model& model, Element& element, const QString& path, const QString& guid, const QString& name);

// What a model and one of its elements are tied to on the repository side, as the add-in writes it.
struct RequirementLink {
    QString projectPath;
    QString projectGuid;
    QString projectName;
    QString reqTypeGuid;
    QString reqTypeText;  // "prefix: name"
    QString requirementGuid;
    QString requirementTag;
    QString docTypeGuid;
    QString docTypeName;
    QString documentGuid;  // empty: the requirement lives in no document
    QString documentName;
    QString documentFile;
};

// The model's (or a package's) project values: path, GUID, name, the default document and
// requirement types.
void associateWithProject(Model& model, Element& element, const RequirementLink& link);
// An element's project and requirement values and, for a use case with a document, its document's.
void associateWithRequirement(Model& model, Element& element, const RequirementLink& link);

// A model of `count` use cases spread over `packages` packages, each with a tagged value.
std::unique_ptr<Model> generatedModel(int count, int packages);

Element& child(const Element& owner, const QString& name);

}  // namespace morvane::testing
