#include "pathmatcher.h"

namespace modelling {

namespace {

bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }

}  // namespace

void PathMatcher::Reset() {
    m_maps.clear();
    m_simplifiedPath.clear();
    m_selectedMap.reset();
    m_originalPath.clear();
}

bool PathMatcher::CalculateSubstitution(const QString& path) {
    for (const PathMap& map : m_maps) {
        if (const int number = MatchFragment(path, map); number > 0) {
            m_simplifiedPath = SubstituteFragment(path, map, number);
            m_selectedMap = map;
            return true;
        }
    }
    return false;
}

int PathMatcher::MatchFragment(const QString& path, const PathMap& map) {
    const QStringList& fragments = map.GetPathFragments();
    for (qsizetype i = 0; i < fragments.size(); ++i) {
        const QString& fragment = fragments.at(i);
        if (fragment.size() > path.size() || !path.startsWith(fragment, Qt::CaseInsensitive))
            continue;
        if (path.size() == fragment.size() || isSeparator(path.at(fragment.size())))
            return static_cast<int>(i + 1);
    }
    return 0;
}

QString PathMatcher::SubstituteFragment(const QString& path, const PathMap& map, int number) {
    const QString rest = path.mid(map.GetPathFragments().at(number - 1).size());
    const bool separated = !rest.isEmpty() && isSeparator(rest.front());
    return map.GetName() + QStringLiteral("\\") + (separated ? rest.mid(1) : rest);
}

}  // namespace modelling
