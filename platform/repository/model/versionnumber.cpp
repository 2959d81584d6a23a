/*
 * Computes the version number that follows a given one and formats stored times for display; an
 * invalid time gives an empty text.
 */
#include "repository/model/versionnumber.h"

#include "com/oledate.h"
#include "com/variant.h"
#include "vb/conversions.h"

namespace repository {

QString firstVersionNumber() {
    return QStringLiteral("1.0000");
}

// Counts in ten-thousandths so that the carry needs no special case: "1.9999" is 19999 units, and
// one more gives 20000, or "2.0000". A short fraction is padded on the right, so "1.25" reads as
// 1.2500 and gives "1.2501". Text that is not a number restarts at the first version.
QString followingVersionNumber(const QString& current) {
    const qsizetype dot = current.indexOf(u'.');
    bool okMajor = false;
    // Without a dot there is no fraction to convert, so it counts as valid from the start: "3"
    // gives "3.0001".
    bool okMinor = dot < 0;
    const int major = (dot < 0 ? current : current.left(dot)).toInt(&okMajor);
    const int minor = dot < 0 ? 0 : current.mid(dot + 1).leftJustified(4, u'0').left(4).toInt(&okMinor);
    if (!okMajor || !okMinor)
        return firstVersionNumber();
    int units = major * 10000 + minor + 1;
    return QStringLiteral("%1.%2").arg(units / 10000).arg(units % 10000, 4, 10, QChar(u'0'));
}

QString localeDateTimeText(const QDateTime& stored) {
    if (!stored.isValid())
        return QString();
    return vb::cStr(com::Variant(com::Date::fromParts(stored.date(), stored.time())));
}

}  // namespace repository
