#include "conversionrun.h"

#include "opendatabase.h"
#include "projectsession.h"

#include "com/error.h"
#include "repository/model/project.h"

#include <exception>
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
    repository::Project& project = session.project();
    // The saves go to the database in one unit of work, committed at the end and also when the
    // run stops part-way (the names saved so far stay). A project that takes none (read-only)
    // saves each on its own, as its saves then report.
    bool together = true;
    try {
        project.beginWork();
    } catch (const com::Error&) {
        together = false;
    }
    std::exception_ptr failure;
    bool stopped = false;
    const RowVisited visited = [&] {
        if (observer.rowVisited)
            observer.rowVisited();
        if (observer.stopRequested && observer.stopRequested())
            throw ConversionStopped();
    };
    try {
        for (const ChosenAttribute& c : chosen) {
            if (observer.typeStarted)
                observer.typeStarted(c);
            const QString reason = observer.versionReason ? observer.versionReason(c.attributeLabel) : QString();
            const CopyCounts counts =
                copyAttributeToNames(*data, project, c.typeKey, c.attributeKey, reason, observer.ask, visited);
            total.updated += counts.updated;
            total.truncated += counts.truncated;
        }
    } catch (const ConversionStopped&) {
        stopped = true;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (together) {
        try {
            if (stopped)
                project.abandonWork();
            else
                project.commitWork();
        } catch (...) {
            // The first failure is the one raised.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    return total;
}

}  // namespace reqnameconv
