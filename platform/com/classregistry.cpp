/*
 * Finds the factory for a class from two sources: class objects registered at run time, and
 * component libraries that are loaded on first request. Registrations sit in a list under a
 * cookie, which later revokes them, and libraries sit in a map under their path. One mutex guards
 * both containers. It is released before a library's entry point is called, so that call may
 * itself register or look up class objects.
 */
#include "classregistry_p.h"

#include "com/activation.h"
#include "com/module.h"

#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace com {

namespace {

struct ClassObjectEntry {
    ClassObjectCookie cookie;
    Guid clsid;
    QString progId;
    Ptr<ClassFactory> factory;
};

std::mutex g_mutex;
std::vector<ClassObjectEntry> g_classObjects;
// Raised before use, so the first cookie handed out is 1.
ClassObjectCookie g_lastCookie = 0;
// Loaded component libraries by path, never unloaded (objects and factories
// of a library may outlive any one creation), with the entry point resolved once.
struct LoadedLibrary {
    // QLibrary can be neither copied nor moved, so the map entry holds it by pointer.
    std::unique_ptr<QLibrary> library;
    GetClassObjectEntry entry = nullptr;
};
std::map<QString, LoadedLibrary> g_libraries;

}  // namespace

ClassObjectCookie registerClassObject(const Guid& clsid, const QString& progId, Ptr<ClassFactory> factory) {
    if (!factory)
        throw Error(E_INVALIDARG, QString(), QStringLiteral("A class object needs a factory"));
    std::lock_guard lock(g_mutex);
    g_classObjects.push_back({++g_lastCookie, clsid, progId, std::move(factory)});
    return g_lastCookie;
}

void revokeClassObject(ClassObjectCookie cookie) noexcept {
    // Declared before the lock so that it is destroyed after it: if this was the last reference,
    // the factory goes away with the mutex free. An unknown cookie changes nothing.
    Ptr<ClassFactory> released;
    std::lock_guard lock(g_mutex);
    for (auto it = g_classObjects.begin(); it != g_classObjects.end(); ++it) {
        if (it->cookie == cookie) {
            released = std::move(it->factory);
            g_classObjects.erase(it);
            break;
        }
    }
}

namespace detail {

Ptr<ClassFactory> findClassObject(const Guid& clsid) {
    std::lock_guard lock(g_mutex);
    // The oldest registration wins when a class is registered twice.
    for (const ClassObjectEntry& e : g_classObjects)
        if (e.clsid == clsid)
            return e.factory;
    return {};
}

Ptr<ClassFactory> findClassObject(QStringView progId) {
    std::lock_guard lock(g_mutex);
    // An entry without a progId is skipped, so an empty search text does not match it.
    for (const ClassObjectEntry& e : g_classObjects)
        if (!e.progId.isEmpty() && QStringView(e.progId).compare(progId, Qt::CaseInsensitive) == 0)
            return e.factory;
    return {};
}

Ptr<ClassFactory> classObjectFromLibrary(const QString& path, const Guid& clsid, QString* reason) {
    GetClassObjectEntry entry = nullptr;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_libraries.find(path);
        if (it == g_libraries.end()) {
            // These checks run only for a path not loaded yet. A failure before the map insertion
            // is not remembered, so the next request tries again.
            if (!QFileInfo(path).isAbsolute()) {
                *reason = QStringLiteral("the registered library path '%1' is not absolute").arg(path);
                return {};
            }
            if (!QFileInfo(path).isFile()) {
                *reason = QStringLiteral("the registered library %1 does not exist").arg(path);
                return {};
            }
            auto library = std::make_unique<QLibrary>(path);
            if (!library->load()) {
                *reason = QStringLiteral("cannot load %1: %2").arg(path, library->errorString());
                return {};
            }
            const auto resolved = reinterpret_cast<GetClassObjectEntry>(library->resolve(kGetClassObjectSymbol));
            // A library without the entry point is stored as well, with a null entry; later
            // requests are refused below without loading it again.
            it = g_libraries.emplace(path, LoadedLibrary{std::move(library), resolved}).first;
        }
        entry = it->second.entry;
    }
    if (!entry) {
        *reason = QStringLiteral("%1 is not a component library (no %2)").arg(path, QLatin1String(kGetClassObjectSymbol));
        return {};
    }
    ClassFactory* raw = nullptr;
    const Hresult hr = entry(&clsid, &raw);
    // Adopted before the result is checked, so a factory handed out along with a failure code is
    // still owned.
    Ptr<ClassFactory> factory = Ptr<ClassFactory>::adopt(raw);
    if (failed(hr) || !factory) {
        // A success code with no factory is reported as E_POINTER.
        const Error error = errorFromHresult(failed(hr) ? hr : E_POINTER);
        *reason = QStringLiteral("%1 does not make the class %2: %3").arg(path, clsid.toString(), error.description());
        return {};
    }
    return factory;
}

}  // namespace detail

}  // namespace com
