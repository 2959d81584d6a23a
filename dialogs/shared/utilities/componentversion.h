#pragma once

#include <QString>

namespace dialogs {

// The version of the dialog deliverables as ClassVersion answers it: major,
// minor and revision in decimal joined by ".".
inline QString componentVersion() {
    return QStringLiteral(VL_DIALOGS_VERSION);
}

}  // namespace dialogs
