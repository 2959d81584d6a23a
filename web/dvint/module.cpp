#include "integrationexewrapper.h"

#include "vlwebdvint/typelib.h"

#include "com/module.h"

COM_MODULE(VlWebDVInt,
           COM_CLASS("VlWebDVInt.IntegrationEXEWrapper", vlwebdvint::IntegrationEXEWrapper, vlwebdvint::kClsidIntegrationEXEWrapper,
                     "Web change-request link"));
