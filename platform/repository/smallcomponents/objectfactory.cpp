/*
 * Offers the running object table to COM clients: an object registered under a ProgID can be
 * fetched by name until its registration is revoked.
 */
#include "repository/smallcomponents/objectfactory.h"

#include "com/error.h"
#include "com/runningobjects.h"

namespace repository {

com::Variant ObjectFactory::registerObject(const com::Variant& object, const QString& progId) {
    // A value that is no object and an object reference that is null both end as a null pointer
    // and raise error 91.
    const com::Ptr<com::Dispatchable> target = object.isObject() ? object.toObject() : com::Ptr<com::Dispatchable>();
    if (!target)
        throw com::Error(91);
    if (progId.trimmed().isEmpty())
        throw com::Error(5);
    // The cookie goes out as a 32-bit number, which the client hands back to revoke.
    return com::Variant(int32_t(com::registerActiveObject(target, progId)));
}

void ObjectFactory::revoke(int32_t registration) {
    com::revokeActiveObject(com::RotCookie(registration));
}

com::Ptr<com::Dispatchable> ObjectFactory::getRunningObject(const QString& name) const {
    return com::getActiveObject(name);
}

const com::DispatchTable& ObjectFactory::dispatchTable() {
    static const auto table = serviceTable<ObjectFactory>()
        .method("Register", &ObjectFactory::registerObject)
        .method("Revoke", &ObjectFactory::revoke)
        .method("GetRunningObject", &ObjectFactory::getRunningObject);
    return table;
}

}  // namespace repository
