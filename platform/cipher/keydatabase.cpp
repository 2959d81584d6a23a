#include "cipher/keydatabase.h"

#include "cipher/aesgcm.h"
#include "cipher/keyderivation.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cipher {
namespace {

const QString kFormat = QStringLiteral("vlkeydb");
constexpr int kVersion = 1;
constexpr int kSaltBytes = 16;
constexpr int kMinIterations = 1'000;
const QByteArray kAad = QByteArrayLiteral("vlkeydb v1");

QString base64(const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()); }
QByteArray unbase64(const QJsonValue& value) { return QByteArray::fromBase64(value.toString().toLatin1()); }

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return pbkdf2Sha256(password.toUtf8(), salt, iterations, aesgcm::kKeyBytes);
}

void requireOwnerOnly(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        throw KeyDatabaseError(QStringLiteral("The key database %1 cannot be read: %2.")
                                   .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISREG(info.st_mode))
        throw KeyDatabaseError(QStringLiteral("The key database %1 is not a file.").arg(path));
    if ((info.st_mode & 077) != 0)
        throw KeyDatabaseError(
            QStringLiteral("The key database %1 may be read or written by other users; only its owner may (mode 0600).")
                .arg(path));
}

// Writes beside the target with mode 0600 and renames over it, so a reader never sees half a file.
void writeOwnerOnly(const QString& path, const QByteArray& content) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0 && ::fchmod(fd, 0600) == 0;
    for (qsizetype done = 0; written && done < content.size();) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        written = n > 0;
        done += n > 0 ? n : 0;
    }
    written = written && ::fsync(fd) == 0;
    if (fd >= 0)
        written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(temporary.constData());
        throw KeyDatabaseError(QStringLiteral("The key database %1 cannot be written: %2.").arg(path, reason));
    }
}

}  // namespace

KeyDatabase KeyDatabase::create(const QString& path, const QString& password, int iterations) {
    if (password.isEmpty())
        throw KeyDatabaseError(QStringLiteral("A key database needs a password."));
    if (iterations < kMinIterations)
        throw KeyDatabaseError(QStringLiteral("A key database needs at least %1 iterations.").arg(kMinIterations));
    if (QFile::exists(path))
        throw KeyDatabaseError(QStringLiteral("The file %1 exists already.").arg(path));
    KeyDatabase database;
    database.m_path = path;
    database.m_salt = aesgcm::randomBytes(kSaltBytes);
    database.m_iterations = iterations;
    database.m_key = derive(password, database.m_salt, iterations);
    database.save();
    return database;
}

KeyDatabase KeyDatabase::open(const QString& path, const QString& password) {
    requireOwnerOnly(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KeyDatabaseError(QStringLiteral("The key database %1 cannot be read: %2.").arg(path, file.errorString()));
    const QJsonObject header = QJsonDocument::fromJson(file.readAll()).object();
    const int iterations = header.value(QStringLiteral("iterations")).toInt();
    const QByteArray salt = unbase64(header.value(QStringLiteral("salt")));
    const QByteArray iv = unbase64(header.value(QStringLiteral("iv")));
    if (header.value(QStringLiteral("format")).toString() != kFormat
        || header.value(QStringLiteral("version")).toInt() != kVersion || iterations < kMinIterations
        || salt.size() != kSaltBytes || iv.size() != aesgcm::kIvBytes)
        throw KeyDatabaseError(QStringLiteral("The file %1 is not a key database.").arg(path));

    KeyDatabase database;
    database.m_path = path;
    database.m_salt = salt;
    database.m_iterations = iterations;
    database.m_key = derive(password, salt, iterations);
    const auto plain = aesgcm::open(database.m_key, iv, unbase64(header.value(QStringLiteral("data"))), kAad);
    if (!plain)
        throw KeyDatabaseError(
            QStringLiteral("The password does not open the key database %1, or the file is damaged.").arg(path));
    const QJsonObject table = QJsonDocument::fromJson(*plain).object();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QByteArray record = unbase64(it.value());
        if (record.size() != kRecordBytes)
            throw KeyDatabaseError(QStringLiteral("The key database %1 is damaged.").arg(path));
        database.m_records.insert(it.key(), record);
    }
    return database;
}

std::optional<QByteArray> KeyDatabase::record(const QString& label) const {
    const auto it = m_records.constFind(label);
    if (it == m_records.constEnd())
        return std::nullopt;
    return *it;
}

QByteArray KeyDatabase::addRecord(const QString& label) {
    if (label.isEmpty())
        throw KeyDatabaseError(QStringLiteral("A key label cannot be empty."));
    if (m_records.contains(label))
        throw KeyDatabaseError(QStringLiteral("The key database has a key labelled %1 already.").arg(label));
    const QByteArray record = aesgcm::randomBytes(kRecordBytes);
    m_records.insert(label, record);
    try {
        save();
    } catch (...) {
        m_records.remove(label);
        throw;
    }
    return record;
}

void KeyDatabase::save() const {
    QJsonObject table;
    for (auto it = m_records.begin(); it != m_records.end(); ++it)
        table.insert(it.key(), base64(it.value()));
    const QByteArray iv = aesgcm::randomBytes(aesgcm::kIvBytes);
    const QByteArray sealed = aesgcm::seal(m_key, iv, QJsonDocument(table).toJson(QJsonDocument::Compact), kAad);
    const QJsonObject header{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("kdf"), QStringLiteral("pbkdf2-hmac-sha256")},
        {QStringLiteral("iterations"), m_iterations},
        {QStringLiteral("salt"), base64(m_salt)},
        {QStringLiteral("iv"), base64(iv)},
        {QStringLiteral("data"), base64(sealed)},
    };
    writeOwnerOnly(m_path, QJsonDocument(header).toJson());
}

}  // namespace cipher
