#include "cipher/keydatabasecache.h"

#include "cipher/aesgcm.h"
#include "cipher/keydatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>

#include <openssl/crypto.h>

#include <sys/stat.h>

namespace cipher {

namespace {
constexpr int kTagKeyBytes = 32;
constexpr qint64 kNsPerSecond = 1'000'000'000;
}  // namespace

KeyDatabaseCache& KeyDatabaseCache::instance() {
    static KeyDatabaseCache cache;
    return cache;
}

KeyDatabaseCache::KeyDatabaseCache() : m_tagKey(aesgcm::randomBytes(kTagKeyBytes)) {}

std::optional<KeyDatabaseCache::FileStamp> KeyDatabaseCache::stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size), quint32(info.st_mode),
                     qint64(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec,
                     qint64(info.st_ctim.tv_sec) * kNsPerSecond + info.st_ctim.tv_nsec};
}

QByteArray KeyDatabaseCache::tagOf(const QString& password) const {
    return QMessageAuthenticationCode::hash(password.toUtf8(), m_tagKey, QCryptographicHash::Sha256);
}

std::optional<QByteArray> KeyDatabaseCache::record(const QString& path, const QString& password, const QString& label) {
    const QString file = QFileInfo(path).absoluteFilePath();
    const std::optional<FileStamp> stamp = stampOf(file);
    const QByteArray tag = tagOf(password);
    const std::lock_guard lock(m_mutex);
    if (stamp) {
        const auto kept = m_entries.constFind(file);
        if (kept != m_entries.constEnd() && kept->stamp == *stamp && kept->passwordTag.size() == tag.size() &&
            CRYPTO_memcmp(kept->passwordTag.constData(), tag.constData(), size_t(tag.size())) == 0) {
            const auto found = kept->records.constFind(label);
            return found == kept->records.constEnd() ? std::nullopt : std::optional<QByteArray>(*found);
        }
    }
    ++m_opens;
    const KeyDatabase database = KeyDatabase::open(file, password);  // raises for a missing file too
    Entry entry{stamp.value_or(FileStamp{}), tag, {}};
    for (const QString& name : database.labels())
        entry.records.insert(name, *database.record(name));
    const std::optional<QByteArray> found = database.record(label);
    if (stamp)
        m_entries.insert(file, std::move(entry));
    return found;
}

int KeyDatabaseCache::opens() const {
    const std::lock_guard lock(m_mutex);
    return m_opens;
}

}  // namespace cipher
