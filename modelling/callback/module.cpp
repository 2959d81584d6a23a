/*
 * Registers one apartment-threaded class under its programmatic identifier and class id, created
 * by a class factory.
 */
#include "callback.h"

#include "com/module.h"

COM_MODULE(VlCallback,
    com::ModuleClass{vlcallback::kProgIdCallback, vlcallback::kClsidCallback, &com::makeClassFactory<vlcallback::Callback>,
                     "Completion record of the desktop application's requests", "Apartment"})
