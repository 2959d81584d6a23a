/*
 * Finds the numbers that C++ source text names as text ids, by matching patterns on the text
 * rather than by parsing the language. scanTextIds gathers the source files, strips their comments
 * once and keeps the texts in memory. A first pass over them collects the names handed to text
 * readers, and a second runs a Collector on each text. Both passes are needed because a constant
 * may be declared in one file and read in its partner. The Collector's steps append to one shared
 * vector through add, which applies the range check.
 */
#include "repository/resources/testing/textidscan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace repository::testing {

namespace {

// Calls whose numeric arguments are text ids: text readers, taggers, loggers and reporters.
const QRegularExpression& textCall() {
    // Group 1 is the bare function name, so `m_log.write(` gives "write". The match ends on the
    // opening bracket, which makes capturedEnd() - 1 the index that topLevelArguments needs. New
    // names belong inside group 1.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\b(\w*[Tt]ext\w*|\w*[Mm]essage\w*|messageS|\w*[Ww]rapped|recordFailure|captioned|addTagged|)"
        R"(stepLabel|command|check|label|choice|apply|fill|cached|fact|resourceString\w*|ResourceString\w*|)"
        R"(caption|tagged|withTag|setTag|write|raiseOwn|show\w*|ask\w*|log\w*|report\w*|raise\w*|error\w*|fail\w*)\s*\()"));
    return pattern;
}

// All groups in here are non-capturing, because constants() puts this text in front of its own
// groups and reads those by number.
const QString kIntegerType = QStringLiteral(
    R"((?:q?u?int(?:8|16|32|64)?(?:_t)?|int|long|short|unsigned|std::u?int(?:16|32|64)_t))");

// A loop that names more ids than this counts something else.
constexpr qlonglong kMostPassesNamed = 1000;

// Digits from end to end: "-5", "12u", "0x10", an empty string and a number with spaces around it
// all fail, so callers trim first.
bool isNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(\A\d+\z)"));
    return number.match(text).hasMatch();
}

bool isSourceFile(const QString& relative) {
    if (!relative.endsWith(u".cpp") && !relative.endsWith(u".h"))
        return false;
    // The name and folder tests look at the path relative to the root, so a "testing" folder above
    // the root excludes nothing.
    const QString name = relative.section(u'/', -1);
    if (name.contains(u"_test.") || name.contains(u"_benchmark."))
        return false;
    return !relative.split(u'/').contains(u"testing");
}

// Catalogue accepts ids in [lowest, highest]; Any accepts each positive id that fits in int32_t.
enum class Range { Catalogue, Any };

// Text readers: the first thing they are given is a text id, inside the catalogue's range or not.
bool readsText(const QString& call) {
    static const QStringList readers = {QStringLiteral("text"),          QStringLiteral("resourceText"),
                                        QStringLiteral("ResourceText"),  QStringLiteral("messageText"),
                                        QStringLiteral("resourceString"), QStringLiteral("resourceStringS"),
                                        QStringLiteral("GetResourceString"), QStringLiteral("getResourceString")};
    // Compares the part after the last "::" exactly, so "Catalog::text" counts as "text" but
    // "contextText" does not.
    return readers.contains(call.section(QStringLiteral("::"), -1));
}

// A call of a text reader or of another function whose numbers may be text ids.
const QRegularExpression& anyCall() {
    static const QRegularExpression pattern(QStringLiteral(R"(\b((?:\w+::)*\w+)\s*\()"));
    return pattern;
}

// The names of constants given to a text reader: the ids they hold are text ids wherever they lie.
QSet<QString> textConstantsOf(const QString& source) {
    // The whole argument must be one name, and its qualifier is dropped: `text(Ids::kTitle)` gives
    // kTitle, `text(kBase + 1)` gives nothing. A variable's name gets in too, but has an effect
    // only where constants() or enums() meets a declaration of that name.
    static const QRegularExpression name(QStringLiteral(R"(\A(?:\w+::)*([A-Za-z_]\w*)\z)"));
    QSet<QString> names;
    for (const auto& m : anyCall().globalMatch(source)) {
        if (!readsText(m.captured(1)))
            continue;
        const QStringList arguments = topLevelArguments(source, m.capturedEnd() - 1);
        // value(0) yields an empty string when the argument list is never closed, and the pattern
        // rejects that.
        if (const QRegularExpressionMatch n = name.match(arguments.value(0)); n.hasMatch())
            names.insert(n.captured(1));
    }
    return names;
}

