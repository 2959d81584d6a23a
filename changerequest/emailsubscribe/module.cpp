/*
 * Registers Application with COM under its class id, so that clients can create it by the ProgID
 * VlReqEmailSubscribe.Application.
 */
#include "application.h"

#include "com/guid.h"
#include "com/module.h"

using namespace vlreqemailsubscribe;

namespace {
constexpr com::Guid kClsidApplication = com::Guid::literal("{8F432630-AD5B-4F2C-B050-9E586F0B60ED}");
}

COM_MODULE(VlReqEmailSubscribe,
           COM_CLASS("VlReqEmailSubscribe.Application", Application, kClsidApplication, "VlReqEmailSubscribe.Application"));
