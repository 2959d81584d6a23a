#pragma once

#include "guidmap.h"

#include <QString>

#include <optional>

namespace createprojfrombl {

// The GUID map files a creation run saves beside the new project file: a root "PROJECT" with
// the baseline's GUID and the new project's GUID, and one "GUID" element (OLDGUID, NEWGUID) per
// entry, in the map's order.
namespace guidmapfile {

inline const QString kRequirements = QStringLiteral("ReqGUIDMap.xml");
inline const QString kStructure = QStringLiteral("PSGUIDMap.xml");

// Writes the map to `path`, replacing an existing file.
void write(const QString& path, const GuidMap& map, const QString& baselineGuid, const QString& newGuid);
// The map saved at `path` for the project of `projectGuid` (compared without regard to case);
// nothing when the file is missing, unreadable or saved for another project.
std::optional<GuidMap> read(const QString& path, const QString& projectGuid);

}  // namespace guidmapfile
}  // namespace createprojfrombl
