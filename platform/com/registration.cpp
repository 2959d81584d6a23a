/*
 * Writes, reads and removes the registry entries of classes and type libraries. Writes and
 * deletions pass their status to check, which raises SELFREG_E_CLASS, while reads go through
 * checkRead, which lets a missing key count as nothing. Class lookups share one cache that is
 * valid only for the current stamp of the classes hives. A lookup by ProgID first finds the CLSID
 * and then reads the class key, so both kinds of lookup end in the same reader.
 */
#include "com/registration.h"

#include "com/error.h"
#include "win/registry.h"
#include "win/textkey.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <mutex>

namespace com {

namespace {

const QString kClsidKey = QStringLiteral("CLSID\\");
const QString kInproc = QStringLiteral("InprocServer32");
const QString kLocal = QStringLiteral("LocalServer32");
const QString kProgrammable = QStringLiteral("Programmable");
const QString kTypeLib = QStringLiteral("TypeLib");
const QString kTypeLibPlatform = QStringLiteral("win32");

[[noreturn]] void registrationFailed(const QString& what) {
    throw Error(SELFREG_E_CLASS, QStringLiteral("com.registration"), what);
}

void check(win::LSTATUS status, const QString& key) {
    if (status != win::ERROR_SUCCESS)
        registrationFailed(QStringLiteral("Cannot write HKEY_CLASSES_ROOT\\%1: %2")
                               .arg(key, win::registryErrorText(status)));
}

// A key or value that is not there reads as nothing; any other failure (a damaged or unreadable
// hive file) raises the Win32 code as an HRESULT with its text, so that it is not taken for a
// class that is not registered.
void checkRead(win::LSTATUS status) {
    if (status != win::ERROR_SUCCESS && status != win::ERROR_FILE_NOT_FOUND && status != win::ERROR_KEY_DELETED)
        throw Error(makeHresult(0x80070000u | uint32_t(status)), QStringLiteral("com.registration"), win::registryErrorText(status));
}

// A ProgID names one key directly below HKEY_CLASSES_ROOT.
bool isValidProgId(QStringView progId) {
    // The empty test must come first because front() needs a character. A backslash would reach
    // into a subkey, and CLSID is the key that holds the classes themselves.
    return !progId.isEmpty() && progId.size() <= 255 && !progId.contains(u'\\') && !progId.front().isDigit() &&
           progId.compare(u"CLSID", Qt::CaseInsensitive) != 0;
}

// Callers cannot tell a missing value from an empty one: both come back as an empty string.
QString value(const QString& key, const QString& name = QString(), win::HKEY parent = win::HKEY_CLASSES_ROOT) {
    win::LSTATUS status = win::ERROR_SUCCESS;
    const std::optional<QString> text = win::readString(parent, key, name, &status);
    checkRead(status);
    return text.value_or(QString());
}

bool exists(const QString& key) {
    win::LSTATUS status = win::ERROR_SUCCESS;
    const bool found = win::keyExists(win::HKEY_CLASSES_ROOT, key, &status);
    checkRead(status);
    return found;
}

}  // namespace

void writeClassRegistration(const ClassRegistration& r) {
    // A bad ProgID or a null CLSID is refused before the first entry is written.
    if (!isValidProgId(r.progId))
        registrationFailed(QStringLiteral("'%1' is not a valid programmatic identifier").arg(r.progId));
    if (r.clsid.isNull())
        registrationFailed(QStringLiteral("The class %1 has no class identifier").arg(r.progId));
    const QString clsid = r.clsid.toString();
    const QString classKey = kClsidKey + clsid;
    const QString description = r.description.isEmpty() ? r.progId : r.description;
    // Checks each write on its own, so the first failure raises with the key it happened on and
    // the later entries are not attempted.
    auto put = [](const QString& key, const QString& name, const QString& text) {
        check(win::writeString(win::HKEY_CLASSES_ROOT, key, name, text), key);
    };
    put(r.progId, QString(), description);
    put(r.progId + QStringLiteral("\\CLSID"), QString(), clsid);
    put(classKey, QString(), description);
    put(classKey + QStringLiteral("\\ProgID"), QString(), r.progId);
    // A class may have both kinds of server. An empty path writes no key, and it does not remove
    // one left by an earlier registration.
    if (!r.inprocServer.isEmpty()) {
        put(classKey + u'\\' + kInproc, QString(), r.inprocServer);
        put(classKey + u'\\' + kInproc, QStringLiteral("ThreadingModel"), r.threadingModel);
    }
    if (!r.localServer.isEmpty())
        put(classKey + u'\\' + kLocal, QString(), r.localServer);
    // Both ProgIDs carry the CLSID, so either one finds the class; CurVer leads from the
    // version-independent name to the versioned one.
    if (!r.versionIndependentProgId.isEmpty()) {
        if (!isValidProgId(r.versionIndependentProgId))
            registrationFailed(QStringLiteral("'%1' is not a valid programmatic identifier").arg(r.versionIndependentProgId));
        put(r.versionIndependentProgId, QString(), description);
        put(r.versionIndependentProgId + QStringLiteral("\\CLSID"), QString(), clsid);
        put(r.versionIndependentProgId + QStringLiteral("\\CurVer"), QString(), r.progId);
        put(classKey + QStringLiteral("\\VersionIndependentProgID"), QString(), r.versionIndependentProgId);
    }
    // Programmable is a marker without a value: its presence is the information, so the key is
    // created rather than a string written. Reading it back tests only whether the key exists.
    if (r.programmable) {
        win::LSTATUS status = win::ERROR_SUCCESS;
        win::RegKey::create(win::HKEY_CLASSES_ROOT, classKey + u'\\' + kProgrammable, win::KEY_ALL_ACCESS, &status);
        check(status, classKey + u'\\' + kProgrammable);
    }
    if (!r.typeLib.isNull())
        put(classKey + u'\\' + kTypeLib, QString(), r.typeLib.toString());
}

void removeClassRegistration(const Guid& clsid, QStringView progId) {
    const QString classKey = kClsidKey + clsid.toString();
    if (exists(classKey)) {
        const win::LSTATUS status = win::regDeleteTree(win::HKEY_CLASSES_ROOT, classKey);
        // The key may have gone between the existence test and the deletion; that counts as
        // removed.
        if (status != win::ERROR_SUCCESS && status != win::ERROR_FILE_NOT_FOUND)
            check(status, classKey);
    }
    // The class key is already gone at this point, so an unusable ProgID only skips the second
    // half.
    if (!isValidProgId(progId))
        return;
    const QString progIdKey = progId.toString();
    const std::optional<Guid> registered = Guid::tryParse(value(progIdKey + QStringLiteral("\\CLSID")));
    // A ProgID that has since been registered for another class keeps its entry, so removing the
    // old class does not cut off the new one.
    if (registered && *registered == clsid) {
        const win::LSTATUS status = win::regDeleteTree(win::HKEY_CLASSES_ROOT, progIdKey);
        if (status != win::ERROR_SUCCESS && status != win::ERROR_FILE_NOT_FOUND)
            check(status, progIdKey);
    }
}

namespace {

// Registrations read through the classes view, kept while its hives are unchanged: a program
// creating objects in a loop reads each class's keys once.
class RegistrationCache {
public:
    // Returns the kept answer for key, or calls read and keeps its result. The lock is not held
    // during read, so slow registry access does not block other threads; two threads may therefore
    // read the same key at once. When read throws, nothing is kept.
    template <class Read>
    std::optional<ClassRegistration> find(const QString& key, Read&& read) {
        win::ClassesRootStamp now;
        checkRead(win::classesRootStamp(&now));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The stamp does not tell which entry changed, so a new one drops them all.
            if (now != m_stamp) {
                m_found.clear();
                m_stamp = now;
            }
            // A class that was not found is kept too: the stored nullopt is returned as an answer,
            // without another read.
            if (const auto kept = m_found.constFind(key); kept != m_found.constEnd())
                return *kept;
        }
        std::optional<ClassRegistration> found = read();
        std::lock_guard<std::mutex> lock(m_mutex);
        // Another thread may have moved m_stamp on while read ran; the result could then be out of
        // date and is returned without being kept. If the hives changed but no thread has noticed
        // yet, the entry goes in under the old stamp and the next find clears it.
        if (now == m_stamp)
            m_found.insert(key, found);
        return found;
    }

private:
    // Guards m_stamp and m_found, which belong together: the entries hold only for that stamp.
    std::mutex m_mutex;
    win::ClassesRootStamp m_stamp;
    QHash<QString, std::optional<ClassRegistration>> m_found;
};

RegistrationCache& registrationCache() {
    static RegistrationCache cache;
    return cache;
}

std::optional<ClassRegistration> readClassRegistration(const Guid& clsid) {
    // The class key is opened once; its values and subkeys are read through it.
    win::LSTATUS status = win::ERROR_SUCCESS;
    const win::RegKey classKey = win::RegKey::open(win::HKEY_CLASSES_ROOT, kClsidKey + clsid.toString(), win::KEY_READ, &status);
    checkRead(status);
    if (!classKey)
        return std::nullopt;
    // Names are relative to the open class key, so an empty subKey reads the class key itself, as
    // for the description.
    const auto read = [&](const QString& subKey, const QString& name = QString()) { return value(subKey, name, classKey.handle()); };
    ClassRegistration r;
    r.clsid = clsid;
    r.description = read(QString());
    r.progId = read(QStringLiteral("ProgID"));
    r.inprocServer = read(kInproc);
    // This replaces the struct's "Apartment" default: a class without the value reads back with an
    // empty threading model.
    r.threadingModel = read(kInproc, QStringLiteral("ThreadingModel"));
    r.localServer = read(kLocal);
    r.versionIndependentProgId = read(QStringLiteral("VersionIndependentProgID"));
    // exists looks only from HKEY_CLASSES_ROOT, so the full path is built again here.
    r.programmable = exists(kClsidKey + clsid.toString() + u'\\' + kProgrammable);
    // A TypeLib text that does not parse leaves the default Guid instead of failing the whole
    // lookup.
    r.typeLib = Guid::tryParse(read(kTypeLib)).value_or(Guid());
    return r;
}

std::optional<ClassRegistration> readClassRegistration(QStringView progId) {
    const std::optional<Guid> clsid =
        Guid::tryParse(value(progId.toString() + QStringLiteral("\\CLSID")));
    if (!clsid)
        return std::nullopt;
    std::optional<ClassRegistration> r = readClassRegistration(*clsid);
    // The class key's own ProgID wins, so a version-independent name normally yields the versioned
    // one; the name asked for only fills a gap.
    if (r && r->progId.isEmpty())
        r->progId = progId.toString();
    return r;
}

}  // namespace

