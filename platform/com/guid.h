#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace com {

// A 128-bit identifier (class, interface, type-library id). Printed and parsed
// as the 38-character braced upper-case text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
class Guid {
public:
    constexpr Guid() noexcept = default;  // the null GUID {00000000-0000-...}
    constexpr Guid(uint32_t data1, uint16_t data2, uint16_t data3, std::array<uint8_t, 8> data4) noexcept
        : m_data1(data1), m_data2(data2), m_data3(data3), m_data4(data4) {}

    // A compile-time constant from its braced text: kClsidX = Guid::literal("{...}").
    // Malformed text does not compile.
    static consteval Guid literal(std::string_view text) {
        auto parsed = parseAscii(text);
        if (!parsed)
            throw "malformed GUID literal";  // not a constant expression: a compile error
        return *parsed;
    }

    // Reads the braced text (case-insensitive, surrounding blanks allowed; the
    // braces may be left off). Malformed text raises com::Error CO_E_CLASSSTRING
    // with a description naming the text.
    static Guid parse(QStringView text);
    static std::optional<Guid> tryParse(QStringView text) noexcept;
    // A new random identifier.
    static Guid create();

    QString toString() const;  // braced upper case, 38 characters
    constexpr bool isNull() const noexcept { return *this == Guid(); }

    constexpr uint32_t data1() const noexcept { return m_data1; }
    constexpr uint16_t data2() const noexcept { return m_data2; }
    constexpr uint16_t data3() const noexcept { return m_data3; }
    constexpr const std::array<uint8_t, 8>& data4() const noexcept { return m_data4; }

    // The last eight bytes as one word: queryInterface compares ids on every lookup, and the
    // defaulted comparison calls memcmp for them.
    friend constexpr bool operator==(const Guid& a, const Guid& b) noexcept {
        return a.m_data1 == b.m_data1 && a.m_data2 == b.m_data2 && a.m_data3 == b.m_data3 &&
               std::bit_cast<uint64_t>(a.m_data4) == std::bit_cast<uint64_t>(b.m_data4);
    }
    friend constexpr auto operator<=>(const Guid&, const Guid&) noexcept = default;

    size_t hash() const noexcept;

private:
    static constexpr char32_t codeOf(char c) noexcept { return static_cast<unsigned char>(c); }
    static constexpr char32_t codeOf(QChar c) noexcept { return c.unicode(); }
    template <class Text>
    static constexpr std::optional<Guid> parseChars(const Text& text, size_t size);
    static constexpr std::optional<Guid> parseAscii(std::string_view text) { return parseChars(text, text.size()); }

    uint32_t m_data1 = 0;
    uint16_t m_data2 = 0;
    uint16_t m_data3 = 0;
    std::array<uint8_t, 8> m_data4{};
};

template <class Text>
constexpr std::optional<Guid> Guid::parseChars(const Text& text, size_t size) {
    size_t begin = 0;
    size_t end = size;
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    if (end - begin == 38) {
        if (text[begin] != '{' || text[end - 1] != '}')
            return std::nullopt;
        ++begin;
        --end;
    }
    if (end - begin != 36)
        return std::nullopt;
    uint8_t bytes[16] = {};
    int nibble = 0;
    for (size_t i = 0; i < 36; ++i) {
        const char32_t c = codeOf(text[begin + i]);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        int value;
        if (c >= '0' && c <= '9')
            value = int(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = int(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value = int(c - 'A' + 10);
        else
            return std::nullopt;
        bytes[nibble / 2] = uint8_t(bytes[nibble / 2] | (nibble % 2 ? value : value << 4));
        ++nibble;
    }
    return Guid(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3],
                uint16_t(bytes[4] << 8 | bytes[5]), uint16_t(bytes[6] << 8 | bytes[7]),
                {bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]});
}

}  // namespace com

template <>
struct std::hash<com::Guid> {
    size_t operator()(const com::Guid& g) const noexcept { return g.hash(); }
};
