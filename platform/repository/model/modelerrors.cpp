/*
 * Builds the source text and throws the model's errors as com::Error, so neither raise function
 * returns. Class "Package" and member "Item" give the source "Veltra40.Package.Item", and kind 7
 * reads "Lookup kind 7 is not valid here."
 */
#include "repository/model/modelerrors.h"

namespace repository {

QString errorSource(const char* className, const char* member) {
    return QStringLiteral("Veltra40.%1.%2").arg(QLatin1String(className), QLatin1String(member));
}

void raiseModelError(int32_t number, const char* className, const char* member, const QString& description) {
    throw com::Error(number, errorSource(className, member), description);
}

void raiseBadLookupKind(const char* className, const char* member, int32_t kind) {
    throw com::Error(com::kErrInvalidProcedureCall, errorSource(className, member),
                     QStringLiteral("Lookup kind %1 is not valid here.").arg(kind));
}

}  // namespace repository
