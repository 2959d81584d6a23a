/*
 * Reads the secured service's settings from a file that its owner alone may access, and creates
 * the key of secured files on request. load checks the permissions before it reads any text, and
 * an absent file still yields an object that knows its path. securedFileKey can therefore create
 * the file later, with the key in it.
 */
#include "repository/generalservices/keysettings.h"

#include "win/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/rand.h>

#include <fcntl.h>
#include <unistd.h>

namespace repository {

namespace {

constexpr int kKeyBytes = 32;
const QString kSecuredSection = QStringLiteral("Secured Files");

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Creates the file empty with mode 0600 unless it exists.
bool createOwnerOnly(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // O_EXCL makes the call create the file or fail, and mode 0600 holds from its first moment, so
    // the key is never written to a file that others could already open. EEXIST counts as success
    // below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0 || errno == EEXIST;
}

}  // namespace

QString KeySettings::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Sefton/Veltra/restricted.ini");
}

std::optional<KeySettings> KeySettings::load(QString& error, const QString& path) {
    KeySettings settings;
    settings.m_path = path;
    const QFileInfo info(path);
    if (!info.exists())
        return settings;
    // Any single group or other bit is enough to refuse: 0640 fails, 0600 passes.
    if (info.permissions() & kOthers) {
        error = QStringLiteral("The key settings file %1 can be read or written by other users; allow its owner only.").arg(path);
        return std::nullopt;
    }
    win::LSTATUS status = win::ERROR_SUCCESS;
    settings.m_file = win::ProfileFile::load(path, &status);
    if (status != win::ERROR_SUCCESS) {
        error = QStringLiteral("The key settings file %1 cannot be read.").arg(path);
        return std::nullopt;
    }
    return settings;
}

QString KeySettings::text(const QString& section, const QString& key) const {
    return m_file.value(section, key).value_or(QString());
}

std::optional<QByteArray> KeySettings::securedFileKey(bool create, QString& error) {
    const QString stored = text(kSecuredSection, QStringLiteral("Key"));
    // A stored key is never replaced, even when it is malformed and `create` is set, since files
    // secured with it would become unreadable.
    if (!stored.isEmpty()) {
        const QByteArray key = QByteArray::fromBase64(stored.toLatin1());
        if (key.size() == kKeyBytes)
            return key;
        error = QStringLiteral("The key of secured files in %1 is malformed.").arg(m_path);
        return std::nullopt;
    }
    if (!create) {
        error = QStringLiteral("No key of secured files is set in %1.").arg(m_path);
        return std::nullopt;
    }
    QByteArray key(kKeyBytes, '\0');
    // The random bytes come first, so no empty file is left behind when they fail.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1 || !createOwnerOnly(m_path)) {
        error = QStringLiteral("A key of secured files cannot be made in %1.").arg(m_path);
        return std::nullopt;
    }
    // The change is made to a copy, and m_file takes it over only after the file is written and
    // its permissions are set.
    win::ProfileFile file = m_file;
    file.setValue(kSecuredSection, QStringLiteral("Key"), QString::fromLatin1(key.toBase64()));
    if (file.saveAs(m_path) != win::ERROR_SUCCESS
        || !QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        error = QStringLiteral("The key settings file %1 cannot be written.").arg(m_path);
        return std::nullopt;
    }
    m_file = std::move(file);
    return key;
}

}  // namespace repository
