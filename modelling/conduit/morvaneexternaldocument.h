#pragma once

// MorvaneExternalDocument: a link from an element to a file or address.

#include "elementholder.h"

#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvaneExternalDocument final : public com::AutomationObject<MorvaneExternalDocument, IMorvaneExternalDocument>,
                                      public ElementHolder<tessik::TessikDocumentLink> {
public:
    QString Path() override;
    // The owner of a known kind; a failure during the walk gives what was reached.
    Ptr<IMorvaneItem> ParentItem() override;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlmorvaneconduit
