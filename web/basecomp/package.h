#pragma once

#include "basecomp/interfaces.h"
#include "basecomp/wrappedobject.h"

namespace basecomp {

class Packages;

// VlBaseComp.Package: a root package or a package of the repository, read by member name so
// both kinds work alike. HasChildPackages and ChildPackages are read afresh on every call.
class Package final : public com::AutomationObject<Package, IPackage>, public WrappedObject, public NamedItemMembers<Package> {
public:
    // True when the package has child packages (message 2001 on failure).
    bool hasChildPackages() const;
    // A new collection of the child packages (message 2002 on failure).
    com::Ptr<Packages> childPackages() const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
