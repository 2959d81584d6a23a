#include "modelling/shared/pathmaker.h"

#include "win/path.h"

#include <QFileInfo>

namespace modelling {

namespace {

constexpr QChar kVariableMark = u'$';
constexpr QChar kBackslash = u'\\';

// The position of the separator that ends the variable's name, or -1 when the
// path is no variable path.
qsizetype variableEnd(const QString& path) {
    if (!path.startsWith(kVariableMark))
        return -1;
    for (qsizetype i = 1; i < path.size(); ++i) {
        if (path.at(i) == kBackslash || path.at(i) == u'/')
            return i;
    }
    return -1;
}

}  // namespace

QString PathMaker::RemoveVarName(const QString& path) {
    const qsizetype end = variableEnd(path);
    return end < 0 ? path : path.mid(end + 1);
}

QString PathMaker::getVarName(const QString& path) {
    const qsizetype end = variableEnd(path);
    return end < 0 ? path : path.left(end);
}

QStringList PathMaker::Expand(const QString& path, const PathMap& map) {
    const QString rest = RemoveVarName(path);
    QStringList candidates;
    if (rest.size() >= path.size())
        return candidates;
    for (const QString& fragment : map.GetPathFragments())
        candidates.append(fragment + kBackslash + rest);
    return candidates;
}

QString PathMaker::ExpandToExisting(const QString& path, const PathMap& map, QStringList& candidates) {
    candidates.clear();
    for (const QString& candidate : Expand(path, map))
        candidates.append(win::Path::normalize(candidate));
    if (candidates.isEmpty())
        return path;
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return candidates.front();
}

}  // namespace modelling
