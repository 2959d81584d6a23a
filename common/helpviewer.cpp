#include "helpviewer.h"

#include "com/activation.h"

namespace common {

com::Ptr<com::Dispatchable> helpViewer() {
    static com::Ptr<com::Dispatchable> viewer;
    if (!viewer)
        viewer = com::createObject(u"VlUtilities.HelpViewer");
    return viewer;
}

}  // namespace common
