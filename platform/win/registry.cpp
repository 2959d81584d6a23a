/*
 * Implements the registry calls on top of hive files, and adds two views that are no hive of their
 * own: HKEY_CLASSES_ROOT, merged from the user's and the machine's hive, and the ODBC data
 * sources. A call first turns its HKEY into an OpenKey with resolve(), then into real hive keys
 * with readLayers() or writeLayer(), and merges what the layers return. Handles are numbers in one
 * table shared by the process, guarded by a mutex; each carries the access rights it was opened
 * with, which later calls test. RegKey wraps such a handle and closes it.
 */
#include "win/registry.h"

#include "win/codepage.h"
#include "win/odbcdatasources.h"
#include "win/registryhive_p.h"

#include <QDir>
#include <QSet>

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace win {
namespace {

using detail::KeyId;
using detail::kHiveRoot;
using detail::kNoKey;
using detail::RegistryHive;

using HivePtr = std::shared_ptr<RegistryHive>;

// One key of one hive.
struct Layer {
    // Shared ownership keeps the hive object alive for as long as an open handle refers to it.
    HivePtr hive;
    KeyId id = kNoKey;
};

// What a handle stands for: a key of one hive, or a key of the classes view
// (its path below Software\Classes, looked up in the user's and the
// machine's hive at each call).
struct OpenKey {
    bool classesView = false;
    // Test this before using `plain`: a key of this view starts as a copy of its parent, so
    // `plain` still names the root of the machine hive.
    bool odbcView = false;
    QStringList odbcPath;  // below HKLM\SOFTWARE\ODBC\ODBC.INI
    Layer plain;
    HivePtr userHive;
    HivePtr machineHive;
    QStringList classesPath;
    // The predefined roots are not in the handle table and keep this default; openOrCreate()
    // replaces it with the rights asked for.
    REGSAM access = KEY_ALL_ACCESS;
};

const QStringList& classesRoot() {
    static const QStringList root = {QStringLiteral("Software"), QStringLiteral("Classes")};
    return root;
}

// HKLM\SOFTWARE\ODBC\ODBC.INI is a read-only view of unixODBC's data sources.
const QString kDataSourcesKey = QStringLiteral("ODBC Data Sources");

// Only the caller's segments are folded, so the prefix must be spelled the way foldName() returns
// it. "SOFTWARE\ODBC" alone is too short to match and is looked up in the machine hive; longer
// paths below the prefix match.
bool startsWithOdbcIni(const QStringList& segments) {
    static const QStringList prefix = {QStringLiteral("software"), QStringLiteral("odbc"), QStringLiteral("odbc.ini")};
    if (segments.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (detail::foldName(segments[i]) != prefix[i])
            return false;
    return true;
}

// The pointer leads into `sources`, so the caller must keep that vector alive while using it.
const OdbcDataSource* findSource(const std::vector<OdbcDataSource>& sources, const QString& name) {
    for (const OdbcDataSource& source : sources)
        if (detail::foldName(source.name) == detail::foldName(name))
            return &source;
    return nullptr;
}

// The view is two levels deep: its root, which exists even without any data source, and one level
// of keys below it.
bool odbcKeyExists(const QStringList& path) {
    if (path.isEmpty())
        return true;
    if (path.size() > 1)
        return false;
    // findSource() gets a temporary vector here, which is fine because its pointer is only tested
    // for null before the statement ends.
    return detail::foldName(path[0]) == detail::foldName(kDataSourcesKey) || findSource(odbcDataSources(), path[0]);
}

QStringList odbcSubKeys(const QStringList& path) {
    QStringList names;
    if (path.isEmpty()) {
        names << kDataSourcesKey;
        for (const OdbcDataSource& source : odbcDataSources())
            names << source.name;
    }
    return names;
}

std::vector<detail::NamedValue> odbcValues(const QStringList& path) {
    std::vector<detail::NamedValue> values;
    // The root has no values of its own, and nothing lies deeper than one segment.
    if (path.size() != 1)
        return values;
    // Kept in a local because findSource() below returns a pointer into it.
    const std::vector<OdbcDataSource> sources = odbcDataSources();
    // This key lists each source name with its driver as the data; the branch below gives the
    // settings of one source.
    if (detail::foldName(path[0]) == detail::foldName(kDataSourcesKey)) {
        for (const OdbcDataSource& source : sources)
            values.push_back({source.name, RegValue::string(source.driver)});
    } else if (const OdbcDataSource* source = findSource(sources, path[0])) {
        for (const auto& [name, value] : source->values)
            values.push_back({name, RegValue::string(value)});
    }
    return values;
}

// The folder is worked out at each call, so a changed environment variable affects the next call
// on a predefined root, while open handles keep the hive they already hold.
LSTATUS hiveFile(const char* fileName, HivePtr* hive) {
    return RegistryHive::open(registryFolder() + QLatin1Char('/') + QLatin1String(fileName), hive);
}

class HandleTable {
public:
    HKEY add(OpenKey key) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Numbers stay below the predefined roots and are not reused soon.
        if (m_next >= 0x7FFFFFF0u)
            m_next = 0x100;
        // After the counter has started over, numbers may still be in use: if 0x100 and 0x101 are
        // open, the next handle is 0x102.
        while (m_keys.count(m_next))
            ++m_next;
        const std::uint32_t number = m_next++;
        m_keys.emplace(number, std::move(key));
        return HKEY{number};
    }
    // Hands out a copy, so the caller works without the lock and is not disturbed when another
    // thread closes the handle meanwhile.
    bool find(HKEY key, OpenKey* out) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_keys.find(hkeyValue(key));
        if (it == m_keys.end())
            return false;
        *out = it->second;
        return true;
    }
    bool remove(HKEY key) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_keys.erase(hkeyValue(key)) > 0;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::uint32_t, OpenKey> m_keys;
    std::uint32_t m_next = 0x100;
};

HandleTable& handles() {
    // Built on first use; C++ makes this initialisation happen once even when several threads
    // arrive together.
    static HandleTable table;
    return table;
}

bool isRoot(HKEY key) {
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE ||
           key == HKEY_USERS;
}

// Maps a predefined root to its hive file and looks up any other key in the handle table. `out` is
// reset first, so nothing from an earlier use remains in it.
LSTATUS resolve(HKEY key, OpenKey* out) {
    *out = OpenKey{};
    if (key == HKEY_CLASSES_ROOT) {
        out->classesView = true;
        // Both hives must open: if either fails, the whole classes view fails rather than showing
        // half of its keys.
        if (const LSTATUS s = hiveFile("user.db", &out->userHive); s != ERROR_SUCCESS)
            return s;
        return hiveFile("machine.db", &out->machineHive);
    }
    const char* file = key == HKEY_LOCAL_MACHINE ? "machine.db"
                       : key == HKEY_CURRENT_USER ? "user.db"
                       : key == HKEY_USERS        ? "users.db"
                                                  : nullptr;
    if (file) {
        out->plain.id = kHiveRoot;
        return hiveFile(file, &out->plain.hive);
    }
    return handles().find(key, out) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS resolveWithAccess(HKEY key, REGSAM needed, OpenKey* out) {
    if (const LSTATUS s = resolve(key, out); s != ERROR_SUCCESS)
        return s;
    // All the bits in `needed` must be present: a key opened with KEY_QUERY_VALUE alone fails a
    // test for KEY_SET_VALUE. A `needed` of 0 passes for any valid key.
    return (out->access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// A missing key is no error: the call succeeds and leaves kNoKey in the layer, and callers must
// test for that.
LSTATUS findClassesKey(const HivePtr& hive, const QStringList& path, Layer* layer) {
    layer->hive = hive;
    return hive->findKey(kHiveRoot, classesRoot() + path, &layer->id);
}

// The existing keys that make up `key`, in read order (user before machine).
// A classes-view key that exists nowhere is gone, except the view's root.
LSTATUS readLayers(const OpenKey& key, std::vector<Layer>* layers) {
    layers->clear();
    // Succeeds with no layers, as this view has no hive key. Callers that read must handle
    // odbcView themselves after this check.
    if (key.odbcView)
        return odbcKeyExists(key.odbcPath) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    if (!key.classesView) {
        // Passed on without checking that the key still exists in its hive.
        layers->push_back(key.plain);
        return ERROR_SUCCESS;
    }
    for (const HivePtr& hive : {key.userHive, key.machineHive}) {
        Layer layer;
        if (const LSTATUS s = findClassesKey(hive, key.classesPath, &layer); s != ERROR_SUCCESS)
            return s;
        if (layer.id != kNoKey)
            layers->push_back(layer);
    }
    if (layers->empty() && !key.classesPath.isEmpty())
        return ERROR_KEY_DELETED;
    return ERROR_SUCCESS;
}

// The key that writes go to: the user's copy when there is one, else the
// machine's (the view's root is created there on first write).
LSTATUS writeLayer(const OpenKey& key, Layer* layer) {
    if (key.odbcView)
        return ERROR_ACCESS_DENIED;
    if (!key.classesView) {
        *layer = key.plain;
        return ERROR_SUCCESS;
    }
    // Going through readLayers() makes a write to a classes key that has vanished from both hives
    // fail with ERROR_KEY_DELETED instead of creating it again.
    std::vector<Layer> layers;
    if (const LSTATUS s = readLayers(key, &layers); s != ERROR_SUCCESS)
        return s;
    if (!layers.empty()) {
        *layer = layers.front();
        return ERROR_SUCCESS;
    }
    // Reached only for the root of the view when neither hive has Software\Classes, since
    // readLayers() fails for any other key without layers.
    layer->hive = key.machineHive;
    return key.machineHive->createKey(kHiveRoot, classesRoot(), &layer->id, nullptr);
}

LSTATUS checkValueName(const QString& name) {
    return name.size() > kMaxValueNameLength ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

// Builds one list without duplicates, in the order that regEnumKeyEx() indexes. If the user's hive
// has ".txt" and the machine's has ".TXT" and ".doc", the result is ".txt", ".doc": the first
// spelling met is kept. A plain key has a single layer and passes through unmerged.
LSTATUS mergedSubKeys(const OpenKey& key, QStringList* names) {
    std::vector<Layer> layers;
    // Also needed for the ODBC view, where it checks that the key still exists.
    if (const LSTATUS s = readLayers(key, &layers); s != ERROR_SUCCESS)
        return s;
    names->clear();
    if (key.odbcView) {
        *names = odbcSubKeys(key.odbcPath);
        return ERROR_SUCCESS;
    }
    QSet<QString> seen;
    for (const Layer& layer : layers) {
        QStringList part;
        if (const LSTATUS s = layer.hive->subKeys(layer.id, &part); s != ERROR_SUCCESS)
            return s;
        for (const QString& name : part) {
            const QString folded = detail::foldName(name);
            if (!seen.contains(folded)) {
                seen.insert(folded);
                names->append(name);
            }
        }
    }
    return ERROR_SUCCESS;
}

// Merges by value, not by key: a key present in both hives shows the values of both, and where a
// name occurs twice the user's data hides the machine's.
LSTATUS mergedValues(const OpenKey& key, std::vector<detail::NamedValue>* values) {
    std::vector<Layer> layers;
    if (const LSTATUS s = readLayers(key, &layers); s != ERROR_SUCCESS)
        return s;
    values->clear();
    if (key.odbcView) {
        *values = odbcValues(key.odbcPath);
        return ERROR_SUCCESS;
    }
    QSet<QString> seen;
    for (const Layer& layer : layers) {
        std::vector<detail::NamedValue> part;
        if (const LSTATUS s = layer.hive->values(layer.id, &part); s != ERROR_SUCCESS)
            return s;
        for (detail::NamedValue& value : part) {
            const QString folded = detail::foldName(value.name);
            if (!seen.contains(folded)) {
                seen.insert(folded);
                values->push_back(std::move(value));
            }
        }
    }
    return ERROR_SUCCESS;
}

// Copies `bytes` to a caller's buffer with the Win32 size rules.
LSTATUS copyData(const QByteArray& bytes, std::uint8_t* data, DWORD* dataSize) {
    // Without a size pointer nothing is copied and the call still succeeds. With a size but no
    // buffer, only the needed size is reported.
    if (!dataSize)
        return ERROR_SUCCESS;
    const auto needed = static_cast<DWORD>(bytes.size());
    if (data) {
        // For 5 bytes and a buffer of 3, the size becomes 5 and the buffer is left untouched, so
        // the caller can retry with enough room.
        if (*dataSize < needed) {
            *dataSize = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, bytes.constData(), needed);
    }
    *dataSize = needed;
    return ERROR_SUCCESS;
}

// Copies a name as NUL-terminated ANSI; `size` in characters with the NUL.
LSTATUS copyName(const QString& name, char* buffer, DWORD* size) {
    if (!buffer || !size)
        return ERROR_INVALID_PARAMETER;
    const QByteArray ansi = toAnsi(name);
    // "abc" needs a size of 4 and reports 3 back, as the NUL is not counted on return. Unlike
    // copyData(), a buffer that is too small leaves `size` unchanged, so the caller does not learn
    // the needed length.
    if (static_cast<qsizetype>(*size) < ansi.size() + 1)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, ansi.constData(), static_cast<std::size_t>(ansi.size()));
    buffer[ansi.size()] = '\0';
    *size = static_cast<DWORD>(ansi.size());
    return ERROR_SUCCESS;
}

// Shared by opening and creating. The result is set to Null before the first step that can fail,
// so the caller never sees a stale handle. The rights asked for are only recorded in the new
// handle; resolveWithAccess() tests them when it is used.
LSTATUS openOrCreate(HKEY key, const QString& subKey, REGSAM samDesired, HKEY* result, DWORD* disposition,
                     bool create) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = HKEY::Null;
    QStringList segments;
    if (const LSTATUS s = detail::splitKeyPath(subKey, &segments); s != ERROR_SUCCESS)
        return s;
    OpenKey parent;
    if (const LSTATUS s = resolve(key, &parent); s != ERROR_SUCCESS)
        return s;

    // Starting from the parent's copy carries over the view flags and the hives, so the branches
    // below set only what differs.
    OpenKey child = parent;
    child.access = samDesired;
    bool created = false;
    if (parent.odbcView || (key == HKEY_LOCAL_MACHINE && startsWithOdbcIni(segments))) {
        child.odbcView = true;
        // Three segments are the prefix itself: "SOFTWARE\ODBC\ODBC.INI\Sales" leaves "Sales". A
        // parent already inside the view has its own path extended instead.
        child.odbcPath = parent.odbcView ? parent.odbcPath + segments : segments.mid(3);
        // Creating a key that exists simply opens it; only a missing one is refused, because the
        // view is read-only.
        if (!odbcKeyExists(child.odbcPath))
            return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    } else if (!parent.classesView) {
        KeyId id = kNoKey;
        const LSTATUS s = create ? parent.plain.hive->createKey(parent.plain.id, segments, &id, &created)
                                 : parent.plain.hive->findKey(parent.plain.id, segments, &id);
        if (s != ERROR_SUCCESS)
            return s;
        // findKey() succeeds even when there is no such key, so the id has to be checked as well.
        if (id == kNoKey)
            return ERROR_FILE_NOT_FOUND;
        child.plain.id = id;
    } else {
        child.classesPath = parent.classesPath + segments;
        std::vector<Layer> layers;
        LSTATUS s = readLayers(child, &layers);
        // ERROR_KEY_DELETED has two meanings here. With segments it says that the child exists in
        // neither hive, which is handled below; without segments the parent key itself is gone,
        // and the error goes to the caller.
        if (s != ERROR_SUCCESS && !(s == ERROR_KEY_DELETED && !segments.isEmpty()))
            return s;
        if (s == ERROR_KEY_DELETED) {
            if (!create)
                return ERROR_FILE_NOT_FOUND;
            KeyId id = kNoKey;
            // A new classes key goes to the machine's hive by its full path: "a\b" under the root
            // becomes Software\Classes\a\b there, even if "a" exists only in the user's hive.
            s = parent.machineHive->createKey(kHiveRoot, classesRoot() + child.classesPath, &id, &created);
            if (s != ERROR_SUCCESS)
                return s;
        }
    }
    // Set only on success; a failed call leaves the caller's variable alone.
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = handles().add(std::move(child));
    return ERROR_SUCCESS;
}

LSTATUS deleteSubKey(HKEY key, const QString& subKey, bool recursive) {
    QStringList segments;
    if (const LSTATUS s = detail::splitKeyPath(subKey, &segments); s != ERROR_SUCCESS)
        return s;
    OpenKey parent;
    // Deleting a whole tree needs these rights on the handle; deleting a single key asks for none.
    const REGSAM needed = recursive ? (DELETE_ACCESS | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE) : 0;
    if (const LSTATUS s = resolveWithAccess(key, needed, &parent); s != ERROR_SUCCESS)
        return s;
    if (parent.odbcView || (key == HKEY_LOCAL_MACHINE && startsWithOdbcIni(segments)))
        return ERROR_ACCESS_DENIED;
    // An empty path means the key itself. A tree deletion passes it to clearKey() instead of
    // deleteKey(); a single deletion refuses it.
    if (segments.isEmpty()) {
        if (!recursive)
            return ERROR_INVALID_PARAMETER;
        Layer target;
        if (const LSTATUS s = writeLayer(parent, &target); s != ERROR_SUCCESS)
            return s;
        return target.hive->clearKey(target.id);
    }
    if (!parent.classesView)
        return parent.plain.hive->deleteKey(parent.plain.id, segments, recursive);
    const QStringList full = classesRoot() + parent.classesPath + segments;
    KeyId userKey = kNoKey;
    if (const LSTATUS s = parent.userHive->findKey(kHiveRoot, full, &userKey); s != ERROR_SUCCESS)
        return s;
    // Only one copy is deleted. When the key is in both hives the user's copy goes first, and the
    // machine's then shows through in the view until a second call deletes it.
    const HivePtr& hive = userKey != kNoKey ? parent.userHive : parent.machineHive;
    return hive->deleteKey(kHiveRoot, full, recursive);
}

}  // namespace

// VL_REGISTRY_DIR is used as it stands, with nothing appended; otherwise the folder lies below the
// user's configuration directory.
QString registryFolder() {
    const QString configured = qEnvironmentVariable("VL_REGISTRY_DIR");
    if (!configured.isEmpty())
        return configured;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as it would make the registry's place depend on the
    // working directory.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/veltra/registry");
}

// Identifies a state of the classes view by its two hives and their change counters, so two equal
// stamps mean that no change was counted in between. `stamp` is written only when everything has
// succeeded.
LSTATUS classesRootStamp(ClassesRootStamp* stamp) {
    OpenKey view;
    if (const LSTATUS s = resolve(HKEY_CLASSES_ROOT, &view); s != ERROR_SUCCESS)
        return s;
    ClassesRootStamp now;
    // These pointers do not keep the hives alive: compare them, but do not follow them.
    now.userHive = view.userHive.get();
    now.machineHive = view.machineHive.get();
    if (const LSTATUS s = view.userHive->changeCount(&now.userChanges); s != ERROR_SUCCESS)
        return s;
    if (const LSTATUS s = view.machineHive->changeCount(&now.machineChanges); s != ERROR_SUCCESS)
        return s;
    *stamp = now;
    return ERROR_SUCCESS;
}

QString registryErrorText(LSTATUS status) {
    // This is the last file recorded as unreadable, not one tied to `status`, so it is named only
    // for the two error codes that concern hive files.
    const QString file = detail::lastUnreadableHiveFile();
    if (file.isEmpty())
        return systemErrorText(status);
    const QString named = QStringLiteral("The registry file \"%1\"").arg(QDir::toNativeSeparators(file));
    if (status == ERROR_REGISTRY_CORRUPT)
        return named + QStringLiteral(" is damaged or unreadable.");
    if (status == ERROR_REGISTRY_IO_FAILED)
        return named + QStringLiteral(" could not be read or written.");
    return systemErrorText(status);
}

LSTATUS regOpenKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM samDesired, HKEY* result) {
    return openOrCreate(key, subKey, samDesired, result, nullptr, false);
}

LSTATUS regCreateKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM samDesired, HKEY* result,
                       DWORD* disposition) {
    if (options > REG_OPTION_VOLATILE)
        return ERROR_INVALID_PARAMETER;
    return openOrCreate(key, subKey, samDesired, result, disposition, true);
}

