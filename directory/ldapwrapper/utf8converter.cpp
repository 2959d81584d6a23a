/*
 * Converts between QString and UTF-8; ToWide counts UTF-16 units, so the two bytes of "é" give 1.
 */
#include "ldapwrapper/utf8converter.h"

namespace ldapwrapper {

Utf8Converter::Utf8Converter(const QString& wide) : m_bytes(wide.toUtf8()) {}

int Utf8Converter::ToWide(const char* text, QString& wide) {
    if (!text) {
        wide = QString();
        return -1;
    }
    wide = QString::fromUtf8(text);
    return int(wide.size());
}

}  // namespace ldapwrapper
