#pragma once

// The character formatting of a range: one value, or 9999999 where the
// range mixes values. Color and ColorIndex are two views of one colour.

#include "office/wordrange.h"

namespace office {

class WordFont final : public WordObject<WordFont> {
public:
    explicit WordFont(com::Ptr<WordRange> range);

    com::Variant hidden() const;
    void setHidden(bool on);
    int32_t underline() const;
    void setUnderline(int32_t value);
    com::Variant smallCaps() const;
    void setSmallCaps(bool on);
    int32_t color() const;
    void setColor(int32_t value);
    int32_t colorIndex() const;
    void setColorIndex(int32_t index);

    // The palette of ColorIndex (1 black ... 16 light grey), 0 automatic.
    static int32_t colorOfIndex(int32_t index);
    static int32_t indexOfColor(int32_t color);

    static const com::DispatchTable& dispatchTable();

private:
    int32_t value(int32_t (*property)(const CharFormat&)) const;
    void change(const std::function<void(CharFormat&)>& change);
    com::Ptr<WordRange> m_range;
};

}  // namespace office
