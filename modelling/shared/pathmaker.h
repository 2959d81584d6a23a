#pragma once

#include "modelling/shared/pathmap.h"

#include <QString>
#include <QStringList>

namespace modelling {

// Expands a variable path ("$NAME" up to the first separator, then the rest)
// into its candidate real paths. Both "\" and "/" end the variable's name.
class PathMaker {
public:
    // One candidate per fragment of the map, in its order: the fragment, a
    // backslash and the rest of the path; none when the path is no variable
    // path. The variable's name is not compared with the map's name.
    static QStringList Expand(const QString& path, const PathMap& map);
    // The variable's name with its "$", else the path unchanged.
    static QString getVarName(const QString& path);
    // The candidates in the native form ("/"), and the first of them that names a file or
    // folder, else the first; `path` itself when there is none.
    static QString ExpandToExisting(const QString& path, const PathMap& map, QStringList& candidates);

private:
    static QString RemoveVarName(const QString& path);
};

}  // namespace modelling
