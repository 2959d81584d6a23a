#pragma once

#include "basecomp/externalproject.h"
#include "basecomp/interfaces.h"
#include "basecomp/itemcollection.h"

namespace basecomp {

// VlBaseComp.ExternalProjects: the related projects of a project (ItemCollection).
class ExternalProjects final : public com::AutomationObject<ExternalProjects, IExternalProjects>, public ItemCollection<ExternalProject> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
