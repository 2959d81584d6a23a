#include "win/registryhive_p.h"

#include "win/textkey.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <sqlite3.h>

#include <chrono>

namespace win::detail {
namespace {

LSTATUS statusFromSqlite(int rc) {
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return ERROR_SUCCESS;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
        return ERROR_ACCESS_DENIED;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_BUSY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ERROR_REGISTRY_CORRUPT;
    case SQLITE_NOMEM:
        return ERROR_OUTOFMEMORY;
    default:
        return ERROR_REGISTRY_IO_FAILED;
    }
}

// The hive file of this thread's last failure for a damaged or unreadable file.
thread_local QString t_unreadableFile;

bool isUnreadable(LSTATUS status) { return status == ERROR_REGISTRY_CORRUPT || status == ERROR_REGISTRY_IO_FAILED; }

// The status of a SQLite result code on the hive file `path`; a damaged or unreadable file is
// remembered.
LSTATUS statusOf(int rc, const QString& path) {
    const LSTATUS status = statusFromSqlite(rc);
    if (isUnreadable(status))
        t_unreadableFile = path;
    return status;
}

LSTATUS statusOf(int rc, sqlite3* db) {
    const LSTATUS status = statusFromSqlite(rc);
    if (isUnreadable(status) && db)
        t_unreadableFile = QFile::decodeName(sqlite3_db_filename(db, "main"));
    return status;
}

// SQLITE_OK when `db` is empty or holds a sound hive; SQLITE_NOTADB for a database of other
// tables, SQLITE_CORRUPT for a damaged one. Reads only: a file that is not a hive stays as it is.
int checkHive(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT COUNT(*), COALESCE(SUM(type = 'table' AND name IN ('keys', 'vals')), 0) "
                                "FROM sqlite_master",
                                -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rc = sqlite3_column_int(stmt, 0) == 0 ? SQLITE_DONE : sqlite3_column_int(stmt, 1) == 2 ? SQLITE_ROW : SQLITE_NOTADB;
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE)
        return SQLITE_OK;  // empty: a new hive
    if (rc != SQLITE_ROW)
        return rc;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        rc = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0 ? SQLITE_OK : SQLITE_CORRUPT;
    sqlite3_finalize(stmt);
    return rc;
}

constexpr int kBusyTimeoutMs = 60000;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " parent INTEGER REFERENCES keys(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL,"
    " folded TEXT NOT NULL);"
    "CREATE UNIQUE INDEX IF NOT EXISTS keys_by_parent ON keys(parent, folded);"
    "CREATE TABLE IF NOT EXISTS vals("
    " key INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL,"
    " folded TEXT NOT NULL,"
    " type INTEGER NOT NULL,"
    " data BLOB,"
    " PRIMARY KEY(key, folded));"
    "INSERT OR IGNORE INTO keys(id, parent, name, folded) VALUES(1, NULL, '', '');"
    "PRAGMA user_version = 1;";

}  // namespace

