#include "ipos.h"

#include "vlipos/vlipos.h"

#include "com/module.h"

using namespace vlipos;

COM_MODULE(VlIPOS, COM_CLASS("VlIPOS.IPOS", IPOS, kClsidIPOS, "View data service"));
