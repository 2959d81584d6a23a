#pragma once

// Path texts as the Windows programs handle them: both "\" and "/" are
// accepted on input, "/" is emitted. Nothing is resolved against the file
// system. A drive form ("C:\dir", "C:/dir") is kept as text and counts as
// absolute, as does a path beginning with a separator ("/x", "\\server\share");
// "C:" + "/" is a root like "/". Comparison is exact unless asked otherwise.

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace win {

class Path {
public:
    // Every "\" as "/"; nothing else changes.
    static QString normalize(const QString& path);

    // The folder part without trailing separator: "a/b/c.txt" → "a/b",
    // "c.txt" → "", "/c.txt" → "/", "C:\c.txt" → "C:/", "a/b/" → "a/b".
    static QString folder(const QString& path);
    // The folder part with a trailing separator ("a/b/c.txt" → "a/b/";
    // "c.txt" → "").
    static QString folderWithSeparator(const QString& path);
    // The last component: "a/b/c.txt" → "c.txt"; "a/b/" → "".
    static QString fileName(const QString& path);
    // The file name without its extension: "a.b.c" → "a.b", "a." → "a",
    // ".profile" → "" (the whole name is the extension, as on Windows),
    // "dir.d/file" → "file".
    static QString baseName(const QString& path);
    // The extension with its dot, from the last dot of the file name:
    // "a.b.c" → ".c", "a." → ".", ".profile" → ".profile", "dir.d/file" → "".
    static QString extension(const QString& path);

    static bool hasTrailingSeparator(const QString& path);
    // "a/b" → "a/b/"; an empty path stays empty.
    static QString addTrailingSeparator(const QString& path);
    // "a/b//" → "a/b"; a root ("/", "C:/") keeps its separator.
    static QString removeTrailingSeparator(const QString& path);

    // Parts joined by one "/"; an absolute part restarts the path; empty
    // parts are skipped.
    static QString join(const QString& first, const QString& second);
    static QString join(std::initializer_list<QString> parts);

    static bool isAbsolute(const QString& path);
    // "C:" ... at the start.
    static bool hasDriveLetter(const QString& path);

    // Equal after normalize() and removeTrailingSeparator().
    static bool equals(const QString& a, const QString& b, Qt::CaseSensitivity cs = Qt::CaseSensitive);
};

}  // namespace win
