/*
 * Path checks, folder creation, copying, read-only switching and lock detection for document
 * files. Paths given by callers go through PathGuard before the disk is touched; ownerFilePath and
 * lockedFile do not confine theirs, so isFileOpenedExternal hands over one already confined.
 * Failures take two forms: copyDocFile traces and returns false, while the other members raise an
 * error carrying their own id. The lock test runs in two stages, an exclusive open first and then,
 * if that fails, a look at the owner file beside the document.
 */
#include "fileservices.h"

#include "errorids.h"
#include "lasterrortext.h"
#include "modmain.h"
#include "pathguard.h"

#include "win/codepage.h"
#include "win/errors.h"
#include "win/fileattributes.h"
#include "win/filelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace vlwebdoc {

// Adds a slash only when the folder lacks one, so "a/b" and "a/b/" both give "a/b/x" for the name
// "x". The name is taken as it is; callers with an outside name check it first.
QString FileServices::join(const QString& folder, const QString& name) {
    const QString f = PathGuard::separators(folder);
    return f.endsWith(u'/') ? f + name : f + u'/' + name;
}

bool FileServices::isFileValid(const ApplicationState& state, const QString& path) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.isFileValid");
    const QString p = PathGuard::confineOrRaise(path, kSource, kErrIsFileValid);
    if (QFileInfo(p).isFile())
        return true;
    state.writeTrace(QStringLiteral("Doc File ") + path + QStringLiteral(" does not exist."));
    return false;
}

void FileServices::createTempPath(const ApplicationState&, const QString& path) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.createTempPath");
    const QString p = PathGuard::confineOrRaise(path, kSource, kErrCreateTempPath);
    if (QFileInfo(p).isDir())
        return;
    // mkdir makes a single level, so the parent must already exist. A folder that is already there
    // returned above and counts as success.
    if (!QDir().mkdir(p))
        modMain::raiseResourceError(kSource, kErrCreateTempPath, QStringLiteral("The folder %1 could not be created.").arg(path));
}

bool FileServices::copyDocFile(const ApplicationState& state, const QString& sourceDir, const QString& destDir, const QString& fileName) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.copyDocFile");
    const auto fail = [&](const QString& description) {
        state.traceFailure(kSource, description);
        return false;
    };
    // A name holding a separator could lead out of either folder once joined, so it is refused
    // before any join.
    if (!PathGuard::isOneComponent(fileName))
        return fail(QStringLiteral("The file name %1 is not a single name.").arg(fileName));
    const std::optional<QString> source = PathGuard::confine(join(sourceDir, fileName));
    if (!source)
        return fail(PathGuard::refusal(join(sourceDir, fileName)));
    const QString destFolder = PathGuard::separators(destDir);
    // The caller has to end the destination with a slash; HtmlPublisher::publish appends one to
    // its work path for this reason.
    if (!destFolder.endsWith(u'/'))
        return fail(QStringLiteral("The destination %1 is not a folder.").arg(destDir));
    const std::optional<QString> dest = PathGuard::confine(join(destFolder, fileName));
    if (!dest)
        return fail(PathGuard::refusal(join(destFolder, fileName)));
    if (!QFileInfo(*source).isFile() || !QFileInfo(QFileInfo(*dest).absolutePath()).isDir())
        return fail(QStringLiteral("The file %1 cannot be copied to %2.").arg(*source, destDir));
    // Copy beside the destination, then replace it in one rename.
    const QString part = *dest + QStringLiteral(".copying");
    // QFile::copy refuses to overwrite, so a part file left by an interrupted copy would make this
    // one fail.
    QFile::remove(part);
    if (!QFile::copy(*source, part))
        return fail(QStringLiteral("The file %1 cannot be copied to %2.").arg(*source, destDir));
    // QFile::copy carries the source's permissions over, so a read-only source would otherwise
    // give a read-only copy.
    QFile::setPermissions(part, QFile::permissions(part) | QFileDevice::WriteOwner);
    // POSIX rename replaces an existing destination in one step, which QFile::rename declines to
    // do. Both names lie in one folder, so no move between file systems arises.
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(*dest).constData()) != 0) {
        QFile::remove(part);
        return fail(QStringLiteral("The file %1 cannot be replaced.").arg(*dest));
    }
    state.writeTrace(QStringLiteral("Doc File is OK in temp directory"));
    return true;
}

