/*
 * Names the automation classes of the library, each with its ProgID, C++ type, class id and a
 * readable description. The ids come from the classes' own kClsid constants, so an id is changed
 * in its class and not here.
 */
#include "refresh/reader/application.h"

#include "com/module.h"

COM_MODULE(VlReqRefreshReader,
           COM_CLASS("VlReqRefreshReader.Application", refresh::reader::Application,
                     refresh::reader::Application::kClsid, "Refresh settings"),
           COM_CLASS("VlReqRefreshReader.DVDatabases", refresh::reader::DVDatabases,
                     refresh::reader::DVDatabases::kClsid, "Refresh database settings"),
           COM_CLASS("VlReqRefreshReader.DVDatabase", refresh::reader::DVDatabase,
                     refresh::reader::DVDatabase::kClsid, "Refresh database entry"),
           COM_CLASS("VlReqRefreshReader.YLProject", refresh::reader::YLProject,
                     refresh::reader::YLProject::kClsid, "Linked repository project"))
