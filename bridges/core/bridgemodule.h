#pragma once

// The entry points of a bridge library: its one class, registered under a
// versioned programmatic identifier with the version-independent one and
// CurVer, threading model "both".
//
//   struct VeltraIdentity { static const bridge::BridgeIdentity& identity(); };
//   BRIDGE_MODULE(VeltraBridge, VeltraIdentity, "VeltraBridge.VeltraBridge", ".1", kClsid, "VeltraBridge Class"
//                 [, COM_CLASS(...) of further classes])

#include "bridges/core/bridgeobject.h"

#include "com/module.h"

#define BRIDGE_MODULE(Name, Identity, progId, version, clsid, description, ...)                             \
    COM_MODULE(Name, com::ModuleClass{progId version, clsid, &com::makeClassFactory<bridge::BridgeClass<Identity>>, \
                                      description, "both", progId} __VA_OPT__(, ) __VA_ARGS__)
