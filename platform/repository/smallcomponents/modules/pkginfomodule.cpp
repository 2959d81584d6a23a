// Product information.
#include "com/module.h"
#include "repository/smallcomponents/classids.h"
#include "repository/smallcomponents/pkgversion.h"

using namespace repository;

// The ProgID and kClsidPkgVersion both identify PkgVersion to clients and have to stay stable.
COM_MODULE(KordanPkgInfoCom,
    COM_CLASS("KordanPkgInfoCom.PkgVersion", PkgVersion, kClsidPkgVersion, "Product version"));
