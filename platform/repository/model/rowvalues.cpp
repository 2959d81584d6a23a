#include "repository/model/rowvalues.h"

namespace repository {

int32_t toInt32(const QVariant& value, int32_t fallback) {
    return wholeOf(value, fallback);
}

}  // namespace repository
