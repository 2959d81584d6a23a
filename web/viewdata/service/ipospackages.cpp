#include "service/ipos.h"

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
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.searchPackageElements"));
    }
}

QString IPOS::htmlToText(const QString&) {
    try {
        raiseNotBuiltYet(QStringLiteral("The HTML conversion"));
    } catch (...) {
        // Unattended: the critical message goes to the system log, the caller gets the empty text.
        logCriticalMessage(captureError(QString()));
    }
    return QString();
}

}  // namespace vlipos
