/*
 * Answers the related-data request, whatever its arguments, with the not-built error, reported
 * through reportCaught like other failures.
 */
#include "service/ipos.h"

#include "service/notbuilt.h"

namespace vlipos {

QString IPOS::getTolmexRelatedData(const QString&, const QString&, int32_t) {
    try {
        raiseNotBuiltYet(QStringLiteral("The related data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getTolmexRelatedData"));
    }
}

}  // namespace vlipos
