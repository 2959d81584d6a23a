#include "sql/discussionindicators.h"

#include "builder/modmain.h"
#include "sql/relatedprojects.h"
#include "sql/relationshipquery.h"

namespace vlipos {

namespace {
const QString kKeyPlaceholder = QStringLiteral("{[@]}");
constexpr int32_t kKeysPerStatement = 254;
}  // namespace

com::Ptr<scripting::Dictionary> buildDisussionIndicatorList(const com::Variant& keys, const Outside& dataServices) {
    try {
        const QString statement = QStringLiteral("SELECT DISTINCT DISCREQS.REQUIREMENTID FROM ") +
                                  tableToken(QStringLiteral("VlDiscussionRequirements")) + QStringLiteral(" DISCREQS, ") +
                                  tableToken(QStringLiteral("VlDiscussions")) +
                                  QStringLiteral(" DISCS WHERE DISCREQS.DISCUSSIONID = DISCS.ID AND DISCS.STATUS = 1 "
                                                 "AND DISCREQS.REQUIREMENTID IN (") +
                                  kKeyPlaceholder + QLatin1Char(')');
        const com::Variant found =
            dataServices.call("SelectByKeyList", statement, kKeyPlaceholder, keys, kKeysPerStatement, int32_t(0), false);
        return CopySingleDimArrayOfLongsToKeyedCollection(found);
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOS.buildDisussionIndicatorList")));
    }
}

}  // namespace vlipos
