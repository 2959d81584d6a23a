/*
 * Writes stream documents into a buffer in a placeholder form and turns such text into XML. The
 * write functions put "@@lt;", "@@gt;" and "@@quot;" where markup belongs, and stored values pass
 * through streamValue so that their own "@" signs cannot be read as placeholders. Once the
 * elements are appended in document order, bufferText fetches the text and escapeXML converts it
 * in one scan. That conversion must run once over a given text, since a second pass would turn
 * "&lt;" into "&amp;lt;".
 */
#include "xml/stream.h"

#include "com/error.h"

#include <algorithm>
#include <array>

namespace vlipos {

namespace {

struct Placeholder {
    QLatin1String name;  // between "@@" and ";"
    QChar character;
};
const std::array<Placeholder, 5> kPlaceholders = {{
    {QLatin1String("amp"), QLatin1Char('&')},
    {QLatin1String("lt"), QLatin1Char('<')},
    {QLatin1String("gt"), QLatin1Char('>')},
    {QLatin1String("apos"), QLatin1Char('\'')},
    {QLatin1String("quot"), QLatin1Char('"')},
}};

// Whether the name stands at `from`, letter case ignored. ASCII letters are compared by hand;
// any other character goes to Qt's comparison, which folds case beyond ASCII.
bool nameAt(QStringView text, qsizetype from, QLatin1String name) {
    // The caller must have checked that the whole name fits in the text after `from`, because the
    // characters are read by index without a bounds test.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = text[from + i].unicode();
        if (c >= 0x80)
            return text.mid(from, name.size()).compare(name, Qt::CaseInsensitive) == 0;
        // Setting bit 0x20 maps "A" (0x41) to "a" (0x61). The names hold lower-case letters only,
        // so no digit or sign can match by accident.
        if ((c | 0x20) != char16_t(name[i].unicode()))
            return false;
    }
    return true;
}

// The placeholder at `at` (which holds "@@"): its character and length, or a null character.
std::pair<QChar, qsizetype> placeholderAt(QStringView text, qsizetype at) {
    for (const Placeholder& p : kPlaceholders) {
        // `end` is where the ";" must stand: for "@@lt;" at 0 it is 0 + 2 + 2 = 4, which gives a
        // length of 5.
        const qsizetype end = at + 2 + p.name.size();
        if (end < text.size() && text[end] == QLatin1Char(';') && nameAt(text, at + 2, p.name))
            return {p.character, end + 1 - at};
    }
    return {QChar(), 0};
}

const QString kLt = QStringLiteral("@@lt;");
const QString kGt = QStringLiteral("@@gt;");
const QString kQuot = QStringLiteral("@@quot;");

}  // namespace

// What the final pass does with each character below "@" that is not copied as it is.
constexpr std::array<bool, 0x41> kSpecial = [] {
    // One entry for each code from 0 to 0x40 ("@"), so a lookup must first rule out anything
    // higher.
    std::array<bool, 0x41> special{};
    for (int c = 0; c < 32; ++c)
        special[size_t(c)] = c != 9 && c != 10;
    for (const char c : {'&', '<', '>', '\'', '"', '@'})
        special[size_t(c)] = true;
    return special;
}();

namespace {
// Appends to a string sized ahead, growing it only when a write would not fit.
class TextWriter {
public:
    explicit TextWriter(qsizetype expected) : m_text(expected, Qt::Uninitialized) {}

    // `from` must not point into m_text, because reserve may move its storage before the copy.
    void append(const QChar* from, qsizetype count) {
        reserve(count);
        std::copy(from, from + count, m_text.data() + m_used);
        m_used += count;
    }
    void append(QChar c) { append(&c, 1); }
    void append(QLatin1StringView text) {
        reserve(text.size());
        QChar* to = m_text.data() + m_used;
        for (const char c : text)
            *to++ = QLatin1Char(c);
        m_used += text.size();
    }
    // Cuts off the tail that was never written, which holds uninitialized characters. The writer
    // gives its string away here, so this comes last.
    QString take() {
        m_text.truncate(m_used);
        return std::move(m_text);
    }

private:
    void reserve(qsizetype count) {
        // Half the current size is added as slack so that repeated growth stays rare: with 9 of 9
        // characters used and 5 to add, the new size is 9 + 5 + 4 = 18.
        if (m_text.size() - m_used < count)
            m_text.resize(m_used + count + m_text.size() / 2);
    }

    QString m_text;
    qsizetype m_used = 0;
};
}  // namespace

