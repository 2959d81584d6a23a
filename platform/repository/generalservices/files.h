#pragma once

#include "repository/generalservices/projectfile.h"

namespace repository {

// VlGeneralServices.Files: project files, their database link files and connection texts,
// and the UNC form of paths on shared folders (mounttable.h).
class Files final : public ServiceObject<Files> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.Files";

    // The project file (".vls") of a path; Nothing when it is missing or has no [Project]
    // section.
    com::Ptr<ProjectFile> retrieveVlsFile(const QString& path) const;
    // The database link file (".vll") the project file names in [Project] "Database Link"
    // (relative to the project file's folder); Nothing when either is missing.
    com::Ptr<ProjectFile> projectFileFromText(const QString& projectFilePath) const;
    // Any settings file of the same format; Nothing when it cannot be read.
    com::Ptr<ProjectFile> openProjectFile(const QString& path) const;
    // The connection text VlDataServices.Data::OpenDatabase takes, from a link file (a
    // ProjectFile or its path). The marker and the four numbers are not used. A password is
    // never taken from the file. A link file that names no reachable kind of database raises
    // 0x80042CFC.
    QString getConnectString(const com::Variant& linkFile, const com::Variant& marker, const com::Variant&,
                             const com::Variant&, const com::Variant&, const com::Variant&) const;
    // The same from a project file (a ProjectFile or its path); "" on any failure.
    QString buildConnectionString(const com::Variant& projectFile, const com::Variant& marker) const;
    // The "\\server\share\..." form of a path on a mounted share, else the path unchanged.
    QString translatePathToUnc(const QString& path) const;
    // Whether an open may go ahead: an existing readable file with a [Project] section.
    bool isProjectFile(const QString& path) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
