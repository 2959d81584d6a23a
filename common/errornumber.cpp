#include "errornumber.h"

#include "com/error.h"

namespace common {

namespace {
constexpr uint32_t kFacilityMask = 0xFFFF0000u;
constexpr uint32_t kIdMask = 0x0000FFFFu;
}  // namespace

QString errorNumberText(int32_t number) {
    const auto bits = uint32_t(number);
    const uint32_t id = bits & kIdMask;
    if ((bits & kFacilityMask) != uint32_t(com::kObjectErrorBase) || id == 0)
        return QString::number(number);
    return QStringLiteral("%1 (%2)").arg(number).arg(id);
}

}  // namespace common
