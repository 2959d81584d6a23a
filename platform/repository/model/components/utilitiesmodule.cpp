// The general utility classes: date and time formats, system information, help.
#include "com/module.h"
#include "repository/model/classids.h"
#include "repository/model/generalutilities.h"
#include "repository/model/helpviewer.h"
#include "repository/model/systemutilities.h"

using namespace repository;

// One library carries all three classes. Each entry joins the programmatic identifier used for
// creation, the implementing class, its class identifier from classids.h and a readable
// description; the pairs must not be mixed up.
COM_MODULE(VlUtilities,
    COM_CLASS("VlUtilities.GeneralUtilities", GeneralUtilities, kClsidGeneralUtilities, "General utilities"),
    COM_CLASS("VlUtilities.SystemUtilities", SystemUtilities, kClsidSystemUtilities, "System utilities"),
    COM_CLASS("VlUtilities.HelpViewer", HelpViewer, kClsidHelpViewer, "Help viewer"));