class Collector {
public:
    // The name set and the result vector are kept by reference, so both must outlive the
    // Collector; the file name is copied.
    Collector(const QString& file, int32_t lowest, int32_t highest, const QSet<QString>& textConstants,
              std::vector<NamedTextId>& found)
        : m_file(file), m_lowest(lowest), m_highest(highest), m_textConstants(textConstants), m_found(found) {}

    // An id named in a way that other numbers share counts only inside the catalogue's range;
    // one given to a text reader, or computed for one, counts wherever it lies.
    void add(const QString& number, const QString& way, Range range = Range::Catalogue) {
        bool ok = false;
        // Digits too long for 64 bits fail to convert and are dropped without an error.
        const qlonglong id = number.trimmed().toLongLong(&ok);
        if (!ok)
            return;
        // Both branches keep the id within int32_t, so the cast below loses nothing. With the
        // range 100 to 20000, 30003 is dropped under Catalogue and kept under Any.
        if (range == Range::Catalogue ? id >= m_lowest && id <= m_highest : id > 0 && id <= INT32_MAX)
            m_found.push_back({int32_t(id), way, m_file});
    }

    void scan(const QString& source) {
        // The order of these steps is the order of a file's entries in the result, which the tests
        // compare exactly. Nothing removes duplicates.
        constants(source);
        enums(source);
        arrays(source);
        strings(source);
        calls(source);
        loops(source);
        tables(source);
    }

private:
    void constants(const QString& source) {
        // The number must be followed directly by the semicolon, so `= 1160 + 1;` does not match.
        // Group 2 holds the number of the `=` form, group 3 that of the brace form.
        static const QRegularExpression constant(
            QStringLiteral(R"(\b(?:constexpr|const)\s+)") + kIntegerType +
            QStringLiteral(R"(\s+(\w+)\s*(?:=\s*(\d+)|\{\s*(\d+)\s*\})\s*;)"));
        for (const auto& m : constant.globalMatch(source))
            add(m.captured(2).isEmpty() ? m.captured(3) : m.captured(2), m.captured(1), rangeOf(m.captured(1)));
    }

    void enums(const QString& source) {
        static const QRegularExpression enumeration(QStringLiteral(R"(\benum\b[^{;]*\{([^}]*)\})"));
        // Only members with a written value count. The closing \b rejects `0x10` and `10u`, which
        // would otherwise be read as 0 and 10.
        static const QRegularExpression member(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*=\s*(\d+)\b)"));
        for (const auto& e : enumeration.globalMatch(source))
            for (const auto& m : member.globalMatch(e.captured(1)))
                add(m.captured(2), m.captured(1), rangeOf(m.captured(1)));
    }

    void arrays(const QString& source) {
        // The braces may hold nothing but digits, blanks and commas, so nested rows such as
        // `{{120, 240, 360, 480}}` are left out.
        static const QRegularExpression array(QStringLiteral(R"(\b(\w+)\s*\[[\w:]*\]\s*=?\s*\{([\d\s,]+)\})"));
        static const QRegularExpression number(QStringLiteral(R"(\d+)"));
        for (const auto& a : array.globalMatch(source))
            for (const auto& n : number.globalMatch(a.captured(2)))
                add(n.captured(), QStringLiteral("array ") + a.captured(1));
    }

    void strings(const QString& source) {
        static const QRegularExpression numeric(QStringLiteral(R"("\s*(\d+)\s*")"));
        for (const auto& m : numeric.globalMatch(source))
            add(m.captured(1), QStringLiteral("string"));
        static const QRegularExpression number(QStringLiteral(R"(QString::number\(\s*(\d+)\s*\))"));
        for (const auto& m : number.globalMatch(source))
            add(m.captured(1), QStringLiteral("QString::number"));
    }

