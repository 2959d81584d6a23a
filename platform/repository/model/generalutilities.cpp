#include "repository/model/generalutilities.h"

#include "com/datetext.h"
#include "com/error.h"
#include "win/localesettings.h"


namespace repository {

namespace {

// Windows picture letters to Format letters: M (month) -> m, m (minute) -> n, H -> h,
// tt -> AM/PM (or AMPM for other designators); quoted parts kept.
QString formatPattern(const QString& picture, bool time) {
    const win::LocaleSettings& locale = win::currentLocale();
    QString out;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\'') {
            const qsizetype end = picture.indexOf(u'\'', i + 1);
            const QString literal = picture.mid(i + 1, (end < 0 ? picture.size() : end) - i - 1);
            out += u'"' + literal + u'"';
            i = end < 0 ? picture.size() : end;
            continue;
        }
        if (c == u'M')
            out += u'm';
        else if (c == u'm' && time)
            out += u'n';
        else if (c == u'H')
            out += u'h';
        else if (c == u't') {
            while (i + 1 < picture.size() && picture[i + 1] == u't')
                ++i;
            out += locale.amDesignator == u"AM" && locale.pmDesignator == u"PM" ? QStringLiteral("AM/PM") : QStringLiteral("AMPM");
        } else
            out += c;
    }
    return out;
}

}  // namespace

QString GeneralUtilities::dateFormat() const {
    return formatPattern(win::currentLocale().shortDatePattern, false);
}

QString GeneralUtilities::timeFormat() const {
    return formatPattern(win::currentLocale().longTimePattern, true);
}

QString GeneralUtilities::localeText(int32_t code) const {
    const win::LocaleSettings& locale = win::currentLocale();
    switch (code) {
    case 12: return locale.listSeparator;
    case 14: return locale.decimalSeparator;
    case 15: return locale.thousandSeparator;
    case 20: return locale.currencySymbol;
    case 29: return locale.dateSeparator;
    case 30: return locale.timeSeparator;
    case 31: return locale.shortDatePattern;
    case 32: return locale.longDatePattern;
    case 40: return locale.amDesignator;
    case 41: return locale.pmDesignator;
    case 0x1003: return locale.longTimePattern;
    default: return {};
    }
}

namespace {

// The date a value reads as: a date value, a number of days, or a date text.
std::optional<com::Date> dateOf(const com::Variant& value) {
    switch (value.type()) {
    case com::VarType::Date:
        return value.toDate();
    case com::VarType::String:
        return com::parseDate(value.toString().trimmed());
    case com::VarType::Empty:
    case com::VarType::Null:
    case com::VarType::Boolean:
        return std::nullopt;
    default:
        if (value.isNumeric())
            return value.toDate();
        throw com::Error(13);
    }
}

bool isTimeOnly(const com::Date& date) {
    return date.isZeroDate();
}

void writeText(com::Variant& out, const QString& text) {
    if (!out.isMissing())
        out.assign(com::Variant(text));
}

}  // namespace

bool GeneralUtilities::isValidDate(const com::Variant& value, com::Optional<int32_t>, com::Variant& text) const {
    std::optional<com::Date> date;
    try {
        date = dateOf(value);
    } catch (const com::Error&) {
        return false;
    }
    if (!date || (value.isString() && isTimeOnly(*date)))
        return false;
    writeText(text, com::formatDate(*date));
    return true;
}

bool GeneralUtilities::isValidTime(const com::Variant& value, com::Optional<int32_t>, com::Variant& text) const {
    const std::optional<com::Date> date = dateOf(value);
    if (!date || !isTimeOnly(*date))
        return false;
    writeText(text, com::formatDate(*date));
    return true;
}

com::Variant GeneralUtilities::convertDateText(const com::Variant& value) const {
    // Only a text that starts like "yyyy-" can be one of the stored forms; the format parser is
    // not asked about the others (revision times, read once per revision by the metrics run).
    const auto storedForm = [](const QString& text) {
        return text.size() >= 10 && text[4] == u'-' && text[0].isDigit() && text[1].isDigit() && text[2].isDigit() &&
               text[3].isDigit();
    };
    if (value.type() == com::VarType::String && storedForm(value.toString().trimmed())) {
        const QString text = value.toString().trimmed();
        for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
            if (const QDateTime iso = QDateTime::fromString(text, format); iso.isValid())
                return com::Variant(com::Date::fromDateTime(iso));
        }
    }
    if (const std::optional<com::Date> date = dateOf(value))
        return com::Variant(*date);
    throw com::Error(13);
}

QString GeneralUtilities::formatDateText(const com::Variant& value, com::Variant, com::Variant, com::Variant,
                                         com::Variant, com::Variant) const {
    const std::optional<com::Date> date = dateOf(value);
    if (!date)
        throw com::Error(13);
    return com::formatDate(com::Date::fromParts(date->date()));
}

const com::DispatchTable& GeneralUtilities::dispatchTable() {
    static const auto table = modelTable<GeneralUtilities>()
        .get("DateFormat", &GeneralUtilities::dateFormat)
        .get("TimeFormat", &GeneralUtilities::timeFormat)
        .method("LocaleText", &GeneralUtilities::localeText)
        .method("IsValidDate", &GeneralUtilities::isValidDate)
        .method("IsValidTime", &GeneralUtilities::isValidTime)
        .method("ConvertDateText", &GeneralUtilities::convertDateText)
        .method("FormatDateText", &GeneralUtilities::formatDateText);
    return table;
}

}  // namespace repository
