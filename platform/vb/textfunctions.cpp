#include "vb/textfunctions.h"

#include "vb/raise_p.h"
#include "win/codepage.h"

#include "com/variant.h"

#include <algorithm>
#include <cstdint>

namespace vb {
namespace {

void require(bool condition) {
    if (!condition)
        detail::raiseError(com::kErrInvalidProcedureCall);
}

Qt::CaseSensitivity caseSensitivity(CompareMethod compare) {
    require(compare == vbBinaryCompare || compare == vbTextCompare);
    return compare == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

int size(const QString& text) { return static_cast<int>(text.size()); }

// Simple (one code point to one code point) case mapping keeps every
// position the same, as the run time's case functions do ("ß" stays).
template <typename Map>
QString mapCase(const QString& text, Map map) {
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (result[i].isHighSurrogate() && i + 1 < result.size() && result[i + 1].isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(result[i], result[i + 1]));
            if (QChar::requiresSurrogates(mapped)) {
                result[i] = QChar(QChar::highSurrogate(mapped));
                result[i + 1] = QChar(QChar::lowSurrogate(mapped));
            }
            ++i;
        } else {
            const char32_t mapped = map(result[i].unicode());
            if (!QChar::requiresSurrogates(mapped))
                result[i] = QChar(static_cast<char16_t>(mapped));
        }
    }
    return result;
}

int signed16(int value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

}  // namespace

int inStr(int start, const QString& text, const QString& find, CompareMethod compare) {
    require(start >= 1);
    const Qt::CaseSensitivity cs = caseSensitivity(compare);
    if (start > size(text))
        return 0;
    if (find.isEmpty())
        return start;
    return static_cast<int>(text.indexOf(find, start - 1, cs)) + 1;
}

int inStr(const QString& text, const QString& find, CompareMethod compare) {
    return inStr(1, text, find, compare);
}

int inStrRev(const QString& text, const QString& find, int start, CompareMethod compare) {
    require(start == -1 || start >= 1);
    const Qt::CaseSensitivity cs = caseSensitivity(compare);
    if (text.isEmpty())
        return 0;
    if (start == -1)
        start = size(text);
    if (start > size(text))
        return 0;
    if (find.isEmpty())
        return start;
    const int from = start - size(find);
    if (from < 0)
        return 0;
    return static_cast<int>(text.lastIndexOf(find, from, cs)) + 1;
}

QString mid(const QString& text, int start) {
    require(start >= 1);
    return text.mid(start - 1);
}

QString mid(const QString& text, int start, int length) {
    require(start >= 1 && length >= 0);
    return text.mid(start - 1, length);
}

QString left(const QString& text, int length) {
    require(length >= 0);
    return text.left(length);
}

QString right(const QString& text, int length) {
    require(length >= 0);
    return text.right(length);
}

int len(const QString& text) { return size(text); }

QString lTrim(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    return text.mid(first);
}

QString rTrim(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString trim(const QString& text) { return lTrim(rTrim(text)); }

QString uCase(const QString& text) {
    return mapCase(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString lCase(const QString& text) {
    return mapCase(text, [](char32_t c) { return QChar::toLower(c); });
}

QStringList split(const QString& text, const QString& delimiter, int limit, CompareMethod compare) {
    require(limit >= -1);
    const Qt::CaseSensitivity cs = caseSensitivity(compare);
    QStringList parts;
    if (text.isEmpty() || limit == 0)
        return parts;
    if (delimiter.isEmpty())
        return {text};
    qsizetype from = 0;
    while (limit == -1 || parts.size() < limit - 1) {
        const qsizetype found = text.indexOf(delimiter, from, cs);
        if (found < 0)
            break;
        parts << text.mid(from, found - from);
        from = found + delimiter.size();
    }
    parts << text.mid(from);
    return parts;
}

QString join(const QStringList& items, const QString& delimiter) { return items.join(delimiter); }

com::SafeArray stringArray(const QStringList& items) {
    std::vector<com::Variant> values(items.begin(), items.end());
    return com::SafeArray::fromVector(std::move(values), com::VarType::String);
}

QStringList stringList(const com::SafeArray& array) {
    if (array.rank() != 1)
        detail::raiseError(com::kErrTypeMismatch);
    QStringList items;
    for (const com::Variant& element : array.values())
        items << element.toString();
    return items;
}

QString replace(const QString& text, const QString& find, const QString& with, int start, int count,
                CompareMethod compare) {
    require(start >= 1 && count >= -1);
    const Qt::CaseSensitivity cs = caseSensitivity(compare);
    if (start > size(text))
        return {};
    const QString rest = text.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return rest;
    QString result;
    qsizetype from = 0;
    int done = 0;
    while (count == -1 || done < count) {
        const qsizetype found = rest.indexOf(find, from, cs);
        if (found < 0)
            break;
        result += QStringView(rest).mid(from, found - from);
        result += with;
        from = found + find.size();
        ++done;
    }
    result += QStringView(rest).mid(from);
    return result;
}

int strComp(const QString& a, const QString& b, CompareMethod compare) {
    const int order = QString::compare(a, b, caseSensitivity(compare));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QString space(int count) {
    require(count >= 0);
    return QString(count, u' ');
}

QString string(int count, const QString& character) {
    require(count >= 0 && !character.isEmpty());
    return QString(count, character[0]);
}

QString string(int count, int charCode) {
    require(count >= 0);
    return QString(count, chr(((charCode % 256) + 256) % 256)[0]);
}

QString strReverse(const QString& text) {
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

int asc(const QString& text) {
    require(!text.isEmpty());
    const int codePage = win::ansiCodePage();
    const qsizetype units = text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QByteArray bytes = win::toAnsi(text.left(units), codePage);  // '?' without a code
    if (bytes.isEmpty())
        return '?';
    const auto byte = [&](int i) { return static_cast<unsigned char>(bytes.at(i)); };
    if (win::isDoubleByteCodePage(codePage) && bytes.size() >= 2)
        return signed16((byte(0) << 8) | byte(1));
    return byte(0);
}

QString chr(int charCode) {
    const int codePage = win::ansiCodePage();
    QByteArray bytes;
    if (win::isDoubleByteCodePage(codePage)) {
        require(charCode >= -32768 && charCode <= 65535);
        const int code = charCode & 0xFFFF;
        if (code > 0xFF)
            bytes.append(static_cast<char>(code >> 8));
        bytes.append(static_cast<char>(code & 0xFF));
    } else {
        require(charCode >= 0 && charCode <= 255);
        bytes.append(static_cast<char>(charCode));
    }
    const std::optional<QString> text = win::fromAnsiExact(bytes, codePage);
    require(text.has_value() && !text->isEmpty());
    return *text;
}

int ascW(const QString& text) {
    require(!text.isEmpty());
    return signed16(text[0].unicode());
}

QString chrW(int charCode) {
    require(charCode >= -32768 && charCode <= 65535);
    return QString(QChar(static_cast<char16_t>(charCode & 0xFFFF)));
}

}  // namespace vb
