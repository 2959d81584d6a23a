#pragma once

#include "repository/model/modelobject.h"

namespace repository {

// GeneralUtilities: the format texts for dates and times in the run time's Format language,
// from the user's regional settings ("m/d/yyyy" and "h:nn:ss AM/PM" for English (US)); locale
// texts by their Windows setting codes; checks and conversions of date texts.
class GeneralUtilities final : public ModelObject<GeneralUtilities> {
public:
    static constexpr const char16_t* kClassName = u"VlUtilities.GeneralUtilities";
    static constexpr int32_t kClassId = 24;

    QString dateFormat() const;
    QString timeFormat() const;

    // A regional setting by its Windows code (14 decimal separator, 15 thousand separator,
    // 12 list separator, 29 date separator, 30 time separator, 31 short date, 32 long date,
    // 40/41 AM/PM designators, 20 currency symbol, 0x1003 time format); "" for other codes.
    QString localeText(int32_t code) const;
    // Whether the value reads as a date (a date value, or a text the run time reads as one);
    // `text` gets the date's default text when it does. A time alone is no date.
    bool isValidDate(const com::Variant& value, com::Optional<int32_t> reserved, com::Variant& text) const;
    // Whether the value reads as a time of day alone. An object, an array or an error value
    // raises type mismatch (13).
    bool isValidTime(const com::Variant& value, com::Optional<int32_t> reserved, com::Variant& text) const;
    // A revision's date-and-time text, or a date text stored by an older version (the regional
    // form, or "yyyy-mm-dd[ hh:nn:ss]"), as a date value. A text that is no date raises 13.
    com::Variant convertDateText(const com::Variant& value) const;
    // The date of a value as the short-date text the run time reads back to that day: the time
    // of day is left off, so that a date compares with a period that ends at midnight of its
    // last day. The further arguments are accepted and not used.
    QString formatDateText(const com::Variant& value, com::Variant, com::Variant, com::Variant, com::Variant,
                           com::Variant) const;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace repository