std::optional<ClassRegistration> findClassRegistration(const Guid& clsid) {
    return registrationCache().find(clsid.toString(), [&] { return readClassRegistration(clsid); });
}

std::optional<ClassRegistration> findClassRegistration(QStringView progId) {
    if (!isValidProgId(progId))
        return std::nullopt;
    // Folding the case lets "Lib.Item" and "lib.item" share an entry. The trailing backslash keeps
    // ProgID entries apart from CLSID entries, since a valid ProgID cannot contain one.
    return registrationCache().find(win::caseFoldedKey(progId.toString()) + u'\\',
                                    [&] { return readClassRegistration(progId); });
}

std::vector<ClassRegistration> registeredClasses() {
    std::vector<ClassRegistration> classes;
    win::LSTATUS status = win::ERROR_SUCCESS;
    const QStringList names = win::subKeyNames(win::HKEY_CLASSES_ROOT, QString(), &status);
    checkRead(status);
    for (const QString& name : names) {
        // Other keys live directly below HKEY_CLASSES_ROOT too; only those with a CLSID subkey are
        // taken for ProgIDs.
        if (!isValidProgId(name) || !exists(name + QStringLiteral("\\CLSID")))
            continue;
        if (std::optional<ClassRegistration> r = findClassRegistration(QStringView(name))) {
            // The registration may carry the versioned ProgID although name is the
            // version-independent one. Restoring name lists the class once under each of its
            // ProgIDs.
            r->progId = name;
            classes.push_back(std::move(*r));
        }
    }
    std::sort(classes.begin(), classes.end(), [](const ClassRegistration& a, const ClassRegistration& b) {
        return a.progId.compare(b.progId, Qt::CaseInsensitive) < 0;
    });
    return classes;
}

