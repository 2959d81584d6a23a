/*
 * Keeps a count per thread, and on the last unregistration clears the thread's resource object
 * before lowering the count.
 */
#include "shared/instancecount.h"

#include "shared/resourceobject.h"

namespace web {

namespace {

thread_local int32_t t_instances = 0;

}  // namespace

void registerInstance() {
    ++t_instances;
}

void unregisterInstance() {
    if (t_instances <= 1)
        setResourceObject({});
    --t_instances;
}

int32_t instanceCount() {
    return t_instances;
}

}  // namespace web
