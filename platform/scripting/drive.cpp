/*
 * Answers questions about mounted volumes through QStorageInfo, with a mount point taking the
 * place of a drive letter. A Drive stores just its root path, and the size, type, name and
 * readiness calls query the system again, so two reads may differ. The static functions find the
 * volume of a path and list the mount points, which FileCollection uses for its drives.
 */
#include "scripting/drive.h"

#include "scripting/file.h"
#include "scripting/fileerrors.h"
#include "scripting/folder.h"

#include "win/path.h"

#include "com/error.h"

#include <QStorageInfo>

namespace scripting {

namespace {
QStorageInfo storage(const QString& root) { return QStorageInfo(root); }
}  // namespace

// A path that QStorageInfo cannot resolve to a valid volume falls back to "/", so the caller
// always gets a Drive.
com::Ptr<Drive> Drive::containing(const QString& path) {
    const QStorageInfo info(normalizedPath(path));
    return com::makeObject<Drive>(info.isValid() ? info.rootPath() : QStringLiteral("/"));
}

// Only an exact mount point counts: with a volume mounted at /data, "/data/" is accepted but
// "/data/sub" is not.
bool Drive::exists(const QString& spec) {
    const QString path = win::Path::removeTrailingSeparator(normalizedPath(spec));
    return !path.isEmpty() && mountPoints().contains(path);
}

QStringList Drive::mountPoints() {
    QStringList result;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid())
            result << volume.rootPath();
    return result;
}

int32_t Drive::driveType() const {
    const QStorageInfo info = storage(m_root);
    const QByteArray type = info.fileSystemType();
    // The network test comes first, so a share mounted read-only is still 4. The prefix match on
    // "nfs" also covers "nfs4".
    if (type.startsWith("nfs") || type == "cifs" || type == "smb3" || type.startsWith("fuse.sshfs"))
        return 4;
    if (type == "iso9660" || type == "udf")
        return 5;
    // Any other read-only mount is reported as 5 like optical media, the rest as 3.
    return info.isReadOnly() ? 5 : 3;
}

com::Ptr<Folder> Drive::rootFolder() const { return com::makeObject<Folder>(m_root); }
// The sizes are passed as Double because a volume easily exceeds what a 32-bit Long holds.
// bytesAvailable is what the current user may still use and can be less than bytesFree.
com::Variant Drive::availableSpace() const { return com::Variant(double(storage(m_root).bytesAvailable())); }
com::Variant Drive::freeSpace() const { return com::Variant(double(storage(m_root).bytesFree())); }
com::Variant Drive::totalSize() const { return com::Variant(double(storage(m_root).bytesTotal())); }
QString Drive::volumeName() const { return storage(m_root).name(); }

// Registered as the Let of VolumeName, so a script that assigns the name gets permission denied
// with this text.
void Drive::setVolumeName(const QString&) {
    throw com::Error(com::kErrPermissionDenied, QStringLiteral("Scripting.FileSystemObject"),
                     QStringLiteral("Volume names cannot be changed here."));
}

QString Drive::fileSystem() const { return QString::fromLatin1(storage(m_root).fileSystemType()); }
bool Drive::isReady() const { return storage(m_root).isReady(); }

const com::DispatchTable& Drive::dispatchTable() {
    static const auto table = com::DispatchTable::of<Drive>(QStringLiteral("Drive"))
        .get("Path", &Drive::path, com::kDispIdValue)
        .get("DriveLetter", &Drive::driveLetter)
        .get("ShareName", &Drive::shareName)
        .get("DriveType", &Drive::driveType)
        .get("RootFolder", &Drive::rootFolder)
        .get("AvailableSpace", &Drive::availableSpace)
        .get("FreeSpace", &Drive::freeSpace)
        .get("TotalSize", &Drive::totalSize)
        .get("VolumeName", &Drive::volumeName)
        .let("VolumeName", &Drive::setVolumeName)
        .get("FileSystem", &Drive::fileSystem)
        .get("SerialNumber", &Drive::serialNumber)
        .get("IsReady", &Drive::isReady);
    return table;
}

}  // namespace scripting
