#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

// VlGeneralServices.General: folder texts and the operating system's platform and version.
class General final : public ServiceObject<General> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.General";

    // The folder with a trailing separator.
    QString correctPath(const QString& folder) const;
    // The folder part of a path, ending in a separator ("" for a bare name).
    QString getDirPath(QString& path) const;
    // Two arguments: (platform&, major&). Six: system name, release, major, minor, build and
    // the platform in the sixth. The platform and major are those of
    // SystemUtilities::GetSystemInfo ("Linux" and the kernel's major version unless the
    // settings name others). Always True.
    bool systemInfo(com::Variant& first, com::Variant& second, com::Variant& third, com::Variant& fourth,
                    com::Variant& fifth, com::Variant& sixth) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
