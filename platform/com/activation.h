#pragma once

// Creation by programmatic identifier or class id (CreateObject,
// CoCreateInstance, GetObject).

#include "com/classfactory.h"
#include "com/dispatchable.h"
#include "com/guid.h"
#include "com/object.h"
#include "com/registration.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>

namespace com {

// Creates an object of the class: first a class object registered in this
// process (registerClassObject), then the registration in the registry: an
// in-process server library is loaded (and kept loaded) and asked for its
// factory; a local server goes to the local-server activator. An unknown
// ProgID, an unregistered class, a library that does not load or lacks the
// entry points, and a class the library does not make all raise error 429
// "ActiveX component can't create object" (the loader's reason is logged on
// the "vl.com" category). What the factory itself raises passes through, and
// so does a registry that cannot be read (registration.h: a damaged hive file
// is named, not taken for a class that is not registered).
Ptr<Dispatchable> createObject(QStringView progId);
Ptr<Dispatchable> createObject(const Guid& clsid);
// The same creation, with the object queried for I (13 when it lacks it).
template <class I>
Ptr<I> createObjectAs(QStringView progId) {
    Ptr<I> typed = createObject(progId).template query<I>();
    if (!typed)
        throw Error(kErrTypeMismatch);
    return typed;
}
// The class factory (CoGetClassObject); 429 as above.
Ptr<ClassFactory> getClassObject(const Guid& clsid);
// The class id of a ProgID; std::nullopt when unknown.
std::optional<Guid> clsidFromProgId(QStringView progId);

// Class objects registered by this process (CoRegisterClassObject), found
// before the registry. Revoke with the returned cookie.
using ClassObjectCookie = uint32_t;
ClassObjectCookie registerClassObject(const Guid& clsid, const QString& progId, Ptr<ClassFactory> factory);
void revokeClassObject(ClassObjectCookie cookie) noexcept;

// Starts or reaches a local server's object for a class registered with
// LocalServer32. Until one is installed such classes fail with 429.
using LocalServerActivator = std::function<Ptr<Dispatchable>(const ClassRegistration& registration)>;
void setLocalServerActivator(LocalServerActivator activator);

// GetObject(path, progId):
// - path omitted (std::nullopt): the running object registered for progId in
//   the running-object table, else error 429;
// - path empty (GetObject("", progId)): a new object, as createObject;
// - a non-empty path (a file moniker) is not supported: error 432.
Ptr<Dispatchable> getObject(const std::optional<QString>& path, QStringView progId);

}  // namespace com