    void calls(const QString& source) {
        for (const auto& m : textCall().globalMatch(source)) {
            const QString way = QStringLiteral("call ") + m.captured(1);
            // Numbers inside a nested call or brace group belong to one larger argument here, so
            // the rectangle in `label("x", {120, 2130, 1095, 255})` names no id. A nested call is
            // matched again on its own.
            const QStringList arguments = topLevelArguments(source, m.capturedEnd() - 1);
            for (qsizetype i = 0; i < arguments.size(); ++i) {
                const Range range = i == 0 && readsText(m.captured(1)) ? Range::Any : Range::Catalogue;
                // Only the text before the call is passed on, so a loop that starts after the call
                // is not taken for its counter.
                if (isNumber(arguments[i]))
                    add(arguments[i], way, range);
                else
                    computed(source.left(m.capturedStart()), arguments[i], range);
            }
        }
    }

    // An id computed from a loop's variable (`text(334 + i)` in `for (i = 0; i < 3; ++i)`): the
    // ids of every pass of the nearest loop before the call that counts that variable.
    void computed(const QString& before, const QString& argument, Range range) {
        // Accepts `334 + i` (groups 1 and 2) and `i + 334` (groups 4 and 3), and nothing longer.
        static const QRegularExpression offset(QStringLiteral(R"(\A(?:(\d+)\s*\+\s*([A-Za-z_]\w*)|([A-Za-z_]\w*)\s*\+\s*(\d+))\z)"));
        const QRegularExpressionMatch m = offset.match(argument);
        if (!m.hasMatch())
            return;
        const qlonglong base = (m.captured(1).isEmpty() ? m.captured(4) : m.captured(1)).toLongLong();
        const QString variable = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        const QRegularExpression loop(QStringLiteral(R"(\b%1\s*=\s*(\d+)\s*;\s*%1\s*(<=?)\s*(\d+))")
                                          .arg(QRegularExpression::escape(variable)));
        // Each match overwrites the previous one, leaving the header closest before the call. This
        // matters when a file reuses `i` in many loops.
        QRegularExpressionMatch last;
        for (const auto& header : loop.globalMatch(before))
            last = header;
        if (!last.hasMatch())
            return;
        const qlonglong first = last.captured(1).toLongLong();
        // "<" excludes its bound: `i = 0; i < 3` ends at 2, so `334 + i` gives 334, 335 and 336.
        const qlonglong end = last.captured(3).toLongLong() - (last.captured(2) == u"<" ? 1 : 0);
        for (qlonglong i = first; i <= end && i - first < kMostPassesNamed; ++i)
            add(QString::number(base + i), QStringLiteral("computed"), range);
    }

    void loops(const QString& source) {
        static const QRegularExpression loop(QStringLiteral(R"(\b\w+\s*=\s*(\d+)\s*;\s*\w+\s*(<=?)\s*(\d+))"));
        for (const auto& m : loop.globalMatch(source)) {
            const qlonglong first = m.captured(1).toLongLong();
            const qlonglong last = m.captured(3).toLongLong() - (m.captured(2) == u"<" ? 1 : 0);
            if (last < m_lowest || first > m_highest)
                continue;
            // The bounds are clamped to the catalogue before counting, so a loop from 90 to 103
            // with lowest 100 names 100 to 103.
            for (qlonglong id = std::max<qlonglong>(first, m_lowest); id <= std::min<qlonglong>(last, m_highest); ++id)
                add(QString::number(id), QStringLiteral("loop"));
        }
    }

    void tables(const QString& source) {
        static const QRegularExpression row(QStringLiteral(R"(\{([^{}]*)\})"));
        static const QRegularExpression emptyBraces(QStringLiteral(R"(\{\s*\})"));
        // A row is matched by its innermost braces, so an empty pair inside would hide the row
        // around it. `{NoAttr, 11053, {}}` becomes `{NoAttr, 11053, empty}`, which matches and
        // names 11053.
        const QString flat = QString(source).replace(emptyBraces, QStringLiteral("empty"));
        for (const auto& m : row.globalMatch(flat)) {
            const QStringList entries = m.captured(1).split(u',');
            QStringList numbers;
            for (const QString& entry : entries)
                if (isNumber(entry.trimmed()))
                    numbers << entry.trimmed();
            // Two or more numbers suggest geometry or a plain array. A lone entry such as
            // `kTitle{977}` is already taken by constants().
            if (numbers.size() == 1 && entries.size() > 1)
                add(numbers.front(), QStringLiteral("table"));
        }
    }

