#pragma once

#include "com/dispatch.h"

#include <QString>

#include <functional>

namespace vlipos {

class IPOS;
class PackageBuilderData;

// One package request on a new state for the base project `baseProjGUID`. The state is
// cleared when the request ends; a failure is captured under `procedure`, reported through the
// service object and raised again, so no partial text comes back.
QString runPackageRequest(const com::Ptr<IPOS>& ipos, const QString& baseProjGUID, const QString& procedure,
                          const std::function<QString(PackageBuilderData&)>& request);

}  // namespace vlipos
