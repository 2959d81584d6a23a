#pragma once

#include "basecomp/document.h"
#include "basecomp/interfaces.h"
#include "basecomp/itemcollection.h"

namespace basecomp {

// VlBaseComp.Documents: the documents of a project (ItemCollection).
class Documents final : public com::AutomationObject<Documents, IDocuments>, public ItemCollection<Document> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
