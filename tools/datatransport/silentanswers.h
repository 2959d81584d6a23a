#pragma once

#include "com/error.h"

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcDataTransport)

namespace datatransport {

// A failure whose answer stays silent (no file, no logon), written to the program's log with
// where it happened and the error's number and text.
void logSilentFailure(const QString& where, const QString& subject, const com::Error& error);

}  // namespace datatransport
