/*
 * Turns a ProgID or class id into an object or a class factory. Class objects of this process are
 * looked up first, then the registration, which leads to an in-process library or, for
 * createObject, to the local-server activator. Failures found on the way go through cannotCreate,
 * which logs the reason and raises error 429. The activator is the one piece of state kept here,
 * guarded by g_activatorMutex.
 */
#include "com/activation.h"

#include "classregistry_p.h"
#include "com/error.h"
#include "com/remote/localactivator.h"
#include "com/runningobjects.h"

#include <QLoggingCategory>

#include <mutex>

Q_LOGGING_CATEGORY(lcComActivation, "vl.com")

namespace com {

namespace {

std::mutex g_activatorMutex;
// Being a local static, the default is in place at first use. Callers hold g_activatorMutex while
// they read or replace it.
LocalServerActivator& activator() {
    static LocalServerActivator instance = &remote::activateLocalServer;
    return instance;
}

// The caller gets only the error number; the reason goes to the log. Being noreturn, it lets
// factoryFor end without a return value.
[[noreturn]] void cannotCreate(const QString& what, const QString& reason) {
    qCWarning(lcComActivation).noquote() << "cannot create" << what << "-" << reason;
    throw Error(kErrCantCreateObject);
}

Ptr<ClassFactory> factoryFor(const ClassRegistration& registration, const QString& what) {
    if (!registration.inprocServer.isEmpty()) {
        QString reason;
        Ptr<ClassFactory> factory = detail::classObjectFromLibrary(registration.inprocServer, registration.clsid, &reason);
        if (!factory)
            cannotCreate(what, reason);
        return factory;
    }
    // getClassObject gets here for a class with only a local server, which createObject could have
    // started.
    cannotCreate(what, QStringLiteral("the class %1 has no in-process server").arg(registration.clsid.toString()));
}

Ptr<Dispatchable> createRegistered(const ClassRegistration& registration, const QString& what) {
    // When both kinds of server are registered, the in-process one is used.
    if (registration.inprocServer.isEmpty() && !registration.localServer.isEmpty()) {
        LocalServerActivator start;
        {
            // The activator is copied under the lock and called after its release. It may take
            // long or install another activator, which would deadlock if the mutex were still
            // held.
            std::lock_guard lock(g_activatorMutex);
            start = activator();
        }
        if (!start)
            cannotCreate(what, QStringLiteral("local servers cannot be started (%1)").arg(registration.localServer));
        Ptr<Dispatchable> object = start(registration);
        if (!object)
            cannotCreate(what, QStringLiteral("the local server %1 gave no object").arg(registration.localServer));
        return object;
    }
    Ptr<Dispatchable> object = factoryFor(registration, what)->createInstance();
    if (!object)
        cannotCreate(what, QStringLiteral("the class factory gave no object"));
    return object;
}

}  // namespace

Ptr<Dispatchable> createObject(QStringView progId) {
    const QString what = progId.toString();
    if (Ptr<ClassFactory> factory = detail::findClassObject(progId))
        return factory->createInstance();
    std::optional<ClassRegistration> registration = findClassRegistration(progId);
    if (!registration)
        cannotCreate(what, QStringLiteral("no class is registered under this programmatic identifier"));
    // The first search went by ProgID. This one finds a class object that this process registered
    // for the same class under another ProgID.
    if (Ptr<ClassFactory> factory = detail::findClassObject(registration->clsid))
        return factory->createInstance();
    return createRegistered(*registration, what);
}

Ptr<Dispatchable> createObject(const Guid& clsid) {
    if (Ptr<ClassFactory> factory = detail::findClassObject(clsid))
        return factory->createInstance();
    std::optional<ClassRegistration> registration = findClassRegistration(clsid);
    if (!registration)
        cannotCreate(clsid.toString(), QStringLiteral("the class is not registered"));
    return createRegistered(*registration, clsid.toString());
}

Ptr<ClassFactory> getClassObject(const Guid& clsid) {
    if (Ptr<ClassFactory> factory = detail::findClassObject(clsid))
        return factory;
    std::optional<ClassRegistration> registration = findClassRegistration(clsid);
    if (!registration)
        cannotCreate(clsid.toString(), QStringLiteral("the class is not registered"));
    return factoryFor(*registration, clsid.toString());
}

std::optional<Guid> clsidFromProgId(QStringView progId) {
    std::optional<ClassRegistration> registration = findClassRegistration(progId);
    if (!registration)
        return std::nullopt;
    return registration->clsid;
}

// An empty function is accepted and switches local servers off: creating such a class then fails
// with 429.
void setLocalServerActivator(LocalServerActivator start) {
    std::lock_guard lock(g_activatorMutex);
    activator() = std::move(start);
}

Ptr<Dispatchable> getObject(const std::optional<QString>& path, QStringView progId) {
    if (!path) {
        if (Ptr<Dispatchable> running = getActiveObject(progId))
            return running;
        // Thrown directly, so unlike the other 429 errors here it leaves no reason in the log.
        throw Error(kErrCantCreateObject);
    }
    if (path->isEmpty())
        return createObject(progId);
    throw Error(kErrFileOrClassNameNotFound);
}

}  // namespace com
