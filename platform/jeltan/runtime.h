#pragma once

#include "jeltan/bridgeinterfaces.h"

#include <QString>

namespace jeltan {

// The version the run time reports in the handshake (1.11 unless a test sets
// another one).
struct RuntimeVersion {
    int32_t major = 1;
    int32_t minor = 11;
};
RuntimeVersion runtimeVersion() noexcept;
void setRuntimeVersion(RuntimeVersion version) noexcept;

// Creates the bridge class by programmatic identifier, hands it the helper
// with the run time's version and the jar's stamp, and answers the library
// that holds the natives (the class's registered path). The bridge object is
// kept for the life of the process. A refused handshake raises com::Error with
// the bridge's error information.
QString initializeBridge(const QString& progId, const QString& jarStamp);

}  // namespace jeltan