LSTATUS regCloseKey(HKEY key) {
    // Predefined roots have no entry in the table, so closing one does nothing and succeeds.
    if (isRoot(key))
        return ERROR_SUCCESS;
    return handles().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS regFlushKey(HKEY key) {
    OpenKey open;
    if (const LSTATUS s = resolve(key, &open); s != ERROR_SUCCESS)
        return s;
    // A plain key has one hive and a classes key two; the unset ones are skipped. The first
    // failure ends the loop.
    for (const HivePtr& hive : {open.plain.hive, open.userHive, open.machineHive})
        if (hive)
            if (const LSTATUS s = hive->flush(); s != ERROR_SUCCESS)
                return s;
    return ERROR_SUCCESS;
}

// `value` may be null to ask only whether the value exists; it is left alone on failure.
LSTATUS regGetValue(HKEY key, const QString& valueName, RegValue* value) {
    if (const LSTATUS s = checkValueName(valueName); s != ERROR_SUCCESS)
        return s;
    OpenKey open;
    if (const LSTATUS s = resolveWithAccess(key, KEY_QUERY_VALUE, &open); s != ERROR_SUCCESS)
        return s;
    // This view has no layers to search, so its generated values are compared one by one.
    if (open.odbcView) {
        std::vector<detail::NamedValue> values;
        if (const LSTATUS s = mergedValues(open, &values); s != ERROR_SUCCESS)
            return s;
        for (detail::NamedValue& v : values)
            if (detail::foldName(v.name) == detail::foldName(valueName)) {
                if (value)
                    *value = std::move(v.value);
                return ERROR_SUCCESS;
            }
        return ERROR_FILE_NOT_FOUND;
    }
    std::vector<Layer> layers;
    if (const LSTATUS s = readLayers(open, &layers); s != ERROR_SUCCESS)
        return s;
    RegValue found;
    for (const Layer& layer : layers) {
        const LSTATUS s = layer.hive->getValue(layer.id, valueName, &found);
        // Only a missing value moves on to the next layer, so one set only in the machine's hive
        // is still found. Any other error ends the search, rather than passing off the machine's
        // data as the user's.
        if (s == ERROR_FILE_NOT_FOUND)
            continue;
        if (s == ERROR_SUCCESS && value)
            *value = std::move(found);
        return s;
    }
    return ERROR_FILE_NOT_FOUND;
}

namespace {
// Checks the value name and the key's set-value access, then changes the value
// in the layer that writes go to.
template <class Change>
LSTATUS changeValue(HKEY key, const QString& valueName, Change change) {
    if (const LSTATUS s = checkValueName(valueName); s != ERROR_SUCCESS)
        return s;
    OpenKey open;
    if (const LSTATUS s = resolveWithAccess(key, KEY_SET_VALUE, &open); s != ERROR_SUCCESS)
        return s;
    Layer target;
    // writeLayer() refuses the ODBC view, so `change` is always given a key of a real hive.
    if (const LSTATUS s = writeLayer(open, &target); s != ERROR_SUCCESS)
        return s;
    return change(target);
}
}  // namespace

LSTATUS regPutValue(HKEY key, const QString& valueName, const RegValue& value) {
    // Capturing by reference is fine, as changeValue() runs the function before it returns.
    return changeValue(key, valueName,
                       [&](const Layer& target) { return target.hive->setValue(target.id, valueName, value); });
}

LSTATUS regQueryValueEx(HKEY key, const QString& valueName, DWORD* type, std::uint8_t* data, DWORD* dataSize) {
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    RegValue value;
    if (const LSTATUS s = regGetValue(key, valueName, &value); s != ERROR_SUCCESS)
        return s;
    // Set before the copy, so the caller learns the type even when the buffer turns out too small.
    if (type)
        *type = value.type();
    return copyData(value.toAnsiBytes(), data, dataSize);
}

LSTATUS regSetValueEx(HKEY key, const QString& valueName, DWORD type, const std::uint8_t* data, DWORD size) {
    if (!data && size > 0)
        return ERROR_INVALID_PARAMETER;
    // Null data with size 0 is allowed and stores an empty value.
    const QByteArray bytes(reinterpret_cast<const char*>(data), data ? static_cast<qsizetype>(size) : 0);
    return regPutValue(key, valueName, RegValue::fromAnsiBytes(type, bytes));
}

LSTATUS regDeleteValue(HKEY key, const QString& valueName) {
    return changeValue(key, valueName,
                       [&](const Layer& target) { return target.hive->deleteValue(target.id, valueName); });
}

LSTATUS regDeleteKey(HKEY key, const QString& subKey) { return deleteSubKey(key, subKey, false); }

LSTATUS regDeleteTree(HKEY key, const QString& subKey) { return deleteSubKey(key, subKey, true); }

// The merged list is built anew for each call, so adding or deleting keys between calls shifts the
// indexes. To delete while enumerating, go from the highest index down or collect the names first.
LSTATUS regEnumKeyEx(HKEY key, DWORD index, QString* name) {
    OpenKey open;
    if (const LSTATUS s = resolveWithAccess(key, KEY_ENUMERATE_SUB_KEYS, &open); s != ERROR_SUCCESS)
        return s;
    QStringList names;
    if (const LSTATUS s = mergedSubKeys(open, &names); s != ERROR_SUCCESS)
        return s;
    if (index >= static_cast<DWORD>(names.size()))
        return ERROR_NO_MORE_ITEMS;
    if (name)
        *name = names.at(index);
    return ERROR_SUCCESS;
}

LSTATUS regEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize) {
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    QString found;
    if (const LSTATUS s = regEnumKeyEx(key, index, &found); s != ERROR_SUCCESS)
        return s;
    return copyName(found, name, nameSize);
}

