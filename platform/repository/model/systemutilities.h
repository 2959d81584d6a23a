#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// SystemUtilities: operating-system information. GetSystemInfo fills seven texts (system
// name, kernel release, major, minor and build number, platform "Linux", machine) and a
// further number (0). The settings VL_SYSTEM_PLATFORM and VL_SYSTEM_MAJOR (environment)
// replace the platform and the major version, so that callers' Windows NT 5 paths can be run.
class SystemUtilities final : public ModelObject<SystemUtilities> {
public:
    static constexpr const char16_t* kClassName = u"VlUtilities.SystemUtilities";
    static constexpr int32_t kClassId = 24;

    void getSystemInfo(QString& systemName, QString& release, QString& major, QString& minor, QString& build,
                       QString& platform, QString& machine, com::Variant& extra) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
