// The timer object of the services.
#include "com/module.h"
#include "repository/smallcomponents/classids.h"
#include "repository/smallcomponents/timer.h"

using namespace repository;

COM_MODULE(VlTimer,
    COM_CLASS("VlTimer.Timer", Timer, kClsidTimer, "Timer"));
