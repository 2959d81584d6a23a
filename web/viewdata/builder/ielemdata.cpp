/*
 * Turns a project key and a record key into one derived key, as text such as "3.42" or as a 64-bit
 * number, and reads such text back. The record-based builders fetch both keys through the virtual
 * getters and hand them to derivedKeyOf. Writing and reading share one character writer, so the
 * reader can compare its input with exactly what the writer would produce.
 */
#include "builder/ielemdata.h"

#include "com/error.h"
#include "com/hresult.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace vlipos {

namespace {
// Being [[noreturn]] lets the value-returning getters below end without a return statement.
[[noreturn]] void notImplemented() {
    throw com::Error(com::E_NOTIMPL);
}
}  // namespace

int32_t IElemData::getKey() const { notImplemented(); }
void IElemData::setKey(int32_t) { notImplemented(); }
int32_t IElemData::getExtProjKey() const { notImplemented(); }
void IElemData::setExtProjKey(int32_t) { notImplemented(); }
int32_t IElemData::getColExtProjKey() const { notImplemented(); }
void IElemData::setColExtProjKey(int32_t) { notImplemented(); }
QString IElemData::getDerivedKey() const { notImplemented(); }
ViewBuilderData* IElemData::getBuilderData() const { notImplemented(); }
void IElemData::setBuilderData(ViewBuilderData*) { notImplemented(); }

QString ElemDataBase::getDerivedKey() const {
    return buildDerivedKey(this);
}

QString buildDerivedKey(const IElemData* element) {
    if (!element)
        return QString();
    return derivedKeyOf(element->getExtProjKey(), element->getKey());
}

QString buildColDerivedKey(const IElemData* element) {
    if (!element)
        return QString();
    return derivedKeyOf(element->getColExtProjKey(), element->getKey());
}

namespace {
// An int32_t in decimal, its sign included.
constexpr size_t kNumberLength = 11;
// Two numbers and the dot, 23 characters in all; the longest number, -2147483648, fills its 11.
constexpr size_t kDerivedKeyLength = 2 * kNumberLength + 1;
using DerivedKeyText = std::array<char16_t, kDerivedKeyLength>;

// The derived key's characters, "<project>.<key>", at the start of `text`; returns how many.
size_t writeDerivedKey(int32_t projectKey, int32_t key, DerivedKeyText& text) {
    std::array<char, kDerivedKeyLength> digits;
    char* end = std::to_chars(digits.data(), digits.data() + kNumberLength, projectKey).ptr;
    *end++ = '.';
    end = std::to_chars(end, end + kNumberLength, key).ptr;
    // to_chars writes ASCII and no terminator, so each char widens to the same UTF-16 unit and the
    // returned length is the only end mark.
    std::copy(digits.data(), end, text.begin());
    return size_t(end - digits.data());
}
}  // namespace

QString derivedKeyOf(int32_t projectKey, int32_t key) {
    DerivedKeyText text;
    const size_t length = writeDerivedKey(projectKey, key, text);
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(length));
}

uint64_t derivedKeyNumber(int32_t projectKey, int32_t key) {
    // The uint32_t cast keeps a negative key from sign-extending over the project half: project 1
    // and key -1 give 0x00000001FFFFFFFF.
    return (uint64_t(uint32_t(projectKey)) << 32) | uint32_t(key);
}

std::optional<uint64_t> derivedKeyNumber(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    bool projectRead = false;
    bool keyRead = false;
    const int32_t projectKey = QStringView(text).left(dot).toInt(&projectRead);
    const int32_t key = QStringView(text).mid(dot + 1).toInt(&keyRead);
    if (!projectRead || !keyRead)
        return std::nullopt;
    DerivedKeyText canonical;
    // Only the exact spelling of derivedKeyOf passes: "01.42" parses as 1 and 42, is rewritten as
    // "1.42" and so is rejected.
    if (QStringView(text) != QStringView(canonical.data(), qsizetype(writeDerivedKey(projectKey, key, canonical))))
        return std::nullopt;
    return derivedKeyNumber(projectKey, key);
}

}  // namespace vlipos
