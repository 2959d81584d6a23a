/*
 * Answers the entry points of a component library from its ModuleInfo table: it hands out class
 * factories by class id and writes or removes the registration. The functions returning an Hresult
 * do their work inside guardHresult, so an exception becomes a failure code instead of leaving a
 * noexcept function. Registration goes from the classes to their type libraries to the library's
 * own step, and removal begins with that step.
 */
#include "com/module.h"

#include "com/error.h"
#include "com/registration.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

#include <dlfcn.h>

namespace com::module {

namespace {

// The type libraries the module's classes name, each once.
std::vector<const TypeLibrary*> typeLibrariesOf(const ModuleInfo& info) {
    // Compares addresses, not ids, so classes that share one TypeLibrary object yield it once, in
    // order of first use.
    std::vector<const TypeLibrary*> libraries;
    for (const ModuleClass& c : info.classes)
        if (c.typeLibrary && std::find(libraries.begin(), libraries.end(), c.typeLibrary) == libraries.end())
            libraries.push_back(c.typeLibrary);
    return libraries;
}

}  // namespace

Hresult getClassObject(const ModuleInfo& info, const Guid* clsid, ClassFactory** factory) noexcept {
    if (!clsid || !factory)
        return E_POINTER;
    *factory = nullptr;
    return guardHresult([&] {
        for (const ModuleClass& c : info.classes) {
            // detach() gives up the Ptr's reference, which then belongs to the caller.
            if (c.clsid == *clsid) {
                *factory = c.makeFactory().detach();
                return;
            }
        }
        // Reached when no class matched; *factory is still null.
        throw Error(CLASS_E_CLASSNOTAVAILABLE, QString::fromUtf8(info.name),
                    QStringLiteral("The library does not make the class %1").arg(clsid->toString()));
    });
}

QString libraryPath(const void* addressInModule) {
    Dl_info dl{};
    // dladdr returns zero when no loaded object contains the address.
    if (!dladdr(addressInModule, &dl) || !dl.dli_fname)
        throw Error(E_FAIL, QString(), QStringLiteral("Cannot find the file of the component library"));
    const QFileInfo file(QFile::decodeName(dl.dli_fname));
    const QString canonical = file.canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, so the absolute path, with
    // links unresolved, stands in.
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

Hresult registerServer(const ModuleInfo& info, const void* addressInModule) noexcept {
    return guardHresult([&] {
        // Looked up before anything is written, so a failure here leaves no partial registration.
        // COM_MODULE passes the address of a function defined in the library itself, which makes
        // dladdr name that library.
        const QString path = libraryPath(addressInModule);
        for (const ModuleClass& c : info.classes) {
            ClassRegistration r;
            r.progId = QString::fromUtf8(c.progId);
            r.clsid = c.clsid;
            r.description = c.description ? QString::fromUtf8(c.description) : r.progId;
            r.inprocServer = path;
            if (c.threadingModel)
                r.threadingModel = QString::fromUtf8(c.threadingModel);
            if (c.versionIndependentProgId)
                r.versionIndependentProgId = QString::fromUtf8(c.versionIndependentProgId);
            if (c.typeLibrary) {
                r.programmable = true;
                r.typeLib = c.typeLibrary->id;
            }
            writeClassRegistration(r);
        }
        for (const TypeLibrary* library : typeLibrariesOf(info))
            writeTypeLibRegistration(TypeLibRegistration{library->id, library->majorVersion, library->minorVersion,
                                                         QString::fromUtf8(library->helpText ? library->helpText : ""),
                                                         library->locale, path});
        if (info.steps.registerStep)
            info.steps.registerStep();
    });
}

Hresult unregisterServer(const ModuleInfo& info) noexcept {
    return guardHresult([&] {
        // If this step raises, the removals below do not run and the classes stay registered.
        if (info.steps.unregisterStep)
            info.steps.unregisterStep();
        for (const ModuleClass& c : info.classes) {
            removeClassRegistration(c.clsid, QString::fromUtf8(c.progId));
            if (c.versionIndependentProgId)
                removeClassRegistration(c.clsid, QString::fromUtf8(c.versionIndependentProgId));
        }
        for (const TypeLibrary* library : typeLibrariesOf(info))
            removeTypeLibRegistration(library->id, library->majorVersion, library->minorVersion);
    });
}

}  // namespace com::module
