#pragma once

#include "com/error.h"

#include <QLoggingCategory>
#include <QString>

namespace modelling {

// The add-ins' log: where a failure whose answer stays silent to the user is written.
Q_DECLARE_LOGGING_CATEGORY(lcAddinLog)

// "<what> failed: <description> (<number>, <source>)": the failure with its reason.
QString failureLine(const QString& what, const com::Error& error);
// Writes failureLine to the add-ins' log.
void logFailure(const QString& what, const com::Error& error);

}  // namespace modelling
