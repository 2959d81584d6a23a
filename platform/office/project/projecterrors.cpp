/*
 * Throws the module's errors as com::Error with "MSProject" as source.
 */
#include "office/project/projecterrors.h"

namespace office::project {

void raise(int32_t number, const QString& description) {
    throw com::Error(number, QStringLiteral("MSProject"), description);
}

}  // namespace office::project
