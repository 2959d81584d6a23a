#include "repository/exportengine/exportfiles.h"

#include "com/error.h"
#include "com/guid.h"
#include "xml/document.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace repository {

void raiseExportError(const QString& where, const QString& description) {
    throw com::Error(kExportFailed, QStringLiteral("VlExportEngine.") + where, description);
}

QString localPath(const QString& path) {
    return QString(path).replace(u'\\', u'/');
}

bool isFolderPath(const QString& path) {
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

QString guidFileName(const QString& guid) {
    if (guid.size() != 38 || !guid.startsWith(u'{') || !guid.endsWith(u'}') || !com::Guid::tryParse(guid))
        raiseExportError(QStringLiteral("ExportRequests"),
                         QStringLiteral("\"%1\" is not a GUID; no file is named after it.").arg(guid.left(64)));
    return guid + QStringLiteral(".XML");
}

void saveExportFile(const xml::Document& document, const QString& path) {
    // A file of a baseline that was marked read-only is frozen: it is not replaced.
    if (const QFileInfo existing(path); existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        raiseExportError(QStringLiteral("ExportRequests"), QStringLiteral("The file %1 is read-only.").arg(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        raiseExportError(QStringLiteral("ExportRequests"), QStringLiteral("The folder %1 cannot be made.").arg(folder));
    // Written whole beside the file, then renamed over it: a reader never sees half a file. A
    // baseline is many small files, so none is synced to disk on its own.
    QTemporaryFile temporary(QDir(folder).filePath(QStringLiteral(".export-XXXXXX")));
    const QByteArray bytes = document.savedBytes();
    const bool written = temporary.open() && temporary.write(bytes) == bytes.size() && temporary.flush() &&
                         temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther);
    if (!written || std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        raiseExportError(QStringLiteral("ExportRequests"),
                         QStringLiteral("The file %1 cannot be written: %2").arg(path, temporary.errorString()));
    temporary.setAutoRemove(false);  // it is the file now
}

}  // namespace repository
