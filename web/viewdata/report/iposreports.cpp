#include "service/ipos.h"

#include "service/notbuilt.h"

namespace vlipos {

QString IPOS::GetViewReqs(com::Ptr<com::Dispatchable>&, const QString&, const QString&, bool, bool, const com::Variant&, const com::Variant&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The report data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetViewReqs"));
    }
}

QString IPOS::GetDocInfoForReports(com::Ptr<com::Dispatchable>&, const QString&, const QString&, bool, bool, const com::Variant&,
                                   const com::Variant&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The report data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetDocInfoForReports"));
    }
}

QString IPOS::GetPkgInfoForReports(com::Ptr<com::Dispatchable>&, const QString&, const QString&, bool, bool, bool, bool, bool,
                                   const com::Variant&, const com::Variant&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The report data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetPkgInfoForReports"));
    }
}

QString IPOS::GetDetailedProjInfo(com::Ptr<com::Dispatchable>&, const QString&, bool, const com::Variant&, const com::Variant&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The report data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetDetailedProjInfo"));
    }
}

QString IPOS::GetProjectStructure(com::Ptr<com::Dispatchable>&, const QString&, const com::Variant&, const com::Variant&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The report data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetProjectStructure"));
    }
}

QString IPOS::GetProjectSecurity(com::Ptr<com::Dispatchable>&, const QString&, const com::Variant&, const com::Variant&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The report data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetProjectSecurity"));
    }
}

bool IPOS::RunScheduler(const Outside& requests) {
    try {
        const int32_t count = requests.get("Count").toLong();
        requests.call("Process");
        for (int32_t i = 1; i <= count; ++i)
            requests.call("ProcessItem", i);
        requests.call("Process");
        return true;
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.RunScheduler"));
    }
}

}  // namespace vlipos
