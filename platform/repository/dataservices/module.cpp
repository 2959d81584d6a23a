// The component library "VlDataServices": the class VlDataServices.Data, created by ProgID.
#include "repository/dataservices/classids.h"
#include "repository/dataservices/dataservices.h"

#include "com/module.h"

COM_MODULE(VlDataServices,
    COM_CLASS("VlDataServices.Data", repository::DataServices, repository::kClsidDataServices, "Project data services"))
