#pragma once

#include "com/variant.h"

#include <QString>

namespace vldiscussiongui {

// The date and time formats of the outside GeneralUtilities object (its DateFormat and
// TimeFormat texts), read from one new object, and the texts the windows show with them.
class DateTimeFormats {
public:
    // Creates "VlUtilities.GeneralUtilities" and reads both format texts.
    static DateTimeFormats read();

    QString date(const com::Variant& value) const;
    QString time(const com::Variant& value) const;
    // The date format, one blank and the time format.
    QString dateAndTime(const com::Variant& value) const;

private:
    QString m_date;
    QString m_time;
};

}  // namespace vldiscussiongui
