/*
 * Registers AddinController with the COM module under its ProgID and class id, which makes it
 * creatable.
 */
#include "addincontroller.h"

#include "com/module.h"

COM_MODULE(VlMorvaneAddin, COM_CLASS(morvaneaddin::kAddinControllerProgId, morvaneaddin::AddinController,
                                     morvaneaddin::kClsidAddinController, "Modelling-environment add-in controller"))
