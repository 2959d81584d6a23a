#pragma once

#include "basecomp/interfaces.h"
#include "basecomp/wrappedobject.h"

namespace basecomp {

// VlBaseComp.Document: a repository document, read-only: Name, GUID, Key.
class Document final : public com::AutomationObject<Document, IDocument>, public WrappedObject, public NamedItemMembers<Document> {
public:
    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
