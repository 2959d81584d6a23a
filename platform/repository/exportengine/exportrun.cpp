#include "repository/exportengine/exportrun.h"

#include "repository/exportengine/baselinelist.h"
#include "repository/exportengine/elementdocuments.h"
#include "repository/exportengine/exportcontext.h"
#include "repository/exportengine/exportfiles.h"
#include "repository/exportengine/projectfiles.h"

#include <QDir>
#include <QFileInfo>

namespace repository {

namespace {

const QString kWhere = QStringLiteral("ExportRequests");

com::Ptr<xml::Document> baselineDocument(ExportContext& context, const QString& resourceFolder) {
    const int32_t type = context.settings().exportType;
    switch (type) {
    case exporttype::kProject: return projectDocument(context);
    case exporttype::kProjectStructure: return projectStructureDocument(context);
    case exporttype::kUserGroups: return userGroupsDocument(context);
    case exporttype::kQueryDefs: return queryDefsDocument(context);
    case exporttype::kPermissions: return permissionsDocument(context);
    case exporttype::kPackageList: return packageListDocument(context);
    case exporttype::kExternalProjects: return externalProjectsDocument(context);
    case exporttype::kDiscussions: return discussionsDocument(context);
    case exporttype::kProjectHistory: return projectHistoryDocument(context);
    case exporttype::kView: return viewDocument(context, elementKeyOf(context, "VLVIEWS", "view"), true, resourceFolder);
    case exporttype::kDocument:
        return documentDocument(context, elementKeyOf(context, "VLDOCUMENTS", "document"), true, resourceFolder);
    case exporttype::kPackage:
    case exporttype::kProjectPass:
        return packageDocument(context, elementKeyOf(context, "VLPACKAGES", "package"), PackageContent{}, resourceFolder);
    default: raiseExportError(kWhere, QStringLiteral("The export type %1 is not one of the baseline files.").arg(type));
    }
}

com::Ptr<xml::Document> reportDocument(ExportContext& context) {
    const ExportSettings& s = context.settings();
    switch (s.elementKind) {
    case elementkind::kProjectInformation: return projectDocument(context);
    case elementkind::kProjectStructure: return projectStructureDocument(context);
    case elementkind::kProjectSecurity: return userGroupsDocument(context);
    case elementkind::kProjectHistory: return projectHistoryDocument(context);
    case elementkind::kView: return viewDocument(context, elementKeyOf(context, "VLVIEWS", "view"), true);
    case elementkind::kDocument:
        return documentDocument(context, elementKeyOf(context, "VLDOCUMENTS", "document"), s.includeRequirements);
    case elementkind::kPackage: {
        PackageContent content;
        content.documents = s.includeDocuments;
        content.views = s.includeViews;
        content.requirements = s.includeRequirements;
        return packageDocument(context, elementKeyOf(context, "VLPACKAGES", "package"), content);
    }
    default: raiseExportError(kWhere, QStringLiteral("The element kind %1 is not one of the reports.").arg(s.elementKind));
    }
}

}  // namespace

com::Ptr<xml::Document> runExport(const std::shared_ptr<Database>& database, const ExportSettings& settings,
                                  const QString& targetPath) {
    ExportContext context(database, settings);
    const QString path = localPath(targetPath);
    if (settings.exportType != 0) {
        if (path.isEmpty())
            raiseExportError(kWhere, QStringLiteral("The request names no file to write."));
        const bool folderTarget = settings.exportType == exporttype::kProjectPass;
        if (folderTarget != isFolderPath(path))
            raiseExportError(kWhere, folderTarget ? QStringLiteral("A project pass writes into a folder; \"%1\" names a file.").arg(path)
                                                  : QStringLiteral("\"%1\" names a folder, not a file.").arg(path));
        const QString folder = folderTarget ? QDir::cleanPath(path) : QFileInfo(path).absolutePath();
        // A damaged list stops the request before it writes anything.
        const BaselineListState list = readBaselineList(folder);
        const com::Ptr<xml::Document> document = baselineDocument(context, QDir(folder).filePath(QStringLiteral("Resources")));
        QString file = path;
        if (folderTarget) {
            // PROJECT > Pkg > GUID, the first child of each.
            const com::Ptr<xml::Node> root = document->documentElement();
            const xml::Node* pkg = root && root->hasChildNodes() ? root->children().front().get() : nullptr;
            const xml::Node* guid = pkg && pkg->hasChildNodes() ? pkg->children().front().get() : nullptr;
            file = QDir(folder).filePath(guidFileName(guid ? guid->text() : QString()));
        }
        saveExportFile(*document, file);
        const QString name = database->scalar(QStringLiteral("SELECT NAME FROM VLPROJECTS WHERE ID = ?"), {settings.projectKey}).toString();
        writeBaselineList(folder, list, settings, context.projectGuid(), name);
        return document;
    }
    if (settings.elementKind != 0) {
        const com::Ptr<xml::Document> document = reportDocument(context);
        if (!path.isEmpty() && !isFolderPath(path))
            saveExportFile(*document, path);
        return document;
    }
    raiseExportError(kWhere, QStringLiteral("The request's options name neither an export type nor an element kind."));
}

}  // namespace repository
