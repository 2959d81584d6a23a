/*
 * Maps a calling program to the login name it acts as, using one settings file. Loading checks the
 * file's permissions before its content is read and reports a refusal through the error text.
 * Admission then looks up the section named after the caller and returns its user only if the key
 * matches.
 */
#include "repository/model/trustedcallers.h"

#include "win/profilefile.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/crypto.h>

namespace repository {

namespace {

// One of these bits is enough to refuse the file: mode 0600 passes and 0640 does not.
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

bool sameKey(const QString& expected, const QString& given) {
    const QByteArray a = expected.trimmed().toUpper().toUtf8();
    const QByteArray b = given.trimmed().toUpper().toUtf8();
    // An empty expected key matches nothing, so an entry without a key admits nobody.
    // CRYPTO_memcmp reads the same number of bytes from both buffers, hence the size test before
    // it.
    return !a.isEmpty() && a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

}  // namespace

QString TrustedCallers::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Sefton/Veltra/trustedcallers.ini");
}

std::optional<TrustedCallers> TrustedCallers::load(QString& error, const QString& path) {
    TrustedCallers callers;
    const QFileInfo info(path);
    if (!info.exists())
        return callers;
    if (info.permissions() & kOthers) {
        error = QStringLiteral("The trusted-caller settings %1 may be read or written by other users; allow its owner only.").arg(path);
        return std::nullopt;
    }
    win::LSTATUS status = win::ERROR_SUCCESS;
    callers.m_file = win::ProfileFile::load(path, &status);
    if (status != win::ERROR_SUCCESS) {
        error = QStringLiteral("The trusted-caller settings %1 cannot be read.").arg(path);
        return std::nullopt;
    }
    return callers;
}

std::optional<QString> TrustedCallers::admit(const QString& callerName, const QString& key) const {
    if (callerName.trimmed().isEmpty())
        return std::nullopt;
    const QString section = callerName.trimmed();
    const QString expected = m_file.value(section, QStringLiteral("Key")).value_or(QString());
    const QString user = m_file.value(section, QStringLiteral("User")).value_or(QString());
    if (!sameKey(expected, key) || user.isEmpty())
        return std::nullopt;
    return user;
}

}  // namespace repository
