/*
 * Writes a passed-over failure as one warning line, with noquote() so that Qt adds no quotation
 * marks or escapes.
 */
#include "utilities/resumedfailure.h"

namespace dialogs {

void logResumedFailure(const QLoggingCategory& category, const QString& where, const QString& answer, const com::Error& error) {
    qCWarning(category).noquote() << QStringLiteral("%1 %2 (error %3): %4").arg(where, answer).arg(error.number()).arg(error.description());
}

}  // namespace dialogs
