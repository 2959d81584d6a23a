/*
 * Defines the vl.datatransport log category and writes silent failures to it, each as one warning
 * with its place, subject, error text and number.
 */
#include "silentanswers.h"

Q_LOGGING_CATEGORY(lcDataTransport, "vl.datatransport")

namespace datatransport {

void logSilentFailure(const QString& where, const QString& subject, const com::Error& error) {
    qCWarning(lcDataTransport).noquote() << QStringLiteral("%1 of %2 failed: %3 (%4)")
                                                .arg(where, subject, error.description())
                                                .arg(error.number());
}

}  // namespace datatransport
