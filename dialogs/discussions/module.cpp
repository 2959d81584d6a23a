/*
 * Declares the COM module and the Application class it offers.
 */
#include "application.h"
#include "classids.h"

#include "com/module.h"

using namespace vldiscussiongui;

COM_MODULE(VlDiscussionGUI, COM_CLASS("VlDiscussionGUI.Application", Application, kClsidApplication, "Discussion dialogs"));
