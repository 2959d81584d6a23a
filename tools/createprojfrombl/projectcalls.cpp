#include "projectcalls.h"

#include "vb/conversions.h"

namespace createprojfrombl::projectcalls {

int32_t getLong(com::Dispatchable& object, const char* member) {
    return vb::cLng(get(object, member));
}

QString getText(com::Dispatchable& object, const char* member) {
    return vb::cStr(get(object, member));
}

com::Ptr<com::Dispatchable> getObject(com::Dispatchable& object, const char* member) {
    return get(object, member).toObject();
}

}  // namespace createprojfrombl::projectcalls
