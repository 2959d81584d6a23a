/*
 * Throws a com::Error made of a number, the source name Word.Application and a description; the
 * two named helpers only fix number and text.
 */
#include "office/worderrors.h"

namespace office {

void raiseWordError(int32_t number, const QString& description) {
    throw com::Error(number, QStringLiteral("Word.Application"), description);
}

void raiseNoSuchMember() {
    raiseWordError(kErrNoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
}

void raiseObjectDeleted() { raiseWordError(kErrObjectDeleted, QStringLiteral("The object has been deleted.")); }

}  // namespace office
