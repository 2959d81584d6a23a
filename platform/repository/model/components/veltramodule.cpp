// The component library of the automation object model: the classes callers create by
// programmatic identifier. Everything else is reached from Veltra40.Application.
#include "com/module.h"
#include "repository/model/application.h"
#include "repository/model/attrvalue.h"
#include "repository/model/classids.h"
#include "repository/model/connector.h"
#include "repository/model/veltracollection.h"

using namespace repository;

COM_MODULE(Veltra,
    COM_CLASS("Veltra40.Application", Application, kClsidApplication, "Veltra40 automation application"),
    COM_CLASS("Veltra40.connector", Connector, kClsidConnector, "Veltra40 application connector"),
    COM_CLASS("Veltra40.AttrValue", AttrValue, kClsidAttrValue, "Veltra40 attribute value"),
    COM_CLASS("Veltra40.VeltraCollection", VeltraCollection, kClsidVeltraCollection, "Veltra40 collection"));
