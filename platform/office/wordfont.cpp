/*
 * Reads and writes character formatting over a range's span. Getters hand a small property
 * function to the model's formatValue and setters hand a change to setFormat, so the font object
 * stores no formatting itself. A range with mixed values reads as kUndefined, which has to pass
 * through the getters without being taken for a real value.
 */
#include "office/wordfont.h"

#include "office/worddocument.h"
#include "office/worderrors.h"

#include <array>

namespace office {

namespace {
// The position is the ColorIndex and the value a colour with blue in the high byte and red in the
// low one: index 2 is 0xFF0000, blue, and index 6 is 0x0000FF, red. Both conversions below depend
// on this order.
constexpr std::array<int32_t, 17> kPalette = {kColorAutomatic, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF,
                                              0x00FFFF, 0xFFFFFF, 0x800000, 0x808000, 0x008000, 0x800080,
                                              0x000080, 0x008080, 0x808080, 0xC0C0C0};

// Without the test a mixed range would read as true, because kUndefined is not zero.
com::Variant flag(int32_t v) { return v == kUndefined ? com::Variant(kUndefined) : com::Variant(v != 0); }
}  // namespace

WordFont::WordFont(com::Ptr<WordRange> range) : WordObject(range->session()), m_range(std::move(range)) {}

// The parameter is a plain function pointer, so the lambdas given to it cannot capture anything.
int32_t WordFont::value(int32_t (*property)(const CharFormat&)) const {
    return m_range->document().model().formatValue(m_range->span(), property);
}

void WordFont::change(const std::function<void(CharFormat&)>& apply) {
    m_range->document().model().setFormat(m_range->span(), apply);
}

int32_t WordFont::colorOfIndex(int32_t index) {
    if (index < 0 || index >= int32_t(kPalette.size()))
        raiseWordError(kErrValueOutOfRange, QStringLiteral("Value out of range"));
    return kPalette[size_t(index)];
}

int32_t WordFont::indexOfColor(int32_t color) {
    for (size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i] == color)
            return int32_t(i);
    }
    // A colour outside the palette, such as 0x123456, gives the same result as a range of mixed
    // colours.
    return kUndefined;
}

com::Variant WordFont::hidden() const { return flag(value([](const CharFormat& f) { return int32_t(f.hidden); })); }
void WordFont::setHidden(bool on) { change([on](CharFormat& f) { f.hidden = on; }); }
int32_t WordFont::underline() const { return value([](const CharFormat& f) { return f.underline; }); }
void WordFont::setUnderline(int32_t v) { change([v](CharFormat& f) { f.underline = v; }); }
com::Variant WordFont::smallCaps() const { return flag(value([](const CharFormat& f) { return int32_t(f.smallCaps); })); }
void WordFont::setSmallCaps(bool on) { change([on](CharFormat& f) { f.smallCaps = on; }); }
int32_t WordFont::color() const { return value([](const CharFormat& f) { return f.color; }); }
void WordFont::setColor(int32_t v) { change([v](CharFormat& f) { f.color = v; }); }

int32_t WordFont::colorIndex() const {
    const int32_t c = color();
    return c == kUndefined ? kUndefined : indexOfColor(c);
}

void WordFont::setColorIndex(int32_t index) {
    // Writing back the index read from a mixed range changes nothing, so the mix survives.
    if (index == kUndefined)
        return;
    // Both -1 and 0 select the automatic colour; -1 has to be caught here because colorOfIndex
    // refuses negative indexes.
    const int32_t c = index == -1 ? kColorAutomatic : colorOfIndex(index);
    setColor(c);
}

const com::DispatchTable& WordFont::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordFont>(QStringLiteral("Font"))
        .get("Hidden", &WordFont::hidden)
        .let("Hidden", &WordFont::setHidden)
        .get("Underline", &WordFont::underline)
        .let("Underline", &WordFont::setUnderline)
        .get("SmallCaps", &WordFont::smallCaps)
        .let("SmallCaps", &WordFont::setSmallCaps)
        .get("Color", &WordFont::color)
        .let("Color", &WordFont::setColor)
        .get("ColorIndex", &WordFont::colorIndex)
        .let("ColorIndex", &WordFont::setColorIndex);
    return table;
}

}  // namespace office
