#pragma once

#include "com/object.h"
#include "xml/document.h"

#include <QString>

namespace repository {

class ExportContext;

// The project-wide files of a baseline, in the names, elements and attributes their readers
// use. Each reads the project database with a constant number of statements.
com::Ptr<xml::Document> projectDocument(ExportContext& context);          // Project.XML
com::Ptr<xml::Document> projectStructureDocument(ExportContext& context); // ProjectStructure.XML
com::Ptr<xml::Document> userGroupsDocument(ExportContext& context);       // ProjectUserGroups.XML
com::Ptr<xml::Document> permissionsDocument(ExportContext& context);      // Permissions.XML
com::Ptr<xml::Document> packageListDocument(ExportContext& context);      // PackageList.XML
com::Ptr<xml::Document> queryDefsDocument(ExportContext& context);        // QueryDefs.XML
com::Ptr<xml::Document> externalProjectsDocument(ExportContext& context); // ExternalProjects.XML
com::Ptr<xml::Document> discussionsDocument(ExportContext& context);      // Discussions.XML
com::Ptr<xml::Document> projectHistoryDocument(ExportContext& context);   // ProjectHistory.XML

// A stored password text as the files carry it: each character's code in decimal and ";".
QString encodePasswordField(const QString& stored);

}  // namespace repository
