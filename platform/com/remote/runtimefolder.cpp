/*
 * Builds the paths of the local servers' per-user folders, creating and checking each level before
 * a path is handed out. classSocketPath and runningObjectFolder go through runtimeFolder, so the
 * checks run again on each call, and a folder that fails them ends in an exception from refuse.
 */
#include "com/remote/runtimefolder.h"

#include "com/error.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace com::remote {

namespace {

// lstat does not follow a symbolic link, so a link is no folder here. Nothing is changed or
// thrown: a false answer makes runtimeFolder choose the fallback.
bool isPrivateFolderOfUser(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw Error(E_ACCESSDENIED, QStringLiteral("com.remote"),
                QStringLiteral("The runtime folder %1 cannot be used: %2").arg(path, reason));
}

}  // namespace

void ensurePrivateFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // An existing path is no failure yet; the checks below decide whether it will do.
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        refuse(path, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        refuse(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        refuse(path, QStringLiteral("not a folder"));
    if (st.st_uid != ::geteuid())
        refuse(path, QStringLiteral("owned by user id %1").arg(st.st_uid));
    // Comes after the owner check, so only the user's own folder is tightened, for example from
    // 0755 to 0700.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0)
        refuse(path, QStringLiteral("open to other users"));
}

QString runtimeFolder() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !base.startsWith(u'/') || !isPrivateFolderOfUser(QFile::encodeName(base))) {
        base = QStringLiteral("/tmp/vl-runtime-%1").arg(::geteuid());
        ensurePrivateFolder(base);
    }
    const QString folder = base + QStringLiteral("/vl-com");
    ensurePrivateFolder(folder);
    return folder;
}

QString classSocketPath(const Guid& clsid) {
    // Skips the first character and keeps the next 36, the length of a hyphenated GUID without its
    // braces.
    return runtimeFolder() + QStringLiteral("/class-") + clsid.toString().mid(1, 36) + QStringLiteral(".sock");
}

QString runningObjectFolder() {
    const QString folder = runtimeFolder() + QStringLiteral("/rot");
    ensurePrivateFolder(folder);
    return folder;
}

}  // namespace com::remote
