/*
 * Ties the ProgIDs of the two creatable classes to their C++ classes and class ids, making
 * VlWebServices available to automation clients.
 */
#include "application.h"
#include "catalog.h"

#include "vlwebservices/typelib.h"

#include "com/module.h"

COM_MODULE(VlWebServices,
           COM_CLASS("VlWebServices.Application", vlwebservices::Application, vlwebservices::kClsidApplication, "Web session"),
           COM_CLASS("VlWebServices.Catalog", vlwebservices::Catalog, vlwebservices::kClsidCatalog, "Project catalogue entry"));
