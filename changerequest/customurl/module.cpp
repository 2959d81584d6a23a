/*
 * Registers URLLink with COM under its class id and the ProgID VlCustomType.URLLink.
 */
#include "urllink.h"

#include "com/guid.h"
#include "com/module.h"

using namespace vlcustomurl;

namespace {
constexpr com::Guid kClsidURLLink = com::Guid::literal("{A88FCB69-8B98-4528-90A6-52B813812FCB}");
}

COM_MODULE(VlCustomURL, COM_CLASS("VlCustomType.URLLink", URLLink, kClsidURLLink, "VlCustomType.URLLink"));
