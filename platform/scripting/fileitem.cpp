/*
 * Carries the members that File and Folder share, working on a stored path and a flag that says
 * which of the two it is. Most calls first check that the item still exists as that kind, then ask
 * the file system again or hand the work to fileops. After a move or rename the stored path is
 * updated, so the same object goes on standing for the item at its new place.
 */
#include "scripting/fileitem.h"

#include "scripting/drive.h"
#include "scripting/fileerrors.h"
#include "scripting/fileoperations.h"
#include "scripting/folder.h"

#include "win/fileattributes.h"
#include "win/path.h"

#include "com/error.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace scripting {

void FileItem::requireExists() const {
    const QFileInfo info(m_path);
    // The kind matters as well as the existence: a folder now standing where the file was counts
    // as a missing file.
    if (m_folder ? !info.isDir() : !info.isFile())
        raiseFileError(m_folder ? com::kErrPathNotFound : com::kErrFileNotFound, m_path);
}

void FileItem::relocate(const QString& before, const QString& destination) {
    const QString d = normalizedPath(destination);
    // Must choose as fileops does, or the object would point to the wrong place. Moving a.txt to
    // an existing folder "out" gives out/a.txt, whereas a folder goes inside only when the
    // destination ends with a separator.
    const bool into = win::Path::hasTrailingSeparator(d) || (!m_folder && QFileInfo(d).isDir());
    m_path = into ? win::Path::join(d, win::Path::fileName(before)) : d;
}

void FileItem::removeItem(bool force) const {
    if (m_folder)
        fileops::deleteFolder(m_path, force);
    else
        fileops::deleteFile(m_path, force);
}

// Overwriting is the default when the caller leaves the argument out.
void FileItem::copyItem(const QString& destination, com::Optional<bool> overwrite) const {
    requireExists();
    if (m_folder)
        fileops::copyFolder(m_path, destination, overwrite.value_or(true));
    else
        fileops::copyFile(m_path, destination, overwrite.value_or(true));
}

void FileItem::moveItem(const QString& destination) {
    requireExists();
    const QString before = m_path;
    if (m_folder)
        fileops::moveFolder(m_path, destination);
    else
        fileops::moveFile(m_path, destination);
    // Reached only when the move raised nothing, so a failed move keeps the old path.
    relocate(before, destination);
}

// The trailing separator is removed first, as "/data/logs/" would otherwise have no last part to
// return.
QString FileItem::name() const { return win::Path::fileName(win::Path::removeTrailingSeparator(m_path)); }

void FileItem::setName(const QString& name) {
    requireExists();
    // Only a plain name is accepted, since a separator or ".." would turn the rename into a move
    // to another folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        raiseFileError(com::kErrBadFileNameOrNumber, name);
    const QString target = win::Path::join(win::Path::folder(m_path), name);
    // rename silently replaces an existing file, so a taken name has to be refused beforehand.
    if (QFileInfo::exists(target))
        raiseFileError(com::kErrFileAlreadyExists, target);
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
        raiseFromErrno(errno, m_path);
    m_path = target;
}

com::Ptr<Drive> FileItem::drive() const { return Drive::containing(m_path); }

com::Ptr<Folder> FileItem::parentFolder() const {
    const QString trimmed = win::Path::removeTrailingSeparator(m_path);
    // The root has no parent and yields a null pointer.
    if (trimmed == u"/")
        return {};
    const QString parent = win::Path::folder(trimmed);
    // A relative path without a folder part lies in the current folder, whose full path is used.
    return com::makeObject<Folder>(parent.isEmpty() ? QDir::currentPath() : parent);
}

int32_t FileItem::attributes() const {
    requireExists();
    const win::DWORD attributes = win::getFileAttributes(m_path);
    if (attributes == win::INVALID_FILE_ATTRIBUTES)
        raiseFileError(com::kErrPathFileAccess, m_path);
    // The NORMAL bit is masked out, so a plain file never reports it to scripts.
    return int32_t(attributes & ~win::FILE_ATTRIBUTE_NORMAL);
}

void FileItem::setAttributes(int32_t attributes) {
    const win::DWORD current = win::DWORD(this->attributes());
    // Hidden is kept from the current state and read-only is taken from the caller; all other bits
    // passed in are ignored. A hidden file (34) set to 1 is written as 2 + 1 = 3, and set to 0 as
    // 2.
    const win::DWORD wanted = (current & win::FILE_ATTRIBUTE_HIDDEN) | (win::DWORD(attributes) & win::FILE_ATTRIBUTE_READONLY);
    if (!win::setFileAttributes(m_path, wanted))
        raiseFileError(com::kErrPermissionDenied, m_path);
}

namespace {
// Qt times may be in UTC, while scripts expect local time.
com::Date dateOf(const QDateTime& time) { return com::Date::fromDateTime(time.toLocalTime()); }
}  // namespace

com::Date FileItem::dateCreated() const {
    requireExists();
    const QFileInfo info(m_path);
    // Not every file system records a birth time. The time of the last metadata change stands in
    // for it.
    return dateOf(info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime());
}

com::Date FileItem::dateLastModified() const {
    requireExists();
    return dateOf(QFileInfo(m_path).lastModified());
}

com::Date FileItem::dateLastAccessed() const {
    requireExists();
    return dateOf(QFileInfo(m_path).lastRead());
}

// File takes this table over through inherit and adds its own members to it.
const com::DispatchTable& FileItem::itemTable() {
    static const auto table = com::DispatchTable::of<FileItem>()
        .get("Path", &FileItem::path, com::kDispIdValue)
        .get("Name", &FileItem::name)
        .let("Name", &FileItem::setName)
        .get("ShortPath", &FileItem::shortPath)
        .get("ShortName", &FileItem::shortName)
        .get("Drive", &FileItem::drive)
        .get("ParentFolder", &FileItem::parentFolder)
        .get("Attributes", &FileItem::attributes)
        .let("Attributes", &FileItem::setAttributes)
        .get("DateCreated", &FileItem::dateCreated)
        .get("DateLastModified", &FileItem::dateLastModified)
        .get("DateLastAccessed", &FileItem::dateLastAccessed);
    return table;
}

}  // namespace scripting
