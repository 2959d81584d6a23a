#pragma once

// One hive file of the registry stand-in: a SQLite database
//   keys(id, parent, name, folded)        id 1 is the hive's root
//   vals(key, name, folded, type, data)   rowid order = creation order
// Every member is one transaction; a connection per file and process, used
// under a mutex. Key look-ups and values read are kept until the file changes:
// a read transaction compares the file's data version (bumped by other
// connections' commits) with the one they were read at, and a write of this
// connection drops them.

#include "win/registry.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace win::detail {

using KeyId = qint64;
inline constexpr KeyId kNoKey = 0;
inline constexpr KeyId kHiveRoot = 1;

struct NamedValue {
    QString name;
    RegValue value;
};

class RegistryHive {
public:
    // The hive of `path` (created when missing); cached per path. A file that is not an empty
    // database or a sound hive (damaged, of other tables, a folder) is ERROR_REGISTRY_CORRUPT at
    // every call and is never written.
    static LSTATUS open(const QString& path, std::shared_ptr<RegistryHive>* hive);

    ~RegistryHive();
    RegistryHive(const RegistryHive&) = delete;
    RegistryHive& operator=(const RegistryHive&) = delete;

    const QString& path() const { return m_path; }

    // The key at `segments` below `parent`; kNoKey when missing (ERROR_SUCCESS).
    // ERROR_KEY_DELETED when `parent` is gone.
    LSTATUS findKey(KeyId parent, const QStringList& segments, KeyId* key);
    // Creates the missing keys on the way; `created` tells whether the last was new.
    LSTATUS createKey(KeyId parent, const QStringList& segments, KeyId* key, bool* created);
    LSTATUS keyExists(KeyId key, bool* exists);

    // ERROR_FILE_NOT_FOUND for a missing value, ERROR_KEY_DELETED for a missing key.
    LSTATUS getValue(KeyId key, const QString& name, RegValue* value);
    LSTATUS setValue(KeyId key, const QString& name, const RegValue& value);
    LSTATUS deleteValue(KeyId key, const QString& name);

    // Names of the subkeys / the values, in creation order.
    LSTATUS subKeys(KeyId key, QStringList* names);
    LSTATUS values(KeyId key, std::vector<NamedValue>* values);

    // Deletes `segments` below `parent`: with `recursive`, everything below;
    // without, ERROR_ACCESS_DENIED when it has subkeys.
    LSTATUS deleteKey(KeyId parent, const QStringList& segments, bool recursive);
    // Deletes the subkeys and values of `key`, keeping it.
    LSTATUS clearKey(KeyId key);

    LSTATUS flush();

    // A number that changes whenever what reads see may have changed (a write of this
    // connection, a commit of another).
    LSTATUS changeCount(qint64* count);

private:
    explicit RegistryHive(QString path);
    LSTATUS connect();

    class Transaction;
    class Statement;

    // The connection's statements by their text, prepared once; used under m_mutex.
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };

    // What reads found at one data version of the file; used under m_mutex.
    struct ReadCache {
        qint64 dataVersion = -1;
        qint64 changes = 0;  // bumped by every clear
        QHash<KeyId, bool> keys;                          // key -> exists
        QHash<std::pair<KeyId, QString>, KeyId> children;  // (parent, folded name) -> key or kNoKey
        QHash<std::pair<KeyId, QString>, std::optional<RegValue>> values;  // (key, folded name)
        void clear() {
            ++changes;
            keys.clear();
            children.clear();
            values.clear();
        }
    };

    QString m_path;
    sqlite3* m_db = nullptr;
    std::map<std::string, Prepared, std::less<>> m_prepared;
    ReadCache m_cache;
    std::mutex m_mutex;
};

// The hive file of the calling thread's last ERROR_REGISTRY_CORRUPT or ERROR_REGISTRY_IO_FAILED.
QString lastUnreadableHiveFile();

// Key, value and path names compare by their case-folded form.
QString foldName(const QString& name);

// Splits a subkey path at "\": null or empty → no segments; one trailing "\"
// ignored; leading "\" or an empty segment → ERROR_BAD_PATHNAME; a segment
// over 255 characters → ERROR_INVALID_PARAMETER.
LSTATUS splitKeyPath(const QString& path, QStringList* segments);

}  // namespace win::detail
