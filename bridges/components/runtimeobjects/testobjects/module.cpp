// The run time's Err object and Collection by programmatic identifier, for the
// bridge's tests (the run time makes them without one).
#include "vb/collection.h"
#include "vb/errautomation.h"

#include "com/module.h"

namespace {
constexpr com::Guid kClsidCollection = com::Guid::literal("{6A3F0B52-1C7D-4E29-8B14-5D2E9F7A4D01}");
constexpr com::Guid kClsidErrObject = com::Guid::literal("{6A3F0B52-1C7D-4E29-8B14-5D2E9F7A4D02}");
}  // namespace

COM_MODULE(RuntimeObjectsTest,
           COM_CLASS("RuntimeObjectsTest.Collection", vb::Collection, kClsidCollection),
           COM_CLASS("RuntimeObjectsTest.ErrObject", vb::ErrAutomation, kClsidErrObject))
