/*
 * Copies a file under its own name into a fresh temporary folder, which the QTemporaryDir member
 * deletes with the object.
 */
#include "privatecopy.h"

#include "fileservices.h"
#include "modmain.h"
#include "publishingutilities.h"

#include <QFile>
#include <QFileInfo>

namespace vlwebdoc {

PrivateCopy::PrivateCopy(const QString& file, const QString& source, int32_t id)
    : m_folder(FileServices::join(PublishingUtilities::getTempFolder(), QStringLiteral("copy-XXXXXX"))) {
    if (!m_folder.isValid())
        modMain::raiseResourceError(source, id, m_folder.errorString());
    m_path = FileServices::join(m_folder.path(), QFileInfo(file).fileName());
    if (!QFile::copy(file, m_path))
        modMain::raiseResourceError(source, id, file);
    // QFile::copy carries the permissions over, so a read-only original would otherwise give a
    // copy that cannot be changed.
    QFile(m_path).setPermissions(QFile(m_path).permissions() | QFileDevice::WriteOwner);
}

}  // namespace vlwebdoc
