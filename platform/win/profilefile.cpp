/*
 * Edits an INI file directly on its list of text lines. Loading decodes the bytes and splits them
 * into lines; lookups and changes then work on that list, and saving joins and encodes it again.
 * Nothing is indexed: each lookup parses the lines afresh, so a change touches just the lines it
 * concerns. Line indexes found by a lookup hold only until the next insertion or removal, which is
 * why the editing methods search again after adding a section.
 */
#include "win/profilefile.h"

#include "win/codepage.h"
#include "win/path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace win {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);

// Text after the first "]" is ignored, so "[ a ] ; x" gives "a". "[]" gives an empty name, which
// still counts as a header; only a line that does not start with "[" gives nothing.
std::optional<QString> headerName(const QString& line) {
    QStringView text = QStringView(line).trimmed();
    if (!text.startsWith(u'['))
        return std::nullopt;
    text = text.mid(1);
    const qsizetype close = text.indexOf(u']');
    if (close >= 0)
        text = text.left(close);
    return text.trimmed().toString();
}

struct Entry {
    QString key;
    QString value;  // trimmed, quotes kept
};

// Splits at the first "=", so "a = b=c" gives key "a" and value "b=c".
std::optional<Entry> entryOf(const QString& line) {
    const QStringView text = QStringView(line).trimmed();
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'['))
        return std::nullopt;
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return Entry{text.toString(), QString()};
    return Entry{text.left(equals).trimmed().toString(), text.mid(equals + 1).trimmed().toString()};
}

QString unquote(const QString& value) {
    // The size test comes first because front() and back() need a non-empty string, and because a
    // lone quote would otherwise match itself and be stripped to nothing.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool sameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Lines are joined with line ends on saving, so a break inside one would read back as two lines.
bool hasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

}  // namespace

// The path is stored before anything can fail, so even a profile whose file could not be read can
// be filled and saved there.
ProfileFile ProfileFile::load(const QString& path, LSTATUS* status) {
    ProfileFile profile;
    profile.m_path = Path::normalize(path);
    LSTATUS result = ERROR_SUCCESS;
    const QFileInfo info(profile.m_path);
    QFile file(profile.m_path);
    if (profile.m_path.isEmpty()) {
        result = ERROR_INVALID_NAME;
    } else if (!info.exists()) {
        // Tells a missing file from a missing folder, since save() can create the first but not
        // the second.
        result = info.dir().exists() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    } else if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        result = ERROR_ACCESS_DENIED;
    } else {
        QByteArray bytes = file.readAll();
        QString text;
        // The mark is cut off before decoding and remembered in m_encoding, from which save() puts
        // it back.
        if (bytes.startsWith(kUtf8Bom)) {
            profile.m_encoding = Encoding::Utf8Bom;
            text = QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
        } else if (bytes.startsWith(kUtf16LeBom)) {
            profile.m_encoding = Encoding::Utf16LeBom;
            QStringDecoder decoder(QStringDecoder::Utf16LE);
            text = decoder(bytes.mid(kUtf16LeBom.size()));
        } else {
            text = fromAnsi(bytes);
        }
        profile.parse(text);
    }
    if (status)
        *status = result;
    return profile;
}

// The path stays empty, so save() fails with ERROR_INVALID_NAME until saveAs() has given one.
ProfileFile ProfileFile::fromText(const QString& text) {
    ProfileFile profile;
    profile.parse(text);
    return profile;
}

