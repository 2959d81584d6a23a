#pragma once

#include "basecomp/package.h"
#include "basecomp/interfaces.h"
#include "basecomp/itemcollection.h"

namespace basecomp {

// VlBaseComp.Packages: packages of a project (ItemCollection).
class Packages final : public com::AutomationObject<Packages, IPackages>, public ItemCollection<Package> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
