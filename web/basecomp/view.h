#pragma once

#include "basecomp/interfaces.h"
#include "basecomp/wrappedobject.h"

namespace basecomp {

// VlBaseComp.View: a repository view, read-only: Name, GUID, Key.
class View final : public com::AutomationObject<View, IView>, public WrappedObject, public NamedItemMembers<View> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