void ProfileFile::parse(const QString& text) {
    // One "\r\n" anywhere selects "\r\n" for the whole text, as does text without any "\n".
    m_lineEnd = text.contains(QStringLiteral("\r\n")) || !text.contains(u'\n') ? QStringLiteral("\r\n")
                                                                              : QStringLiteral("\n");
    m_lines.clear();
    m_finalLineEnd = true;
    if (text.isEmpty())
        return;
    // "a\r\nb\r\n" splits into "a\r", "b\r" and "". The loop drops the "\r", and the empty last
    // piece only shows that the text ended with a line end. For "a\nb" the last piece is "b", so
    // no final line end is added on saving.
    m_lines = text.split(u'\n');
    for (QString& line : m_lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (m_lines.back().isEmpty())
        m_lines.removeLast();
    else
        m_finalLineEnd = false;
}

QString ProfileFile::toText() const {
    QString text = m_lines.join(m_lineEnd);
    // An empty profile stays empty text instead of becoming a single line end.
    if (m_finalLineEnd && !m_lines.isEmpty())
        text += m_lineEnd;
    return text;
}

// For the lines "[a]", "x=1", "", "[b]", section "a" gets header 0 and end 3, and "b" gets 3 and
// 4. Blank lines and comments before the next header thus belong to the section above them.
ProfileFile::Range ProfileFile::findSection(const QString& section) const {
    Range range;
    const QString wanted = section.trimmed();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = headerName(m_lines.at(i));
        if (!name)
            continue;
        // Tested before the name, so any header ends the section found, even one that repeats its
        // name.
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(*name, wanted))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = m_lines.size();
    return range;
}

qsizetype ProfileFile::findKey(const Range& range, const QString& key) const {
    // Accepts the range of a missing section, so callers can pass the result of findSection() on
    // unchecked.
    if (range.header < 0)
        return -1;
    const QString wanted = key.trimmed();
    for (qsizetype i = range.header + 1; i < range.end; ++i)
        if (const std::optional<Entry> entry = entryOf(m_lines.at(i)); entry && sameName(entry->key, wanted))
            return i;
    return -1;
}

QStringList ProfileFile::sections() const {
    QStringList names;
    for (const QString& line : m_lines)
        if (const std::optional<QString> name = headerName(line))
            names.append(*name);
    return names;
}

bool ProfileFile::hasSection(const QString& section) const { return findSection(section).header >= 0; }

// A key written twice is listed twice, though value() reads only the first.
QStringList ProfileFile::keys(const QString& section) const {
    QStringList names;
    for (const auto& [key, value] : entries(section))
        names.append(key);
    return names;
}

bool ProfileFile::hasKey(const QString& section, const QString& key) const {
    return findKey(findSection(section), key) >= 0;
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const {
    const qsizetype line = findKey(findSection(section), key);
    if (line < 0)
        return std::nullopt;
    // findKey() returns only lines that entryOf() accepts, so the optional can be dereferenced
    // here. A line "k=" gives an empty string, not a missing value.
    return unquote(entryOf(m_lines.at(line))->value);
}

QString ProfileFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    return value(section, key).value_or(defaultValue);
}

std::vector<std::pair<QString, QString>> ProfileFile::entries(const QString& section) const {
    std::vector<std::pair<QString, QString>> result;
    const Range range = findSection(section);
    if (range.header < 0)
        return result;
    for (qsizetype i = range.header + 1; i < range.end; ++i)
        if (std::optional<Entry> entry = entryOf(m_lines.at(i)))
            result.emplace_back(std::move(entry->key), std::move(entry->value));
    return result;
}

LSTATUS ProfileFile::addSection(const QString& section) {
    // A "]" would end the name early: "a]b" would be read back as "a".
    if (hasLineBreak(section) || section.contains(u']'))
        return ERROR_INVALID_PARAMETER;
    if (!hasSection(section))
        m_lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
    return ERROR_SUCCESS;
}

