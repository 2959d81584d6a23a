/*
 * Collects text in one string that grows with each append and is left unchanged by reading.
 */
#include "repository/generalservices/buffer.h"

#include "com/error.h"

namespace repository {

namespace {

// An omitted argument and Null both count as no text, which lets append treat its optional second
// argument like the first.
QString textOf(const com::Variant& value) {
    return value.isMissing() || value.isNull() ? QString() : value.toString();
}

}  // namespace

void Buffer::append(const com::Variant& text, const com::Variant& second) {
    m_text += textOf(text);
    m_text += textOf(second);
}

QString Buffer::text(const com::Variant&, const com::Variant&) const {
    return m_text;
}

void Buffer::setExpectedSize(int32_t size) {
    if (size < 0)
        throw com::Error(5);
    // Only capacity changes; the content stays, and longer text is still accepted.
    m_text.reserve(size);
}

void Buffer::reset(const com::Variant&) {
    m_text.clear();
}

const com::DispatchTable& Buffer::dispatchTable() {
    static const auto table = serviceTable<Buffer>()
        .method("Append", &Buffer::append)
        .method("GetText", &Buffer::text)
        .let("ExpectedSize", &Buffer::setExpectedSize)
        .method("Reset", &Buffer::reset);
    return table;
}

}  // namespace repository
