#pragma once

#include "com/guid.h"
#include "com/hresult.h"
#include "com/object.h"

namespace com {

// Whether an object's interface leaves error information on failure: S_OK for an interface that
// does, S_FALSE otherwise.
class ISupportErrorInfo : public virtual Unknown {
public:
    static constexpr Guid kIid = Guid::literal("{DF0B3D60-548F-101B-8E65-08002B2BD119}");

    virtual Hresult InterfaceSupportsErrorInfo(const Guid& iid) = 0;

protected:
    ~ISupportErrorInfo() override = default;
};

}  // namespace com
