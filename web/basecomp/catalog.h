#pragma once

#include "basecomp/catalogitem.h"
#include "basecomp/interfaces.h"
#include "basecomp/itemcollection.h"

namespace basecomp {

// VlBaseComp.Catalog: the entries of the user's personal catalogue (ItemCollection).
class Catalog final : public com::AutomationObject<Catalog, ICatalog>, public ItemCollection<CatalogItem> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
