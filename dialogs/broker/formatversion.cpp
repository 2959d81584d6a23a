/*
 * Cuts the text at its first two points and pads the last two pieces with zeros on the left, never
 * shortening a piece that is already longer.
 */
#include "formatversion.h"

namespace vlguiservices {

QString formatVersion(const QString& version) {
    const qsizetype first = version.indexOf(u'.');
    if (first < 0)
        return version;
    const qsizetype second = version.indexOf(u'.', first + 1);
    if (second < 0)
        return version;
    const QString major = version.left(first);
    const QString minor = version.mid(first + 1, second - first - 1);
    const QString revision = version.mid(second + 1);
    return major + u'.' + minor.rightJustified(2, u'0') + u'.' + revision.rightJustified(4, u'0');
}

}  // namespace vlguiservices
