#pragma once

#include "modelling/shared/pathmap.h"

#include <QString>

#include <optional>
#include <vector>

namespace modelling {

// Replaces the leading folder of a path by the name of a path-map variable whose path list
// holds that folder: the reverse of the expansion. A fragment matches (case aside) only at a
// folder boundary: the path ends after it or goes on with a separator.
class PathMatcher {
public:
    void Reset();
    void AddPathMapObject(const PathMap& map) { m_maps.push_back(map); }
    // True at the first map, in the order added, with a matching fragment; the simplified
    // path and the selected map keep their values when none matches.
    bool CalculateSubstitution(const QString& path);
    const QString& GetSimplifiedPath() const { return m_simplifiedPath; }
    const std::optional<PathMap>& GetSelectedPathMap() const { return m_selectedMap; }
    const QString& GetOriginalPath() const { return m_originalPath; }

private:
    // The 1-based number of the first matching fragment, 0 when none.
    static int MatchFragment(const QString& path, const PathMap& map);
    static QString SubstituteFragment(const QString& path, const PathMap& map, int number);

    std::vector<PathMap> m_maps;
    QString m_simplifiedPath;
    std::optional<PathMap> m_selectedMap;
    QString m_originalPath;
};

}  // namespace modelling
