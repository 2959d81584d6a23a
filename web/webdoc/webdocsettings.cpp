/*
 * Reads the service's folders and trace path from the registry without caching them. A missing
 * value and a blank one look the same to callers: both become empty text, or the default where
 * there is one.
 */
#include "webdocsettings.h"

#include "win/registry.h"

#include <QDir>
#include <QStandardPaths>

namespace vlwebdoc {

namespace {

QString setting(const char* name) {
    return win::readString(win::HKEY_LOCAL_MACHINE, WebDocSettings::keyPath(), QString::fromLatin1(name)).value_or(QString()).trimmed();
}

}  // namespace

QString WebDocSettings::keyPath() { return QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\WebDoc"); }

QStringList WebDocSettings::publishingRoots() {
    QStringList roots;
    // SkipEmptyParts drops only parts of no length, so blank ones are tested again: "C:\a; ;D:\b"
    // gives two roots.
    for (const QString& r : setting("PublishingRoots").split(u';', Qt::SkipEmptyParts))
        if (!r.trimmed().isEmpty())
            roots << r.trimmed();
    return roots;
}

QString WebDocSettings::documentStore() { return setting("DocumentStore"); }
QString WebDocSettings::lockFolder() { return setting("LockFolder"); }

QString WebDocSettings::temporaryFolder() {
    const QString folder = setting("TemporaryFolder");
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

QString WebDocSettings::traceFile() {
    const QString file = setting("TraceFile");
    if (!file.isEmpty())
        return file;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Sefton/VlWebDoc.txt"));
}

// Unset folders are left out so that no empty path enters the list. Duplicates are kept, and the
// trace file's folder is not added.
QStringList WebDocSettings::roots() {
    QStringList all = publishingRoots();
    for (const QString& r : {documentStore(), lockFolder(), temporaryFolder()})
        if (!r.isEmpty())
            all << r;
    return all;
}

}  // namespace vlwebdoc
