/*
 * Builds registry folders whose machine.db is damaged in a chosen way, and points the registry at
 * them for a test. The damaged file is made and its content recorded before VL_REGISTRY_DIR is
 * switched, so a test can later ask whether the registry altered it. The truncated kind starts
 * from a genuine hive, which is filled through the registry calls once per process and then
 * reused. Failures to write a damaged file, or a hive too small to cut, are thrown as exceptions.
 */
#include "win/testing/damagedhive.h"

#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>

namespace win::testing {
namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A real machine hive with a few hundred keys and values, as its file holds it.
QByteArray realHive() {
    // Built on first use and kept for the life of the process. The registry scope inside ends with
    // the lambda, so the caller's registry folder is back in force afterwards.
    static const QByteArray bytes = [] {
        static QTemporaryDir folder;  // the hive stays open in this process
        const ScopedRegistryFolder registry(folder.path());
        // 300 values of 100 characters give 30,000 characters of text before keys and names are
        // counted, which helps the file pass the size check for truncation.
        for (int i = 0; i < 300; ++i)
            writeString(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Filled\\Key%1").arg(i), QStringLiteral("Value"),
                        QString(100, QChar(u'a' + i % 26)));
        // The file is read directly below, so the hive is flushed first.
        regFlushKey(HKEY_LOCAL_MACHINE);
        QFile f(folder.filePath(QStringLiteral("machine.db")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return bytes;
}

void otherDatabase(const QString& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open(QFile::encodeName(path).constData(), &db);
    if (rc == SQLITE_OK)
        sqlite3_exec(db, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('kept');",
                     nullptr, nullptr, nullptr);
    // sqlite3_open can hand out a handle even when it fails, so it is closed in either case;
    // closing null does nothing.
    sqlite3_close(db);
}

// What is at `path`: a file's bytes, a folder's entries.
QByteArray contentOf(const QString& path) {
    // For a folder the names of its entries stand in for content, so a change inside an existing
    // entry would not show.
    if (QFileInfo(path).isDir())
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u'\n').toUtf8();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void makeDamagedHive(HiveDamage damage, const QString& path) {
    switch (damage) {
    case HiveDamage::Truncated: {
        const QByteArray whole = realHive();
        // 8 * 4096 is 32768 bytes, so the half that is kept has at least 16384.
        if (whole.size() < 8 * 4096)
            throw std::runtime_error("the hive to truncate is too small");
        writeFile(path, whole.left(whole.size() / 2));
        break;
    }
    case HiveDamage::RandomBytes: {
        QByteArray bytes(8192, Qt::Uninitialized);
        // The range is counted in 32-bit words: 8192 / 4 = 2048 words cover the whole
        // uninitialized buffer.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        writeFile(path, bytes);
        break;
    }
    case HiveDamage::Folder:
        QDir().mkpath(path);
        break;
    case HiveDamage::OtherDatabase:
        otherDatabase(path);
        break;
    }
}

}  // namespace

const char* damageName(HiveDamage damage) {
    switch (damage) {
    case HiveDamage::Truncated: return "truncated";
    case HiveDamage::RandomBytes: return "random bytes";
    case HiveDamage::Folder: return "a folder";
    case HiveDamage::OtherDatabase: return "another SQLite database";
    }
    return "";
}

// The order matters: the damage comes first, then the record of it, and the registry is pointed
// here last. In the class, m_folder precedes m_path, which is built from it, and m_registry is the
// last member, so the variable is restored before the folder is deleted.
DamagedMachineHive::DamagedMachineHive(HiveDamage damage) : m_path(m_folder.filePath(QStringLiteral("machine.db"))) {
    makeDamagedHive(damage, m_path);
    m_content = contentOf(m_path);
    m_registry.emplace(m_folder.path());
}

// Must match the registry's own message word for word, with the path in native separators.
QString DamagedMachineHive::errorText() const {
    return QStringLiteral("The registry file \"%1\" is damaged or unreadable.").arg(QDir::toNativeSeparators(m_path));
}

bool DamagedMachineHive::unchanged() const {
    // A leftover -wal or -journal file would mean SQLite had begun work on the hive even if its
    // bytes are equal.
    return contentOf(m_path) == m_content && !QFileInfo::exists(m_path + QStringLiteral("-wal")) &&
           !QFileInfo::exists(m_path + QStringLiteral("-journal"));
}

ScopedRegistryFolder::ScopedRegistryFolder(const QString& folder) {
    // An unset variable leaves m_saved empty, which differs from one set to an empty text; the
    // destructor then unsets it again.
    if (const char* saved = std::getenv("VL_REGISTRY_DIR"))
        m_saved = QByteArray(saved);
    ::setenv("VL_REGISTRY_DIR", QFile::encodeName(folder).constData(), 1);
}

// Nested scopes must end in reverse order, since each puts back the value it found.
ScopedRegistryFolder::~ScopedRegistryFolder() {
    if (m_saved)
        ::setenv("VL_REGISTRY_DIR", m_saved->constData(), 1);
    else
        ::unsetenv("VL_REGISTRY_DIR");
}

}  // namespace win::testing
