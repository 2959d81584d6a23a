/*
 * Reads the fault switches from text and answers whether a class may be created. The shared plan
 * is parsed at the first call of current, so later changes to the environment variable have no
 * effect.
 */
#include "repository/generalservices/faultplan.h"

#include "com/error.h"

namespace repository {

FaultPlan& FaultPlan::current() {
    static FaultPlan plan = fromText(qEnvironmentVariable("VL_GENERALSERVICES_FAULTS"));
    return plan;
}

FaultPlan FaultPlan::fromText(const QString& text) {
    FaultPlan plan;
    for (const QString& item : text.split(u';', Qt::SkipEmptyParts)) {
        const QString word = item.trimmed();
        // Case is ignored and seven characters are cut off: "Create=A.B" refuses "A.B".
        if (word.startsWith(QStringLiteral("create="), Qt::CaseInsensitive))
            plan.refuseCreation(word.mid(7));
        else if (word.compare(u"unsecure", Qt::CaseInsensitive) == 0)
            plan.setUnSecureFails(true);
        else if (word.compare(u"retrievevls", Qt::CaseInsensitive) == 0)
            plan.setRetrieveVlsFileFails(true);
        else if (word.compare(u"unc", Qt::CaseInsensitive) == 0)
            plan.setTranslatePathRaises(true);
        else if (word.compare(u"projectfile", Qt::CaseInsensitive) == 0)
            plan.setProjectFileFails(true);
    }
    return plan;
}

void FaultPlan::checkCreation(const QString& progId) const {
    // The whole ProgID must match, in any case; part of a name refuses nothing.
    if (m_refusedClasses.contains(progId, Qt::CaseInsensitive))
        throw com::Error(429);
}

}  // namespace repository
