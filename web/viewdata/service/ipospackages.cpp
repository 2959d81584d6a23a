#include "service/ipos.h"

<<<<<<< HEAD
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
    return packageData(this, QStringLiteral("VlIPOS.IPOS.getPackageExplorerDataForReports"), true, true, baseProjGUID, key,
                       elementType);
}

QString IPOS::searchPackageElements(const QString& baseProjGUID, int32_t elementType, const QString& name) {
    try {
        return PackageBuilder().searchPackageElements(com::Ptr<IPOS>(this), baseProjGUID, elementType, name);
=======
#include "service/notbuilt.h"

#include "service/unattended.h"

namespace vlipos {

QString IPOS::getPackageData(const QString&, int32_t, int32_t) {
    try {
        raiseNotBuiltYet(QStringLiteral("The package data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getPackageData"));
    }
}

QString IPOS::getFullPackageData(const QString&, int32_t, int32_t) {
    try {
        raiseNotBuiltYet(QStringLiteral("The package data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getFullPackageData"));
    }
}

QString IPOS::getPackageExplorerDataForReports(const QString&, int32_t, int32_t) {
    try {
        raiseNotBuiltYet(QStringLiteral("The package data"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.getPackageExplorerDataForReports"));
    }
}

QString IPOS::searchPackageElements(const QString&, int32_t, const QString&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The package search"));
>>>>>>> main
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.searchPackageElements"));
    }
}

<<<<<<< HEAD
QString IPOS::htmlToText(const QString& convertString) {
    return PackageBuilder().htmlToText(convertString);
=======
QString IPOS::htmlToText(const QString&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The HTML conversion"));
    } catch (...) {
        // Unattended: the critical message goes to the system log, the caller gets the empty text.
        logCriticalMessage(captureError(QString()));
    }
    return QString();
>>>>>>> main
}

}  // namespace vlipos
