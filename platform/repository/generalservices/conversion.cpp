/*
 * Shifts dates between zones by giving the bare date and time a zone, converting, and taking the
 * digits back without it.
 */
#include "repository/generalservices/conversion.h"

#include <QDateTime>

namespace repository {

com::Date Conversion::cUniversalTime(com::Date local) const {
    const QDateTime utc = QDateTime(local.date(), local.time(), Qt::LocalTime).toUTC();
    // Rebuilt without the UTC mark, so only the shifted digits go on: at two hours ahead of UTC,
    // 14:00 becomes 12:00.
    return com::Date::fromDateTime(QDateTime(utc.date(), utc.time()));
}

void Conversion::cLocaleTime(com::Variant& first, com::Variant& second) const {
    for (com::Variant* value : {&first, &second}) {
        // Each variable is judged alone, so an omitted one does not keep the other from being
        // converted.
        if (value->isMissing() || value->isEmpty() || value->isNull())
            continue;
        const com::Date universal = value->toDate();
        const QDateTime local = QDateTime(universal.date(), universal.time(), Qt::UTC).toLocalTime();
        value->assign(com::Variant(com::Date::fromDateTime(QDateTime(local.date(), local.time()))));
    }
}

const com::DispatchTable& Conversion::dispatchTable() {
    static const auto table = serviceTable<Conversion>()
        .method("CUniversalTime", &Conversion::cUniversalTime)
        .method("CLocaleTime", &Conversion::cLocaleTime);
    return table;
}

}  // namespace repository
