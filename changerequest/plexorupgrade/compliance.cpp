#include "compliance.h"

#include "com/variant.h"
#include "vb/conversions.h"

namespace plexorupgrade {
namespace {

double toDouble(const com::Variant& value) { return vb::isNumeric(value) ? vb::cDbl(value) : 0.0; }

}  // namespace

bool testDVDatabaseCompliance(const com::Ptr<com::Dispatchable>& session) {
    const com::Ptr<com::Dispatchable> packages = com::callMethod(*session, u"GetInstalledPackages").toObject();
    const int32_t count = com::getProperty(*packages, u"Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const com::Ptr<com::Dispatchable> package = com::callMethod(*packages, u"Item", i).toObject();
        const QString name = com::getProperty(*package, u"Name").toString();
        const double revision = toDouble(com::getProperty(*package, u"Revision"));
        if ((name == QLatin1String("Repository") && revision < 0.2) || (name == QLatin1String("Veltra") && revision < 1.3))
            return false;
    }
    return true;
}

}  // namespace plexorupgrade