QString escapeXML(const QString& input) {
    if (input.isEmpty())
        return QString();
    // Character 0 goes before anything else, so that it cannot hide a placeholder.
    QString withoutNul;
    if (input.contains(QChar(0))) {
        withoutNul = input;
        withoutNul.remove(QChar(0));
    }
    const QStringView text = withoutNul.isNull() ? QStringView(input) : QStringView(withoutNul);
    const QChar* data = text.data();
    const qsizetype size = text.size();
    TextWriter out(size + size / 8);
    qsizetype run = 0;  // start of the characters copied as they are
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = data[i].unicode();
        // The range test comes first and keeps the table index valid; most text leaves the loop
        // here and just lengthens the run.
        if (u > 0x40 || !kSpecial[u])
            continue;
        // Copies the plain characters before this one, then starts the next run behind it, so a
        // case that appends nothing drops the character.
        out.append(data + run, i - run);
        run = i + 1;
        switch (u) {
            case u'@':
                if (i + 1 < size && data[i + 1] == QLatin1Char('@')) {
                    const auto [character, length] = placeholderAt(text, i);
                    if (length) {
                        out.append(character);
                        // For "@@lt;" i moves on by 4 and the loop adds 1. The character just
                        // written is not scanned again, so "@@amp;lt;" ends as "&lt;".
                        i += length - 1;
                        run = i + 1;
                        break;
                    }
                }
                // Only one "@" is consumed, so in "@@@lt;" the second one is tried next and the
                // result is "@<".
                out.append(QLatin1Char('@'));
                break;
            case u'&': out.append(QLatin1String("&amp;")); break;
            case u'<': out.append(QLatin1String("&lt;")); break;
            case u'>': out.append(QLatin1String("&gt;")); break;
            case u'\'': out.append(QLatin1String("&apos;")); break;
            case u'"': out.append(QLatin1String("&quot;")); break;
            case 13: out.append(QLatin1String("&#10;")); break;
            case 26: out.append(QLatin1Char('|')); break;
            case 30: out.append(QLatin1Char('-')); break;
            default: break;  // every other control character is dropped
        }
    }
    out.append(data + run, size - run);
    return out.take();
}

void appendStreamValue(QString& out, QStringView value) {
    static const QString escapedAt = QStringLiteral("@@amp;#64;");
    qsizetype run = 0;
    for (qsizetype at = value.indexOf(QLatin1Char('@')); at >= 0; at = value.indexOf(QLatin1Char('@'), at + 1)) {
        // An "@" before any other character cannot begin a placeholder and stays in the run.
        // "@@lt;" therefore becomes "@@amp;#64;@lt;", with only its first "@" replaced.
        if (at + 1 < value.size() && value[at + 1] != QLatin1Char('@'))
            continue;
        out += value.mid(run, at - run);
        out += escapedAt;
        run = at + 1;
    }
    out += value.mid(run);
}

QString streamValue(const QString& value) {
    if (!value.contains(QLatin1Char('@')))
        return value;
    QString out;
    appendStreamValue(out, value);
    return out;
}

// The parts are in placeholder form and need the final pass. type and key are required on every
// obj, while guid and disp default to an empty text.
QString getStreamDTD() {
    return kLt + QStringLiteral("!DOCTYPE vlipos_stream [") +
           kLt + QStringLiteral("!ELEMENT nvp ANY") + kGt +
           kLt + QStringLiteral("!ATTLIST nvp name CDATA #REQUIRED") + kGt +
           kLt + QStringLiteral("!ATTLIST nvp value CDATA ") + kQuot + kQuot + kGt +
           kLt + QStringLiteral("!ELEMENT obj ((nvp* | obj*)*)") + kGt +
           kLt + QStringLiteral("!ATTLIST obj type CDATA #REQUIRED") + kGt +
           kLt + QStringLiteral("!ATTLIST obj key CDATA #REQUIRED") + kGt +
           kLt + QStringLiteral("!ATTLIST obj guid CDATA ") + kQuot + kQuot + kGt +
           kLt + QStringLiteral("!ATTLIST obj disp CDATA ") + kQuot + kQuot + kGt +
           kLt + QStringLiteral("!ELEMENT vlipos_stream ((nvp* | obj*)*)") + kGt +
           QStringLiteral("]") + kGt;
}

QString getStreamHeader() {
    return kLt + QStringLiteral("?xml version=") + kQuot + QStringLiteral("1.0") + kQuot + QStringLiteral("?") + kGt +
           QStringLiteral(" ") + getStreamDTD();
}

void writeStreamOpen(const Outside& buffer) {
    buffer.call("Append", getStreamHeader() + kLt + QStringLiteral("vlipos_stream") + kGt);
}

void writeStreamClose(const Outside& buffer) {
    buffer.call("Append", kLt + QStringLiteral("/vlipos_stream") + kGt);
}

// All four values go through streamValue, and an empty one still gets its attribute. Characters
// such as "<" stay raw here and are escaped by the final pass.
void writeObjOpen(const Outside& buffer, const com::Variant& type, const com::Variant& key, const QString& guid, const QString& disp) {
    buffer.call("Append", kLt + QStringLiteral("obj type=") + kQuot + streamValue(type.toString()) + kQuot + QStringLiteral(" key=") +
                              kQuot + streamValue(key.toString()) + kQuot + QStringLiteral(" guid=") + kQuot + streamValue(guid) + kQuot +
                              QStringLiteral(" disp=") + kQuot + streamValue(disp) + kQuot + kGt);
}

void writeObjClose(const Outside& buffer) {
    buffer.call("Append", kLt + QStringLiteral("/obj") + kGt + QStringLiteral(" "));
}

void sizeBuffer(int32_t count, const Outside& buffer) {
    // The product is taken in 64 bits so that the range test sees the true value: 21474836 gives
    // 2147483600 and passes, 21474837 gives 2147483700 and throws.
    const int64_t size = int64_t(count) * 100;
    if (size > INT32_MAX || size < INT32_MIN)
        throw com::Error(com::kErrOverflow);
    buffer.let("ExpectedSize", int32_t(size));
}

QString bufferText(const Outside& buffer) {
    return buffer.call("GetText", int32_t(3), int32_t(0)).toString();
}

// Any nonzero value counts as true, so both -1 and 1 do.
QString getBooleanText(int16_t value) {
    return value != 0 ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace vlipos
