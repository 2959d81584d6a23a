#include "repository/exportengine/exportfiles.h"

#include "com/error.h"
#include "com/guid.h"
#include "xml/document.h"

#include <QDir>
#include <QFileInfo>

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
    try {
        document.save(com::Variant(path));
    } catch (const com::Error& e) {
        raiseExportError(QStringLiteral("ExportRequests"),
                         QStringLiteral("The file %1 cannot be written: %2").arg(path, e.description()));
    }
}

}  // namespace repository
