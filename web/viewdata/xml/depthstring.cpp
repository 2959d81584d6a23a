/*
 * Turns a depth string into one depth per relationship direction and can then blank the directions
 * a caller does not follow. In a result, -1 means no limit, 0 means the direction is off, and
 * parsed depths stop at 25.
 */
#include "xml/depthstring.h"

#include "builder/modmain.h"

#include "com/error.h"
#include "com/variant.h"
#include "vb/conversions.h"

#include <QStringList>

#include <optional>

namespace vlipos {

namespace {

constexpr int kMaximumDepth = 25;

// A part that reads as a number, rounded half to even; any other part 0.
int32_t partNumber(const QString& part) {
    // The test comes first so that a part such as "x" gives 0 and does not raise a conversion
    // error.
    const com::Variant text(part);
    return vb::isNumeric(text) ? vb::cLng(text) : 0;
}

}  // namespace

udtReqRelDepths translateReqRelDepthsStringToUDT(const QString& text) {
    try {
        // Kept optional to tell a direction never mentioned, which ends as -1, from one set to 0,
        // as by "4=x".
        std::optional<int16_t> traceTo, traceFrom, child, parent;
        if (!text.isEmpty()) {
            for (const QString& item : text.split(QLatin1Char(','))) {
                // Parts after the second are ignored: " 4 = 2 =9" reads as direction 4, depth 2.
                const QStringList parts = item.split(QLatin1Char('='));
                if (parts.size() < 2)
                    throw com::Error(com::kErrSubscriptOutOfRange);
                const int32_t direction = partNumber(parts[0]);
                const int32_t depth = partNumber(parts[1]);
                // Any negative depth becomes -1 and large ones are cut, so -7 gives -1 and 30
                // gives 25.
                const int16_t bounded = int16_t(depth < 0 ? -1 : std::min(depth, kMaximumDepth));
                // Negative numbers must be skipped before the bit tests: -4 has the bit of 4 set
                // and would otherwise change traceTo.
                if (direction <= 0)
                    continue;
                // The tests are independent, so 12 sets both trace directions, and a later item
                // overwrites an earlier one: "4=2,4=5" gives 5.
                if (direction & eReqRelDir_TraceTo)
                    traceTo = bounded;
                if (direction & eReqRelDir_TraceFrom)
                    traceFrom = bounded;
                if (direction & eReqRelDir_Child)
                    child = bounded;
                if (direction & eReqRelDir_Parent)
                    parent = bounded;
            }
        }
        udtReqRelDepths depths;
        depths.iTraceTo = traceTo.value_or(eReqRelDepthVal_All);
        depths.iTraceFrom = traceFrom.value_or(eReqRelDepthVal_All);
        depths.iChild = child.value_or(eReqRelDepthVal_All);
        depths.iParent = parent.value_or(eReqRelDepthVal_All);
        return depths;
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOS.translateReqRelDepthsStringToUDT")));
    }
}

// Directions use the same bits as the depth string. With 5, which is 4 and 1, the trace-to and
// parent depths stay and the other two become 0.
udtReqRelDepths filterReqRelDepthsUDT(const udtReqRelDepths& depths, int32_t directions) {
    udtReqRelDepths filtered = depths;
    if (!(directions & eReqRelDir_Child))
        filtered.iChild = 0;
    if (!(directions & eReqRelDir_Parent))
        filtered.iParent = 0;
    if (!(directions & eReqRelDir_TraceTo))
        filtered.iTraceTo = 0;
    if (!(directions & eReqRelDir_TraceFrom))
        filtered.iTraceFrom = 0;
    return filtered;
}

}  // namespace vlipos
