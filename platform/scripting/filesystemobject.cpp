/*
 * Implements the file system object that scripts call by member name. Paths are normalized first;
 * the name functions then work on text alone, while the getters check the disk and raise a file
 * error before they build a Drive, File or Folder. Changes to files go to fileops and text access
 * to TextStream, and what this layer adds there is the default for omitted optional arguments. The
 * object holds no state of its own here, so results depend on the arguments, the environment and
 * the disk.
 */
#include "scripting/filesystemobject.h"

#include "scripting/drive.h"
#include "scripting/file.h"
#include "scripting/filecollection.h"
#include "scripting/fileerrors.h"
#include "scripting/fileoperations.h"
#include "scripting/folder.h"
#include "scripting/textstream.h"

#include "win/path.h"

#include "com/error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace scripting {

namespace {

// Dropping the trailing separator makes "a/b/" name b, not an empty last component. The root stays
// "/", which the callers below test for.
QString trimmed(const QString& path) { return win::Path::removeTrailingSeparator(normalizedPath(path)); }

// A variable that is set but empty counts as unset, so the fallback applies in both cases.
QString configuredFolder(const char* variable, const char* fallback) {
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

}  // namespace

com::Ptr<FileCollection> FileSystemObject::drives() const { return com::makeObject<FileCollection>(FileCollection::Drives, QString()); }

// Joins text without looking at the disk or resolving "..". For "a/" and "/c.txt" the name loses
// its slash and the path's own separator is used: "a/c.txt". An empty name still gets a separator,
// so "a" gives "a/".
QString FileSystemObject::buildPath(const QString& path, const QString& name) const {
    const QString p = normalizedPath(path);
    QString n = normalizedPath(name);
    // With an empty path the leading slashes stay, so an absolute name comes back absolute and not
    // relative.
    while (n.startsWith(u'/') && !p.isEmpty())
        n.remove(0, 1);
    if (p.isEmpty())
        return n;
    return win::Path::hasTrailingSeparator(p) ? p + n : p + u'/' + n;
}

QString FileSystemObject::getDriveName(const QString&) const { return {}; }

// The root is answered before the split because it has no parent: "a\b\c.txt" gives "a/b", "/"
// gives "".
QString FileSystemObject::getParentFolderName(const QString& path) const {
    const QString p = trimmed(path);
    if (p == u"/")
        return {};
    return win::Path::folder(p);
}

QString FileSystemObject::getFileName(const QString& path) const {
    const QString p = trimmed(path);
    return p == u"/" ? QString() : win::Path::fileName(p);
}

// Going through getFileName keeps dots in folder names out of it: for "a.b/noext" the base name is
// "noext" and the extension is empty.
QString FileSystemObject::getBaseName(const QString& path) const { return win::Path::baseName(getFileName(path)); }

QString FileSystemObject::getExtensionName(const QString& path) const {
    // mid(1) drops the leading dot, so "b.c.TXT" gives "TXT". On an empty extension it returns an
    // empty string.
    return win::Path::extension(getFileName(path)).mid(1);
}

// An absolute path is kept and a relative one is based on the process's current folder. cleanPath
// then resolves "." and ".." as text, without following symbolic links: "/x/./y/../z" becomes
// "/x/z" even if y is a link.
QString FileSystemObject::getAbsolutePathName(const QString& path) const {
    return QDir::cleanPath(QDir::current().absoluteFilePath(normalizedPath(path)));
}

// The number lies in 0 to 0xFFFFF and is padded to five hexadecimal digits: 0x1A2B gives
// "rad01A2B.tmp". toUpper applies to the digits alone, so the prefix stays lower case. Just a name
// is returned; no file is created.
QString FileSystemObject::getTempName() const {
    return QStringLiteral("rad%1.tmp").arg(QString::number(QRandomGenerator::global()->bounded(0x100000), 16).toUpper(), 5, QLatin1Char('0'));
}

bool FileSystemObject::driveExists(const QString& spec) const { return Drive::exists(spec); }
// isFile and isDir follow symbolic links, so a link answers for its target and a dangling one
// gives False in both functions.
bool FileSystemObject::fileExists(const QString& path) const { return QFileInfo(normalizedPath(path)).isFile(); }
bool FileSystemObject::folderExists(const QString& path) const { return QFileInfo(normalizedPath(path)).isDir(); }

com::Ptr<Drive> FileSystemObject::getDrive(const QString& spec) const {
    if (!Drive::exists(spec))
        raiseFileError(com::kErrDeviceUnavailable, spec);
    return com::makeObject<Drive>(trimmed(spec));
}

// A missing file raises 53 if its folder exists and 76 if it doesn't. A bare name such as "x.txt"
// has no folder part, so "." stands in and the current folder is checked; without that, it would
// wrongly raise 76. A path that names a folder isn't a file and fails too.
com::Ptr<File> FileSystemObject::getFile(const QString& path) const {
    const QString p = normalizedPath(path);
    if (!QFileInfo(p).isFile())
        raiseFileError(QFileInfo(win::Path::folder(p).isEmpty() ? QStringLiteral(".") : win::Path::folder(p)).isDir()
                           ? com::kErrFileNotFound
                           : com::kErrPathNotFound,
                       p);
    return com::makeObject<File>(p);
}

// The trimmed path is both checked and handed to the Folder, so "a/b/" and "a/b" give objects with
// the same path.
com::Ptr<Folder> FileSystemObject::getFolder(const QString& path) const {
    const QString p = trimmed(path);
    if (!QFileInfo(p).isDir())
        raiseFileError(com::kErrPathNotFound, p);
    return com::makeObject<Folder>(p);
}

// The result passes through getFolder, so a configured folder that doesn't exist raises 76 here
// and not at first use. Other kinds raise 5.
com::Ptr<Folder> FileSystemObject::getSpecialFolder(int32_t kind) const {
    switch (kind) {
    case 0:
        return getFolder(configuredFolder("VL_WINDOWS_FOLDER", "/etc"));
    case 1:
        return getFolder(configuredFolder("VL_SYSTEM_FOLDER", "/usr/lib"));
    case 2:
        return getFolder(QDir::tempPath());
    default:
        throw com::Error(com::kErrInvalidProcedureCall);
    }
}

// Omitting force means False, so read-only files are refused unless the script asks otherwise.
void FileSystemObject::deleteFile(const QString& spec, com::Optional<bool> force) { fileops::deleteFile(spec, force.value_or(false)); }
void FileSystemObject::deleteFolder(const QString& spec, com::Optional<bool> force) {
    fileops::deleteFolder(spec, force.value_or(false));
}
void FileSystemObject::moveFile(const QString& source, const QString& destination) { fileops::moveFile(source, destination); }
void FileSystemObject::moveFolder(const QString& source, const QString& destination) { fileops::moveFolder(source, destination); }
// Omitting overwrite means True, the opposite of the default for force. The sync argument isn't
// passed, so the copy is synced to disk before this returns.
void FileSystemObject::copyFile(const QString& source, const QString& destination, com::Optional<bool> overwrite) {
    fileops::copyFile(source, destination, overwrite.value_or(true));
}
void FileSystemObject::copyFolder(const QString& source, const QString& destination, com::Optional<bool> overwrite) {
    fileops::copyFolder(source, destination, overwrite.value_or(true));
}

// fileops raises 58 or 76 before the Folder is constructed, so a returned object stands for a
// folder that was just created.
com::Ptr<Folder> FileSystemObject::createFolder(const QString& path) { return com::makeObject<Folder>(fileops::createFolder(path)); }

com::Ptr<TextStream> FileSystemObject::createTextFile(const QString& path, com::Optional<bool> overwrite, com::Optional<bool> unicode) {
    return TextStream::create(path, overwrite.value_or(true), unicode.value_or(false));
}

// By default the file is opened for reading and not created, so a missing one raises 53.
com::Ptr<TextStream> FileSystemObject::openTextFile(const QString& path, com::Optional<int32_t> mode, com::Optional<bool> create,
                                                    com::Optional<int32_t> format) {
    return TextStream::open(path, mode.value_or(TextStream::ForReading), create.value_or(false),
                            format.value_or(TextStream::TristateFalse));
}

com::Ptr<TextStream> FileSystemObject::getStandardStream(int32_t kind, com::Optional<bool> unicode) {
    return TextStream::standardStream(kind, unicode.value_or(false));
}

QString FileSystemObject::getFileVersion(const QString& path) const {
    // Called for its check alone: a missing file raises 53 or 76, and the File object is dropped.
    getFile(path);
    return {};
}

// Built once, on the first call, and then shared by reference. The order of the entries is part of
// the contract: it follows the interface, and the tests compare it position by position, so a new
// member can't simply go anywhere.
const com::DispatchTable& FileSystemObject::dispatchTable() {
    static const auto table = com::DispatchTable::of<FileSystemObject>(QStringLiteral("FileSystemObject"))
        .get("Drives", &FileSystemObject::drives)
        .method("BuildPath", &FileSystemObject::buildPath)
        .method("GetDriveName", &FileSystemObject::getDriveName)
        .method("GetParentFolderName", &FileSystemObject::getParentFolderName)
        .method("GetFileName", &FileSystemObject::getFileName)
        .method("GetBaseName", &FileSystemObject::getBaseName)
        .method("GetExtensionName", &FileSystemObject::getExtensionName)
        .method("GetAbsolutePathName", &FileSystemObject::getAbsolutePathName)
        .method("GetTempName", &FileSystemObject::getTempName)
        .method("DriveExists", &FileSystemObject::driveExists)
        .method("FileExists", &FileSystemObject::fileExists)
        .method("FolderExists", &FileSystemObject::folderExists)
        .method("GetDrive", &FileSystemObject::getDrive)
        .method("GetFile", &FileSystemObject::getFile)
        .method("GetFolder", &FileSystemObject::getFolder)
        .method("GetSpecialFolder", &FileSystemObject::getSpecialFolder)
        .method("DeleteFile", &FileSystemObject::deleteFile)
        .method("DeleteFolder", &FileSystemObject::deleteFolder)
        .method("MoveFile", &FileSystemObject::moveFile)
        .method("MoveFolder", &FileSystemObject::moveFolder)
        .method("CopyFile", &FileSystemObject::copyFile)
        .method("CopyFolder", &FileSystemObject::copyFolder)
        .method("CreateFolder", &FileSystemObject::createFolder)
        .method("CreateTextFile", &FileSystemObject::createTextFile)
        .method("OpenTextFile", &FileSystemObject::openTextFile)
        .method("GetStandardStream", &FileSystemObject::getStandardStream)
        .method("GetFileVersion", &FileSystemObject::getFileVersion);
    return table;
}

}  // namespace scripting
