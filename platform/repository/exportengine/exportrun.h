#pragma once

#include "repository/exportengine/exportsettings.h"

#include "com/object.h"
#include "xml/document.h"

#include <QString>

#include <memory>

namespace repository {

class Database;

// Runs one export request on the project database: with an ExportType, writes that baseline
// file at `targetPath` (for a project pass, the folder: its package file "<GUID>.XML" goes
// there) and updates the folder's baseline list; with an ElementKind, builds the report
// document (saved too when a target path is given). Returns the document written.
com::Ptr<xml::Document> runExport(const std::shared_ptr<Database>& database, const ExportSettings& settings,
                                  const QString& targetPath);

}  // namespace repository
