#include "conversionrun.h"

#include "opendatabase.h"
#include "projectsession.h"

#include "com/error.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace reqnameconv {
namespace {

constexpr int32_t kTooMuchWork = 23509;

}  // namespace

int32_t countWork(const QString& connection, const std::vector<ChosenAttribute>& chosen) {
    const OpenDatabase data(connection);
    int64_t total = 0;
    for (const ChosenAttribute& c : chosen)
        total += countCopyRows(*data, c.typeKey);
    if (total > std::numeric_limits<int32_t>::max())
        throw com::Error(com::objectError(kTooMuchWork), u"VlReqNameConvWiz"_s, u"Too many requirements to convert in one run."_s);
    return int32_t(total);
}

CopyCounts convertNames(const ConversionTarget& target, const std::vector<ChosenAttribute>& chosen,
                        const ConversionObserver& observer) {
    CopyCounts total;
    if (chosen.empty())
        return total;
    const OpenDatabase data(target.connection);
    const ProjectSession session(target.projectFilePath, target.user, target.password);
    for (const ChosenAttribute& c : chosen) {
        if (observer.typeStarted)
            observer.typeStarted(c);
        const QString reason = observer.versionReason ? observer.versionReason(c.attributeLabel) : QString();
        const CopyCounts counts =
            copyAttributeToNames(*data, session.project(), c.typeKey, c.attributeKey, reason, observer.ask, observer.rowVisited);
        total.updated += counts.updated;
        total.truncated += counts.truncated;
    }
    return total;
}

}  // namespace reqnameconv
