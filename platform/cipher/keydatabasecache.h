#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>

#include <mutex>
#include <optional>

namespace cipher {

// Key databases read once per process. A read is kept while its file keeps the identity it
// had (device, inode, size, mode, modification and change times) and is asked again with
// the same password; any change of the file (a rewrite, a chmod) reads it again, with the
// owner-only check. The password is kept only as an HMAC under a key of this process.
// Entered by one thread at a time.
class KeyDatabaseCache {
public:
    static KeyDatabaseCache& instance();

    // The record kept under `label`, nothing when the database has none; KeyDatabaseError as
    // KeyDatabase::open raises it. A wrong password is refused also after a good read.
    std::optional<QByteArray> record(const QString& path, const QString& password, const QString& label);

    // How many times a database file was opened (the costly part), for tests.
    int opens() const;

private:
    KeyDatabaseCache();

    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        quint32 mode = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        FileStamp stamp;
        QByteArray passwordTag;
        QMap<QString, QByteArray> records;
    };
    static std::optional<FileStamp> stampOf(const QString& path);
    QByteArray tagOf(const QString& password) const;

    mutable std::mutex m_mutex;
    QByteArray m_tagKey;
    QHash<QString, Entry> m_entries;
    int m_opens = 0;
};

}  // namespace cipher
