// The product's template manager.
#include "com/module.h"
#include "repository/smallcomponents/classids.h"
#include "repository/smallcomponents/templatemanager.h"

using namespace repository;

// The ProgID begins with "Veltra40", not with the module's name; clients that use it depend on
// that.
COM_MODULE(VlTemplateManager,
    COM_CLASS("Veltra40.TemplateManager", TemplateManager, kClsidTemplateManager, "Template manager"));
