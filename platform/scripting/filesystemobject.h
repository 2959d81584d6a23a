#pragma once

#include "com/dispatch.h"
#include "scripting/interfaces.h"

#include <QString>

namespace scripting {

class Drive;
class File;
class FileCollection;
class Folder;
class TextStream;

// Scripting.FileSystemObject, its members in the interfaces' order. Paths take
// "\" and "/"; results use "/". There are no drive letters: GetDriveName is
// "", drives are mount points. GetSpecialFolder 0 and 1 are the folders named
// by VL_WINDOWS_FOLDER and VL_SYSTEM_FOLDER (default /etc and /usr/lib), 2 the
// temporary folder. File failures raise the run-time numbers of fileerrors.h.
class FileSystemObject final : public com::AutomationObject<FileSystemObject, IFileSystem, IFileSystem3> {
public:
    com::Ptr<FileCollection> drives() const;
    QString buildPath(const QString& path, const QString& name) const;
    QString getDriveName(const QString& path) const;
    QString getParentFolderName(const QString& path) const;
    QString getFileName(const QString& path) const;
    QString getBaseName(const QString& path) const;
    QString getExtensionName(const QString& path) const;
    QString getAbsolutePathName(const QString& path) const;
    QString getTempName() const;
    bool driveExists(const QString& spec) const;
    bool fileExists(const QString& path) const;
    bool folderExists(const QString& path) const;
    com::Ptr<Drive> getDrive(const QString& spec) const;
    com::Ptr<File> getFile(const QString& path) const;
    com::Ptr<Folder> getFolder(const QString& path) const;
    com::Ptr<Folder> getSpecialFolder(int32_t kind) const;
    void deleteFile(const QString& spec, com::Optional<bool> force);
    void deleteFolder(const QString& spec, com::Optional<bool> force);
    void moveFile(const QString& source, const QString& destination);
    void moveFolder(const QString& source, const QString& destination);
    void copyFile(const QString& source, const QString& destination, com::Optional<bool> overwrite);
    void copyFolder(const QString& source, const QString& destination, com::Optional<bool> overwrite);
    com::Ptr<Folder> createFolder(const QString& path);
    com::Ptr<TextStream> createTextFile(const QString& path, com::Optional<bool> overwrite, com::Optional<bool> unicode);
    com::Ptr<TextStream> openTextFile(const QString& path, com::Optional<int32_t> mode, com::Optional<bool> create,
                                      com::Optional<int32_t> format);
    com::Ptr<TextStream> getStandardStream(int32_t kind, com::Optional<bool> unicode);
    // There are no version resources: "" for an existing file.
    QString getFileVersion(const QString& path) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace scripting
