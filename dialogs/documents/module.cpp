/*
 * Registers the component's Application class with COM under its program name and class ID.
 */
#include "application.h"

#include "vlguiservices/classids.h"

#include "com/module.h"

COM_MODULE(VlDocumentGUI, COM_CLASS("VlDocumentGUI.Application", vldocumentgui::Application,
                                    vlguiservices::kClsidDocumentApplication, "Document dialogs"));
