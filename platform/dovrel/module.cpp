#include "dovrel/dovrelapplication.h"

#include "com/module.h"

COM_MODULE(Dovrel,
    COM_CLASS("Dovrel.Application2", dovrel::DovrelApplication, dovrel::kClsidDovrelApplication,
              "Change-request tracker application"))
