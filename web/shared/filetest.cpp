#include "shared/filetest.h"

#include "win/fileattributes.h"

#include <QFileInfo>

namespace web {

QString fileExists(const QString& path) {
    if (path.isEmpty())
        return {};
    const win::DWORD attributes = win::getFileAttributes(path);
    constexpr win::DWORD notNormal = win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM;
    if (attributes == win::INVALID_FILE_ATTRIBUTES || (attributes & notNormal))
        return {};
    return QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

}  // namespace web
