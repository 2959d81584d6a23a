/*
 * Builds the model services' errors: a function per situation picks a code and a sentence, and
 * raised() adds the common source name. The errors are returned, not thrown, so a caller has to
 * write throw itself. File paths are put into the text with the platform's separators.
 */
#include "morvane/morvaneerrors.h"

#include <QDir>

namespace morvane {

namespace {

com::Error raised(int32_t number, const QString& description) {
    return com::Error(number, QString::fromLatin1(kErrorSource), description);
}

}  // namespace

com::Error notInWriteTransaction() {
    return raised(kErrNotInWriteTransaction, QStringLiteral("The model can be changed only inside a write transaction."));
}

com::Error elementGone(const QString& uniqueId) {
    return raised(kErrElementGone, QStringLiteral("The element %1 is not in the model.").arg(uniqueId));
}

com::Error indexOutOfRange(int index) {
    return raised(kErrIndexOutOfRange, QStringLiteral("There is no item %1 in the collection.").arg(index));
}

com::Error unknownMetaclass(int32_t id) {
    return raised(kErrUnknownMetaclass, QStringLiteral("The metaclass %1 is not one of the model's element kinds.").arg(id));
}

com::Error modelFileError(const QString& path, const QString& reason) {
    // Both values go into one arg() call, which fills the places in a single pass; with chained
    // calls a %2 inside the path would be taken for the place of the reason.
    return raised(kErrModelFile, QStringLiteral("The model file \"%1\" cannot be used: %2")
                                     .arg(QDir::toNativeSeparators(path), reason));
}

com::Error unitNotModifiable(const QString& path) {
    return raised(kErrUnitNotModifiable,
                  QStringLiteral("The unit \"%1\" cannot be saved: it is read-only or held by another program.")
                      .arg(QDir::toNativeSeparators(path)));
}

// Has the same code as unitNotModifiable(), so a handler that looks at the number alone can't tell
// them apart.
com::Error modelHeldElsewhere(const QString& path) {
    return raised(kErrUnitNotModifiable,
                  QStringLiteral("The model \"%1\" cannot be saved: another program has it open for writing, so it is "
                                 "open read-only here.")
                      .arg(QDir::toNativeSeparators(path)));
}

com::Error noSuchInterval(int32_t id) {
    return raised(kErrNoSuchInterval, QStringLiteral("There is no undo interval %1.").arg(id));
}

com::Error noTransaction() { return raised(kErrNoTransaction, QStringLiteral("No transaction is open.")); }

}  // namespace morvane
