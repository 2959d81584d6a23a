#include "office/worderrors.h"

namespace office {

void raiseWordError(int32_t number, const QString& description) {
    throw com::Error(number, QStringLiteral("Microsoft Word"), description);
}

}  // namespace office
