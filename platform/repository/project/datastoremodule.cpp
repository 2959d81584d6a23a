// The component library "VlDatastoreServices": the class VlDatastoreServices.Application, created by ProgID.
#include "repository/project/classids.h"
#include "repository/project/datastoreservices.h"

#include "com/module.h"

COM_MODULE(VlDatastoreServices,
    COM_CLASS("VlDatastoreServices.Application", repository::DatastoreServices, repository::kClsidDatastoreServices,
              "Project datastores"))
