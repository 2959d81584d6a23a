// The requirement dialog component: the entry object callers create by
// programmatic identifier; everything else is reached from it.
#include "requirements/application.h"
#include "requirements/classids.h"
#include "requirements/picker/reqbrowser.h"

#include "com/module.h"

using namespace vlrequirementgui;

COM_MODULE(VlRequirementGUI,
    COM_CLASS("VlRequirementGUI.Application", Application, kClsidApplication, "Requirement dialog component"),
    COM_CLASS("VlRequirementGUI.ReqBrowser", picker::ReqBrowser, picker::kClsidReqBrowser, "Requirement picker"));
