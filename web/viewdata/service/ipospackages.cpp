/*
 * Answers the package requests through a PackageBuilder made for each call, so no builder state
 * passes from one request to the next. The three package getters share packageData and differ only
 * in its two switches and the procedure name used for reporting.
 */
#include "service/ipos.h"

#include "packages/packagebuilder.h"

namespace vlipos {

namespace {
// A new builder per request with its two switches; a failure is reported under `procedure`.
QString packageData(IPOS* ipos, const QString& procedure, bool full, bool onlyAttributeMatrices, const QString& baseProjGUID,
                    int32_t key, int32_t elementType) {
    try {
        PackageBuilder builder;
        builder.setIncludeFullNameAndDesc(full);
        builder.setIncludeOnlyAttributeMtrixViews(onlyAttributeMatrices);
        return builder.getPackageData(com::Ptr<IPOS>(ipos), baseProjGUID, key, elementType);
    } catch (...) {
        reportCaught(ipos, procedure);
    }
}

}  // namespace

QString IPOS::getPackageData(const QString& baseProjGUID, int32_t key, int32_t elementType) {
    return packageData(this, QStringLiteral("VlIPOS.IPOS.getPackageData"), false, false, baseProjGUID, key, elementType);
}

QString IPOS::getFullPackageData(const QString& baseProjGUID, int32_t key, int32_t elementType) {
    return packageData(this, QStringLiteral("VlIPOS.IPOS.getFullPackageData"), true, false, baseProjGUID, key, elementType);
}

QString IPOS::getPackageExplorerDataForReports(const QString& baseProjGUID, int32_t key, int32_t elementType) {
    // Both switches are on here; getFullPackageData sets only the first and getPackageData
    // neither. They are adjacent bools, so swapping them would still compile.
    return packageData(this, QStringLiteral("VlIPOS.IPOS.getPackageExplorerDataForReports"), true, true, baseProjGUID, key,
                       elementType);
}

QString IPOS::searchPackageElements(const QString& baseProjGUID, int32_t elementType, const QString& name) {
    try {
        return PackageBuilder().searchPackageElements(com::Ptr<IPOS>(this), baseProjGUID, elementType, name);
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.searchPackageElements"));
    }
}

QString IPOS::htmlToText(const QString& convertString) {
    // There is no try block here, so reportCaught is bypassed: neither the log file nor the Action
    // event is used by this method itself.
    return PackageBuilder().htmlToText(convertString);
}

}  // namespace vlipos
