/*
 * Ties the program name and class id of VlWebCreateProjApp together in the module VlWebCreateProj.
 */
#include "vlwebcreateprojapp.h"

#include "vlwebcreateproj/typelib.h"

#include "com/module.h"

COM_MODULE(VlWebCreateProj,
           COM_CLASS("VlWebCreateProj.VlWebCreateProjApp", vlwebcreateproj::VlWebCreateProjApp, vlwebcreateproj::kClsidVlWebCreateProjApp,
                     "Web project creation"));
