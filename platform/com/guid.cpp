/*
 * Converts identifiers to and from text, creates random ones and hashes them. Reading goes through
 * the shared parseChars template, with tryParse returning nullopt on bad text and parse turning
 * that into an Error.
 */
#include "com/guid.h"

#include "com/error.h"

#include <QUuid>

namespace com {

std::optional<Guid> Guid::tryParse(QStringView text) noexcept {
    return parseChars(text, size_t(text.size()));
}

Guid Guid::parse(QStringView text) {
    if (auto guid = tryParse(text))
        return *guid;
    // Only the first 80 characters are quoted, which keeps the message short for long input.
    throw Error(CO_E_CLASSSTRING, QString(),
                QStringLiteral("'%1' is not a GUID: expected the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}")
                    .arg(text.left(80)));
}

Guid Guid::create() {
    const QUuid u = QUuid::createUuid();
    return Guid(u.data1, u.data2, u.data3, {u.data4[0], u.data4[1], u.data4[2], u.data4[3], u.data4[4], u.data4[5],
                                            u.data4[6], u.data4[7]});
}

QString Guid::toString() const {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    // Two braces, four hyphens and 32 digits make 38; there is no terminator, so the length is
    // passed along below.
    char16_t text[38];
    int pos = 0;
    text[pos++] = u'{';
    // Writes the highest digit first and keeps leading zeros: put(0x1F, 4) yields "001F".
    auto put = [&](uint64_t value, int digits) {
        for (int i = digits - 1; i >= 0; --i)
            text[pos++] = kHex[(value >> (i * 4)) & 0xF];
    };
    put(m_data1, 8);
    text[pos++] = u'-';
    put(m_data2, 4);
    text[pos++] = u'-';
    put(m_data3, 4);
    text[pos++] = u'-';
    put(m_data4[0], 2);
    put(m_data4[1], 2);
    text[pos++] = u'-';
    for (int i = 2; i < 8; ++i)
        put(m_data4[i], 2);
    text[pos++] = u'}';
    return QString(reinterpret_cast<const QChar*>(text), pos);
}

// Mixes the same fields that operator== compares, so equal identifiers get equal hashes.
size_t Guid::hash() const noexcept {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(m_data1);
    mix(m_data2);
    mix(m_data3);
    for (uint8_t b : m_data4)
        mix(b);
    return size_t(h);
}

}  // namespace com
