/*
 * Finds the text table of a resource library, turns it into an in-memory catalogue and fills
 * values into its texts. findResourceCatalog() maps a library name to the path of a table, load()
 * reads that file and hands its content to parse(), and parse() collects texts, fonts and language
 * line by line. A faulty line or setting is reported and passed over, so a table with problems
 * still yields a catalogue, while an unreadable file yields none. fillPlaceholders() works on a
 * text after lookup and needs no catalogue.
 */
#include "repository/resources/resourcecatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>

namespace repository {
namespace {

QString unescape(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and stays in the text.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        // Taking the second character here keeps it from starting an escape of its own: two
        // backslashes and an "n" give one backslash and an "n", not a line feed. Unknown escapes
        // keep both characters.
        const QChar n = text[++i];
        switch (n.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += c; out += n;
        }
    }
    return out;
}

QString ownFolder() {
    Dl_info info{};
    // The address of a function in this binary leads dladdr() to the file it was loaded from,
    // whatever the working directory is.
    if (dladdr(reinterpret_cast<const void*>(&findResourceCatalog), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QString();
}

QString findInFolder(const QString& folder, const QString& fileName) {
    // QDir takes an empty path as the current directory, which must not be searched by accident.
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo(exact).isFile())
        return exact;
    // The exact name was tried first; this scan finds "TestRes.restext" for "testres.restext" on a
    // case-sensitive file system.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

}  // namespace

ResourceCatalog ResourceCatalog::parse(const QString& text, QStringList* problems) {
    ResourceCatalog catalog;
    auto problem = [&](int line, const QString& what) {
        if (problems)
            problems->append(QStringLiteral("line %1: %2").arg(line).arg(what));
    };
    bool first = true;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Left in place, a byte order mark would hide a leading "#" or "@" and spoil an id on the
        // first line.
        if (n == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // Trimming serves this test alone; the line itself keeps its blanks, which belong to the
        // text.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('@'))) {
            const QString setting = line.section(QLatin1Char(' '), 0, 0).mid(1).toLower();
            const QString value = line.section(QLatin1Char(' '), 1).trimmed();
            if (setting == QLatin1String("language")) {
                catalog.m_language = value;
            } else if (setting == QLatin1String("font")) {
                catalog.m_font = value;
            } else if (setting == QLatin1String("viewfont")) {
                const QStringList parts = value.split(QLatin1Char(';'));
                catalog.m_viewFont.name = parts.value(0).trimmed();
                for (qsizetype i = 1; i < parts.size(); ++i) {
                    const QString key = parts[i].section(QLatin1Char('='), 0, 0).trimmed().toLower();
                    bool ok = false;
                    // A part without "=" has an empty value, so it fails the conversion and is
                    // reported as bad.
                    const int v = parts[i].section(QLatin1Char('='), 1).trimmed().toInt(&ok);
                    if (!ok)
                        problem(n + 1, QStringLiteral("bad view font setting \"%1\"").arg(parts[i].trimmed()));
                    else if (key == QLatin1String("bold"))
                        catalog.m_viewFont.bold = v != 0;
                    else if (key == QLatin1String("italic"))
                        catalog.m_viewFont.italic = v != 0;
                    else if (key == QLatin1String("size"))
                        catalog.m_viewFont.size = int16_t(v);
                    else
                        problem(n + 1, QStringLiteral("unknown view font setting \"%1\"").arg(key));
                }
            } else {
                problem(n + 1, QStringLiteral("unknown setting \"@%1\"").arg(setting));
            }
            continue;
        }
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        // No tab (-1) or a tab in the first column (0) leaves ok false, as does an id that is not
        // a number or exceeds 32 bits.
        const int32_t id = tab > 0 ? line.left(tab).toInt(&ok) : 0;
        if (!ok) {
            problem(n + 1, QStringLiteral("not \"<id><TAB><text>\""));
            continue;
        }
        if (catalog.m_texts.contains(id)) {
            problem(n + 1, QStringLiteral("id %1 given twice").arg(id));
            continue;
        }
        catalog.m_texts.insert(id, unescape(QStringView(line).mid(tab + 1)));
        // The first id replaces the initial 0; otherwise a table starting at 16005 would report 0
        // as its minimum.
        catalog.m_min = first ? id : std::min(catalog.m_min, id);
        catalog.m_max = first ? id : std::max(catalog.m_max, id);
        first = false;
    }
    return catalog;
}

std::optional<ResourceCatalog> ResourceCatalog::load(const QString& path, QStringList* problems) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(QString::fromUtf8(file.readAll()), problems);
}

std::optional<QString> ResourceCatalog::text(int32_t id) const {
    // Looking up the entry itself tells an id with an empty text from an id that is absent.
    const auto found = m_texts.constFind(id);
    if (found == m_texts.constEnd())
        return std::nullopt;
    return *found;
}

QString findResourceCatalog(const QString& library) {
    QString path = library.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(path);
    QString base = info.fileName();
    static const QRegularExpression extension(QStringLiteral("\\.(dll|restext)$"), QRegularExpression::CaseInsensitiveOption);
    base.remove(extension);
    if (base.isEmpty())
        return QString();
    const QString fileName = base + QStringLiteral(".restext");
    QStringList folders;
    // A bare file name adds no folder here, so the working directory is not searched for it.
    if (path.contains(QLatin1Char('/'))) {
        folders << info.path() << info.path() + QStringLiteral("/resources");
    }
    for (const QString& folder : QString::fromLocal8Bit(qgetenv("VL_RESOURCE_PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << folder;
    const QString own = ownFolder();
    if (!own.isEmpty())
        folders << own + QStringLiteral("/resources");
    for (const QString& folder : folders) {
        const QString found = findInFolder(folder, fileName);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString fillPlaceholders(const QString& text, const QStringList& values) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit() && text[i + 1] != QLatin1Char('0')) {
            qsizetype j = i + 1;
            int index = 0;
            // A further digit is taken while the number stays within the larger of 9 and the value
            // count. With two values "%12" is value 1 followed by "2"; with twelve values it is
            // value 12. "%0" never gets here and stays as written.
            while (j < text.size() && text[j].isDigit() && index * 10 + text[j].digitValue() <= std::max<qsizetype>(9, values.size())) {
                index = index * 10 + text[j].digitValue();
                ++j;
            }
            // Inserted values are not scanned again, so a "%1" inside a value stays literal.
            out += values.value(index - 1);
            i = j - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace repository
