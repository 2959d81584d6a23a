#pragma once

#include "basecomp/view.h"
#include "basecomp/interfaces.h"
#include "basecomp/itemcollection.h"

namespace basecomp {

// VlBaseComp.Views: the views of a project (ItemCollection).
class Views final : public com::AutomationObject<Views, IViews>, public ItemCollection<View> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
