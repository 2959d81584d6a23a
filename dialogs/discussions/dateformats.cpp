/*
 * Turns date values into text with two format strings fetched together through read(), which has
 * to come before the formatting methods.
 */
#include "dateformats.h"

#include "utilities/latebound.h"

#include "com/activation.h"
#include "vb/format.h"

namespace vldiscussiongui {

DateTimeFormats DateTimeFormats::read() {
    const dialogs::LateBound utilities(com::createObject(u"VlUtilities.GeneralUtilities"));
    // If either read below throws, no object is returned, so a caller never holds just one of the
    // two formats.
    DateTimeFormats formats;
    formats.m_date = utilities.get("DateFormat").toString();
    formats.m_time = utilities.get("TimeFormat").toString();
    return formats;
}

QString DateTimeFormats::date(const com::Variant& value) const {
    return vb::format(value, m_date);
}

QString DateTimeFormats::time(const com::Variant& value) const {
    return vb::format(value, m_time);
}

QString DateTimeFormats::dateAndTime(const com::Variant& value) const {
    return vb::format(value, m_date + u' ' + m_time);
}

}  // namespace vldiscussiongui
