/*
 * Brings path text into one absolute form with "/" separators, and derives the folder part from
 * that form.
 */
#include "repository/model/pathtext.h"

#include <QDir>
#include <QFileInfo>

namespace repository {

QString canonicalPath(const QString& path) {
    if (path.isEmpty())
        return path;
    QString p = path;
    // Replaced before QFileInfo sees the text, because outside Windows it treats a backslash as an
    // ordinary character.
    p.replace(u'\\', u'/');
    return QDir::cleanPath(QFileInfo(p).absoluteFilePath());
}

QString folderWithSeparator(const QString& path) {
    QString folder = QFileInfo(canonicalPath(path)).path();
    // The root folder is already "/", so it gets no second separator.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

}  // namespace repository