    Range rangeOf(const QString& constant) const {
        return m_textConstants.contains(constant) ? Range::Any : Range::Catalogue;
    }

    QString m_file;
    int32_t m_lowest;
    int32_t m_highest;
    const QSet<QString>& m_textConstants;
    std::vector<NamedTextId>& m_found;
};

}  // namespace

QString withoutComments(const QString& source) {
    QString out;
    out.reserve(source.size());
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        const QChar next = i + 1 < source.size() ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            while (i < source.size() && source[i] != u'\n')
                ++i;
            out += u'\n';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? source.size() : end + 1;
            out += u' ';
        } else if (c == u'"' || c == u'\'') {
            // A raw string is kept whole up to its closing delimiter.
            if (c == u'"' && i > 0 && source[i - 1] == u'R') {
                const qsizetype open = source.indexOf(u'(', i);
                // The closing text is built from the delimiter: `R"x(` ends at `)x"`, and `R"(` at
                // `)"`.
                const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
                const qsizetype end = open < 0 ? -1 : source.indexOf(close, open);
                const qsizetype stop = end < 0 ? source.size() : end + close.size();
                out += source.mid(i, stop - i);
                i = stop - 1;
                continue;
            }
            out += c;
            for (++i; i < source.size() && source[i] != c; ++i) {
                out += source[i];
                // The character after a backslash is copied with it, so an escaped quote does not
                // end the literal.
                if (source[i] == u'\\' && i + 1 < source.size())
                    out += source[++i];
            }
            if (i < source.size())
                out += source[i];
        } else {
            out += c;
        }
    }
    return out;
}

// `open` must be the index of the bracket itself, since it raises the depth to 1. `(f(1, 2), 3)`
// gives "f(1, 2)" and "3"; `()` gives one empty argument.
QStringList topLevelArguments(const QString& source, qsizetype open) {
    QStringList arguments;
    QString current;
    int depth = 0;
    for (qsizetype i = open; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == u'"') {
            const qsizetype end = source.indexOf(u'"', i + 1);
            current += source.mid(i, (end < 0 ? source.size() : end + 1) - i);
            i = end < 0 ? source.size() : end;
            continue;
        }
        if (c == u'(' || c == u'[' || c == u'{') {
            if (depth++ == 0)
                continue;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0) {
                arguments << current.trimmed();
                return arguments;
            }
        } else if (c == u',' && depth == 1) {
            arguments << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The text ended before the bracket was closed, so the arguments gathered so far are
    // discarded.
    return {};
}

std::vector<NamedTextId> scanTextIds(const QString& root, const QStringList& folders, int32_t lowest,
                                     int32_t highest) {
    const QDir top(root);
    std::vector<std::pair<QString, QString>> sources;  // file relative to root, text without comments
    for (const QString& folder : folders) {
        QStringList files;
        QDirIterator it(top.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = top.relativeFilePath(it.next());
            if (isSourceFile(relative))
                files << relative;
        }
        // The directory iterator promises no order, so sorting makes the result repeatable within
        // each folder.
        files.sort();
        for (const QString& relative : files) {
            QFile file(top.filePath(relative));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + relative.toStdString());
            sources.emplace_back(relative, withoutComments(QString::fromUtf8(file.readAll())));
        }
    }
    // A constant given to a text reader counts in its own file and in the header or source of the
    // same name (a class's constants); elsewhere the same name may mean another number.
    std::map<QString, QSet<QString>> textConstants;  // by the file's path without its extension
    // "d/x.cpp" and "d/x.h" both give "d/x", so they share one set of names.
    const auto stem = [](const QString& file) { return file.section(u'.', 0, -2); };
    for (const auto& [file, source] : sources)
        textConstants[stem(file)].unite(textConstantsOf(source));
    std::vector<NamedTextId> found;
    // Starts only after the sets are complete: a header's constant may be handed to a text reader
    // in its .cpp file.
    for (const auto& [file, source] : sources)
        Collector(file, lowest, highest, textConstants[stem(file)], found).scan(source);
    return found;
}

}  // namespace repository::testing
