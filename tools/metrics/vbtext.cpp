/*
 * Puts VB-style 1-based text positions onto QString's 0-based ones, checking arguments first so
 * that bad ones raise an error instead of being silently clipped by Qt.
 */
#include "vbtext.h"

#include "com/error.h"
#include "com/variant.h"
#include "vb/conversions.h"

namespace metrics::vbtext {

namespace {
constexpr int32_t kInvalidArgument = 5;
}

QString mid(const QString& text, qsizetype start, qsizetype length) {
    // kToEnd is itself negative, so it has to be exempted from the negative-length check.
    if (start < 1 || (length < 0 && length != kToEnd))
        throw com::Error(kInvalidArgument);
    if (start > text.size())
        return {};
    return length == kToEnd ? text.mid(start - 1) : text.mid(start - 1, length);
}

QString left(const QString& text, qsizetype length) {
    if (length < 0)
        throw com::Error(kInvalidArgument);
    return text.left(length);
}

qsizetype instr(const QString& text, const QString& what, qsizetype start) {
    if (start < 1)
        throw com::Error(kInvalidArgument);
    // A miss gives -1 + 1 = 0; a match at index 0 gives 1.
    return text.indexOf(what, start - 1) + 1;
}

int32_t toLong(const QString& text) {
    return vb::cLng(com::Variant(text));
}

}  // namespace metrics::vbtext
