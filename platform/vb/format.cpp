// Format over Variants: which engine, named formats, texts that are numbers or dates.
#include "vb/format.h"

#include "vb/formatpattern_p.h"

#include "com/datetext.h"
#include "com/numbertext.h"
#include "com/variant.h"
#include "win/localesettings.h"

#include <optional>

namespace vb {
namespace {

// A value as a number for a number pattern; nothing for a text that is neither a number nor a date.
std::optional<double> numberOf(const com::Variant& v) {
    // Empty counts as 0, unlike Null, which the callers deal with before they get here.
    if (v.isEmpty())
        return 0.0;
    if (v.isString()) {
        const QString text = v.toString();
        // The order decides for a text that can be read both ways: number first here, date first
        // in dateOf.
        if (const auto number = com::parseNumber(text))
            return number->value;
        if (const auto date = com::parseDate(text))
            return date->days;
        // No value tells the caller to give the text back unchanged, as for "R-12" under
        // "00000000".
        return std::nullopt;
    }
    // A date is its day count with the time as the fraction, so 5 March 2024 14:07:09 gives
    // 45356.59 under "0.00".
    if (v.type() == com::VarType::Date)
        return v.toDate().days;
    return v.toDouble();
}

// A value as a date for a date pattern; nothing for a text that is neither a date nor a number.
std::optional<com::Date> dateOf(const com::Variant& v) {
    if (v.isEmpty())
        return com::Date{};
    if (v.isString()) {
        const QString text = v.toString();
        if (const auto date = com::parseDate(text))
            return date;
        if (const auto number = com::parseNumber(text))
            return com::Date::fromDays(number->value);
        return std::nullopt;
    }
    return v.toDate();
}

// Wraps a text as a pattern literal, so that letters or dots in it are not read as placeholders.
QString quoted(const QString& text) { return u'"' + text + u'"'; }

enum class Named { None, Number, Boolean, Date };

// In pattern, nullptr and an empty string differ: nullptr asks for the currency pattern of the
// current locale, an empty string for the general conversion that needs no pattern.
struct NamedFormat {
    const char16_t* name;
    Named kind;
    const char16_t* pattern;  // number or date pattern; Boolean: "yes;no" texts; Currency: built from the locale
};

const NamedFormat kNamedFormats[] = {
    {u"General Number", Named::Number, u""},
    {u"Currency", Named::Number, nullptr},
    {u"Fixed", Named::Number, u"0.00"},
    {u"Standard", Named::Number, u"#,##0.00"},
    {u"Percent", Named::Number, u"0.00%"},
    {u"Scientific", Named::Number, u"0.00E+00"},
    {u"Yes/No", Named::Boolean, u"Yes;No"},
    {u"True/False", Named::Boolean, u"True;False"},
    {u"On/Off", Named::Boolean, u"On;Off"},
    {u"General Date", Named::Date, u""},
    {u"Long Date", Named::Date, u"dddddd"},
    {u"Medium Date", Named::Date, u"dd-mmm-yy"},
    {u"Short Date", Named::Date, u"ddddd"},
    {u"Long Time", Named::Date, u"ttttt"},
    {u"Medium Time", Named::Date, u"hh:mm AM/PM"},
    {u"Short Time", Named::Date, u"hh:mm"},
};

// Compares the whole pattern, so "Fixed" is a name but "Fixed 0" is not and goes on to be
// classified by its placeholders. Gives nullptr when no name fits.
const NamedFormat* namedFormat(const QString& pattern) {
    for (const NamedFormat& f : kNamedFormats)
        if (pattern.compare(QStringView(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The regional settings' currency symbol before the amount, negative amounts in parentheses.
QString currencyPattern() {
    // Built at each call because the locale can change while the program runs. With "$" as the
    // symbol, -1234.567 takes the second section and becomes ($1,234.57).
    const QString positive = quoted(win::currentLocale().currencySymbol) + QStringLiteral("#,##0.00");
    return positive + QStringLiteral(";(") + positive + u')';
}

QString formatNamed(const com::Variant& v, const NamedFormat& named, FirstDayOfWeek firstDayOfWeek,
                    FirstWeekOfYear firstWeekOfYear) {
    if (v.isNull())
        return {};
    const QString pattern = named.pattern ? QString::fromUtf16(named.pattern) : currencyPattern();
    if (named.kind == Named::Date) {
        const std::optional<com::Date> date = dateOf(v);
        if (!date)
            return v.toString();
        return pattern.isEmpty() ? com::formatDate(*date) : formatDate(*date, pattern, firstDayOfWeek, firstWeekOfYear);
    }
    const std::optional<double> number = numberOf(v);
    if (!number)
        return v.toString();
    // Any number but zero picks the text before the semicolon: 5 with "Yes;No" gives "Yes", 0
    // gives "No", and True, which converts to -1, gives the first text too.
    if (named.kind == Named::Boolean)
        return pattern.section(u';', *number != 0 ? 0 : 1, *number != 0 ? 0 : 1);
    return pattern.isEmpty() ? com::formatDouble(*number) : formatNumber(*number, pattern);
}

}  // namespace

QString format(const com::Variant& value, const QString& pattern, FirstDayOfWeek firstDayOfWeek,
               FirstWeekOfYear firstWeekOfYear) {
    const com::Variant& v = value.value();
    // Has to come before the classification, which would call an empty pattern a number pattern.
    if (pattern.isEmpty())
        return v.isEmpty() || v.isNull() ? QString() : v.toString();
    // Names are looked up first because their letters would pass for placeholders: the "d" in
    // "Fixed" alone would make it a date pattern.
    if (const NamedFormat* named = namedFormat(pattern))
        return formatNamed(v, *named, firstDayOfWeek, firstWeekOfYear);

    switch (detail::classifyPattern(pattern)) {
    case detail::PatternKind::Text:
        if (v.isNull())
            return detail::splitSections(pattern).size() > 1 ? formatText(QString(), pattern) : QString();
        return formatText(v.isEmpty() ? QString() : v.toString(), pattern);
    case detail::PatternKind::Number: {
        // Null must be sorted out before numberOf, which has no case for it.
        if (v.isNull())
            return detail::formatNullSection(pattern);
        const std::optional<double> number = numberOf(v);
        return number ? formatNumber(*number, pattern) : v.toString();
    }
    case detail::PatternKind::Date: {
        if (v.isNull())
            return detail::formatNullSection(pattern);
        const std::optional<com::Date> date = dateOf(v);
        return date ? formatDate(*date, pattern, firstDayOfWeek, firstWeekOfYear) : v.toString();
    }
    }
    // The cases above all return; this covers a value outside the enumeration and gives the
    // function a result on every path.
    return v.toString();
}

}  // namespace vb
