#pragma once

#include <QString>

namespace web {

// The programmatic identifiers the web tier may create through the object host and the
// view-data service object: lower case, comma-separated, no blanks.
QString componentList();

// True when progId is one whole entry of the list, compared without regard to case.
bool isOnComponentList(const QString &progId);

} // namespace web
