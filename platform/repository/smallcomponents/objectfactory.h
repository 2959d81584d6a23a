#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

// VlObjectFactory.ObjectFactory: the user's running-object table (com/runningobjects.h), for
// callers that register, withdraw and find running objects by ProgID. A registration outlives
// the factory object that made it, until revoked.
class ObjectFactory final : public ServiceObject<ObjectFactory> {
public:
    static constexpr const char16_t* kProgId = u"VlObjectFactory.ObjectFactory";

    // The registration number (a Long in a Variant).
    com::Variant registerObject(const com::Variant& object, const QString& progId);
    // An unknown number raises 0x80070057.
    void revoke(int32_t registration);
    // Nothing when no object runs under the name.
    com::Ptr<com::Dispatchable> getRunningObject(const QString& name) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
