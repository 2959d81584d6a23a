// The export engine: baselines and report documents from a project database.
#include "com/module.h"
#include "repository/exportengine/classids.h"
#include "repository/exportengine/elementsource.h"
#include "repository/exportengine/exportoptions.h"
#include "repository/exportengine/exportrequest.h"
#include "repository/exportengine/exportrequests.h"
#include "repository/exportengine/projectsource.h"
#include "repository/exportengine/viewpropertytools.h"

using namespace repository;

COM_MODULE(VlExportEngine,
    COM_CLASS("VlExportEngine.ProjectSource", ProjectSource, kClsidProjectSource, "Project source of an export"),
    COM_CLASS("VlExportEngine.ExportRequests", ExportRequests, kClsidExportRequests, "Export requests"),
    COM_CLASS("VlExportEngine.ExportRequest", ExportRequest, kClsidExportRequest, "Export request"),
    COM_CLASS("VlExportEngine.ElementSource", ElementSource, kClsidElementSource, "Target of an export"),
    COM_CLASS("VlExportEngine.ExportOptions", ExportOptions, kClsidExportOptions, "Export options"),
    COM_CLASS("VlExportEngine.ViewPropertyTools", ViewPropertyTools, kClsidViewPropertyTools, "View property tools"));
