// The component library "VlResourceServices": the class VlResourceServices.Resource.
#include "repository/dataservices/classids.h"
#include "repository/resources/resourceservices.h"

#include "com/module.h"

COM_MODULE(VlResourceServices,
    COM_CLASS("VlResourceServices.Resource", repository::ResourceServices, repository::kClsidResourceServices, "Resource texts"))
