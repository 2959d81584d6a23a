/*
 * Splits a run's properties into four that become fields of the format and a remainder kept as raw
 * XML, and joins them again on writing. The remainder is stored as five chunks, cut where the four
 * interpreted elements belong, in one separated string that the model interns and the format
 * refers to by number. Reader and writer must agree on the separator, the number of chunks and
 * which element stands between which two.
 */
#include "office/runproperties_p.h"

#include "office/xmlnodes_p.h"

#include <array>
#include <cstring>

namespace office {

namespace {

// The schema's order of the run properties, as far as it decides where the
// four interpreted ones go.
constexpr std::array<const char*, 40> kOrder = {
    "rStyle", "rFonts", "b", "bCs", "i", "iCs", "caps", "smallCaps", "strike", "dstrike", "outline", "shadow",
    "emboss", "imprint", "noProof", "snapToGrid", "vanish", "webHidden", "color", "spacing", "w", "kern",
    "position", "sz", "szCs", "highlight", "u", "effect", "bdr", "shd", "fitText", "vertAlign", "rtl", "cs",
    "em", "lang", "eastAsianLayout", "specVanish", "oMath", "rPrChange"};

// A name missing from the table gets 40, past every slot limit, so unknown elements land in the
// last chunk.
int orderOf(const xmlNode* node) {
    for (size_t i = 0; i < kOrder.size(); ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(node->name), kOrder[i]) == 0)
            return int(i);
    }
    return int(kOrder.size());
}

// Chunks of the other properties: before smallCaps, before vanish, before
// color, before u, after u.
constexpr int kSlots[] = {7, 16, 18, 26};
// XML 1.0 does not allow this character in a document, so it cannot clash with the text of a
// chunk.
constexpr char kChunkSeparator = '\x01';

const std::pair<const char*, int32_t> kUnderlines[] = {
    {"none", 0},         {"single", 1},        {"words", 2},          {"double", 3},      {"dotted", 4},
    {"thick", 6},        {"dash", 7},          {"dotDash", 9},        {"dotDotDash", 10}, {"wave", 11},
    {"dottedHeavy", 20}, {"dashedHeavy", 23},  {"dashDotHeavy", 25},  {"dashDotDotHeavy", 26},
    {"wavyHeavy", 27},   {"dashLong", 39},     {"wavyDouble", 43},    {"dashLongHeavy", 55}};

}  // namespace

// A name not in the table counts as single, so it is also written back as single.
int32_t underlineCode(const QString& name) {
    for (const auto& [text, code] : kUnderlines) {
        if (name == QLatin1String(text))
            return code;
    }
    return 1;
}

QString underlineName(int32_t code) {
    for (const auto& [text, value] : kUnderlines) {
        if (value == code)
            return QLatin1String(text);
    }
    return QStringLiteral("single");
}

CharFormat readRunProperties(xmlNode* rPr, DocumentModel& model) {
    CharFormat f;
    if (!rPr)
        return f;
    QByteArray chunks[5];
    for (xmlNode* c = rPr->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (xml::is(c, "vanish")) {
            f.hidden = xml::isOn(c);
        } else if (xml::is(c, "smallCaps")) {
            f.smallCaps = xml::isOn(c);
        } else if (xml::is(c, "u")) {
            f.underline = underlineCode(xml::attribute(c, "val"));
        } else if (xml::is(c, "color")) {
            const QString v = xml::attribute(c, "val");
            bool ok = false;
            const uint32_t rgb = v.toUInt(&ok, 16);
            // The file has red in the high byte, the format has it in the low byte: FF8000 becomes
            // 0x0080FF. A value that is not hexadecimal gives the automatic color.
            f.color = (ok && v != QLatin1String("auto"))
                          ? int32_t(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF))
                          : kColorAutomatic;
        } else {
            const int order = orderOf(c);
            int slot = 0;
            // Counts the interpreted elements that come before this one: sz has order 23, above 7,
            // 16 and 18 but not 26, so it goes to chunk 3. Within a chunk the elements keep their
            // order in the file.
            while (slot < 4 && order > kSlots[slot])
                ++slot;
            chunks[slot] += xml::dump(c);
        }
    }
    QByteArray joined;
    for (int i = 0; i < 5; ++i) {
        if (i)
            joined += kChunkSeparator;
        joined += chunks[i];
    }
    // Four bytes are the separators alone, meaning all chunks are empty; 0 then stands for no
    // other properties.
    f.runProperties = joined.size() == 4 ? 0 : model.internRunProperties(joined);
    return f;
}

QByteArray writeRunProperties(const CharFormat& f, const DocumentModel& model) {
    const QList<QByteArray> chunks = model.runProperties(f.runProperties).split(kChunkSeparator);
    auto chunk = [&](int i) { return i < chunks.size() ? chunks[i] : QByteArray(); };
    QByteArray out = chunk(0);
    if (f.smallCaps)
        out += "<w:smallCaps/>";
    out += chunk(1);
    if (f.hidden)
        out += "<w:vanish/>";
    out += chunk(2);
    if (f.color != kColorAutomatic) {
        const uint32_t bgr = uint32_t(f.color);
        const uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
        // The padding keeps leading zeros: pure blue is "ff" as a number and must be written as
        // 0000FF.
        out += "<w:color w:val=\"" + QByteArray::number(rgb, 16).rightJustified(6, '0').toUpper() + "\"/>";
    }
    out += chunk(3);
    if (f.underline != 0)
        out += "<w:u w:val=\"" + underlineName(f.underline).toLatin1() + "\"/>";
    out += chunk(4);
    return out.isEmpty() ? out : "<w:rPr>" + out + "</w:rPr>";
}

}  // namespace office
