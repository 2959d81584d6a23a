/*
 * Builds the SQL that lists a package's children, in two spellings that must keep the same columns
 * and order, since rows are read by field position.
 */
#include "childpackagequery.h"

namespace vlpackagesgui {

QString buildChildPackageQuery(int32_t parentKey, int32_t databaseKind) {
    const QString table = QString::fromUtf16(kTableMarker) + QStringLiteral("VlPackages");
    const QString parent = QString::number(parentKey);
    if (databaseKind == 3)
        return QStringLiteral("SELECT distinct(rp1.ID), rp1.Name, rp2.parentid from { oj ") + table +
               QStringLiteral(" rp1 left outer join ") + table + QStringLiteral(" rp2 on(") +
               QStringLiteral(" rp1.id = rp2.parentid) } where rp1.parentid = ") + parent + QStringLiteral(" Order BY rp1.name");
    // The left join keeps a child without children of its own, as a row whose rp2.parentid is
    // Null; an inner join would drop it.
    return QStringLiteral("SELECT distinct(rp1.ID), rp1.Name, rp2.parentid from ") + table +
           QStringLiteral(" as rp1 left outer join ") + table + QStringLiteral(" as rp2 on") +
           QStringLiteral(" rp1.id = rp2.parentid where rp1.parentid = ") + parent + QStringLiteral(" Order BY rp1.name");
}

}  // namespace vlpackagesgui
