/*
 * Reads child texts and attributes of XML elements and turns texts into dates, whole numbers and
 * Booleans. Bad input is answered in three ways: an empty optional from the optional readers, Null
 * for a missing plain attribute, and a com::Error from the required attribute and the two checked
 * conversions.
 */
#include "xmlvalues.h"

#include "com/error.h"
#include "vb/conversions.h"

#include <QDateTime>

namespace createprojfrombl::xmlvalues {
namespace {
constexpr int32_t kObjectNotSet = 91;
constexpr int32_t kTypeMismatch = 13;

// Rewrites only a type mismatch, so that the message names the place in the file and the rejected
// text. An error with another number passes through unchanged.
template <typename Convert>
auto converted(Convert convert, const com::Variant& value, const QString& file, xml::Node& element, const QString& name,
               const QString& kind) {
    try {
        return convert(value);
    } catch (const com::Error& error) {
        if (error.number() != kTypeMismatch)
            throw;
        throw com::Error(kTypeMismatch, QStringLiteral("VlCreateProjFromBL"),
                         QStringLiteral("%1: the attribute %2 of the element %3 is no %4: \"%5\".")
                             .arg(file, name, element.name(), kind, value.toString()));
    }
}
// "yyyy-MM-dd HH:mm:ss", the form the export writes, read digit by digit: a wall-clock time
// needs no time zone (a local QDateTime would consult it for every value).
std::optional<com::Date> exportedDate(QStringView text) {
    constexpr qsizetype kLength = 19;
    if (text.size() != kLength || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    // The lambda clears this flag at the first character that is no ASCII digit; isDigit alone
    // would accept the digits of other scripts too.
    bool digits = true;
    const auto number = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            digits = digits && text[i].isDigit() && text[i].unicode() < 0x80;
            value = value * 10 + (text[i].unicode() - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    // The flag is needed beside the validity tests: "1/" computes to 10 - 1 = 9, which would pass
    // as a month.
    if (!digits || !date.isValid() || !time.isValid())
        return std::nullopt;
    // Parts that com::Date refuses count as not being in the export form, so dateOf goes on to its
    // other conversions.
    try {
        return com::Date::fromParts(date, time);
    } catch (const com::Error&) {
        return std::nullopt;
    }
}

}  // namespace

// Looks at direct children only. A child that is present but empty still gives its own text, so
// childTextOr falls back only when the child is absent.
std::optional<QString> childText(xml::Node& element, const QString& name) {
    for (const com::Ptr<xml::Node>& child : element.children())
        if (child->nodeType() == xml::NodeType::Element && child->name() == name)
            return child->text();
    return std::nullopt;
}

QString childTextOr(xml::Node& element, const QString& name, const QString& fallback) {
    return childText(element, name).value_or(fallback);
}

com::Variant attribute(xml::Node& element, const QString& name) {
    const xml::Node* found = element.attribute(name);
    // Null keeps a missing attribute apart from one that is present with an empty value.
    return found ? com::Variant(found->value()) : com::Variant::null();
}

QString requiredAttribute(xml::Node& element, const QString& name) {
    const xml::Node* found = element.attribute(name);
    if (!found)
        throw com::Error(kObjectNotSet, QStringLiteral("VlCreateProjFromBL"),
                         QStringLiteral("The element %1 has no attribute %2.").arg(element.name(), name));
    return found->value();
}

std::optional<com::Date> dateOf(const QString& text) {
    if (const std::optional<com::Date> exported = exportedDate(QStringView(text).trimmed()))
        return exported;
    const QDateTime iso = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (iso.isValid())
        return com::Date::fromDateTime(iso);
    try {
        return vb::cDate(com::Variant(text));
    } catch (const com::Error&) {
        return std::nullopt;
    }
}

std::optional<int32_t> wholeNumberOf(const QString& text) {
    // Whatever com::Error the conversion raises ends as nothing, so the caller cannot tell why a
    // text was refused; wholeNumber raises instead.
    try {
        return vb::cLng(com::Variant(text));
    } catch (const com::Error&) {
        return std::nullopt;
    }
}

int32_t wholeNumber(const com::Variant& value, const QString& file, xml::Node& element, const QString& name) {
    return converted([](const com::Variant& v) { return vb::cLng(v); }, value, file, element, name, QStringLiteral("whole number"));
}

bool boolean(const com::Variant& value, const QString& file, xml::Node& element, const QString& name) {
    return converted([](const com::Variant& v) { return vb::cBool(v); }, value, file, element, name, QStringLiteral("Boolean"));
}

}  // namespace createprojfrombl::xmlvalues
