#pragma once

#include "vb/interfaces.h"

#include "com/dispatch.h"
#include "com/variant.h"

namespace vb {

// The Err object late-bound: every call reads and changes the calling thread's
// err(). Members Number, Source, Description, HelpFile, HelpContext (get and
// let), Raise(number[, source, description, helpFile, helpContext]), Clear and
// LastDllError (get). Raise treats an Empty argument as an omitted one.
class ErrAutomation final : public com::AutomationObject<ErrAutomation, IErrObject> {
public:
    static const com::DispatchTable& dispatchTable();

private:
    static void raiseLate(ErrAutomation&, int32_t number, com::Optional<com::Variant> source,
                          com::Optional<com::Variant> description, com::Optional<com::Variant> helpFile,
                          com::Optional<com::Variant> helpContext);
};

}  // namespace vb