LSTATUS ProfileFile::setValue(const QString& section, const QString& key, const QString& value) {
    // Checked before addSection(), so that a refused key or value does not leave a new empty
    // section behind.
    if (hasLineBreak(key) || hasLineBreak(value) || key.trimmed().isEmpty())
        return ERROR_INVALID_PARAMETER;
    if (const LSTATUS status = addSection(section); status != ERROR_SUCCESS)
        return status;
    const Range range = findSection(section);
    const qsizetype line = findKey(range, key);
    if (line >= 0) {
        // The value is written as given. Reading trims it, so blanks at its ends survive only if
        // the caller puts quotes around them.
        m_lines[line] = entryOf(m_lines.at(line))->key + QLatin1Char('=') + value;
        return ERROR_SUCCESS;
    }
    // With "[a]", "x=1", "", "[b]" the search starts at index 2, steps back over the blank line to
    // 1, and the entry is inserted at 2. In an empty section it stops at the header, so the entry
    // goes right below it.
    qsizetype last = range.end - 1;
    while (last > range.header && m_lines.at(last).trimmed().isEmpty())
        --last;
    m_lines.insert(last + 1, key.trimmed() + QLatin1Char('=') + value);
    return ERROR_SUCCESS;
}

// Comments within the replaced lines go too. All lines are checked before the first change, so a
// refusal leaves the profile as it was.
LSTATUS ProfileFile::replaceSection(const QString& section, const QStringList& lines) {
    for (const QString& line : lines)
        if (hasLineBreak(line))
            return ERROR_INVALID_PARAMETER;
    if (const LSTATUS status = addSection(section); status != ERROR_SUCCESS)
        return status;
    const Range range = findSection(section);
    qsizetype last = range.end - 1;  // blank lines before the next section stay
    while (last > range.header && m_lines.at(last).trimmed().isEmpty())
        --last;
    // With the header at 0 and the last non-blank line at 2, two lines are removed from index 1;
    // in an empty section the count is 0.
    m_lines.remove(range.header + 1, last - range.header);
    for (qsizetype i = 0; i < lines.size(); ++i)
        m_lines.insert(range.header + 1 + i, lines.at(i));
    return ERROR_SUCCESS;
}

// Removes only the first match; if the key is repeated, the next one becomes the one that is read.
bool ProfileFile::removeKey(const QString& section, const QString& key) {
    const qsizetype line = findKey(findSection(section), key);
    if (line < 0)
        return false;
    m_lines.removeAt(line);
    return true;
}

bool ProfileFile::removeSection(const QString& section) {
    const Range range = findSection(section);
    if (range.header < 0)
        return false;
    // Also takes the comments and blank lines up to the next header, as findSection() counts them
    // in.
    m_lines.remove(range.header, range.end - range.header);
    return true;
}

LSTATUS ProfileFile::save() {
    if (m_path.isEmpty())
        return ERROR_INVALID_NAME;
    const QFileInfo info(m_path);
    if (info.isDir())
        return ERROR_ACCESS_DENIED;
    if (!info.dir().exists())
        return ERROR_PATH_NOT_FOUND;
    // A read-only file (no owner write bit) is not replaced, also for root.
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner))
        return ERROR_ACCESS_DENIED;

    QByteArray bytes;
    const QString text = toText();
    switch (m_encoding) {
    case Encoding::Ansi:
        bytes = toAnsi(text);
        break;
    case Encoding::Utf8Bom:
        bytes = kUtf8Bom + text.toUtf8();
        break;
    case Encoding::Utf16LeBom: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        // QStringEncoder writes no byte-order mark unless asked to, so it is put in front by hand.
        bytes = kUtf16LeBom + QByteArray(encoder(text));
        break;
    }
    }
    QSaveFile file(m_path);
    // QSaveFile writes a temporary file and renames it in commit(). With the fallback, a folder
    // that takes no new files has the target written directly instead, and that write is not
    // atomic.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return ERROR_ACCESS_DENIED;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return ERROR_DISK_FULL;
    }
    // The target is replaced only here; any failure at this point is reported as
    // ERROR_ACCESS_DENIED, whatever its cause.
    return file.commit() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LSTATUS ProfileFile::saveAs(const QString& path) {
    // The new path stays set even if the save then fails.
    m_path = Path::normalize(path);
    return save();
}

}  // namespace win
