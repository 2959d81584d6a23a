/*
 * Turns a com error into one line of text and writes it as a warning to the add-ins' log category.
 */
#include "addinlog.h"

namespace modelling {

Q_LOGGING_CATEGORY(lcAddinLog, "vl.modelling.addin")

QString failureLine(const QString& what, const com::Error& error) {
    // All four values go in with one arg call, so a "%1" inside a description is not replaced in
    // turn.
    return QStringLiteral("%1 failed: %2 (%3, %4)")
        .arg(what, error.description(), QString::number(error.number()), error.source());
}

void logFailure(const QString& what, const com::Error& error) {
    qCWarning(lcAddinLog).noquote() << failureLine(what, error);
}

}  // namespace modelling
