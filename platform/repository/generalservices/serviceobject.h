#pragma once

#include "com/dispatch.h"
#include "repository/generalservices/faultplan.h"

namespace repository {

// Base of the general-services classes. T declares
//   static constexpr const char16_t* kProgId = u"VlGeneralServices.Files";
// Creating an object raises 429 when the fault plan refuses its class.
template <class T, class... Interfaces>
class ServiceObject : public com::AutomationObject<T, Interfaces...> {
protected:
    ServiceObject() { FaultPlan::current().checkCreation(progId()); }

public:
    static QString progId() { return QString::fromUtf16(T::kProgId); }
};

template <class T>
com::DispatchTable::Builder<T> serviceTable() {
    return com::DispatchTable::of<T>(T::progId().section(u'.', 1));
}

}  // namespace repository
