/*
 * Registers the module's three COM classes, giving for each its ProgID, implementing class, class
 * id and description text.
 */
#include "service/ipos.h"

#include "vlipos/vlipos.h"

#include "com/module.h"

using namespace vlipos;

COM_MODULE(VlIPOS, COM_CLASS("VlIPOS.IPOS", IPOS, kClsidIPOS, "View data service"),
           COM_CLASS("VlIPOS.IClassInfo", IClassInfo, kClsidIClassInfo, "Class information"),
           COM_CLASS("VlIPOS.IIPOSDataDefs", IIPOSDataDefs, kClsidIIPOSDataDefs, "View data definitions"));
