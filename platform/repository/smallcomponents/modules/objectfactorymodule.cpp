// The running-object-table service.
#include "com/module.h"
#include "repository/smallcomponents/classids.h"
#include "repository/smallcomponents/objectfactory.h"

using namespace repository;

// Clients reach ObjectFactory by this ProgID or by kClsidObjectFactory, so changing either one
// breaks them.
COM_MODULE(VlObjectFactory,
    COM_CLASS("VlObjectFactory.ObjectFactory", ObjectFactory, kClsidObjectFactory, "Running-object table"));
