/*
 * Registers HeskRepository as a creatable COM class, tying its ProgID to its class id.
 */
#include "dovrel/admin/heskrepository.h"

#include "com/module.h"

COM_MODULE(HeskExtension,
    COM_CLASS("HeskExtension.HeskRepository", dovrel::admin::HeskRepository, dovrel::admin::kClsidHeskRepository,
              "Older administration repository"))