// A prepared statement; errors are kept in status(). The hive keeps each text's statement for
// the connection; a text whose statement is in use already gets one of its own.
class RegistryHive::Statement {
public:
    Statement(RegistryHive& hive, const char* sql) : m_db(hive.m_db) {
        auto kept = hive.m_prepared.find(std::string_view(sql));
        if (kept == hive.m_prepared.end()) {
            sqlite3_stmt* statement = nullptr;
            m_rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
            if (m_rc != SQLITE_OK) {
                sqlite3_finalize(statement);
                return;
            }
            kept = hive.m_prepared.emplace(sql, Prepared{statement, false}).first;
        }
        if (kept->second.inUse) {
            m_rc = sqlite3_prepare_v2(m_db, sql, -1, &m_stmt, nullptr);
            return;
        }
        kept->second.inUse = true;
        m_kept = &kept->second;
        m_stmt = m_kept->statement;
    }
    ~Statement() {
        if (!m_kept) {
            sqlite3_finalize(m_stmt);
            return;
        }
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
        m_kept->inUse = false;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, qint64 value) {
        if (ok())
            m_rc = sqlite3_bind_int64(m_stmt, index, value);
        return *this;
    }
    Statement& bind(int index, const QString& text) {
        if (ok()) {
            const QByteArray utf8 = text.toUtf8();
            m_rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                                     SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& bindBlob(int index, const QByteArray& bytes) {
        if (ok())
            m_rc = sqlite3_bind_blob(m_stmt, index, bytes.constData(), static_cast<int>(bytes.size()),
                                     SQLITE_TRANSIENT);
        return *this;
    }

    // Steps once: true while a row is there.
    bool next() {
        if (!ok())
            return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        m_rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        return false;
    }
    LSTATUS run() {
        while (next()) {
        }
        return status();
    }

    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
    }
    QByteArray blob(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }
    // A value column: text for the string types, bytes for the others.
    RegValue value(int typeColumn, int dataColumn) const {
        const auto type = static_cast<DWORD>(integer(typeColumn));
        if (sqlite3_column_type(m_stmt, dataColumn) == SQLITE_TEXT)
            return RegValue::string(text(dataColumn), type);
        return RegValue::binary(blob(dataColumn), type);
    }

    bool ok() const { return m_rc == SQLITE_OK; }
    LSTATUS status() const { return statusOf(m_rc, m_db); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    Prepared* m_kept = nullptr;
    int m_rc = SQLITE_OK;
};

// A transaction under the hive's mutex; rolled back unless committed.
class RegistryHive::Transaction {
public:
    enum Mode { Read, Write };

    Transaction(RegistryHive& hive, Mode mode) : m_lock(hive.m_mutex), m_hive(hive), m_db(hive.m_db), m_mode(mode) {
        if (!m_db) {
            m_status = hive.connect();
            m_db = hive.m_db;
        }
        if (m_status == ERROR_SUCCESS) {
            m_status = exec(mode == Write ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
            m_open = m_status == ERROR_SUCCESS;
        }
        if (m_status == ERROR_SUCCESS) {
            if (mode == Write)
                hive.m_cache.clear();
            else
                m_status = checkCache();
        }
    }
    ~Transaction() {
        if (m_open)
            exec("ROLLBACK");
        // What a write read on its way may be what it then changed or rolled back.
        if (m_mode == Write)
            m_hive.m_cache.clear();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    LSTATUS status() const { return m_status; }
    sqlite3* db() const { return m_db; }

    LSTATUS commit() {
        const LSTATUS status = exec("COMMIT");
        if (status == ERROR_SUCCESS)
            m_open = false;
        return status;
    }

    // ERROR_SUCCESS when `key` exists, ERROR_KEY_DELETED when not.
    LSTATUS requireKey(KeyId key) {
        if (const auto kept = m_hive.m_cache.keys.constFind(key); kept != m_hive.m_cache.keys.constEnd())
            return *kept ? ERROR_SUCCESS : ERROR_KEY_DELETED;
        Statement s(m_hive, "SELECT 1 FROM keys WHERE id = ?");
        s.bind(1, key);
        if (s.next())
            return m_hive.m_cache.keys.insert(key, true), ERROR_SUCCESS;
        if (!s.ok())
            return s.status();
        m_hive.m_cache.keys.insert(key, false);
        return ERROR_KEY_DELETED;
    }

    // Follows `segments` from `from`; stops at the first missing one.
    // Returns how many were found; *key is the last key reached.
    LSTATUS walk(KeyId from, const QStringList& segments, KeyId* key, qsizetype* found) {
        KeyId current = from;
        qsizetype count = 0;
        for (const QString& segment : segments) {
            const std::pair<KeyId, QString> step{current, foldName(segment)};
            KeyId child = kNoKey;
            if (const auto kept = m_hive.m_cache.children.constFind(step); kept != m_hive.m_cache.children.constEnd()) {
                child = *kept;
            } else {
                Statement s(m_hive, "SELECT id FROM keys WHERE parent = ? AND folded = ?");
                s.bind(1, current).bind(2, step.second);
                if (s.next())
                    child = s.integer(0);
                else if (!s.ok())
                    return s.status();
                m_hive.m_cache.children.insert(step, child);
            }
            if (child == kNoKey)
                break;
            current = child;
            ++count;
        }
        *key = current;
        *found = count;
        return ERROR_SUCCESS;
    }

private:
    LSTATUS exec(const char* sql) { return Statement(m_hive, sql).run(); }

    // Drops what reads kept when another connection has changed the file since. The version is
    // read once the transaction has begun reading the file, which is when it is brought up to
    // date.
    LSTATUS checkCache() {
        if (const LSTATUS status = Statement(m_hive, "SELECT 1 FROM keys WHERE id = 1").run(); status != ERROR_SUCCESS)
            return status;
        unsigned int version = 0;
        if (const int rc = sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &version); rc != SQLITE_OK)
            return statusOf(rc, m_db);
        if (version != m_hive.m_cache.dataVersion) {
            m_hive.m_cache.clear();
            m_hive.m_cache.dataVersion = version;
        }
        return ERROR_SUCCESS;
    }

    std::unique_lock<std::mutex> m_lock;
    RegistryHive& m_hive;
    sqlite3* m_db;
    Mode m_mode;
    LSTATUS m_status = ERROR_SUCCESS;
    bool m_open = false;
};

QString foldName(const QString& name) { return caseFoldedKey(name); }

QString lastUnreadableHiveFile() { return t_unreadableFile; }

LSTATUS splitKeyPath(const QString& path, QStringList* segments) {
    segments->clear();
    if (path.isEmpty())
        return ERROR_SUCCESS;
    if (path.startsWith(QLatin1Char('\\')))
        return ERROR_BAD_PATHNAME;
    const QString trimmed = path.endsWith(QLatin1Char('\\')) ? path.chopped(1) : path;
    const QStringList parts = trimmed.split(QLatin1Char('\\'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            return ERROR_BAD_PATHNAME;
        if (part.size() > kMaxKeyNameLength)
            return ERROR_INVALID_PARAMETER;
    }
    *segments = parts;
    return ERROR_SUCCESS;
}

LSTATUS RegistryHive::open(const QString& path, std::shared_ptr<RegistryHive>* hive) {
    static std::mutex cacheMutex;
    static QHash<QString, std::shared_ptr<RegistryHive>> cache;
    std::lock_guard<std::mutex> lock(cacheMutex);
    std::shared_ptr<RegistryHive>& entry = cache[path];
    if (!entry)
        entry.reset(new RegistryHive(path));
    *hive = entry;
    return ERROR_SUCCESS;
}

RegistryHive::RegistryHive(QString path) : m_path(std::move(path)) {}

RegistryHive::~RegistryHive() {
    for (const auto& [sql, prepared] : m_prepared)
        sqlite3_finalize(prepared.statement);
    if (m_db)
        sqlite3_close_v2(m_db);
}

// Opens the file and makes sure the schema is there; called under m_mutex.
LSTATUS RegistryHive::connect() {
    const QFileInfo file(m_path);
    if (file.exists() && !file.isFile())
        return statusOf(SQLITE_CORRUPT, m_path);
    if (!QDir().mkpath(file.absolutePath()))
        return ERROR_ACCESS_DENIED;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return statusOf(rc, m_path);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // Switching to WAL takes an exclusive lock the busy handler does not
    // always wait for; another process may be creating the same hive.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        rc = checkHive(db);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db,
                              "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;"
                              "BEGIN IMMEDIATE;",
                              nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            break;
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if ((rc & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) {
            sqlite3_close_v2(db);
            return statusOf(rc, m_path);
        }
        QThread::msleep(5);
    }
    m_db = db;
    return ERROR_SUCCESS;
}


LSTATUS RegistryHive::findKey(KeyId parent, const QStringList& segments, KeyId* key) {
    Transaction t(*this, Transaction::Read);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(parent); status != ERROR_SUCCESS)
        return status;
    KeyId reached = kNoKey;
    qsizetype found = 0;
    if (const LSTATUS status = t.walk(parent, segments, &reached, &found); status != ERROR_SUCCESS)
        return status;
    *key = found == segments.size() ? reached : kNoKey;
    return ERROR_SUCCESS;
}

LSTATUS RegistryHive::createKey(KeyId parent, const QStringList& segments, KeyId* key, bool* created) {
    Transaction t(*this, Transaction::Write);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(parent); status != ERROR_SUCCESS)
        return status;
    KeyId current = kNoKey;
    qsizetype found = 0;
    if (const LSTATUS status = t.walk(parent, segments, &current, &found); status != ERROR_SUCCESS)
        return status;
    for (qsizetype i = found; i < segments.size(); ++i) {
        Statement s(*this, "INSERT INTO keys(parent, name, folded) VALUES(?, ?, ?)");
        s.bind(1, current).bind(2, segments.at(i)).bind(3, foldName(segments.at(i)));
        if (const LSTATUS status = s.run(); status != ERROR_SUCCESS)
            return status;
        current = sqlite3_last_insert_rowid(t.db());
    }
    if (const LSTATUS status = t.commit(); status != ERROR_SUCCESS)
        return status;
    *key = current;
    if (created)
        *created = found < segments.size();
    return ERROR_SUCCESS;
}

LSTATUS RegistryHive::keyExists(KeyId key, bool* exists) {
    Transaction t(*this, Transaction::Read);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    const LSTATUS status = t.requireKey(key);
    if (status != ERROR_SUCCESS && status != ERROR_KEY_DELETED)
        return status;
    *exists = status == ERROR_SUCCESS;
    return ERROR_SUCCESS;
}

LSTATUS RegistryHive::changeCount(qint64* count) {
    Transaction t(*this, Transaction::Read);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    *count = m_cache.changes;
    return ERROR_SUCCESS;
}

LSTATUS RegistryHive::getValue(KeyId key, const QString& name, RegValue* value) {
    Transaction t(*this, Transaction::Read);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(key); status != ERROR_SUCCESS)
        return status;
    const std::pair<KeyId, QString> entry{key, foldName(name)};
    if (const auto kept = m_cache.values.constFind(entry); kept != m_cache.values.constEnd()) {
        if (!*kept)
            return ERROR_FILE_NOT_FOUND;
        *value = **kept;
        return ERROR_SUCCESS;
    }
    Statement s(*this, "SELECT type, data FROM vals WHERE key = ? AND folded = ?");
    s.bind(1, key).bind(2, entry.second);
    if (!s.next()) {
        if (!s.ok())
            return s.status();
        m_cache.values.insert(entry, std::nullopt);
        return ERROR_FILE_NOT_FOUND;
    }
    *value = s.value(0, 1);
    m_cache.values.insert(entry, *value);
    return ERROR_SUCCESS;
}

LSTATUS RegistryHive::setValue(KeyId key, const QString& name, const RegValue& value) {
    Transaction t(*this, Transaction::Write);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(key); status != ERROR_SUCCESS)
        return status;
    Statement s(*this,
                "INSERT INTO vals(key, name, folded, type, data) VALUES(?, ?, ?, ?, ?)"
                " ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
    s.bind(1, key).bind(2, name).bind(3, foldName(name)).bind(4, qint64(value.type()));
    if (value.isText())
        s.bind(5, value.text());
    else
        s.bindBlob(5, value.bytes());
    if (const LSTATUS status = s.run(); status != ERROR_SUCCESS)
        return status;
    return t.commit();
}

LSTATUS RegistryHive::deleteValue(KeyId key, const QString& name) {
    Transaction t(*this, Transaction::Write);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(key); status != ERROR_SUCCESS)
        return status;
    Statement s(*this, "DELETE FROM vals WHERE key = ? AND folded = ?");
    s.bind(1, key).bind(2, foldName(name));
    if (const LSTATUS status = s.run(); status != ERROR_SUCCESS)
        return status;
    if (sqlite3_changes(t.db()) == 0)
        return ERROR_FILE_NOT_FOUND;
    return t.commit();
}