bool FileServices::setDocToReadOrWrite(const ApplicationState& state, const QString& path, bool readOnly) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.setDocToReadOrWrite");
    const int32_t id = readOnly ? kErrSetReadOnly : kErrSetReadWrite;
    const QString p = PathGuard::confineOrRaise(path, kSource, id);
    const win::DWORD attributes = win::getFileAttributes(p);
    // A folder is reported with the same "file not found" text as a missing path.
    if (attributes == win::INVALID_FILE_ATTRIBUTES || (attributes & win::FILE_ATTRIBUTE_DIRECTORY)) {
        const QString description = modGetLastError::getLastErrorText(win::ERROR_FILE_NOT_FOUND);
        state.writeTrace(description);
        modMain::raiseResourceError(kSource, id, description);
    }
    const bool isRo = attributes & win::FILE_ATTRIBUTE_READONLY;
    // The attributes are written only when the read-only bit has to change, and the other bits are
    // kept.
    if (readOnly != isRo && !win::setFileAttributes(p, readOnly ? (attributes | win::FILE_ATTRIBUTE_READONLY)
                                                                 : (attributes & ~win::FILE_ATTRIBUTE_READONLY))) {
        const QString description = modGetLastError::getLastErrorText(0);
        state.writeTrace(description);
        modMain::raiseResourceError(kSource, id, description);
    }
    return true;
}

bool FileServices::isFileOpenedExternal(const ApplicationState& state, const QString& path, std::optional<QString>& userInfo) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.checkForFileStatus");
    const std::optional<QString> p = PathGuard::confine(path);
    if (!p)
        modMain::raiseResourceError(kSource, kErrFileStatus, QStringLiteral("<BR>") + PathGuard::refusal(path));
    bool opened = false;
    {
        // The block limits how long the probe holds the file: it is closed again before the
        // attributes and the owner file are read.
        win::ExclusiveFile probe(*p);
        const win::LSTATUS error = probe.isOpen() ? 0 : probe.error();
        state.writeTrace(modGetLastError::getLastErrorText(error));
        opened = probe.isOpen();
        // Tracing may disturb the last error, so the probe's own error is put back for the handler
        // below, which builds its text from it.
        if (!opened)
            win::setLastError(error);
    }
    if (opened)
        return false;
    try {
        const win::DWORD attributes = win::getFileAttributes(*p);
        if (attributes == win::INVALID_FILE_ATTRIBUTES)
            throw com::Error(53, kSource, QStringLiteral("File not found"));
        // A read-only file can fail an exclusive open with no other user involved, so it is not
        // reported as opened.
        if (attributes & win::FILE_ATTRIBUTE_READONLY)
            return false;
        QString user;
        const bool named = lockedFile(state, *p, user);
        // Assigned even when no owner file was found, in which case it holds an empty string. If
        // lockedFile raises, userInfo keeps what the caller had in it.
        userInfo = user;
        return named;
    } catch (...) {
        const QString text = modGetLastError::getLastErrorText(0);
        state.writeTrace(QStringLiteral("Last win API error message is ") + text);
        modMain::raiseResourceError(kSource, kErrFileStatus, QStringLiteral("<BR>") + text);
    }
}

QString FileServices::ownerFilePath(const QString& documentPath) {
    const QFileInfo info(PathGuard::separators(documentPath));
    const QString base = info.completeBaseName();
    // Up to six characters stay whole, seven lose the first, and longer names lose the first two:
    // "Report" gives "~$Report", "Reports" gives "~$eports" and "Document" gives "~$cument".
    const QString owner = base.size() <= 6 ? base : base.size() == 7 ? base.mid(1) : base.mid(2);
    return join(info.path(), QStringLiteral("~$") + owner) + u'.' + info.suffix();
}

bool FileServices::lockedFile(const ApplicationState& state, const QString& documentPath, QString& userInfo) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.LockedFile");
    const QString owner = ownerFilePath(documentPath);
    if (!QFileInfo::exists(owner)) {
        state.writeTrace(QStringLiteral("System can not find the file specified"));
        userInfo.clear();
        return false;
    }
    QFile file(owner);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(256);
    if (bytes.isEmpty()) {
        state.writeTrace(QStringLiteral("Error ") + QStringLiteral("Input past end of file"));
        modMain::raiseResourceError(kSource, kErrLockedFile, QStringLiteral("Input past end of file"));
    }
    // The first byte is the length of the name and the ANSI text follows it. Going through uint8_t
    // keeps lengths above 127 from turning negative, and mid stops at the end of the data if the
    // file is shorter than the length says.
    const int n = uint8_t(bytes.at(0));
    const QString name = win::fromAnsi(bytes.mid(1, n));
    state.writeTrace(QStringLiteral("file opened by user ") + name);
    userInfo = name;
    return true;
}

}  // namespace vlwebdoc
