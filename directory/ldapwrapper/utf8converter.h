#pragma once

#include <QByteArray>
#include <QString>

namespace ldapwrapper {

// A wide text as the 0-terminated UTF-8 bytes the directory library takes; a missing (null)
// text converts as the empty one. The bytes live as long as the converter.
class Utf8Converter {
public:
    explicit Utf8Converter(const QString& wide);

    const char* ToUtf8() const noexcept { return m_bytes.constData(); }
    int size() const noexcept { return int(m_bytes.size()); }  // without the 0 byte
    // Whether the text holds a 0 byte of its own, where a 0-terminated reader would cut it.
    bool holdsNul() const noexcept { return m_bytes.contains('\0'); }

    // `wide` = the 0-terminated UTF-8 `text`; its length, or -1 (and `wide` null) without a text.
    static int ToWide(const char* text, QString& wide);

private:
    QByteArray m_bytes;
};

}  // namespace ldapwrapper
