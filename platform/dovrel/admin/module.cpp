/*
 * Registers AdminServer as a creatable COM class under its ProgID.
 */
#include "dovrel/admin/adminserver.h"

#include "com/module.h"

COM_MODULE(Kadminserver,
    COM_CLASS("Kadminserver.AdminServer", dovrel::admin::AdminServer, dovrel::admin::kClsidAdminServer,
              "Administration server"))
