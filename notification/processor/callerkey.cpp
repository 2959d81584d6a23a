/*
 * Supplies the caller key from the settings file, or the default when the file is absent or its
 * key is blank. A file that exists but is open to others or unreadable yields no key and a reason
 * in error, so callers must tell nullopt from the default.
 */
#include "notification/processor/callerkey.h"

#include "win/profilefile.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace notification::processor {

namespace {

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

}  // namespace

QString CallerKey::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Sefton/VlReqEmailProcessor/callerkey.ini");
}

std::optional<QString> CallerKey::load(QString& error, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QString::fromUtf16(kDefaultKey);
    // One matching bit is enough to refuse: mode 0640 fails on group read, 0600 passes.
    if (info.permissions() & kOthers) {
        error = QStringLiteral("the caller key setting %1 may be read or written by other users; allow its owner only").arg(path);
        return std::nullopt;
    }
    win::LSTATUS status = win::ERROR_SUCCESS;
    const win::ProfileFile file = win::ProfileFile::load(path, &status);
    if (status != win::ERROR_SUCCESS) {
        // The message names the path, not the key.
        error = QStringLiteral("the caller key setting %1 cannot be read").arg(path);
        return std::nullopt;
    }
    const QString key = file.value(QStringLiteral("Repository"), QStringLiteral("Key")).value_or(QString()).trimmed();
    return key.isEmpty() ? QString::fromUtf16(kDefaultKey) : key;
}

}  // namespace notification::processor
