// The host's CallbackTimer, which no client creates, made creatable for the bridge's tests.

#include "callbacktimer.h"
#include "com/module.h"

COM_MODULE(VlProxyTestTimer, COM_CLASS("VlProxyTest.CallbackTimer", vlproxy::CallbackTimer, vlproxy::CallbackTimer::kClsid))
