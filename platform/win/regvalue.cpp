/*
 * Builds registry values and converts them to and from integers, string lists and ANSI bytes. The
 * type decides where the content lives: text types keep a string without its terminators, other
 * types keep raw bytes. The two byte constructors hand over to each other when the type is not
 * theirs; their tests are exact opposites, so this cannot loop.
 */
#include "win/codepage.h"
#include "win/registry.h"

#include <QtEndian>

namespace win {
namespace {

// Shifting makes the result independent of the host's byte order: 0x01020304 with size 4 gives 04
// 03 02 01.
QByteArray littleEndian(std::uint64_t value, int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

bool isTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

RegValue RegValue::string(const QString& text, DWORD type) {
    RegValue value;
    value.m_type = type;
    if (isTextType(type))
        value.m_text = text;
    else
        value.m_bytes = toAnsi(text) + '\0';
    return value;
}

RegValue RegValue::multiString(const QStringList& strings) {
    RegValue value;
    value.m_type = REG_MULTI_SZ;
    // An empty list joins to empty text, which strings() turns back into an empty list.
    value.m_text = strings.join(QChar(u'\0'));
    return value;
}

RegValue RegValue::dword(std::uint32_t number) { return binary(littleEndian(number, 4), REG_DWORD); }

RegValue RegValue::qword(std::uint64_t number) { return binary(littleEndian(number, 8), REG_QWORD); }

RegValue RegValue::binary(const QByteArray& bytes, DWORD type) {
    if (isTextType(type))
        return fromAnsiBytes(type, bytes);
    RegValue value;
    value.m_type = type;
    value.m_bytes = bytes;
    return value;
}

RegValue RegValue::fromAnsiBytes(DWORD type, const QByteArray& bytes) {
    if (!isTextType(type))
        return binary(bytes, type);
    QByteArray text = bytes;
    // The double terminator is tested first, or a list would keep one NUL and split into an extra
    // empty string: "a\0b\0\0" must become "a\0b".
    if (type == REG_MULTI_SZ && text.endsWith(QByteArrayView("\0\0", 2)))
        text.chop(2);
    else if (text.endsWith('\0'))
        text.chop(1);
    RegValue value;
    value.m_type = type;
    value.m_text = fromAnsi(text);
    return value;
}

bool RegValue::isText() const { return isTextType(m_type); }

QStringList RegValue::strings() const {
    if (m_type == REG_MULTI_SZ)
        return m_text.isEmpty() ? QStringList() : m_text.split(QChar(u'\0'));
    if (isText())
        return {m_text};
    return {};
}

std::optional<std::uint32_t> RegValue::toDword() const {
    if (m_type != REG_DWORD || m_bytes.size() != 4)
        return std::nullopt;
    return qFromLittleEndian<quint32>(m_bytes.constData());
}

std::optional<std::uint64_t> RegValue::toQword() const {
    if (m_type == REG_QWORD && m_bytes.size() == 8)
        return qFromLittleEndian<quint64>(m_bytes.constData());
    // A 4-byte REG_DWORD is accepted too and widened.
    if (const std::optional<std::uint32_t> small = toDword())
        return *small;
    return std::nullopt;
}

QByteArray RegValue::toAnsiBytes() const {
    if (m_type == REG_MULTI_SZ)
        return toAnsi(m_text) + QByteArray("\0\0", 2);
    if (isText())
        return toAnsi(m_text) + '\0';
    return m_bytes;
}

}  // namespace win
