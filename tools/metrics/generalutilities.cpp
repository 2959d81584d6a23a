#include "generalutilities.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "com/error.h"

namespace metrics {

com::Ptr<com::Dispatchable> newGeneralUtilities() {
    static com::Ptr<com::ClassFactory> factory;
    try {
        if (!factory) {
            const std::optional<com::Guid> clsid = com::clsidFromProgId(u"VlUtilities.GeneralUtilities");
            if (!clsid)
                return {};
            factory = com::getClassObject(*clsid);
        }
        return factory->createInstance();
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace metrics
