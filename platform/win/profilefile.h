#pragma once

// An initialisation ("INI") file kept line by line, so that saving changes
// leaves comments, blank lines, order and the case of names as they were.
//
// Reading rules (the Windows ones): a line "[name]" opens a section (an
// unclosed "[name" too); "key=value" is an entry, a non-blank line without
// "=" an entry with an empty value; lines beginning with ";" are comments;
// lines before the first section are not looked at. Section and key names
// compare without regard to case, blanks around them and around values do
// not count, and one pair of matching quotes ("..." or '...') around a value
// is removed. The first of repeated sections or keys is the one used.
//
// Writing: a changed entry is rewritten as "key=value" with the key as it was
// written first; a new entry goes after the last non-blank line of its
// section; a new section (header and entry) at the end of the file. Names and
// values with line breaks, and section names with "]", are refused.
//
// Encoding: UTF-8 or UTF-16LE when the file starts with their byte-order mark
// (kept on saving), otherwise the configured ANSI code page (characters it
// lacks are written as "?", as Windows does). Line ends are kept ("\r\n" for a
// new file). Saving replaces the file as a whole (atomically).

#include "win/errors.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace win {

class ProfileFile {
public:
    enum class Encoding { Ansi, Utf8Bom, Utf16LeBom };

    ProfileFile() = default;

    // Reads `path` ("\" or "/"). A missing file gives an empty profile for
    // that path and ERROR_FILE_NOT_FOUND in `status`; saving creates it.
    static ProfileFile load(const QString& path, LSTATUS* status = nullptr);
    // A profile parsed from text, without file.
    static ProfileFile fromText(const QString& text);

    const QString& path() const { return m_path; }
    Encoding encoding() const { return m_encoding; }
    void setEncoding(Encoding encoding) { m_encoding = encoding; }

    QStringList sections() const;
    bool hasSection(const QString& section) const;
    // Key names of a section in file order (empty for a missing section).
    QStringList keys(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // The value, trimmed and unquoted; nothing when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;
    // Entries of a section: key and value text as written (trimmed, quotes kept).
    std::vector<std::pair<QString, QString>> entries(const QString& section) const;

    // Each refuses a name or value with a line break (ERROR_INVALID_PARAMETER).
    LSTATUS setValue(const QString& section, const QString& key, const QString& value);
    LSTATUS addSection(const QString& section);
    // Replaces the lines of a section with `lines` ("key=value"), creating it.
    LSTATUS replaceSection(const QString& section, const QStringList& lines);
    // Whether there was something to remove.
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

    // Writes to path() / to `path` (which becomes path()).
    LSTATUS save();
    LSTATUS saveAs(const QString& path);

    // The whole text as it would be saved (without byte-order mark).
    QString toText() const;

private:
    struct Range {
        qsizetype header = -1;  // index of the "[...]" line, -1 when missing
        qsizetype end = -1;     // index after the section's last line
    };
    Range findSection(const QString& section) const;
    qsizetype findKey(const Range& range, const QString& key) const;
    void parse(const QString& text);

    QString m_path;
    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\r\n");
    bool m_finalLineEnd = true;
    Encoding m_encoding = Encoding::Ansi;
};

}  // namespace win
