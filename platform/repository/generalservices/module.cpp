// The general services: buffers, project files, paths, registry, secured files, tools, view
// property strings.
#include "com/module.h"
#include "repository/generalservices/buffer.h"
#include "repository/generalservices/classids.h"
#include "repository/generalservices/conversion.h"
#include "repository/generalservices/files.h"
#include "repository/generalservices/general.h"
#include "repository/generalservices/regutil.h"
#include "repository/generalservices/restricted.h"
#include "repository/generalservices/typedvalue.h"
#include "repository/generalservices/veltratools.h"

using namespace repository;

// Ties each ProgID to its class, class id and description. The texts for Files and General repeat
// the kProgId constants in their headers, so a change to one must be made in both places.
// ProjectFile has no entry here: callers get one from Files, through RetrieveVLSFile,
// ProjectFileFromText or OpenProjectFile. Its own methods are listed in
// ProjectFile::dispatchTable.
COM_MODULE(VlGeneralServices,
    COM_CLASS("VlGeneralServices.Buffer", Buffer, kClsidBuffer, "Text buffer"),
    COM_CLASS("VlGeneralServices.VeltraTools", VeltraTools, kClsidVeltraTools, "Tools"),
    COM_CLASS("VlGeneralServices.TypedValue", TypedValue, kClsidTypedValue, "Typed value of a view property string"),
    COM_CLASS("VlGeneralServices.Restricted", Restricted, kClsidRestricted, "Secured service"),
    COM_CLASS("VlGeneralServices.RegUtil", RegUtil, kClsidRegUtil, "Registry access"),
    COM_CLASS("VlGeneralServices.RegValue", RegValue, kClsidRegValue, "Registry value"),
    COM_CLASS("VlGeneralServices.Files", Files, kClsidFiles, "Project files and paths"),
    COM_CLASS("VlGeneralServices.General", General, kClsidGeneral, "General services"),
    COM_CLASS("VlGeneralServices.Conversion", Conversion, kClsidConversion, "Time conversion"));
