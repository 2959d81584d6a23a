/*
 * Turns a QByteArray into a COM array of Byte and back, one Variant per element; arrays of more
 * than one dimension are refused.
 */
#include "cipher/bytearray.h"

#include "com/error.h"
#include "com/safearray.h"

#include <vector>

namespace cipher {

com::Variant byteArrayVariant(const QByteArray& bytes) {
    std::vector<com::Variant> elements;
    elements.reserve(size_t(bytes.size()));
    // The cast keeps a byte such as 0xF0 at 240, where a signed char would be -16.
    for (const char b : bytes)
        elements.emplace_back(uint8_t(b));
    return com::Variant(com::SafeArray::fromVector(std::move(elements), com::VarType::Byte));
}

QByteArray bytesOf(const com::Variant& v) {
    const com::Variant& value = v.value();
    if (!value.isArray() || value.toArray().rank() > 1)
        throw com::Error(com::kErrTypeMismatch);
    QByteArray bytes;
    for (const com::Variant& element : value.toArray().values())
        bytes.append(char(element.toByte()));
    return bytes;
}

}  // namespace cipher