namespace {

QString typeLibKey(const Guid& id) {
    return kTypeLib + u'\\' + id.toString();
}

QString typeLibVersionKey(const Guid& id, uint16_t major, uint16_t minor) {
    // Both numbers are written in hexadecimal: version 1.10 becomes "1.a".
    return typeLibKey(id) + u'\\' + QString::number(major, 16) + u'.' + QString::number(minor, 16);
}

QString localeKey(uint32_t locale) {
    // Hexadecimal without leading zeros: 1033 becomes "409".
    return QString::number(locale, 16);
}

}  // namespace

void writeTypeLibRegistration(const TypeLibRegistration& r) {
    if (r.id.isNull())
        registrationFailed(QStringLiteral("The type library has no identifier"));
    const QString key = typeLibVersionKey(r.id, r.majorVersion, r.minorVersion);
    auto put = [](const QString& k, const QString& name, const QString& text) {
        check(win::writeString(win::HKEY_CLASSES_ROOT, k, name, text), k);
    };
    put(key, QString(), r.helpText);
    put(key + QStringLiteral("\\FLAGS"), QString(), QStringLiteral("0"));
    // absolutePath drops the file name, so a library at /opt/lib/a.so gives /opt/lib.
    put(key + QStringLiteral("\\HELPDIR"), QString(), QFileInfo(r.path).absolutePath());
    put(key + u'\\' + localeKey(r.locale) + u'\\' + kTypeLibPlatform, QString(), r.path);
}

