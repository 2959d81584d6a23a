/*
 * Defines the COM module that serves the add-in controller class, with its own register and
 * unregister steps.
 */
#include "addincontroller.h"

#include "com/module.h"

COM_MODULE_WITH_STEPS(VlCalderAddin, (com::ModuleSteps{&calderaddin::registerAddin, &calderaddin::unregisterAddin}),
    COM_CLASS(calderaddin::kAddinControllerProgId, calderaddin::AddinController, calderaddin::kClsidAddinController,
              "Visual-modeller add-in controller"))
