/*
 * Words and throws the two errors of query texts. Both carry the same number and message form and
 * differ in type only, so a handler for QueryElementMissing has to stand before one for its base
 * com::Error.
 */
#include "repository/query/queryerrors.h"

namespace repository {

namespace {

QString describe(int position, const QString& what) {
    return QStringLiteral("The query text is not valid at position %1: %2").arg(position).arg(what);
}

}  // namespace

void raiseQueryTextError(const QString& source, int position, const QString& what) {
    throw com::Error(kQueryTextInvalid, source, describe(position, what));
}

void raiseQueryElementMissing(const QString& source, int position, const QString& what) {
    throw QueryElementMissing(kQueryTextInvalid, source, describe(position, what));
}

}  // namespace repository
