/*
 * Edits a catalog item's path in memory; setters touch only m_entry, and nothing reaches the
 * catalog until save() or update() stores it.
 */
#include "repository/model/catalog.h"
#include "repository/model/catalogitem.h"

#include "repository/model/pathtext.h"

#include <QDateTime>

namespace repository {

void CatalogItem::setFilename(const QString& filename) { m_entry.fullPath = fileDirectory() + filename; }

void CatalogItem::setFileDirectory(const QString& directory) {
    const QString name = filename();
    QString folder = canonicalPath(directory);
    // setFilename joins directory and name without a separator, so a folder needs its trailing
    // slash; an empty directory stays empty, which leaves the bare name.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    m_entry.fullPath = folder + name;
}

QString CatalogItem::registryKey() const { return Catalog::registryKey(m_entry.key); }

void CatalogItem::save() { Catalog::store(m_entry); }

void CatalogItem::update() {
    m_entry.lastOpened = QDateTime::currentDateTime().toString(Qt::ISODate);
    save();
}

}  // namespace repository