void removeTypeLibRegistration(const Guid& id, uint16_t majorVersion, uint16_t minorVersion) {
    const QString key = typeLibVersionKey(id, majorVersion, minorVersion);
    if (exists(key)) {
        const win::LSTATUS status = win::regDeleteTree(win::HKEY_CLASSES_ROOT, key);
        if (status != win::ERROR_SUCCESS && status != win::ERROR_FILE_NOT_FOUND)
            check(status, key);
    }
    const QString libraryKey = typeLibKey(id);
    win::LSTATUS status = win::ERROR_SUCCESS;
    if (exists(libraryKey) && win::subKeyNames(win::HKEY_CLASSES_ROOT, libraryKey, &status).isEmpty()) {
        // Checked before the deletion, so that a failed listing is not taken for a library with no
        // versions left.
        checkRead(status);
        status = win::regDeleteTree(win::HKEY_CLASSES_ROOT, libraryKey);
        if (status != win::ERROR_SUCCESS && status != win::ERROR_FILE_NOT_FOUND)
            check(status, libraryKey);
    }
}

std::optional<TypeLibRegistration> findTypeLibRegistration(const Guid& id, uint16_t majorVersion,
                                                           uint16_t minorVersion) {
    const QString key = typeLibVersionKey(id, majorVersion, minorVersion);
    if (!exists(key))
        return std::nullopt;
    TypeLibRegistration r;
    r.id = id;
    r.majorVersion = majorVersion;
    r.minorVersion = minorVersion;
    r.helpText = value(key);
    win::LSTATUS status = win::ERROR_SUCCESS;
    for (const QString& sub : win::subKeyNames(win::HKEY_CLASSES_ROOT, key, &status)) {
        bool isLocale = false;
        const uint32_t locale = sub.toUInt(&isLocale, 16);
        // FLAGS and HELPDIR sit beside the locale keys but are not hexadecimal numbers, so they
        // drop out here. With several locales the last one listed wins; with none the path stays
        // empty.
        if (isLocale && exists(key + u'\\' + sub + u'\\' + kTypeLibPlatform)) {
            r.locale = locale;
            r.path = value(key + u'\\' + sub + u'\\' + kTypeLibPlatform);
        }
    }
    // A listing that failed raises here instead of returning an entry without its path.
    checkRead(status);
    return r;
}

}  // namespace com
