/*
 * Opens the URL held by an attribute value: getValue takes the text passed in returnValue, lets
 * openableUrl check and encode it, and hands the result to openUrl. returnValue is only read, so
 * the caller's text stays as it was.
 */
#include "urllink.h"

#include "urlopener.h"

namespace vlcustomurl {

int32_t URLLink::getValue(const com::Ptr<com::Dispatchable>&, int32_t, int32_t, int32_t, int32_t, const com::Variant&,
                          QString& returnValue, QString& error) {
    if (returnValue.isEmpty())
        return vlinterfaces::customtyperesult::kNothing;
    const std::optional<QString> url = openableUrl(returnValue);
    if (!url) {
        error = QStringLiteral("Only http, https, ftp and mailto links can be opened.");
        return vlinterfaces::customtyperesult::kFailed;
    }
    if (!openUrl(*url)) {
        error = QStringLiteral("An error has occurred.");
        return vlinterfaces::customtyperesult::kFailed;
    }
    return vlinterfaces::customtyperesult::kNothing;
}

const com::DispatchTable& URLLink::dispatchTable() {
    // Built on the first call and shared by all later ones.
    static const auto table = [] {
        auto builder = com::DispatchTable::of<URLLink>(QStringLiteral("URLLink"));
        vlinterfaces::addCustomTypeMembers(builder);
        return builder;
    }();
    return table;
}

}  // namespace vlcustomurl
