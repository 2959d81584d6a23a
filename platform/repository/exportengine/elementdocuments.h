#pragma once

#include "com/object.h"
#include "xml/document.h"

#include <QString>

#include <cstdint>

namespace repository {

class ExportContext;

// What a package element holds besides its name and description.
struct PackageContent {
    bool documents = true;
    bool views = true;
    bool requirements = true;
    bool security = true;   // PackageSecurity with the groups' rights
    bool children = true;   // Pkgs: the child packages' GUIDs
};

// The key of the element the settings name (ElementKey, else ElementGUID); raises when the
// project has no such element. `table` is VLPACKAGES, VLDOCUMENTS or VLVIEWS.
int32_t elementKeyOf(ExportContext& context, const char* table, const char* what);

// PROJECT > Pkg of one package, as the package file of a baseline holds it. Resources of its
// requirements go to `resourceFolder` when one is given.
com::Ptr<xml::Document> packageDocument(ExportContext& context, int32_t packageKey, const PackageContent& content,
                                        const QString& resourceFolder = {});
// PROJECT > Doc of one document, with the requirements it holds when asked.
com::Ptr<xml::Document> documentDocument(ExportContext& context, int32_t documentKey, bool withRequirements,
                                         const QString& resourceFolder = {});
// PROJECT > View of one view, with the requirements its query selects when asked.
com::Ptr<xml::Document> viewDocument(ExportContext& context, int32_t viewKey, bool withRequirements,
                                     const QString& resourceFolder = {});

}  // namespace repository
