#include "service/ipos.h"

#include "packages/packagebuilder.h"

namespace vlipos {

QString IPOS::getTolmexRelatedData(const QString& baseProjGUID, const QString& typeAndKey, int32_t elementType) {
    try {
        PackageBuilder builder;
        return builder.getTolmexRelatedData(com::Ptr<IPOS>(this), baseProjGUID, typeAndKey, elementType);
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getTolmexRelatedData"));
    }
}

}  // namespace vlipos
