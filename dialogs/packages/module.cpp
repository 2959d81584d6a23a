/*
 * Registers the picker's entry class under the programmatic identifier by which callers create it.
 */
#include "application.h"

#include "vlguiservices/classids.h"

#include "com/module.h"

COM_MODULE(VlPackagesGUI, COM_CLASS("VlPackagesGUI.Application", vlpackagesgui::Application,
                                    vlguiservices::kClsidPackagesApplication, "Package picker"));
