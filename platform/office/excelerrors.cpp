/*
 * Throws errors as com::Error with "Excel.Application" as their source; raiseRefused fixes the
 * number at 1004.
 */
#include "office/excelerrors.h"

namespace office {

void raiseExcelError(int32_t number, const QString& description) {
    throw com::Error(number, QStringLiteral("Excel.Application"), description);
}

void raiseRefused(const QString& description) { raiseExcelError(kErrExcelRefused, description); }

}  // namespace office
