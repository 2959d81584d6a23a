#pragma once

#include <QString>
#include <QStringList>

namespace notification {

// Trims blanks and appends the separator the path already uses ("\" when it
// has one, else "/" when it has one, else "\"); an empty path stays empty.
QString addPathSeparator(const QString& path);

// A comma list: blanks trimmed, one trailing comma dropped, every piece
// trimmed, empty pieces kept; the empty text gives one empty element.
QStringList splitList(const QString& list);

// The names in order, each kept once (the first spelling; case is ignored).
QStringList uniqueNames(const QStringList& names);

}  // namespace notification
