/*
 * Small helpers for paths, project access and window stacking, which keep no state of their own.
 */
#include "modgeneral.h"

#include "vb/conversions.h"
#include "ui/services.h"

#include <algorithm>

namespace metrics {

QString GetFolderPath(const QString& path) {
    // A missing separator counts as -1, so the later one wins: "C:\a/b.vlm" has them at 2 and 4
    // and gives "C:\a/".
    const qsizetype last = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return last < 0 ? QString() : path.left(last + 1);
}

bool IsProjectSecure(com::Dispatchable* application, const QString& projectFile, int32_t mode) {
    if (!application)
        return true;
    com::Ptr<com::Dispatchable> properties =
        com::callMethod(*application, "OpenProjectProperties", projectFile, mode).toObject();
    // No properties object counts as not secure, unlike a missing application.
    if (!properties)
        return false;
    const com::Variant property = com::getProperty(*properties, "Item", QStringLiteral("SecurityEnabled"));
    // The item may be a property object or the bare value; both end as a Boolean.
    return vb::cBool(property.isObject() ? com::getProperty(*property.toObject(), "Value") : property);
}

com::Ptr<com::Dispatchable> ProjectQueryEngine(com::Dispatchable& project) {
    return com::getProperty(project, "QueryEngine").toObject();
}

void SetTopMost(int32_t hwnd) {
    if (hwnd > 0)
        ui::Services::current().stacking().setTopMost(hwnd);
}

void ClearTopMost(int32_t hwnd) {
    if (hwnd > 0)
        ui::Services::current().stacking().setNotTopMost(hwnd);
}

}  // namespace metrics