LSTATUS regEnumValue(HKEY key, DWORD index, QString* name, RegValue* value) {
    OpenKey open;
    if (const LSTATUS s = resolveWithAccess(key, KEY_QUERY_VALUE, &open); s != ERROR_SUCCESS)
        return s;
    std::vector<detail::NamedValue> values;
    if (const LSTATUS s = mergedValues(open, &values); s != ERROR_SUCCESS)
        return s;
    // Indexes count the merged list, so values hidden by the user's hive take no number.
    if (index >= values.size())
        return ERROR_NO_MORE_ITEMS;
    if (name)
        *name = values[index].name;
    if (value)
        *value = values[index].value;
    return ERROR_SUCCESS;
}

LSTATUS regEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* type, std::uint8_t* data,
                     DWORD* dataSize) {
    if (!name || !nameSize || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    QString found;
    RegValue value;
    if (const LSTATUS s = regEnumValue(key, index, &found, &value); s != ERROR_SUCCESS)
        return s;
    // The name is copied first; if it does not fit, neither type nor data is touched. If only the
    // data does not fit, `nameSize` already holds the returned length: for "Path" a size of 5 has
    // become 4, which is too small for a retry, so the caller must reset it.
    if (const LSTATUS s = copyName(found, name, nameSize); s != ERROR_SUCCESS)
        return s;
    if (type)
        *type = value.type();
    return copyData(value.toAnsiBytes(), data, dataSize);
}

// Counts and lengths refer to the merged view, as the enumeration calls see it. Name lengths are
// in UTF-16 units without the NUL, while value lengths are in bytes of the ANSI form.
LSTATUS regQueryInfoKey(HKEY key, RegKeyInfo* info) {
    if (!info)
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    if (const LSTATUS s = resolveWithAccess(key, KEY_QUERY_VALUE, &open); s != ERROR_SUCCESS)
        return s;
    QStringList names;
    std::vector<detail::NamedValue> values;
    if (const LSTATUS s = mergedSubKeys(open, &names); s != ERROR_SUCCESS)
        return s;
    if (const LSTATUS s = mergedValues(open, &values); s != ERROR_SUCCESS)
        return s;
    *info = RegKeyInfo{};
    info->subKeys = static_cast<DWORD>(names.size());
    for (const QString& name : names)
        info->maxSubKeyLength = std::max(info->maxSubKeyLength, static_cast<DWORD>(name.size()));
    info->values = static_cast<DWORD>(values.size());
    for (const detail::NamedValue& value : values) {
        info->maxValueNameLength = std::max(info->maxValueNameLength, static_cast<DWORD>(value.name.size()));
        info->maxValueLength =
            std::max(info->maxValueLength, static_cast<DWORD>(value.value.toAnsiBytes().size()));
    }
    return ERROR_SUCCESS;
}

QStringList subKeyNames(HKEY key, const QString& subKey, LSTATUS* status) {
    QStringList names;
    LSTATUS s = ERROR_SUCCESS;
    // The temporary handle is closed when `opened` goes out of scope, on every way out.
    const RegKey opened = RegKey::open(key, subKey, KEY_ENUMERATE_SUB_KEYS, &s);
    OpenKey open;
    // Each step stores its status in `s` and runs only if the one before succeeded, so `status`
    // reports the first failure. Clearing drops names collected from one hive before the other
    // failed.
    if (opened && (s = resolve(opened.handle(), &open)) == ERROR_SUCCESS && (s = mergedSubKeys(open, &names)) != ERROR_SUCCESS)
        names.clear();
    if (status)
        *status = s;
    return names;
}

// Any failure gives an empty list, which looks the same as a key without values.
QStringList valueNames(HKEY key, const QString& subKey) {
    QStringList names;
    const RegKey opened = RegKey::open(key, subKey, KEY_QUERY_VALUE);
    OpenKey open;
    std::vector<detail::NamedValue> values;
    if (opened && resolve(opened.handle(), &open) == ERROR_SUCCESS && mergedValues(open, &values) == ERROR_SUCCESS)
        for (const detail::NamedValue& value : values)
            names.append(value.name);
    return names;
}

// ---- RegKey ---------------------------------------------------------------

RegKey& RegKey::operator=(RegKey&& other) noexcept {
    // Without this test, assigning an object to itself would close its handle and leave it Null.
    if (this != &other) {
        close();
        m_key = other.release();
    }
    return *this;
}

RegKey RegKey::open(HKEY parent, const QString& subKey, REGSAM access, LSTATUS* status) {
    HKEY key = HKEY::Null;
    const LSTATUS s = regOpenKeyEx(parent, subKey, 0, access, &key);
    if (status)
        *status = s;
    // A failed open gives an object holding Null, which closes nothing.
    return RegKey(s == ERROR_SUCCESS ? key : HKEY::Null);
}

RegKey RegKey::create(HKEY parent, const QString& subKey, REGSAM access, LSTATUS* status, DWORD* disposition) {
    HKEY key = HKEY::Null;
    const LSTATUS s = regCreateKeyEx(parent, subKey, REG_OPTION_NON_VOLATILE, access, &key, disposition);
    if (status)
        *status = s;
    return RegKey(s == ERROR_SUCCESS ? key : HKEY::Null);
}

// Passes ownership to the caller, who must then close the handle.
HKEY RegKey::release() noexcept {
    const HKEY key = m_key;
    m_key = HKEY::Null;
    return key;
}

void RegKey::close() noexcept {
    if (m_key != HKEY::Null)
        regCloseKey(release());
}

}  // namespace win
