/*
 * Turns a free-text name into a file path directly inside a given folder. The name is first
 * reduced to one component, then joined to the normalised folder, and the result is compared with
 * that folder before it is returned.
 */
#include "documentfile.h"

#include <QDir>
#include <QFileInfo>

namespace modelling {

namespace {

const QString kNotAllowed = QStringLiteral("|\\/:*?<>\"");

bool trimmedAway(QChar c) { return c == u'.' || c.isSpace(); }

}  // namespace

QString fileNameComponent(const QString& name) {
    QString clean;
    for (const QChar c : name)
        if (c != QChar(u'\0') && !kNotAllowed.contains(c))
            clean += c;
    // Trimming follows the removal, since removing a character can bring dots or blanks to an end:
    // "..\a:b. " becomes "..ab. " and then "ab".
    qsizetype first = 0, last = clean.size();
    while (first < last && trimmedAway(clean.at(first)))
        ++first;
    while (last > first && trimmedAway(clean.at(last - 1)))
        --last;
    return clean.mid(first, last - first);
}

QString documentFilePath(const QString& folder, const QString& name, const QString& extension) {
    const QString component = fileNameComponent(name);
    if (component.isEmpty() || folder.isEmpty())
        return {};
    QString root = folder;
    root.replace(u'\\', u'/');
    root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString file = extension.isEmpty() ? component : component + u'.' + extension;
    const QString full = QDir::cleanPath(QDir(root).absoluteFilePath(file));
    // The extension is not filtered, so a separator or ".." in it could lead out of the folder;
    // the parent must be exactly root.
    if (QFileInfo(full).absolutePath() != root)
        return {};
    return full;
}

}  // namespace modelling
