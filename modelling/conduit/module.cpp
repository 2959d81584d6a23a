/*
 * Registers the library's one COM class, ConduitShell, with its identifiers, class factory,
 * description and the apartment threading model.
 */
#include "conduitshell.h"

#include "com/classfactory.h"
#include "com/module.h"

COM_MODULE(VlMorvaneConduit,
    com::ModuleClass{vlmorvaneconduit::kProgIdConduitShell, vlmorvaneconduit::kClsidConduitShell,
                     &com::makeClassFactory<vlmorvaneconduit::ConduitShell>,
                     "Conduit of the modelling environment's add-in", "Apartment"})
