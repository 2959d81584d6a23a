#pragma once

#include "com/dispatch.h"

#include <QString>

namespace common {

// A deliverable's one resource object: "VlResourceServices.Resource" bound to the resource
// library in the deliverable's folder and to its resource set. Created on first use, made
// anew when it reports that it is no longer initialised; nothing is kept after a failed
// creation. A deliverable keeps one per process or one per thread (thread_local), as its
// threading says.
class ResourceModule {
public:
    // `library` as "PlexorIntegrationRes.dll", `set` as "PlexorIntegration"; `folder` is the
    // deliverable's folder.
    ResourceModule(QString folder, QString library, QString set);

    // The bound object; a failure to create or bind it raises (the caller traces it).
    com::Ptr<com::Dispatchable> get();
    void release() { m_object = {}; }

private:
    QString m_folder;
    QString m_library;
    QString m_set;
    com::Ptr<com::Dispatchable> m_object;
};

}  // namespace common
