/*
 * Queues one request for each project-wide file still absent from the folder, then one for the
 * element itself, and runs the whole batch at the end. What is already on disk decides what gets
 * queued, so passes into the same folder build on each other: a later pass asks only for the files
 * that earlier ones left out or did not produce.
 */
#pragma once

// The baseline writer's passes, as the tests drive the export engine with them: the project-wide
// files a folder lacks, in their order and under their conditions, then the element's file.

#include "repository/exportengine/testing/exportcalls.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace repository::exporttest {

enum class ElementKind { Document, View, Package, Project };

// A file name with the export code that asks for it; a request carries one code, never a
// combination, since addBaselineRequest compares the code for equality.
struct ProjectWideFile {
    const char* name;
    int32_t code;
};

inline const std::vector<ProjectWideFile>& projectWideFiles() {
    static const std::vector<ProjectWideFile> files = {
        {"Project.XML", 0x1},           {"ProjectStructure.XML", 0x2},   {"Permissions.XML", 0x8000},
        {"ProjectUserGroups.XML", 0x4}, {"PackageList.XML", 0x80000},    {"QueryDefs.XML", 0x1000},
        {"ExternalProjects.XML", 0x100000}, {"Discussions.XML", 0x800000}, {"ProjectHistory.XML", 0x1000000},
    };
    return files;
}

// One element pass into `folder` (the baseline folder itself).
inline void baselinePass(const com::Variant& source, BaselineRequest request, ElementKind kind, const QString& folder) {
    const com::Variant requests = object(kClsidExportRequests);
    const QDir dir(folder);
    for (const ProjectWideFile& f : projectWideFiles()) {
        const QString name = QString::fromLatin1(f.name);
        if (dir.exists(name))
            continue;
        // A file skipped here stays absent, so a later pass can still add it: QueryDefs.XML, left
        // out for a document, is queued by a following view pass.
        if ((name == QLatin1String("Discussions.XML") && !request.discussion) ||
            (name == QLatin1String("ProjectHistory.XML") && !request.history) ||
            (name == QLatin1String("QueryDefs.XML") && kind == ElementKind::Document))
            continue;
        // A copy per file keeps the element's own request free of the project-wide codes.
        BaselineRequest r = request;
        r.exportType = f.code;
        addBaselineRequest(requests, source, r, dir.filePath(name));
    }
    switch (kind) {
    case ElementKind::Document: request.exportType = 0x40000; break;
    case ElementKind::View: request.exportType = 0x20000; break;
    case ElementKind::Package: request.exportType = 0x200000; break;
    case ElementKind::Project: request.exportType = 0x400000; break;
    }
    // A project is given the folder with a closing slash as its target, any other element a file:
    // GUID "{A}" gives "{A}.XML".
    addBaselineRequest(requests, source, request,
                       kind == ElementKind::Project ? folder + u'/' : dir.filePath(request.elementGuid + QStringLiteral(".XML")));
    runScheduler(requests);
}

// Bare file names without the path, sorted by name; subfolders are not listed.
inline QStringList filesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace repository::exporttest
