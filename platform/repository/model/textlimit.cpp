/*
 * Measures text in ANSI bytes but cuts it in UTF-16 code units.
 */
#include "repository/model/textlimit.h"

#include "win/codepage.h"

#include <algorithm>

namespace repository {

bool exceedsTextLimit(const QString& text, int32_t limit) {
    return limit >= 0 && win::ansiByteLength(text) > limit;
}

QString cutToTextLimit(const QString& text, int32_t limit) {
    if (!exceedsTextLimit(text, limit))
        return text;
    qsizetype kept = std::min<qsizetype>(limit, text.size());
    // With a limit of 3, a pair starting at the third unit is dropped whole, leaving 2.
    if (kept > 0 && kept < text.size() && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept);
}

}  // namespace repository