LSTATUS RegistryHive::subKeys(KeyId key, QStringList* names) {
    Transaction t(*this, Transaction::Read);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(key); status != ERROR_SUCCESS)
        return status;
    Statement s(*this, "SELECT name FROM keys WHERE parent = ? ORDER BY id");
    s.bind(1, key);
    names->clear();
    while (s.next())
        names->append(s.text(0));
    return s.status();
}

LSTATUS RegistryHive::values(KeyId key, std::vector<NamedValue>* values) {
    Transaction t(*this, Transaction::Read);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(key); status != ERROR_SUCCESS)
        return status;
    Statement s(*this, "SELECT name, type, data FROM vals WHERE key = ? ORDER BY rowid");
    s.bind(1, key);
    values->clear();
    while (s.next())
        values->push_back({s.text(0), s.value(1, 2)});
    return s.status();
}

LSTATUS RegistryHive::deleteKey(KeyId parent, const QStringList& segments, bool recursive) {
    if (segments.isEmpty())
        return ERROR_INVALID_PARAMETER;
    Transaction t(*this, Transaction::Write);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(parent); status != ERROR_SUCCESS)
        return status;
    KeyId target = kNoKey;
    qsizetype found = 0;
    if (const LSTATUS status = t.walk(parent, segments, &target, &found); status != ERROR_SUCCESS)
        return status;
    if (found < segments.size())
        return ERROR_FILE_NOT_FOUND;
    if (!recursive) {
        Statement s(*this, "SELECT 1 FROM keys WHERE parent = ? LIMIT 1");
        s.bind(1, target);
        if (s.next())
            return ERROR_ACCESS_DENIED;
        if (!s.ok())
            return s.status();
    }
    Statement s(*this, "DELETE FROM keys WHERE id = ?");
    s.bind(1, target);
    if (const LSTATUS status = s.run(); status != ERROR_SUCCESS)
        return status;
    return t.commit();
}

LSTATUS RegistryHive::clearKey(KeyId key) {
    Transaction t(*this, Transaction::Write);
    if (t.status() != ERROR_SUCCESS)
        return t.status();
    if (const LSTATUS status = t.requireKey(key); status != ERROR_SUCCESS)
        return status;
    for (const char* sql : {"DELETE FROM keys WHERE parent = ?", "DELETE FROM vals WHERE key = ?"}) {
        Statement s(*this, sql);
        s.bind(1, key);
        if (const LSTATUS status = s.run(); status != ERROR_SUCCESS)
            return status;
    }
    return t.commit();
}

LSTATUS RegistryHive::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db)
        return ERROR_SUCCESS;
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return (rc & 0xFF) == SQLITE_BUSY ? ERROR_SUCCESS : statusOf(rc, m_db);
}

}  // namespace win::detail
