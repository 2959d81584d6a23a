#pragma once

// The addresses of a published page's own files (its pictures in "<name>_files/..."): the
// word processor writes them escaped for HTML but not percent-encoded, so that a file name
// holding "%", "#" or "?" would name another address.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vlwebdoc {

class PageAddresses {
public:
    // `page` with each src and href value that names a file in one of `folders` (beside the
    // page) written with every path segment percent-encoded (UTF-8); other values as they were.
    static QByteArray encodeOwnFileAddresses(const QByteArray& page, const QStringList& folders);
    // The page file rewritten so, in place; a page that cannot be read or written raises
    // (kErrPathFileAccess, source `source`).
    static void encodeOwnFileAddresses(const QString& pagePath, const QStringList& folders, const QString& source);
};

}  // namespace vlwebdoc
