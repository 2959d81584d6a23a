/*
 * Keeps one late-bound resource object per thread, checked on each request and started again when
 * it is missing or no longer initialised.
 */
#include "shared/resourceobject.h"

#include "shared/startservice.h"

namespace web {

namespace {

thread_local com::LateBound t_resources;

}  // namespace

com::LateBound resourceObject() {
    if (t_resources && !t_resources.get("IsInitialized").toBool())
        t_resources = {};
    if (!t_resources) {
        com::LateBound started(startService(QStringLiteral("vlresourceservices.resource"), QString(),
                                            QStringLiteral("VlResourceServices.dll")));
        started.call("LoadResources", QStringLiteral("VlWebServices"), QStringLiteral("VlWebComRes.dll"));
        // Stored only after LoadResources has returned: if that raises, the cache stays empty and
        // the next call starts afresh.
        t_resources = started;
    }
    return t_resources;
}

void setResourceObject(com::LateBound object) {
    t_resources = std::move(object);
}

}  // namespace web
